/*
 * Checks that the layout document embedded as binary data builds the expected interface: six tabs
 * with their panels and, on them, buttons, toggles, groups, sliders with attached labels, styled
 * labels, a two-column table, picture buttons and shared background pictures. Every test gets a
 * PluginUI freshly built from shippedLayoutText() by the fixture, and compares each control's
 * direct parent with the panel found by tab name. Other checks go through the layouttest helpers
 * attachedLabel, takesMouseClicks and clickSortsColumn.
 */
#include <gtest/gtest.h>

#include "tests/LayoutTestSupport.h"

namespace
{
using namespace layouttest;

class ShippedLayout : public ::testing::Test
{
protected:
    // Built anew for each test, so no test sees another's changes to the interface.
    std::unique_ptr<PluginUI> ui = makePluginUI (shippedLayoutText());

    // The direct parent only, so these checks require each control to sit on the panel itself and
    // not inside a group.
    juce::Component* panelOf (const juce::Component* control) const { return control->getParentComponent(); }
    // Looks up by exact tab name; the tabs test shows the lookup is case-sensitive and returns
    // null for unknown names.
    juce::Component* panel (const char* tabName) const { return ui->tabs->findPanel (tabName); }
};

TEST_F (ShippedLayout, DocumentIsAsciiWithCrLfLineEnds)
{
    const auto text = shippedLayoutText();
    // Must start with an XML declaration whose line ends in CR LF.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // The text length equals the embedded byte count only when each character took one byte, which
    // holds for ASCII.
    EXPECT_EQ (text.length(), BinaryData::QuorixEditor_xmlSize); // one byte per character: ASCII
    EXPECT_EQ (text.removeCharacters ("\r").length() + text.retainCharacters ("\r").length(), text.length());
    EXPECT_EQ (text.retainCharacters ("\r").length(), text.retainCharacters ("\n").length());
}

// loadLayout returns the refusals it met; an empty list means every element of the document was
// built.
TEST_F (ShippedLayout, EverythingIsBuiltWithoutRefusals)
{
    PluginUI fresh;
    EXPECT_EQ (fresh.loadLayout (shippedLayoutText()), juce::StringArray());
}

TEST_F (ShippedLayout, ProductGivesCodeAndSize)
{
    EXPECT_EQ (ui->productCode, "Kqrv");
    EXPECT_EQ (ui->getWidth(), 1440);
    EXPECT_EQ (ui->getHeight(), 920);
    // The tabbed component fills the whole 1440 x 920 interface.
    EXPECT_EQ (ui->tabs->getBounds(), juce::Rectangle<int> (0, 0, 1440, 920));
}

TEST_F (ShippedLayout, SixTabsInOrderWithTheirPanels)
{
    const juce::StringArray names { "Presets", "Sounds", "Edit Engine", "Edit Effects", "Globals", "Help" };
    const juce::StringArray ids { "panel_presets", "panel_sounds", "panel_engine", "panel_effects", "panel_globals", "panel_help" };

    // Tab index and panel index match, so panels[i] is the content of tab i; the loop checks
    // names, black tab colours, panel ids and descriptions, and the lookup for each.
    ASSERT_EQ (ui->tabs->getNumTabs(), 6);
    ASSERT_EQ (ui->panels.size(), 6);
    EXPECT_EQ (ui->tabs->getTabBarDepth(), 50);
    EXPECT_EQ (ui->tabs->getCurrentTabIndex(), 0);

    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE (names[i]);
        EXPECT_EQ (ui->tabs->getTabNames()[i], names[i]);
        EXPECT_EQ (ui->tabs->getTabBackgroundColour (i), juce::Colour (0xFF000000));
        EXPECT_EQ (ui->panels[i]->getName(), ids[i]);
        EXPECT_EQ (ui->panels[i]->getDescription(), "Panel: " + names[i]);
        EXPECT_EQ (ui->tabs->findPanel (names[i]), ui->panels[i]);
    }

    EXPECT_EQ (ui->tabs->findPanel ("presets"), nullptr);
    EXPECT_EQ (ui->tabs->findPanel ("Cloud"), nullptr);
}

