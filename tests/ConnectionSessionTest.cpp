/*
 * Tests how a session connects to the module, downloads its lists, goes live and drops back to
 * idle. Most tests drive a SimulatedSession, alternating exchange(), which applies the module's
 * pending replies, and tick(), one step of the editor's timer, so the order of replies and ticks
 * is fixed exactly. A download watch counts ticks without a reply and times out, and once
 * connected a link watch counts ticks without active sensing. Timeouts, disconnection and missing
 * ports each end in the idle state with an error dialog. Parameterised cases press Connect at
 * points across the download and check that it starts over and ends matching the module.
 */
#include <gtest/gtest.h>

#include "device/JuceMidiPortBackend.h"
#include "device/protocol/SysExBuilder.h"
#include "tests/support/CaseName.h"
#include "tests/support/DownloadedModel.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/ModuleMessages.h"
#include "tests/support/SimulatedSession.h"

namespace
{
using namespace module_messages;
using testing_support::pumpMessages;
using testing_support::pumpUntil;
using testing_support::SimulatedSession;
using SessionState = MainComponent::SessionState;

// Compares whole byte sequences, so each send of a request with the same arguments counts once
// more.
int countSent (const SimulatedSession& session, const Bytes& message)
{
    const auto sent = session.sentToModule();
    return (int) std::count (sent.begin(), sent.end(), message);
}

// Uses non-fatal checks, so a wrong title still lets the message be compared and reported in the
// same run.
void expectErrorDialog (MainComponentTestAccess& access, const char* title, const char* message)
{
    auto& dialog = access.getDialogWindow();
    EXPECT_TRUE (dialog.isVisible());
    EXPECT_EQ (dialog.getDialogType(), ZelDialogWindow::errorType);
    EXPECT_EQ (dialog.getTitle(), title);
    EXPECT_EQ (dialog.getMessage(), message);
}

// The dialog texts are compared for exact equality, so any change to the app's wording must be
// copied here character for character.
constexpr auto timeoutText = "There was a problem while dowloading data from the QUORIX. Please check connection and retry.";
constexpr auto disconnectionText = "Your QUORIX appears to be disconnected. Please check connection and retry.";
constexpr auto connectionErrorText = "Unable to connect to Quorix. Please make sure that your Quorix is connected.";

//==============================================================================
TEST (SessionStart, WithoutAModuleTheConnectionErrorShowsOneSecondAfterStart)
{
    testing_support::TemporaryFolder settingsFolder; // the user's own settings stay untouched
    // The counter is unsigned, so the elapsed time below is compared with 1000u to keep both sides
    // unsigned.
    const auto start = juce::Time::getMillisecondCounter();
    // The operating system's ports, as the app uses them: there are none here.
    MainComponent editor (std::make_unique<JuceMidiPortBackend>(), MainComponent::Startup::automatic, settingsFolder.get());
    MainComponentTestAccess access (editor);
    editor.addToDesktop (0);
    editor.setVisible (true);

    // Construction itself may take a while on a loaded machine, so "not before one second" is
    // measured from before the constructor, not after it.
    ASSERT_TRUE (pumpUntil ([&] { return access.getDialogWindow().isVisible(); }, 5000));
    // Together with the five-second limit above, this puts the dialog between one and five seconds
    // after the start.
    EXPECT_GE (juce::Time::getMillisecondCounter() - start, 1000u);
    expectErrorDialog (access, "Connection Error", connectionErrorText);
    EXPECT_EQ (access.getSessionState(), SessionState::idle);
    EXPECT_FALSE (access.isConnected());

    // Shown once: the timer does not try again.
    access.getDialogWindow().close();
    // At the 50 ms timer period, half a second gives about ten ticks in which a retry would have
    // shown the dialog again.
    pumpMessages (500);
    EXPECT_FALSE (access.getDialogWindow().isVisible());
}

TEST (SessionStart, ConnectFindsNoModulePortAndLeavesTheStateAsItWas)
{
    SimulatedSession session;
    // Only the keyboard input exists, so no port matches the module: connect fails before anything
    // is sent and the state stays idle.
    session.sim.setInputPorts ({ QuorixSimulator::keyboardInput });

    session.editor.connect();

    expectErrorDialog (session.access, "Connection Error", connectionErrorText);
    EXPECT_EQ (session.access.getSessionState(), SessionState::idle);
    EXPECT_TRUE (session.sentToModule().empty());
}

//==============================================================================
class DownloadWatch : public ::testing::Test
{
protected:
    // Each download test starts unconnected and makes its own faults before connecting.
    SimulatedSession session { QuorixFixture::make (4, 6) };
    MainComponentTestAccess& access = session.access;
};

TEST_F (DownloadWatch, FortySilentTicksPassAndTheFortyFirstEndsWithTimeout)
{
    // The fault on 0x22 replies stalls the chain: after the exchange only three names have been
    // applied, as the size check below confirms.
    session.sim.addFault ({ 0x22, QuorixSimulator::ReplyFault::drop, 1, 3 });
    session.editor.connect();
    session.exchange();
    ASSERT_EQ (access.presetNames().size(), 3);

    // Forty ticks without a reply leave the counter at 40 with no dialog; the watch ends only when
    // a tick pushes it past 40.
    session.tick (40);
    EXPECT_EQ (access.getSessionState(), SessionState::downloading);
    EXPECT_EQ (access.getDownloadIdleTicks(), 40);
    EXPECT_FALSE (access.getDialogWindow().isVisible());

    session.tick();
    EXPECT_EQ (access.getSessionState(), SessionState::idle);
    EXPECT_FALSE (access.isConnected());
    EXPECT_TRUE (session.sim.getOpenOutputs().isEmpty());
    EXPECT_TRUE (access.presetNames().isEmpty());
    // A timed-out download still leaves the progress full, and the ports and lists are cleared.
    EXPECT_EQ (access.getProgress(), 1.0);
    expectErrorDialog (access, "TIMEOUT", timeoutText);
}

TEST_F (DownloadWatch, AReplyOnTheFortiethTickStartsTheCountAgain)
{
    // The delay is 40 × 50 = 2000 simulated ms, the length of forty ticks at the timer's 50 ms.
    session.sim.addFault ({ 0x22, QuorixSimulator::ReplyFault::delay, 1, 3, 40 * 50 });
    session.editor.connect();
    session.exchange();

    session.tick (39);
    session.sim.advance (40 * 50); // the late name arrives just before the 40th tick
    // The late reply is applied before this tick counts, so the counter restarts and this tick
    // makes it 1 rather than 40.
    session.tick();
    EXPECT_EQ (access.getDownloadIdleTicks(), 1) << "the reply was applied before the tick counted";

    // The chain runs on; the next request's answer is lost and the count starts from that reply.
    session.sim.addFault ({ 0x22, QuorixSimulator::ReplyFault::drop, 1 });
    // The next request's answer is dropped, so 40 more ticks stay downloading and the 41st times
    // out, counting from the late reply and not from the first stall.
    session.exchange();
    session.tick (40);
    EXPECT_EQ (access.getSessionState(), SessionState::downloading);
    session.tick();
    EXPECT_EQ (access.getSessionState(), SessionState::idle);
    expectErrorDialog (access, "TIMEOUT", timeoutText);
}

// One point in the download at which Connect is clicked.
struct MidDownloadConnectCase
{
    const char* name;
    int repliesBefore;   // replies applied before the click
    bool lastHandedOver; // one more reply handed over by the MIDI thread but not yet applied
};

// gtest prints a parameter with this in failure output, so only the case's name shows.
void PrintTo (const MidDownloadConnectCase& c, std::ostream* os) { *os << c.name; }

// Each case gets a fresh unconnected session from the DownloadWatch fixture.
class ConnectDuringTheDownload : public DownloadWatch, public ::testing::WithParamInterface<MidDownloadConnectCase> {};

// A name or sound reply does not say which entry it answers, so the old exchange's last answer,
// arriving on the new link, is taken for the new exchange's first entry; the reply left over at the
// end of that list puts the download out of step and it starts once more, ending with exactly the
// module's lists.
TEST_P (ConnectDuringTheDownload, ReopensThePortsAndDownloadsItAllOverWithTheModulesLists)
{
    const auto& c = GetParam();
    session.editor.connect();

    // Each exchangeOne applies exactly one reply, so the count places the click inside the list
    // the case is named after.
    for (int i = 0; i < c.repliesBefore; ++i)
        ASSERT_TRUE (session.exchangeOne());

    // With lastHandedOver, one reply has already left the module's side and is applied only after
    // the reopen; otherwise it stays pending in the simulator.
    if (c.lastHandedOver)
        ASSERT_TRUE (session.sim.deliverNext());
    else
        ASSERT_EQ (session.sim.getPendingCount(), 1) << "the answer to the request outstanding is on its way";

    // Snapshot so that only the port events the click causes are compared below.
    const auto events = session.sim.getPortEvents();
    access.clickConnectButton();

    const auto reopened = session.sim.getPortEvents();
    // Compares the events after the snapshot, in order: the input is opened, closed and started,
    // then the output is opened and closed.
    EXPECT_EQ (juce::StringArray (reopened.begin() + events.size(), reopened.size() - events.size()),
               (juce::StringArray { "open in " + QuorixSimulator::moduleInput.identifier,
                                    "close in " + QuorixSimulator::moduleInput.identifier,
                                    "start " + QuorixSimulator::moduleInput.identifier,
                                    "open out " + QuorixSimulator::moduleOutput.identifier,
                                    "close out " + QuorixSimulator::moduleOutput.identifier }))
        << "the ports are opened anew";
    EXPECT_EQ (access.getSessionState(), SessionState::downloading);
    EXPECT_TRUE (access.presetNames().isEmpty());
    // The last request is for name 0, so the download starts again from the first entry.
    EXPECT_EQ (session.sentToModule().back(), testing_support::bytesOf (SysExBuilder::getPresetName (0)));
    EXPECT_TRUE (access.getConnectButton().isEnabled()) << "enabled while downloading";

    // The 100-round bound turns a stuck download into a failure rather than a hang; a tick is
    // skipped once the download is done, because that tick would connect and the check below wants
    // downloadDone.
    for (int ticks = 0; ticks < 100 && access.getSessionState() == SessionState::downloading; ++ticks)
    {
        session.exchange();

        if (access.getSessionState() == SessionState::downloading)
            session.tick();
    }

    ASSERT_EQ (access.getSessionState(), SessionState::downloadDone);
    EXPECT_TRUE (testing_support::modelMatchesModule (access, session.sim.getState()));
    EXPECT_EQ (countSent (session, testing_support::bytesOf (SysExBuilder::getPresetName (0))), 3)
        << "the first connect, the click and the start once more";
    EXPECT_FALSE (access.getDialogWindow().isVisible()) << "no time-out";

    // The tick after downloadDone is the one that makes the connection.
    session.tick();
    EXPECT_EQ (access.getSessionState(), SessionState::connected);
    EXPECT_EQ (access.presetButtons().size(), 128);
}

INSTANTIATE_TEST_SUITE_P (Session, ConnectDuringTheDownload, ::testing::Values (
    MidDownloadConnectCase { "AmongTheNames", 5, false },
    MidDownloadConnectCase { "AmongTheNamesWithAReplyHandedOver", 5, true },
    MidDownloadConnectCase { "AmongTheDescriptions", 130, false },
    MidDownloadConnectCase { "AmongTheSounds", 258, false },
    MidDownloadConnectCase { "AmongTheParameters", 264, false },
    MidDownloadConnectCase { "AmongTheGlobals", 270, false }),
    CaseName());

TEST_F (DownloadWatch, ConnectBeforeTheTickThatMakesTheConnectionDownloadsAgain)
{
    session.editor.connect();
    session.exchange();
    ASSERT_EQ (access.getSessionState(), SessionState::downloadDone);
    const auto events = session.sim.getPortEvents();

    // The progress window, modal until that tick, keeps a user's click away; the button itself connects.
    EXPECT_TRUE (access.getConnectButton().isCurrentlyBlockedByAnotherModalComponent());
    access.clickConnectButton();

    EXPECT_GT (session.sim.getPortEvents().size(), events.size()) << "the ports are opened anew";
    EXPECT_EQ (access.getSessionState(), SessionState::downloading);
    // The click clears the finished download and asks for name 0 again.
    EXPECT_EQ (session.sentToModule().back(), testing_support::bytesOf (SysExBuilder::getPresetName (0)));

    // Bounded at 100 rounds; each exchange and tick pair moves the restarted download on until the
    // connecting tick.
    for (int ticks = 0; ticks < 100 && access.getSessionState() != SessionState::connected; ++ticks)
    {
        session.exchange();
        session.tick();
    }

    EXPECT_EQ (access.getSessionState(), SessionState::connected);
    EXPECT_TRUE (testing_support::modelMatchesModule (access, session.sim.getState()));
    EXPECT_EQ (access.presetButtons().size(), 128);
}

TEST_F (DownloadWatch, TheTickAfterTheDownloadMakesTheConnection)
{
    session.editor.connect();
    session.exchange();
    ASSERT_EQ (access.getSessionState(), SessionState::downloadDone);
    // Cleared so that only what the connecting tick sends is compared.
    session.sim.clearReceivedMessages();

    session.tick();

    EXPECT_EQ (access.getSessionState(), SessionState::connected);
    // The connecting tick sends exactly one message and nothing else.
    EXPECT_EQ (session.sentToModule(), std::vector<Bytes> { command (0x60, 13, 0) });
    EXPECT_EQ (access.getProgress(), 1.0);
    // Disabled once connected, unlike during the download, where the button stays enabled.
    EXPECT_FALSE (access.getConnectButton().isEnabled());
}

//==============================================================================
class LinkWatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each link test starts connected, with the download finished.
        session.connectAndDownload();
    }

    SimulatedSession session { QuorixFixture::make (4, 6) };
    MainComponentTestAccess& access = session.access;
};

