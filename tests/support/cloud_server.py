#!/usr/bin/env python3
"""Local stand-in for the Cloud service and the two version endpoints, for tests.

Python standard library only. Start:  python3 cloud_server.py [--port N]
It listens on 127.0.0.1 (port 0 picks a free one), prints "PORT <n>" on one line of stdout once it
listens, and then writes nothing more. It ends by itself when its parent process goes, or after
--lifetime seconds (default 900).

Service endpoint:  /Products/Quorix/cloud/cloud.asp   (the same under /moved/..., the target of
the redirect faults, which is never faulted)
  GET  ?a=find&did=D           the user name registered for D, or an empty text
  GET  ?a=list&ftp=T           <FILELIST> with one <FILE ID FileName FileNotes UserName DeviceID
                               Date="d/m/yyyy"/> per stored file of type T, in id order
  GET  ?a=load&did=D&fid=F     file F's data (any device may load); 404 for an unknown id
  GET  ?a=del&did=D&fid=F      deletes F if D uploaded it: "File deleted."; otherwise
                               "You can only delete your own files." (both status 200)
  POST a=save&did=&unm=&ftp=&fnm=&fnt=&fdt=   stores the file (today's date), registers unm for
                               did if did has no name yet: "File uploaded."
Parameters are read as a standard form decoder does (percent escapes undone, "+" is a blank; a
bare name is an empty value). A missing or unknown action: 400.

Version endpoints (settable texts, faults apply too):
  GET  /products/quorix/editorappversion.txt      default "1.1.2"
  GET  /verifyversion.asp?PID=0010                default "1.0.0"; another PID: 404

Control: POST /__control with a JSON object {"action": ..., ...}; the reply is JSON. Never logged,
never faulted.
  {"action":"reset"}                    forget files, users, log and fault; default versions
  {"action":"addFile", "fileName", "fileNotes", "userName", "deviceId", "date", "fileType" (1),
   "data"}                              stores a file; replies {"id": n}
  {"action":"setUser", "deviceId", "userName"}
  {"action":"setVersions", "editor", "firmware"}   either may be left out
  {"action":"files"}                    [{"id","fileName","fileNotes","userName","deviceId","date",
                                          "fileType","data"}, ...]
  {"action":"log"}                      every request so far, in order: [{"method", "path",
                                          "query" (raw), "body" (raw), "bodyHex" (the body's bytes as
                                          received), "contentLength" (the header, "" when absent),
                                          "params" [[name, value], ...] decoded from the query, or
                                          the body of a form POST, "answered" (true once the whole
                                          answer, or the fault, has been written out)}]
  {"action":"fault", "kind": K, "count": N, ...}
        the next N requests (default: all that follow) get the fault instead of their answer;
        kind "none" clears it. Kinds and their options:
        "status"       status (500), body (""), contentType ("text/plain")
        "html"         status (500) with an HTML error page
        "delay"        ms (5000): wait, then answer normally
        "redirect"     status (302; 301/303/307/308 too): Location is the same request under
                       /moved/, which answers normally; location (any text, sent as it is)
                       replaces that Location
        "redirectLoop" every request is redirected (302) to itself
        "truncated"    200, Content-Length of the body + 100, the body, then the connection closes
        "silence"      200 headers with a Content-Length of 100, then nothing until ms (120000)
        "drip"         200, size (2000) bytes of "1", bytesPerSecond (200) at a time
        "oversized"    200, a FILELIST of size (50 MB) bytes built from FILE elements
        "refuse"       the server stops listening right after this control call: every later
                       connection is refused (the control endpoint included)
"""

import argparse
import datetime
import json
import os
import socket
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from xml.sax.saxutils import quoteattr

ENDPOINT = "/Products/Quorix/cloud/cloud.asp"
MOVED_PREFIX = "/moved"
EDITOR_VERSION_PATH = "/products/quorix/editorappversion.txt"
FIRMWARE_VERSION_PATH = "/verifyversion.asp"
CONTROL_PATH = "/__control"


class CloudState:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        self.files = []
        self.users = {}
        self.next_id = 1
        self.log = []
        self.fault = None
        self.fault_count = -1
        self.editor_version = "1.1.2"
        self.firmware_version = "1.0.0"

    def take_fault(self):
        with self.lock:
            if self.fault is None or self.fault_count == 0:
                return None
            if self.fault_count > 0:
                self.fault_count -= 1
            return self.fault

    def add_file(self, did, user, ftp, name, notes, data, date=None):
        with self.lock:
            file_id = self.next_id
            self.next_id += 1
            today = datetime.date.today()
            self.files.append({
                "id": file_id, "fileName": name, "fileNotes": notes, "userName": user,
                "deviceId": did, "date": date or "%d/%d/%d" % (today.day, today.month, today.year),
                "fileType": ftp, "data": data,
            })
            return file_id


