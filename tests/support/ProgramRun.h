#pragma once

#include <juce_core/juce_core.h>

namespace testing_support
{
struct ProgramRun
{
    int status = -1;
    juce::String output; // standard output and error together
};

/** Runs a program to its end. One that cannot be started, or still runs after timeoutMs and is then
    stopped, gives status -1 and says which in its output. */
inline ProgramRun runToEnd (const juce::StringArray& command, int timeoutMs)
{
    juce::ChildProcess process;

    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return { -1, "could not start" };

    if (! process.waitForProcessToFinish (timeoutMs))
    {
        process.kill();
        return { -1, "did not end" };
    }

    return { (int) process.getExitCode(), process.readAllProcessOutput() };
}
} // namespace testing_support
