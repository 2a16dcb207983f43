/*
 * Tests the segmented level meter: how per-colour segment counts become a colour list, how hold
 * time becomes a count of repaints, how a level lights segments from either end with the next one
 * partly lit, how a peak is held, and what is drawn for degenerate sizes or levels. Most tests
 * paint a 20 by 100 meter over a known background with snapshot and sample the middle pixel of
 * each segment through segmentPixel. In the peak tests each snapshot is one repaint, so the number
 * and order of snapshots decide when a held peak drops.
 */
#include <gtest/gtest.h>

#include "tests/StripTestSupport.h"
#include "tests/WidgetTestSupport.h"
#include "tests/support/CaseName.h"
#include "ui/widgets/ZelVuMeter2.h"

#include <limits>

using namespace striptest;

namespace
{
const juce::Colour background { 0xff202020 };
const juce::Colour green { 0xff00b200 }, yellow { 0xffcccc00 }, red { 0xffff0000 };
// With the default ten segments, each segment is 10 pixels tall.
constexpr int meterWidth = 20, meterHeight = 100; // ten segments of 10 pixels

/** The colour a segment's middle shows, counting segments from the lit end. */
juce::Colour segmentPixel (const juce::Image& image, int index, bool reversed, int segments = 10)
{
    const auto segmentHeight = meterHeight / segments;
    // Example: unreversed index 0 is the bottom segment, top = 100 - 10 = 90, sampled at y 95;
    // reversed index 0 has top 0 and is sampled at y 5.
    const auto top = reversed ? index * segmentHeight : meterHeight - (index + 1) * segmentHeight;
    return image.getPixelAt (meterWidth / 2, top + segmentHeight / 2);
}

struct Meter
{
    Meter()
    {
        meter.setBounds (0, 0, meterWidth, meterHeight);
        // A fixed background lets unlit and partly lit pixels be computed exactly.
        meter.colour = background;
    }

    ZelVuMeter2 meter;
};

/** The segment colours as texts, so a failure shows them. */
std::vector<std::string> coloursOf (const juce::Array<juce::Colour>& colours)
{
    std::vector<std::string> texts;
    for (auto colour : colours)
        texts.push_back (colour.toDisplayString (true).toStdString());
    return texts;
}

TEST (ZelVuMeter2, SegmentsAreGreenThenYellowThenRed)
{
    ZelVuMeter2 meter;
    // The default layout is seven green, two yellow and one red segment.
    EXPECT_EQ (coloursOf (meter.getSegmentColours()), coloursOf ({ green, green, green, green, green, green, green, yellow, yellow, red }));

    // The arguments are the green, yellow and red counts in that order.
    meter.setSegments (1, 0, 2);
    EXPECT_EQ (coloursOf (meter.getSegmentColours()), coloursOf ({ green, red, red }));

    // A negative count yields no segments of that colour.
    meter.setSegments (-3, 1, 0);
    EXPECT_EQ (coloursOf (meter.getSegmentColours()), coloursOf ({ yellow }));

    meter.setSegments (std::numeric_limits<int>::max(), 0, 1); // a malformed count cannot exhaust memory
    // Each colour is capped at maxSegmentsPerColour, so the list holds that many green segments
    // plus the one red.
    EXPECT_EQ (meter.getSegmentColours().size(), ZelVuMeter2::maxSegmentsPerColour + 1);
}

TEST (ZelVuMeter2, HoldTimeCountsRepaints)
{
    // Pairs of hold time and expected repaint count: times outside 1 to 10 are clamped, then
    // multiplied by 25, so 4 gives 100 and 0 gives 25.
    const std::pair<int, int> cases[] { { std::numeric_limits<int>::min(), 25 }, { -1, 25 }, { 0, 25 }, { 1, 25 },
                                        { 4, 100 }, { 10, 250 }, { 11, 250 }, { std::numeric_limits<int>::max(), 250 } };

    ZelVuMeter2 meter;
    EXPECT_EQ (meter.getHoldTicks(), 25);

    for (auto [holdTime, ticks] : cases)
    {
        meter.setHoldTime (holdTime);
        EXPECT_EQ (meter.getHoldTicks(), ticks) << holdTime;
    }
}

struct LevelCase
{
    const char* name;
    float level;
    bool reversed;
    int litSegments;
    float partialOpacity; // of the segment after the lit ones
};

class MeterLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P (MeterLevels, LightSegmentsFromTheirEndWithTheNextOnePartlyLit)
{
    const auto& c = GetParam();
    Meter m;
    m.meter.reversed = c.reversed;
    m.meter.level = c.level;

    const auto image = snapshot (m.meter);
    const auto& colours = m.meter.getSegmentColours();

    for (int i = 0; i < colours.size(); ++i)
    {
        // For a level of 0.55, 0.55 × 10 = 5.5, so five segments are fully lit, the sixth shows
        // its colour at half opacity over the background, and the rest show the background.
        const auto expected = i < c.litSegments    ? colours[i]
                              : i == c.litSegments ? background.overlaidWith (colours[i].withAlpha (c.partialOpacity))
                                                   : background;
        EXPECT_TRUE (closeTo (segmentPixel (image, i, c.reversed), expected))
            << "segment " << i << ": " << segmentPixel (image, i, c.reversed).toDisplayString (true);
    }

