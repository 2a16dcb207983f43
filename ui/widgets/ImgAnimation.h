#pragma once

#include "ui/widgets/ImageStrip.h"

// A frame animation driven from outside: each position 0..1 shows one frame of the strip at its
// own size. Without a picture the control is black. It reports nothing.
class ImgAnimation : public juce::Component
{
public:
    ImgAnimation (juce::Image image, int frames);
    ~ImgAnimation() override;

    // Picks the frame for a position 0..1 (truncated, clamped to the strip; not-a-number gives
    // the first frame). A one-frame strip never changes, so it is not repainted.
    void setPosition (float newPosition);

    float getPosition() const noexcept           { return position; }
    int getCurrentFrame() const noexcept         { return currentFrame; }
    const ImageStrip& getStrip() const noexcept  { return strip; }

    void paint (juce::Graphics& g) override;

private:
    ImageStrip strip;
    float position = 0.0f;
    int currentFrame = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImgAnimation)
};