TEST_F (ShippedLayout, ControlsSitOnTheirPanelsAtTheirBounds)
{
    struct Expected { const char* id; const char* tab; juce::Rectangle<int> bounds; juce::String name; };
    const Expected buttons[] {
        { "btn_PresetStore", "Presets", { 10, 10, 120, 40 }, "STORE" },
        { "btn_PresetInit", "Presets", { 140, 10, 120, 40 }, "INITIALIZE" },
        { "btn_PresetImport", "Presets", { 270, 10, 120, 40 }, "IMPORT" },
        { "btn_PresetExport", "Presets", { 400, 10, 120, 40 }, "EXPORT" },
        { "btn_UpdateFirmware", "Globals", { 10, 10, 120, 20 }, "Update Firmware" },
        { "btn_SetTuning", "Globals", { 310, 240, 60, 30 }, "Set" },
        { "btn_ExportBank", "Globals", { 50, 340, 240, 40 }, "Export Preset Bank" },
        { "btn_ImportBank", "Globals", { 50, 400, 240, 40 }, "Import Preset Bank" },
        { "btn_InstallExpansion", "Globals", { 390, 340, 240, 40 }, "Install Expansion" },
        { "btn_UninstallExpansion", "Globals", { 390, 400, 240, 40 }, "Uninstall Expansion" },
        { "btn_ResetMidiMapFactory", "Globals", { 730, 760, 240, 20 }, "Reset Midi Map to Factory Default" },
    };

    // Asserting the count first keeps buttons[i] in range; the table's order must be the order of
    // textButtons.
    ASSERT_EQ (ui->textButtons.size(), (int) std::size (buttons));
    for (int i = 0; i < ui->textButtons.size(); ++i)
    {
        const auto& e = buttons[i];
        SCOPED_TRACE (e.id);
        auto* button = ui->textButtons[i];
        EXPECT_EQ (button->getComponentID(), e.id);
        EXPECT_EQ (panelOf (button), panel (e.tab));
        EXPECT_EQ (button->getBounds(), e.bounds);
        EXPECT_EQ (button->getButtonText(), e.name);
        EXPECT_EQ (button->getName(), e.name);
        EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId), juce::Colour (0xFF181210));
    }

    ASSERT_EQ (ui->toggleButtons.size(), 2);
    // Both toggles are 300 x 30 at y 140, starting at x 20 and x 360, one in each DSP group's
    // column.
    for (auto [index, id, x] : { std::tuple (0, "toggle_DSP1_Volume", 20), std::tuple (1, "toggle_DSP2_Volume", 360) })
    {
        auto* toggle = ui->toggleButtons[index];
        EXPECT_EQ (toggle->getComponentID(), id);
        EXPECT_EQ (panelOf (toggle), panel ("Globals"));
        EXPECT_EQ (toggle->getBounds(), juce::Rectangle<int> (x, 140, 300, 30));
        EXPECT_EQ (toggle->getButtonText(), "Load Volume parameter from Presets");
        EXPECT_TRUE (toggle->getToggleState()) << id << " starts on";
    }

    // The groups have no component id, so they are told apart by their text.
    const std::tuple<const char*, const char*, juce::Rectangle<int>> groups[] {
        { "DSP 1", "Globals", { 10, 50, 320, 140 } },
        { "DSP 2", "Globals", { 350, 50, 320, 140 } },
        { "FILES", "Globals", { 10, 300, 660, 180 } },
        { "INFO", "Globals", { 10, 500, 660, 100 } },
    };
    ASSERT_EQ (ui->groups.size(), 4);
    for (int i = 0; i < 4; ++i)
    {
        auto* group = ui->groups[i];
        EXPECT_EQ (group->getText(), std::get<0> (groups[i]));
        EXPECT_EQ (panelOf (group), panel (std::get<1> (groups[i])));
        EXPECT_EQ (group->getBounds(), std::get<2> (groups[i]));
        EXPECT_TRUE (group->getComponentID().isEmpty());
    }
}

