#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Reads the decimal number that a text starts with, in the forms the framework's readers take but
    without their overflow: the framework's decimal reader adds up a long exponent in an int, which
    can turn a huge number into 0 and a tiny one into infinity. Blanks and a sign, "+" or "-", may
    lead. The digits are read exactly, where the framework takes shortcuts: it keeps 18 significant
    digits, and judges a number out of range by its exponent alone ("0e400" is infinity to it, and
    "1e-309" 0). */
struct DecimalReader
{
    /** Digits with an optional fraction and exponent: nothing when neither a digit nor a point
        leads; beyond double's range plus or minus infinity, below it 0. */
    static std::optional<double> leadingNumber (const juce::String& text);

    /** A number as the framework's getDoubleValue takes it: the leading number, or after blanks and
        a sign the words "nan" and "inf" in any letter case, else 0. */
    static double number (const juce::String& text);

    /** Leading digits only ("3.7" reads 3, "abc" 0), held within plus or minus largestMagnitude. */
    static int leadingInteger (const juce::String& text, int largestMagnitude);
};
