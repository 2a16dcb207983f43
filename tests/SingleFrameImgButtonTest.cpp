/*
 * Checks that a button showing one image counts a click for any mouse button on release, wherever
 * the release lands, but not when the press became a drag. It also checks that the image is
 * stretched over the whole control at an opacity that is clamped to the range 0 to 1. A button
 * with no image and no callback must draw nothing and still show the pointing-hand cursor.
 */
#include <gtest/gtest.h>

#include "tests/StripTestSupport.h"
#include "ui/widgets/SingleFrameImgButton.h"

#include <limits>

using namespace striptest;

namespace
{
const juce::Colour pictureColour { 0xff3060ff };

TEST (SingleFrameImgButton, AnyMouseButtonClicksWhereverItIsReleased)
{
    SingleFrameImgButton button (makeSolidImage (10, 10, pictureColour), 1.0f);
    button.setBounds (0, 0, 30, 20);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    click (button, { 5, 5 }, leftButton);
    click (button, { 5, 5 }, rightButton);
    click (button, { 5, 5 }, middleButton);
    button.mouseDown (mouseEvent (button, { 5, 5 }, leftButton, { 5, 5 }));
    // The release at (300, 300) lies far outside the 30x20 bounds, but the event's down position
    // is still (5, 5), and the release still counts as the fourth click.
    button.mouseUp (mouseEvent (button, { 300, 300 }, leftButton, { 5, 5 }));

    EXPECT_EQ (clicks, 4);
}

TEST (SingleFrameImgButton, PressThatBecameADragDoesNotClick)
{
    SingleFrameImgButton button (makeSolidImage (10, 10, pictureColour), 1.0f);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    // The release lands 20 px from the press, so the gesture counts as a drag and no click is
    // expected.
    drag (button, { 5, 5 }, { 25, 5 });

    EXPECT_EQ (clicks, 0);
}

TEST (SingleFrameImgButton, ClickWithoutCallbackOrPictureIsHarmless)
{
    SingleFrameImgButton button ({}, 1.0f);
    button.setBounds (0, 0, 30, 20);

    click (button, { 5, 5 });

    // With an empty image the centre of the control stays fully transparent.
    EXPECT_EQ (snapshot (button).getPixelAt (15, 10).getAlpha(), 0);
    EXPECT_EQ (button.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

struct OpacityCase
{
    float opacity;
    int expectedAlpha;
};

class SingleFrameOpacity : public ::testing::TestWithParam<OpacityCase> {};

TEST_P (SingleFrameOpacity, PictureFillsTheControlAtItsOpacity)
{
    const auto& c = GetParam();
    SingleFrameImgButton button (makeSolidImage (10, 10, pictureColour), c.opacity);
    button.setBounds (0, 0, 40, 24);

    const auto image = snapshot (button);
    // The points sit near the top-left corner, the centre and the bottom-right corner of the 40x24
    // bounds, so the 10x10 image must be stretched across all of them.
    for (auto [x, y] : { std::pair { 1, 1 }, { 20, 12 }, { 38, 22 } })
    {
        const auto pixel = image.getPixelAt (x, y);
        EXPECT_NEAR (pixel.getAlpha(), c.expectedAlpha, 2) << x << "," << y;

        // A fully transparent pixel carries no usable colour, so only its alpha is checked.
        if (c.expectedAlpha > 0)
        {
            EXPECT_TRUE (closeTo (pixel.withAlpha (1.0f), pictureColour, 12)) << x << "," << y;
        }
    }
}

// 0.5 gives 127.5 of 255, which the 2-step tolerance accepts as 128. Opacity 3 is expected to
// clamp to full and -1 to none, and NaN is expected to draw at full opacity.
INSTANTIATE_TEST_SUITE_P (SingleFrameImgButton, SingleFrameOpacity, ::testing::Values (
    OpacityCase { 1.0f, 255 },
    OpacityCase { 0.5f, 128 },
    OpacityCase { 0.0f, 0 },
    OpacityCase { 3.0f, 255 },
    OpacityCase { -1.0f, 0 },
    OpacityCase { std::numeric_limits<float>::quiet_NaN(), 255 }));
}