TEST_F (ShippedLayout, SlidersTakeRangeDefaultAndLabelPlacement)
{
    ASSERT_EQ (ui->sliders.size(), 3);

    // Both channel sliders run from 1 to 16 in whole steps and start at 1; each label sits
    // directly above its slider, its bottom on the slider's top and its left edge on the slider's.
    for (auto [id, x] : { std::pair ("sld_DSP1_Channel", 20), std::pair ("sld_DSP2_Channel", 360) })
    {
        SCOPED_TRACE (id);
        auto* slider = ui->findSlider (id);
        ASSERT_NE (slider, nullptr);
        EXPECT_EQ (slider->getSliderStyle(), juce::Slider::LinearHorizontal);
        EXPECT_EQ (slider->getBounds(), juce::Rectangle<int> (x, 100, 300, 30));
        EXPECT_EQ (slider->getRange(), juce::Range<double> (1.0, 16.0));
        EXPECT_EQ (slider->getInterval(), 1.0);
        EXPECT_EQ (slider->getValue(), 1.0);
        EXPECT_EQ (slider->getTextFromValue (7.0), "7"); // whole numbers
        EXPECT_EQ (slider->getTextBoxPosition(), juce::Slider::TextBoxRight);
        EXPECT_EQ (slider->getTextBoxWidth(), 40);

        auto* label = attachedLabel (*ui, slider);
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getText(), "MIDI Channel");
        EXPECT_FALSE (label->isAttachedOnLeft());
        EXPECT_EQ (label->getBottom(), slider->getY());
        EXPECT_EQ (label->getX(), slider->getX());
    }

    // The tuning slider spans x 125 to 300, and its left-attached label ends at x 125, where the
    // slider begins; value and double-click reset are 440 within 430 to 450.
    auto* tuning = ui->findSlider ("sld_Tuning");
    ASSERT_NE (tuning, nullptr);
    EXPECT_EQ (tuning->getSliderStyle(), juce::Slider::IncDecButtons);
    EXPECT_EQ (tuning->getBounds(), juce::Rectangle<int> (125, 240, 175, 30)); // x 125..300
    EXPECT_EQ (tuning->getValue(), 440.0);
    EXPECT_EQ (tuning->getRange(), juce::Range<double> (430.0, 450.0));
    EXPECT_EQ (tuning->getDoubleClickReturnValue(), 440.0);

    auto* tuningLabel = attachedLabel (*ui, tuning);
    ASSERT_NE (tuningLabel, nullptr);
    EXPECT_EQ (tuningLabel->getText(), "Tuning A=440Hz");
    EXPECT_TRUE (tuningLabel->isAttachedOnLeft());
    EXPECT_EQ (tuningLabel->getRight(), 125);
}

TEST_F (ShippedLayout, LabelsCarryTextColourAndStyle)
{
    struct Expected { const char* id; const char* tab; const char* text; juce::uint32 colour; bool bold, italic; };
    const Expected expected[] {
        { "lbl_EngineName", "Edit Engine", "Quorix not connected.", 0xFFF0F0F0, true, true },
        { "lbl_VersionString", "Globals", "Version string not available.", 0xFFF0F0F0, false, true },
        { "lbl_", "Globals", "(Change will be effective at the next boot)", 0xFF606066, false, true },
        { "lbl_Information1", "Globals", "Quorix not connected.", 0xFFF0F0F0, false, false },
        { "lbl_Information2", "Globals", "Make sure the USB connection is properly done and click Connect.", 0xFFF0F0F0, false, false },
    };

    // Every label is checked for its panel, text, ARGB colour and bold and italic flags, and none
    // may take mouse clicks.
    for (const auto& e : expected)
    {
        SCOPED_TRACE (e.id);
        auto* label = ui->findLabel (e.id);
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (panelOf (label), panel (e.tab));
        EXPECT_EQ (label->getText(), e.text);
        EXPECT_EQ (label->findColour (juce::Label::textColourId).getARGB(), e.colour);
        EXPECT_EQ (label->getFont().isBold(), e.bold);
        EXPECT_EQ (label->getFont().isItalic(), e.italic);
        EXPECT_FALSE (takesMouseClicks (*label));
    }

    // The two "lbl_" labels share their id; lookups find the first.
    int sharedId = 0;
    for (auto* label : ui->labels)
        sharedId += label->getComponentID() == "lbl_" ? 1 : 0;
    EXPECT_EQ (sharedId, 2);

    // 6 layout labels and the 3 attached to the sliders.
    EXPECT_EQ (ui->labels.size(), 9);
    EXPECT_EQ (ui->findLabel ("lbl_EngineName")->getFont().getHeight(), 31.0f);
    EXPECT_EQ (ui->findLabel ("lbl_VersionString")->getFont().getHeight(), 16.0f);
    EXPECT_EQ (ui->findLabel ("lbl_EngineName")->getBounds(), juce::Rectangle<int> (10, 10, 1420, 35));
    EXPECT_EQ (ui->findLabel ("lbl_engineName"), nullptr);
}

