/*
 * Tests the editor's value refresh against a simulated module session. startValueRefresh(first,
 * last) sends one value request at a time and asks for the next position only after the previous
 * answer has been applied. getValueRefresh gives the pending (position, last) pair, or (-1, -1)
 * when idle, and getProgress gives the progress target. Further tests cover reports the module
 * sends on its own, the effects tab, the upload refresh with its cloud stages, takeover by a new
 * start, and what happens when answers stop. SetUp connects and downloads, then clears the
 * simulator's received messages so that sentToModule lists only what each test itself sends.
 */
#include <gtest/gtest.h>

#include "tests/support/ModuleMessages.h"
#include "tests/support/SimulatedSession.h"

namespace
{
using namespace module_messages;
using testing_support::SimulatedSession;
using SessionState = MainComponent::SessionState;

class ValueRefresh : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.connectAndDownload();
        session.sim.clearReceivedMessages();
    }

    /** One module answer, applied; returns the progress target afterwards. */
    double answerOnce()
    {
        EXPECT_TRUE (session.exchangeOne());
        return access.getProgress();
    }

    SimulatedSession session { QuorixFixture::make (12, 160) };
    MainComponentTestAccess& access = session.access;
};

TEST_F (ValueRefresh, AsksForEachPositionInTurnAndEndsAtTheLast)
{
    // Changing position 11 on the module makes the value read back distinguishable from the
    // downloaded one.
    session.sim.updateState ([] (QuorixFixture& f) { f.parameters.getReference (11).value = 1; });

    session.editor.startValueRefresh (10, 12);
    EXPECT_EQ (session.sentToModule(), std::vector<Bytes> { valueRequest (10) });

    // The progress target is the position now being asked for over the last: after 10 is answered,
    // 11 is requested and progress is 11/12. After 11 it reaches 12/12 = 1.0 although 12 is still
    // outstanding.
    EXPECT_EQ (answerOnce(), 11 / 12.0);
    EXPECT_EQ (answerOnce(), 1.0);
    EXPECT_EQ (access.getValueRefresh(), std::make_pair (12, 12)) << "still waiting for the last";
    EXPECT_EQ (answerOnce(), 1.0);
    // Only the last answer clears the pending pair to (-1, -1).
    EXPECT_EQ (access.getValueRefresh(), std::make_pair (-1, -1));

    EXPECT_EQ (session.sentToModule(), (std::vector<Bytes> { valueRequest (10), valueRequest (11), valueRequest (12) }));
    EXPECT_EQ (access.parameters()[11].value, 1);
    EXPECT_EQ (access.parameters()[11].valueText, QuorixFixture::valueText (session.sim.getState().parameters[11]));
}

TEST_F (ValueRefresh, PositionsPast127TravelAsTwoBytes)
{
    session.editor.startValueRefresh (130, 131);
    session.exchange();

    EXPECT_EQ (session.sentToModule(), (std::vector<Bytes> { valueRequest (130), valueRequest (131) }));
}

TEST_F (ValueRefresh, AReportTheModuleSentByItselfDoesNotSkipTheAwaitedValue)
{
    // Replies to the 0x46 value request are held back until simulated time advances by 500.
    session.sim.addFault ({ 0x46, QuorixSimulator::ReplyFault::delay, 1, 0, 500 });
    session.editor.startValueRefresh (20, 21);

    // While the answer for position 20 is held, a report the module sends by itself arrives for
    // position 50.
    session.sim.sendFromModule (valueReport (50, 3, "3"));
    session.exchange();
    EXPECT_EQ (access.getValueRefresh(), std::make_pair (20, 21)) << "position 50 was not asked for";
    EXPECT_EQ (access.parameters()[50].value, 3) << "but its value is taken";

    // Advancing the simulated time releases the held answer, and the refresh then runs to its end.
    session.sim.advance (500);
    session.exchange();
    EXPECT_EQ (session.sentToModule(), (std::vector<Bytes> { valueRequest (20), valueRequest (21) }));
    EXPECT_EQ (access.getValueRefresh(), std::make_pair (-1, -1));
}

TEST_F (ValueRefresh, TheReportReachesTheSliderOfItsParameterWithoutAnEcho)
{
    auto* slider = access.effectSliders().getFirst();
    ASSERT_NE (slider, nullptr);
    const auto number = slider->parameterId;

    session.sim.sendFromModule (valueReport (number, 1, "77 %"));
    session.exchange();

    EXPECT_EQ (slider->getIntValue(), 1);
    EXPECT_EQ (slider->getValueText(), "77 %");
    // A report applied to a slider must not be echoed back to the module as a change.
    EXPECT_TRUE (session.sentToModule().empty()) << "nothing is sent back";
}

TEST_F (ValueRefresh, TheEffectsTabRefreshesTheEffectsWhenThePresetChanges)
{
    // Tab 3 is made current before the module's 0x21 message arrives; that message then sets off a
    // refresh of the effect range.
    access.setCurrentTab (3);
    session.sim.sendFromModule (fromModule (0x21, { 4 }));
    session.exchange();

    const auto range = access.getEffectRange();
    int requests = 0;

    for (const auto& m : session.sentToModule())
    {
        // Value requests are picked out as 11-byte messages with 0x46 at index 4.
        if (m.size() == 11 && m[4] == 0x46)
        {
            EXPECT_EQ (m, valueRequest (range.first + requests++));
        }
    }

    // Each position of the effect range is requested exactly once, in order from range.first.
    EXPECT_EQ (requests, range.last - range.first + 1);
}

