#pragma once

#include <juce_core/juce_core.h>

#include "tools/sim/QuorixSimulator.h"

namespace testing_support
{
/** Tells a wait on a threaded simulated module that has hung from one that is only slow: it gives up
    once no message has moved between the editor and the module for a long while, never at a
    wall-clock time that a loaded machine may pass while both are still at work. */
class ModuleProgress
{
public:
    explicit ModuleProgress (const QuorixSimulator& simulatorToWatch) : simulator (simulatorToWatch) {}

    /** False once the module's traffic has stood still for stallMs. */
    bool isMoving()
    {
        const auto count = simulator.getTrafficCount();
        const auto nowMs = juce::Time::getMillisecondCounter();

        if (count != lastCount)
        {
            lastCount = count;
            lastMoveMs = nowMs;
        }

        return nowMs - lastMoveMs < stallMs;
    }

    static constexpr juce::uint32 stallMs = 30000;

private:
    const QuorixSimulator& simulator;
    juce::uint64 lastCount = simulator.getTrafficCount();
    juce::uint32 lastMoveMs = juce::Time::getMillisecondCounter();
};
} // namespace testing_support