    // Column 0 is the outline, expected as the background brightened by 0.4.
    EXPECT_TRUE (closeTo (image.getPixelAt (0, meterHeight / 2), background.brighter (0.4f))) << "outline";
}

constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
constexpr auto inf = std::numeric_limits<float>::infinity();

// litSegments counts from the lit end. Levels of 1 or more, including infinity, light every
// segment and leave no partial one. Negative and NaN levels light nothing.
INSTANTIATE_TEST_SUITE_P (ZelVuMeter2, MeterLevels, ::testing::Values (
    LevelCase { "silence", 0.0f, false, 0, 0.0f },
    LevelCase { "fiveAndAHalf", 0.55f, false, 5, 0.5f },
    LevelCase { "full", 1.0f, false, 10, 0.0f },
    LevelCase { "reversedLightsTheTopSegmentGreenFirst", 0.25f, true, 2, 0.5f },
    LevelCase { "reversedFull", 1.0f, true, 10, 0.0f },
    LevelCase { "overFullLightsEverySegmentOnly", 3.0f, false, 10, 0.0f },
    LevelCase { "hugeLightsEverySegmentOnly", 1e30f, false, 10, 0.0f },
    LevelCase { "infiniteLightsEverySegmentOnly", inf, true, 10, 0.0f },
    LevelCase { "negativeLightsNothing", -0.5f, false, 0, 0.0f },
    LevelCase { "notANumberLightsNothing", nan, false, 0, 0.0f }),
    CaseName());

TEST (ZelVuMeter2, PeakIsHeldForItsRepaintsThenDropped)
{
    Meter m;
    m.meter.holdPeak = true;
    m.meter.setHoldTime (1); // 25 repaints

    m.meter.level = 0.8f; // eight lit: the peak sits on the ninth, a yellow one
    // This snapshot is repaint 1, which records the peak on segment index 8.
    EXPECT_TRUE (closeTo (segmentPixel (snapshot (m.meter), 8, false), yellow));

    m.meter.level = 0.2f;
    // Repaints 2 to 26 keep the peak while the live level already shows segment 5 dark.
    for (int repaint = 2; repaint <= 26; ++repaint)
    {
        const auto image = snapshot (m.meter);
        ASSERT_TRUE (closeTo (segmentPixel (image, 8, false), yellow)) << "repaint " << repaint;
        ASSERT_TRUE (closeTo (segmentPixel (image, 5, false), background)) << "repaint " << repaint;
    }

    // Repaint 27 no longer shows the peak.
    EXPECT_TRUE (closeTo (segmentPixel (snapshot (m.meter), 8, false), background)) << "dropped after 26 repaints";

    m.meter.level = 0.3f; // a new peak after the drop is caught again
    // This repaint records the new peak: a level of 0.3 lights three segments, so the peak sits on
    // index 3, a green one.
    snapshot (m.meter);
    m.meter.level = 0.0f;
    EXPECT_TRUE (closeTo (segmentPixel (snapshot (m.meter), 3, false), green));
}

TEST (ZelVuMeter2, FullOrOverFullLevelHoldsThePeakOnTheLastSegment)
{
    for (auto level : { 1.0f, 50.0f })
    {
        Meter m;
        m.meter.holdPeak = true;
        m.meter.reversed = true;
        m.meter.level = level;
        snapshot (m.meter);

        m.meter.level = 0.0f;
        const auto image = snapshot (m.meter);
        // Reversed, index 9 is still the last segment counted from the lit end, the red one.
        EXPECT_TRUE (closeTo (segmentPixel (image, 9, true), red)) << level;
        EXPECT_TRUE (closeTo (segmentPixel (image, 8, true), background)) << level;
    }
}

TEST (ZelVuMeter2, WithoutSegmentsOrSizeOnlyBackgroundAndOutlineAreDrawn)
{
    Meter m;
    m.meter.setSegments (0, 0, 0);
    m.meter.holdPeak = true;

    for (auto level : { 0.0f, 0.5f, 1.0f, inf, nan })
    {
        m.meter.level = level;
        const auto image = snapshot (m.meter);
        EXPECT_TRUE (closeTo (image.getPixelAt (meterWidth / 2, meterHeight / 2), background));
        EXPECT_TRUE (closeTo (image.getPixelAt (0, meterHeight / 2), background.brighter (0.4f)));
    }

    Meter flat; // no height: the segments have no height either, and nothing fails
    flat.meter.setSize (meterWidth, 0);
    flat.meter.holdPeak = true;
    flat.meter.level = 0.7f;
    // A 4-pixel canvas cleared to transparent: a zero-height meter must leave its middle row
    // untouched.
    juce::Image canvas (juce::Image::ARGB, meterWidth, 4, true);
    juce::Graphics g (canvas);
    flat.meter.paint (g);
    EXPECT_EQ (canvas.getPixelAt (meterWidth / 2, 2).getAlpha(), 0);
}

TEST (ZelVuMeter2, Snapshot)
{
    juce::Component row;
    row.setBounds (0, 0, 130, 110);
    juce::OwnedArray<ZelVuMeter2> meters;

    for (auto [level, reversed] : { std::pair (0.0f, false), { 0.35f, false }, { 0.55f, false }, { 0.95f, false },
                                    { 1.0f, false }, { 0.55f, true } })
    {
        auto* meter = meters.add (new ZelVuMeter2());
        meter->colour = background;
        meter->level = level;
        meter->reversed = reversed;
        // Meters are 16 pixels wide and placed 20 pixels apart, so all six fit in the 130-pixel
        // row.
        meter->setBounds (5 + 20 * (meters.size() - 1), 5, 16, 100);
        row.addAndMakeVisible (meter);
    }

    // The test only checks that an image was produced.
    EXPECT_FALSE (WidgetTestSupport::snapshot (row, "segment-meters").isNull());
}
} // namespace
