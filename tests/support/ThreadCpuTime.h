#pragma once

#include <juce_core/juce_core.h>

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#else
 #include <ctime>
#endif

namespace testing_support
{
/** The processor time the calling thread has used so far, in milliseconds. Unlike the clock it
    stands still while the machine runs other work, so a bound on it holds on a loaded machine. */
inline double threadCpuMilliseconds()
{
#if JUCE_WINDOWS
    FILETIME created {}, exited {}, kernel {}, user {};
    GetThreadTimes (GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto toMilliseconds = [] (FILETIME t)
    {
        return (double) ((juce::uint64) t.dwHighDateTime << 32 | t.dwLowDateTime) / 10000.0;
    };
    return toMilliseconds (kernel) + toMilliseconds (user);
#else
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec * 1000.0 + (double) now.tv_nsec / 1.0e6;
#endif
}
} // namespace testing_support
