/*
 * Checks how the layout builder turns PadXY, vuMeter and RockerSwitch parameters into widgets:
 * which attributes each reads, how values are parsed, and what an element missing or misspelt
 * leaves behind. The first tests build a PluginUI from a one-panel layout and inspect the widgets.
 * The PadMeterRockerReports fixture builds one of each and logs every onParameterChanged call.
 * That log shows what mouse use reports and that setParameterValue reports nothing.
 */
#include <gtest/gtest.h>

#include "tests/LayoutTestSupport.h"
#include "tests/WidgetTestSupport.h"
#include "ui/widgets/ZelRockerSwitch.h"

namespace
{
using namespace layouttest;

// An embedded 80 x 80 picture.
constexpr auto picture = "dsp1_80.png";

// Every "@" becomes the embedded picture's name, so a layout can point at a picture that really
// loads.
juce::String withPicture (const char* parameters)
{
    return panelWith (juce::String (parameters).replace ("@", picture));
}

TEST (LayoutBuilder, PadXYTakesItsPicturesMarginsAndStartsInTheMiddle)
{
    auto ui = makePluginUI (withPicture (
        "<Parameter ID=\"pad\" Label=\"Morph\" Type=\"PadXY\" PosX=\"10\" PosY=\"20\" Width=\"400\" Height=\"300\">"
        "  <PadXY KnobImage=\"@\" BackgroundImage=\"missing.png\" MarginX=\"10\" MarginY=\"5\"/></Parameter>"
        "<Parameter ID=\"noKnob\" Type=\"PadXY\"><PadXY KnobImage=\"missing.png\" BackgroundImage=\"@\"/></Parameter>"
        "<Parameter ID=\"noChild\" Type=\"PadXY\"/>"));

    // The pad whose knob picture is missing and the one with no PadXY child are both dropped,
    // while a missing background picture does not stop the first pad.
    ASSERT_EQ (ui->padsXY.size(), 1) << "a pad without its knob picture leaves no trace";
    EXPECT_EQ (ui->panels[0]->getNumChildComponents(), 1);

    auto& pad = *ui->padsXY[0];
    EXPECT_EQ (pad.getComponentID(), "pad");
    EXPECT_EQ (pad.getName(), "Morph");
    EXPECT_EQ (pad.getBounds(), juce::Rectangle<int> (10, 20, 400, 300));
    EXPECT_EQ (pad.getValueX(), 0.5f);
    EXPECT_EQ (pad.getValueY(), 0.5f);
    // A start of 0.5 on both axes puts the knob corner midway: 10 + (340 - 10) × 0.5 = 175 and 5 +
    // (250 - 5) × 0.5 = 127.5, shown as 127.
    EXPECT_EQ (pad.getKnobPosition(), juce::Point<int> (175, 127)); // travels 10..340 and 5..250
}

TEST (LayoutBuilder, VuMeterTakesColourSegmentsFlagsHoldTimeAndRange)
{
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"meter\" Label=\"Out\" Type=\"vuMeter\" PosX=\"5\" PosY=\"6\" Width=\"20\" Height=\"120\">"
        "  <vuMeter Color=\"0xFF102030\" Green=\"4\" Yellow=\"2\" Red=\"1\" LinearScale=\"true\" Reversed=\"yes\""
        "           HoldPeak=\"1\" HoldTime=\"3\" dbMin=\"-48.5\" dbMax=\"6\"/></Parameter>"
        "<Parameter ID=\"bare\" Type=\"vuMeter\"/>"
        "<Parameter ID=\"wrongCase\" Type=\"VuMeter\"><VuMeter/></Parameter>"));

    // The "VuMeter" spelling is not recognised, so only "meter" and "bare" are built.
    ASSERT_EQ (ui->vuMeters.size(), 2);
    auto& meter = *ui->vuMeters[0];
    EXPECT_EQ (meter.getComponentID(), "meter");
    EXPECT_EQ (meter.getName(), "Out");
    EXPECT_EQ (meter.getBounds(), juce::Rectangle<int> (5, 6, 20, 120));
    EXPECT_EQ (meter.colour, juce::Colour (0xFF102030));
    // Green 4, yellow 2 and red 1 make 7 segments, the last of them red.
    EXPECT_EQ (meter.getSegmentColours().size(), 7);
    EXPECT_EQ (meter.getSegmentColours()[6], juce::Colours::red);
    // "true", "yes" and "1" are all taken as set.
    EXPECT_TRUE (meter.linearScale && meter.reversed && meter.holdPeak);
    // HoldTime 3 gives 75 ticks, while the bare meter without HoldTime gets 25.
    EXPECT_EQ (meter.getHoldTicks(), 75);
    EXPECT_EQ (meter.dbMin, -48.0f); // read as an integer
    EXPECT_EQ (meter.dbMax, 6.0f);
    EXPECT_EQ (meter.level, 0.0f);

    auto& bare = *ui->vuMeters[1]; // the layout's counts replace the meter's own 7, 2, 1
    EXPECT_TRUE (bare.getSegmentColours().isEmpty());
    EXPECT_EQ (bare.colour, juce::Colour (0x00000000));
    EXPECT_FALSE (bare.linearScale || bare.reversed || bare.holdPeak);
    EXPECT_EQ (bare.getHoldTicks(), 25);
    EXPECT_EQ (bare.dbMin, 0.0f);
    EXPECT_EQ (bare.dbMax, 0.0f);
}

