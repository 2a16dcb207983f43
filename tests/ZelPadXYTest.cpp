/*
 * Exercises an XY pad that paints a knob picture over a background picture and turns the knob's
 * top-left corner into two values from 0 to 1. The corner travels from the margin to the size
 * minus the margin minus the knob size on each axis, and a value is the corner's distance from
 * that near limit over the travel. PadWithReports builds the usual 200 x 200 pad with margins of
 * 10 and a 20 x 20 knob and keeps each onValuesChanged pair. Tests cover clicks, setValues, drags
 * with button callbacks, resizing, pads with no travel, and painting.
 */
#include <gtest/gtest.h>

#include "tests/StripTestSupport.h"
#include "tests/WidgetTestSupport.h"
#include "tests/support/CaseName.h"
#include "ui/widgets/ZelPadXY.h"

#include <cmath>
#include <limits>

using namespace striptest;

namespace
{
// Distinct colours, so a snapshot shows which picture covers a pixel.
const juce::Colour backgroundColour { 0xff203040 }, knobColour { 0xffe0c000 };

/** The pad of the usual example: 200 x 200, margins 10, a 20 x 20 knob; its knob's corner
    travels 10..170 on both axes. */
struct PadWithReports
{
    explicit PadWithReports (juce::Rectangle<int> bounds = { 0, 0, 200, 200 }, int marginX = 10, int marginY = 10,
                             juce::Image knob = makeSolidImage (20, 20, knobColour))
        : pad (makeSolidImage (200, 200, backgroundColour), knob, marginX, marginY)
    {
        pad.setBounds (bounds);
        // Every report is kept, so a test sees both the number and the order of reports.
        pad.onValuesChanged = [this] (float x, float y) { reports.push_back ({ x, y }); };
    }

