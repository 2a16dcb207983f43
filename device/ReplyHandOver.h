#pragma once

#include <functional>
#include <vector>
#include <juce_events/juce_events.h>

#include "device/protocol/SysExReply.h"

/** Carries the module's replies from the MIDI input thread to the message thread, in arrival order.

    post() may be called from any thread: it queues the reply under a short lock and asks the
    message loop for one delivery (the framework coalesces requests until it runs). Delivery and
    discarding happen on the message thread, where the handler may read and write the device model
    without a lock. Deleting the object drops what it still holds.
*/
class ReplyHandOver : private juce::AsyncUpdater
{
public:
    using Handler = std::function<void (const SysExReply&)>;

    explicit ReplyHandOver (Handler handlerToUse);
    ~ReplyHandOver() override;

    /** Any thread. */
    void post (SysExReply reply);

    /** Message thread: hands every queued reply to the handler, oldest first, including replies
        that arrive while it runs. */
    void deliverPending();

    /** Message thread: drops every queued reply. */
    void discardPending();

private:
    void handleAsyncUpdate() override;

    const Handler handler;
    juce::CriticalSection lock;
    std::vector<SysExReply> queued;     // guarded by lock
    std::vector<SysExReply> delivering; // message thread only; keeps its capacity between batches

    JUCE_DECLARE_NON_COPYABLE (ReplyHandOver)
};
