/*
 * Tests the loading progress dialog: its look when built, and how its worker thread follows
 * progressTarget. It must show each target, close once the target reaches 1.0 or more, and launch
 * again after closing. It must also end promptly when destroyed while up. Tests set
 * progressTarget, launch the thread, and pump the message loop until the window shows the expected
 * state.
 */
#include <gtest/gtest.h>

#include "tests/support/MessageLoop.h"
#include "ui/dialogs/LoadingProgressDialog.h"

using testing_support::pumpMessages;
using testing_support::pumpUntil;

namespace
{
double shownProgress (LoadingProgressDialog& dialog)
{
    auto* window = dialog.getAlertWindow();

    // Reads the bar's value through its accessibility value interface, the value it currently
    // shows.
    for (auto* child : window->getChildren())
        if (auto* bar = dynamic_cast<juce::ProgressBar*> (child))
            return bar->getAccessibilityHandler()->getValueInterface()->getCurrentValue();

    // Returning -1 after the failure makes any comparison against a real progress fail too.
    ADD_FAILURE() << "no progress bar";
    return -1.0;
}

TEST (LoadingProgressDialog, IsBuiltAsThePleaseWaitWindow)
{
    LoadingProgressDialog dialog;
    auto* window = dialog.getAlertWindow();

    EXPECT_EQ (window->getName(), "Please wait...");
    EXPECT_EQ (window->getNumButtons(), 0);
    EXPECT_EQ (window->findColour (juce::AlertWindow::backgroundColourId).getARGB(), LoadingProgressDialog::windowColour);
    EXPECT_EQ (window->findColour (juce::AlertWindow::outlineColourId).getARGB(), LoadingProgressDialog::outlineColour);
    EXPECT_EQ (window->getLookAndFeel().findColour (juce::ProgressBar::foregroundColourId).getARGB(), LoadingProgressDialog::barForegroundColour);
    EXPECT_EQ (window->getDescription(), "Please wait");
}

TEST (LoadingProgressDialog, FollowsItsTargetAndClosesAtOne)
{
    LoadingProgressDialog dialog;
    dialog.progressTarget = 0.0;
    dialog.launchThread (juce::Thread::Priority::background);
    dialog.setStatusMessage ("Downloading Sound List...");

    ASSERT_TRUE (pumpUntil ([&] { return dialog.getAlertWindow()->isVisible(); }));
    dialog.progressTarget = 0.25;
    // The window shows the target only after some pumping, so the test waits for it rather than
    // checking at once.
    EXPECT_TRUE (pumpUntil ([&] { return shownProgress (dialog) == 0.25; }, 1000));

    // Escape does not cancel: there is no button and nothing to cancel with.
    static_cast<juce::Component*> (dialog.getAlertWindow())->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    pumpMessages (150);
    EXPECT_TRUE (dialog.getAlertWindow()->isVisible());

    dialog.progressTarget = 1.0;
    EXPECT_TRUE (pumpUntil ([&] { return ! dialog.getAlertWindow()->isVisible(); }, 1000));
    EXPECT_FALSE (dialog.isThreadRunning());
    // Reaching 1.0 closes the window without the bar ever showing 1.0, so it keeps the last target
    // below.
    EXPECT_EQ (shownProgress (dialog), 0.25); // the last target below 1.0
}

TEST (LoadingProgressDialog, TargetAboveOneEndsAndTheDialogCanBeReused)
{
    LoadingProgressDialog dialog;

    // 1.5 checks that a target past the end still closes the window; the second pass relaunches
    // the same dialog.
    for (const auto finalTarget : { 1.5, 1.0 })
    {
        dialog.progressTarget = 0.0;
        dialog.launchThread (juce::Thread::Priority::background);
        ASSERT_TRUE (pumpUntil ([&] { return dialog.getAlertWindow()->isVisible(); }));

        const auto start = juce::Time::getMillisecondCounter();
        dialog.progressTarget = finalTarget;
        EXPECT_TRUE (pumpUntil ([&] { return ! dialog.getAlertWindow()->isVisible(); }, 1000));
        // Closing must follow the target quickly, well under the wait limit.
        EXPECT_LT (juce::Time::getMillisecondCounter() - start, 400u);
    }
}

TEST (LoadingProgressDialog, DestroyingWhileUpEndsTheWorkerAtOnce)
{
    auto dialog = std::make_unique<LoadingProgressDialog>();
    dialog->progressTarget = 0.0;
    dialog->launchThread (juce::Thread::Priority::background);
    pumpMessages (50);

    const auto start = juce::Time::getMillisecondCounter();
    // Destroying the dialog mid-run must stop its worker within 500 ms rather than wait for a
    // target of 1.0.
    dialog.reset();
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 500u);
    // Pumping afterwards lets any message the dialog left queued run with the dialog already gone.
    pumpMessages (150);
}
} // namespace