TEST_F (LinkWatch, AHundredSilentTicksPassAndTheHundredAndFirstEndsWithDisconnection)
{
    // One active-sensing message resets the count; the next 100 ticks stay connected and the 101st
    // ends the link.
    session.sendActiveSensing();
    session.tick (100);
    EXPECT_EQ (access.getSessionState(), SessionState::connected);
    EXPECT_FALSE (access.getDialogWindow().isVisible());

    session.tick();
    EXPECT_EQ (access.getSessionState(), SessionState::idle);
    EXPECT_FALSE (access.isConnected());
    EXPECT_TRUE (session.sim.getOpenInputs().isEmpty());
    EXPECT_TRUE (access.getConnectButton().isEnabled());
    expectErrorDialog (access, "DISCONNECTION", disconnectionText);
}

TEST_F (LinkWatch, ActiveSensingEveryThreeHundredMillisecondsKeepsTheCountLow)
{
    // Each round advances 50 simulated ms and ticks, 400 rounds being 20 s; with a message every
    // 300 ms, that is every 6 ticks, so the count never passes 6.
    session.sim.setActiveSensing (true);
    int highest = 0;

    for (int tick = 0; tick < 400; ++tick)
    {
        session.sim.advance (50);
        session.tick();
        highest = juce::jmax (highest, access.getActiveSensingTicks());
    }

    EXPECT_LE (highest, 6);
    EXPECT_EQ (access.getSessionState(), SessionState::connected);
}