    ZelPadXY pad;
    std::vector<juce::Point<float>> reports;
};

struct ClickCase
{
    const char* name;
    juce::Point<float> pointer;
    juce::Point<int> knobCorner;
    juce::Point<float> values;
};

class PadClicks : public ::testing::TestWithParam<ClickCase> {};

// The corner is the pointer minus half the knob, clamped to 10..170: for inBetween, (50, 130)
// gives (40, 120), and the values are (40 - 10) / 160 = 0.1875 and (120 - 10) / 160 = 0.6875.
TEST_P (PadClicks, CentreTheKnobUnderThePointerWithinItsTravelAndReportTwice)
{
    const auto& c = GetParam();
    PadWithReports p;

    click (p.pad, c.pointer);

    EXPECT_EQ (p.pad.getKnobPosition(), c.knobCorner);
    EXPECT_EQ (p.reports, (std::vector<juce::Point<float>> { c.values, c.values })) << "once on press, once on release";
    EXPECT_EQ (juce::Point<float> (p.pad.getValueX(), p.pad.getValueY()), c.values);
}

INSTANTIATE_TEST_SUITE_P (ZelPadXY, PadClicks, ::testing::Values (
    ClickCase { "centre", { 100.0f, 100.0f }, { 90, 90 }, { 0.5f, 0.5f } },
    ClickCase { "topLeftCorner", { 0.0f, 0.0f }, { 10, 10 }, { 0.0f, 0.0f } },
    ClickCase { "beyondBottomRight", { 300.0f, 300.0f }, { 170, 170 }, { 1.0f, 1.0f } },
    ClickCase { "farLimitReachedByTheKnobCentre", { 180.0f, 180.0f }, { 170, 170 }, { 1.0f, 1.0f } },
    ClickCase { "leftEdgeAtTheBottom", { 20.0f, 195.0f }, { 10, 170 }, { 0.0f, 1.0f } },
    ClickCase { "inBetween", { 50.0f, 130.0f }, { 40, 120 }, { 0.1875f, 0.6875f } },
    ClickCase { "outsideAboveLeft", { -50.0f, -5.0f }, { 10, 10 }, { 0.0f, 0.0f } }),
    CaseName());

struct SetValuesCase
{
    const char* name;
    float x, y;
    juce::Point<int> knobCorner;
};

class PadSetValues : public ::testing::TestWithParam<SetValuesCase> {};

// The corner is 10 plus the value times the 160 of travel, truncated: 0.3 gives 10 + 48 = 58 and
// 0.01 gives 10 + 1 = 11; values outside 0..1 land outside the travel, NaN sits at 10, and huge or
// infinite values end at plus or minus 1000000.
TEST_P (PadSetValues, PlaceTheKnobWithoutClampingOrReporting)
{
    const auto& c = GetParam();
    PadWithReports p;

    p.pad.setValues (c.x, c.y);

    EXPECT_EQ (p.pad.getKnobPosition(), c.knobCorner);
    EXPECT_TRUE (p.reports.empty());
}

constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
constexpr auto inf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P (ZelPadXY, PadSetValues, ::testing::Values (
    SetValuesCase { "half", 0.5f, 0.5f, { 90, 90 } },
    SetValuesCase { "minimum", 0.0f, 0.0f, { 10, 10 } },
    SetValuesCase { "maximum", 1.0f, 1.0f, { 170, 170 } },
    SetValuesCase { "truncatesTowardZero", 0.3f, 0.01f, { 58, 11 } },
    SetValuesCase { "beyondTheTravel", 1.5f, -0.5f, { 250, -70 } },
    SetValuesCase { "notANumberSitsAtTheNearLimit", nan, nan, { 10, 10 } },
    SetValuesCase { "hugeStaysFarOffScreen", 1e30f, -1e30f, { 1000000, -1000000 } },
    SetValuesCase { "infiniteStaysFarOffScreen", -inf, inf, { -1000000, 1000000 } }),
    CaseName());

TEST (ZelPadXY, DragReportsEveryMovementAndButtonsFollowTheirUpdate)
{
    PadWithReports p;
    std::vector<juce::String> events;
    // Reports and button calls go into one log, so their relative order can be checked.
    p.pad.onValuesChanged = [&] (float x, float y) { events.push_back ("values " + juce::String (x) + " " + juce::String (y)); };
    p.pad.onMouseButton = [&] (const juce::MouseEvent&) { events.push_back ("button"); };

    const juce::Point<float> from { 100.0f, 100.0f }, to { 20.0f, 180.0f };
    p.pad.mouseDown (mouseEvent (p.pad, from, rightButton, from)); // any button moves the knob
    p.pad.mouseDrag (mouseEvent (p.pad, from, rightButton, from, true));
    p.pad.mouseDrag (mouseEvent (p.pad, to, rightButton, from, true));
    p.pad.mouseUp (mouseEvent (p.pad, to, rightButton, from, true));

    // The press reports 0.5, 0.5 before onMouseButton runs; the drag to (20, 180) puts the corner
    // at (10, 170), values 0 and 1, and the release reports them once more before its own button
    // call.
    EXPECT_EQ (events, (std::vector<juce::String> { "values 0.5 0.5", "button", "values 0.5 0.5", "values 0 1",
                                                    "values 0 1", "button" }));
}

TEST (ZelPadXY, StartsAtTheMarginsAndKeepsTheKnobWhenResized)
{
    // A pad with no background and margins 7 and 3 starts with its corner at the margins and its
    // values at 0.
    ZelPadXY fresh ({}, makeSolidImage (20, 20, knobColour), 7, 3);
    EXPECT_EQ (fresh.getKnobPosition(), juce::Point<int> (7, 3));
    EXPECT_EQ (fresh.getValueX(), 0.0f);

    PadWithReports p;
    p.pad.setValues (0.5f, 0.5f);
    // Resizing alone leaves the corner where it was; only the next setValues uses the new travel.
    p.pad.setSize (400, 100);
    EXPECT_EQ (p.pad.getKnobPosition(), juce::Point<int> (90, 90));

    p.pad.setValues (0.5f, 0.5f);
    EXPECT_EQ (p.pad.getKnobPosition(), juce::Point<int> (190, 40)); // travels 10..370 and 10..70
}

TEST (ZelPadXY, PadsWithoutTravelReportFiniteValues)
{
    // Too small for its knob and margins: the far limit meets or passes the near one.
    struct Case { const char* name; juce::Rectangle<int> bounds; int marginX, marginY; };
    const Case cases[] {
        { "farLimitEqualsNearLimit", { 0, 0, 40, 40 }, 10, 10 },
        { "zeroSize", { 0, 0, 0, 0 }, 10, 10 },
        { "zeroSizeNoMargins", { 0, 0, 0, 0 }, 0, 0 },
        { "hugeMargins", { 0, 0, 200, 200 }, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PadWithReports p (c.bounds, c.marginX, c.marginY);

        for (auto pointer : { juce::Point<float> (0.0f, 0.0f), { 20.0f, 20.0f }, { 500.0f, 500.0f } })
        {
            click (p.pad, pointer);
            p.pad.setValues (0.5f, 0.5f);
        }

        // Three clicks at two reports each; setValues adds none.
        ASSERT_EQ (p.reports.size(), 6u);
        for (auto values : p.reports)
            for (auto v : { values.x, values.y })
            {
                EXPECT_TRUE (std::isfinite (v));
                // With no travel to divide by, every reported value must still be finite and
                // within 0..1.
                EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << v;
            }
    }

    // 40 wide leaves x no travel, with near and far limits both at 10, while y travels 10..170:
    // the pointer at y 100 puts the corner at 90, and (90 - 10) / 160 = 0.5.
    PadWithReports exact ({ 0, 0, 40, 200 }, 10, 10);
    click (exact.pad, { 35.0f, 100.0f });
    EXPECT_EQ (exact.reports.back(), juce::Point<float> (0.0f, 0.5f)); // no horizontal travel: x at its minimum
}

TEST (ZelPadXY, DrawsBackgroundThenKnobAtTheirOwnSize)
{
    PadWithReports p ({ 0, 0, 240, 240 });
    p.pad.setValues (0.5f, 0.5f); // travel 10..210: corner (110, 110)

    const auto image = WidgetTestSupport::snapshot (p.pad, "pad-xy");
    EXPECT_TRUE (closeTo (image.getPixelAt (5, 5), backgroundColour));
    // The knob's corner at (110, 110) covers 110..129 on each axis: (120, 120) is inside it and
    // (108, 120) just left of it.
    EXPECT_TRUE (closeTo (image.getPixelAt (120, 120), knobColour));
    EXPECT_TRUE (closeTo (image.getPixelAt (108, 120), backgroundColour));
    // The background is 200 x 200 on a 240 pad, so (220, 220) lies outside it.
    EXPECT_EQ (image.getPixelAt (220, 220).getAlpha(), 0) << "the background is not stretched";

    ZelPadXY bare ({}, {}, 0, 0); // no pictures: nothing drawn, nothing fails
    bare.setBounds (0, 0, 30, 30);
    click (bare, { 15.0f, 15.0f });
    // The click must not fail, and the snapshot stays transparent.
    EXPECT_EQ (WidgetTestSupport::snapshot (bare, "pad-xy-bare").getPixelAt (15, 15).getAlpha(), 0);
}
} // namespace
