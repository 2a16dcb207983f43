/*
 * Checks how SysExReply frames raw bytes and how each of its readers decodes one field. A ReadCase
 * holds the bytes, a Reader that renders one field as text, and the expected text. read() builds
 * the reply with fromBytes and then applies the reader. It gives "not a reply" when framing fails
 * and "nothing" when the reader returns an empty optional. Three suites share one test:
 * well-formed replies, oddly framed input that is still read, and malformed input. Two plain tests
 * check that a reply keeps its own bytes and that fromMessage reads a JUCE SysEx message.
 */
#include <gtest/gtest.h>

#include "device/protocol/SysExReply.h"

namespace
{
using Bytes = std::vector<juce::uint8>;
using Reader = std::string (*) (const SysExReply&);

// Joins the parts in order, so ASCII text can sit between header bytes and trailer bytes.
Bytes concat (std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& part : parts)
        all.insert (all.end(), part.begin(), part.end());
    return all;
}

// Each char becomes one byte unchanged, so text only maps to the same code points when it is plain
// ASCII.
Bytes ascii (const std::string& text) { return Bytes (text.begin(), text.end()); }

// The quotes keep an empty text, printed as "", apart from a missing one, printed as nothing.
std::string quoted (const juce::String& text) { return "\"" + text.toStdString() + "\""; }

template <typename T, typename Describe>
std::string describeOr (const std::optional<T>& value, Describe describe)
{
    // Every reader result, present or absent, thus becomes a single string to compare. An empty
    // optional gives "nothing".
    return value ? describe (*value) : "nothing";
}

std::string code (const SysExReply& r)
{
    // Two hex digits with zero padding, so code 0 prints as "code 00".
    return "code " + juce::String::toHexString ((int) r.getCode()).paddedLeft ('0', 2).toStdString();
}

std::string number (const std::optional<int>& n)
{
    return describeOr (n, [] (int v) { return std::to_string (v); });
}

std::string text (const std::optional<juce::String>& t) { return describeOr (t, quoted); }

std::string dsp (const SysExReply& r)           { return number (r.readCurrentDsp()); }
std::string preset (const SysExReply& r)        { return number (r.readCurrentPreset()); }
// The two bytes after the leading one form (high << 7) | low, so 02 0F gives 2 × 128 + 15 = 271.
std::string lastSound (const SysExReply& r)     { return number (r.readLastSoundIndex()); }
std::string currentSound (const SysExReply& r)  { return number (r.readCurrentSound()); }
// For example, 03 0F gives 3 × 128 + 15 = 399.
std::string lastParameter (const SysExReply& r) { return number (r.readLastParameterPosition()); }
// Characters come as high/low byte pairs joined with an 8-bit shift, unlike the 7-bit numbers,
// followed by a count byte. So 01 41 gives U+0141. A count larger than the pairs present gives
// nothing, and extra bytes before the count are dropped. In the tolerant cases, 20 AC gives
// U+20AC, and the lone surrogates D8 00 and DF FF each come out as U+FFFD in the UTF-8 result.
std::string wideText (const SysExReply& r)      { return text (r.readWideText()); }
// The text runs to a 00 or to the final byte, and each byte is taken as a code point, so E9
// becomes é (UTF-8 C3 A9).
std::string resultText (const SysExReply& r)    { return text (r.readResultText()); }

std::string global (const SysExReply& r)
{
    return describeOr (r.readGlobal(), [] (const GlobalValue& g)
    {
        // An index byte and then a value byte; with only the index present the reader gives
        // nothing.
        return "index=" + std::to_string (g.index) + " value=" + std::to_string (g.value);
    });
}

std::string sound (const SysExReply& r)
{
    return describeOr (r.readSoundInfo(), [] (const SoundInfo& s)
    {
        // Traced from the cases: one byte, the engine, one byte, the number as high and low bytes,
        // one byte, then the name up to 00 or the final byte. So 01 02 gives 130. No byte is
        // checked against 80, so an F7 in the engine position reads as 247.
        return "number=" + std::to_string (s.number) + " engine=" + std::to_string (s.engineIndex)
             + " name=" + quoted (s.name);
    });
}

std::string range (const SysExReply& r)
{
    return describeOr (r.readParameterRange(), [] (const SysExReply::PositionRange& p)
    {
        // These are the first and last positions, each (high << 7) | low after one leading byte:
        // 01 00 is 128 and 02 10 is 272. Bytes are not masked, so FF FF gives (255 << 7) | 255 =
        // 32767, and 80 85 gives 16384 | 133 = 16517.
        return std::to_string (p.first) + ".." + std::to_string (p.last);
    });
}

