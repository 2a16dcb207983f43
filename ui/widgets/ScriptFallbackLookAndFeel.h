#pragma once

#include "ui/widgets/QuietCaretLookAndFeel.h"

/** The quiet-caret look, made the default of the process while it lives, whose typefaces
    draw characters of other scripts with a typeface that has them (ScriptFallbackTypeface). The
    framework asks only the default look-and-feel for typefaces, so this reaches every text drawn.
    Held through a juce::SharedResourcePointer by whoever needs it. */
class ScriptFallbackLookAndFeel : public QuietCaretLookAndFeel
{
public:
    ScriptFallbackLookAndFeel();
    ~ScriptFallbackLookAndFeel() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScriptFallbackLookAndFeel)
};
