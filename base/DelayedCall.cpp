#include "base/DelayedCall.h"

void DelayedCall::after (int milliseconds, std::function<void()> function)
{
    new DelayedCall (milliseconds, std::move (function));
}

DelayedCall::DelayedCall (int milliseconds, std::function<void()> functionToCall)
    : due (juce::Time::getMillisecondCounterHiRes() + juce::jmax (0, milliseconds)),
      function (std::move (functionToCall))
{
    startTimer (juce::jmax (1, milliseconds));
}

void DelayedCall::timerCallback()
{
    const auto left = due - juce::Time::getMillisecondCounterHiRes();

    if (left > 0.0)
    {
        startTimer ((int) std::ceil (left));
        return;
    }

    stopTimer();
    const std::unique_ptr<DelayedCall> deleteAfterCall (this);
    function();
}