TEST (LayoutBuilder, RockerSwitchIsAToggleButtonWithItsLabels)
{
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"power\" Label=\"Power\" Type=\"RockerSwitch\" Default=\"1\" PosX=\"100\" PosY=\"50\" Width=\"80\" Height=\"24\">"
        "  <RockerSwitch OnLabel=\"Poly\" OffLabel=\"Mono\" LabelPosition=\"Left\"/></Parameter>"
        "<Parameter ID=\"plain\" Type=\"RockerSwitch\" Default=\"0.5\" PosX=\"100\" PosY=\"100\" Width=\"80\" Height=\"24\"/>"
        "<Parameter ID=\"off\" Label=\"Hold\" Type=\"RockerSwitch\" PosX=\"100\" PosY=\"150\" Width=\"80\" Height=\"24\"/>"));

    // All three rockers land among the toggle buttons, each a ZelRockerSwitch.
    ASSERT_EQ (ui->toggleButtons.size(), 3);
    auto* power = dynamic_cast<ZelRockerSwitch*> (ui->toggleButtons[0]);
    ASSERT_NE (power, nullptr);
    EXPECT_EQ (power->getComponentID(), "power");
    EXPECT_EQ (power->getName(), "Power");
    EXPECT_EQ (power->getButtonText(), "Power");
    EXPECT_EQ (power->getBounds(), juce::Rectangle<int> (100, 50, 80, 24));
    // Default 1 starts the switch on; "plain" below shows 0.5 does too, while "off" with no
    // Default starts off.
    EXPECT_TRUE (power->getToggleState());
    EXPECT_EQ (power->getOffLabel(), "Mono");
    EXPECT_EQ (power->getOnLabel(), "Poly");
    ASSERT_NE (attachedLabel (*ui, power), nullptr);
    EXPECT_EQ (attachedLabel (*ui, power)->getText(), "Power");
    EXPECT_TRUE (attachedLabel (*ui, power)->isAttachedOnLeft());

    auto* plain = dynamic_cast<ZelRockerSwitch*> (ui->toggleButtons[1]);
    EXPECT_TRUE (plain->getToggleState());
    // Without a RockerSwitch child the labels fall back to OFF and ON.
    EXPECT_EQ (plain->getOffLabel(), "OFF");
    EXPECT_EQ (plain->getOnLabel(), "ON");
    EXPECT_EQ (attachedLabel (*ui, plain), nullptr) << "no label text, no label";

    auto* hold = ui->toggleButtons[2];
    EXPECT_FALSE (hold->getToggleState());
    ASSERT_NE (attachedLabel (*ui, hold), nullptr);
    EXPECT_FALSE (attachedLabel (*ui, hold)->isAttachedOnLeft()) << "above by default";

    // Only "power" and "hold" have Label text, so two labels exist.
    EXPECT_EQ (ui->labels.size(), 2);
    WidgetTestSupport::snapshot (*ui->panels[0], "layout-rocker-switches");
}

