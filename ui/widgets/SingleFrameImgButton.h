#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A push button drawn as one picture scaled to the control. Any mouse button clicks it; a press
// that turned into a drag does not.
class SingleFrameImgButton : public juce::Component
{
public:
    // The opacity is limited to 0..1; a value that is not a number draws fully opaque.
    SingleFrameImgButton (const juce::Image& image, float opacity);
    ~SingleFrameImgButton() override;

    std::function<void()> onClick;

    const juce::Image& getImage() const noexcept  { return image; }
    float getOpacity() const noexcept             { return opacity; }

    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    juce::Image image;
    float opacity;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SingleFrameImgButton)
};
