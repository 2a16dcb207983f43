#pragma once

#include <juce_graphics/juce_graphics.h>

/** Fonts adjusted to the typefaces this system has, so that they draw as asked. */
struct InstalledFonts
{
    /** A family the system does not have would draw through a fallback face without bold, italic or
        underline, so it is replaced by the default sans-serif. Placeholder names such as
        "<Monospaced>" are kept. */
    static juce::Font withInstalledFamily (juce::Font font);

    /** Some system families (DejaVu on Linux) name their slanted faces "Oblique", not "Italic";
        without this they would be drawn upright. */
    static juce::Font withAvailableSlantedFace (juce::Font font);
};
