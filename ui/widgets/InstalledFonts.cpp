/*
 * Adjusts fonts before they are drawn. An unknown family becomes the default sans-serif, and an
 * italic request switches to an Oblique face when the family has one but no matching Italic face.
 */
#include "ui/widgets/InstalledFonts.h"

juce::Font InstalledFonts::withInstalledFamily (juce::Font font)
{
    // Read once, on the first call, for the life of the process.
    static const auto installedFamilies = juce::Font::findAllTypefaceNames();

    const auto family = font.getTypefaceName();
    if (! family.startsWithChar ('<') && ! installedFamilies.contains (family))
        font.setTypefaceName (juce::Font::getDefaultSansSerifFontName());

    return font;
}

juce::Font InstalledFonts::withAvailableSlantedFace (juce::Font font)
{
    if (! font.isItalic())
        return font;

    const auto styles = juce::Font::findAllTypefaceStyles (font.getTypefacePtr()->getName());
    const auto wanted = font.getTypefaceStyle();
    // For example, "Bold Italic" becomes "Bold Oblique".
    const auto oblique = wanted.replace ("Italic", "Oblique");

    if (! styles.contains (wanted) && styles.contains (oblique))
        font.setTypefaceStyle (oblique);

    return font;
}
