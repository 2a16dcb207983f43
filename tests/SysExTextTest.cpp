#include <gtest/gtest.h>

#include "device/protocol/SysExBuilder.h"
#include "device/protocol/SysExReply.h"

namespace
{
using Bytes = std::vector<juce::uint8>;

struct TextCase
{
    const wchar_t* text;
    const wchar_t* expected;
};

/** Sends a name in a file command and reads it back as the module would echo it in a 0x61 reply. */
juce::String sendAndReadBack (const juce::String& name)
{
    const auto sent = SysExBuilder::fileCommand (DeviceFileCommand::importBank, 0, name);
    const auto* raw = sent.getRawData();

    // 61, flag, then the command's sub-command, argument, name, 00 and F7.
    Bytes reply { 0xF0, 0x75, 0x26, 0x10, 0x61, 0x00 };
    reply.insert (reply.end(), raw + 5, raw + sent.getRawDataSize());

    const auto parsed = SysExReply::fromBytes (reply.data(), (int) reply.size());
    const auto file = parsed ? parsed->readFileCommand() : std::nullopt;
    return file ? file->text : "<unreadable>";
}

TEST (SysExText, SentTextReadsBackAsItsLow8BitsOrQuestionMark)
{
    const TextCase cases[] {
        { L"Grand Piano 2", L"Grand Piano 2" },
        { L"~!@#$%^&*()_+{}|:<>?", L"~!@#$%^&*()_+{}|:<>?" },
        { L"", L"" },
        { L"Fl\u00FCgel", L"Fl?gel" },        // U+00FC: 0xFC is no data byte
        { L"\u0141\u00F3d\u017A", L"A?dz" },  // U+0141 -> 0x41, U+017A -> 0x7A
        { L"a\u00F7b", L"a?b" },              // U+00F7 would end the message
        { L"\u0100b", L"?b" },                // U+0100 would end the text
        { L"\u4E2D\u6587", L"-?" },           // U+4E2D -> 0x2D, U+6587 -> 0x87
    };

    for (const auto& c : cases)
        EXPECT_EQ (sendAndReadBack (c.text), juce::String (c.expected)) << juce::String (c.text);
}

/** The module's form of a preset name: each character as two 7-bit bytes, high first, then the count. */
Bytes presetNameReply (const juce::String& name)
{
    Bytes reply { 0xF0, 0x75, 0x26, 0x10, 0x23, 0x00 };

    for (auto p = name.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = (juce::uint32) p.getAndAdvance();
        reply.push_back ((juce::uint8) (c >> 8));
        reply.push_back ((juce::uint8) (c & 0xFF));
    }

    reply.push_back ((juce::uint8) name.length());
    reply.push_back (0xF7);
    return reply;
}

TEST (SysExText, WideTextCarriesCharactersBeyondLatin1)
{
    const juce::String names[] {
        "Init Preset",
        L"\u017Bubr",                  // Ż
        L"\u0416\u0443\u043A",         // Жук
        L"\u0132ssel \u4E2D",          // Ĳssel 中
        juce::String::repeatedString ("x", 127),
    };

    for (const auto& name : names)
    {
        const auto reply = presetNameReply (name);
        const auto parsed = SysExReply::fromBytes (reply.data(), (int) reply.size());

        ASSERT_TRUE (parsed.has_value()) << name;
        EXPECT_EQ (parsed->readWideText(), name);
    }
}
}
