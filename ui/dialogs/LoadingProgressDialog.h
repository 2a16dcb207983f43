#pragma once

#include <atomic>
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

/** "Please wait..." window with a progress bar and no cancel button.

    The worker thread does no work of its own: the owner stores how far it has come in
    progressTarget (from any thread) and the worker mirrors it into the bar. A target of 1.0 or
    more ends the worker, and the window hides on its next 100 ms tick, then onClosed is called.
    Store 0.0 before each launchThread, since a target still at 1.0 would end the new run at once;
    launch does both.

    A busy machine can still hold the worker up for a while. Nothing ever stops it by force: it watches threadShouldExit and its waits wake when told, so it always
    ends by itself, and the message thread never waits for it while the program runs.
*/
class LoadingProgressDialog : public juce::ThreadWithProgressWindow
{
public:
    LoadingProgressDialog();
    ~LoadingProgressDialog() override;

    void run() override;

    /** Starts a run at 0 showing this status. A previous run's worker that has not ended yet is
        told to end, and this run begins as soon as it has; meanwhile the window stays up with the
        new status. Message thread. */
    void launch (const juce::String& status);

    std::atomic<double> progressTarget { 0.0 };

    /** Called on the message thread once the window has hidden at the end of a run. */
    std::function<void()> onClosed;

    static constexpr juce::uint32 windowColour = 0xff555555;
    static constexpr juce::uint32 outlineColour = 0xffd3d3d3;
    static constexpr juce::uint32 barBackgroundColour = 0xffe0e0e0;
    static constexpr juce::uint32 barForegroundColour = 0xff9c6fe7;

private:
    void threadComplete (bool userPressedCancel) override;
    void beginRun();

    /** Begins the waiting run once the previous worker has ended, watched from the message thread. */
    class PendingRun final : private juce::Timer
    {
    public:
        explicit PendingRun (LoadingProgressDialog& owner) : dialog (owner) {}
        ~PendingRun() override { stopTimer(); }

        void arm() { startTimer (10); }
        void cancel() { stopTimer(); }

    private:
        void timerCallback() override;

        LoadingProgressDialog& dialog;
    };

    juce::LookAndFeel_V4 progressLookAndFeel;
    PendingRun pendingRun { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoadingProgressDialog)
};
