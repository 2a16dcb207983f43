/*
 * Drives the editor's reply handling through a simulated session with the module. Each test starts
 * from a connected editor whose download is over, sends the editor single module messages, and
 * then checks two things: the editor's model through its test access, and the commands the editor
 * sent back. EditorInState and FileLists add a parameter on top of the same fixture. A few tests
 * step the session by hand with deliverDue, applyPendingReplies and tick, to see a state between a
 * reply's arrival and the exchange that answers it.
 */
#include <gtest/gtest.h>

#include "tests/support/ModuleMessages.h"
#include "tests/support/SimulatedSession.h"

namespace
{
using namespace module_messages;
using testing_support::SimulatedSession;
using SessionState = MainComponent::SessionState;

/** A connected editor whose module has said all it had to say; tests send it single messages. */
class ConnectedEditor : public ::testing::Test
{
protected:
    // The download runs first so the model is full. Clearing the simulator's received messages
    // afterwards leaves the download's own requests out of every later check of what was sent.
    void SetUp() override
    {
        session.connectAndDownload();
        session.sim.clearReceivedMessages();
    }

    // A full exchange follows the delivery, so replies to any requests the message causes have
    // also arrived before the test looks.
    void receive (const Bytes& message)
    {
        session.sim.sendFromModule (message);
        session.exchange();
    }

