#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "device/ShrunkWindowMemory.h"
#include "tests/support/MessageLoop.h"

namespace
{
using testing_support::pumpMessages;
using testing_support::pumpUntil;

// A window made 8000 x 6000 and then small again kept hundreds of MB: once a frame is painted at
// less than half the largest area painted since the last time, the renderer lets go and the
// allocator is asked to return its free pages.
TEST (ShrunkWindowMemory, IsGivenBackOnceAFrameIsPaintedAtLessThanHalfTheLargestArea)
{
    ShrunkWindowMemory memory;
    int released = 0, returned = 0;
    memory.releaseRenderer = [&] { ++released; };
    memory.returnFreePages = [&] { ++returned; };

    struct Frame
    {
        int width, height;
        int releasedAfter;
    };

    const Frame frames[] {
        { 1440, 920, 0 },
        { 1440, 920, 0 },   // the same size
        { 8000, 6000, 0 },  // larger
        { 6000, 4500, 0 },  // smaller, more than half
        { 1440, 920, 1 },   // less than half of 8000 x 6000
        { 1440, 920, 1 },   // the same again: given back already
        { 1000, 600, 2 },   // less than half of 1440 x 920, the largest since
        { 1440, 920, 2 },
    };

    for (const auto& frame : frames)
    {
        memory.framePainted (frame.width, frame.height);

        if (frame.releasedAfter > released)
            EXPECT_TRUE (pumpUntil ([&] { return released == frame.releasedAfter; }));
        else
            pumpMessages (20);

        EXPECT_EQ (released, frame.releasedAfter) << frame.width << " x " << frame.height;
        EXPECT_LE (returned, released) << "the free pages follow the renderer's release";
    }

    EXPECT_TRUE (pumpUntil ([&] { return returned == released; }, 10000));
}

TEST (ShrunkWindowMemory, FramesPaintedOnAnotherThreadAreGivenBackOnTheMessageThread)
{
    ShrunkWindowMemory memory;
    std::atomic<bool> releasedOnMessageThread { false }, returnedOnMessageThread { false };
    memory.releaseRenderer = [&] { releasedOnMessageThread = juce::MessageManager::existsAndIsCurrentThread(); };
    memory.returnFreePages = [&] { returnedOnMessageThread = juce::MessageManager::existsAndIsCurrentThread(); };

    std::thread renderer ([&]
    {
        memory.framePainted (8000, 6000);
        memory.framePainted (1440, 920);
    });
    renderer.join();

    EXPECT_TRUE (pumpUntil ([&] { return returnedOnMessageThread.load(); }, 10000));
    EXPECT_TRUE (releasedOnMessageThread);
}
} // namespace
