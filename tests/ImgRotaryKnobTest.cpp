/*
 * Checks ImgRotaryKnob: which strip frame a value selects, how the slider is set up, what layout
 * ranges and mouse gestures do, and how drag sensitivity scales with control size, compared
 * against ImgVerticalSlider. The frame is the value's proportion of the range times frames − 1,
 * truncated and clamped. Drawing is checked by reading frame indices back from snapshots. The
 * KnobInteraction fixture listens to the knob the same way the layout wires it, so the tests can
 * check what was reported as well as the final value.
 */
#include <gtest/gtest.h>

#include "tests/StripTestSupport.h"
#include "ui/widgets/ImgRotaryKnob.h"
#include "ui/widgets/ImgVerticalSlider.h"

#include <limits>

using namespace striptest;

namespace
{
constexpr int frameSize = 16;

struct KnobFrameCase
{
    const char* name;
    double minimum, maximum, interval;
    int frames;
    double value;
    int expectedFrame;
};

// Names each case in gtest output.
void PrintTo (const KnobFrameCase& c, std::ostream* os) { *os << c.name; }

class KnobFrames : public ::testing::TestWithParam<KnobFrameCase> {};

TEST_P (KnobFrames, DrawsTheFrameOfItsValueAtTheTopLeft)
{
    const auto& c = GetParam();
    ImgRotaryKnob knob (makeStrip (juce::jmax (1, c.frames), frameSize, frameSize), c.frames);
    knob.setBounds (0, 0, frameSize, frameSize);
    knob.setLayoutRange (c.minimum, c.maximum, c.interval, c.minimum);
    knob.setValue (c.value, juce::dontSendNotification);

    EXPECT_EQ (drawnFrameAt (knob, frameSize / 2, frameSize / 2), c.expectedFrame);
    EXPECT_EQ (knob.getCurrentFrame(), c.expectedFrame);
}

const auto nan = std::numeric_limits<double>::quiet_NaN();
const auto inf = std::numeric_limits<double>::infinity();

// With 5 frames, 0.9999 × 4 = 3.9996 truncates to 3 and 0.7499 × 4 to 2. For −64 to 63, 0 sits at
// 64 / 127 × 4 ≈ 2.02, giving frame 2. For 0 to 127 with 8 frames, 126 / 127 × 7 ≈ 6.94, giving
// frame 6. A zero-width range and not-a-number both give frame 0.
INSTANTIATE_TEST_SUITE_P (ImgRotaryKnob, KnobFrames, ::testing::Values (
    KnobFrameCase { "minimum", 0, 1, 0, 5, 0.0, 0 },
    KnobFrameCase { "maximum", 0, 1, 0, 5, 1.0, 4 },
    KnobFrameCase { "halfway", 0, 1, 0, 5, 0.5, 2 },
    KnobFrameCase { "justBelowMaximumTruncates", 0, 1, 0, 5, 0.9999, 3 },
    KnobFrameCase { "justBelowAFrameTruncates", 0, 1, 0, 5, 0.7499, 2 },
    KnobFrameCase { "onAFrame", 0, 1, 0, 5, 0.75, 3 },
    KnobFrameCase { "bipolarMinimum", -64, 63, 1, 5, -64, 0 },
    KnobFrameCase { "bipolarCentre", -64, 63, 1, 5, 0, 2 },
    KnobFrameCase { "bipolarMaximum", -64, 63, 1, 5, 63, 4 },
    KnobFrameCase { "midiRangeTop", 0, 127, 1, 8, 127, 7 },
    KnobFrameCase { "midiRangeOneBelowTop", 0, 127, 1, 8, 126, 6 },
    KnobFrameCase { "valueAboveRangeIsClamped", 0, 1, 0, 5, 1e300, 4 },
    KnobFrameCase { "infiniteValue", 0, 1, 0, 5, inf, 4 },
    KnobFrameCase { "notANumberValue", 0, 1, 0, 5, nan, 0 },
    KnobFrameCase { "zeroWidthRange", 5, 5, 0, 5, 5, 0 },
    KnobFrameCase { "oneFrame", 0, 1, 0, 1, 1.0, 0 },
    KnobFrameCase { "zeroFramesActsAsOne", 0, 1, 0, 0, 1.0, 0 }));

TEST (ImgRotaryKnob, IsConfiguredAsAPlainDragKnobWithoutText)
{
    ImgRotaryKnob knob (makeStrip (5, frameSize, frameSize), 5);

    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_FALSE (knob.getSliderSnapsToMousePosition());
    EXPECT_EQ (knob.getMinimum(), 0.0);
    EXPECT_EQ (knob.getMaximum(), 1.0);
    EXPECT_EQ (knob.getMouseDragSensitivity(), 128);
    // With no suffix the value text is empty; setting a suffix gives the suffix alone, without the
    // number.
    EXPECT_EQ (knob.getTextFromValue (0.5), "");

    knob.setTextValueSuffix (" dB");
    EXPECT_EQ (knob.getTextFromValue (0.5), " dB");
}

// The default becomes both the current value and the double-click value. Setting it must not fire
// onValueChange.
TEST (ImgRotaryKnob, LayoutRangeSetsDefaultWithoutReporting)
{
    ImgRotaryKnob knob (makeStrip (5, frameSize, frameSize), 5);
    int reports = 0;
    knob.onValueChange = [&] { ++reports; };

    knob.setLayoutRange (0, 127, 1, 64);

    EXPECT_EQ (knob.getValue(), 64.0);
    EXPECT_EQ (knob.getInterval(), 1.0);
    EXPECT_TRUE (knob.isDoubleClickReturnEnabled());
    EXPECT_EQ (knob.getDoubleClickReturnValue(), 64.0);
    EXPECT_EQ (reports, 0);
}

// In a 48 × 32 control, the 16-pixel frame sits at the top left once, and everything beyond it
// stays transparent.
TEST (ImgRotaryKnob, FrameShowsOnceAtNaturalSizeInALargerControl)
{
    ImgRotaryKnob knob (makeStrip (5, frameSize, frameSize), 5);
    knob.setBounds (0, 0, frameSize * 3, frameSize * 2);
    knob.setValue (1.0, juce::dontSendNotification);

    const auto image = snapshot (knob);
    EXPECT_EQ (frameAtPixel (image, 0, 0), 4);
    EXPECT_EQ (frameAtPixel (image, frameSize - 1, frameSize - 1), 4);
    EXPECT_EQ (image.getPixelAt (frameSize, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (0, frameSize).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (frameSize * 3 - 1, frameSize * 2 - 1).getAlpha(), 0);
}

TEST (ImgRotaryKnob, RowsBelowTheLastWholeFrameAreNeverShown)
{
    // The strip is 3 rows taller than 5 whole frames, yet the frame height stays 16, so the
    // leftover rows never enlarge a frame or show below it.
    ImgRotaryKnob knob (makeStrip (5, frameSize, frameSize, 3), 5);
    knob.setBounds (0, 0, frameSize, frameSize + 3);
    knob.setValue (1.0, juce::dontSendNotification);

    EXPECT_EQ (knob.getStrip().getFrameHeight(), frameSize);
    const auto image = snapshot (knob);
    EXPECT_EQ (frameAtPixel (image, 2, frameSize - 1), 4);
    EXPECT_EQ (image.getPixelAt (2, frameSize).getAlpha(), 0);
}

TEST (ImgRotaryKnob, DisabledKnobOrKnobOnDisabledPanelIsFaded)
{
    juce::Component panel;
    panel.setBounds (0, 0, 100, 100);
    ImgRotaryKnob knob (makeStrip (5, frameSize, frameSize), 5);
    knob.setBounds (0, 0, frameSize, frameSize);
    panel.addAndMakeVisible (knob);

    EXPECT_EQ (snapshot (knob).getPixelAt (4, 4).getAlpha(), 255);

    knob.setEnabled (false);
    // An alpha of about 51 of 255 is 20% opacity. The fade applies whether the knob itself or its
    // parent is disabled.
    EXPECT_NEAR (snapshot (knob).getPixelAt (4, 4).getAlpha(), 51, 2);

    knob.setEnabled (true);
    panel.setEnabled (false);
    EXPECT_NEAR (snapshot (knob).getPixelAt (4, 4).getAlpha(), 51, 2);
}

TEST (ImgRotaryKnob, StripsWithoutDrawableFramesDrawNothing)
{
    ImgRotaryKnob noImage ({}, 5);
    ImgRotaryKnob moreFramesThanRows (makeStrip (1, frameSize, 4), 10);

    for (auto* knob : { &noImage, &moreFramesThanRows })
    {
        knob->setBounds (0, 0, frameSize, frameSize);
        knob->setValue (0.7, juce::dontSendNotification);
        const auto image = snapshot (*knob);
        EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
    }

    EXPECT_EQ (noImage.getStrip().getFrameWidth(), 0);
    EXPECT_EQ (noImage.getStrip().getFrameHeight(), 0);
    // A missing image gives 0 × 0 frames, and 4 rows cut into 10 frames give a frame height of 0,
    // so neither knob draws anything.
    EXPECT_EQ (moreFramesThanRows.getStrip().getFrameHeight(), 0);
}

// A knob on a panel, wired like the layout builds it, recording what its listener hears.
class KnobInteraction : public ::testing::Test, private juce::Slider::Listener
{
protected:
    KnobInteraction()
    {
        knob.setBounds (0, 0, 40, 40);
        // Range 0 to 1 with no step and 0.25 as the default. At 40 × 40 the drag sensitivity stays
        // at 128 pixels.
        knob.setLayoutRange (0.0, 1.0, 0.0, 0.25);
        knob.setDragSensitivityForSize (40, 40);
        knob.addListener (this);
    }

    void sliderValueChanged (juce::Slider* s) override { reported.add (s->getValue()); }

    ImgRotaryKnob knob { makeStrip (5, frameSize, frameSize), 5 };
    juce::Array<double> reported;
};

TEST_F (KnobInteraction, DraggingUpOrRightTurnsItOverTheSensitivityDistance)
{
    // 32 pixels up and 32 to the right count together as 64 of 128 pixels, which is half the
    // range: 0.25 + 0.5 = 0.75, which is frame 3 of 5. The drag 500 pixels down then clamps to 0.
    drag (knob, { 20, 20 }, { 20 + 32, 20 - 32 }); // 64 pixels of a 128-pixel sweep

    EXPECT_DOUBLE_EQ (knob.getValue(), 0.75);
    ASSERT_FALSE (reported.isEmpty());
    EXPECT_DOUBLE_EQ (reported.getLast(), 0.75);
    EXPECT_EQ (drawnFrameAt (knob, 8, 8), 3);

    drag (knob, { 20, 20 }, { 20, 20 + 500 });
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.0);
    EXPECT_EQ (drawnFrameAt (knob, 8, 8), 0);
}

TEST_F (KnobInteraction, DoubleClickOrAltClickReturnsToTheDefault)
{
    knob.setValue (0.9, juce::dontSendNotification);
    knob.mouseDoubleClick (mouseEvent (knob, { 20, 20 }, leftButton, { 20, 20 }, false, 2));
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.25);
    EXPECT_EQ (reported, juce::Array<double> { 0.25 });

