#pragma once

#include <atomic>
#include <juce_gui_basics/juce_gui_basics.h>

/** "Please wait..." window with a progress bar and no cancel button.

    The worker thread does no work of its own: the owner stores how far it has come in
    progressTarget (from any thread) and the worker mirrors it into the bar. A target of 1.0 or
    more ends the worker, and the window hides on its next 100 ms tick. Store 0.0 before each
    launchThread, since a target still at 1.0 would end the new run at once.
*/
class LoadingProgressDialog : public juce::ThreadWithProgressWindow
{
public:
    LoadingProgressDialog();
    ~LoadingProgressDialog() override;

    void run() override;

    std::atomic<double> progressTarget { 0.0 };

    static constexpr juce::uint32 windowColour = 0xff555555;
    static constexpr juce::uint32 outlineColour = 0xffd3d3d3;
    static constexpr juce::uint32 barBackgroundColour = 0xffe0e0e0;
    static constexpr juce::uint32 barForegroundColour = 0xff9c6fe7;

private:
    juce::LookAndFeel_V4 progressLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoadingProgressDialog)
};