std::string descriptor (const SysExReply& r)
{
    return describeOr (r.readParameterInfo(), [] (const DeviceParameter& p)
    {
        // The number comes first, then category, name and label, each ended by 00. Max, value and
        // MIDI CC bytes follow, and the value text runs to 00 or the final byte. A label without
        // its 00, or a missing CC byte, makes the whole descriptor nothing.
        return "number=" + std::to_string (p.number) + " category=" + quoted (p.category)
             + " name=" + quoted (p.name) + " label=" + quoted (p.label)
             + " max=" + std::to_string (p.maxValue) + " value=" + std::to_string (p.value)
             + " cc=" + std::to_string (p.midiCc) + " text=" + quoted (p.valueText);
    });
}

std::string value (const SysExReply& r)
{
    return describeOr (r.readParameterValue(), [] (const SysExReply::ParameterValue& v)
    {
        // The value byte comes before the position, so 40 02 2C gives value 64 at position 300 (2
        // × 128 + 44).
        return "position=" + std::to_string (v.position) + " value=" + std::to_string (v.value)
             + " text=" + quoted (v.valueText);
    });
}

std::string file (const SysExReply& r)
{
    return describeOr (r.readFileCommand(), [] (const SysExReply::FileCommandReply& f)
    {
        // Flag, subcommand and argument bytes come first, then text to 00 or the final byte.
        // Without the argument byte the reader gives nothing.
        return "flag=" + std::to_string (f.flag) + " sub=" + std::to_string ((int) f.subCommand)
             + " arg=" + std::to_string (f.argument) + " text=" + quoted (f.text);
    });
}

struct ReadCase
{
    const char* name;
    Bytes bytes;
    // A plain function pointer, so each case names one of the formatter functions above.
    Reader reader;
    std::string expected;
};

// Lets gtest print a failing case by its name.
void PrintTo (const ReadCase& c, std::ostream* os) { *os << c.name; }

std::string read (const ReadCase& c)
{
    const auto reply = SysExReply::fromBytes (c.bytes.data(), (int) c.bytes.size());
    // Keeping "not a reply" apart from a reader's "nothing" shows which step refused the input.
    // The last byte is not checked to be F7, and an F7 or a byte above 7F inside the message is
    // read like any other byte.
    return reply ? c.reader (*reply) : "not a reply";
}

std::string caseName (const ::testing::TestParamInfo<ReadCase>& info)
{
    return info.param.name;
}

class SysExReplyRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P (SysExReplyRead, ReadsFieldsOrNothing)
{
    EXPECT_EQ (read (GetParam()), GetParam().expected);
}

// The four bytes every reply here starts with; wrongHeader changes the last one to 11 and is
// refused.
const Bytes head { 0xF0, 0x75, 0x26, 0x10 };
// toStdString gives UTF-8, the same form the wide-text reader's result takes.
const std::string wideSample = juce::String (L"\u0141\u4E2Dz").toStdString();

