#pragma once

#include <functional>
#include <juce_core/juce_core.h>

namespace testing_support
{
/** A tiny HTTP/1.1 server on 127.0.0.1 and a free port, for tests: it answers each request with the
    reply its handler chooses and records every request it has read. One connection at a time. */
class LocalHttpServer : private juce::Thread
{
public:
    // One parsed request: the request line's method and target, the Content-Type header and a body
    // as long as Content-Length.
    struct Request
    {
        juce::String method;
        juce::String target; // path and query, as sent
        juce::String contentType;
        juce::String body;
    };

    struct Reply
    {
        // The defaults give a 200 reply with an empty body, no redirect and no delay, so a handler
        // may return a bare status or body.
        Reply (int statusCode = 200, juce::String bodyText = {}, juce::String redirectTo = {}, int delay = 0)
            : status (statusCode), body (std::move (bodyText)), location (std::move (redirectTo)), delayMs (delay)
        {
        }

        int status;
        juce::String body;
        juce::String location;  // sent as a Location header when not empty (redirects)
        int delayMs;            // wait this long before answering (time-outs)
    };

    using Handler = std::function<Reply (const Request&)>;

    explicit LocalHttpServer (Handler handlerToUse) : juce::Thread ("LocalHttpServer"), handler (std::move (handlerToUse))
    {
        // Port 0 lets the system pick a free port; getBoundPort reports it afterwards.
        listener.createListener (0, "127.0.0.1");
        startThread();
    }

    ~LocalHttpServer() override
    {
        // Waits with no time limit. run polls in 20 ms steps and checks for exit while delaying,
        // so the thread ends promptly. The listener is closed only after that, once no thread uses
        // it.
        stopThread (-1);
        listener.close();
    }

    juce::String url (const juce::String& path = "/cloud.asp") const
    {
        return "http://127.0.0.1:" + juce::String (listener.getBoundPort()) + path;
    }

    // Returns a copy taken under the lock, because the server thread may be adding to the list at
    // the same time.
    juce::Array<Request> requests() const
    {
        const juce::ScopedLock sl (lock);
        return recorded;
    }

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            // Polling keeps the accept from blocking a stop.
            if (listener.waitUntilReady (true, 20) != 1)
                continue;

            // The unique_ptr closes the connection at the end of each pass, which matches the
            // Connection: close header sent.
            std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());

            if (client == nullptr)
                continue;

            Request request;

            // A request that fails to arrive in full is neither recorded nor answered.
            if (! readRequest (*client, request))
                continue;

            {
                // The request is recorded before the handler runs, so a test can see it even while
                // a delayed reply is still pending.
                const juce::ScopedLock sl (lock);
                recorded.add (request);
            }

            const auto reply = handler (request);

            // The delay is slept in 10 ms steps and rounds up. For example, delayMs 25 sleeps at
            // 0, 10 and 20, about 30 ms in all; a stop cuts it short.
            for (auto waited = 0; waited < reply.delayMs && ! threadShouldExit(); waited += 10)
                juce::Thread::sleep (10);

            const auto body = reply.body.toStdString();
            juce::String head ("HTTP/1.1 " + juce::String (reply.status) + " Canned\r\n");
            // Content-Length counts the bytes of the UTF-8 body rather than its characters.
            head << "Content-Length: " << (int) body.size() << "\r\nConnection: close\r\n";

            if (reply.location.isNotEmpty())
                head << "Location: " << reply.location << "\r\n";

            // The blank line separates the headers from the body.
            const auto whole = head.toStdString() + "\r\n" + body;
            client->write (whole.data(), (int) whole.size());
        }
    }

    // Appends socket data until the header block and the announced body are both present, then
    // fills request and returns true. It returns false when 2000 ms pass with no data, or when the
    // peer closes or a read fails.
    bool readRequest (juce::StreamingSocket& client, Request& request)
    {
        std::string data;
        char buffer[4096];

        for (;;)
        {
            const auto headerEnd = data.find ("\r\n\r\n");

            if (headerEnd != std::string::npos)
            {
                // The headers are parsed again after every read until the body is complete.
                // Without a Content-Length line the length stays 0 and the body is empty.
                const auto head = juce::StringArray::fromLines (juce::String (data.substr (0, headerEnd)));
                const auto firstLine = juce::StringArray::fromTokens (head[0], " ", {});
                request.method = firstLine[0];
                request.target = firstLine[1];
                int contentLength = 0;

                for (auto& line : head)
                {
                    const auto name = line.upToFirstOccurrenceOf (":", false, false).trim();
                    const auto value = line.fromFirstOccurrenceOf (":", false, false).trim();

                    if (name.equalsIgnoreCase ("Content-Length"))
                        contentLength = value.getIntValue();
                    else if (name.equalsIgnoreCase ("Content-Type"))
                        request.contentType = value;
                }

                // For example, with the blank line at offset 100 and Content-Length 12, the
                // request is complete at 116 bytes. Any bytes beyond that are ignored.
                if (data.size() >= headerEnd + 4 + (size_t) contentLength)
                {
                    request.body = juce::String::fromUTF8 (data.data() + headerEnd + 4, contentLength);
                    return true;
                }
            }

            // Each wait for more data is bounded, so a client that stalls cannot hold the server
            // thread.
            if (client.waitUntilReady (true, 2000) != 1)
                return false;

            const auto got = client.read (buffer, (int) sizeof (buffer), false);

            if (got <= 0)
                return false;

            data.append (buffer, (size_t) got);
        }
    }

    const Handler handler;
    juce::StreamingSocket listener;
    // Guards recorded, which the server thread writes and test threads read through requests().
    juce::CriticalSection lock;
    juce::Array<Request> recorded;
};
} // namespace testing_support