    SimulatedSession session { QuorixFixture::make (20, 40) };
    // Bound to a member of session, which must therefore stay declared above it: members are
    // initialised in declaration order.
    MainComponentTestAccess& access = session.access;
};

std::string stateName (SessionState state)
{
    // Indexed by the enum's integer value, so the names must follow the order of SessionState's
    // values for the test instance names to be right.
    const char* const names[] { "Idle", "Downloading", "DownloadDone", "Connected", "ReconnectPending" };
    return names[(int) state];
}

/** The same connected editor, put into another session state with its ports still open. */
class EditorInState : public ConnectedEditor, public ::testing::WithParamInterface<SessionState>
{
protected:
    void SetUp() override
    {
        ConnectedEditor::SetUp();
        // Set after the base download, so the state changes while the model is already full and
        // the ports stay open.
        access.setSessionState (GetParam());
    }
};

// The reply codes here are read only during a download. Outside one, the lists, their last
// indices, the globals, the effect range and the session state must stay as they were, and nothing
// may be sent back.
TEST_P (EditorInState, DownloadRepliesOutsideTheDownloadChangeNothing)
{
    const auto names = access.presetNames();
    const auto descriptions = access.presetDescriptions();
    const auto sounds = access.soundList().size();
    const auto parameters = access.parameters().size();
    const auto effects = access.getEffectRange();

    receive (fromModule (0x23, { 0, 0, 0x41, 1 }));
    receive (fromModule (0x25, { 0, 0, 0x41, 1 }));
    receive (fromModule (0x31, { 0, 0, 5 }));
    receive (withText (fromModule (0x33, { 0, 3, 0, 0, 7, 0 }), "X"));
    receive (fromModule (0x49, { 0, 0, 3 }));
    receive (withText (withText (withText (fromModule (0x45, { 0, 0, 9, 0 }), "efx veq"), "veq_x"), "X"));
    receive (fromModule (0x11, { 0, 3 }));
    receive (fromModule (0x43, { 0, 0, 1, 0, 2 }));

    EXPECT_EQ (access.presetNames(), names);
    EXPECT_EQ (access.presetDescriptions(), descriptions);
    EXPECT_EQ (access.soundList().size(), sounds);
    EXPECT_EQ (access.getSoundLastIndex(), sounds - 1);
    EXPECT_EQ (access.parameters().size(), parameters);
    EXPECT_EQ (access.getParameterLastIndex(), parameters - 1);
    EXPECT_EQ (access.globalValues().size(), 5);
    EXPECT_EQ (access.globalValues()[0].value, session.sim.getState().globals[0]);
    EXPECT_EQ (access.getEffectRange().first, effects.first);
    EXPECT_EQ (access.getEffectRange().last, effects.last);
    EXPECT_EQ (access.getSessionState(), GetParam());
    EXPECT_TRUE (session.sentToModule().empty());
}

TEST_P (EditorInState, ReportsAndValuesAreReadWhileThePortsAreOpen)
{
    // Adding one modulo 128 gives a preset other than the current one that still fits a seven-bit
    // byte: a current 127 gives 0.
    const auto preset = (access.getCurrentPreset() + 1) % 128;
    receive (fromModule (0x21, { preset }));
    receive (valueReport (7, 99, "99"));

    EXPECT_EQ (access.getCurrentPreset(), preset);
    EXPECT_EQ (access.parameters()[7].value, 99);
    ASSERT_FALSE (session.sentToModule().empty());
    // The preset report asks for the current sound, so that request is the first command sent.
    EXPECT_EQ (session.sentToModule().front(), command (0x34, 0, 0));
}

// Downloading is left out: these tests concern replies that arrive outside a download.
INSTANTIATE_TEST_SUITE_P (States, EditorInState,
                          ::testing::Values (SessionState::idle, SessionState::downloadDone, SessionState::connected,
                                             SessionState::reconnectPending),
                          [] (const auto& param) { return stateName (param.param); });

TEST_F (ConnectedEditor, FramesThatAreNotRepliesAreDropped)
{
    const auto preset = access.getCurrentPreset();

    // Each frame fails a different check. Since none of them is a reply, the preset stays the same
    // and nothing is sent.
    receive ({ 0xf0, 0x75, 0x26, 0x10, 0x21, 0xf7 });                    // too short
    receive ({ 0xf0, 0x75, 0x26, 0x11, 0x21, 0x33, 0xf7 });              // another header
    receive (fromModule (0x62, { 1, 2 }));                               // beyond the last code
    receive (fromModule (0x03, { 1, 2 }));                               // a code without a reply

    EXPECT_EQ (access.getCurrentPreset(), preset);
    EXPECT_TRUE (session.sentToModule().empty());
}

TEST_F (ConnectedEditor, ReportsOfDspPresetAndSoundAskForWhatFollowsFromThem)
{
    receive (fromModule (0x02, { 1 }));
    EXPECT_EQ (access.getCurrentDsp(), 1);

    // The DSP report asks for the preset, the preset for the sound, the sound for its engine range.
    const auto sent = session.sentToModule();
    ASSERT_GE (sent.size(), 3u);
    EXPECT_EQ (sent[0], command (0x20, 0, 0));
    EXPECT_EQ (sent[1], command (0x34, 0, 0));
    // Only the code byte of the third request is checked, at index 4 after the frame header,
    // because the sound number it carries depends on the fixture.
    EXPECT_EQ (sent[2][4], 0x40);
}

TEST_F (ConnectedEditor, ASoundReportWaitsForItsEngineRangeBeforeTheHighlight)
{
    const auto& sounds = access.soundList();
    const auto engine = access.getCurrentEngine();
    // A value of -1 means not found yet. The loop keeps the first match of each kind.
    int sameEngine = -1, otherEngine = -1;

    for (int i = 0; i < sounds.size(); ++i)
    {
        // The same-engine sound must not be the current one, or its report would change nothing.
        if (sounds[i].engineIndex == engine && i != access.getCurrentSound() && sameEngine < 0)
            sameEngine = i;
        if (sounds[i].engineIndex != engine && otherEngine < 0)
            otherEngine = i;
    }

    ASSERT_GE (sameEngine, 0);
    ASSERT_GE (otherEngine, 0);
    // Cleared, so that the later checks can tell whether a sound report set the flag again.
    access.setEngineChanged (false); // as once the engine page has been built

    // 0x35 alone: the sound is current and shown, its engine range asked for.
    session.sim.sendFromModule (fromModule (0x35, { 0, sameEngine >> 7, sameEngine & 0x7f }));
    // Delivering and applying by hand, without an exchange, stops before the engine range reply,
    // so the state in between can be checked.
    session.sim.deliverDue();
    access.applyPendingReplies();
    EXPECT_EQ (access.getCurrentSound(), sameEngine);
    EXPECT_EQ (access.getShownSound(), sameEngine);
    EXPECT_EQ (session.sentToModule().back(), command (0x40, sameEngine >> 7, sameEngine & 0x7f));

    // Once the engine range has been answered, the shown sound returns to -1. A sound of the same
    // engine leaves the engine-changed flag clear.
    session.exchange(); // the engine range
    EXPECT_EQ (access.getShownSound(), -1);
    EXPECT_FALSE (access.getEngineChanged()) << "same engine";

    // A sound of another engine sets the flag and makes that sound's engine index the current
    // engine.
    receive (fromModule (0x35, { 0, otherEngine >> 7, otherEngine & 0x7f }));
    EXPECT_TRUE (access.getEngineChanged());
    EXPECT_EQ (access.getCurrentEngine(), sounds[otherEngine].engineIndex);
}

TEST_F (ConnectedEditor, ASoundNumberOutsideTheListReadsAsEngineZero)
{
    // The bytes 0x7f 0x7f make sound 127*128+127 = 16383, past the list. The number is still kept
    // as the current sound, but the engine falls back to 0.
    receive (fromModule (0x35, { 0, 0x7f, 0x7f }));

    EXPECT_EQ (access.getCurrentSound(), 0x3fff);
    EXPECT_EQ (access.getCurrentEngine(), 0);
}

TEST_F (ConnectedEditor, StoreAndInitResultsShowTheModulesText)
{
    // Both results open a timed message holding the text up to the terminating zero. Only the
    // store result sets the store-reply flag.
    receive (fromModule (0x29, { 3, 'I', 'n', 'i', 't', 0 }));
    EXPECT_FALSE (access.wasStoreReplySeen());
    EXPECT_EQ (access.getDialogWindow().getDialogType(), ZelDialogWindow::timedMessageType);
    EXPECT_EQ (access.getDialogWindow().getTitle(), "Quorix says...");
    EXPECT_EQ (access.getDialogWindow().getMessage(), "Init");

    receive (fromModule (0x27, { 3, 'S', 't', 'o', 'r', 'e', 'd', 0 }));
    EXPECT_TRUE (access.wasStoreReplySeen());
    EXPECT_EQ (access.getDialogWindow().getMessage(), "Stored");
}

TEST_F (ConnectedEditor, StoreAndInitResultsKeepTheirTextAsSent)
{
    // Only the firmware's messages and the operation results mark line breaks.
    receive (withText (fromModule (0x29, { 3 }), "Preset<br>initialised"));
    EXPECT_EQ (access.getDialogWindow().getMessage(), "Preset<br>initialised");

    receive (withText (fromModule (0x27, { 3 }), "Stored<br>as 004"));
    EXPECT_EQ (access.getDialogWindow().getMessage(), "Stored<br>as 004");
}

TEST_F (ConnectedEditor, OperationResultsEndAFileOperationAsMessageOrError)
{
    access.setSessionState (SessionState::idle); // as while the module updates its firmware

    // With sub-command 14, a first byte of 1 gives a timed message and 0 gives an error. Either
    // way the state returns to connected, and a <br> in the text becomes a line break.
    receive (fileReply (1, 14, 0, "Bank exported to<br>BANK03.BNK"));
    EXPECT_EQ (access.getSessionState(), SessionState::connected);
    EXPECT_EQ (access.getDialogWindow().getDialogType(), ZelDialogWindow::timedMessageType);
    EXPECT_EQ (access.getDialogWindow().getMessage(), "Bank exported to\nBANK03.BNK");

    access.setSessionState (SessionState::idle);
    receive (fileReply (0, 14, 0, "No USB drive"));
    EXPECT_EQ (access.getSessionState(), SessionState::connected);
    EXPECT_EQ (access.getDialogWindow().getDialogType(), ZelDialogWindow::errorType);
    EXPECT_EQ (access.getDialogWindow().getTitle(), "Quorix says...");
}

TEST_F (ConnectedEditor, FirmwareMessagesShowWithTheirLineBreaks)
{
    // A firmware message, sub-command 1, also turns <br> into a line break, unlike the store and
    // init results.
    receive (fileReply (0, 1, 0, "Writing<br>firmware"));

    EXPECT_EQ (access.getDialogWindow().getDialogType(), ZelDialogWindow::timedMessageType);
    EXPECT_EQ (access.getDialogWindow().getMessage(), "Writing\nfirmware");
}

struct FileListCase
{
    // The sub-command of the file replies; title is the explorer title expected once the list is
    // complete.
    int sub;
    const char* title;
    // The names as sent, in order of arrival, and the names the editor is expected to keep.
    std::vector<const char*> sent, listed;
};

class FileLists : public ConnectedEditor, public ::testing::WithParamInterface<FileListCase> {};

TEST_P (FileLists, CollectNamesUntilTheEntryFlaggedLast)
{
    const auto& c = GetParam();

    for (size_t i = 0; i < c.sent.size(); ++i)
    {
        EXPECT_TRUE (access.getExplorerTitle().isEmpty()) << "not complete before the last entry";
        // Every entry but the final one carries flag 1 for more to come. The final one carries 0,
        // and only that entry completes the list and sets the explorer title.
        receive (fileReply (i + 1 < c.sent.size() ? 1 : 0, c.sub, 0, c.sent[i]));
    }

    juce::StringArray listed;
    for (auto* name : c.listed)
        listed.add (name);

    EXPECT_EQ (access.getDeviceFileList(), listed);
    EXPECT_EQ (access.getExplorerTitle(), c.title);
}

// Sub-commands 9 and 11 change names: Choir.2ex loses its ending while Keys.2EX keeps it, and
// x.log.log comes out as plain x.
INSTANTIATE_TEST_SUITE_P (SubCommands, FileLists, ::testing::Values (
    FileListCase { 4, "Select Bank file to import", { "A.BNK", "B.BNK", "C.BNK" }, { "A.BNK", "B.BNK", "C.BNK" } },
    FileListCase { 7, "Select Preset file to import", { "PAD.PRS" }, { "PAD.PRS" } },
    FileListCase { 9, "Select Expansion file to install", { "Choir.2ex", "Keys.2EX" }, { "Choir", "Keys.2EX" } },
    FileListCase { 11, "Select Expansion to uninstall", { "Vintage.log", "x.log.log" }, { "Vintage", "x" } }),
    [] (const auto& param) { return "Sub" + std::to_string (param.param.sub); });

TEST_F (ConnectedEditor, DeviceTextsArriveInTheOrderZeroTwoThreeOne)
{
    session.sim.clearReceivedMessages();
    // Setting downloadDone makes the next tick ask for text 0. Each text reply then asks for the
    // next one, in the order 0, 2, 3, 1, and the exchange runs the chain to its end.
    access.setSessionState (SessionState::downloadDone);
    session.tick(); // asks for text 0
    session.exchange();

    EXPECT_EQ (session.sentToModule(), (std::vector<Bytes> { command (0x60, 13, 0), command (0x60, 13, 2),
                                                             command (0x60, 13, 3), command (0x60, 13, 1) }));

    const auto module = session.sim.getState();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (access.getDeviceInfo (k), module.deviceTexts[k]) << k;

    session.sim.clearReceivedMessages();
    // A text 1 arriving alone is stored but asks for nothing. A text number above 3 is dropped.
    receive (fileReply (0, 13, 1, "2.5.0"));
    receive (fileReply (0, 13, 7, "ignored"));
    EXPECT_EQ (access.getDeviceInfo (1), "2.5.0");
    EXPECT_TRUE (session.sentToModule().empty()) << "text 1 ends the chain; other numbers are ignored";
}

TEST_F (ConnectedEditor, DeviceTextsAreKeptAsTheModuleSentThemButTheIdLosesItsLineBreaks)
{
    // Every text ends in \r\n. Text 2 is the only one stored without it.
    for (int k = 0; k < 4; ++k)
        receive (fileReply (0, 13, k, "Text " + juce::String (k) + "\r\n"));

    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (access.getDeviceInfo (k), "Text " + juce::String (k) + (k == 2 ? "" : "\r\n")) << k;
}

TEST_F (ConnectedEditor, ARepeatedDeviceTextAsksForNothingMore)
{
    session.sim.addFault ({ 0x60, QuorixSimulator::ReplyFault::duplicate, 2 }); // texts 0 and 2 come twice
    access.setSessionState (SessionState::downloadDone);
    session.tick();
    session.exchange();

    // Texts 0 and 2 are each answered twice, yet each request still goes out exactly once: a
    // repeated reply neither restarts the chain nor moves it on.
    EXPECT_EQ (session.sentToModule(), (std::vector<Bytes> { command (0x60, 13, 0), command (0x60, 13, 2),
                                                             command (0x60, 13, 3), command (0x60, 13, 1) }));
    EXPECT_EQ (access.getDeviceInfo (1), session.sim.getState().deviceTexts[1]);
}

TEST_F (ConnectedEditor, TheKeyboardsModuleSysExIsReadLikeTheModules)
{
    // Once the keyboard input is open, its SysEx goes through the same reply handling as the
    // module's.
    session.editor.openKeyboardInput (QuorixSimulator::keyboardInput.name, false);
    const auto preset = (access.getCurrentPreset() + 7) % 128;

    // The length 7 covers the whole frame of a message with one data byte, as fromModule builds
    // it.
    session.sim.inject (QuorixSimulator::keyboardInput.identifier,
                        juce::MidiMessage (fromModule (0x21, { preset }).data(), 7));
    session.exchange();

    EXPECT_EQ (access.getCurrentPreset(), preset);
}

TEST_F (ConnectedEditor, AValueReportOutsideTheListIsShownNowhere)
{
    const auto parameters = access.parameters();

    // The position bytes 0x7f 0x7f make 16383, past the parameter list, so no parameter's value
    // may change.
    receive (fromModule (0x47, { 9, 0x7f, 0x7f, 0, 'x', 0 }));

    ASSERT_EQ (access.parameters().size(), parameters.size());
    for (int i = 0; i < parameters.size(); ++i)
        EXPECT_EQ (access.parameters()[i].value, parameters[i].value);
}

// Data bytes of 0x80 and above pass the frame test. The numbers they make are read as they come,
// but none reaches past a list, and nothing sent in answer carries such a byte.
TEST_F (ConnectedEditor, NumberFieldsWithBytesAbove7FLeaveTheModelWhole)
{
    const auto names = access.presetNames();
    const auto sounds = access.soundList();
    const auto parameters = access.parameters();

    receive (fromModule (0x02, { 0x81 }));                       // DSP 129
    receive (fromModule (0x21, { 0x90 }));                       // preset 144
    receive (fromModule (0x35, { 0, 0xff, 0xff }));              // sound 0x7fff
    receive (fromModule (0x41, { 0, 0xc0, 0x80, 0xff, 0xff }));  // engine positions 0x6080 to 0x7fff
    receive (valueReport (0x4005, 0xff, "x"));                   // position 0x4005: 0x80 0x05
    receive (fromModule (0x47, { 0xff, 0x80, 0x85, 0, 'x', 0 })); // 0x80 0x85: position 0x4085
    receive (fileReply (0x81, 0x8d, 0x82, "id"));                // device text 130 of a sub-command 141
    receive (fileReply (0x81, 13, 0x82, "id"));                  // device text 130
    // Ticked once, so that requests sent on the timer rather than in answer also fall under the
    // byte check at the end.
    access.tick();

    EXPECT_EQ (access.getCurrentDsp(), 0x81);
    EXPECT_EQ (access.getCurrentSound(), 0x7fff);
    EXPECT_EQ (access.getEngineRange().first, 0x6080);
    EXPECT_EQ (access.getEngineRange().last, 0x7fff);

    EXPECT_EQ (access.presetNames(), names);
    ASSERT_EQ (access.soundList().size(), sounds.size());
    for (int i = 0; i < sounds.size(); ++i)
        EXPECT_EQ (access.soundList()[i].name, sounds[i].name) << i;
    ASSERT_EQ (access.parameters().size(), parameters.size());
    for (int i = 0; i < parameters.size(); ++i)
        EXPECT_EQ (access.parameters()[i].value, parameters[i].value) << i;
    for (int which = 0; which < 4; ++which)
        EXPECT_NE (access.getDeviceInfo (which), "id") << which;

    // The first and last bytes of each sent frame are skipped. Every byte between them must stay
    // below 0x80.
    for (const auto& sent : session.sentToModule())
        for (size_t i = 1; i + 1 < sent.size(); ++i)
            EXPECT_LT (sent[i], 0x80) << "byte " << i << " of a message with code " << (int) sent[4];
}

TEST (ReplyHandler, AnOperationResultDoesNotCutARunningDownloadShort)
{
    // Here the editor is only connected, so its download is still running when the operation
    // result (sub-command 14) arrives. The download must still finish to downloadDone with all 3
    // parameters.
    SimulatedSession session { QuorixFixture::make (3, 3) };
    session.editor.connect();
    session.sim.sendFromModule (fileReply (1, 14, 0, "Done"));
    session.exchange();

    EXPECT_EQ (session.access.getSessionState(), SessionState::downloadDone);
    EXPECT_EQ (session.access.parameters().size(), 3);
}
} // namespace