INSTANTIATE_TEST_SUITE_P (Replies, SysExReplyRead, ::testing::Values (
    ReadCase { "deviceRestart", { 0xF0, 0x75, 0x26, 0x10, 0x00, 0x00, 0xF7 }, code, "code 00" },
    ReadCase { "dspReport", { 0xF0, 0x75, 0x26, 0x10, 0x02, 0x01, 0xF7 }, dsp, "1" },
    ReadCase { "global", { 0xF0, 0x75, 0x26, 0x10, 0x11, 0x03, 0x01, 0xF7 }, global, "index=3 value=1" },
    ReadCase { "currentPreset", { 0xF0, 0x75, 0x26, 0x10, 0x21, 0x7F, 0xF7 }, preset, "127" },
    ReadCase { "presetNameAB", { 0xF0, 0x75, 0x26, 0x10, 0x23, 0x00, 0x00, 0x41, 0x00, 0x42, 0x02, 0xF7 },
               wideText, "\"AB\"" },
    ReadCase { "presetNameBeyondLatin1",
               { 0xF0, 0x75, 0x26, 0x10, 0x23, 0x00, 0x01, 0x41, 0x4E, 0x2D, 0x00, 0x7A, 0x03, 0xF7 },
               wideText, "\"" + wideSample + "\"" },
    ReadCase { "presetDescriptionEmpty", { 0xF0, 0x75, 0x26, 0x10, 0x25, 0x00, 0x00, 0xF7 }, wideText, "\"\"" },
    // Extra bytes between the pairs and the count are not part of the text.
    ReadCase { "presetNameWithSlack", { 0xF0, 0x75, 0x26, 0x10, 0x23, 0x00, 0x00, 0x41, 0x55, 0x55, 0x01, 0xF7 },
               wideText, "\"A\"" },
    ReadCase { "storeResult", concat ({ head, { 0x27, 0x00 }, ascii ("Stored"), { 0x00, 0xF7 } }),
               resultText, "\"Stored\"" },
    ReadCase { "initResultEndsAtF7", concat ({ head, { 0x29, 0x00 }, ascii ("Done"), { 0xF7 } }),
               resultText, "\"Done\"" },
    ReadCase { "soundCount", { 0xF0, 0x75, 0x26, 0x10, 0x31, 0x00, 0x02, 0x0F, 0xF7 }, lastSound, "271" },
    ReadCase { "soundInfo", concat ({ head, { 0x33, 0x00, 0x05, 0x00, 0x01, 0x02, 0x00 }, ascii ("Grand"), { 0x00, 0xF7 } }),
               sound, "number=130 engine=5 name=\"Grand\"" },
    ReadCase { "soundInfoNameEndsAtF7", concat ({ head, { 0x33, 0x00, 0x0F, 0x00, 0x7F, 0x7F, 0x00 }, ascii ("Organ"), { 0xF7 } }),
               sound, "number=16383 engine=15 name=\"Organ\"" },
    ReadCase { "soundInfoEmptyName", { 0xF0, 0x75, 0x26, 0x10, 0x33, 0x00, 0x01, 0x00, 0x00, 0x09, 0x00, 0xF7 },
               sound, "number=9 engine=1 name=\"\"" },
    ReadCase { "currentSound", { 0xF0, 0x75, 0x26, 0x10, 0x35, 0x00, 0x01, 0x02, 0xF7 }, currentSound, "130" },
    ReadCase { "engineRange", { 0xF0, 0x75, 0x26, 0x10, 0x41, 0x00, 0x01, 0x00, 0x02, 0x10, 0xF7 }, range, "128..272" },
    ReadCase { "effectRange", { 0xF0, 0x75, 0x26, 0x10, 0x43, 0x00, 0x00, 0x00, 0x00, 0x63, 0xF7 }, range, "0..99" },
    ReadCase { "descriptor",
               concat ({ head, { 0x45, 0x00, 0x01, 0x02, 0x00 }, ascii ("veq EQ "), { 0x00 }, ascii ("veq_vol"), { 0x00 },
                         ascii ("Volume"), { 0x00, 0x7F, 0x40, 0x0C }, ascii ("64 dB"), { 0x00, 0xF7 } }),
               descriptor,
               "number=130 category=\"veq EQ \" name=\"veq_vol\" label=\"Volume\" max=127 value=64 cc=12 text=\"64 dB\"" },
    ReadCase { "descriptorEmptyTextsValueTextToF7",
               concat ({ head, { 0x45, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00 }, ascii ("Off"), { 0xF7 } }),
               descriptor, "number=0 category=\"\" name=\"\" label=\"\" max=1 value=0 cc=0 text=\"Off\"" },
    ReadCase { "parameterValue", concat ({ head, { 0x47, 0x40, 0x02, 0x2C, 0x00 }, ascii ("+3"), { 0x00, 0xF7 } }),
               value, "position=300 value=64 text=\"+3\"" },
    ReadCase { "parameterValueEmptyText", { 0xF0, 0x75, 0x26, 0x10, 0x47, 0x05, 0x00, 0x07, 0x00, 0xF7 },
               value, "position=7 value=5 text=\"\"" },
    ReadCase { "parameterCount", { 0xF0, 0x75, 0x26, 0x10, 0x49, 0x00, 0x03, 0x0F, 0xF7 }, lastParameter, "399" },
    ReadCase { "fileListEntry", concat ({ head, { 0x61, 0x01, 0x04, 0x00 }, ascii ("A.BNK"), { 0x00, 0xF7 } }),
               file, "flag=1 sub=4 arg=0 text=\"A.BNK\"" },
    ReadCase { "deviceInfoText", concat ({ head, { 0x61, 0x00, 0x0D, 0x02 }, ascii ("QX-1234"), { 0xF7 } }),
               file, "flag=0 sub=13 arg=2 text=\"QX-1234\"" },
    ReadCase { "operationResultNoText", { 0xF0, 0x75, 0x26, 0x10, 0x61, 0x01, 0x0E, 0x00, 0xF7 },
               file, "flag=1 sub=14 arg=0 text=\"\"" }),
    caseName);