TEST_F (LinkWatch, ANewLinkThatGetsNoActiveSensingEndsOnItsFirstConnectedTick)
{
    // 101 silent ticks end the link; the count is not reset on disconnect, so it stays above 100.
    session.tick (101);
    ASSERT_EQ (access.getSessionState(), SessionState::idle);
    EXPECT_GT (access.getActiveSensingTicks(), 100) << "kept across the disconnect";

    // Without active sensing the new link starts with the old count above 100, so its first
    // connected tick ends it.
    session.connectAndDownload();
    EXPECT_EQ (access.getSessionState(), SessionState::connected);
    session.tick();
    EXPECT_EQ (access.getSessionState(), SessionState::idle);
    expectErrorDialog (access, "DISCONNECTION", disconnectionText);

    // Active sensing during the download: watched from 0 once connected.
    session.editor.connect();
    // Active sensing during the download resets the count before the connecting tick.
    session.sendActiveSensing();
    session.exchange();
    // This tick turns downloadDone into connected; from then on, 99 silent ticks stay under the
    // limit.
    session.tick();
    session.exchange();
    ASSERT_EQ (access.getSessionState(), SessionState::connected);
    session.tick (99);
    EXPECT_EQ (access.getSessionState(), SessionState::connected);
}

TEST_F (LinkWatch, AfterAFirmwareUpdateStartsNoWatchRunsButTheWindowKeepsUp)
{
    access.setSessionState (SessionState::idle); // the update keeps the ports open
    // A report from the module handled while no watch runs; its effect shows on preset button 9
    // below.
    session.sim.sendFromModule (fromModule (0x21, { 9 }));
    session.exchange();

    // 300 ticks are far past the 100-tick limit, yet in the idle state nothing watches the link,
    // so the ports stay open.
    session.tick (300);
    EXPECT_EQ (access.getSessionState(), SessionState::idle);
    EXPECT_TRUE (access.isConnected());
    EXPECT_EQ (access.presetButtons()[9]->isOn, 1) << "highlights still follow the module";
}

