/*
 * Tests of ImgVerticalSlider, a vertical slider drawn as a thumb image that moves over the
 * control's height. A parameterised table checks that the computed thumb top and the drawn thumb
 * top both match the value's share of the travel. Single tests cover the slider style, drag
 * sensitivity, double-click return to a value and raising itself above siblings on mouse enter.
 * The thumb is a solid block of one colour, so its drawn position is found by scanning a snapshot
 * column for that colour.
 */
#include <gtest/gtest.h>

#include "tests/StripTestSupport.h"
#include "ui/widgets/ImgVerticalSlider.h"

using namespace striptest;

namespace
{
const juce::Colour thumbColour { 0xff20c0ff };
// Thumb travel is controlHeight - thumbHeight = 80 pixels, which is the thumb top expected at the
// minimum.
constexpr int controlWidth = 20, controlHeight = 100, thumbHeight = 20;

// The first row from the top that shows the thumb, or -1.
int drawnThumbTop (juce::Component& c)
{
    const auto image = snapshot (c);

    for (int y = 0; y < image.getHeight(); ++y)
        if (closeTo (image.getPixelAt (controlWidth / 2, y), thumbColour))
            return y;

    return -1;
}

// expectedTop is measured downward from the top: the minimum gives 80 and the maximum gives 0.
struct ThumbCase
{
    const char* name;
    double minimum, maximum, value;
    int expectedTop;
};

void PrintTo (const ThumbCase& c, std::ostream* os) { *os << c.name; }

class ThumbPosition : public ::testing::TestWithParam<ThumbCase> {};

TEST_P (ThumbPosition, ThumbIsDrawnAtItsShareOfTheTravel)
{
    const auto& c = GetParam();
    ImgVerticalSlider slider;
    slider.setBounds (0, 0, controlWidth, controlHeight);
    slider.setThumbImage (makeSolidImage (controlWidth, thumbHeight, thumbColour), controlHeight);
    // The fourth argument is the value a double click returns to, as the double-click test shows.
    // Here it is set to the minimum.
    slider.setLayoutRange (c.minimum, c.maximum, 0.0, c.minimum);
    slider.setValue (c.value, juce::dontSendNotification);

    EXPECT_EQ (slider.getThumbTravel(), controlHeight - thumbHeight);
    EXPECT_EQ (slider.getThumbY(), c.expectedTop);
    EXPECT_EQ (drawnThumbTop (slider), c.expectedTop);
}

// Worked values: 0.26 of 80 is 20.8, so the top is 80 - 20.8 = 59.2, truncated to 59. A value of
// 15 in 10..20 is half the range, giving 40. A zero-width range puts the thumb at the bottom.
INSTANTIATE_TEST_SUITE_P (ImgVerticalSlider, ThumbPosition, ::testing::Values (
    ThumbCase { "bottomAtMinimum", 0, 1, 0.0, 80 },
    ThumbCase { "topAtMaximum", 0, 1, 1.0, 0 },
    ThumbCase { "middle", 0, 1, 0.5, 40 },
    ThumbCase { "truncated", 0, 1, 0.26, 59 },
    ThumbCase { "wideRangeTop", 0, 127, 127, 0 },
    ThumbCase { "wideRangeBottom", 0, 127, 0, 80 },
    ThumbCase { "offsetRangeMiddle", 10, 20, 15, 40 },
    ThumbCase { "zeroWidthRange", 4, 4, 4, 80 }));

// With no thumb image the travel is 0 and the middle column stays fully transparent, sampled every
// 5 rows.
TEST (ImgVerticalSlider, IsALinearVerticalSliderWithoutTextOrTrack)
{
    ImgVerticalSlider slider;
    slider.setBounds (0, 0, controlWidth, controlHeight);

    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_FALSE (slider.getSliderSnapsToMousePosition());
    EXPECT_EQ (slider.getThumbTravel(), 0);

    const auto image = snapshot (slider);
    for (int y = 0; y < controlHeight; y += 5)
        ASSERT_EQ (image.getPixelAt (controlWidth / 2, y).getAlpha(), 0) << "row " << y;
}

TEST (ImgVerticalSlider, DragMovesTheValueOverTheSensitivityDistance)
{
    ImgVerticalSlider slider;
    slider.setBounds (0, 0, controlWidth, controlHeight);
    slider.setThumbImage (makeSolidImage (controlWidth, thumbHeight, thumbColour), controlHeight);
    slider.setLayoutRange (0.0, 1.0, 0.0, 0.0);
    // The test expects sensitivity taken from this size to span 100 pixels. A 50-pixel drag
    // therefore covers half the range.
    slider.setDragSensitivityForSize (controlWidth, controlHeight);
    juce::Array<double> reported;
    slider.onValueChange = [&] { reported.add (slider.getValue()); };

    drag (slider, { 10, 90 }, { 10, 40 }); // 50 of 100 pixels up

    EXPECT_DOUBLE_EQ (slider.getValue(), 0.5);
    ASSERT_FALSE (reported.isEmpty());
    EXPECT_DOUBLE_EQ (reported.getLast(), 0.5);
    // A thumb top of 40 matches the table's row for 0.5.
    EXPECT_EQ (drawnThumbTop (slider), 40);
}

TEST (ImgVerticalSlider, DoubleClickReturnsToTheDefaultAndReportsLater)
{
    ImgVerticalSlider slider;
    slider.setLayoutRange (0.0, 1.0, 0.0, 0.3);
    slider.setValue (0.8, juce::dontSendNotification);
    int reports = 0;
    slider.onValueChange = [&] { ++reports; };

    // A double click with click count 2 sets 0.3 at once, but the value-change report is expected
    // only after the message loop runs.
    slider.mouseDoubleClick (mouseEvent (slider, { 5, 5 }, leftButton, { 5, 5 }, false, 2));

    EXPECT_DOUBLE_EQ (slider.getValue(), 0.3);
    EXPECT_EQ (reports, 0);
    // Running the message loop delivers the deferred notification.
    pumpMessages();
    EXPECT_EQ (reports, 1);
}

// No return value was given through setLayoutRange, so the double click must leave 0.8 unchanged.
TEST (ImgVerticalSlider, DoubleClickDoesNothingWithoutAReturnValue)
{
    ImgVerticalSlider slider;
    slider.setValue (0.8, juce::dontSendNotification);

    slider.mouseDoubleClick (mouseEvent (slider, { 5, 5 }, leftButton, { 5, 5 }, false, 2));

    EXPECT_DOUBLE_EQ (slider.getValue(), 0.8);
}

TEST (ImgVerticalSlider, MouseEnterBringsItAboveItsSiblings)
{
    juce::Component panel;
    ImgVerticalSlider slider;
    juce::Component sibling;
    panel.addAndMakeVisible (slider);
    panel.addAndMakeVisible (sibling);

    // The slider was added first, at index 0. Mouse enter should move it to the front, index 1 of
    // 2.
    slider.mouseEnter (mouseEvent (slider, { 5, 5 }, {}, { 5, 5 }));

    EXPECT_EQ (panel.getIndexOfChildComponent (&slider), 1);
}
}
