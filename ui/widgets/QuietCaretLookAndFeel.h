#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The framework's default look, whose text carets blink only in the focused editor
    (BlinkWhileFocusedCaret), so idle fields cost the process nothing. */
class QuietCaretLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;
};
