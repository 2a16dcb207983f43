#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The slider of the engine and effect pages: a caption line ("name: value text") above a dark
    horizontal bar with a thumb, holding a whole number from 0 to its maximum. A maximum of 1 makes
    it an on/off switch that toggles on a click; a maximum of 0 or less gives a fixed slider that
    stays at 0 and takes no input.

    The pages scroll under a mouse drag, so each drag first decides whether it is a vertical page
    scroll or a horizontal value change. User changes are reported through juce::Slider::onValueChange;
    setIntValue reports nothing, so values coming from the module are never echoed back to it.
    Message thread only.
*/
class ZelQuorixParamSlider : public juce::Slider
{
public:
    ZelQuorixParamSlider (int width, int maxValue, int parameterId, juce::String id, juce::String label);
    ~ZelQuorixParamSlider() override;

    /** Sets the value (limited to 0..maximum) without notifying any listener; repaints when it changes. */
    void setIntValue (int v);

    /** The text shown after the name; repaints the caption when it changes. */
    void setValueText (const juce::String& text);

    /** Repaints when what paint would draw (value, value text, bar colour) differs from what the
        last repaint was asked for: the page's timer calls it on every tick, and with the window
        rendered through OpenGL every repaint costs a whole frame. */
    void repaintIfChanged();

    /** Applies a value typed by the user: the text's leading integer, limited to 0..maximum, is
        shown and set with an asynchronous onValueChange (which fires only when the value changed). */
    void applyTypedValue (const juce::String& typedText);

    int getIntValue() const noexcept                { return value; }
    int getMaxValue() const noexcept                { return maxValue; }
    const juce::String& getLabel() const noexcept   { return label; }
    const juce::String& getValueText() const noexcept { return valueText; }

    /** Where paint draws the thumb for the current value. */
    juce::Rectangle<int> getThumbBounds() const;

    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** The module's parameter number, kept for the owner. */
    const int parameterId;

    /** Pixels a drag must exceed before its direction is decided. */
    int dragThreshold = 2;

    /** A double-click on the caption of a 0..127 slider asks for typed entry: (value, label). */
    std::function<void (int, const juce::String&)> onValueBoxClicked;

    /** Thumb and outline colour; the bar's fill is derived from it. */
    juce::Colour barColour { 0xffa0a0a0 };

    static constexpr int height = 55;
    static constexpr int captionHeight = 20;

private:
    enum class DragMode { undecided, vertical, horizontal };

    const juce::String label;
    juce::String valueText;
    const int barWidth;
    const int thumbWidth;
    int value = 0;
    const int maxValue;
    DragMode dragMode = DragMode::undecided;
    const juce::Rectangle<int> valueBox;
    float captionFontHeight = 20.0f;

    // What the last repaint was asked to show.
    int shownValue = 0;
    juce::String shownValueText;
    juce::Colour shownBarColour { barColour };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuorixParamSlider)
};
