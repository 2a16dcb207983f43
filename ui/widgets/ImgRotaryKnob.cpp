/*
 * Draws a rotary slider as the strip frame picked by its value proportion.
 */
#include "ui/widgets/ImgRotaryKnob.h"

ImgRotaryKnob::ImgRotaryKnob (const juce::Image& image, int frames)
    : ImgSliderBase (juce::Slider::RotaryHorizontalVerticalDrag),
      strip (image, frames)
{
}

ImgRotaryKnob::~ImgRotaryKnob() = default;

void ImgRotaryKnob::setDragSensitivityForSize (int width, int height)
{
    // A 60x40 knob drags over 128 pixels, and a 200x50 one over 200.
    setDragDistance (juce::jmax (width, height, 128));
}

void ImgRotaryKnob::paint (juce::Graphics& g)
{
    // Disabled knobs are drawn faded to 20% opacity.
    if (! isEnabled())
        g.setOpacity (0.2f);

    currentFrame = strip.clampedFrame (getValueProportion() * (strip.getNumFrames() - 1));
    strip.drawFrameAtOrigin (g, currentFrame);
}
