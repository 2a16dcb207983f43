#pragma once

#include <juce_core/juce_core.h>

/** The priority of the editor's own workers that the message thread waits for once they are told
    to end (the progress window's, the update checks'). The framework's lowest, background, is
    SCHED_IDLE on Linux, which a busy machine can starve for seconds, and the window would hang for
    as long; low is an ordinary thread there and below normal on Windows. */
inline constexpr auto workerPriority = juce::Thread::Priority::low;
