#include "ui/widgets/ImageStrip.h"

#include <cmath>

ImageStrip::ImageStrip (const juce::Image& stripImage, int frameCount)
    : image (stripImage),
      frames (juce::jmax (1, frameCount))
{
    if (image.isValid())
    {
        frameWidth = image.getWidth();
        frameHeight = image.getHeight() / frames;
    }
}

int ImageStrip::clampedFrame (double index) const noexcept
{
    if (std::isnan (index))
        return 0;

    // Clamp before the cast: converting an out-of-range double to int is undefined.
    return (int) juce::jlimit (0.0, (double) (frames - 1), index);
}

std::optional<int> ImageStrip::frameWithin (double index) const noexcept
{
    // Truncation maps (-1, 0) to frame 0, so that open interval belongs to the strip too.
    if (! (index > -1.0 && index < (double) frames))
        return std::nullopt;

    return (int) index;
}

void ImageStrip::drawFrame (juce::Graphics& g, int frame, juce::Rectangle<int> destination) const
{
    if (! hasDrawableFrames() || frame < 0 || frame >= frames || destination.isEmpty())
        return;

    g.drawImage (image,
                 destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                 0, frame * frameHeight, frameWidth, frameHeight);
}

void ImageStrip::drawFrameAtOrigin (juce::Graphics& g, int frame) const
{
    drawFrame (g, frame, { 0, 0, frameWidth, frameHeight });
}
