#include "ui/dialogs/LoadingProgressDialog.h"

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
    // Before this object starts coming apart: the worker calls run() through it, even one that
    // has finished by itself must be seen to have ended.
    stopThread (1000);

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
