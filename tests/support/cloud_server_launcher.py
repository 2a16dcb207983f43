#!/usr/bin/env python3
"""Runs a command with a launcher of local Cloud test servers beside it, for a test process that
cannot start the Python server itself (a Windows test program under Wine).

Usage:  python3 cloud_server_launcher.py COMMAND [ARG...]
The launcher listens on a free port of 127.0.0.1 and runs COMMAND with
QUORIX_CLOUD_SERVER_LAUNCHER=127.0.0.1:<port> in its environment; it exits with COMMAND's exit code.

Every connection to the launcher gets a cloud_server.py of its own: the launcher starts it, writes
"PORT <n>\n" (or "FAILED\n") to the connection and stops the server as soon as the connection closes,
which is also what happens when the test process ends or crashes. Servers still running when
COMMAND ends are stopped too, so each test keeps its own state and faults as with a server it
started itself.

COMMAND's output reaches the launcher's own through pipes of the launcher, which ends once COMMAND
has ended and its output is read: processes that COMMAND starts and that outlive it (the Wine
server and the Windows system processes, started by the first Wine process of a test run) keep
only those pipes open, not the output the test runner reads to its end.
"""

import os
import select
import signal
import socket
import subprocess
import sys
import threading

SERVER_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cloud_server.py")

servers = set()
servers_lock = threading.Lock()


def stop(server):
    with servers_lock:
        servers.discard(server)
    if server.poll() is None:
        server.kill()
    server.wait()


def serve(connection):
    server = subprocess.Popen([sys.executable, SERVER_SCRIPT], stdout=subprocess.PIPE, stdin=subprocess.DEVNULL)
    with servers_lock:
        servers.add(server)
    try:
        first_line = server.stdout.readline().decode("ascii", "replace")
        connection.sendall(first_line.encode("ascii") if first_line.startswith("PORT ") else b"FAILED\n")
        # Whatever the client sends is ignored: the server lives until the connection ends.
        while connection.recv(256):
            pass
    except OSError:
        pass
    finally:
        stop(server)
        connection.close()


def accept(listener):
    while True:
        try:
            connection, _ = listener.accept()
        except OSError:
            return
        threading.Thread(target=serve, args=(connection,), daemon=True).start()


def forward(pipes, ended):
    """Copies each of COMMAND's pipes to the launcher's own output until COMMAND has ended and no
    more of its output is waiting."""
    while pipes:
        readable, _, _ = select.select(list(pipes), [], [], 0.05)
        if not readable and ended.is_set():
            return
        for source in readable:
            data = os.read(source, 65536)
            if data:
                pipes[source].write(data)
                pipes[source].flush()
            else:
                del pipes[source]


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: cloud_server_launcher.py COMMAND [ARG...]")

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(64)
    threading.Thread(target=accept, args=(listener,), daemon=True).start()

    environment = dict(os.environ)
    environment["QUORIX_CLOUD_SERVER_LAUNCHER"] = "127.0.0.1:%d" % listener.getsockname()[1]
    command = subprocess.Popen(sys.argv[1:], env=environment, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    ended = threading.Event()
    forwarder = threading.Thread(target=forward, args=({ command.stdout.fileno(): sys.stdout.buffer,
                                                         command.stderr.fileno(): sys.stderr.buffer }, ended))
    forwarder.start()

    def end(signum, _frame):
        command.send_signal(signum)

    signal.signal(signal.SIGTERM, end)
    signal.signal(signal.SIGINT, end)

    try:
        code = command.wait()
    finally:
        ended.set()
        forwarder.join()
        listener.close()
        with servers_lock:
            running = list(servers)
        for server in running:
            stop(server)
    sys.exit(code if code >= 0 else 128 - code)


if __name__ == "__main__":
    main()
