#include <gtest/gtest.h>

#include "tests/LayoutTestSupport.h"

namespace
{
using namespace layouttest;

class PluginUIReports : public ::testing::Test
{
protected:
    std::unique_ptr<PluginUI> ui = makePluginUI (shippedLayoutText());
    ReportLog log { *ui };

    juce::Button& textButton (const char* id) { return *findById (ui->textButtons, id); }
    juce::ToggleButton& toggle (const char* id) { return *findById (ui->toggleButtons, id); }
};

TEST_F (PluginUIReports, DraggingASliderReportsEveryChange)
{
    auto& slider = *ui->findSlider ("sld_DSP1_Channel");
    MouseScript mouse (slider);

    // A horizontal slider jumps to the pressed position and follows the drag.
    const auto y = (float) slider.getHeight() / 2.0f;
    mouse.press ({ 3.0f, y });
    for (float x = 20.0f; x <= 240.0f; x += 20.0f)
        mouse.dragTo ({ x, y });
    mouse.release();

    ASSERT_GE (log.reports.size(), 5u);
    EXPECT_EQ (log.reports.back(), (Report { "Kqrv", "sld_DSP1_Channel", slider.getValue() }));
    EXPECT_GT (slider.getValue(), 10.0);

    double previous = 1.0;
    for (const auto& report : log.reports)
    {
        EXPECT_EQ (report.productCode, "Kqrv");
        EXPECT_EQ (report.id, "sld_DSP1_Channel");
        EXPECT_NE (report.value, previous) << "a report for each change, none for a repeated value";
        EXPECT_EQ (report.value, std::round (report.value)) << "the channel slider moves in whole steps";
        previous = report.value;
    }
}

TEST_F (PluginUIReports, IncDecButtonsReportTheNewValue)
{
    auto& tuning = *ui->findSlider ("sld_Tuning");
    juce::Button* increment = nullptr;
    for (auto* child : tuning.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == "+")
            increment = button;
    ASSERT_NE (increment, nullptr);

    MouseScript (*increment).click();
    MouseScript (*increment).click();
    EXPECT_EQ (tuning.getValue(), 442.0);

    EXPECT_EQ (log.reports, (std::vector<Report> { { "Kqrv", "sld_Tuning", 441.0 }, { "Kqrv", "sld_Tuning", 442.0 } }));
}

TEST_F (PluginUIReports, AltClickAndDoubleClickReturnToTheLayoutDefault)
{
    auto& slider = *ui->findSlider ("sld_DSP2_Channel");
    ui->setParameterValue ("sld_DSP2_Channel", 9.0);

    MouseScript (slider).press ({ 100.0f, 15.0f }, juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (slider.getValue(), 1.0);

    ui->setParameterValue ("sld_DSP2_Channel", 12.0);
    slider.mouseDoubleClick (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f,
                                               0.0f, 0.0f, &slider, &slider, {}, {}, {}, 2, false));
    EXPECT_EQ (slider.getValue(), 1.0);

    EXPECT_EQ (log.reports, (std::vector<Report> { { "Kqrv", "sld_DSP2_Channel", 1.0 }, { "Kqrv", "sld_DSP2_Channel", 1.0 } }));
}

TEST_F (PluginUIReports, ClicksOnButtonsReportToggleStateOrZero)
{
    MouseScript (toggle ("toggle_DSP1_Volume")).click(); // starts on
    MouseScript (toggle ("toggle_DSP1_Volume")).click();
    MouseScript (textButton ("btn_PresetStore")).click();
    MouseScript (textButton ("btn_ResetMidiMapFactory")).click();

    EXPECT_EQ (log.reports, (std::vector<Report> { { "Kqrv", "toggle_DSP1_Volume", 0.0 },
                                                   { "Kqrv", "toggle_DSP1_Volume", 1.0 },
                                                   { "Kqrv", "btn_PresetStore", 0.0 },
                                                   { "Kqrv", "btn_ResetMidiMapFactory", 0.0 } }));
}

TEST_F (PluginUIReports, ReportsUseTheIdAtTheTimeOfTheChange)
{
    auto& button = textButton ("btn_SetTuning");
    button.setComponentID ("renamed");
    MouseScript (button).click();
    EXPECT_EQ (log.reports, (std::vector<Report> { { "Kqrv", "renamed", 0.0 } }));
}

TEST_F (PluginUIReports, SetParameterValueMovesControlsSilently)
{
    ui->setParameterValue ("sld_DSP1_Channel", 5.0);
    EXPECT_EQ (ui->findSlider ("sld_DSP1_Channel")->getValue(), 5.0);
    EXPECT_EQ (ui->findSlider ("sld_DSP2_Channel")->getValue(), 1.0);

    ui->setParameterValue ("toggle_DSP2_Volume", 0.0);
    EXPECT_FALSE (toggle ("toggle_DSP2_Volume").getToggleState());
    ui->setParameterValue ("toggle_DSP2_Volume", 0.5);
    EXPECT_TRUE (toggle ("toggle_DSP2_Volume").getToggleState());
    ui->setParameterValue ("toggle_DSP2_Volume", -1.0);
    EXPECT_FALSE (toggle ("toggle_DSP2_Volume").getToggleState());

    ui->setParameterValue ("sld_Tuning", 447.0);
    EXPECT_EQ (ui->findSlider ("sld_Tuning")->getValue(), 447.0);

    ui->setParameterValue ("no_such_control", 1.0);
    ui->setParameterValue ("btn_PresetStore", 1.0);
    ui->setParameterValue ("lbl_EngineName", 1.0);
    EXPECT_FALSE (textButton ("btn_PresetStore").getToggleState());
    EXPECT_EQ (ui->findLabel ("lbl_EngineName")->getText(), "Quorix not connected.");

    EXPECT_TRUE (log.reports.empty());
}

TEST_F (PluginUIReports, SetParameterValueReachesEveryControlWithTheId)
{
    auto twins = makePluginUI (panelWith (
        "<Parameter ID=\"dup\" Type=\"Slider\" Min=\"0\" Max=\"10\" Step=\"1\"/>"
        "<Parameter ID=\"dup\" Type=\"Slider\" Min=\"0\" Max=\"10\" Step=\"1\"/>"
        "<Parameter ID=\"dup\" Type=\"ToggleButton\"/>"
        "<Parameter ID=\"dup\" Type=\"ComboBox\"><ComboBox><Item ID=\"7\" Text=\"Seven\"/></ComboBox></Parameter>"));
    ReportLog twinLog (*twins);

    twins->setParameterValue ("dup", 7.9);

    EXPECT_EQ (twins->sliders[0]->getValue(), 8.0);
    EXPECT_EQ (twins->sliders[1]->getValue(), 8.0);
    EXPECT_TRUE (twins->toggleButtons[0]->getToggleState());
    EXPECT_EQ (twins->comboBoxes[0]->getSelectedId(), 7); // truncated toward zero
    EXPECT_TRUE (twinLog.reports.empty());
}

TEST_F (PluginUIReports, ComboBoxAndClickableLabelReport)
{
    auto custom = makePluginUI (panelWith (
        "<Parameter ID=\"cb\" Type=\"ComboBox\"><ComboBox><Item ID=\"4\" Text=\"Four\"/><Item ID=\"9\" Text=\"Nine\"/></ComboBox></Parameter>"
        "<Parameter ID=\"link\" Type=\"Label\" PosX=\"0\" PosY=\"0\" Width=\"100\" Height=\"20\"><Label Mouse=\"yes\">Open</Label></Parameter>"
        "<Parameter ID=\"plain\" Type=\"Label\" PosX=\"0\" PosY=\"30\" Width=\"100\" Height=\"20\"><Label>Plain</Label></Parameter>"));
    ReportLog customLog (*custom);

    auto* comboBox = custom->comboBoxes[0];
    comboBox->setSelectedId (4, juce::dontSendNotification);
    comboBox->setSelectedId (9); // as a pick from the list does
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20); // the combo box notifies asynchronously