TEST_F (ValueRefresh, AnUploadRefreshReadsEveryValue)
{
    // Changed on the module since the download: the program written for the upload has the new value.
    session.sim.updateState ([] (QuorixFixture& f) { f.parameters.getReference (7).value = 0; });
    // The local copy says 1 while the module holds 0, so the program built for the upload can only
    // show 0 if it uses the value read back.
    access.parameters().getReference (7).value = 1;
    session.editor.startUploadRefresh();
    // Starting the upload refresh sets cloud upload stage 1 and covers every position from 0 to
    // the last index.
    EXPECT_EQ (access.getCloudUploadStage(), 1);
    EXPECT_EQ (access.getValueRefresh(), std::make_pair (0, access.getParameterLastIndex()));

    session.exchange();

    std::vector<Bytes> expected;
    for (int i = 0; i <= access.getParameterLastIndex(); ++i)
        expected.push_back (valueRequest (i));

    std::vector<Bytes> requested;
    for (const auto& m : session.sentToModule())
        if (m.size() == 11)
            requested.push_back (m);

    EXPECT_EQ (requested, expected);
    // Once every value has been answered, the upload moves to stage 2.
    EXPECT_EQ (access.getCloudUploadStage(), 2);
    EXPECT_EQ (access.getProgress(), 1.0);

    const auto program = juce::parseXML (access.getProgramXmlForUpload());
    ASSERT_NE (program, nullptr);
    // The stored upload program equals a freshly built createProgramXml, so it reflects the values
    // read back.
    EXPECT_EQ (access.getProgramXmlForUpload(), session.editor.createProgramXml());
    EXPECT_EQ (program->getChildElement (8)->getIntAttribute ("Value", -1), 0);
}

TEST_F (ValueRefresh, ANewStarterTakesOverTheRunningRefreshAnUploadsToo)
{
    session.sim.addFault ({ 0x46, QuorixSimulator::ReplyFault::delay, 1, 0, 100 });
    session.editor.startUploadRefresh();

    // A value refresh started during the upload refresh replaces its range at once.
    session.editor.startValueRefresh (5, 6);
    EXPECT_EQ (access.getValueRefresh(), std::make_pair (5, 6));

    session.sim.advance (100);
    session.exchange();
    EXPECT_EQ (access.getValueRefresh(), std::make_pair (-1, -1));
    // The upload still reaches stage 2 even though its own refresh was replaced.
    EXPECT_EQ (access.getCloudUploadStage(), 2) << "the upload goes on with what was read";
}

TEST_F (ValueRefresh, ARefreshWithoutAnswerEndsAfterFortyTicksAndKeepsTheLink)
{
    // Per the comment below, the answer for position 1 is dropped, so the refresh stalls there.
    session.sim.addFault ({ 0x46, QuorixSimulator::ReplyFault::drop, 1, 1 });
    session.editor.startUploadRefresh();
    session.exchange(); // position 0 answered, position 1 lost

    // Active sensing keeps the link alive, so only the missing answer counts down. After 40 ticks
    // the refresh is still waiting and shows no dialog.
    for (int tick = 1; tick <= 40; ++tick)
    {
        session.sendActiveSensing();
        session.tick();
    }

    EXPECT_EQ (access.getValueRefresh(), std::make_pair (1, access.getParameterLastIndex()));
    EXPECT_FALSE (access.getDialogWindow().isVisible());

    // The 41st tick ends it: the refresh is cleared, progress is set to 1.0, the upload falls back
    // to stage 0 and a TIMEOUT error dialog appears, while the session stays connected.
    session.tick();
    EXPECT_EQ (access.getValueRefresh(), std::make_pair (-1, -1));
    EXPECT_EQ (access.getProgress(), 1.0);
    EXPECT_EQ (access.getCloudUploadStage(), 0) << "the upload is called off";
    EXPECT_EQ (access.getDialogWindow().getDialogType(), ZelDialogWindow::errorType);
    EXPECT_EQ (access.getDialogWindow().getTitle(), "TIMEOUT");
    EXPECT_EQ (access.getSessionState(), SessionState::connected);
    EXPECT_TRUE (access.isConnected());

    // After the timeout nothing blocks a new start.
    session.editor.startValueRefresh (3, 3);
    EXPECT_EQ (access.getValueRefresh(), std::make_pair (3, 3)) << "a new refresh may start";
}

TEST_F (ValueRefresh, APageRefreshWithoutAnswerWaitsSilentlyUntilTheNextReplacesIt)
{
    session.sim.addFault ({ 0x46, QuorixSimulator::ReplyFault::drop, 1, 1 });
    // A refresh started directly rather than through the upload has no timeout; 60 ticks later it
    // is still waiting at 5 and shows no dialog.
    session.editor.startValueRefresh (4, 6);
    session.exchange(); // position 4 answered, position 5 lost

    for (int tick = 1; tick <= 60; ++tick)
    {
        session.sendActiveSensing();
        session.tick();
    }

    EXPECT_FALSE (access.getDialogWindow().isVisible()) << "no window waits on it";
    EXPECT_EQ (access.getValueRefresh(), std::make_pair (5, 6));

    // A new start replaces the stalled refresh and finishes normally.
    session.editor.startValueRefresh (8, 8);
    session.exchange();
    EXPECT_EQ (access.getValueRefresh(), std::make_pair (-1, -1));
    EXPECT_FALSE (access.getDialogWindow().isVisible());
}

TEST_F (ValueRefresh, AReportWhileDisconnectedChangesNothing)
{
    // While disconnected, a value report from the module must leave the parameter unchanged.
    access.setConnected (false);
    session.sim.sendFromModule (valueReport (7, 99, "99"));
    session.exchange();

    EXPECT_NE (access.parameters()[7].value, 99);
}
} // namespace
