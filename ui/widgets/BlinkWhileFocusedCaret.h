#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A text caret that blinks only while its editor has the keyboard focus.

    The framework's caret keeps a blink timer running for every editable text field, focused or
    not, although an unfocused caret is never drawn: a window full of fields would wake the
    process several times a second for nothing. This one looks and blinks the same, and stops
    its timer once its editor loses the focus; the editor moves the caret again when it regains
    the focus, which starts it anew.
*/
class BlinkWhileFocusedCaret : public juce::CaretComponent
{
public:
    explicit BlinkWhileFocusedCaret (juce::Component* keyFocusOwner);

    void setCaretPosition (const juce::Rectangle<int>& characterArea) override;

    bool isBlinking() const;

    static constexpr int blinkIntervalMs = 380;

private:
    bool ownerHasFocus() const;
    bool shouldBeShown() const;
    void blinkOnce();

    struct BlinkTimer : juce::Timer
    {
        explicit BlinkTimer (BlinkWhileFocusedCaret& c) : caret (c) {}
        void timerCallback() override { caret.blinkOnce(); }
        BlinkWhileFocusedCaret& caret;
    };

    juce::Component* const owner;
    BlinkTimer blinkTimer { *this };

    JUCE_DECLARE_NON_COPYABLE (BlinkWhileFocusedCaret)
};
