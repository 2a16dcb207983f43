/*
 * Checks how PluginUI, built from layout text, reports user changes through its parameter
 * callback. Each report carries the layout's product code, the control's id and its new value, and
 * the attached ReportLog keeps them in order. The fixture builds the shipped layout afresh for
 * each test. Tests drive sliders, buttons, labels and combo boxes with synthesized mouse events or
 * clickCentre, then compare the collected reports. setParameterValue is checked as the silent
 * path: it moves every control with a given id without reporting. Tab changes go to onTabChanged
 * and keyboard notes to onMidiMessage instead.
 */
#include <gtest/gtest.h>

#include "tests/LayoutTestSupport.h"

namespace
{
using namespace layouttest;

class PluginUIReports : public ::testing::Test
{
protected:
    // Members are initialized in declaration order, so ui exists before log dereferences it. Each
    // test gets fresh controls and an empty log.
    std::unique_ptr<PluginUI> ui = makePluginUI (shippedLayoutText());
    ReportLog log { *ui };

    // Both helpers dereference findById's result unchecked, so they only suit ids the layout is
    // known to contain.
    juce::Button& textButton (const char* id) { return *findById (ui->textButtons, id); }
    juce::ToggleButton& toggle (const char* id) { return *findById (ui->toggleButtons, id); }
};

TEST_F (PluginUIReports, DraggingASliderReportsEveryChange)
{
    auto& slider = *ui->findSlider ("sld_DSP1_Channel");

    // A horizontal slider jumps to the pressed position and follows the drag.
    const juce::Point<float> start { 3.0f, (float) slider.getHeight() / 2.0f };
    // Pressing at x=3 puts the value near the minimum. The loop then moves x from 20 to 240 in
    // twelve steps of 20, so the value climbs through several whole steps.
    auto position = start;
    slider.mouseDown (striptest::mouseEvent (slider, start, striptest::leftButton, start));
    for (position.x = 20.0f; position.x <= 240.0f; position.x += 20.0f)
        slider.mouseDrag (striptest::mouseEvent (slider, position, striptest::leftButton, start, true));
    slider.mouseUp (striptest::mouseEvent (slider, position, striptest::leftButton, start, true));

    // At least five distinct values must arrive. The last report must match the value the slider
    // holds after the mouse is released.
    ASSERT_GE (log.reports.size(), 5u);
    EXPECT_EQ (log.reports.back(), (Report { "Kqrv", "sld_DSP1_Channel", slider.getValue() }));
    EXPECT_GT (slider.getValue(), 10.0);

    // Starting from 1.0 makes a first report of 1.0 count as a repeat, so a press that left the
    // value unchanged must not report.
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
    // The increment button is one of the slider's own child components, picked out by its "+"
    // text.
    juce::Button* increment = nullptr;
    for (auto* child : tuning.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == "+")
            increment = button;
    ASSERT_NE (increment, nullptr);

    clickCentre (*increment);
    clickCentre (*increment);
    // Two clicks give 441 and then 442, so each click moves one whole unit and is reported
    // separately.
    EXPECT_EQ (tuning.getValue(), 442.0);

    EXPECT_EQ (log.reports, (std::vector<Report> { { "Kqrv", "sld_Tuning", 441.0 }, { "Kqrv", "sld_Tuning", 442.0 } }));
}

TEST_F (PluginUIReports, AltClickAndDoubleClickReturnToTheLayoutDefault)
{
    auto& slider = *ui->findSlider ("sld_DSP2_Channel");
    // Moving the slider silently off its default means the only reports below come from the
    // alt-press and the double-click.
    ui->setParameterValue ("sld_DSP2_Channel", 9.0);

    const juce::Point<float> at { 100.0f, 15.0f };
    slider.mouseDown (striptest::mouseEvent (slider, at, striptest::leftButton.withFlags (juce::ModifierKeys::altModifier), at));
    // Alt with a left press resets to the layout default of 1.0 rather than jumping to the pressed
    // position.
    EXPECT_EQ (slider.getValue(), 1.0);

    ui->setParameterValue ("sld_DSP2_Channel", 12.0);
    // A double click resets from 12 as well. Each reset follows a silent move, so both reports
    // carry 1.0 and neither counts as a repeat.
    slider.mouseDoubleClick (striptest::mouseEvent (slider, at, striptest::leftButton, at, false, 2));
    EXPECT_EQ (slider.getValue(), 1.0);

    EXPECT_EQ (log.reports, (std::vector<Report> { { "Kqrv", "sld_DSP2_Channel", 1.0 }, { "Kqrv", "sld_DSP2_Channel", 1.0 } }));
}

TEST_F (PluginUIReports, ClicksOnButtonsReportToggleStateOrZero)
{
    // Toggles report their new state, giving 0 and then 1 here. Text buttons and the single-image
    // button always report 0.
    clickCentre (toggle ("toggle_DSP1_Volume")); // starts on
    clickCentre (toggle ("toggle_DSP1_Volume"));
    clickCentre (textButton ("btn_PresetStore"));
    clickCentre (textButton ("btn_ResetMidiMapFactory"));
    clickCentre (*findById (ui->singleImgButtons, "btn_cloudupload_program"));

    EXPECT_EQ (log.reports, (std::vector<Report> { { "Kqrv", "toggle_DSP1_Volume", 0.0 },
                                                   { "Kqrv", "toggle_DSP1_Volume", 1.0 },
                                                   { "Kqrv", "btn_PresetStore", 0.0 },
                                                   { "Kqrv", "btn_ResetMidiMapFactory", 0.0 },
                                                   { "Kqrv", "btn_cloudupload_program", 0.0 } }));
}

TEST_F (PluginUIReports, ReportsUseTheIdAtTheTimeOfTheChange)
{
    auto& button = textButton ("btn_SetTuning");
    // Renaming after the layout is built shows that a text button reports the id it has when
    // clicked, not the id from the layout.
    button.setComponentID ("renamed");
    clickCentre (button);
    EXPECT_EQ (log.reports, (std::vector<Report> { { "Kqrv", "renamed", 0.0 } }));
}

TEST_F (PluginUIReports, SetParameterValueMovesControlsSilently)
{
    // Nothing set in this test may reach the log, which is checked at the end.
    ui->setParameterValue ("sld_DSP1_Channel", 5.0);
    EXPECT_EQ (ui->findSlider ("sld_DSP1_Channel")->getValue(), 5.0);
    EXPECT_EQ (ui->findSlider ("sld_DSP2_Channel")->getValue(), 1.0);

    // 0.5 switches the toggle on, while 0 and -1 switch it off.
    ui->setParameterValue ("toggle_DSP2_Volume", 0.0);
    EXPECT_FALSE (toggle ("toggle_DSP2_Volume").getToggleState());
    ui->setParameterValue ("toggle_DSP2_Volume", 0.5);
    EXPECT_TRUE (toggle ("toggle_DSP2_Volume").getToggleState());
    ui->setParameterValue ("toggle_DSP2_Volume", -1.0);
    EXPECT_FALSE (toggle ("toggle_DSP2_Volume").getToggleState());

    ui->setParameterValue ("sld_Tuning", 447.0);
    EXPECT_EQ (ui->findSlider ("sld_Tuning")->getValue(), 447.0);

    // An unknown id, a plain text button and a label are all ignored. The button keeps its toggle
    // state and the label keeps its built text.
    ui->setParameterValue ("no_such_control", 1.0);
    ui->setParameterValue ("btn_PresetStore", 1.0);
    ui->setParameterValue ("lbl_EngineName", 1.0);
    EXPECT_FALSE (textButton ("btn_PresetStore").getToggleState());
    EXPECT_EQ (ui->findLabel ("lbl_EngineName")->getText(), "Quorix not connected.");

    EXPECT_TRUE (log.reports.empty());
}

TEST (PluginUIComboItemId, IsTheValueTruncatedOrNothingBeyondTheIds)
{
    // Truncation is toward zero (3.9 gives 3, -3.9 gives -3). 2147483647.0 gives 0 although it
    // equals the int maximum, and 2147483646.5 is the largest case kept. -2147483648.5, both
    // infinities and NaN also give 0.
    const auto inf = std::numeric_limits<double>::infinity();
    const std::pair<double, int> cases[] {
        { 3.9, 3 }, { -3.9, -3 }, { 0.0, 0 }, { 2147483646.5, 2147483646 },
        { 2147483647.0, 0 }, { -2147483648.5, 0 }, { inf, 0 }, { -inf, 0 }, { std::nan (""), 0 },
    };

    for (const auto& [value, id] : cases)
        EXPECT_EQ (PluginUI::comboItemIdOf (value), id) << value;
}

TEST_F (PluginUIReports, SetParameterValueReachesEveryControlWithTheId)
{
    // Four controls of three kinds share the id dup, and setParameterValue must reach each one.
    auto twins = makePluginUI (panelWith (
        "<Parameter ID=\"dup\" Type=\"Slider\" Min=\"0\" Max=\"10\" Step=\"1\"/>"
        "<Parameter ID=\"dup\" Type=\"Slider\" Min=\"0\" Max=\"10\" Step=\"1\"/>"
        "<Parameter ID=\"dup\" Type=\"ToggleButton\"/>"
        "<Parameter ID=\"dup\" Type=\"ComboBox\"><ComboBox><Item ID=\"7\" Text=\"Seven\"/></ComboBox></Parameter>"));
    ReportLog twinLog (*twins);

    twins->setParameterValue ("dup", 7.9);

    // The sliders snap 7.9 to their step of 1 and land on 8, while the combo box takes the
    // truncated id 7.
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
    // Selecting 4 silently first makes the later change to 9 a real change that sends a
    // notification.
    comboBox->setSelectedId (4, juce::dontSendNotification);
    comboBox->setSelectedId (9); // as a pick from the list does
    striptest::pumpMessages(); // the combo box notifies asynchronously

    auto* link = dynamic_cast<PluginUI::ClickableLabel*> (custom->findLabel ("link"));
    ASSERT_NE (link, nullptr);
    // Mouse="yes" makes a ClickableLabel with a pointing-hand cursor. A label without it stays
    // plain and takes no clicks.
    EXPECT_EQ (link->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    const juce::Point<float> from { 5.0f, 5.0f }, to { 80.0f, 15.0f };
    // A right-button press dragged 75 pixels still counts as a click when released, and it reports
    // 0.
    link->mouseDown (striptest::mouseEvent (*link, from, striptest::rightButton, from));
    link->mouseDrag (striptest::mouseEvent (*link, to, striptest::rightButton, from, true));
    link->mouseUp (striptest::mouseEvent (*link, to, striptest::rightButton, from, true)); // any button, any movement

    EXPECT_EQ (dynamic_cast<PluginUI::ClickableLabel*> (custom->findLabel ("plain")), nullptr);
    EXPECT_FALSE (takesMouseClicks (*custom->findLabel ("plain")));

    // Controls on these custom panels report the product code Test.
    EXPECT_EQ (customLog.reports, (std::vector<Report> { { "Test", "cb", 9.0 }, { "Test", "link", 0.0 } }));
}

TEST_F (PluginUIReports, PictureControlsReportAndAreSetSilently)
{
    // Any embedded file counts as found, so these controls are built with empty pictures.
    auto custom = makePluginUI (panelWith (juce::String (
        "<Parameter ID=\"knob\" Type=\"ImgKnob\" Min=\"0\" Max=\"1\" Width=\"64\" Height=\"64\"><ImgKnob KnobImage=\"@\" Frames=\"5\"/></Parameter>"
        "<Parameter ID=\"latch\" Type=\"ImgButton\" Width=\"20\" Height=\"20\"><ImgButton ButtonImage=\"@\" ButtonType=\"Latch\" Frames=\"2\"/></Parameter>"
        "<Parameter ID=\"push\" Type=\"ImgButton\" Width=\"20\" Height=\"20\"><ImgButton ButtonImage=\"@\"/></Parameter>"
        "<Parameter ID=\"single\" Type=\"SingleImgButton\" Width=\"20\" Height=\"20\"><SingleImgButton ButtonImage=\"@\"/></Parameter>"
        "<Parameter ID=\"fader\" Type=\"ImgSlider\" Min=\"0\" Max=\"1\" Width=\"20\" Height=\"200\"><ImgSlider SliderImage=\"@\"/></Parameter>"
        "<Parameter ID=\"meter\" Type=\"NeedleVuMeter\"><NeedleVuMeter NeedleImage=\"@\" Frames=\"5\"/></Parameter>"
        "<Parameter ID=\"anim\" Type=\"ImgAnimation\"><ImgAnimation AnimationImage=\"@\" Frames=\"5\"/></Parameter>")
        .replace ("@", "QuorixEditor.xml")));
    ReportLog customLog (*custom);

    auto& knob = *custom->imgKnobs[0];
    striptest::drag (knob, { 32.0f, 40.0f }, { 32.0f, 8.0f }); // 32 pixels up of a 128-pixel sweep
    ASSERT_FALSE (customLog.reports.empty());
    EXPECT_EQ (customLog.reports.back(), (Report { "Test", "knob", knob.getValue() }));
    // On a 0 to 1 range, 32 pixels of the 128-pixel sweep give about 0.25.
    EXPECT_NEAR (knob.getValue(), 0.25, 0.01);
    customLog.reports.clear();

    // The latch reports 1 and then 0. The push button, although renamed, reports 0 under its
    // layout id, unlike the text button earlier.
    clickCentre (*custom->imgButtons[0]);
    clickCentre (*custom->imgButtons[0]);
    custom->imgButtons[1]->setComponentID ("renamed"); // the momentary report keeps the layout id
    clickCentre (*custom->imgButtons[1]);
    clickCentre (*custom->singleImgButtons[0]);
    EXPECT_EQ (customLog.reports, (std::vector<Report> { { "Test", "latch", 1.0 }, { "Test", "latch", 0.0 },
                                                         { "Test", "push", 0.0 }, { "Test", "single", 0.0 } }));
    customLog.reports.clear();

    // None of these settings may report. Sliders, buttons, the meter and the animation all take
    // the value silently.
    custom->setParameterValue ("knob", 0.75);
    custom->setParameterValue ("latch", 1.0);
    custom->setParameterValue ("fader", 0.6);
    custom->setParameterValue ("meter", 0.5);
    custom->setParameterValue ("anim", 1.0);
    custom->setParameterValue ("single", 1.0);

    EXPECT_EQ (knob.getValue(), 0.75);
    EXPECT_TRUE (custom->imgButtons[0]->getToggleState());
    EXPECT_EQ (custom->imgSliders[0]->getValue(), 0.6);
    // With 5 frames, 0.5 maps to frame 2 of 0 to 4 on the meter, and 1.0 maps to the last frame,
    // 4, on the animation.
    EXPECT_EQ (custom->needleVuMeters[0]->getCurrentFrame(), std::optional<int> (2));
    EXPECT_EQ (custom->imgAnimations[0]->getCurrentFrame(), 4);
    // Pumping lets any asynchronous report arrive before the log is checked for emptiness.
    striptest::pumpMessages();
    EXPECT_TRUE (customLog.reports.empty());
}

TEST_F (PluginUIReports, NothingIsReportedBeforeTheCallbackIsSet)
{
    // With both callbacks cleared, the controls must still respond even though there is nowhere to
    // report.
    ui->onParameterChanged = nullptr;
    ui->onTabChanged = nullptr;

    clickCentre (toggle ("toggle_DSP1_Volume"));
    clickCentre (textButton ("btn_PresetStore"));
    striptest::click (*ui->findSlider ("sld_DSP2_Channel"), { 200.0f, 15.0f });
    ui->tabs->setCurrentTabIndex (3);

    // The toggle starts on, so one click turns it off. The click at x=200 moves the slider above
    // its default of 1.
    EXPECT_FALSE (toggle ("toggle_DSP1_Volume").getToggleState());
    EXPECT_GT (ui->findSlider ("sld_DSP2_Channel")->getValue(), 1.0);
}

TEST_F (PluginUIReports, TabChangesReportIndexAndName)
{
    std::vector<std::pair<int, juce::String>> tabs;
    // Tab reports go only to this callback, never into the parameter log.
    ui->onTabChanged = [&tabs] (int index, const juce::String& name) { tabs.emplace_back (index, name); };

    clickCentre (*ui->tabs->getTabbedButtonBar().getTabButton (4));
    ui->tabs->setCurrentTabIndex (2);
    ui->tabs->setCurrentTabIndex (2); // no change, no report

    EXPECT_EQ (tabs, (std::vector<std::pair<int, juce::String>> { { 4, "Globals" }, { 2, "Edit Engine" } }));
    EXPECT_TRUE (log.reports.empty());
}

TEST_F (PluginUIReports, KeyboardNotesBecomeMidiMessages)
{
    std::vector<juce::MidiMessage> messages;
    ui->onMidiMessage = [&messages] (const juce::MidiMessage& m) { messages.push_back (m); };
    // The UI turns notes into messages only while it listens to the keyboard state. It is removed
    // before the UI is destroyed.
    ui->keyboardState.addListener (ui.get());

    ui->keyboardState.noteOn (3, 60, 0.5f);
    ui->keyboardState.noteOff (3, 60, 1.0f);
    ui->keyboardState.removeListener (ui.get());

    ASSERT_EQ (messages.size(), 2u);
    EXPECT_EQ (messages[0].getRawDataSize(), 3);
    // The MIDI note-on status is 0x90 plus the channel minus one, so channel 3 gives 0x92.
    // Note-off likewise gives 0x82.
    EXPECT_EQ (messages[0].getRawData()[0], 0x92);
    EXPECT_EQ (messages[0].getRawData()[1], 60);
    EXPECT_EQ (messages[0].getRawData()[2], 63); // 0.5 x 127 truncated
    EXPECT_EQ (messages[1].getRawData()[0], 0x82);
    // A velocity of 1.0 scales to the full 127.
    EXPECT_EQ (messages[1].getRawData()[2], 127);
}
} // namespace