// Whatever carries F0 and the header in seven bytes or more is read: the framework hands over
// only whole SysEx messages, and the last byte is the one taken as their F7.
INSTANTIATE_TEST_SUITE_P (TolerantFrame, SysExReplyRead, ::testing::Values (
    ReadCase { "lastByteIsTakenAsTheF7", { 0xF0, 0x75, 0x26, 0x10, 0x21, 0x05, 0x00 }, preset, "5" },
    ReadCase { "byteAbove7FInside", { 0xF0, 0x75, 0x26, 0x10, 0x21, 0x90, 0x40, 0xF7 }, preset, "144" },
    ReadCase { "f7Inside", { 0xF0, 0x75, 0x26, 0x10, 0x33, 0x00, 0xF7, 0x00, 0x01, 0x02, 0x00, 0x41, 0xF7 },
               sound, "number=130 engine=247 name=\"A\"" },
    ReadCase { "textBytesAreCodePoints", concat ({ head, { 0x27, 0x00, 0xE9, 0x74, 0xE9, 0x00, 0xF7 } }),
               resultText, "\"\xC3\xA9t\xC3\xA9\"" },
    ReadCase { "numberBytesAbove7F", { 0xF0, 0x75, 0x26, 0x10, 0x41, 0x00, 0xFF, 0xFF, 0x80, 0x85, 0xF7 },
               range, "32767..16517" },
    // A pair of bytes above 0x7F makes any 16-bit character; a surrogate alone would not be UTF-8.
    ReadCase { "wideCharactersAbove7F7F", { 0xF0, 0x75, 0x26, 0x10, 0x23, 0x00, 0x20, 0xAC, 0xD8, 0x00, 0xDF, 0xFF, 0x03, 0xF7 },
               wideText, "\"\xE2\x82\xAC\xEF\xBF\xBD\xEF\xBF\xBD\"" }),
    caseName);

