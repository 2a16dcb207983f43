#pragma once

#include "ui/widgets/ImageStrip.h"

// A needle meter: a background picture with a needle strip drawn over it, one frame per needle
// position. Shows levels only; it reports nothing.
class NeedleVuMeter : public juce::Component
{
public:
    NeedleVuMeter (const juce::Image& background, const juce::Image& needle, int frames);
    ~NeedleVuMeter() override;

    // Picks the needle frame for a level 0..1 (truncated). The level is not clamped: a level
    // whose frame lies outside the strip, or that is not finite, shows no needle at all.
    void setLevel (float level);

    const ImageStrip& getNeedleStrip() const noexcept  { return needleStrip; }

    // The needle frame shown, or nothing when the last level fell outside the strip.
    std::optional<int> getCurrentFrame() const noexcept  { return currentFrame; }

    void paint (juce::Graphics& g) override;

private:
    juce::Image backgroundImage;
    ImageStrip needleStrip;
    std::optional<int> currentFrame { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NeedleVuMeter)
};
