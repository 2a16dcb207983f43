#include <gtest/gtest.h>

#include "tests/support/LogRecorder.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/SimulatedSession.h"

// The progress worker runs at the lowest priority, which a busy machine can starve for more than a
// second. A run that follows one whose worker has not ended yet must neither wait for it on the
// message thread nor stop it by force (a forced stop ends the process), and must not be lost.
namespace
{
using testing_support::LogRecorder;
using testing_support::pumpMessages;
using testing_support::pumpUntil;
using testing_support::SimulatedSession;

/** A progress window whose first worker cannot run until released, as one starved by a busy machine. */
class StarvedProgressDialog final : public LoadingProgressDialog
{
public:
    ~StarvedProgressDialog() override
    {
        // The worker runs this class's run(): it must have ended before this part of the object goes.
        released.signal();
        stopThread (-1);
    }

    void run() override
    {
        if (runsStarted++ == 0)
            released.wait (-1);

        LoadingProgressDialog::run();
    }

    juce::WaitableEvent released { true };
    std::atomic<int> runsStarted { 0 };
};

juce::String shownStatus (LoadingProgressDialog& dialog)
{
    return dialog.getAlertWindow()->getDescription().fromFirstOccurrenceOf ("... ", false, false);
}

TEST (StressProgressRelaunch, RunsAfterAStarvedWorkerNeitherWaitNorStopItAndTheLastOneIsShown)
{
    LogRecorder log;
    SimulatedSession session;
    auto* dialog = new StarvedProgressDialog();
    session.access.useProgressDialog (std::unique_ptr<LoadingProgressDialog> (dialog));

    // The first reset's run ends at once, but its worker cannot run to see it.
    session.editor.resetMidiMapToFactory (true);
    ASSERT_TRUE (dialog->isThreadRunning());

    // More runs follow, over more than a second, each while that worker is still there; the last
    // is a connect, whose window stays until the download is done.
    for (int run = 0; run < 4; ++run)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();

        if (run < 3)
            session.editor.resetMidiMapToFactory (true);
        else
            session.editor.connect();

        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 500.0) << "run " << run << " waited for the worker";
        pumpMessages (400);
        EXPECT_TRUE (dialog->getAlertWindow()->isVisible()) << "run " << run;
    }

    EXPECT_EQ (shownStatus (*dialog), "Downloading Preset Names...");

    dialog->released.signal();
    ASSERT_TRUE (pumpUntil ([&] { return dialog->runsStarted.load() == 2; }, 10000)) << "the last run began";
    pumpMessages (300);
    EXPECT_TRUE (dialog->isThreadRunning());
    EXPECT_TRUE (dialog->getAlertWindow()->isVisible());
    EXPECT_EQ (shownStatus (*dialog), "Downloading Preset Names...");

    session.exchange();
    session.tick();
    ASSERT_EQ (session.access.getSessionState(), MainComponent::SessionState::connected);
    EXPECT_TRUE (pumpUntil ([&] { return ! dialog->isThreadRunning() && ! dialog->getAlertWindow()->isVisible(); }, 10000));
    EXPECT_EQ (dialog->runsStarted.load(), 2) << "the runs that came while the worker was starved made one";
    EXPECT_FALSE (log.getText().contains ("killing thread by force"));
}
} // namespace
