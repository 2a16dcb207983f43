/*
 * Tests the editor's globals page. It checks that downloaded global values are written into the
 * tuning, channel and volume controls, that the MIDI-map table lists each parameter's name and
 * controller, and that a controller edit, typed directly or through the table's mobile overlay, is
 * stored and sent. It also checks that a disconnect empties every page. The tests build on
 * EditorPageFixture, using its access, editor, sent() and message(), and compare sent() with the
 * exact messages expected for the module.
 */
#include "tests/EditorPageFixture.h"

namespace
{
class GlobalsPage : public EditorPageFixture
{
protected:
    // Looks up a slider by ID first, then the toggle buttons, and reports a toggle as 1 or 0 so
    // both kinds compare as one double. An unknown ID fails the test and returns -1.
    double controlValue (const juce::String& id)
    {
        auto* ui = access.getPluginUI();

        if (auto* slider = ui->findSlider (id))
            return slider->getValue();

        for (auto* toggle : ui->toggleButtons)
            if (toggle->getComponentID() == id)
                return toggle->getToggleState() ? 1.0 : 0.0;

        ADD_FAILURE() << "no control " << id;
        return -1;
    }

    // Returns the bound MIDI-map table; a missing table is recorded as a test failure.
    ZelTableList& table()
    {
        auto* t = access.getMidiMapTable();
        EXPECT_NE (t, nullptr);
        return *t;
    }
};

struct GlobalsCase
{
    const char* name;
    std::vector<GlobalValue> globals;
    // These are the values expected in the tuning slider, the two channel sliders and the two
    // volume toggles after the globals are applied.
    double tuning, dsp1Channel, dsp2Channel, dsp1Volume, dsp2Volume;
};

class GlobalsPageValues : public GlobalsPage,
                          public ::testing::WithParamInterface<GlobalsCase> {};

TEST_P (GlobalsPageValues, AreWrittenIntoTheirControlsWithoutBeingSentBack)
{
    const auto& c = GetParam();
    int reports = 0;
    // Writing a download into the controls must not be reported as a user change, so every call to
    // onParameterChanged is counted.
    access.getPluginUI()->onParameterChanged = [&reports] (auto&&...) { ++reports; };
    // Emptying the globals first means only this case's entries are applied.
    access.globalValues().clearQuick();

    for (const auto& g : c.globals)
        access.globalValues().add (g);

    // Index 0 sets the tuning to 430 plus the value, so 10 gives 440 and 20 gives 450. Indexes 1
    // and 2 set the channels, and indexes 3 and 4 set the volume toggles, which are on only for a
    // value of 0 (5 gives off). Indexes 7 and -1 are skipped, and a later entry for the same index
    // replaces an earlier one.
    editor.applyGlobalsToControls();

    EXPECT_EQ (controlValue ("sld_Tuning"), c.tuning);
    EXPECT_EQ (controlValue ("sld_DSP1_Channel"), c.dsp1Channel);
    EXPECT_EQ (controlValue ("sld_DSP2_Channel"), c.dsp2Channel);
    EXPECT_EQ (controlValue ("toggle_DSP1_Volume"), c.dsp1Volume);
    EXPECT_EQ (controlValue ("toggle_DSP2_Volume"), c.dsp2Volume);
    EXPECT_EQ (reports, 0);
    EXPECT_TRUE (sent().empty());
}

// The layout's defaults: tuning 440, channels 1, volume toggles on.
INSTANTIATE_TEST_SUITE_P (Downloads, GlobalsPageValues, ::testing::Values (
    GlobalsCase { "download", { { 0, 10 }, { 1, 3 }, { 2, 16 }, { 3, 0 }, { 4, 1 } }, 440, 3, 16, 1, 0 },
    GlobalsCase { "extremes", { { 0, 0 }, { 3, 5 }, { 4, 0 } }, 430, 1, 1, 0, 1 },
    GlobalsCase { "highestTuning", { { 0, 20 } }, 450, 1, 1, 1, 1 },
    GlobalsCase { "unknownIndexSkipped", { { 7, 3 }, { -1, 2 }, { 1, 9 } }, 440, 9, 1, 1, 1 },
    GlobalsCase { "laterEntryWins", { { 1, 4 }, { 1, 6 }, { 3, 1 }, { 3, 0 } }, 440, 6, 1, 1, 1 }),
    CaseName());

//==============================================================================
TEST_F (GlobalsPage, TheMidiMapListsEveryParameterWithItsController)
{
    auto& params = access.parameters();
    params.clearQuick();
    params.add ({ 0, "efx veq", "veq_vol", "Volume", 127, 0, "", 7 });
    params.add ({ 1, "kr4 str", "kr4_p00", "Level", 127, 0, "", 0 });
    params.add ({ 2, "str str", "str_p00", "Attack", 127, 0, "", 127 });
    params.add ({ 3, "qqq zzz", "qqq_p00", "Odd", 127, 0, "", 1 });
    params.add ({ 4, "syn", "syn_p00", "Short", 127, 0, "", 0 });

    // Binding makes the table its own model and gives it one row per parameter.
    editor.bindMidiMapTable();

    EXPECT_EQ (table().table.getModel(), &table());
    EXPECT_EQ (table().getNumRows(), 5);

    const std::vector<std::pair<juce::String, juce::String>> expected {
        { "Effects, Volume and EQ: Volume", "7" },
        { "KR4-II, Strings: Level", "OFF" },
        { "String Machine, Strings: Attack", "127" },
        { ", : Odd", "1" },
        { "Pelta-1, : Short", "OFF" } };

    for (int row = 0; row < 5; ++row)
    {
        // Column 1 joins the names looked up from the parameter's codes with its display name; a
        // code that is not found adds an empty name, as in ", : Odd". Column 2 shows the
        // controller number, or OFF for 0, and column 3 is always empty.
        EXPECT_EQ (table().getCellText (1, row), expected[(size_t) row].first) << row;
        EXPECT_EQ (table().getCellText (2, row), expected[(size_t) row].second) << row;
        EXPECT_EQ (table().getCellText (3, row), "");
    }

    // Rows outside the list give empty text instead of failing.
    EXPECT_EQ (table().getCellText (1, 5), "") << "past the list";
    EXPECT_EQ (table().getCellText (1, -1), "");
}

struct CcEditCase
{
    const char* name;
    const char* typed;
    int storedCc;
    const char* shown;
};

class GlobalsPageCcEdit : public GlobalsPage,
                          public ::testing::WithParamInterface<CcEditCase> {};

TEST_P (GlobalsPageCcEdit, StoresTheClampedControllerAndSendsItWithTheRowsPosition)
{
    const auto& c = GetParam();
    editor.bindMidiMapTable();
    const int row = 130; // sent as 01 02

    // The typed text is read for its digits, clamped to 0..127, and 0 is shown as OFF. So "200" is
    // stored as 127, "-5" and "none" as 0, and "  64 mod" as 64.
    table().onCellEdited (2, row, c.typed);

    EXPECT_EQ (access.parameters()[row].midiCc, c.storedCc);
    EXPECT_EQ (table().getCellText (2, row), c.shown);
    // Exactly one message is sent, carrying the stored controller and the row's position.
    EXPECT_EQ (sent(), (std::vector<Bytes> { message ({ 0x52, (juce::uint8) c.storedCc, 0x01, 0x02 }) }));
}

INSTANTIATE_TEST_SUITE_P (Texts, GlobalsPageCcEdit, ::testing::Values (
    CcEditCase { "plain", "7", 7, "7" },
    CcEditCase { "aboveTheRange", "200", 127, "127" },
    CcEditCase { "negative", "-5", 0, "OFF" },
    CcEditCase { "noDigits", "none", 0, "OFF" },
    CcEditCase { "blanksAndText", "  64 mod", 64, "64" }),
    CaseName());

TEST_F (GlobalsPage, AnEditThroughTheTablesOverlayReachesTheModule)
{
    editor.bindMidiMapTable();
    auto& list = table();
    list.setBounds (0, 0, 700, 700);
    // The test below checks this value differs from 21, so the edit is a real change.
    const auto unchanged = access.parameters()[0].midiCc;

    list.showCellEditor (2, 0, list.getCellText (2, 0));
    auto* overlay = list.getMobileEditor();
    ASSERT_NE (overlay, nullptr);
    EXPECT_EQ (WidgetTestSupport::findChild<juce::Label> (*overlay)->getText(), list.getCellText (1, 0) + " - CC #: ");

    auto* entry = WidgetTestSupport::findChild<MobileStyleTextEditor::TextEditorWithClearButton> (*overlay);
    entry->setText ("21", false);
    // Pressing return commits the overlay's text. It takes the same path as a direct cell edit, so
    // row 0 is sent with its position as 0x00 0x00.
    entry->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    EXPECT_EQ (sent(), (std::vector<Bytes> { message ({ 0x52, 21, 0x00, 0x00 }) }));
    EXPECT_EQ (access.parameters()[0].midiCc, 21);
    EXPECT_NE (unchanged, 21);
}

TEST_F (GlobalsPage, AnEditOfAMissingRowChangesAndSendsNothing)
{
    editor.bindMidiMapTable();
    const auto count = access.parameters().size();

    // A row equal to the count is one past the end, and -1 is before the start; neither edit may
    // store or send anything.
    table().onCellEdited (2, count, "5");
    table().onCellEdited (2, -1, "5");

    EXPECT_NE (access.parameters()[0].midiCc, 5);
    EXPECT_NE (access.parameters()[count - 1].midiCc, 5);
    EXPECT_TRUE (sent().empty());
}

TEST_F (GlobalsPage, AnEditWhileDisconnectedIsKeptAndShownButNotSent)
{
    editor.bindMidiMapTable();
    access.setConnected (false);

    table().onCellEdited (2, 0, "5");

    EXPECT_EQ (access.parameters()[0].midiCc, 5);
    EXPECT_EQ (table().getCellText (2, 0), "5");
    EXPECT_TRUE (sent().empty());
}

TEST_F (GlobalsPage, ADisconnectEmptiesTheTableAndDeletesEveryPageControl)
{
    editor.bindMidiMapTable();
    // Every page is built first, so that the disconnect has controls on each page to remove.
    editor.buildPresetsPage();
    editor.buildSoundsPage();
    editor.buildEnginePage();
    editor.buildEffectsPage();

    access.deletePageControls();

    EXPECT_EQ (table().getNumRows(), 0);
    EXPECT_TRUE (access.presetButtons().isEmpty());
    EXPECT_TRUE (access.presetDescriptionLabels().isEmpty());
    EXPECT_TRUE (access.soundButtons().isEmpty());
    EXPECT_TRUE (access.engineSliders().isEmpty());
    EXPECT_TRUE (access.effectSliders().isEmpty());
    EXPECT_TRUE (access.engineGroupLabels().isEmpty());
    EXPECT_TRUE (access.effectGroupLabels().isEmpty());
    EXPECT_EQ (access.getEngineNameLabel()->getText(), "");

    for (auto* content : { &access.presetsContent(), &access.soundsContent(), &access.engineContent(), &access.effectsContent() })
        EXPECT_EQ (content->getNumChildComponents(), 0);
}

} // namespace