def decode_form(text):
    return urllib.parse.parse_qsl(text, keep_blank_values=True, encoding="utf-8", errors="replace")


def as_int(text, default=0):
    try:
        return int(text)
    except (TypeError, ValueError):
        return default


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "CloudTestServer"

    def log_message(self, *args):
        pass

    @property
    def state(self):
        return self.server.state

    def do_GET(self):
        self.handle_request(b"")

    def do_POST(self):
        length = as_int(self.headers.get("Content-Length"))
        self.handle_request(self.rfile.read(length) if length > 0 else b"")

    def handle_request(self, raw):
        body = raw.decode("utf-8", errors="replace")
        path, _, query = self.path.partition("?")
        if path == CONTROL_PATH:
            return self.control(body)

        is_form = self.command == "POST" and self.headers.get("Content-Type", "").startswith(
            "application/x-www-form-urlencoded")
        params = decode_form(body if is_form else query)
        entry = {"method": self.command, "path": path, "query": query, "body": body, "bodyHex": raw.hex(),
                 "contentLength": self.headers.get("Content-Length", ""),
                 "params": [list(p) for p in params], "answered": False}
        with self.state.lock:
            self.state.log.append(entry)
        try:
            return self.answer(path, params)
        finally:
            with self.state.lock:
                entry["answered"] = True

    def answer(self, path, params):
        fault = None if path.startswith(MOVED_PREFIX + "/") else self.state.take_fault()
        if fault is not None and fault["kind"] != "delay":
            return self.send_fault(fault)
        if fault is not None:
            time.sleep(fault.get("ms", 5000) / 1000.0)

        if path.startswith(MOVED_PREFIX + "/"):
            path = path[len(MOVED_PREFIX):]
        if path == ENDPOINT:
            return self.cloud(dict(params))
        if path == EDITOR_VERSION_PATH and self.command == "GET":
            return self.reply(200, self.state.editor_version)
        if path == FIRMWARE_VERSION_PATH and self.command == "GET" and dict(params).get("PID") == "0010":
            return self.reply(200, self.state.firmware_version)
        return self.reply(404, "Not found.")

    # ---- the service -------------------------------------------------------------------------
    def cloud(self, p):
        action = p.get("a")
        state = self.state
        if action == "find" and self.command == "GET":
            with state.lock:
                return self.reply(200, state.users.get(p.get("did", ""), ""))
        if action == "list" and self.command == "GET":
            ftp = as_int(p.get("ftp"))
            with state.lock:
                rows = [f for f in state.files if f["fileType"] == ftp]
                text = "<FILELIST>" + "".join(file_element(f) for f in rows) + "</FILELIST>"
            return self.reply(200, text, "text/xml")
        if action == "load" and self.command == "GET":
            with state.lock:
                found = [f for f in state.files if f["id"] == as_int(p.get("fid"), -1)]
            return self.reply(200, found[0]["data"]) if found else self.reply(404, "Not found.")
        if action == "del" and self.command == "GET":
            fid, did = as_int(p.get("fid"), -1), p.get("did", "")
            with state.lock:
                own = [f for f in state.files if f["id"] == fid and f["deviceId"] == did]
                for f in own:
                    state.files.remove(f)
            return self.reply(200, "File deleted." if own else "You can only delete your own files.")
        if action == "save" and self.command == "POST":
            did, user = p.get("did", ""), p.get("unm", "")
            with state.lock:
                state.users.setdefault(did, user)
            state.add_file(did, user, as_int(p.get("ftp")), p.get("fnm", ""), p.get("fnt", ""), p.get("fdt", ""))
            return self.reply(200, "File uploaded.")
        return self.reply(400, "Bad request.")

    # ---- faults ------------------------------------------------------------------------------
    def send_fault(self, fault):
        kind = fault["kind"]
        if kind == "status":
            return self.reply(fault.get("status", 500), fault.get("body", ""), fault.get("contentType", "text/plain"))
        if kind == "html":
            page = ("<!DOCTYPE html><html><head><title>Server Error</title></head><body><h1>Server Error</h1>"
                    "<p>The service is temporarily unavailable.</p></body></html>")
            return self.reply(fault.get("status", 500), page, "text/html")
        if kind == "redirect":
            return self.redirect(fault.get("status", 302), fault.get("location", MOVED_PREFIX + self.path))
        if kind == "redirectLoop":
            return self.redirect(302, self.path)
        if kind == "truncated":
            body = b"<FILELIST><FILE ID=\"1\" FileName=\"Cut\"/>"
            self.send_head(200, len(body) + 100)
            self.wfile.write(body)
            self.wfile.flush()
            self.close_connection = True
            return None
        if kind == "silence":
            self.send_head(200, 100)
            self.wfile.flush()
            time.sleep(fault.get("ms", 120000) / 1000.0)
            self.close_connection = True
            return None
        if kind == "drip":
            size, rate = fault.get("size", 2000), max(1, fault.get("bytesPerSecond", 200))
            self.send_head(200, size)
            sent = 0
            try:
                while sent < size:
                    step = min(rate // 10 or 1, size - sent)
                    self.wfile.write(b"1" * step)
                    self.wfile.flush()
                    sent += step
                    time.sleep(0.1)
            except OSError:
                pass
            self.close_connection = True
            return None
        if kind == "oversized":
            size = fault.get("size", 50 * 1024 * 1024)
            element = b'<FILE ID="1" FileName="Big" FileNotes="" UserName="u" DeviceID="d" Date="1/1/2022"/>'
            head, tail = b"<FILELIST>", b"</FILELIST>"
            count = max(0, (size - len(head) - len(tail)) // len(element))
            self.send_head(200, len(head) + count * len(element) + len(tail), "text/xml")
            try:
                self.wfile.write(head)
                chunk = element * 1000
                left = count
                while left > 0:
                    n = min(left, 1000)
                    self.wfile.write(chunk if n == 1000 else element * n)
                    left -= n
                self.wfile.write(tail)
            except OSError:
                pass
            self.close_connection = True
            return None
        return self.reply(500, "Unknown fault " + kind)

    # ---- control -----------------------------------------------------------------------------
    def control(self, body):
        try:
            command = json.loads(body or "{}")
        except ValueError:
            return self.reply(400, json.dumps({"error": "not JSON"}), "application/json")
        state, action = self.state, command.get("action")
        result = {"ok": True}
        if action == "reset":
            with state.lock:
                state.reset()
        elif action == "addFile":
            result = {"id": state.add_file(command.get("deviceId", ""), command.get("userName", ""),
                                           command.get("fileType", 1), command.get("fileName", ""),
                                           command.get("fileNotes", ""), command.get("data", ""),
                                           command.get("date"))}
        elif action == "setUser":
            with state.lock:
                state.users[command.get("deviceId", "")] = command.get("userName", "")
        elif action == "setVersions":
            with state.lock:
                state.editor_version = command.get("editor", state.editor_version)
                state.firmware_version = command.get("firmware", state.firmware_version)
        elif action == "files":
            with state.lock:
                result = list(state.files)
        elif action == "log":
            with state.lock:
                result = list(state.log)
        elif action == "fault":
            with state.lock:
                kind = command.get("kind", "none")
                state.fault = None if kind == "none" else command
                state.fault_count = command.get("count", -1)
        else:
            return self.reply(400, json.dumps({"error": "unknown action"}), "application/json")
        self.reply(200, json.dumps(result), "application/json")
        if action == "fault" and command.get("kind") == "refuse":
            threading.Thread(target=self.server.stop_listening, daemon=True).start()
        return None

    # ---- replies -----------------------------------------------------------------------------
    def send_head(self, status, length, content_type="text/plain", extra=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type + "; charset=utf-8")
        self.send_header("Content-Length", str(length))
        self.send_header("Connection", "close")
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()

    def reply(self, status, text, content_type="text/plain"):
        data = text.encode("utf-8")
        self.send_head(status, len(data), content_type)
        self.wfile.write(data)
        self.close_connection = True

    def redirect(self, status, location):
        self.send_head(status, 0, extra=[("Location", location)])
        self.close_connection = True


def file_element(f):
    return "<FILE ID=%s FileName=%s FileNotes=%s UserName=%s DeviceID=%s Date=%s/>" % tuple(
        quoteattr(str(f[key])) for key in ("id", "fileName", "fileNotes", "userName", "deviceId", "date"))


class CloudServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, port):
        super().__init__(("127.0.0.1", port), Handler)
        self.state = CloudState()

    def stop_listening(self):
        # Closing the listening socket makes every later connection attempt refused.
        self.shutdown()
        self.socket.close()


def watch_parent(parent, lifetime):
    ends = time.monotonic() + lifetime
    while os.getppid() == parent and time.monotonic() < ends:
        time.sleep(0.5)
    os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--lifetime", type=float, default=900)
    args = parser.parse_args()

    server = CloudServer(args.port)
    threading.Thread(target=watch_parent, args=(os.getppid(), args.lifetime), daemon=True).start()
    sys.stdout.write("PORT %d\n" % server.server_address[1])
    sys.stdout.flush()
    try:
        server.serve_forever(poll_interval=0.1)
    except (socket.error, ValueError):
        pass
    # After "refuse" the server no longer listens; it stays until its parent or its lifetime goes.
    while True:
        time.sleep(3600)


if __name__ == "__main__":
    main()
