/*
 * Watches the size of each painted frame and, once a frame covers less than half the largest area
 * seen since the last release, runs releaseRenderer on the message thread and, returnDelayMs
 * later, returnFreePages.
 */
#include "device/ShrunkWindowMemory.h"

#include "base/DelayedCall.h"

#if defined (__GLIBC__)
 #include <malloc.h>
#endif

namespace
{
void returnAllocatorsFreePages()
{
   #if defined (__GLIBC__)
    malloc_trim (0);
   #endif
}
} // namespace

ShrunkWindowMemory::ShrunkWindowMemory() : returnFreePages (returnAllocatorsFreePages)
{
}

ShrunkWindowMemory::~ShrunkWindowMemory()
{
    // Cancels a delivery that is still pending, so handleAsyncUpdate cannot run on a destroyed
    // object.
    cancelPendingUpdate();
}

void ShrunkWindowMemory::framePainted (int width, int height)
{
    // Widened to 64 bits before multiplying, so a very large width x height cannot overflow int.
    const auto area = (juce::int64) width * height;
    // The load and the store below are separate steps, which relies on framePainted being called
    // by one thread at a time.
    const auto largest = largestArea.load();

    if (area > largest)
    {
        largestArea = area;
    }
    else if (area * 2 < largest)
    {
        // Example: with a largest area of 2,000,000 (2000 x 1000), a 1000 x 900 frame gives
        // 900,000, and twice that is below 2,000,000, so it triggers. The largest area becomes
        // 900,000, so the next release needs a frame under 450,000.
        largestArea = area;
        triggerAsyncUpdate();
    }
}

void ShrunkWindowMemory::handleAsyncUpdate()
{
    if (releaseRenderer != nullptr)
        releaseRenderer();

    // The lambda keeps its own copy of returnFreePages as it is now, so replacing the member later
    // affects only later releases.
    DelayedCall::after (returnDelayMs, [returnNow = returnFreePages]
    {
        if (returnNow != nullptr)
            returnNow();
    });
}
