/*
 * Turns layout attribute text into strings, integers, numbers, flags, colours and resource names,
 * leaving each parse to the framework or to DecimalReader. Only integer() and number() test
 * whether the attribute is present before parsing.
 */
#include "ui/layout/LayoutAttributes.h"

#include "base/DecimalReader.h"

juce::String LayoutAttributes::text (const juce::XmlElement& element, juce::StringRef name, const juce::String& fallback)
{
    return element.getStringAttribute (name, fallback);
}

int LayoutAttributes::integer (const juce::XmlElement& element, juce::StringRef name, int fallback)
{
    if (! element.hasAttribute (name))
        return fallback;

    return DecimalReader::leadingInteger (element.getStringAttribute (name), largestMagnitude);
}

double LayoutAttributes::number (const juce::XmlElement& element, juce::StringRef name, double fallback)
{
    if (! element.hasAttribute (name))
        return fallback;

    return DecimalReader::number (element.getStringAttribute (name));
}

juce::String LayoutAttributes::findOutOfRangeNumber (const juce::XmlElement& element, const juce::StringArray& names)
{
    for (const auto& name : names)
    {
        const auto value = element.getStringAttribute (name);

        // The test is written as "not at most", so a NaN read also counts as out of range. A
        // missing attribute is read here as empty text.
        if (const auto read = DecimalReader::leadingNumber (value); read && ! (std::abs (*read) <= largestMagnitude))
            return name + " \"" + value + "\" is out of range";
    }

    return {};
}

bool LayoutAttributes::flag (const juce::XmlElement& element, juce::StringRef name, bool fallback)
{
    return element.getBoolAttribute (name, fallback);
}

juce::Colour LayoutAttributes::colour (const juce::XmlElement& element, juce::StringRef name, const juce::String& fallback)
{
    return colourFromText (element.getStringAttribute (name, fallback));
}

juce::Colour LayoutAttributes::colourFromText (const juce::String& text)
{
    // Example: for "0xFF000000" the x is skipped and the digits 0FF000000 are taken; keeping the
    // low 32 bits gives opaque black.
    return juce::Colour ((juce::uint32) text.getHexValue32());
}

juce::String LayoutAttributes::resourceNameForFile (const juce::String& fileName)
{
    // Example: "knob-big.png" becomes "knobbig_png".
    return fileName.replaceCharacter ('.', '_').removeCharacters ("-");
}
