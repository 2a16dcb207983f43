/*
 * Checks that fitSurface scales the design-sized surface by one factor on both axes, the smaller
 * of the two fitting ratios, and centres it in the window. Each case gives a window size, the
 * expected scale and the expected top-left corner.
 */
#include <gtest/gtest.h>

#include "device/MainComponent.h"

namespace
{
struct ScalingCase
{
    int width, height;
    float expectedScale;
    juce::Point<float> expectedTopLeft; // of the scaled surface, in window coordinates
};

class MainComponentScaling : public ::testing::TestWithParam<ScalingCase> {};

TEST_P (MainComponentScaling, SurfaceIsScaledUniformlyAndCentred)
{
    const auto& c = GetParam();
    juce::Component window, surface;
    window.setSize (c.width, c.height);
    surface.setSize (MainComponent::designWidth, MainComponent::designHeight);
    window.addAndMakeVisible (surface);

    MainComponent::fitSurface (surface, c.width, c.height);

    // Mapping the surface's bounds into window coordinates picks up both the scale and the offset.
    const auto area = window.getLocalArea (&surface, surface.getLocalBounds().toFloat());
    EXPECT_NEAR (area.getWidth(), MainComponent::designWidth * c.expectedScale, 1.0f);
    EXPECT_NEAR (area.getHeight(), MainComponent::designHeight * c.expectedScale, 1.0f);
    EXPECT_NEAR (area.getX(), c.expectedTopLeft.x, 1.0f);
    EXPECT_NEAR (area.getY(), c.expectedTopLeft.y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P (Windows, MainComponentScaling, ::testing::Values (
    ScalingCase { 1440, 920, 1.0f, { 0.0f, 0.0f } },
    // much wider: scaled by height, centred horizontally
    ScalingCase { 2000, 460, 0.5f, { (2000.0f - 720.0f) / 2.0f, 0.0f } },
    // much taller: scaled by width, centred vertically
    ScalingCase { 720, 2000, 0.5f, { 0.0f, (2000.0f - 460.0f) / 2.0f } }));
}
