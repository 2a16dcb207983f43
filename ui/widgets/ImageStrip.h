#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// One image holding equally sized frames stacked vertically, the first frame on top.
// Rows left over below the last whole frame are never shown.
class ImageStrip
{
public:
    ImageStrip() = default;

    // A frame count below 1 is taken as 1, so a strip always has a frame to pick.
    ImageStrip (const juce::Image& image, int frames);

    const juce::Image& getImage() const noexcept   { return image; }
    int getNumFrames() const noexcept              { return frames; }
    int getFrameWidth() const noexcept             { return frameWidth; }
    int getFrameHeight() const noexcept            { return frameHeight; }

    // False when there is no image, or it is too small to give each frame a row.
    bool hasDrawableFrames() const noexcept        { return frameWidth > 0 && frameHeight > 0; }

    // Truncates a fractional frame index toward zero and clamps it to the strip.
    // Not-a-number gives frame 0.
    int clampedFrame (double index) const noexcept;

    // Truncates a fractional frame index toward zero; nothing when the index is not finite
    // or its frame lies outside the strip.
    std::optional<int> frameWithin (double index) const noexcept;

    // Draws frame k into the destination, scaling it when the sizes differ. Draws nothing for a
    // frame outside the strip or a strip without drawable frames.
    void drawFrame (juce::Graphics& g, int frame, juce::Rectangle<int> destination) const;

    // Draws frame k at its own size with its top-left corner at the origin.
    void drawFrameAtOrigin (juce::Graphics& g, int frame) const;

private:
    juce::Image image;
    int frames = 1;
    int frameWidth = 0;
    int frameHeight = 0;
};
