/*
 * Tests that work the editor's layout controls against a simulated module. Each test checks one of
 * three things: what the module then holds, what bytes went to it, or what the editor shows. Every
 * test starts from the fixture's connected, downloaded state with the simulator's received
 * messages cleared. A test then clicks buttons or sets sliders with synchronous notification. It
 * calls session.exchange() to carry messages between editor and simulator, and tick() where the
 * editor must act on its timers.
 */
#include <gtest/gtest.h>

#include "tests/LayoutTestSupport.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/SimulatedSession.h"

namespace
{
using testing_support::SimulatedSession;
using layouttest::clickCentre;
using layouttest::findById;

/** The editor connected to a simulated module after a whole download, its pages built. */
class LayoutControlsWithModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.connectAndDownload();
        session.tick();
        session.exchange();

        // The download's progress window goes on its next tick; until then it is modal and the
        // layout's buttons take no clicks.
        ASSERT_TRUE (testing_support::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
        // Clearing after the download means later checks on the simulator see only what the test
        // itself caused.
        session.sim.clearReceivedMessages();
    }

    // Text buttons are searched first, then toggle buttons, so tests can name either kind by its
    // ID.
    juce::Button& button (const char* id)
    {
        if (auto* b = findById (ui.textButtons, id))
            return *b;

        return *findById (ui.toggleButtons, id);
    }

    /** The parameter-value requests (0x46 mode 0) sent, by position. */
    std::vector<int> valueRequests() const
    {
        std::vector<int> positions;

        // Byte 4 is the command and byte 5 its mode; bytes 6 and 7 carry the position as high and
        // low 7-bit halves, so 0x01, 0x05 gives (1 << 7) | 5 = 133.
        for (const auto& m : session.sentToModule())
            if (m[4] == 0x46 && m[5] == 0)
                positions.push_back ((m[6] << 7) | m[7]);

        return positions;
    }

    // Members initialise in declaration order, so session must stay first: access and ui both
    // reach into it.
    SimulatedSession session;
    MainComponentTestAccess& access = session.access;
    PluginUI& ui = *access.getPluginUI();
};

TEST_F (LayoutControlsWithModule, GlobalsPageControlsChangeTheModulesSettings)
{
    ASSERT_TRUE (button ("toggle_DSP1_Volume").getToggleState()) << "the module's DSP 1 takes the presets' volume";
    ASSERT_FALSE (button ("toggle_DSP2_Volume").getToggleState());

    ui.findSlider ("sld_DSP1_Channel")->setValue (16, juce::sendNotificationSync);
    ui.findSlider ("sld_DSP2_Channel")->setValue (5, juce::sendNotificationSync);
    clickCentre (button ("toggle_DSP1_Volume"));
    clickCentre (button ("toggle_DSP2_Volume"));
    ui.findSlider ("sld_Tuning")->setValue (450, juce::sendNotificationSync);
    clickCentre (button ("btn_SetTuning"));
    // Nothing reaches the simulator before this exchange; the whole globals array is then
    // compared, so a change in any slot fails the test.
    session.exchange();

    const auto module = session.sim.getState();
    EXPECT_EQ (std::vector<int> (std::begin (module.globals), std::end (module.globals)), (std::vector<int> { 20, 16, 5, 1, 0 }));
}

TEST_F (LayoutControlsWithModule, DspButtonSelectsTheModulesDspAndLightsWhenItReports)
{
    clickCentre (*access.getDspButton (1));
    session.exchange();
    // The tick after the exchange lets the editor light button 1 and put out button 0.
    session.tick();

    EXPECT_EQ (session.sim.getState().currentDsp, 1);
    EXPECT_EQ (access.getDspButton (0)->isOn, 0);
    EXPECT_EQ (access.getDspButton (1)->isOn, 1);
}

TEST_F (LayoutControlsWithModule, InitialiseResetsTheModulesCurrentPresetAndShowsItsAnswer)
{
    session.sim.updateState ([] (QuorixFixture& f) { f.currentPreset = 7; });
    // The module's current preset is index 7, so the editor takes 7, and the dialog below shows it
    // one-based as preset 8.
    session.sim.sendFromModule ({ 0xf0, 0x75, 0x26, 0x10, 0x21, 0x07, 0xf7 }); // the module reports preset 8
    session.exchange();
    ASSERT_EQ (access.getCurrentPreset(), 7);

    clickCentre (button ("btn_PresetInit"));
    session.exchange();

    EXPECT_EQ (session.sim.getState().presets[7].name, "Init Preset");
    // Preset 0 keeping its name shows the request targets the current preset, not the first.
    EXPECT_NE (session.sim.getState().presets[0].name, "Init Preset");
    EXPECT_TRUE (access.getDialogWindow().isVisible());
    EXPECT_EQ (access.getDialogWindow().getMessage(), "Preset 8 initialised.");
}

TEST_F (LayoutControlsWithModule, EditEffectsTabReadsEveryEffectValueBackInTurn)
{
    const auto range = access.getEffectRange();
    ASSERT_LT (range.first, range.last);

    ui.tabs->setCurrentTabIndex (3);
    session.exchange();

    std::vector<int> expected;
    // Every position from first to last inclusive, ascending: a range of 10..12 expects requests
    // for 10, 11 and 12, in that order.
    for (int position = range.first; position <= range.last; ++position)
        expected.push_back (position);

    EXPECT_EQ (valueRequests(), expected);
    EXPECT_EQ (access.getValueRefresh(), std::make_pair (-1, -1)) << "the chain has ended";
}

TEST_F (LayoutControlsWithModule, EditEngineTabBuildsThePageAndAsksForTheSoundsEngineRange)
{
    ui.tabs->setCurrentTabIndex (2);

    EXPECT_FALSE (access.engineSliders().isEmpty());
    const auto sound = access.getCurrentSound();
    ASSERT_GE (sound, 0);
    // No exchange is needed: the tab switch alone sends one request, command 0x40, with the sound
    // as high and low 7-bit bytes, so sound 200 sends 1 then 72.
    EXPECT_EQ (session.sentToModule(), (std::vector<QuorixSimulator::Bytes> {
                   { 0xf0, 0x75, 0x26, 0x10, 0x40, (juce::uint8) (sound >> 7), (juce::uint8) (sound & 0x7f), 0xf7 } }));
}

TEST_F (LayoutControlsWithModule, NoLinkWatchWhileTheFirmwareIsInstalled)
{
    clickCentre (button ("btn_UpdateFirmware"));
    // A connection would normally end after 5 s without active sensing; here it must survive while
    // the busy dialog is up.
    session.tick (150); // far beyond the 5 s without active sensing that ends a connection

    EXPECT_TRUE (access.isConnected());
    EXPECT_EQ (access.getSessionState(), MainComponent::SessionState::idle);
    EXPECT_EQ (access.getDialogWindow().getDialogType(), ZelDialogWindow::busyType);
    EXPECT_TRUE (access.getDialogWindow().isVisible());
}
} // namespace
