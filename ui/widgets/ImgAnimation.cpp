/*
 * Shows the one frame of an ImageStrip that an externally set position picks.
 */
#include "ui/widgets/ImgAnimation.h"

ImgAnimation::ImgAnimation (juce::Image image, int frames)
    : strip (std::move (image), frames)
{
}

ImgAnimation::~ImgAnimation() = default;

void ImgAnimation::setPosition (float newPosition)
{
    position = newPosition;
    // The position is scaled by the last frame index: with 10 frames, position 0.5 gives 4.5,
    // which truncates to frame 4.
    currentFrame = strip.clampedFrame ((float) (strip.getNumFrames() - 1) * newPosition);

    if (strip.getNumFrames() >= 2)
        repaint();
}

void ImgAnimation::paint (juce::Graphics& g)
{
    if (! strip.getImage().isValid())
    {
        g.fillAll (juce::Colour (0xff000000));
        return;
    }

    strip.drawFrameAtOrigin (g, currentFrame);
}
