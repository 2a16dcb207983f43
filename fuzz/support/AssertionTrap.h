#pragma once

// Included first in every source of a fuzz build: a framework assertion is a fault the fuzzer must
// keep an input for, so it ends the run instead of only being logged.
#ifdef __cplusplus
extern "C" void quorixFuzzAssertionFailed (const char* file, int line) noexcept;

/** Objects the framework still holds at exit assert while they are torn down; only assertions during
    the runs count. Called once those objects exist, so that it takes effect before their teardown. */
extern "C" void quorixFuzzDisarmAssertionsAtExit() noexcept;

#define JUCE_LOG_CURRENT_ASSERTION quorixFuzzAssertionFailed (__FILE__, __LINE__);
#endif