// fromBytes refuses fewer than seven bytes, a first byte other than F0, and a header different
// from head. It also refuses garbage that holds F0 and the header only later. A framed reply still
// gives nothing from a reader meant for another code, even with bytes enough, as
// readerOfAnotherCode shows. It gives nothing when it is too short for its fixed fields, or when a
// stated length does not fit.
INSTANTIATE_TEST_SUITE_P (Malformed, SysExReplyRead, ::testing::Values (
    ReadCase { "empty", {}, code, "not a reply" },
    ReadCase { "sixBytes", { 0xF0, 0x75, 0x26, 0x10, 0x21, 0xF7 }, preset, "not a reply" },
    ReadCase { "wrongHeader", { 0xF0, 0x75, 0x26, 0x11, 0x21, 0x05, 0xF7 }, preset, "not a reply" },
    ReadCase { "notSysEx", { 0x90, 0x75, 0x26, 0x10, 0x21, 0x05, 0xF7 }, preset, "not a reply" },
    ReadCase { "garbage", { 0x13, 0xF7, 0xF0, 0x00, 0xFF, 0x75, 0x26, 0x10, 0x00 }, code, "not a reply" },
    // Framed, but a code the editor does not read: its readers give nothing.
    ReadCase { "unknownCodeFramed", { 0xF0, 0x75, 0x26, 0x10, 0x62, 0x05, 0xF7 }, code, "code 62" },
    ReadCase { "unknownCodeRead", { 0xF0, 0x75, 0x26, 0x10, 0x62, 0x05, 0xF7 }, preset, "nothing" },
    ReadCase { "codeWithoutRow", { 0xF0, 0x75, 0x26, 0x10, 0x03, 0x01, 0xF7 }, dsp, "nothing" },
    ReadCase { "readerOfAnotherCode",
               { 0xF0, 0x75, 0x26, 0x10, 0x21, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7 }, sound, "nothing" },
    // Too short for the fixed fields of their code.
    ReadCase { "globalWithoutValue", { 0xF0, 0x75, 0x26, 0x10, 0x11, 0x03, 0xF7 }, global, "nothing" },
    ReadCase { "presetNameWithoutCount", { 0xF0, 0x75, 0x26, 0x10, 0x23, 0x00, 0xF7 }, wideText, "nothing" },
    ReadCase { "soundCountOneByte", { 0xF0, 0x75, 0x26, 0x10, 0x31, 0x00, 0x02, 0xF7 }, lastSound, "nothing" },
    ReadCase { "soundInfoSevenBytes", { 0xF0, 0x75, 0x26, 0x10, 0x33, 0x00, 0xF7 }, sound, "nothing" },
    ReadCase { "soundInfoWithoutNameByte", { 0xF0, 0x75, 0x26, 0x10, 0x33, 0x00, 0x05, 0x00, 0x01, 0x02, 0xF7 },
               sound, "nothing" },
    ReadCase { "currentSoundOneByte", { 0xF0, 0x75, 0x26, 0x10, 0x35, 0x00, 0x01, 0xF7 }, currentSound, "nothing" },
    ReadCase { "rangeWithoutLastLow", { 0xF0, 0x75, 0x26, 0x10, 0x41, 0x00, 0x01, 0x00, 0x02, 0xF7 }, range, "nothing" },
    ReadCase { "descriptorSevenBytes", { 0xF0, 0x75, 0x26, 0x10, 0x45, 0x00, 0xF7 }, descriptor, "nothing" },
    ReadCase { "valueWithoutTextByte", { 0xF0, 0x75, 0x26, 0x10, 0x47, 0x40, 0x02, 0x2C, 0xF7 }, value, "nothing" },
    ReadCase { "parameterCountOneByte", { 0xF0, 0x75, 0x26, 0x10, 0x49, 0x03, 0xF7 }, lastParameter, "nothing" },
    ReadCase { "fileCommandWithoutArgument", { 0xF0, 0x75, 0x26, 0x10, 0x61, 0x01, 0x04, 0xF7 }, file, "nothing" },
    // Fields whose extent is given inside the message but does not fit in it.
    ReadCase { "presetNameCountBeyondPairs", { 0xF0, 0x75, 0x26, 0x10, 0x23, 0x00, 0x00, 0x41, 0x03, 0xF7 },
               wideText, "nothing" },
    ReadCase { "descriptorLabelNotEnded",
               concat ({ head, { 0x45, 0x00, 0x00, 0x01, 0x00 }, ascii ("cat"), { 0x00 }, ascii ("name"), { 0x00 },
                         ascii ("label-and-more-bytes"), { 0xF7 } }),
               descriptor, "nothing" },
    ReadCase { "descriptorWithoutMidiCc",
               concat ({ head, { 0x45, 0x00, 0x00, 0x01, 0x00 }, ascii ("cat"), { 0x00 }, ascii ("name"), { 0x00 },
                         ascii ("label"), { 0x00, 0x7F, 0x40, 0xF7 } }),
               descriptor, "nothing" }),
    caseName);

TEST (SysExReplyCopy, OwnsItsBytes)
{
    // The reply is parsed before the buffer is zeroed, so reading "Stored" shows the reply kept
    // the bytes for itself.
    auto bytes = concat ({ head, { 0x27, 0x00 }, ascii ("Stored"), { 0x00, 0xF7 } });
    const auto reply = SysExReply::fromBytes (bytes.data(), (int) bytes.size());
    std::fill (bytes.begin(), bytes.end(), juce::uint8 (0));

    ASSERT_TRUE (reply.has_value());
    EXPECT_EQ (reply->readResultText(), juce::String ("Stored"));
}

TEST (SysExReplyMessage, ReadsTheFrameworksSysExMessage)
{
    // createSysExMessage adds F0 and F7 around these five bytes, giving a seven-byte frame, and 2A
    // reads as 42.
    const juce::uint8 data[] { 0x75, 0x26, 0x10, 0x21, 0x2A };
    const auto reply = SysExReply::fromMessage (juce::MidiMessage::createSysExMessage (data, (int) sizeof (data)));

    ASSERT_TRUE (reply.has_value());
    EXPECT_EQ (reply->getCode(), SysExReply::Code::getCurrentPreset);
    EXPECT_EQ (reply->readCurrentPreset(), 42);
    // A note-on is not SysEx, so fromMessage gives an empty optional.
    EXPECT_FALSE (SysExReply::fromMessage (juce::MidiMessage::noteOn (1, 60, 0.5f)).has_value());
}
}
