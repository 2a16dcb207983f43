/*
 * Checks, against a simulated module, which messages the editor's controls send and which dialogs
 * they open. A fixture puts a MainComponent on screen over the simulator's backend, opens its
 * ports and reads back everything the simulator logged on the module's output, so only the
 * editor's own sends appear. A parameterised suite pairs each user action with the exact ordered
 * list of messages it must cause, and further suites check dialog contents, tab-change requests
 * and that an unconnected editor sends nothing. Every suite that expects messages calls connect()
 * first; the disconnected suite never does.
 */
#include <gtest/gtest.h>

#include "tests/LayoutTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/MainComponentTestAccess.h"
#include "tests/support/MessageLoop.h"
#include "tools/sim/QuorixSimulator.h"

namespace
{
using Bytes = QuorixSimulator::Bytes;
using layouttest::clickCentre;
using layouttest::findById;

// Every fixture's simulator is built with these options, so replies are held back rather than
// delivered as the editor acts.
QuorixSimulator::Options stepped()
{
    QuorixSimulator::Options options;
    options.delivery = QuorixSimulator::Delivery::stepped;
    return options;
}

/** An editor on screen, on a simulated module whose ports are open; what the editor sends is
    logged by the simulator, and nothing the module answers is delivered. */
class ControlFixture
{
public:
    ControlFixture()
    {
        // The editor is placed on the desktop and shown before its ports are opened, so the
        // controls the tests click are live components on screen.
        editor.addToDesktop (0);
        editor.setVisible (true);

        // ADD_FAILURE is non-fatal, so construction still finishes and the test reports the
        // failure alongside its own checks.
        if (! editor.openDevicePorts())
            ADD_FAILURE() << "the simulated module's ports did not open";
    }

    ~ControlFixture()
    {
        // Takes the editor off the desktop before its members, including the simulator it talks
        // to, are destroyed.
        editor.removeFromDesktop();
    }

    void connect()                  { access.setConnected (true); }

    // Returns only the bytes of each logged message, in the order the simulator received them, so
    // tests can compare whole sequences.
    std::vector<Bytes> sent() const
    {
        std::vector<Bytes> result;

        for (const auto& m : sim.getReceivedMessages (QuorixSimulator::moduleOutput.identifier))
            result.push_back (m.bytes);

        return result;
    }

    juce::Button& button (const char* id)
    {
        // Text buttons are searched first and toggle buttons only when the id is not among them.
        if (auto* b = findById (ui.textButtons, id))
            return *b;

        return *findById (ui.toggleButtons, id);
    }

    void click (const char* id)     { clickCentre (button (id)); }
    // sendNotificationSync runs the slider's listeners before this returns, so any message is
    // already logged when the test checks.
    void moveSlider (const char* id, double value) { ui.findSlider (id)->setValue (value, juce::sendNotificationSync); }
    void clickSquare (SquareButton& b) { clickCentre (b); }
    void selectTab (int index)      { ui.tabs->setCurrentTabIndex (index); }

    /** The module has reported its presets and the current one. */
    void presetsDownloaded (int preset)
    {
        // The current preset is set independently of these two names; cases pass indexes such as 9
        // and still expect that index in the message.
        access.presetNames() = { "Warm Pad", "Jazz Organ" };
        access.setCurrentPreset (preset);
    }

    ZelDialogWindow& dialog()       { return access.getDialogWindow(); }

