/*
 * Draws one image stretched over the whole component at a fixed opacity, and calls onClick when a
 * mouse button is released without the press having turned into a drag.
 */
#include "ui/widgets/SingleFrameImgButton.h"

#include <cmath>

SingleFrameImgButton::SingleFrameImgButton (const juce::Image& buttonImage, float drawingOpacity)
    : image (buttonImage),
      opacity (std::isnan (drawingOpacity) ? 1.0f : juce::jlimit (0.0f, 1.0f, drawingOpacity))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

SingleFrameImgButton::~SingleFrameImgButton() = default;

void SingleFrameImgButton::mouseUp (const juce::MouseEvent& e)
{
    if (e.mouseWasClicked() && onClick)
        onClick();
}

void SingleFrameImgButton::paint (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.setOpacity (opacity);

    // A null or otherwise invalid image draws nothing, leaving only what lies behind the
    // component.
    if (image.isValid())
        g.drawImage (image, getLocalBounds().toFloat());
}
