/*
 * Draws the slider as its thumb picture alone, placing the thumb by the value's proportion of the
 * range. Hovering brings the slider in front of its siblings, and a double click sets the return
 * value with an asynchronous notification, when that feature is enabled.
 */
#include "ui/widgets/ImgVerticalSlider.h"

ImgVerticalSlider::ImgVerticalSlider()
    : ImgSliderBase (juce::Slider::LinearVertical)
{
}

ImgVerticalSlider::~ImgVerticalSlider() = default;

void ImgVerticalSlider::setThumbImage (const juce::Image& thumb, int controlHeight)
{
    thumbImage = thumb;
    // Example: a 100-pixel control with a 20-pixel thumb leaves 80 pixels of travel.
    thumbTravel = controlHeight - thumb.getHeight();
    repaint();
}

void ImgVerticalSlider::setDragSensitivityForSize (int width, int height)
{
    setDragDistance (juce::jmin (juce::jmax (width, height), 128));
}

// With 80 pixels of travel, proportion 0 puts the top edge at 80 (bottom), 0.5 at 40 and 1 at 0
// (top).
int ImgVerticalSlider::getThumbY() const
{
    // The proportion of the range (not the raw value) places the thumb for any range.
    return (int) (thumbTravel - thumbTravel * getValueProportion());
}

void ImgVerticalSlider::mouseEnter (const juce::MouseEvent& e)
{
    toFront (true);
    juce::Slider::mouseEnter (e);
}

void ImgVerticalSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    if (isDoubleClickReturnEnabled())
        setValue (getDoubleClickReturnValue(), juce::sendNotificationAsync);
}

void ImgVerticalSlider::paint (juce::Graphics& g)
{
    if (thumbImage.isValid())
        g.drawImageAt (thumbImage, 0, getThumbY());
}
