/*
 * Checks how the editor's update notice reaches the screen through the session's single dialog
 * window. The first two tests fetch the published version from a local HTTP server, and only a
 * newer version brings the notice. The other tests hand results straight to the access object.
 * They check that a notice waits behind any dialog or progress window on screen, comes back after
 * a dialog that took its place, and that only the latest result of each product is kept. Each test
 * builds its own SimulatedSession and drives the message loop itself, pumping until a condition
 * holds.
 */
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/LocalHttpServer.h"
#include "support/MainComponentTestAccess.h"
#include "support/MessageLoop.h"
#include "support/SimulatedSession.h"

namespace
{
using testing_support::LocalHttpServer;
using testing_support::SimulatedSession;

TEST (EditorUpdateCheckOnScreen, ANewerVersionShowsTheUpdateMessage)
{
    // The reply keeps a trailing CR LF and has 10 as its last part. The notice must show plain
    // 1.1.10, so the reply is trimmed. It must also count as newer than the running 1.1.2 (see the
    // next test), which a plain text comparison would not give, because "1.1.10" sorts before
    // "1.1.2".
    LocalHttpServer server ([] (auto&) { return LocalHttpServer::Reply { 200, "1.1.10\r\n" }; });
    SimulatedSession session;
    session.access.startEditorUpdateCheck (server.url ("/products/quorix/editorappversion.txt"));

    auto& dialog = session.access.getDialogWindow();
    ASSERT_TRUE (testing_support::pumpUntil ([&] { return dialog.getTitle() == "EDITOR UPDATE"; }, 3000));
    EXPECT_EQ (dialog.getDialogType(), ZelDialogWindow::messageType);
    EXPECT_EQ (dialog.getMessage(), "New update available (version: 1.1.10) for Quorix Editor.\n\n"
                                    "Please visit www.tarnowell.com to learn more.");
    // The request must use the path given to the check, unchanged.
    EXPECT_EQ (server.requests()[0].target, "/products/quorix/editorappversion.txt");
}

TEST (EditorUpdateCheckOnScreen, TheRunningVersionShowsNothing)
{
    LocalHttpServer server ([] (auto&) { return LocalHttpServer::Reply { 200, "1.1.2" }; });
    SimulatedSession session;
    session.access.startEditorUpdateCheck (server.url());

    // Waiting for the request first proves the check has run. The further 800 pumped messages give
    // its answer time to arrive before an empty title is taken to mean no notice.
    ASSERT_TRUE (testing_support::pumpUntil ([&] { return server.requests().size() == 1; }));
    testing_support::pumpMessages (800);
    EXPECT_EQ (session.access.getDialogWindow().getTitle(), "");
}
} // namespace

//==============================================================================
namespace
{
const juce::String editorNotice { "New update available (version: 1.2.0) for Quorix Editor.\n\n"
                                  "Please visit www.tarnowell.com to learn more." };

void pressReturn (ZelDialogWindow& dialog)
{
    dialog.keyPressed (juce::KeyPress (juce::KeyPress::returnKey), &dialog);
}

bool showsEditorNotice (const ZelDialogWindow& dialog)
{
    return dialog.isVisible() && dialog.getTitle() == "EDITOR UPDATE" && dialog.getMessage() == editorNotice;
}

/** What is on screen when the notice arrives, and how it ends. */
struct ScreenCase
{
    const char* name;
    int dialogType;       // -1: the progress window instead of a dialog
    bool endedByTheUser;  // the user answers it; otherwise the program closes it
};

void PrintTo (const ScreenCase& c, std::ostream* os) { *os << c.name; }

class UpdateNoticeOnScreen : public ::testing::TestWithParam<ScreenCase>
{
protected:
    SimulatedSession session;
    // Binding this reference is valid because session is declared first, and members are
    // initialised in declaration order.
    ZelDialogWindow& dialog = session.access.getDialogWindow();
    std::vector<bool> answers;
};
} // namespace