/** Windows on the desktop, less the click-through ones that draw another window's shadow where
    the platform gives windows no shadow of their own. */
int countWindows()
{
    // A component without a peer has no native window and is not counted.
    auto& desktop = juce::Desktop::getInstance();
    int count = 0;

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* peer = desktop.getComponent (i)->getPeer())
            if ((peer->getStyleFlags() & juce::ComponentPeer::windowIgnoresMouseClicks) == 0)
                ++count;

    return count;
}

TEST (SessionStart, TheProgressWindowIsMadeWhenTheFirstDownloadNeedsIt)
{
    // Counted before the session, so windows left by other tests do not change the result.
    const auto windowsBefore = countWindows();

    SimulatedSession session;
    EXPECT_EQ (countWindows(), windowsBefore + 1) << "the editor's own window and no other";

    session.editor.connect();
    // Connecting creates the progress window, one more than before.
    EXPECT_EQ (countWindows(), windowsBefore + 2);
    EXPECT_TRUE (session.access.progressDialog().isThreadRunning());

    session.exchange();
    session.tick();
    EXPECT_EQ (session.access.getSessionState(), SessionState::connected);
    // Waits until the alert is hidden; its window stays on the desktop and is still counted.
    ASSERT_TRUE (pumpUntil ([&] { return ! session.access.progressDialog().getAlertWindow()->isVisible(); }));
    EXPECT_EQ (countWindows(), windowsBefore + 2) << "kept for the next run";
}