    // Declaration order is construction order: the simulator must exist before the editor takes
    // its backend, the access wrapper needs the editor, and ui is read through the access wrapper.
    QuorixSimulator sim { stepped() };
    MainComponent editor { sim.createBackend(), MainComponent::Startup::manual };
    MainComponentTestAccess access { editor };
    PluginUI& ui = *access.getPluginUI();
};

// Builds an expected message by placing the body between the fixed four-byte header and a closing
// 0xf7; message({ 0x12, 0x00, 0x0a }) yields eight bytes, with body bytes at indexes 4 to 6.
Bytes message (std::initializer_list<juce::uint8> body)
{
    Bytes bytes { 0xf0, 0x75, 0x26, 0x10 };
    bytes.insert (bytes.end(), body);
    bytes.push_back (0xf7);
    return bytes;
}

//==============================================================================
struct ActionCase
{
    const char* name;
    std::function<void (ControlFixture&)> act;
    std::vector<Bytes> expected;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo (const ActionCase& c, std::ostream* os) { *os << c.name; }

class LayoutControlBytes : public ::testing::TestWithParam<ActionCase> {};

TEST_P (LayoutControlBytes, UserActionSendsExactlyTheseMessages)
{
    ControlFixture f;
    f.connect();

    GetParam().act (f);

    // The whole ordered list is compared, so an extra, missing or reordered message fails the
    // case, and an empty expected list means the action must send nothing.
    EXPECT_EQ (f.sent(), GetParam().expected);
}

// Export cases click the question dialog's OK or Cancel button after the export button; only OK
// lets the command go out.
const auto okOnQuestion = [] (ControlFixture& f) { clickCentre (f.dialog().getOkButton()); };
const auto cancelOnQuestion = [] (ControlFixture& f) { clickCentre (f.dialog().getCancelButton()); };

// In the tuning cases the last body byte is the slider value minus 430: 430 gives 0x00, 440 gives
// 0x0a, 450 gives 0x14. The 440 case first moves to 441 because a JUCE slider does not notify when
// set to the value it already holds. Channel sliders send the value directly (16 gives 0x10),
// volume toggles send 0x01 then 0x00, and preset commands carry the current preset (5 gives 0x05).
// Preset actions send nothing until names have arrived or while the preset is -1. The last case
// shows ids are matched case-sensitively.
INSTANTIATE_TEST_SUITE_P (Controls, LayoutControlBytes, ::testing::Values (
    ActionCase { "Dsp1Button", [] (auto& f) { f.clickSquare (*f.access.getDspButton (0)); }, { message ({ 0x02, 0x00, 0x00 }) } },
    ActionCase { "Dsp2Button", [] (auto& f) { f.clickSquare (*f.access.getDspButton (1)); }, { message ({ 0x02, 0x01, 0x00 }) } },

    ActionCase { "SetTuning430", [] (auto& f) { f.moveSlider ("sld_Tuning", 430); f.click ("btn_SetTuning"); }, { message ({ 0x12, 0x00, 0x00 }) } },
    ActionCase { "SetTuning440", [] (auto& f) { f.moveSlider ("sld_Tuning", 441); f.moveSlider ("sld_Tuning", 440); f.click ("btn_SetTuning"); },
                 { message ({ 0x12, 0x00, 0x0a }) } },
    ActionCase { "SetTuning450", [] (auto& f) { f.moveSlider ("sld_Tuning", 450); f.click ("btn_SetTuning"); }, { message ({ 0x12, 0x00, 0x14 }) } },
    ActionCase { "MovingTheTuningSliderSendsNothing", [] (auto& f) { f.moveSlider ("sld_Tuning", 445); }, {} },

    ActionCase { "Dsp1Channel16", [] (auto& f) { f.moveSlider ("sld_DSP1_Channel", 16); }, { message ({ 0x12, 0x01, 0x10 }) } },
    ActionCase { "Dsp2Channel5", [] (auto& f) { f.moveSlider ("sld_DSP2_Channel", 5); }, { message ({ 0x12, 0x02, 0x05 }) } },
    ActionCase { "Dsp1VolumeOffThenOn", [] (auto& f) { f.click ("toggle_DSP1_Volume"); f.click ("toggle_DSP1_Volume"); },
                 { message ({ 0x12, 0x03, 0x01 }), message ({ 0x12, 0x03, 0x00 }) } },
    ActionCase { "Dsp2VolumeOffThenOn", [] (auto& f) { f.click ("toggle_DSP2_Volume"); f.click ("toggle_DSP2_Volume"); },
                 { message ({ 0x12, 0x04, 0x01 }), message ({ 0x12, 0x04, 0x00 }) } },

    ActionCase { "InitialiseCurrentPreset", [] (auto& f) { f.presetsDownloaded (5); f.click ("btn_PresetInit"); }, { message ({ 0x28, 0x05, 0x00 }) } },
    ActionCase { "InitialiseBeforePresetNames", [] (auto& f) { f.access.setCurrentPreset (5); f.click ("btn_PresetInit"); }, {} },
    ActionCase { "InitialiseBeforeAPresetWasReported", [] (auto& f) { f.presetsDownloaded (-1); f.click ("btn_PresetInit"); }, {} },

    ActionCase { "ListPresetFiles", [] (auto& f) { f.presetsDownloaded (0); f.click ("btn_PresetImport"); }, { message ({ 0x60, 0x07, 0x00 }) } },
    ActionCase { "ListPresetFilesBeforePresetNames", [] (auto& f) { f.click ("btn_PresetImport"); }, {} },
    ActionCase { "ListBanks", [] (auto& f) { f.click ("btn_ImportBank"); }, { message ({ 0x60, 0x04, 0x00 }) } },
    ActionCase { "ListExpansions", [] (auto& f) { f.click ("btn_InstallExpansion"); }, { message ({ 0x60, 0x09, 0x00 }) } },
    ActionCase { "ListInstalledExpansions", [] (auto& f) { f.click ("btn_UninstallExpansion"); }, { message ({ 0x60, 0x0b, 0x00 }) } },

    ActionCase { "ExportPresetOk", [] (auto& f) { f.presetsDownloaded (9); f.click ("btn_PresetExport"); okOnQuestion (f); },
                 { message ({ 0x60, 0x06, 0x09 }) } },
    ActionCase { "ExportPresetCancel", [] (auto& f) { f.presetsDownloaded (9); f.click ("btn_PresetExport"); cancelOnQuestion (f); }, {} },
    ActionCase { "ExportPresetOkBeforeAPresetWasReported", [] (auto& f) { f.presetsDownloaded (-1); f.click ("btn_PresetExport"); okOnQuestion (f); }, {} },
    ActionCase { "ExportBankOk", [] (auto& f) { f.presetsDownloaded (9); f.click ("btn_ExportBank"); okOnQuestion (f); },
                 { message ({ 0x60, 0x03, 0x00 }) } },
    ActionCase { "ExportBankCancel", [] (auto& f) { f.presetsDownloaded (9); f.click ("btn_ExportBank"); cancelOnQuestion (f); }, {} },

    ActionCase { "UpdateFirmware", [] (auto& f) { f.click ("btn_UpdateFirmware"); }, { message ({ 0x60, 0x01, 0x00 }) } },

    ActionCase { "IdsAreComparedWithLetterCase",
                 [] (auto& f) { f.ui.onParameterChanged (f.ui.productCode, "btn_importbank", 0.0); f.ui.onParameterChanged (f.ui.productCode, "SLD_DSP1_CHANNEL", 3.0); },
                 {} }),
    CaseName());

//==============================================================================
class LayoutControlDialogs : public ::testing::Test, protected ControlFixture
{
protected:
    // Each dialog test starts connected, so any silence comes from the dialog flow and not from a
    // missing connection.
    void SetUp() override { connect(); }
};

TEST_F (LayoutControlDialogs, UpdateFirmwareStopsTheLinkWatchAndShowsTheBusyDialog)
{
    // Starting in the connected state makes the drop to idle after the click observable.
    access.setSessionState (MainComponent::SessionState::connected);

    click ("btn_UpdateFirmware");

    EXPECT_EQ (access.getSessionState(), MainComponent::SessionState::idle);
    EXPECT_TRUE (dialog().isVisible());
    EXPECT_EQ (dialog().getDialogType(), ZelDialogWindow::busyType);
    EXPECT_EQ (dialog().getTitle(), "Please hold on");
    EXPECT_EQ (dialog().getMessage(), "Please wait while the firmware is being installed...");
    // The firmware command is logged at the same point the busy dialog is showing, not held back
    // behind it.
    EXPECT_EQ (sent(), std::vector<Bytes> { message ({ 0x60, 0x01, 0x00 }) }) << "the command goes out with the dialog up";
}

TEST_F (LayoutControlDialogs, SetTuningTellsThatAPowerCycleIsNeeded)
{
    click ("btn_SetTuning");

    EXPECT_TRUE (dialog().isVisible());
    EXPECT_EQ (dialog().getDialogType(), ZelDialogWindow::messageType);
    EXPECT_EQ (dialog().getTitle(), "Important Information");
    EXPECT_EQ (dialog().getMessage(), "Changing the global tuning requires a power-cycle. The new tuning setting will be effective at the next boot.");
}

TEST_F (LayoutControlDialogs, ExportsAskFirstAndSendNothingUntilOk)
{
    const juce::String usbMessage = "Please connect a FAT32 USB Drive to the Quorix, wait 5~10 seconds then click OK to proceed.";
    presetsDownloaded (3);

    for (const auto& [id, title] : { std::pair { "btn_PresetExport", "Export Current Preset?" },
                                     std::pair { "btn_ExportBank", "Export Bank?" } })
    {
        // The preset was set once before the loop, so both buttons get past the preset-names check
        // and open their question.
        click (id);

        EXPECT_TRUE (dialog().isVisible()) << id;
        EXPECT_EQ (dialog().getDialogType(), ZelDialogWindow::questionType) << id;
        EXPECT_EQ (dialog().getTitle(), title);
        EXPECT_EQ (dialog().getMessage(), usbMessage);
        EXPECT_TRUE (sent().empty()) << id;

        // Cancelling closes the dialog, so the next button in the loop starts from a hidden dialog
        // and an empty log.
        clickCentre (dialog().getCancelButton());
        EXPECT_FALSE (dialog().isVisible()) << id;
    }
}

TEST_F (LayoutControlDialogs, MidiMapResetAsksFirstAndSendsTheFactoryMapOnOk)
{
    click ("btn_ResetMidiMapFactory");

    EXPECT_TRUE (dialog().isVisible());
    EXPECT_EQ (dialog().getDialogType(), ZelDialogWindow::questionType);
    EXPECT_EQ (dialog().getTitle(), "Reset Midi Map?");
    EXPECT_EQ (dialog().getMessage(), "Are you sure you want to reset the whole Midi Map to default values?");

    // Cancel must leave the log empty; the second round then checks what OK sends.
    clickCentre (dialog().getCancelButton());
    EXPECT_TRUE (sent().empty());

    click ("btn_ResetMidiMapFactory");
    clickCentre (dialog().getOkButton());

    const auto messages = sent();
    EXPECT_FALSE (messages.empty());
    // Index 4 is the first body byte after the four-byte header, so every message the reset sends
    // must start its body with 0x52.
    for (const auto& m : messages)
        EXPECT_EQ (m[4], 0x52) << "only controller assignments";
}

TEST_F (LayoutControlDialogs, PresetFileExportsWaitForPresetNames)
{
    // No preset names were downloaded in this test, so neither export button may raise its
    // question.
    for (const auto* id : { "btn_PresetExport", "btn_ExportBank" })
    {
        click (id);
        EXPECT_FALSE (dialog().isVisible()) << id;
    }
}

TEST_F (LayoutControlDialogs, AFileListRequestForgetsTheLastList)
{
    // A stale list stands in the access wrapper so the test can see that requesting banks clears
    // it.
    access.deviceFileList() = { "OLD.BNK" };

    click ("btn_ImportBank");

    EXPECT_TRUE (access.deviceFileList().isEmpty());
}

//==============================================================================
class LayoutControlsDisconnected : public ::testing::Test, protected ControlFixture {};

TEST_F (LayoutControlsDisconnected, EveryControlDoesNothing)
{
    presetsDownloaded (4);
    // Preset, parameters, current sound, effect range and session state are all set as a connected
    // editor would have them, so the only thing missing is the connection itself.
    access.parameters().resize (20);
    access.setCurrentSound (3);
    access.setEffectParameterRange (10, 19);
    access.setSessionState (MainComponent::SessionState::connected);

    for (auto* b : ui.textButtons)
        clickCentre (*b);
    for (auto* b : ui.toggleButtons)
        clickCentre (*b);
    for (auto* s : ui.sliders)
        s->setValue (s->getMaximum(), juce::sendNotificationSync);
    clickSquare (*access.getDspButton (0));
    clickSquare (*access.getDspButton (1));
    for (int tab = 0; tab < ui.tabs->getNumTabs(); ++tab)
        selectTab (tab);

    EXPECT_TRUE (sent().empty());
    EXPECT_FALSE (dialog().isVisible());
    EXPECT_EQ (access.getSessionState(), MainComponent::SessionState::connected) << "the firmware update did not start";
    // Tab changes are still stored while unconnected; the loop ends on the last tab, so that index
    // is expected.
    EXPECT_EQ (access.getCurrentTab(), ui.tabs->getNumTabs() - 1) << "the tab is recorded even so";
}

//==============================================================================
class LayoutTabChanges : public ::testing::Test, protected ControlFixture
{
protected:
    void SetUp() override { connect(); }
};

TEST_F (LayoutTabChanges, EditEngineAsksForTheCurrentSoundsEngineRange)
{
    access.parameters().resize (20);
    // The current sound is 200, and the request sent on the engine tab is 0x40 followed by 0x01
    // and 0x48.
    access.setCurrentSound (200);

    selectTab (2);

    EXPECT_EQ (access.getCurrentTab(), 2);
    EXPECT_EQ (sent(), std::vector<Bytes> { message ({ 0x40, 0x01, 0x48 }) });
}

TEST_F (LayoutTabChanges, EditEngineOnlyRecordsTheTabBeforeParametersOrASoundAreKnown)
{
    // Here parameters are still empty, so selecting tab 2 only records the tab.
    access.setCurrentSound (7);
    selectTab (2);
    EXPECT_EQ (access.getCurrentTab(), 2);

    selectTab (0);
    access.parameters().resize (20);
    // Now parameters exist but the sound is -1, so the second visit to tab 2 must also send
    // nothing.
    access.setCurrentSound (-1);
    selectTab (2);

    EXPECT_TRUE (sent().empty());
}

TEST_F (LayoutTabChanges, EditEffectsStartsTheValueRefreshAtTheFirstEffectParameter)
{
    access.setEffectParameterRange (100, 139);

    selectTab (3);

    EXPECT_EQ (access.getCurrentTab(), 3);
    EXPECT_EQ (access.getValueRefresh(), std::make_pair (100, 139));
    // The first effect parameter, 100, appears as 0x64 in the request, and the value refresh is
    // set to the whole range 100 to 139.
    EXPECT_EQ (sent(), std::vector<Bytes> { message ({ 0x46, 0x00, 0x00, 0x64, 0x00, 0x00 }) });
}

TEST_F (LayoutTabChanges, OtherTabsSendNothing)
{
    // Tab 0 is selected after the others, so every selection in the list moves away from the tab
    // shown before it.
    for (const auto tab : { 1, 4, 5, 0 })
    {
        selectTab (tab);
        EXPECT_EQ (access.getCurrentTab(), tab);
    }

    EXPECT_TRUE (sent().empty());
}
} // namespace
