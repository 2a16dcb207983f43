/*
 * Turns a framework assertion into a printed location and an abort during the runs; once disarmed,
 * an assertion returns quietly instead.
 */
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
std::atomic<bool> assertionsEndTheRun { true };

void disarm()
{
    assertionsEndTheRun = false;
}

const int disarmedAtExit = std::atexit (disarm);
} // namespace

extern "C" void quorixFuzzAssertionFailed (const char* file, int line) noexcept
{
    if (! assertionsEndTheRun)
        return;

    std::fprintf (stderr, "Framework assertion failed at %s:%d\n", file, line);
    std::abort();
}

extern "C" void quorixFuzzDisarmAssertionsAtExit() noexcept
{
    // Exit handlers run in reverse order of registration, so registering again here runs disarm
    // earlier at exit.
    std::atexit (disarm);
}