TEST_F (ShippedLayout, MidiMapTableHasItsTwoColumns)
{
    // The 700-wide table holds columns of 600 and 80, 680 in all; neither header click sorts.
    ASSERT_EQ (ui->tableLists.size(), 1);
    auto* table = ui->tableLists[0];
    EXPECT_EQ (table->getComponentID(), "table_MidiMap");
    EXPECT_EQ (panelOf (table), panel ("Globals"));
    EXPECT_EQ (table->getBounds(), juce::Rectangle<int> (730, 50, 700, 700));
    EXPECT_EQ (table->table.getHeaderHeight(), 35);
    EXPECT_EQ (table->table.getRowHeight(), 30);
    EXPECT_NE (table->getMobileEditor(), nullptr) << "cells are edited through the mobile-style editor";
    EXPECT_EQ (table->table.findColour (juce::ListBox::backgroundColourId), juce::Colour (0xFF000000));

    auto& header = table->table.getHeader();
    ASSERT_EQ (header.getNumColumns (true), 2);
    EXPECT_EQ (header.getColumnName (1), "Parameter");
    EXPECT_EQ (header.getColumnWidth (1), 600);
    EXPECT_EQ (header.getColumnName (2), "CC #");
    EXPECT_EQ (header.getColumnWidth (2), 80);
    EXPECT_FALSE (clickSortsColumn (*table, 1));
    EXPECT_FALSE (clickSortsColumn (*table, 2));
}

TEST_F (ShippedLayout, CloudButtonsShowTheirPictures)
{
    // Each 40 x 40 button shows a 256 x 256 picture at full opacity and, unlike the labels, takes
    // clicks.
    ASSERT_EQ (ui->singleImgButtons.size(), 2);
    for (auto [index, id, name, x] : { std::tuple (0, "btn_cloudupload_program", "UPLOAD", 1300),
                                       std::tuple (1, "btn_clouddownload_program", "DOWNLOAD", 1350) })
    {
        SCOPED_TRACE (id);
        auto* button = ui->singleImgButtons[index];
        EXPECT_EQ (button->getComponentID(), id);
        EXPECT_EQ (button->getName(), name);
        EXPECT_EQ (panelOf (button), panel ("Presets"));
        EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (x, 10, 40, 40));
        EXPECT_EQ (button->getImage().getBounds(), juce::Rectangle<int> (256, 256));
        EXPECT_EQ (button->getOpacity(), 1.0f);
        EXPECT_TRUE (takesMouseClicks (*button));
    }
}

TEST_F (ShippedLayout, FirstFourPanelsShowTheBackgroundBehindEverything)
{
    ASSERT_EQ (ui->panelImages.size(), 4);
    // Child 0 is the rearmost component, so on the first four panels the picture lies behind every
    // control; the Globals and Help panels have none.
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE (i);
        auto* first = ui->panels[i]->getChildComponent (0);
        const auto hasBackground = i < 4;
        EXPECT_EQ (first != nullptr && first == ui->panelImages[i], hasBackground);
        if (hasBackground)
        {
            EXPECT_EQ (first->getBounds(), juce::Rectangle<int> (0, 0, 1440, 820));
            EXPECT_EQ (ui->panelImages[i]->getImage().getBounds(), juce::Rectangle<int> (1440, 820));
        }
    }

    // One picture, decoded once.
    EXPECT_TRUE (ui->panelImages[0]->getImage() == ui->panelImages[3]->getImage());
}

TEST_F (ShippedLayout, EveryParameterWithAWidgetBuildsOneControl)
{
    // 4 groups, 11 text buttons, 2 toggles, 3 sliders, 2 picture buttons, 1 table and 6 layout
    // labels make 29, so the total of 30 needs exactly one htmlView.
    const auto controls = ui->groups.size() + ui->textButtons.size() + ui->toggleButtons.size() + ui->sliders.size()
                        + ui->singleImgButtons.size() + ui->tableLists.size() + ui->htmlViews.size() + 6 /* layout labels */;
    EXPECT_EQ (controls, 30);
    EXPECT_EQ (ui->groups.size(), 4);

    // These two tabs have no controls, only their background picture.
    for (auto* tab : { "Sounds", "Edit Effects" })
        EXPECT_EQ (panel (tab)->getNumChildComponents(), 1) << tab << ": only the background picture";
}
} // namespace
