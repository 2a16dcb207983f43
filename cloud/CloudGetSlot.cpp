#include "cloud/CloudGetSlot.h"

CloudGetSlot::CloudGetSlot() = default;

CloudGetSlot::~CloudGetSlot() = default;

void CloudGetSlot::start (const juce::String& url, HttpLimits limits, std::function<void (const juce::String&)> onReply,
                          HttpTextRequest::ReplyReader readReply)
{
    // A finished worker may be the one whose callback is running now: it is kept for one more start.
    if (running)
        worker.reset();
    else
        finishedWorker = std::move (worker);

    running = true;

    worker = std::make_unique<ThreadedHttp> (juce::String(), [this, onReply = std::move (onReply)] (juce::String reply)
    {
        running = false;
        onReply (reply);
    }, url, limits, std::move (readReply));
}

void CloudGetSlot::cancel()
{
    // Only a running worker goes: a finished one may be the caller.
    if (running)
        worker.reset();

    running = false;
}
