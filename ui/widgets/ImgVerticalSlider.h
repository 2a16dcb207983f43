#pragma once

#include "ui/widgets/ImgSliderBase.h"

// A vertical slider drawn as a thumb picture only (no track), the thumb at the bottom for the
// minimum and at the top for the maximum. Changes reach juce::Slider::Listener.
class ImgVerticalSlider : public ImgSliderBase
{
public:
    ImgVerticalSlider();
    ~ImgVerticalSlider() override;

    // The thumb travels over the control's height less its own height.
    void setThumbImage (const juce::Image& thumb, int controlHeight);

    // A full sweep takes the larger of the control's sides, but at most 128 pixels.
    void setDragSensitivityForSize (int width, int height);

    const juce::Image& getThumbImage() const noexcept  { return thumbImage; }
    int getThumbTravel() const noexcept                { return thumbTravel; }

    // Where the thumb's top edge is drawn.
    int getThumbY() const;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    juce::Image thumbImage;
    int thumbTravel = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImgVerticalSlider)
};
