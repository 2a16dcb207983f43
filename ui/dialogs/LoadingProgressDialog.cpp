#include "ui/dialogs/LoadingProgressDialog.h"

#include "base/WorkerPriority.h"

LoadingProgressDialog::LoadingProgressDialog()
    : juce::ThreadWithProgressWindow ("Please wait...", true, false)
{
    progressLookAndFeel.setColour (juce::ProgressBar::backgroundColourId, juce::Colour (barBackgroundColour));
    progressLookAndFeel.setColour (juce::ProgressBar::foregroundColourId, juce::Colour (barForegroundColour));

    if (auto* window = getAlertWindow())
    {
        window->setColour (juce::AlertWindow::backgroundColourId, juce::Colour (windowColour));
        window->setColour (juce::AlertWindow::outlineColourId, juce::Colour (outlineColour));
        window->setLookAndFeel (&progressLookAndFeel);
        window->setDescription ("Please wait");
    }
}

LoadingProgressDialog::~LoadingProgressDialog()
{
    // Before this object starts coming apart: the worker calls run() through it. Told and woken,
    // it ends by itself at its next step, so the framework's own stop finds it gone and never
    // has to kill it.
    pendingRun.cancel();
    stopThread (-1);

    if (auto* window = getAlertWindow())
        if (&window->getLookAndFeel() == &progressLookAndFeel)
            window->setLookAndFeel (nullptr);
}

void LoadingProgressDialog::run()
{
    for (;;)
    {
        const auto target = progressTarget.load();

        if (target >= 1.0 || threadShouldExit())
            return;

        setProgress (target);
        wait (5);
    }
}

void LoadingProgressDialog::threadComplete (bool)
{
    if (onClosed != nullptr)
        onClosed();
}

void LoadingProgressDialog::launch (const juce::String& status)
{
    progressTarget = 0.0;
    setStatusMessage (status);

    if (isThreadRunning())
    {
        // The window stays modal, so the framework's timer keeps showing the new status and lets
        // the worker be until it has ended.
        signalThreadShouldExit();
        notify();
        pendingRun.arm();
        return;
    }

    beginRun();
}

void LoadingProgressDialog::beginRun()
{
    pendingRun.cancel();

    // A run that ended by itself may still have its window up until the window's next tick.
    if (auto* window = getAlertWindow(); window->isCurrentlyModal (false))
        window->exitModalState (0);

    launchThread (workerPriority);
}

void LoadingProgressDialog::PendingRun::timerCallback()
{
    if (! dialog.isThreadRunning())
        dialog.beginRun();
}
