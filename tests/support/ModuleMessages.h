#pragma once

#include <vector>
#include <juce_core/juce_core.h>

/** The bytes of messages between the editor and the module, written out as tests expect them,
    independently of the editor's own builders and readers. */
namespace module_messages
{
using Bytes = std::vector<juce::uint8>;

/** A command with two data bytes: F0 75 26 10 code p1 p2 F7. */
inline Bytes command (int code, int p1, int p2)
{
    return { 0xf0, 0x75, 0x26, 0x10, (juce::uint8) code, (juce::uint8) p1, (juce::uint8) p2, 0xf7 };
}

/** A message from the module: header, code, the data bytes, F7. */
inline Bytes fromModule (int code, std::initializer_list<int> data)
{
    Bytes bytes { 0xf0, 0x75, 0x26, 0x10, (juce::uint8) code };

    for (auto b : data)
        bytes.push_back ((juce::uint8) b);

    bytes.push_back (0xf7);
    return bytes;
}

/** fromModule with a byte text and its 00 before the F7. */
inline Bytes withText (Bytes message, const juce::String& text)
{
    message.pop_back();

    for (auto c : text)
        message.push_back ((juce::uint8) c);

    message.push_back (0x00);
    message.push_back (0xf7);
    return message;
}

/** A 0x61 reply: flag, sub-command, argument, text. */
inline Bytes fileReply (int flag, int sub, int argument, const juce::String& text)
{
    return withText (fromModule (0x61, { flag, sub, argument }), text);
}

/** The 11-byte request for the value at a position. */
inline Bytes valueRequest (int position)
{
    return { 0xf0, 0x75, 0x26, 0x10, 0x46, 0x00, (juce::uint8) (position >> 7), (juce::uint8) (position & 0x7f),
             0x00, 0x00, 0xf7 };
}

/** The module's value report for a position. */
inline Bytes valueReport (int position, int value, const juce::String& text)
{
    return withText (fromModule (0x47, { value, position >> 7, position & 0x7f, 0 }), text);
}

/** The download's requests as the module must see them, one outstanding at a time. */
inline std::vector<Bytes> downloadRequests (int lastSound, int lastParameter)
{
    std::vector<Bytes> requests;

    for (int preset = 0; preset < 128; ++preset)
        requests.push_back (command (0x22, preset, 0));

    for (int preset = 0; preset < 128; ++preset)
        requests.push_back (command (0x24, preset, 0));

    requests.push_back (command (0x30, 0, 0));

    for (int i = 0; i <= lastSound; ++i)
        requests.push_back (command (0x32, i >> 7, i & 0x7f));

    requests.push_back (command (0x48, 0, 0));

    for (int i = 0; i <= lastParameter; ++i)
        requests.push_back (command (0x44, i >> 7, i & 0x7f));

    for (int n = 0; n < 5; ++n)
        requests.push_back (command (0x10, n, 0));

    requests.push_back (command (0x42, 0, 0));
    return requests;
}
} // namespace module_messages
