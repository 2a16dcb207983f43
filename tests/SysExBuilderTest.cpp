/*
 * Checks SysExBuilder against fixed byte sequences. Each GoldenCase pairs a built
 * juce::MidiMessage with the exact bytes it must hold, and one parameterised test compares the
 * two. Three suites share that test: Commands covers the builder calls, Text covers how characters
 * in names and file names become data bytes, and OutOfRange covers numbers that do not fit. Every
 * expected message starts with F0 75 26 10, then the command byte, and ends with F7.
 */
#include <gtest/gtest.h>

#include "device/protocol/SysExBuilder.h"

namespace
{
using Bytes = std::vector<int>;
using Mode = SysExBuilder::ParameterValueMode;
using Sub = DeviceFileCommand;

// The message is built once, when the Values list is created, and the test reads that same object.
struct GoldenCase
{
    // caseName uses this as the test name suffix, so gtest requires it to be unique within a suite
    // and made only of letters, digits and underscores.
    const char* name;
    juce::MidiMessage message;
    // The whole frame, including the leading F0 and the trailing F7, since bytesOf copies every
    // raw byte.
    Bytes expected;
};

// gtest finds this overload by argument-dependent lookup, so a failing case is printed by its name
// instead of as a dump of the struct's bytes.
void PrintTo (const GoldenCase& c, std::ostream* os) { *os << c.name; }

Bytes bytesOf (const juce::MidiMessage& m)
{
    // Each byte is widened to int so the result compares element by element with the expected
    // list.
    return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

class SysExBuilderGolden : public ::testing::TestWithParam<GoldenCase> {};

// Besides matching byte for byte, the message must be one that JUCE classes as SysEx.
TEST_P (SysExBuilderGolden, PutsExactlyTheseBytesOnTheWire)
{
    const auto& c = GetParam();
    // In the Text suite a character goes as the low byte of its code point, so U+0141 becomes 41
    // and U+4E2D becomes 2D. A low byte of 80 or more, such as E9, F7 or AC, goes as 3F. So does
    // the 00 from U+0100, which would otherwise end the name early. In OutOfRange, selectSound
    // (20000) clamps to 7F 7F (16383), getParameterInfo (-1) to 00 00, and a parameter value of
    // 300 to 00 7F.
    EXPECT_EQ (bytesOf (c.message), c.expected);
    EXPECT_TRUE (c.message.isSysEx());
}

std::string caseName (const ::testing::TestParamInfo<GoldenCase>& info)
{
    // The name becomes the test's name suffix, for example
    // Commands/SysExBuilderGolden.PutsExactlyTheseBytesOnTheWire/selectDsp2.
    return info.param.name;
}

// Numbers above 127 go as two 7-bit bytes, high byte first. getSoundInfo (200) sends 01 48 because
// 1 × 128 + 72 = 200, and 300 sends 02 2C. Commands with no argument are padded with two 00 bytes.
// storePreset ends each text with 00, while fileCommand adds its text and a closing 00 only when a
// text is given. setGlobal gets (440 + 82) & 0xFF, which is 522 & 255 = 10, so it sends 0A. In
// parameterValue the mode byte comes first (00, 01 or 02 here), then the position, then the value
// as two bytes.
INSTANTIATE_TEST_SUITE_P (Commands, SysExBuilderGolden, ::testing::Values (
    GoldenCase { "selectDsp2", SysExBuilder::selectDsp (1),
                 { 0xF0, 0x75, 0x26, 0x10, 0x02, 0x01, 0x00, 0xF7 } },
    GoldenCase { "recallPreset", SysExBuilder::recallPreset (1, 127),
                 { 0xF0, 0x75, 0x26, 0x10, 0x06, 0x01, 0x7F, 0xF7 } },
    GoldenCase { "getGlobal", SysExBuilder::getGlobal (4),
                 { 0xF0, 0x75, 0x26, 0x10, 0x10, 0x04, 0x00, 0xF7 } },
    GoldenCase { "setGlobalTuning440", SysExBuilder::setGlobal (0, (440 + 82) & 0xFF),
                 { 0xF0, 0x75, 0x26, 0x10, 0x12, 0x00, 0x0A, 0xF7 } },
    GoldenCase { "getCurrentPreset", SysExBuilder::getCurrentPreset(),
                 { 0xF0, 0x75, 0x26, 0x10, 0x20, 0x00, 0x00, 0xF7 } },
    GoldenCase { "getPresetName5", SysExBuilder::getPresetName (5),
                 { 0xF0, 0x75, 0x26, 0x10, 0x22, 0x05, 0x00, 0xF7 } },
    GoldenCase { "getPresetDescription", SysExBuilder::getPresetDescription (127),
                 { 0xF0, 0x75, 0x26, 0x10, 0x24, 0x7F, 0x00, 0xF7 } },
    GoldenCase { "storePreset3", SysExBuilder::storePreset (3, "AB", "C"),
                 { 0xF0, 0x75, 0x26, 0x10, 0x26, 0x03, 0x41, 0x42, 0x00, 0x43, 0x00, 0xF7 } },
    GoldenCase { "storePresetEmptyTexts", SysExBuilder::storePreset (0, {}, {}),
                 { 0xF0, 0x75, 0x26, 0x10, 0x26, 0x00, 0x00, 0x00, 0xF7 } },
    GoldenCase { "initPreset", SysExBuilder::initPreset (9),
                 { 0xF0, 0x75, 0x26, 0x10, 0x28, 0x09, 0x00, 0xF7 } },
    GoldenCase { "getSoundCount", SysExBuilder::getSoundCount(),
                 { 0xF0, 0x75, 0x26, 0x10, 0x30, 0x00, 0x00, 0xF7 } },
    GoldenCase { "getSoundInfo200", SysExBuilder::getSoundInfo (200),
                 { 0xF0, 0x75, 0x26, 0x10, 0x32, 0x01, 0x48, 0xF7 } },
    GoldenCase { "getCurrentSound", SysExBuilder::getCurrentSound(),
                 { 0xF0, 0x75, 0x26, 0x10, 0x34, 0x00, 0x00, 0xF7 } },
    GoldenCase { "selectSoundHighest", SysExBuilder::selectSound (16383),
                 { 0xF0, 0x75, 0x26, 0x10, 0x36, 0x7F, 0x7F, 0xF7 } },
    GoldenCase { "getEngineRange129", SysExBuilder::getEngineRange (129),
                 { 0xF0, 0x75, 0x26, 0x10, 0x40, 0x01, 0x01, 0xF7 } },
    GoldenCase { "getEffectRange", SysExBuilder::getEffectRange(),
                 { 0xF0, 0x75, 0x26, 0x10, 0x42, 0x00, 0x00, 0xF7 } },
    GoldenCase { "getParameterInfo300", SysExBuilder::getParameterInfo (300),
                 { 0xF0, 0x75, 0x26, 0x10, 0x44, 0x02, 0x2C, 0xF7 } },
    GoldenCase { "valueRequest300", SysExBuilder::parameterValue (Mode::get, 300, 0),
                 { 0xF0, 0x75, 0x26, 0x10, 0x46, 0x00, 0x02, 0x2C, 0x00, 0x00, 0xF7 } },
    GoldenCase { "sliderSets130To64", SysExBuilder::parameterValue (Mode::setFromSlider, 130, 64),
                 { 0xF0, 0x75, 0x26, 0x10, 0x46, 0x01, 0x01, 0x02, 0x00, 0x40, 0xF7 } },
    GoldenCase { "programSets7To127", SysExBuilder::parameterValue (Mode::setFromProgram, 7, 127),
                 { 0xF0, 0x75, 0x26, 0x10, 0x46, 0x02, 0x00, 0x07, 0x00, 0x7F, 0xF7 } },
    GoldenCase { "getParameterCount", SysExBuilder::getParameterCount(),
                 { 0xF0, 0x75, 0x26, 0x10, 0x48, 0x00, 0x00, 0xF7 } },
    GoldenCase { "setMidiCc7At0", SysExBuilder::setMidiCc (7, 0),
                 { 0xF0, 0x75, 0x26, 0x10, 0x52, 0x07, 0x00, 0x00, 0xF7 } },
    GoldenCase { "setMidiCcNoneAt300", SysExBuilder::setMidiCc (0, 300),
                 { 0xF0, 0x75, 0x26, 0x10, 0x52, 0x00, 0x02, 0x2C, 0xF7 } },
    GoldenCase { "exportPreset", SysExBuilder::fileCommand (Sub::exportPreset, 12),
                 { 0xF0, 0x75, 0x26, 0x10, 0x60, 0x06, 0x0C, 0xF7 } },
    GoldenCase { "deviceInfo2", SysExBuilder::fileCommand (Sub::deviceInfo, 2),
                 { 0xF0, 0x75, 0x26, 0x10, 0x60, 0x0D, 0x02, 0xF7 } },
    GoldenCase { "importBankXBnk", SysExBuilder::fileCommand (Sub::importBank, 0, "X.BNK"),
                 { 0xF0, 0x75, 0x26, 0x10, 0x60, 0x05, 0x00, 0x58, 0x2E, 0x42, 0x4E, 0x4B, 0x00, 0xF7 } },
    GoldenCase { "installExpansion", SysExBuilder::fileCommand (Sub::installExpansion, 0, "Pad.2ex"),
                 { 0xF0, 0x75, 0x26, 0x10, 0x60, 0x0A, 0x00, 0x50, 0x61, 0x64, 0x2E, 0x32, 0x65, 0x78, 0x00, 0xF7 } },
    GoldenCase { "importPresetFileIntoPreset4", SysExBuilder::fileCommand (Sub::importPresetFile, 4, "a"),
                 { 0xF0, 0x75, 0x26, 0x10, 0x60, 0x08, 0x04, 0x61, 0x00, 0xF7 } }),
    caseName);

// Characters go as the low 8 bits of their code point; one that would not be a data byte goes as '?'.
INSTANTIATE_TEST_SUITE_P (Text, SysExBuilderGolden, ::testing::Values (
    GoldenCase { "aboveU00FFSendsLow8Bits", SysExBuilder::storePreset (1, juce::String (L"\u0141\u4E2D"), "x"),
                 { 0xF0, 0x75, 0x26, 0x10, 0x26, 0x01, 0x41, 0x2D, 0x00, 0x78, 0x00, 0xF7 } },
    GoldenCase { "latin1AndEuroGoAsQuestionMark", SysExBuilder::storePreset (1, juce::String (L"\u00E9\u00FF\u20AC"), {}),
                 { 0xF0, 0x75, 0x26, 0x10, 0x26, 0x01, 0x3F, 0x3F, 0x3F, 0x00, 0x00, 0xF7 } },
    // U+00F7 would otherwise be the F7 that ends the message.
    GoldenCase { "divisionSignCannotEndTheMessage", SysExBuilder::fileCommand (Sub::importBank, 0, juce::String (L"a\u00F7b")),
                 { 0xF0, 0x75, 0x26, 0x10, 0x60, 0x05, 0x00, 0x61, 0x3F, 0x62, 0x00, 0xF7 } },
    // U+0100 would otherwise be a 00 that ends the name, and the description would be read as the name.
    GoldenCase { "lowByteZeroCannotEndTheText", SysExBuilder::storePreset (2, juce::String (L"\u0100b"), "d"),
                 { 0xF0, 0x75, 0x26, 0x10, 0x26, 0x02, 0x3F, 0x62, 0x00, 0x64, 0x00, 0xF7 } }),
    caseName);

// Numbers outside their range are clamped, so a data byte never reaches 0x80.
INSTANTIATE_TEST_SUITE_P (OutOfRange, SysExBuilderGolden, ::testing::Values (
    GoldenCase { "valueAbove127", SysExBuilder::parameterValue (Mode::setFromProgram, 5, 300),
                 { 0xF0, 0x75, 0x26, 0x10, 0x46, 0x02, 0x00, 0x05, 0x00, 0x7F, 0xF7 } },
    GoldenCase { "negativeValue", SysExBuilder::parameterValue (Mode::setFromSlider, 5, -4),
                 { 0xF0, 0x75, 0x26, 0x10, 0x46, 0x01, 0x00, 0x05, 0x00, 0x00, 0xF7 } },
    GoldenCase { "numberAbove14Bits", SysExBuilder::selectSound (20000),
                 { 0xF0, 0x75, 0x26, 0x10, 0x36, 0x7F, 0x7F, 0xF7 } },
    GoldenCase { "negativeNumber", SysExBuilder::getParameterInfo (-1),
                 { 0xF0, 0x75, 0x26, 0x10, 0x44, 0x00, 0x00, 0xF7 } },
    GoldenCase { "presetAbove127", SysExBuilder::storePreset (128, "A", "B"),
                 { 0xF0, 0x75, 0x26, 0x10, 0x26, 0x7F, 0x41, 0x00, 0x42, 0x00, 0xF7 } }),
    caseName);
}
