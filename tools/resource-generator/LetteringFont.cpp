/*
 * Turns each lettering font's family and style into a drawable font and checks it against the
 * installed typefaces, so the generator can list every missing font before it draws.
 */
#include "LetteringFont.h"

juce::Font LetteringFont::withHeight (float height) const
{
    return { family, style, height };
}

bool LetteringFont::isInstalled() const
{
    return juce::Font::findAllTypefaceStyles (family).contains (style);
}

namespace LetteringFonts
{
juce::StringArray describeMissing()
{
    juce::StringArray missing;

    for (const auto& font : all)
        if (! font.isInstalled())
            missing.add ("the font \"" + juce::String (font.family) + "\" (" + font.style
                         + ") is not installed; Debian's " + font.debianPackage + " provides it");

    return missing;
}
} // namespace LetteringFonts
