/*
 * Each call makes an object that owns itself. Its timer checks a Deadline on each firing and
 * starts again for what is left. Once nothing is left, the object stops the timer, calls the
 * function and is deleted.
 */
#include "base/DelayedCall.h"

void DelayedCall::after (int milliseconds, std::function<void()> function)
{
    new DelayedCall (milliseconds, std::move (function));
}

DelayedCall::DelayedCall (int milliseconds, std::function<void()> functionToCall)
    : due (milliseconds),
      function (std::move (functionToCall))
{
    // A delay of 0 or less still starts a 1 ms timer, since a zero interval would stop the timer.
    startTimer (juce::jmax (1, milliseconds));
}

void DelayedCall::timerCallback()
{
    if (const auto left = due.millisecondsLeft(); left > 0)
    {
        startTimer (left);
        return;
    }

    stopTimer();
    // The object is deleted when the function returns or throws.
    const std::unique_ptr<DelayedCall> deleteAfterCall (this);
    function();
}
