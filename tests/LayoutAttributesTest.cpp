/*
 * Table tests of LayoutAttributes, the helpers that read typed values from a layout element's
 * attributes: integers, numbers, flags, colours and text. Each reader takes a fallback that is
 * used only when the attribute is absent. Further tests cover the search for out-of-range numbers
 * and the mapping of file names to resource names. Each case builds a one-attribute element with
 * elementWith and names its input with SCOPED_TRACE, so a failure shows the value.
 */
#include <gtest/gtest.h>

#include "ui/layout/LayoutAttributes.h"

namespace
{
/** An element carrying one attribute A with the given value, or none when value is null. */
std::unique_ptr<juce::XmlElement> elementWith (const char* value)
{
    // The names E and A are arbitrary; the tests only ever look up A.
    auto element = std::make_unique<juce::XmlElement> ("E");
    if (value != nullptr)
        element->setAttribute ("A", value);
    return element;
}

TEST (LayoutAttributes, IntegerReadsSignAndLeadingDigitsOnly)
{
    struct Case { const char* value; int fallback; int expected; };
    const Case cases[] {
        { "12", 7, 12 },      { "  12", 7, 12 },   { "-7", 0, -7 },     { "+5", 0, 5 },
        { "3.7", 0, 3 },      { "15px", 0, 15 },   { "abc", 7, 0 },     { "", 7, 0 },
        { "-", 7, 0 },        { nullptr, 15, 15 }, { nullptr, 0, 0 },
        // Beyond the usable range the value is held at its edge instead of overflowing.
        { "99999999999", 0, 1000000000 }, { "-2147483648", 0, -1000000000 }, { "+4294967296px", 0, 1000000000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value != nullptr ? c.value : "(missing)");
        EXPECT_EQ (LayoutAttributes::integer (*elementWith (c.value), "A", c.fallback), c.expected);
    }
}

// Missing gives the fallback, while present text with no number gives 0. After an optional sign,
// fraction and exponent the rest is ignored, so " +2.5e2x" reads 250. Underflow reads 0, even for
// a zero mantissa with a huge exponent.
TEST (LayoutAttributes, NumberKeepsFractionsAndFallsBackWhenMissing)
{
    struct Case { const char* value; double fallback; double expected; };
    const Case cases[] {
        { "0.5", 1.0, 0.5 }, { "-430.25", 0.0, -430.25 }, { "1", 0.0, 1.0 }, { nullptr, 1.0, 1.0 }, { "x", 1.0, 0.0 },
        { " +2.5e2x", 0.0, 250.0 }, { ".5", 0.0, 0.5 }, { "-1e-400", 1.0, 0.0 }, { "0.000e999999999999", 1.0, 0.0 },
        // Exponents too long for the framework's reader, which overflows on them.
        { "6E6222222222", 0.0, std::numeric_limits<double>::infinity() },
        { "-1e99999999999999999999", 0.0, -std::numeric_limits<double>::infinity() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value != nullptr ? c.value : "(missing)");
        EXPECT_DOUBLE_EQ (LayoutAttributes::number (*elementWith (c.value), "A", c.fallback), c.expected);
    }
}

// Expects the first named attribute whose number lies beyond plus or minus 1000000000 to be
// reported as A "value" is out of range. Attributes left out of the list, such as Label, are not
// checked, and a named but missing one is passed over. "1.5e9px" is caught while "0x7FFFFFFFFF" is
// not.
TEST (LayoutAttributes, OutOfRangeNumbersAreFoundInTheNamedAttributesOnly)
{
    struct Case { const char* value; bool outOfRange; };
    const Case cases[] {
        { "1000000000", false }, { "-1000000000", false }, { "1000000001", true }, { "-6E6222222222", true },
        { "1e9", false },        { "1.5e9px", true },      { "0x7FFFFFFFFF", false }, { "Strings 74", false },
        { "inf", false },        { "", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        // Label is text here, however it looks; Missing is not there at all.
        juce::XmlElement element ("E");
        element.setAttribute ("Label", "12345678901");
        element.setAttribute ("A", c.value);
        EXPECT_EQ (LayoutAttributes::findOutOfRangeNumber (element, { "Missing", "A" }),
                   c.outOfRange ? "A \"" + juce::String (c.value) + "\" is out of range" : juce::String());
    }
}

// A present value is true only when its first non-blank character is 1, t or y in either case. Any
// other present value, the empty one included, is false. The fallback applies only when the
// attribute is missing.
TEST (LayoutAttributes, FlagIsTrueOnlyForOneTOrYAfterBlanks)
{
    struct Case { const char* value; bool fallback; bool expected; };
    const Case cases[] {
        { "true", false, true },  { "True", false, true }, { "yes", false, true },  { "Y", false, true },
        { "1", false, true },     { "  t", false, true },  { "false", true, false }, { "0", true, false },
        { "no", true, false },    { "", true, false },     { "on", true, false },    { nullptr, true, true },
        { nullptr, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value != nullptr ? c.value : "(missing)");
        EXPECT_EQ (LayoutAttributes::flag (*elementWith (c.value), "A", c.fallback), c.expected);
    }
}

// Hex digits are taken in order and other characters skipped, keeping the low 32 bits.
// "0x1FF181210" ends in FF181210, and "0x10" gives alpha 0. A present empty value gives 0, and a
// missing one parses the fallback text the same way.
TEST (LayoutAttributes, ColourTakesEveryHexDigitAndKeepsTheLow32Bits)
{
    struct Case { const char* value; const char* fallback; juce::uint32 expected; };
    const Case cases[] {
        { "0xFF181210", "", 0xFF181210 },
        { "FF181210", "", 0xFF181210 },
        { "#80ff0000", "", 0x80FF0000 },
        { "0x1FF181210", "", 0xFF181210 },     // more than eight digits: the low 32 bits
        { "0x FF-18 12 10", "", 0xFF181210 },  // other characters are skipped
        { "0x10", "", 0x00000010 },            // few digits: alpha 0, fully transparent
        { "", "0xFF000000", 0x00000000 },      // present but empty
        { nullptr, "", 0x00000000 },
        { nullptr, "0xFF000000", 0xFF000000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value != nullptr ? c.value : "(missing)");
        EXPECT_EQ (LayoutAttributes::colour (*elementWith (c.value), "A", c.fallback).getARGB(), c.expected);
    }
}

// Attribute names are matched case-sensitively: "a" misses A and gets the fallback. Text keeps its
// blanks, and a present empty value stays empty instead of using the fallback.
TEST (LayoutAttributes, TextIsTakenAsWrittenWithExactAttributeCase)
{
    auto element = elementWith ("  Top ");
    EXPECT_EQ (LayoutAttributes::text (*element, "A"), "  Top ");
    EXPECT_EQ (LayoutAttributes::text (*element, "a", "Left"), "Left");
    EXPECT_EQ (LayoutAttributes::text (*elementWith (""), "A", "Left"), "");
    EXPECT_EQ (LayoutAttributes::integer (*element, "a", 9), 9);
}

// Dots become underscores and other characters are dropped: "my-font.v2.ttf" gives myfont_v2_ttf,
// and an empty name stays empty.
TEST (LayoutAttributes, FileNamesBecomeResourceNames)
{
    EXPECT_EQ (LayoutAttributes::resourceNameForFile ("bkg.png"), "bkg_png");
    EXPECT_EQ (LayoutAttributes::resourceNameForFile ("cloud_up_256w.png"), "cloud_up_256w_png");
    EXPECT_EQ (LayoutAttributes::resourceNameForFile ("my-font.v2.ttf"), "myfont_v2_ttf");
    EXPECT_EQ (LayoutAttributes::resourceNameForFile (""), "");
}
} // namespace