    auto* link = dynamic_cast<PluginUI::ClickableLabel*> (custom->findLabel ("link"));
    ASSERT_NE (link, nullptr);
    EXPECT_EQ (link->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    MouseScript mouse (*link);
    mouse.press ({ 5.0f, 5.0f }, juce::ModifierKeys::rightButtonModifier);
    mouse.dragTo ({ 80.0f, 15.0f });
    mouse.release(); // any button, any movement

    EXPECT_EQ (dynamic_cast<PluginUI::ClickableLabel*> (custom->findLabel ("plain")), nullptr);
    EXPECT_FALSE (takesMouseClicks (*custom->findLabel ("plain")));

    EXPECT_EQ (customLog.reports, (std::vector<Report> { { "Test", "cb", 9.0 }, { "Test", "link", 0.0 } }));
}

TEST_F (PluginUIReports, NothingIsReportedBeforeTheCallbackIsSet)
{
    ui->onParameterChanged = nullptr;
    ui->onTabChanged = nullptr;

    MouseScript (toggle ("toggle_DSP1_Volume")).click();
    MouseScript (textButton ("btn_PresetStore")).click();
    MouseScript (*ui->findSlider ("sld_DSP2_Channel")).click ({ 200.0f, 15.0f });
    ui->tabs->setCurrentTabIndex (3);

    EXPECT_FALSE (toggle ("toggle_DSP1_Volume").getToggleState());
    EXPECT_GT (ui->findSlider ("sld_DSP2_Channel")->getValue(), 1.0);
}

TEST_F (PluginUIReports, TabChangesReportIndexAndName)
{
    std::vector<std::pair<int, juce::String>> tabs;
    ui->onTabChanged = [&tabs] (int index, const juce::String& name) { tabs.emplace_back (index, name); };

    MouseScript (*ui->tabs->getTabbedButtonBar().getTabButton (4)).click();
    ui->tabs->setCurrentTabIndex (2);
    ui->tabs->setCurrentTabIndex (2); // no change, no report

    EXPECT_EQ (tabs, (std::vector<std::pair<int, juce::String>> { { 4, "Globals" }, { 2, "Edit Engine" } }));
    EXPECT_TRUE (log.reports.empty());
}

TEST_F (PluginUIReports, KeyboardNotesBecomeMidiMessages)
{
    std::vector<juce::MidiMessage> messages;
    ui->onMidiMessage = [&messages] (const juce::MidiMessage& m) { messages.push_back (m); };
    ui->keyboardState.addListener (ui.get());

    ui->keyboardState.noteOn (3, 60, 0.5f);
    ui->keyboardState.noteOff (3, 60, 1.0f);
    ui->keyboardState.removeListener (ui.get());

    ASSERT_EQ (messages.size(), 2u);
    EXPECT_EQ (messages[0].getRawDataSize(), 3);
    EXPECT_EQ (messages[0].getRawData()[0], 0x92);
    EXPECT_EQ (messages[0].getRawData()[1], 60);
    EXPECT_EQ (messages[0].getRawData()[2], 63); // 0.5 x 127 truncated
    EXPECT_EQ (messages[1].getRawData()[0], 0x82);
    EXPECT_EQ (messages[1].getRawData()[2], 127);
}
} // namespace
