/*
 * Sets up a juce::Slider for picture-drawn controls. It also guards the value-to-position maths
 * against empty ranges and not-a-number values.
 */
#include "ui/widgets/ImgSliderBase.h"

#include <cmath>

ImgSliderBase::ImgSliderBase (juce::Slider::SliderStyle style)
{
    setSliderStyle (style);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setSliderSnapsToMousePosition (false);
    // Until setLayoutRange runs, the range is 0..1 and a full drag spans 128 pixels.
    setRange (0.0, 1.0);
    setMouseDragSensitivity (128);
}

ImgSliderBase::~ImgSliderBase() = default;

void ImgSliderBase::setLayoutRange (double minimum, double maximum, double interval, double defaultValue)
{
    // Alt-click returns to defaultValue as well as double-click.
    setDoubleClickReturnValue (true, defaultValue, juce::ModifierKeys::altModifier);
    setRange (minimum, maximum, interval);
    setValue (defaultValue, juce::dontSendNotification);
}

double ImgSliderBase::getValueProportion() const
{
    const auto width = getMaximum() - getMinimum();

    if (! (width > 0.0))
        return 0.0;

    // With range -12..12 and value 0 this gives 0.5; a value outside the range is clamped.
    const auto proportion = (getValue() - getMinimum()) / width;
    return std::isnan (proportion) ? 0.0 : juce::jlimit (0.0, 1.0, proportion);
}

juce::String ImgSliderBase::getTextFromValue (double)
{
    return getTextValueSuffix();
}

double ImgSliderBase::valueToProportionOfLength (double value)
{
    if (std::isnan (value) || ! (getMaximum() > getMinimum()))
        return 0.0;

    return juce::Slider::valueToProportionOfLength (value);
}

double ImgSliderBase::snapValue (double attemptedValue, juce::Slider::DragMode)
{
    // An attempted value that is not a number snaps to the minimum; other values pass through
    // unchanged.
    return std::isnan (attemptedValue) ? getMinimum() : attemptedValue;
}

void ImgSliderBase::setDragDistance (int pixels)
{
    setMouseDragSensitivity (juce::jmax (1, pixels));
}
