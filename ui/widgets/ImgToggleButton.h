#pragma once

#include "ui/widgets/ImageStrip.h"

// A button drawn from a film strip, either latching (toggles on each release) or momentary
// (a 2-frame push button). The frame is scaled to the whole control.
//
// A latching button reports through juce::Button::Listener (its toggle state changes with a
// click message); a momentary one calls juce::Button::onClick on each release. A release counts
// wherever the pointer is. The right button never presses it, but its release calls onRightClick.
class ImgToggleButton : public juce::ToggleButton
{
public:
    // A momentary button always has 2 frames (rest, pressed), whatever is asked. The button
    // starts out sized to one frame.
    ImgToggleButton (const juce::Image& image, int frames, bool latching, bool reversed);
    ~ImgToggleButton() override;

    std::function<void (const juce::MouseEvent&)> onRightClick;

    bool isLatching() const noexcept             { return latching; }
    bool isReversed() const noexcept             { return reversed; }
    const ImageStrip& getStrip() const noexcept  { return strip; }

    // The frame index the button's state selects, before reversal.
    int getCurrentFrame() const noexcept         { return currentFrame; }

    // The strip frame drawn for the current state.
    int getShownFrame() const noexcept;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    int frameForToggleState() const noexcept;

    bool latching;
    bool mouseIsDown = false;
    bool reversed;
    ImageStrip strip;
    int currentFrame = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImgToggleButton)
};
