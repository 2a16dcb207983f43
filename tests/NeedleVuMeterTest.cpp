/*
 * Tests a meter that draws a background picture and, over it, one frame of a needle strip picked
 * by the level. The cases fit truncating level × (frames − 1): 0.99 with five frames gives 3.96,
 * which becomes 3. Levels outside the frames, NaN and infinities show no needle, and a frame count
 * of 0 acts as 1. Other tests check the first frame after construction, that missing or unfitting
 * pictures draw nothing, and that every setLevel repaints.
 */
#include <gtest/gtest.h>

#include "tests/StripTestSupport.h"
#include "ui/widgets/NeedleVuMeter.h"

#include <limits>

using namespace striptest;

namespace
{
const juce::Colour backgroundColour { 0xff404040 };
// Needle frames are 10 by 6; the probe at (5, 3) lies inside a frame and (20, 15) lies outside it,
// where only background shows.
constexpr int needleWidth = 10, needleHeight = 6;

struct LevelCase
{
    const char* name;
    int frames;
    float level;
    int expectedFrame; // noFrame: only the background shows
};

void PrintTo (const LevelCase& c, std::ostream* os) { *os << c.name; }

class NeedleLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P (NeedleLevels, DrawsTheNeedleFrameOfTheLevelOverTheBackground)
{
    const auto& c = GetParam();
    // The strip always gets at least one frame, while the meter is told the case's own count,
    // which may be 0.
    NeedleVuMeter meter (makeSolidImage (30, 20, backgroundColour),
                         makeStrip (juce::jmax (1, c.frames), needleWidth, needleHeight), c.frames);
    meter.setBounds (0, 0, 30, 20);

    meter.setLevel (c.level);

    const auto image = snapshot (meter);
    EXPECT_EQ (frameAtPixel (image, needleWidth / 2, needleHeight / 2), c.expectedFrame);
    EXPECT_TRUE (closeTo (image.getPixelAt (20, 15), backgroundColour));

    if (c.expectedFrame == noFrame)
    {
        EXPECT_FALSE (meter.getCurrentFrame().has_value());
    }
    else
    {
        EXPECT_EQ (meter.getCurrentFrame(), c.expectedFrame);
    }
}

constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
constexpr auto inf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P (NeedleVuMeter, NeedleLevels, ::testing::Values (
    LevelCase { "silence", 5, 0.0f, 0 },
    LevelCase { "fullScale", 5, 1.0f, 4 },
    LevelCase { "half", 5, 0.5f, 2 },
    LevelCase { "justBelowFullTruncates", 5, 0.99f, 3 },
    LevelCase { "slightlyNegativeTruncatesToZero", 5, -0.1f, 0 },
    LevelCase { "negativeShowsNoNeedle", 5, -0.5f, noFrame },
    LevelCase { "overFullShowsNoNeedle", 5, 1.3f, noFrame },
    LevelCase { "hugeShowsNoNeedle", 5, 1e30f, noFrame },
    LevelCase { "hugeNegativeShowsNoNeedle", 5, -1e30f, noFrame },
    LevelCase { "infiniteShowsNoNeedle", 5, inf, noFrame },
    LevelCase { "notANumberShowsNoNeedle", 5, nan, noFrame },
    LevelCase { "zeroFramesActsAsOne", 0, 0.7f, 0 },
    LevelCase { "oneFrameInfinity", 1, inf, noFrame }));

TEST (NeedleVuMeter, StartsOnTheFirstFrame)
{
    NeedleVuMeter meter ({}, makeStrip (5, needleWidth, needleHeight), 5);
    meter.setBounds (0, 0, 30, 20);

    EXPECT_EQ (meter.getCurrentFrame(), 0);
    EXPECT_EQ (drawnFrameAt (meter, 2, 2), 0);
}

TEST (NeedleVuMeter, MissingPicturesDrawNothing)
{
    NeedleVuMeter noNeedle (makeSolidImage (30, 20, backgroundColour), {}, 5);
    NeedleVuMeter nothing ({}, {}, 5);
    // A one-frame strip only 3 pixels high, declared as 5 frames, draws no needle, like a missing
    // needle picture.
    NeedleVuMeter tooManyFrames ({}, makeStrip (1, needleWidth, 3), 5);

    for (auto* meter : { &noNeedle, &nothing, &tooManyFrames })
    {
        meter->setBounds (0, 0, 30, 20);
        meter->setLevel (1.0f);
        EXPECT_EQ (drawnFrameAt (*meter, 2, 2), noFrame);
    }

    EXPECT_TRUE (closeTo (snapshot (noNeedle).getPixelAt (2, 2), backgroundColour));
    // With no background either, the pixel stays fully transparent.
    EXPECT_EQ (snapshot (nothing).getPixelAt (2, 2).getAlpha(), 0);
}

TEST (NeedleVuMeter, EveryLevelRepaints)
{
    NeedleVuMeter meter ({}, makeStrip (5, needleWidth, needleHeight), 5);
    auto& counter = RepaintCounter::installOn (meter);

    meter.setLevel (0.0f);
    // 2.0 shows no needle, yet it still counts as a repaint.
    meter.setLevel (2.0f);

    EXPECT_EQ (counter.count, 2);
}
}
