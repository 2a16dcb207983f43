#include "device/protocol/SysExReply.h"

#include "device/protocol/SysExFrame.h"

#include <algorithm>

namespace
{
/** The shortest message (F0 to F7) that holds the fixed fields a reply code is read by.
    A text field that starts at byte k needs k + 1 bytes: it may be empty, ended by the F7. */
int minimumLength (SysExReply::Code code)
{
    using Code = SysExReply::Code;

    switch (code)
    {
        case Code::deviceRestart:
        case Code::selectDsp:            // 5: DSP
        case Code::getCurrentPreset:     // 5: preset
        case Code::storePreset:          // text from 6
        case Code::initPreset:           // text from 6
            return 7;

        case Code::getGlobal:            // 5: index, 6: value
        case Code::getPresetName:        // pairs from 6, count byte before the F7
        case Code::getPresetDescription:
            return 8;

        case Code::getSoundCount:        // 6-7
        case Code::getCurrentSound:      // 6-7
        case Code::getParameterCount:    // 6-7
        case Code::fileCommand:          // 5: flag, 6: sub-command, 7: argument, text from 8
            return 9;

        case Code::parameterValue:       // 5: value, 6-7: position, text from 9
            return 10;

        case Code::getEngineRange:       // 6-7: first, 8-9: last
        case Code::getEffectRange:
            return 11;

        case Code::getSoundInfo:         // 6: engine, 8-9: number, text from 11
            return 12;

        case Code::getParameterInfo:     // 6-7: number, three 00-ended texts from 9, three value bytes
            return 16;
    }

    return std::numeric_limits<int>::max();
}
}

std::optional<SysExReply> SysExReply::fromMessage (const juce::MidiMessage& message)
{
    return fromBytes (message.getRawData(), message.getRawDataSize());
}

std::optional<SysExReply> SysExReply::fromBytes (const juce::uint8* data, int size)
{
    if (data == nullptr || size < SysExFrame::minimumLength)
        return {};

    if (data[0] != SysExFrame::start)
        return {};

    if (! std::equal (std::begin (SysExFrame::header), std::end (SysExFrame::header), data + 1))
        return {};

    return SysExReply (std::vector<juce::uint8> (data, data + size));
}

SysExReply::SysExReply (std::vector<juce::uint8> messageBytes)
    : bytes (std::move (messageBytes))
{
}

SysExReply::Code SysExReply::getCode() const noexcept
{
    return static_cast<Code> (bytes[SysExFrame::codePosition]);
}

std::optional<int> SysExReply::readCurrentDsp() const
{
    if (! holdsFieldsOf (Code::selectDsp))
        return {};

    return byteAt (5);
}

std::optional<GlobalValue> SysExReply::readGlobal() const
{
    if (! holdsFieldsOf (Code::getGlobal))
        return {};

    return GlobalValue { byteAt (5), byteAt (6) };
}

std::optional<int> SysExReply::readCurrentPreset() const
{
    if (! holdsFieldsOf (Code::getCurrentPreset))
        return {};

    return byteAt (5);
}

std::optional<juce::String> SysExReply::readWideText() const
{
    if (! (holdsFieldsOf (Code::getPresetName) || holdsFieldsOf (Code::getPresetDescription)))
        return {};

    // Character k is the pair at 6 + 2k, high byte first; the count is the byte before the F7.
    const auto count = byteAt (endPosition() - 1);

    if (8 + 2 * count > static_cast<int> (bytes.size()))
        return {};

    std::vector<juce::juce_wchar> characters ((size_t) count + 1, 0);

    for (int k = 0; k < count; ++k)
    {
        const auto character = (juce::juce_wchar) ((byteAt (6 + 2 * k) << 8) | byteAt (7 + 2 * k));

        // A high byte of 0xD8 to 0xDF makes a surrogate. Each pair is one character, so a surrogate
        // never meets its partner, and the text would no longer be valid UTF-8.
        characters[(size_t) k] = character >= 0xD800 && character <= 0xDFFF ? 0xFFFD : character;
    }

    // A character 0 ends the text, as it would end a byte text.
    return juce::String (juce::CharPointer_UTF32 (characters.data()), (size_t) count);
}