TEST_P (UpdateNoticeOnScreen, WaitsUntilWhatIsShowingEndsWithItsAnswerAndIsThenShown)
{
    const auto& c = GetParam();

    if (c.dialogType < 0)
    {
        session.editor.connect(); // the download's progress window
        ASSERT_TRUE (testing_support::pumpUntil ([&] { return session.access.progressDialog().getAlertWindow()->isCurrentlyModal(); }));
    }
    else
    {
        // The callback records each answer, so the test can tell whether the first dialog's owner
        // learned how it ended.
        dialog.show (c.dialogType, "Busy or asking", "Something else", [this] (bool ok) { answers.push_back (ok); });
    }

    // The notice arrives while something else is on screen. The checks below expect it to be held
    // back, not shown over the other window.
    session.access.editorUpdateResult (1, editorNotice);
    testing_support::pumpMessages (300); // a few turns of the waiting notice's check

    if (c.dialogType >= 0)
    {
        EXPECT_EQ (dialog.getTitle(), "Busy or asking");
        EXPECT_EQ (dialog.getDialogType(), c.dialogType);
    }
    else
    {
        EXPECT_FALSE (dialog.isVisible()) << "nothing over the progress window";
    }

    if (c.dialogType < 0)
    {
        session.exchange(); // the download ends and the next tick closes its window
        session.tick();
    }
    else if (c.endedByTheUser)
        pressReturn (dialog);
    else
        dialog.close();

    // Whichever way the first window ends, the held notice must then appear by itself as a plain
    // message.
    ASSERT_TRUE (testing_support::pumpUntil ([&] { return showsEditorNotice (dialog); }));
    EXPECT_EQ (dialog.getDialogType(), ZelDialogWindow::messageType);
    EXPECT_EQ (answers, c.endedByTheUser ? std::vector<bool> { true } : std::vector<bool>()) << "the first dialog's answer reached its owner";
}

INSTANTIATE_TEST_SUITE_P (Screens, UpdateNoticeOnScreen, ::testing::Values (
    ScreenCase { "Question", ZelDialogWindow::questionType, true },
    ScreenCase { "Busy", ZelDialogWindow::busyType, false },
    ScreenCase { "Error", ZelDialogWindow::errorType, true },
    ScreenCase { "Message", ZelDialogWindow::messageType, true },
    ScreenCase { "TimedMessage", ZelDialogWindow::timedMessageType, false },
    ScreenCase { "ProgressWindow", -1, false }),
    CaseName());

TEST (UpdateNoticeOnScreen, ADialogThatTakesItsPlaceDoesNotLoseIt)
{
    SimulatedSession session;
    auto& dialog = session.access.getDialogWindow();
    // With nothing else on screen, the notice shows at once without any pumping.
    session.access.editorUpdateResult (1, editorNotice);
    ASSERT_TRUE (showsEditorNotice (dialog));

    session.sim.setInputPorts ({ QuorixSimulator::keyboardInput });
    session.editor.connect(); // no module port: the connection error shows in its place
    ASSERT_EQ (dialog.getTitle(), "Connection Error");

    pressReturn (dialog);
    ASSERT_TRUE (testing_support::pumpUntil ([&] { return showsEditorNotice (dialog); }));

    pressReturn (dialog);
    // After the second return reads the notice, 300 pumped messages give any queued copy time to
    // show, and none may.
    testing_support::pumpMessages (300);
    EXPECT_FALSE (dialog.isVisible()) << "read once, shown no more";
}

TEST (UpdateNoticeOnScreen, ANewerNoticeOfTheSameProductReplacesTheOneWaiting)
{
    SimulatedSession session;
    auto& dialog = session.access.getDialogWindow();
    dialog.show (ZelDialogWindow::questionType, "Question", "", nullptr);

    // Two firmware results arrive before the first is seen. Only 2.6 may be shown, so the waiting
    // 2.5 notice must be replaced.
    session.access.firmwareUpdateResult (1, "2.5");
    session.access.firmwareUpdateResult (1, "2.6");
    session.access.editorUpdateResult (1, editorNotice);

    juce::StringArray shown;

    // Each pass answers the visible window and records the next one. A pass that finds nothing
    // visible within a second ends the loop, so the expected list also proves no third notice was
    // queued.
    for (int i = 0; i < 3; ++i)
    {
        pressReturn (dialog);

        if (! testing_support::pumpUntil ([&] { return dialog.isVisible(); }, 1000))
            break;

        shown.add (dialog.getTitle() + ": " + dialog.getMessage());
    }

    // Notices appear in the order their results were given, and the firmware message is shown
    // exactly as it was passed.
    EXPECT_EQ (shown, (juce::StringArray { "FIRMWARE UPDATE: 2.6", "EDITOR UPDATE: " + editorNotice }));
}
