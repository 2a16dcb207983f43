/*
 * Checks which frame ImgAnimation shows for a position, by reading the frame index from a snapshot
 * drawn with makeStrip pictures. The frame is the position times frames − 1, truncated and clamped
 * to the strip. Not-a-number gives frame 0, and a frame count of 0 acts as 1. The tests also pin
 * down the drawing without a picture, with too few rows, and when a position change triggers a
 * repaint.
 */
#include <gtest/gtest.h>

#include "tests/StripTestSupport.h"
#include "ui/widgets/ImgAnimation.h"

#include <limits>

using namespace striptest;

namespace
{
constexpr int frameSize = 10;

struct PositionCase
{
    const char* name;
    int frames;
    float position;
    int expectedFrame;
};

// Gives each parameterised case its name in gtest output instead of a byte dump.
void PrintTo (const PositionCase& c, std::ostream* os) { *os << c.name; }

class AnimationPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P (AnimationPositions, ShowsTheFrameOfThePositionClampedToTheStrip)
{
    const auto& c = GetParam();
    // The strip always has at least one frame even when the case asks for 0, so the picture itself
    // is never empty.
    ImgAnimation animation (makeStrip (juce::jmax (1, c.frames), frameSize, frameSize), c.frames);
    animation.setBounds (0, 0, frameSize * 2, frameSize * 2);

    animation.setPosition (c.position);

    EXPECT_EQ (animation.getCurrentFrame(), c.expectedFrame);
    const auto image = snapshot (animation);
    EXPECT_EQ (frameAtPixel (image, frameSize / 2, frameSize / 2), c.expectedFrame);
    // The control is twice the frame size, and the frame is drawn once at the top left without
    // scaling, so the pixels past it stay transparent.
    EXPECT_EQ (image.getPixelAt (frameSize + 2, frameSize + 2).getAlpha(), 0) << "drawn at its own size";
}

constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
constexpr auto inf = std::numeric_limits<float>::infinity();

// With 4 frames, 0.5 × 3 = 1.5 truncates to frame 1, and 1.0 × 3 gives the last frame, 3. Infinite
// and huge values clamp to the ends, and not-a-number falls to frame 0.
INSTANTIATE_TEST_SUITE_P (ImgAnimation, AnimationPositions, ::testing::Values (
    PositionCase { "start", 4, 0.0f, 0 },
    PositionCase { "end", 4, 1.0f, 3 },
    PositionCase { "halfTruncates", 4, 0.5f, 1 },
    PositionCase { "beyondTheEnd", 4, 2.0f, 3 },
    PositionCase { "beforeTheStart", 4, -1.0f, 0 },
    PositionCase { "huge", 4, 1e30f, 3 },
    PositionCase { "infinite", 4, inf, 3 },
    PositionCase { "negativeInfinite", 4, -inf, 0 },
    PositionCase { "notANumber", 4, nan, 0 },
    PositionCase { "zeroFramesActsAsOne", 0, 0.8f, 0 }));

TEST (ImgAnimation, KeepsThePositionAsGiven)
{
    ImgAnimation animation (makeStrip (4, frameSize, frameSize), 4);
    EXPECT_EQ (animation.getPosition(), 0.0f);

    animation.setPosition (2.5f);

    // The getter returns the position unclamped, even though the frame shown is clamped.
    EXPECT_EQ (animation.getPosition(), 2.5f);
}

TEST (ImgAnimation, WithoutAPictureTheControlIsBlack)
{
    ImgAnimation noImage ({}, 4);
    noImage.setBounds (0, 0, 16, 12);
    noImage.setPosition (0.5f);

    const auto image = snapshot (noImage);
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0xff000000));
    EXPECT_EQ (image.getPixelAt (15, 11), juce::Colour (0xff000000));
}

TEST (ImgAnimation, APictureWithFewerRowsThanFramesDrawsNothing)
{
    // Each frame of a 2-row picture cut into 8 is 0 rows high: the frame drawn is empty.
    ImgAnimation tooManyFrames (makeStrip (1, frameSize, 2), 8);
    tooManyFrames.setBounds (0, 0, 16, 12);
    tooManyFrames.setPosition (0.5f);

    const auto image = snapshot (tooManyFrames);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (15, 11).getAlpha(), 0);
}

// A single-frame strip has only one picture, so position changes never repaint it. For the
// two-frame strip the count of 2 shows that each of the two calls repaints, including the first,
// which leaves frame 0 in place.
TEST (ImgAnimation, OneFrameStripIsNeverRepaintedByAPosition)
{
    ImgAnimation single (makeStrip (1, frameSize, frameSize), 1);
    ImgAnimation several (makeStrip (2, frameSize, frameSize), 2);
    auto& singleRepaints = RepaintCounter::installOn (single);
    auto& severalRepaints = RepaintCounter::installOn (several);

    for (auto* animation : { &single, &several })
    {
        animation->setPosition (0.0f);
        animation->setPosition (1.0f);
    }

    EXPECT_EQ (singleRepaints.count, 0);
    EXPECT_EQ (severalRepaints.count, 2);
}
}
