#include "ui/layout/LayoutAttributes.h"

juce::String LayoutAttributes::text (const juce::XmlElement& element, juce::StringRef name, const juce::String& fallback)
{
    return element.getStringAttribute (name, fallback);
}

int LayoutAttributes::integer (const juce::XmlElement& element, juce::StringRef name, int fallback)
{
    if (! element.hasAttribute (name))
        return fallback;

    // The framework's reader takes no "+" sign, so the sign is read here.
    auto value = element.getStringAttribute (name).trimStart();
    const auto sign = value[0];
    if (sign == '-' || sign == '+')
        value = value.substring (1);

    const auto magnitude = value.initialSectionContainingOnly ("0123456789").getIntValue();
    return sign == '-' ? -magnitude : magnitude;
}

double LayoutAttributes::number (const juce::XmlElement& element, juce::StringRef name, double fallback)
{
    return element.getDoubleAttribute (name, fallback);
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
    return juce::Colour ((juce::uint32) text.getHexValue32());
}

juce::String LayoutAttributes::resourceNameForFile (const juce::String& fileName)
{
    return fileName.replaceCharacter ('.', '_').removeCharacters ("-");
}
