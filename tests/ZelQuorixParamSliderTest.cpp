/*
 * Exercises an integer slider drawn as a caption over a bar with a thumb, built from a width, a
 * maximum, an id and a label. SliderFixture counts onValueChange calls and pumps messages before
 * reading the count, since those calls arrive asynchronously. Suites check the geometry derived
 * from the maximum, that setIntValue clamps without notifying, that a drag picks slider or
 * scrolling once and marks its choice for the viewport, that a maximum of 1 acts as a click
 * switch, that a double-click on the caption asks for typed entry, how typed text is parsed and
 * clamped, and what gets painted and repainted.
 */
#include <gtest/gtest.h>

#include "tests/WidgetTestSupport.h"
#include "tests/support/RepaintRecorder.h"
#include "ui/widgets/ZelQuorixParamSlider.h"

using namespace WidgetTestSupport;

namespace
{
// Counts the slider's onValueChange calls, which the framework delivers asynchronously.
struct SliderFixture
{
    explicit SliderFixture (int maxValue, juce::String label = "Cutoff", int width = 200)
        : slider (width, maxValue, 7, "syn_cut", std::move (label))
    {
        slider.onValueChange = [this] { ++valueChanges; };
    }

    int settledValueChanges()
    {
        // Gives pending changes 30 ms of messages to arrive before the count is read.
        pumpMessages (30);
        return valueChanges;
    }

    ZelQuorixParamSlider slider;
    int valueChanges = 0;
};

//==============================================================================
struct GeometryCase
{
    // barWidth and thumbWidth are the expected sizes; enabled says whether the maximum leaves any
    // range.
    int width, maxValue;
    int barWidth, thumbWidth;
    bool enabled;
};

void PrintTo (const GeometryCase& c, std::ostream* os) { *os << "width " << c.width << ", max " << c.maxValue; }

class ParamSliderGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P (ParamSliderGeometry, BarThumbAndDragSensitivityFollowTheMaximum)
{
    const auto& c = GetParam();
    ZelQuorixParamSlider slider (c.width, c.maxValue, 3, "id", "Name");

    EXPECT_EQ (slider.getWidth(), c.width);
    EXPECT_EQ (slider.getHeight(), 55);
    EXPECT_EQ (slider.isEnabled(), c.enabled);
    // Drag sensitivity is the thumb's travel: at 200 wide with a maximum of 127, 200 - 25 = 175
    // pixels span the whole range.
    EXPECT_EQ (slider.getMouseDragSensitivity(), c.barWidth - c.thumbWidth);

    // At value 0 the thumb sits 2 pixels in, from y 22 with a height of 31, whatever the maximum.
    EXPECT_EQ (slider.getThumbBounds(), juce::Rectangle<int> (2, 22, c.thumbWidth, 31));

    slider.setIntValue (c.maxValue);
    // A maximum of zero or less leaves 0 as the only value.
    const auto top = juce::jmax (0, c.maxValue);
    EXPECT_EQ (slider.getIntValue(), top);
    // At the top the thumb stops 2 pixels short of the bar's end, 200 - 25 - 2 = 173 for a maximum
    // of 127; with no range it stays at 2.
    EXPECT_EQ (slider.getThumbBounds().getX(), top > 0 ? c.barWidth - c.thumbWidth - 2 : 2);

    // The descriptor may say anything: paint and every mouse path must survive it.
    snapshot (slider, "param-slider-max" + juce::String (c.maxValue));
    slider.mouseDown (clickAt (slider, { 10, 40 }));
    slider.mouseDrag (mouseEvent (slider, { { 60, 40 }, { 10, 40 } }));
    slider.mouseUp (clickAt (slider, { 10, 10 }, 2));
    slider.mouseUp (clickAt (slider, { 10, 40 }));
    // Only the switch ends somewhere else: the final single click turns it from 1 to 0, while the
    // others stay at their top.
    EXPECT_EQ (slider.getIntValue(), c.maxValue == 1 ? 0 : top);
}

INSTANTIATE_TEST_SUITE_P (Maximums, ParamSliderGeometry, ::testing::Values (
    GeometryCase { 200, 127, 200, 25, true },   // thumb is an eighth of the bar
    GeometryCase { 200, 7, 200, 25, true },     // 200 / 8 both ways
    GeometryCase { 200, 3, 200, 50, true },     // thumb is a quarter: one step of four
    GeometryCase { 200, 1, 50, 25, true },      // switch: a quarter-width bar
    GeometryCase { 200, 0, 50, 25, false },     // fixed at 0: drawn as a switch that is off
    GeometryCase { 200, -5, 50, 25, false }));

//==============================================================================
TEST (ParamSlider, SetIntValueNeverNotifiesAndStaysInRange)
{
    SliderFixture f (127);

    // setIntValue clamps to 0..127: 500 gives 127 and -3 gives 0.
    f.slider.setIntValue (64);
    EXPECT_EQ (f.slider.getIntValue(), 64);
    EXPECT_EQ (f.slider.getValue(), 64.0);

    f.slider.setIntValue (500);
    EXPECT_EQ (f.slider.getIntValue(), 127);
    EXPECT_EQ (f.slider.getValue(), 127.0);

    f.slider.setIntValue (-3);
    EXPECT_EQ (f.slider.getIntValue(), 0);
    EXPECT_EQ (f.slider.getValue(), 0.0);

    // None of these calls sends onValueChange, even once pending messages have been delivered.
    EXPECT_EQ (f.settledValueChanges(), 0);
}

//==============================================================================
struct DragCase
{
    const char* name;
    std::vector<juce::Point<float>> moves; // offsets from the press point, in order
    int expectedValue;
    // The flag expected during the drag: true when the slider took the gesture, false when it was
    // left to scrolling.
    bool sliderKeepsGesture;
};

void PrintTo (const DragCase& c, std::ostream* os) { *os << c.name; }

class ParamSliderDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P (ParamSliderDrag, DirectionIsDecidedOnceAtTheStartOfADrag)
{
    const auto& c = GetParam();
    SliderFixture f (127);
    f.slider.setIntValue (50);
    const juce::Point<float> press { 100, 40 };

