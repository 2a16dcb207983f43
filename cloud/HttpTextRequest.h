#pragma once

#include <juce_core/juce_core.h>
#include <optional>

/** One HTTP request whose reply is wanted as text: the body of a status-200 reply, or
    cloudErrorMarker for every failure (no connection, time-out, other status, cancelled).

    The request can be cancelled from another thread while it runs, so that its owner can stop
    a worker thread without waiting for the network time-out or killing the thread. */
class HttpTextRequest
{
public:
    /** A non-empty postBody makes the request a POST of that body to the bare URL. */
    HttpTextRequest (const juce::String& url, const juce::String& postBody, int timeoutMs);

    /** Sends the request and reads the reply, on the calling thread. Call once. */
    juce::String perform();

    /** Sends the request and reads the reply's body whatever its status; empty when there is no
        connection or the request was cancelled. Call once, instead of perform. */
    juce::String readBodyOfAnyStatus();

    /** Aborts a running request (perform then returns cloudErrorMarker) or one not yet started. */
    void cancel();

private:
    std::optional<juce::String> send (bool onlyStatus200);

    juce::WebInputStream stream;
    juce::CriticalSection cancelLock;
    bool started = false;
    bool cancelled = false;

    JUCE_DECLARE_NON_COPYABLE (HttpTextRequest)
};

/** Synchronous GET with a 1000 ms time-out; the reply text, or cloudErrorMarker. */
juce::String httpGetText (const juce::String& url);
