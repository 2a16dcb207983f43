/*
 * Queues replies from any thread under a lock and hands them, in order, to one handler on the
 * message thread. Delivery happens either when the posted async update fires or when
 * deliverPending is called directly. discardPending drops what is queued.
 */
#include "device/ReplyHandOver.h"

ReplyHandOver::ReplyHandOver (Handler handlerToUse) : handler (std::move (handlerToUse))
{
}

ReplyHandOver::~ReplyHandOver()
{
    cancelPendingUpdate();
}

void ReplyHandOver::post (SysExReply reply)
{
    {
        const juce::ScopedLock sl (lock);
        queued.push_back (std::move (reply));
    }

    triggerAsyncUpdate();
}

void ReplyHandOver::deliverPending()
{
    JUCE_ASSERT_MESSAGE_THREAD

    for (;;)
    {
        {
            const juce::ScopedLock sl (lock);

            if (queued.empty())
                return;

            // The swap releases the lock before the handler runs, so post can keep queueing
            // meanwhile.
            std::swap (queued, delivering);
        }

        // The handler sends follow-up requests whose replies may be queued meanwhile: the loop
        // picks them up in order.
        for (const auto& reply : delivering)
            handler (reply);

        delivering.clear();
    }
}

void ReplyHandOver::discardPending()
{
    JUCE_ASSERT_MESSAGE_THREAD

    const juce::ScopedLock sl (lock);
    queued.clear();
}

void ReplyHandOver::handleAsyncUpdate()
{
    deliverPending();
}