    f.slider.mouseDown (clickAt (f.slider, press));

    for (auto offset : c.moves)
        f.slider.mouseDrag (mouseEvent (f.slider, { press + offset, press, 1, true }));

    EXPECT_EQ (f.slider.getIntValue(), c.expectedValue);
    EXPECT_EQ ((int) f.slider.getValue(), c.expectedValue);
    // Moves of 2 pixels decide nothing, so the value stays 50 and the flag false; the first larger
    // move decides: (3, 0) goes to the slider, and later moves, even (35, 40), set the value from
    // x alone, while (1, 3) or the tie (5, -5) go to scrolling, and later horizontal moves change
    // nothing.
    EXPECT_EQ (f.slider.getViewportIgnoreDragFlag(), c.sliderKeepsGesture);

    f.slider.mouseUp (mouseEvent (f.slider, { press + c.moves.back(), press, 1, true }));
    // Releasing always clears the flag.
    EXPECT_FALSE (f.slider.getViewportIgnoreDragFlag());
    EXPECT_EQ (f.slider.getIntValue(), c.expectedValue);
    // onValueChange arrives only when the drag left the value away from 50.
    EXPECT_EQ (f.settledValueChanges() > 0, c.expectedValue != 50);
}

// The full range of 127 takes barWidth - thumbWidth = 175 pixels.
INSTANTIATE_TEST_SUITE_P (Gestures, ParamSliderDrag, ::testing::Values (
    DragCase { "tiny", { { 2, 2 }, { -2, 1 } }, 50, false },
    DragCase { "right", { { 3, 0 }, { 35, 1 } }, 75, true },         // 50 + 127 * 35 / 175 = 75.4
    DragCase { "left", { { -3, 0 }, { -70, 0 } }, 0, true },         // clamps at 0
    DragCase { "farRight", { { 3, 0 }, { 500, 0 } }, 127, true },
    DragCase { "diagonalScrolls", { { 1, 3 }, { 100, 3 }, { 150, 0 } }, 50, false },
    DragCase { "laterVerticalKeepsSlider", { { 3, 0 }, { 35, 40 } }, 75, true },
    DragCase { "verticalBeatsHorizontal", { { 5, -5 }, { 60, -5 } }, 50, false }),
    CaseName());

TEST (ParamSlider, DisabledParentStopsDragsButKeepsTheDecision)
{
    juce::Component parent;
    SliderFixture f (127);
    parent.addAndMakeVisible (f.slider);
    parent.setEnabled (false);
    f.slider.setIntValue (50);

    f.slider.mouseDown (clickAt (f.slider, { 100, 40 }));
    f.slider.mouseDrag (mouseEvent (f.slider, { { 150, 40 }, { 100, 40 }, 1, true }));

    // The disabled parent keeps the value at 50, yet the 50-pixel horizontal move still hands the
    // gesture to the slider, which sets the viewport flag.
    EXPECT_TRUE (f.slider.getViewportIgnoreDragFlag());
    EXPECT_EQ (f.slider.getIntValue(), 50);
}

//==============================================================================
TEST (ParamSlider, ASwitchTogglesOnEveryClickButTheSecondOfADoubleClick)
{
    SliderFixture f (1);
    int typedEntryRequests = 0;
    // Counts typed-entry requests, which a switch must never make.
    f.slider.onValueBoxClicked = [&] (int, const juce::String&) { ++typedEntryRequests; };

    // Each pair is a click count and the value expected after that release: counts 1 and 3 toggle
    // and count 2 does not, so a double-click toggles once and a triple-click twice.
    const std::vector<std::pair<int, int>> clicksAndExpectedValue {
        { 1, 1 },                     // a click
        { 1, 0 }, { 2, 0 },           // a double-click toggles once
        { 1, 1 }, { 2, 1 }, { 3, 0 }  // a triple-click twice
    };

    for (auto [clicks, expected] : clicksAndExpectedValue)
    {
        f.slider.mouseUp (clickAt (f.slider, { 10, 10 }, clicks));
        EXPECT_EQ (f.slider.getIntValue(), expected) << "click count " << clicks;
        EXPECT_EQ (f.slider.getValue(), (double) expected);
    }

    EXPECT_GT (f.settledValueChanges(), 0);
    EXPECT_EQ (typedEntryRequests, 0);

    // A release marked as dragged, 20 pixels from its press, leaves the switch at 0.
    f.slider.mouseUp (mouseEvent (f.slider, { { 30, 40 }, { 10, 40 }, 1, true }));
    EXPECT_EQ (f.slider.getIntValue(), 0) << "a drag is not a click";
}

//==============================================================================
struct ValueBoxCase
{
    int maxValue;
    juce::String label;
    juce::Point<float> position;
    // Whether the double-click should call onValueBoxClicked.
    bool requestsTypedEntry;
};

void PrintTo (const ValueBoxCase& c, std::ostream* os)
{
    *os << "max " << c.maxValue << ", label '" << c.label << "' at " << c.position.toString();
}

class ParamSliderValueBox : public ::testing::TestWithParam<ValueBoxCase> {};

TEST_P (ParamSliderValueBox, ADoubleClickOnTheCaptionOfA127SliderAsksForTypedEntry)
{
    const auto& c = GetParam();
    SliderFixture f (c.maxValue, c.label);
    f.slider.setIntValue (42);

    std::vector<std::pair<int, juce::String>> requests;
    f.slider.onValueBoxClicked = [&] (int value, const juce::String& label) { requests.emplace_back (value, label); };

    f.slider.mouseUp (clickAt (f.slider, c.position, 1));
    f.slider.mouseUp (clickAt (f.slider, c.position, 2));

    // A single request carries the current value 42 and the label as given, even an empty one.
    if (c.requestsTypedEntry)
    {
        ASSERT_EQ (requests.size(), 1u);
        EXPECT_EQ (requests[0].first, 42);
        EXPECT_EQ (requests[0].second, c.label);
    }
    else
    {
        EXPECT_TRUE (requests.empty());
    }

    // The value is untouched; with a maximum of 0, the earlier setIntValue (42) already clamped it
    // to 0.
    EXPECT_EQ (f.slider.getIntValue(), juce::jmin (42, c.maxValue));
}

INSTANTIATE_TEST_SUITE_P (Positions, ParamSliderValueBox, ::testing::Values (
    ValueBoxCase { 127, "Cutoff", { 10, 10 }, true },
    ValueBoxCase { 127, "Cutoff", { 0, 0 }, true },
    ValueBoxCase { 127, "Cutoff", { 199.4f, 19.4f }, true },   // rounds to (199, 19): inside
    ValueBoxCase { 127, "Cutoff", { 10, 19.6f }, false },      // rounds to 20: the bar
    ValueBoxCase { 127, "Cutoff", { 10, 40 }, false },
    ValueBoxCase { 127, "", { 10, 10 }, true },                // no caption drawn, still requested
    ValueBoxCase { 64, "Cutoff", { 10, 10 }, false },
    ValueBoxCase { 0, "Cutoff", { 10, 10 }, false }));

//==============================================================================
struct TypedCase
{
    int maxValue;
    juce::String typed;
    int expectedValue;
};

void PrintTo (const TypedCase& c, std::ostream* os) { *os << "max " << c.maxValue << ", '" << c.typed << "'"; }

class ParamSliderTypedValue : public ::testing::TestWithParam<TypedCase> {};

TEST_P (ParamSliderTypedValue, IsClampedToTheRangeBeforeItIsShownOrSent)
{
    const auto& c = GetParam();
    SliderFixture f (c.maxValue);
    f.slider.setIntValue (64);
    // "64 Hz" is not a plain number, so the text check below shows that the typed value replaced
    // it.
    f.slider.setValueText ("64 Hz");

    // Leading blanks, a plus sign and trailing text are accepted, so "  +12 dB" gives 12; text
    // with no number gives 0, and the result is clamped to 0..max, with a number too big for an
    // int ending at the maximum and a maximum below 0 acting as 0.
    f.slider.applyTypedValue (c.typed);

    EXPECT_EQ (f.slider.getIntValue(), c.expectedValue);
    EXPECT_EQ (f.slider.getValue(), (double) c.expectedValue);
    EXPECT_EQ (f.slider.getValueText(), juce::String (c.expectedValue));
    // One change is sent only when the result differs from the starting value, 64 clamped to the
    // range: with a maximum of 1 the slider starts at 1 and "7" gives 1 again, so nothing is sent.
    EXPECT_EQ (f.settledValueChanges(), f.slider.getIntValue() != juce::jmin (64, juce::jmax (0, c.maxValue)) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P (Texts, ParamSliderTypedValue, ::testing::Values (
    TypedCase { 127, "100", 100 },
    TypedCase { 127, "  +12 dB", 12 },
    TypedCase { 127, "64", 64 },            // unchanged: nothing is sent
    TypedCase { 127, "500", 127 },
    TypedCase { 127, "99999999999999", 127 },
    TypedCase { 127, "-5", 0 },
    TypedCase { 127, "abc", 0 },
    TypedCase { 1, "7", 1 },
    TypedCase { 0, "9", 0 },
    TypedCase { -4, "9", 0 }));

//==============================================================================
TEST (ParamSlider, PaintsCaptionBarAndThumb)
{
    // At 240 wide with a maximum of 127 the thumb is 240 / 8 = 30 wide.
    SliderFixture f (127, "Cutoff", 240);
    f.slider.barColour = juce::Colour (0xffe08040);
    f.slider.setIntValue (127);
    f.slider.setValueText ("127");

    const auto image = snapshot (f.slider, "param-slider");
    const auto thumb = f.slider.getThumbBounds();

    // At the top the thumb stops 2 pixels short of the end: 240 - 30 - 2 = 208.
    EXPECT_EQ (thumb.getX(), 240 - 30 - 2);
    EXPECT_EQ (image.getPixelAt (thumb.getCentreX(), thumb.getCentreY()), juce::Colour (0xffe08040));
    EXPECT_EQ (image.getPixelAt (60, 37), juce::Colour (0xff382010)) << "bar fill is a quarter of each channel";

    int whitePixelsInCaption = 0;
    // The caption is the top 20 rows; more than 50 bright pixels there shows that the label text
    // was drawn.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 240; ++x)
            whitePixelsInCaption += image.getPixelAt (x, y).getBrightness() > 0.9f ? 1 : 0;
    EXPECT_GT (whitePixelsInCaption, 50);

    SliderFixture unnamed (127, "", 240);
    const auto bare = snapshot (unnamed.slider, "param-slider-unnamed");
    for (int y = 0; y < 19; ++y) // row 19 catches the bar outline's anti-aliasing
        for (int x = 0; x < 240; ++x)
            ASSERT_EQ (bare.getPixelAt (x, y).getAlpha(), 0) << "no caption without a label";
}

//==============================================================================
// With the window rendered through OpenGL every repaint costs a frame, and the page's timer asks
// every visible slider on every tick: only a change of what it shows may repaint.
TEST (ParamSlider, RepaintsOnlyWhatChangesWhatItShows)
{
    SliderFixture f (127, "Cutoff", 240);
    f.slider.setVisible (true);
    f.slider.setIntValue (64);
    f.slider.setValueText ("64");
    // Each step clears the recorded areas first, and their bounds must then match what that step
    // should repaint.
    auto& recorder = testing_support::RepaintRecorder::attachTo (f.slider);
    const auto whole = f.slider.getLocalBounds();
    // The band of captionHeight rows at the top is all that a new text may repaint.
    const juce::Rectangle<int> caption (0, 0, 240, ZelQuorixParamSlider::captionHeight);

    struct Step
    {
        const char* what;
        std::function<void()> act;
        juce::Rectangle<int> repainted; // empty: nothing
    };

    // The steps run in order on one slider, each starting from the state the previous one left:
    // 300 clamps to 127, so the value moves from 64 and the whole slider repaints; barColour is
    // assigned directly, so only the next repaintIfChanged notices it.
    const Step steps[] {
        { "the same value", [&] { f.slider.setIntValue (64); }, {} },
        { "a value beyond the maximum, then the maximum", [&] { f.slider.setIntValue (300); f.slider.setIntValue (127); }, whole },
        { "the same text", [&] { f.slider.setValueText ("64"); }, {} },
        { "a new text", [&] { f.slider.setValueText ("64 Hz"); }, caption },
        { "a tick with nothing new", [&] { f.slider.repaintIfChanged(); }, {} },
        { "a new bar colour, at the next tick", [&] { f.slider.barColour = juce::Colour (0xffe08040); f.slider.repaintIfChanged(); }, whole },
    };

    for (const auto& step : steps)
    {
        recorder.areas.clear();
        step.act();
        EXPECT_EQ (recorder.areas.getBounds(), step.repainted) << step.what;
    }
}
} // namespace
