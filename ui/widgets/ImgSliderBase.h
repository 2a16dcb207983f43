#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the picture-drawn sliders share: no text box, no jump to the mouse, double-click (or
// alt-click) back to the layout's default, and a value proportion that is safe to draw from.
class ImgSliderBase : public juce::Slider
{
public:
    explicit ImgSliderBase (juce::Slider::SliderStyle style);
    ~ImgSliderBase() override;

    // Double-click return to the default, the range, and the default as value, set in that
    // order and without notification.
    void setLayoutRange (double minimum, double maximum, double interval, double defaultValue);

    // Where the value lies in the range, 0..1. A range of zero width (or a value that is not a
    // number) gives 0, so a degenerate layout range never divides by zero.
    double getValueProportion() const;

    // The sliders show no number anywhere: only the suffix, if one was set.
    juce::String getTextFromValue (double value) override;

    // A value that is not a number (set from outside) would otherwise turn every later drag or
    // wheel step into another one, and report it: a gesture starts from the minimum instead.
    double valueToProportionOfLength (double value) override;
    double snapValue (double attemptedValue, juce::Slider::DragMode dragMode) override;

protected:
    // A drag over fewer than one pixel would make every drag jump to an end of the range.
    void setDragDistance (int pixels);
};
