#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

/** Reads the attribute kinds of the layout document (text, integer, number, flag, colour, file).

    Attribute names are matched with exact letter case. Each reader returns its default when the
    attribute is missing; a present but malformed value reads as the kind's neutral value.
*/
struct LayoutAttributes
{
    static juce::String text (const juce::XmlElement&, juce::StringRef name, const juce::String& fallback = {});

    /** The largest magnitude of a usable integer or number: sums of two positions or sizes stay
        within int. */
    static constexpr int largestMagnitude = 1000000000;

    /** Optional sign and leading decimal digits; "3.7" reads 3, "abc" reads 0; held within
        plus or minus largestMagnitude. */
    static int integer (const juce::XmlElement&, juce::StringRef name, int fallback = 0);

    /** Optional sign and a leading decimal number with an optional exponent, or the words "nan"
        and "inf"; "abc" reads 0. */
    static double number (const juce::XmlElement&, juce::StringRef name, double fallback = 0.0);

    /** Why one of the named attributes, those the element's reader takes as integers or numbers,
        cannot be read as a layout number: the first whose value starts with a number (after blanks
        and a sign) beyond plus or minus largestMagnitude, "6E6222222222" say; empty when there is
        none. Other attributes are text, however they look. */
    static juce::String findOutOfRangeNumber (const juce::XmlElement&, const juce::StringArray& names);

    /** True when the first non-blank character is 1, t, T, y or Y. */
    static bool flag (const juce::XmlElement&, juce::StringRef name, bool fallback = false);

    /** Every hexadecimal digit taken in order, other characters skipped, low 32 bits kept as ARGB;
        a missing or empty value is fully transparent unless a fallback text is given. */
    static juce::Colour colour (const juce::XmlElement&, juce::StringRef name, const juce::String& fallback = {});
    static juce::Colour colourFromText (const juce::String& text);

    /** The embedded resource name of a file of the resources folder: "." becomes "_", "-" is dropped. */
    static juce::String resourceNameForFile (const juce::String& fileName);
};
