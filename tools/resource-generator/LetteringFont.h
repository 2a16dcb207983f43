#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A font the pictures' lettering is drawn in, named as its files name it. The framework matches family
    and style exactly, and draws a font it cannot find in another face without a word: the generator checks
    that every one is installed before it draws. */
struct LetteringFont
{
    const char* family;
    const char* style;
    const char* debianPackage;

    juce::Font withHeight (float height) const;
    bool isInstalled() const;
};

namespace LetteringFonts
{
// URW Gothic has no bold: its heavier face is Demi, and the title is drawn in Book.
inline constexpr LetteringFont urwGothicBook { "URW Gothic", "Book", "fonts-urw-base35" };
inline constexpr LetteringFont nimbusSansBold { "Nimbus Sans", "Bold", "fonts-urw-base35" };
inline constexpr LetteringFont dejaVuSansMonoBold { "DejaVu Sans Mono", "Bold", "fonts-dejavu-core" };

inline constexpr LetteringFont all[] { urwGothicBook, nimbusSansBold, dejaVuSansMonoBold };

/** One line for each of the fonts that this machine lacks, naming it and where it comes from. */
juce::StringArray describeMissing();
} // namespace LetteringFonts