std::optional<juce::String> SysExReply::readResultText() const
{
    if (! (holdsFieldsOf (Code::storePreset) || holdsFieldsOf (Code::initPreset)))
        return {};

    return readZeroTerminatedText (6);
}

std::optional<int> SysExReply::readLastSoundIndex() const
{
    if (! holdsFieldsOf (Code::getSoundCount))
        return {};

    return numberAt (6);
}

std::optional<SoundInfo> SysExReply::readSoundInfo() const
{
    if (! holdsFieldsOf (Code::getSoundInfo))
        return {};

    SoundInfo sound;
    sound.engineIndex = byteAt (6);
    sound.number = numberAt (8);
    sound.name = readZeroTerminatedText (11);
    return sound;
}

std::optional<int> SysExReply::readCurrentSound() const
{
    if (! holdsFieldsOf (Code::getCurrentSound))
        return {};

    return numberAt (6);
}

std::optional<SysExReply::PositionRange> SysExReply::readParameterRange() const
{
    if (! (holdsFieldsOf (Code::getEngineRange) || holdsFieldsOf (Code::getEffectRange)))
        return {};

    return PositionRange { numberAt (6), numberAt (8) };
}

std::optional<DeviceParameter> SysExReply::readParameterInfo() const
{
    if (! holdsFieldsOf (Code::getParameterInfo))
        return {};

    DeviceParameter parameter;
    parameter.number = numberAt (6);

    int position = 9;

    for (auto* text : { &parameter.category, &parameter.name, &parameter.label })
    {
        const auto textEnd = findTextEnd (position);

        if (! textEnd)
            return {};

        *text = readZeroTerminatedText (position);
        position = *textEnd + 1;
    }

    // maxValue, value and midiCc must all come before the F7.
    if (position + 2 >= endPosition())
        return {};

    parameter.maxValue = byteAt (position);
    parameter.value = byteAt (position + 1);
    parameter.midiCc = byteAt (position + 2);
    parameter.valueText = readZeroTerminatedText (position + 3);
    return parameter;
}

std::optional<SysExReply::ParameterValue> SysExReply::readParameterValue() const
{
    if (! holdsFieldsOf (Code::parameterValue))
        return {};

    return ParameterValue { numberAt (6), byteAt (5), readZeroTerminatedText (9) };
}

std::optional<int> SysExReply::readLastParameterPosition() const
{
    if (! holdsFieldsOf (Code::getParameterCount))
        return {};

    return numberAt (6);
}

std::optional<SysExReply::FileCommandReply> SysExReply::readFileCommand() const
{
    if (! holdsFieldsOf (Code::fileCommand))
        return {};

    return FileCommandReply { byteAt (5), static_cast<DeviceFileCommand> (byteAt (6)), byteAt (7),
                              readZeroTerminatedText (8) };
}

juce::String SysExReply::readZeroTerminatedText (int start) const
{
    start = juce::jmax (start, SysExFrame::dataStart);

    if (start >= endPosition())
        return {};

    const auto end = findTextEnd (start).value_or (endPosition());

    // One character per byte, the byte's value taken as its code point.
    std::vector<juce::juce_wchar> characters (bytes.begin() + start, bytes.begin() + end);
    characters.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}

bool SysExReply::holdsFieldsOf (Code code) const
{
    return getCode() == code && static_cast<int> (bytes.size()) >= minimumLength (code);
}

int SysExReply::endPosition() const noexcept
{
    return static_cast<int> (bytes.size()) - 1;
}

int SysExReply::byteAt (int position) const noexcept
{
    return bytes[(size_t) position];
}

int SysExReply::numberAt (int position) const noexcept
{
    return (byteAt (position) << 7) | byteAt (position + 1);
}

std::optional<int> SysExReply::findTextEnd (int start) const
{
    if (start >= endPosition())
        return {};

    const auto first = bytes.begin() + start;
    const auto last = bytes.begin() + endPosition();
    const auto zero = std::find (first, last, juce::uint8 (0));

    if (zero == last)
        return {};

    return static_cast<int> (zero - bytes.begin());
}
