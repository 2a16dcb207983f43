#pragma once

#include <juce_core/juce_core.h>

namespace testing_support
{
/** The local Cloud test server (tests/support/cloud_server.py, whose header documents the service,
    the version endpoints and every fault) on a free port of 127.0.0.1 for the lifetime of this object.

    It runs as a child process, or, when QUORIX_CLOUD_SERVER_LAUNCHER names the address of
    tests/support/cloud_server_launcher.py (a Windows test program under Wine cannot start the build
    machine's Python), as the launcher's child for as long as this object holds its connection to it.

    Control calls go over a plain socket, not through the program's HTTP code under test. */
class CloudTestServer
{
public:
    CloudTestServer()
    {
        const auto launcher = juce::SystemStats::getEnvironmentVariable ("QUORIX_CLOUD_SERVER_LAUNCHER", {});
        // The server, or the launcher for it, writes "PORT <n>" once it listens.
        const auto firstLine = launcher.isNotEmpty() ? startThroughLauncher (launcher) : startChildProcess();
        port = firstLine.fromFirstOccurrenceOf ("PORT ", false, false).getIntValue();
    }

    ~CloudTestServer()
    {
        launcherConnection.close();
        process.kill();
        process.waitForProcessToFinish (2000);
    }

    bool isRunning() const noexcept { return port > 0; }
    int getPort() const noexcept { return port; }

    juce::String baseUrl() const { return "http://127.0.0.1:" + juce::String (port); }
    juce::String endpointUrl() const { return baseUrl() + "/Products/Quorix/cloud/cloud.asp"; }
    juce::String editorVersionUrl() const { return baseUrl() + "/products/quorix/editorappversion.txt"; }
    juce::String firmwareVersionUrl() const { return baseUrl() + "/verifyversion.asp?PID=0010"; }

    /** Sends a control command (see the server's header); returns its JSON reply, void on failure. */
    juce::var control (const juce::var& command) const
    {
        juce::StreamingSocket socket;

        if (! socket.connect ("127.0.0.1", port, 2000))
            return {};

        const auto body = juce::JSON::toString (command, true).toStdString();
        const auto request = "POST /__control HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                             "Content-Length: " + std::to_string (body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        socket.write (request.data(), (int) request.size());

        juce::MemoryBlock reply;
        char buffer[8192];

        while (socket.waitUntilReady (true, 5000) == 1)
        {
            const auto got = socket.read (buffer, (int) sizeof (buffer), false);

            if (got <= 0)
                break;

            reply.append (buffer, (size_t) got);
        }

        return juce::JSON::parse (reply.toString().fromFirstOccurrenceOf ("\r\n\r\n", false, false));
    }

    /** Answers the next `count` requests (-1: all that follow) with a fault; options as the server names them. */
    void setFault (const juce::String& kind, juce::NamedValueSet options = {}, int count = -1) const
    {
        options.set ("action", "fault");
        options.set ("kind", kind);
        options.set ("count", count);
        control (toObject (options));
    }

    void clearFault() const { setFault ("none"); }

    struct File
    {
        juce::String fileName, fileNotes, userName, deviceId, date, data;
        int fileType = 1;
    };

    /** Stores a file as if uploaded; returns its id. An empty date means today. */
    int addFile (const File& file) const
    {
        juce::NamedValueSet values;
        values.set ("action", "addFile");
        values.set ("fileName", file.fileName);
        values.set ("fileNotes", file.fileNotes);
        values.set ("userName", file.userName);
        values.set ("deviceId", file.deviceId);
        values.set ("fileType", file.fileType);
        values.set ("data", file.data);

        if (file.date.isNotEmpty())
            values.set ("date", file.date);

        return (int) control (toObject (values))["id"];
    }

    void setUser (const juce::String& deviceId, const juce::String& userName) const
    {
        control (command ("setUser", { { "deviceId", deviceId }, { "userName", userName } }));
    }

    void setVersions (const juce::String& editor, const juce::String& firmware) const
    {
        control (command ("setVersions", { { "editor", editor }, { "firmware", firmware } }));
    }

    struct LoggedRequest
    {
        juce::String method, path, query, body;
        juce::MemoryBlock bodyBytes;  // the body as received
        juce::String contentLength;   // the header as received; empty when absent
        juce::StringPairArray params; // decoded as a form decoder does
        bool answered = false;        // the whole answer has been written out
    };

    /** Every service and version request so far, in order. */
    juce::Array<LoggedRequest> requests() const
    {
        juce::Array<LoggedRequest> logged;
        const auto reply = control (command ("log", {}));

        if (const auto* entries = reply.getArray())
        {
            for (const auto& entry : *entries)
            {
                LoggedRequest request { entry["method"], entry["path"], entry["query"], entry["body"], {},
                                        entry["contentLength"], {}, entry["answered"] };
                request.bodyBytes.loadFromHexString (entry["bodyHex"].toString());

                if (const auto* params = entry["params"].getArray())
                    for (const auto& pair : *params)
                        request.params.set (pair[0].toString(), pair[1].toString());

                logged.add (request);
            }
        }

        return logged;
    }

    /** The stored files as the server holds them (objects named as in addFile). */
    juce::Array<juce::var> files() const
    {
        const auto reply = control (command ("files", {}));
        return reply.isArray() ? *reply.getArray() : juce::Array<juce::var>();
    }

private:
    static juce::var toObject (const juce::NamedValueSet& values)
    {
        auto object = std::make_unique<juce::DynamicObject>();

        for (const auto& value : values)
            object->setProperty (value.name, value.value);

        return juce::var (object.release());
    }

    static juce::var command (const juce::String& action, std::initializer_list<std::pair<const char*, juce::String>> values)
    {
        juce::NamedValueSet set;
        set.set ("action", action);

        for (const auto& [name, value] : values)
            set.set (name, value);

        return toObject (set);
    }

    juce::String startChildProcess()
    {
        const juce::File script (juce::String (QUORIX_SOURCE_DIR) + "/tests/support/cloud_server.py");

        if (! process.start (juce::StringArray { "python3", script.getFullPathName() }, juce::ChildProcess::wantStdOut))
            return {};

        juce::String line;
        char c = 0;

        while (process.readProcessOutput (&c, 1) == 1 && c != '\n')
            line += c;

        return line;
    }

    juce::String startThroughLauncher (const juce::String& address)
    {
        if (! launcherConnection.connect (address.upToLastOccurrenceOf (":", false, false),
                                          address.fromLastOccurrenceOf (":", false, false).getIntValue(), 5000))
            return {};

        juce::String line;
        char c = 0;

        while (launcherConnection.waitUntilReady (true, 10000) == 1 && launcherConnection.read (&c, 1, true) == 1
               && c != '\n')
            line += c;

        return line;
    }

    juce::ChildProcess process;
    juce::StreamingSocket launcherConnection;
    int port = 0;
};
} // namespace testing_support