TEST_F (LinkWatch, TheModulesRestartLeadsToAFullDownloadAgain)
{
    session.sim.clearReceivedMessages();
    // Cleared first, so the counts at the end cover only the download the restart causes.
    session.sim.sendRestart();
    session.exchange();
    EXPECT_EQ (access.getSessionState(), SessionState::connected) << "a second passes first";

    // Real time is pumped here, up to three seconds, until the pending state is reached with no
    // dialog shown.
    ASSERT_TRUE (pumpUntil ([&] { return access.getSessionState() == SessionState::reconnectPending; }, 3000));
    EXPECT_FALSE (access.getDialogWindow().isVisible());

    // The tick in reconnectPending reconnects and starts a full download, emptying the lists
    // first.
    session.tick();
    EXPECT_EQ (access.getSessionState(), SessionState::downloading);
    EXPECT_TRUE (access.presetNames().isEmpty());
    // Lets the earlier progress run end before the new worker is checked.
    pumpMessages (300);
    // The new run's worker begins once the last run's has ended, which a busy machine may delay.
    EXPECT_TRUE (pumpUntil ([&] { return access.progressDialog().isThreadRunning(); }));
    EXPECT_TRUE (access.progressDialog().getAlertWindow()->isVisible());

    session.exchange();
    session.tick();
    EXPECT_EQ (access.getSessionState(), SessionState::connected);
    EXPECT_EQ (access.presetNames().size(), 128);
    // Each counted request went out exactly once since the clear, so the restart ran one download,
    // not two.
    EXPECT_EQ (countSent (session, command (0x22, 0, 0)), 1);
    EXPECT_EQ (countSent (session, command (0x42, 0, 0)), 1);
}