    knob.setValue (0.9, juce::dontSendNotification);
    // Alt with the left button returns the value to the default the same way a double-click does.
    // The second report brings the count to 2.
    const auto altLeft = leftButton.withFlags (juce::ModifierKeys::altModifier);
    knob.mouseDown (mouseEvent (knob, { 20, 20 }, altLeft, { 20, 20 }));
    knob.mouseUp (mouseEvent (knob, { 20, 20 }, altLeft, { 20, 20 }));
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.25);
    EXPECT_EQ (reported.size(), 2);
}

TEST_F (KnobInteraction, ZeroWidthRangeNeitherMovesNorReports)
{
    // With minimum, maximum and default all 3, a drag or a wheel turn must neither change the
    // value nor report anything.
    knob.setLayoutRange (3.0, 3.0, 1.0, 3.0);
    reported.clear();

    drag (knob, { 20, 20 }, { 60, -20 });
    knob.mouseWheelMove (mouseEvent (knob, { 20, 20 }, {}, { 20, 20 }), juce::MouseWheelDetails { 0.0f, 1.0f, false, false, false });

    EXPECT_EQ (knob.getValue(), 3.0);
    EXPECT_TRUE (reported.isEmpty());
    EXPECT_EQ (drawnFrameAt (knob, 8, 8), 0);
}

