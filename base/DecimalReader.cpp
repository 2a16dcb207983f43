#include "base/DecimalReader.h"

#include <charconv>

namespace
{
/** The optional sign and the rest of a text after leading blanks; std::from_chars takes no "+"
    sign, so signs are read here. */
std::pair<bool, juce::String> splitSign (const juce::String& text)
{
    auto rest = text.trimStart();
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

        for (i += (negative || (i + 1 < number.size() && number[i + 1] == '+')) ? 2u : 1u;
             i < number.size() && juce::CharacterFunctions::isDigit (number[i]); ++i)
            exponent = juce::jmin ((juce::int64) 1000000000000000, exponent * 10 + (number[i] - '0'));

        place += negative ? -exponent : exponent;
    }

    return place > 0;
}
} // namespace

std::optional<double> DecimalReader::leadingNumber (const juce::String& text)
{
    const auto [negative, rest] = splitSign (text);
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

double DecimalReader::number (const juce::String& text)
{
    if (const auto read = leadingNumber (text))
        return *read;

    const auto [negative, rest] = splitSign (text);

    if (rest.startsWithIgnoreCase ("nan"))
        return std::numeric_limits<double>::quiet_NaN();

    if (rest.startsWithIgnoreCase ("inf"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();

    return 0.0;
}

int DecimalReader::leadingInteger (const juce::String& text, int largestMagnitude)
{
    const auto [negative, rest] = splitSign (text);

    // Held to the range digit by digit, so that no arithmetic overflows.
    juce::int64 magnitude = 0;

    for (auto p = rest.getCharPointer(); juce::CharacterFunctions::isDigit (*p); ++p)
        magnitude = juce::jmin ((juce::int64) largestMagnitude, magnitude * 10 + (*p - '0'));

    return (int) (negative ? -magnitude : magnitude);
}