TEST_F (LinkWatch, ARestartDuringTheDownloadStartsItAgainUnderOneProgressWindow)
{
    // The link is first lost, so connect starts a new download with a progress run.
    session.tick (101);
    session.editor.connect();
    session.exchangeOne();
    ASSERT_TRUE (access.progressDialog().isThreadRunning());

    access.setSessionState (SessionState::reconnectPending); // as 1000 ms after the 0x00
    session.tick();
    pumpMessages (300);

    EXPECT_EQ (access.getSessionState(), SessionState::downloading);
    EXPECT_TRUE (pumpUntil ([&] { return access.progressDialog().isThreadRunning(); }));
    EXPECT_TRUE (access.progressDialog().getAlertWindow()->isVisible());
    // The restarted run begins its progress from zero.
    EXPECT_EQ (access.getProgress(), 0.0);
}

TEST_F (LinkWatch, ADisconnectKeepsWhatThePagesLastShowedAndTheNextLinkLightsItsPresetAgain)
{
    // This tick and exchange let the pages show the module's current preset, sound and engine.
    session.tick();
    session.exchange();
    const auto preset = access.getCurrentPreset();
    const auto shownSound = access.getShownSound();
    const auto engine = access.getCurrentEngine();
    ASSERT_EQ (access.getShownPreset(), preset);

    // Disconnecting keeps the shown preset, sound and engine as they were.
    session.editor.disconnect();

    EXPECT_EQ (access.getShownPreset(), preset);
    EXPECT_EQ (access.getShownSound(), shownSound);
    EXPECT_EQ (access.getCurrentEngine(), engine);

    // The same preset on the new link: the rebuilt page lights it all the same.
    session.connectAndSettle();
    ASSERT_EQ (access.getCurrentPreset(), preset);
    ASSERT_EQ (access.presetButtons().size(), 128);

    // Only the current preset's button is lit; every other one is off.
    for (int i = 0; i < access.presetButtons().size(); ++i)
        EXPECT_EQ (access.presetButtons()[i]->isOn != 0, i == preset) << i;
}

TEST_F (LinkWatch, RepliesOfAClosedLinkDoNotReachTheNextOne)
{
    // The link is lost first, so the two connects below are fresh downloads.
    session.tick (101);
    session.editor.connect();
    session.sim.deliverDue(); // the first name is handed over but not yet applied
    // The reply handed over from the first link is still unapplied when that link closes.
    session.editor.disconnect();

    session.editor.connect();
    // Had the stale reply been applied, the names would be shifted by one; names 0 and 1 matching
    // the module show it was not.
    session.exchange();

    const auto module = session.sim.getState();
    ASSERT_EQ (access.presetNames().size(), 128);
    EXPECT_EQ (access.presetNames()[0], module.presets[0].name);
    EXPECT_EQ (access.presetNames()[1], module.presets[1].name);
    EXPECT_EQ (access.getSessionState(), SessionState::downloadDone);
}

