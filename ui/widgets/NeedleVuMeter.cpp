/*
 * Keeps the needle frame that setLevel picks, then paints the background and the needle over it,
 * both at the origin.
 */
#include "ui/widgets/NeedleVuMeter.h"

NeedleVuMeter::NeedleVuMeter (const juce::Image& background, const juce::Image& needle, int frames)
    : backgroundImage (background),
      needleStrip (needle, frames)
{
}

NeedleVuMeter::~NeedleVuMeter() = default;

void NeedleVuMeter::setLevel (float level)
{
    // Example: with 51 frames, level 0.5 gives 50 * 0.5 = 25.0, frame 25, and level 1 gives frame
    // 50.
    currentFrame = needleStrip.frameWithin ((float) (needleStrip.getNumFrames() - 1) * level);
    repaint();
}

void NeedleVuMeter::paint (juce::Graphics& g)
{
    if (backgroundImage.isValid())
        g.drawImageAt (backgroundImage, 0, 0);

    if (currentFrame.has_value())
        needleStrip.drawFrameAtOrigin (g, *currentFrame);
}