class PadMeterRockerReports : public ::testing::Test
{
protected:
    // The pad reports through sld_X and sld_Y rather than its own ID; all three widgets sit at the
    // panel's origin.
    std::unique_ptr<PluginUI> ui = makePluginUI (withPicture (
        "<Parameter ID=\"pad\" Type=\"PadXY\" Width=\"200\" Height=\"200\">"
        "  <PadXY KnobImage=\"@\" MarginX=\"10\" MarginY=\"10\" ParameterID_X=\"sld_X\" ParameterID_Y=\"sld_Y\"/></Parameter>"
        "<Parameter ID=\"meter\" Type=\"vuMeter\" Width=\"20\" Height=\"100\"><vuMeter Green=\"8\" Red=\"2\"/></Parameter>"
        "<Parameter ID=\"rocker\" Type=\"RockerSwitch\" Width=\"80\" Height=\"24\"/>"));
    // Declared after ui so it is built second and can hook ui's onParameterChanged.
    ReportLog log { *ui };
};

TEST_F (PadMeterRockerReports, PadReportsXThenYForEveryMouseUpdate)
{
    // An 80-pixel knob: the corner travels 10..140 on both axes.
    auto& pad = *ui->padsXY[0];
    // The knob is centred on the pointer: x 115 puts the corner at 75, and (75 - 10) / 130 = 0.5;
    // y 50 puts it at 10, giving 0.0, while y 200 clamps to the far end, giving 1.0.
    const juce::Point<float> from { 0.0f, 200.0f }, to { 115.0f, 50.0f };
    pad.mouseDown (striptest::mouseEvent (pad, from, striptest::leftButton, from));
    pad.mouseDrag (striptest::mouseEvent (pad, to, striptest::leftButton, from, true));
    pad.mouseUp (striptest::mouseEvent (pad, to, striptest::leftButton, from, true));

    const auto x = (double) (75.0f - 10.0f) / 130.0f;
    // Down, drag and up each report X then Y, so six reports arrive.
    EXPECT_EQ (log.reports, (std::vector<Report> { { "Test", "sld_X", 0.0 }, { "Test", "sld_Y", 1.0 },
                                                   { "Test", "sld_X", x }, { "Test", "sld_Y", 0.0 },
                                                   { "Test", "sld_X", x }, { "Test", "sld_Y", 0.0 } }));
}

TEST_F (PadMeterRockerReports, RockerReportsItsStateAfterEachClick)
{
    auto& rocker = *ui->toggleButtons[0];
    clickCentre (rocker);
    clickCentre (rocker);
    striptest::click (rocker, { 10.0f, 10.0f }, striptest::rightButton);

    // The two left clicks report on then off; the right click changes and reports nothing.
    EXPECT_EQ (log.reports, (std::vector<Report> { { "Test", "rocker", 1.0 }, { "Test", "rocker", 0.0 } }));
}

TEST_F (PadMeterRockerReports, SetParameterValueMovesOnlyTheRockerAndReportsNothing)
{
    // 0.5 counts as on for the rocker; the pad's own ID, its X parameter ID and the meter's ID all
    // leave their widgets where they were.
    ui->setParameterValue ("rocker", 0.5);
    ui->setParameterValue ("pad", 1.0);
    ui->setParameterValue ("sld_X", 1.0);
    ui->setParameterValue ("meter", 1.0);

    EXPECT_TRUE (ui->toggleButtons[0]->getToggleState());
    EXPECT_EQ (ui->padsXY[0]->getValueX(), 0.5f);
    EXPECT_EQ (ui->vuMeters[0]->level, 0.0f);

    ui->setParameterValue ("rocker", 0.0);
    EXPECT_FALSE (ui->toggleButtons[0]->getToggleState());

    // Pumping messages makes sure no report was merely queued for later.
    striptest::pumpMessages();
    EXPECT_TRUE (log.reports.empty());
}
} // namespace