TEST_F (LinkWatch, AnUninstallReplyClosesTheBusyDialogAndDownloadsAgain)
{
    // A busy dialog stands where the uninstall would show one; the reply must close it.
    access.getDialogWindow().show (ZelDialogWindow::busyType, "Please hold on", "Uninstalling", nullptr);
    session.sim.clearReceivedMessages();
    // This reply is the one the test treats as the answer to the uninstall.
    session.sim.sendFromModule (fileReply (0, 12, 0, {}));
    session.exchange();

    ASSERT_TRUE (pumpUntil ([&] { return access.getSessionState() == SessionState::reconnectPending; }, 3000));
    EXPECT_FALSE (access.getDialogWindow().isVisible());

    // The first tick starts the download, the exchange completes it, and the second tick connects.
    session.tick();
    session.exchange();
    session.tick();
    EXPECT_EQ (access.getSessionState(), SessionState::connected);
    EXPECT_EQ (countSent (session, command (0x42, 0, 0)), 1);
}

TEST_F (LinkWatch, AReconnectWithTheModuleGoneShowsTheConnectionError)
{
    // No module ports remain, so the reconnect tick cannot open the link.
    session.sim.setInputPorts ({});
    session.sim.setOutputPorts ({});
    access.setSessionState (SessionState::reconnectPending);

    session.tick();

    EXPECT_EQ (access.getSessionState(), SessionState::idle);
    EXPECT_FALSE (access.isConnected());
    expectErrorDialog (access, "Connection Error", connectionErrorText);
}

TEST_F (LinkWatch, AfterAReconnectTheCurrentPresetAndSoundAreLitAgain)
{
    session.sendActiveSensing();
    session.tick();
    const auto preset = access.getCurrentPreset();
    const auto sound = access.getCurrentSound();
    ASSERT_EQ (access.presetButtons()[preset]->isOn, 1);
    ASSERT_EQ (access.soundButtons()[sound]->isOn, 1);

    session.tick (101); // lost
    ASSERT_EQ (access.getSessionState(), SessionState::idle);
    // Losing the link removes the preset buttons, so lighting them again depends on the rebuilt
    // pages.
    EXPECT_TRUE (access.presetButtons().isEmpty());

    session.editor.connect();
    session.sendActiveSensing();
    session.exchange();
    session.tick(); // builds the pages
    session.exchange();
    session.tick();

    EXPECT_EQ (access.getCurrentPreset(), preset);
    EXPECT_EQ (access.presetButtons()[preset]->isOn, 1);
    EXPECT_EQ (access.soundButtons()[sound]->isOn, 1);
}

TEST_F (LinkWatch, TheEngineTabRefreshesTheEngineValuesOnceTheSoundIsShown)
{
    // Selects the engine page before the sound is shown, so its refresh follows the connecting
    // tick.
    access.setCurrentTab (2);
    session.sim.clearReceivedMessages();
    session.sendActiveSensing();
    session.tick();
    session.exchange();

    const auto range = access.getEngineRange();
    EXPECT_FALSE (access.getEngineChanged());
    EXPECT_FALSE (access.engineSliders().isEmpty()) << "the engine page was built for the new engine";
    // One value request per parameter in the engine range, bounds included, starting at the first;
    // a range of 10 to 14, for example, gives 5 requests.
    EXPECT_EQ (session.sentToModule().front(), valueRequest (range.first));
    EXPECT_EQ ((int) session.sentToModule().size(), range.last - range.first + 1);

    // A second tick for the same shown sound requests nothing more.
    session.tick();
    EXPECT_EQ ((int) session.sentToModule().size(), range.last - range.first + 1) << "once per shown sound";
}

