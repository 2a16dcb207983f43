#pragma once

#include <atomic>
#include <functional>
#include <juce_events/juce_events.h>

/** Gives back the memory that a window made much smaller no longer needs.

    The window renders through OpenGL into buffers of its own size. Made small again after being
    made huge, it kept most of what the huge size took: the system's OpenGL (Mesa's software
    renderer, at least) holds a drawing buffer of the largest size until its context goes, and the
    C library's allocator keeps what was freed for later use. Once a frame has been painted at less
    than half the largest area painted since the last time, releaseRenderer runs on the message thread
    (the owner attaches a new OpenGL context), and a moment later returnFreePages asks the allocator to
    give its free pages back to the system.
*/
class ShrunkWindowMemory : private juce::AsyncUpdater
{
public:
    ShrunkWindowMemory();
    ~ShrunkWindowMemory() override;

    /** Any thread, one at a time (the OpenGL renderer paints under the message manager's lock):
        a frame of width x height has been painted. */
    void framePainted (int width, int height);

    /** Message thread: lets go of the renderer's buffers. */
    std::function<void()> releaseRenderer;

    /** Asks the allocator to return its free pages (glibc's malloc_trim; elsewhere nothing);
        replaceable so that tests can watch it. */
    std::function<void()> returnFreePages;

    /** From releaseRenderer to returnFreePages. */
    static constexpr int returnDelayMs = 1000;

private:
    void handleAsyncUpdate() override;

    std::atomic<juce::int64> largestArea { 0 };

    JUCE_DECLARE_NON_COPYABLE (ShrunkWindowMemory)
};
