#pragma once

#include <functional>
#include <memory>

#include "cloud/ThreadedHttp.h"

/** Room for one Cloud GET at a time, run on a worker: the reply text (or cloudErrorMarker) reaches
    the callback on the message thread. Starting another request drops the running one's reply;
    deleting the slot cancels its request, and no callback comes afterwards.

    A request may be started from within the callback of the previous one. Message thread only. */
class CloudGetSlot
{
public:
    CloudGetSlot();
    ~CloudGetSlot();

    /** readReply, when given, runs on the worker over a complete reply before onReply is called
        (see HttpTextRequest). */
    void start (const juce::String& url, HttpLimits limits, std::function<void (const juce::String&)> onReply,
                HttpTextRequest::ReplyReader readReply = nullptr);
    /** Drops the running request: its reply never comes. */
    void cancel();
    bool isRunning() const noexcept { return running; }

private:
    // The last finished worker is kept until the next start: its callback may be the caller.
    std::unique_ptr<ThreadedHttp> worker, finishedWorker;
    bool running = false;

    JUCE_DECLARE_NON_COPYABLE (CloudGetSlot)
};
