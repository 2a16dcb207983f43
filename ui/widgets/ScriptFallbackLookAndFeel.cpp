/*
 * Installs itself as the process's default look-and-feel for as long as it lives, and wraps every
 * typeface the base look returns in a ScriptFallbackTypeface.
 */
#include "ui/widgets/ScriptFallbackLookAndFeel.h"

#include "ui/widgets/ScriptFallbackTypeface.h"

ScriptFallbackLookAndFeel::ScriptFallbackLookAndFeel()
{
    juce::LookAndFeel::setDefaultLookAndFeel (this);
    // Typefaces made before were made without the fallback.
    juce::Typeface::clearTypefaceCache();
}

ScriptFallbackLookAndFeel::~ScriptFallbackLookAndFeel()
{
    // Resets the default only if it is still this look, so one installed later stays.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == this)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);

    // Drops the wrapped typefaces cached while this look was the default.
    juce::Typeface::clearTypefaceCache();
}

juce::Typeface::Ptr ScriptFallbackLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    auto typeface = QuietCaretLookAndFeel::getTypefaceForFont (font);
    return typeface != nullptr ? new ScriptFallbackTypeface (typeface) : typeface;
}
