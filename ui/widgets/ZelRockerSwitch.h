#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A two-position switch drawn as a flat frame 80 pixels wide: the left half lights with the off
    text, the right half with the on text. State, listeners and notifications are the framework
    toggle button's; the switch always draws at 80 pixels, whatever its width.
*/
class ZelRockerSwitch : public juce::ToggleButton
{
public:
    explicit ZelRockerSwitch (const juce::String& buttonText);
    ~ZelRockerSwitch() override;

    void setLabels (const juce::String& offText, const juce::String& onText);

    const juce::String& getOffLabel() const noexcept  { return offLabel; }
    const juce::String& getOnLabel() const noexcept   { return onLabel; }

    /** Any release but the right button's flips an enabled switch, wherever the pointer now is. */
    void mouseUp (const juce::MouseEvent&) override;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    static constexpr int switchWidth = 80;

private:
    juce::String offLabel { "OFF" }, onLabel { "ON" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelRockerSwitch)
};
