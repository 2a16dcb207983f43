#pragma once

#include <juce_core/juce_core.h>

/** A moment a number of milliseconds after the one it was set at.

    The framework's timer thread sleeps up to 100 ms at a time and charges a timer started
    meanwhile with the whole sleep, so a timer can fire up to 100 ms before its interval has
    passed. A timer that must not act early asks its deadline what is left and, while anything
    is, starts again for that long.
*/
class Deadline
{
public:
    /** Due that many milliseconds from now; none or fewer is due at once. */
    explicit Deadline (int milliseconds = 0);

    /** The whole milliseconds until it is due, rounded up; 0 once it is. */
    int millisecondsLeft() const;

private:
    double due; // on the high-resolution counter: the millisecond one rounds the start down
};
