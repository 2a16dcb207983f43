#include "ui/layout/LayoutAttributes.h"

#include <charconv>
#include <optional>

juce::String LayoutAttributes::text (const juce::XmlElement& element, juce::StringRef name, const juce::String& fallback)
{
    return element.getStringAttribute (name, fallback);
}

namespace
{
/** The optional sign and the rest of a value after leading blanks; the framework's readers take
    no "+" sign, so signs are read here. */
std::pair<bool, juce::String> splitSign (const juce::String& value)
{
    auto rest = value.trimStart();
    const auto sign = rest[0];

    if (sign == '-' || sign == '+')
        rest = rest.substring (1);

    return { sign == '-', rest };
}

/** For a decimal number beyond double's range: whether it is too large rather than too close to
    zero, from the decimal place of its first significant digit. */
bool isTooLarge (const std::string& number)
{
    juce::int64 place = 0;
    bool significant = false;
    size_t i = 0;

    for (; i < number.size() && juce::CharacterFunctions::isDigit (number[i]); ++i)
    {
        significant = significant || number[i] != '0';

        if (significant)
            ++place;
    }

    if (i < number.size() && number[i] == '.')
    {
        for (++i; ! significant && i < number.size() && number[i] == '0'; ++i)
            --place;

        while (i < number.size() && juce::CharacterFunctions::isDigit (number[i]))
            ++i;
    }

    if (i < number.size() && (number[i] == 'e' || number[i] == 'E'))
    {
        const auto negative = i + 1 < number.size() && number[i + 1] == '-';
        juce::int64 exponent = 0;

        for (i += (negative || (i + 1 < number.size() && number[i + 1] == '+')) ? 2 : 1;
             i < number.size() && juce::CharacterFunctions::isDigit (number[i]); ++i)
            exponent = juce::jmin ((juce::int64) 1000000, exponent * 10 + (number[i] - '0'));

        place += negative ? -exponent : exponent;
    }

    return place > 0;
}

/** The leading number of a value, as the framework's decimal reader takes it but without its
    overflow on long exponents: nothing when no digits lead or the number is beyond double's range. */
std::optional<double> leadingNumber (const juce::String& value)
{
    const auto [negative, rest] = splitSign (value);
    const auto utf8 = rest.toStdString();

    if (utf8.empty() || ! (juce::CharacterFunctions::isDigit (utf8[0]) || utf8[0] == '.'))
        return {};

    double magnitude = 0.0;
    const auto [end, error] = std::from_chars (utf8.data(), utf8.data() + utf8.size(), magnitude);

    if (error == std::errc::result_out_of_range)
        magnitude = isTooLarge (utf8) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (error != std::errc())
        return {};

    return negative ? -magnitude : magnitude;
}
} // namespace

int LayoutAttributes::integer (const juce::XmlElement& element, juce::StringRef name, int fallback)
{
    if (! element.hasAttribute (name))
        return fallback;

    const auto [negative, rest] = splitSign (element.getStringAttribute (name));

    // Held to the usable range digit by digit, so that no arithmetic overflows.
    juce::int64 magnitude = 0;

    for (auto p = rest.getCharPointer(); juce::CharacterFunctions::isDigit (*p); ++p)
        magnitude = juce::jmin ((juce::int64) largestMagnitude, magnitude * 10 + (*p - '0'));

    return (int) (negative ? -magnitude : magnitude);
}

double LayoutAttributes::number (const juce::XmlElement& element, juce::StringRef name, double fallback)
{
    if (! element.hasAttribute (name))
        return fallback;

    const auto value = element.getStringAttribute (name);

    if (const auto read = leadingNumber (value))
        return *read;

    // Only the words the framework's reader knows remain: "nan" and "inf".
    return value.getDoubleValue();
}

juce::String LayoutAttributes::findOutOfRangeNumber (const juce::XmlElement& element)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto value = element.getAttributeValue (i);

        if (const auto read = leadingNumber (value); read && ! (std::abs (*read) <= largestMagnitude))
            return element.getAttributeName (i) + " \"" + value + "\" is out of range";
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
    return juce::Colour ((juce::uint32) text.getHexValue32());
}

juce::String LayoutAttributes::resourceNameForFile (const juce::String& fileName)
{
    return fileName.replaceCharacter ('.', '_').removeCharacters ("-");
}