TEST_F (LinkWatch, TheDspButtonsFollowTheCurrentDsp)
{
    // Going to DSP 1 and back to 0 checks both buttons in both directions.
    for (const auto dsp : { 1, 0 })
    {
        session.sim.sendFromModule (fromModule (0x02, { dsp }));
        session.exchange();
        session.tick();

        EXPECT_EQ (access.getDspButton (0)->isOn, dsp == 0 ? 1 : 0);
        EXPECT_EQ (access.getDspButton (1)->isOn, dsp == 1 ? 1 : 0);
    }
}

TEST_F (LinkWatch, TheDeviceTextsShowInTheTickAfterTheLastOfThemArrives)
{
    auto* ui = access.getPluginUI();
    auto* version = ui->findLabel ("lbl_VersionString");
    auto* id = ui->findLabel ("lbl_Information1");
    auto* memory = ui->findLabel ("lbl_Information2");
    ASSERT_TRUE (version != nullptr && id != nullptr && memory != nullptr);

    const auto module = session.sim.getState();
    EXPECT_NE (version->getText(), module.deviceTexts[0]) << "the texts came after the tick that made the connection";
    session.sendActiveSensing();
    // The tick after the last text arrives fills the labels, the ID and memory texts behind fixed
    // prefixes.
    session.tick();

    EXPECT_EQ (version->getText(), module.deviceTexts[0]);
    EXPECT_EQ (id->getText(), "Unique Machine ID: " + module.deviceTexts[2]);
    EXPECT_EQ (memory->getText(), "Free sample memory: " + module.deviceTexts[3]);

    // A second report of the same version does not rewrite the labels.
    id->setText ("changed", juce::dontSendNotification);
    // Reports the same version text once more.
    session.sim.sendFromModule (fileReply (0, 13, 0, module.deviceTexts[0]));
    session.exchange();
    session.sendActiveSensing();
    session.tick();
    EXPECT_EQ (id->getText(), "changed");
}

TEST_F (LinkWatch, DisconnectForgetsTheModuleButKeepsTheKeyboard)
{
    // The keyboard input is opened so the disconnect can be shown to leave it open.
    session.editor.openKeyboardInput (QuorixSimulator::keyboardInput.name, false);
    ASSERT_FALSE (access.presetButtons().isEmpty());
    ASSERT_FALSE (access.effectSliders().isEmpty());
    // The dropped reply keeps the value refresh running when the link closes.
    session.sim.addFault ({ 0x46, QuorixSimulator::ReplyFault::drop, 1 });
    session.editor.startUploadRefresh();

    session.editor.disconnect();

    EXPECT_EQ (access.getValueRefresh(), std::make_pair (-1, -1)) << "the refresh ends with its link";
    EXPECT_EQ (access.getCloudUploadStage(), 0);

    EXPECT_EQ (access.getSessionState(), SessionState::idle);
    EXPECT_TRUE (access.presetNames().isEmpty());
    EXPECT_TRUE (access.presetDescriptions().isEmpty());
    EXPECT_TRUE (access.soundList().isEmpty());
    EXPECT_TRUE (access.parameters().isEmpty());
    EXPECT_TRUE (access.globalValues().isEmpty());
    EXPECT_TRUE (access.presetButtons().isEmpty());
    EXPECT_TRUE (access.effectSliders().isEmpty());

    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE (access.getDeviceInfo (k).isEmpty());

    EXPECT_TRUE (access.getPluginUI()->findLabel ("lbl_VersionString")->getText().isEmpty());
    // The keyboard input is the only input still open after the disconnect.
    EXPECT_EQ (session.sim.getOpenInputs(), juce::StringArray (QuorixSimulator::keyboardInput.identifier));
    EXPECT_TRUE (access.getConnectButton().isEnabled());
}
} // namespace
