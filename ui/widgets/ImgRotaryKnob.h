#pragma once

#include "ui/widgets/ImageStrip.h"
#include "ui/widgets/ImgSliderBase.h"

// A rotary knob drawn from a film strip: one frame per position, the first for the minimum and
// the last for the maximum. Dragged up or right to turn; changes reach juce::Slider::Listener.
class ImgRotaryKnob : public ImgSliderBase
{
public:
    ImgRotaryKnob (const juce::Image& image, int frames);
    ~ImgRotaryKnob() override;

    // A full sweep takes the larger of the control's sides, but at least 128 pixels.
    void setDragSensitivityForSize (int width, int height);

    const ImageStrip& getStrip() const noexcept  { return strip; }
    int getCurrentFrame() const noexcept         { return currentFrame; }

    void paint (juce::Graphics& g) override;

private:
    ImageStrip strip;
    int currentFrame = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImgRotaryKnob)
};
