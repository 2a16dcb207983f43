#pragma once

#include <functional>
#include <juce_events/juce_events.h>

#include "base/Deadline.h"

/** Calls a function on the message thread once a delay has passed, never sooner.

    juce::Timer::callAfterDelay can come up to 100 ms early (see Deadline); this call waits again
    for whatever is left until the full delay has passed. A call still waiting when the framework
    shuts down is dropped with it.
*/
class DelayedCall : private juce::Timer,
                    private juce::DeletedAtShutdown
{
public:
    static void after (int milliseconds, std::function<void()> function);

private:
    DelayedCall (int milliseconds, std::function<void()> function);

    void timerCallback() override;

    const Deadline due;
    std::function<void()> function;

    JUCE_DECLARE_NON_COPYABLE (DelayedCall)
};