// 32 pixels to the right give 32 / 128 = 0.25, which shows that a drag from a not-a-number value
// starts from the minimum, 0. A wheel turn from not-a-number must likewise report only numbers.
TEST_F (KnobInteraction, GesturesFromANotANumberValueReportNumbers)
{
    knob.setValue (std::numeric_limits<double>::quiet_NaN(), juce::dontSendNotification);
    drag (knob, { 20, 20 }, { 20 + 32, 20 });

    ASSERT_FALSE (reported.isEmpty());
    EXPECT_DOUBLE_EQ (reported.getLast(), 0.25);

    knob.setValue (std::numeric_limits<double>::quiet_NaN(), juce::dontSendNotification);
    reported.clear();
    knob.mouseWheelMove (mouseEvent (knob, { 20, 20 }, {}, { 20, 20 }), juce::MouseWheelDetails { 0.0f, 1.0f, false, false, false });

    ASSERT_FALSE (reported.isEmpty());
    for (auto v : reported)
        EXPECT_FALSE (std::isnan (v));
}

struct SensitivityCase
{
    int width, height, knobPixels, sliderPixels;
};

class DragSensitivity : public ::testing::TestWithParam<SensitivityCase> {};

// The knob takes the larger of 128 and its bigger side: 30 × 200 gives 200. The slider takes its
// bigger side capped at 128: 40 × 30 gives 40. A 0 × 0 size still gives the slider 1, never 0.
TEST_P (DragSensitivity, KnobTakesAtLeast128AndTheSliderAtMost128)
{
    const auto& c = GetParam();
    ImgRotaryKnob knob ({}, 1);
    knob.setDragSensitivityForSize (c.width, c.height);
    EXPECT_EQ (knob.getMouseDragSensitivity(), c.knobPixels);

    ImgVerticalSlider slider;
    slider.setDragSensitivityForSize (c.width, c.height);
    EXPECT_EQ (slider.getMouseDragSensitivity(), c.sliderPixels);
}

INSTANTIATE_TEST_SUITE_P (ImgSliders, DragSensitivity, ::testing::Values (
    SensitivityCase { 40, 30, 128, 40 },
    SensitivityCase { 30, 200, 200, 128 },
    SensitivityCase { 128, 128, 128, 128 },
    SensitivityCase { 0, 0, 128, 1 }));
}
