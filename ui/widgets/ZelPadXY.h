#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A two-axis control: a knob picture dragged over a background picture, giving x and y between
    0 and 1 (y grows downward).

    The knob's top-left corner travels from the margin to size − 2 × margin − half the knob, so at
    the far end the knob's centre, not its edge, sits on the far margin. The knob's pixel position
    is worked out only when values are set or the mouse moves it, so a resize leaves it in place.
*/
class ZelPadXY : public juce::Component
{
public:
    ZelPadXY (juce::Image background, juce::Image knob, int marginX, int marginY);
    ~ZelPadXY() override;

    /** Stores the values and places the knob; reports nothing. Values are not clamped, so one
        outside 0..1 puts the knob beyond its travel. */
    void setValues (float x, float y);

    float getValueX() const noexcept                       { return valueX; }
    float getValueY() const noexcept                       { return valueY; }
    juce::Point<int> getKnobPosition() const noexcept      { return { knobX, knobY }; }

    /** Both values after every press, drag and release, changed or not. */
    std::function<void (float x, float y)> onValuesChanged;

    /** After the values of a press and of a release have been reported. */
    std::function<void (const juce::MouseEvent&)> onMouseButton;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    /** Centres the knob under the pointer as far as its travel allows, then reports. */
    void moveKnobTo (juce::Point<int> pointer);

    juce::Image backgroundImage, knobImage;
    int knobWidth = 0, knobHeight = 0;
    int knobX = 0, knobY = 0;
    float valueX = 0.0f, valueY = 0.0f;
    static constexpr float minValue = 0.0f, maxValue = 1.0f;
    int marginX = 0, marginY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelPadXY)
};
