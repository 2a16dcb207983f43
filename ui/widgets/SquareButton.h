#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A dark flat button with one line of centred text and an optional picture in its top-left square.

    Clicks are reported through onMouseClick only, never through juce::Button's own click machinery.
    The owner lights it through setOn, which repaints only when the look changes: the owner's timer
    sets the state on every tick, and with the window rendered through OpenGL every repaint costs a frame.
*/
class SquareButton : public juce::Button
{
public:
    explicit SquareButton (juce::String buttonText);
    ~SquareButton() override;

    void setTexts (juce::String newText, juce::String toggledText);
    void setImage (const juce::Image& newImage);
    /** Sets isOn; repaints only when it changes. */
    void setOn (bool on);

    std::function<void (const juce::MouseEvent&)> onMouseClick;

    int momentary = 1; // 0: a click flips isOn before the callback
    int isOn = 0;

    static constexpr juce::uint32 offFaceColour = 0xff404244;
    static constexpr juce::uint32 onFaceColour = 0xfffffafa;
    static constexpr juce::uint32 offTextColour = 0xffffffff;
    static constexpr juce::uint32 onTextColour = 0xff000000;
    static constexpr juce::uint32 disabledTextColour = 0xff808080;

    void mouseUp (const juce::MouseEvent& event) override;

protected:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    juce::Image image;
    juce::String onText, offText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SquareButton)
};
