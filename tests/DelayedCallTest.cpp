#include <gtest/gtest.h>

#include "base/DelayedCall.h"
#include "tests/support/MessageLoop.h"

using testing_support::pumpMessages;
using testing_support::pumpUntil;

namespace
{
// The framework's timer thread sleeps up to 100 ms between wake-ups when no timer is due sooner
// (nothing else runs timers in this test). A call started at any point of that sleep waits its
// whole delay.
TEST (DelayedCall, NeverComesBeforeItsDelayWhereverTheTimerThreadIsInItsSleep)
{
    constexpr int delay = 250;

    for (const int phase : { 0, 20, 40, 60, 80 })
    {
        pumpMessages (120); // the timer thread back to its long sleeps
        juce::Thread::sleep (phase);

        const auto start = juce::Time::getMillisecondCounterHiRes();
        double calledAt = 0.0;
        DelayedCall::after (delay, [&] { calledAt = juce::Time::getMillisecondCounterHiRes(); });

        ASSERT_TRUE (pumpUntil ([&] { return calledAt > 0.0; }, 5000)) << phase;
        EXPECT_GE (calledAt - start, delay) << "phase " << phase;
    }
}

TEST (DelayedCall, CallsOnceOnTheMessageThreadEvenWithNoDelay)
{
    int calls = 0;
    bool onMessageThread = false;

    DelayedCall::after (0, [&]
    {
        ++calls;
        onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
    });
    EXPECT_EQ (calls, 0) << "not from inside the call that asks for it";

    ASSERT_TRUE (pumpUntil ([&] { return calls > 0; }, 5000));
    pumpMessages (50);
    EXPECT_EQ (calls, 1);
    EXPECT_TRUE (onMessageThread);
}
} // namespace
