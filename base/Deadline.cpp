/*
 * Keeps a due time on the high-resolution counter; the time left is rounded up, so 0.2 ms left
 * reads 1.
 */
#include "base/Deadline.h"

#include <cmath>

Deadline::Deadline (int milliseconds)
    : due (juce::Time::getMillisecondCounterHiRes() + juce::jmax (0, milliseconds))
{
}

int Deadline::millisecondsLeft() const
{
    return juce::jmax (0, (int) std::ceil (due - juce::Time::getMillisecondCounterHiRes()));
}
