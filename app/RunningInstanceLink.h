#pragma once

#include <juce_events/juce_events.h>

#if JUCE_LINUX

/** Carries "another instance was started" from a second start to the running instance.

    The running instance owns a FIFO in a private folder of the user's and listens on a
    background thread that sleeps until a line arrives or the link closes, so an idle editor
    pays nothing for it. Each line written to the FIFO is handed to the message thread. A
    second start writes its command line as one line and exits.
*/
class RunningInstanceLink : private juce::Thread
{
public:
    using LineCallback = std::function<void (const juce::String&)>;

    RunningInstanceLink (const juce::String& fifoPath, LineCallback onLineReceived);
    ~RunningInstanceLink() override;

    /** Returns true when a running instance took the line. */
    static bool notifyRunningInstance (const juce::String& fifoPath, const juce::String& commandLine);

private:
    void run() override;
    void deliver (const juce::String& line);

    int fifo = -1;
    int wakeUpRead = -1, wakeUpWrite = -1;
    LineCallback onLineReceived;
    juce::WeakReference<RunningInstanceLink>::Master masterReference;
    friend class juce::WeakReference<RunningInstanceLink>;

    JUCE_DECLARE_NON_COPYABLE (RunningInstanceLink)
};

#endif
