#pragma once

#include <functional>
#include <juce_core/juce_core.h>
#include <memory>

#include "cloud/HttpLimits.h"

/** One HTTP request whose reply is wanted as text: the whole body of a complete status-200 reply,
    or cloudErrorMarker for every failure (no connection, time-out, deadline passed, other status,
    body cut short or longer than allowed, cancelled).

    The network work runs on a worker thread of its own that shares only its state with this
    object; the framework's stream is touched by that thread alone. Cancelling, from any thread,
    therefore returns at once in every phase: the caller of perform is released, and the worker,
    detached, ends on its own at its next step and reports to nobody. The caller also gives up
    by itself once the request shows no progress (connected, a part of the body sent or received)
    for the per-phase time-out, whether or not the network library applies its own.

    A POST follows a 307 or 308 redirect with its body unchanged, to the new address with its query
    as given; any other redirect of a POST, or one to an address that is not http or https of
    visible ASCII characters, is a failure. A GET follows up to 5 redirects.

    A reader given with the request runs on the worker over a complete reply before the caller is
    released, for work too long for the caller's thread, such as reading a large document. It runs
    without a time limit and must not touch what the caller may delete: a cancelled request leaves
    it to finish on the detached worker. */
class HttpTextRequest
{
public:
    using ReplyReader = std::function<void (const juce::String& reply)>;

    /** A non-empty postBody makes the request a POST of that body to the bare URL. */
    HttpTextRequest (const juce::String& url, const juce::String& postBody, HttpLimits limits,
                     ReplyReader readReply = nullptr);

    /** Cancels a request still under way. */
    ~HttpTextRequest();

    /** Sends the request and waits for the reply on the calling thread, at most the deadline and
        at most the per-phase time-out without progress. Call once.
        An address that is not http or https fails at once. */
    juce::String perform();

    /** Aborts the request: a running perform returns cloudErrorMarker at once, a later one does not send. */
    void cancel();

    /** Workers of any request, cancelled ones included, that have not ended yet. */
    static int getNumWorkersRunning() noexcept;

    /** Makes the process's exit leave standing what a worker may still touch, instead of waiting
        for the worker: from this call on, an exit that finds a worker still running ends the
        process at once with exitStatus, without tearing down the network library and the static
        objects under it. Call once nothing starts requests any more. */
    static void keepWhatWorkersTouchAtExit (int exitStatus);

private:
    struct Exchange;
    std::shared_ptr<Exchange> exchange;

    JUCE_DECLARE_NON_COPYABLE (HttpTextRequest)
};

/** Synchronous GET of a Cloud query within the given limits; the reply text, or cloudErrorMarker. */
juce::String httpGetText (const juce::String& url, HttpLimits limits = HttpLimits::forQuery());
