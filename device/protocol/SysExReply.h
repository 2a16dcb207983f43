#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <vector>

#include "device/protocol/DeviceFileCommand.h"
#include "device/protocol/DeviceRecords.h"

/** A message from the module that passed the frame test, with one reader per reply code.

    The frame test: F0, the header 75 26 10 and at least seven bytes in all. The last byte is taken
    as the closing F7: the framework delivers a SysEx message only whole. Anything else is not a
    reply. The reply owns a copy of its bytes, so it can be handed from the MIDI input thread to
    the message thread.

    Each reader returns nothing unless the reply has the reader's code and holds every field the
    reader needs; no reader looks past the closing F7. Texts are read one character per byte,
    up to the first 00 or the F7, except the preset names and descriptions (readWideText).

    Data bytes are taken as they come, 0x80 and above included: a one-byte field reads 0..0xFF and
    a two-byte number, (high << 7) | low, 0..0x7FFF; the module's own stay within 0..127 and
    0..0x3FFF. A wide text's character, (high << 8) | low, reads 0..0xFFFF, a surrogate as U+FFFD.
*/
class SysExReply
{
public:
    /** Byte 4 of a reply: the code of the command it answers plus one, except selectDsp and
        deviceRestart. Codes not listed here are not replies the editor reads. */
    enum class Code : juce::uint8
    {
        deviceRestart        = 0x00, // sent by the module on its own; no fields
        selectDsp            = 0x02, // the DSP report keeps the command's code
        getGlobal            = 0x11,
        getCurrentPreset     = 0x21,
        getPresetName        = 0x23,
        getPresetDescription = 0x25,
        storePreset          = 0x27,
        initPreset           = 0x29,
        getSoundCount        = 0x31,
        getSoundInfo         = 0x33,
        getCurrentSound      = 0x35,
        getEngineRange       = 0x41,
        getEffectRange       = 0x43,
        getParameterInfo     = 0x45,
        parameterValue       = 0x47,
        getParameterCount    = 0x49,
        fileCommand          = 0x61
    };

    /** First and last parameter position, both included. */
    struct PositionRange
    {
        int first = 0;
        int last = 0;
    };

    struct ParameterValue
    {
        int position = 0;
        int value = 0;
        juce::String valueText;
    };

    struct FileCommandReply
    {
        int flag = 0;                    // sub 4, 7, 9, 11: 0 = last entry; sub 14: 1 = message, else error
        DeviceFileCommand subCommand {};
        int argument = 0;                // sub 13: which device text
        juce::String text;
    };

    static std::optional<SysExReply> fromMessage (const juce::MidiMessage&);
    static std::optional<SysExReply> fromBytes (const juce::uint8* data, int size);

    /** The reply code; may be one that no reader accepts. */
    Code getCode() const noexcept;

    std::optional<int> readCurrentDsp() const;                  // selectDsp
    std::optional<GlobalValue> readGlobal() const;              // getGlobal
    std::optional<int> readCurrentPreset() const;               // getCurrentPreset
    std::optional<juce::String> readWideText() const;           // getPresetName, getPresetDescription
    std::optional<juce::String> readResultText() const;         // storePreset, initPreset
    std::optional<int> readLastSoundIndex() const;              // getSoundCount
    std::optional<SoundInfo> readSoundInfo() const;             // getSoundInfo
    std::optional<int> readCurrentSound() const;                // getCurrentSound (a sound number)
    std::optional<PositionRange> readParameterRange() const;    // getEngineRange, getEffectRange
    std::optional<DeviceParameter> readParameterInfo() const;   // getParameterInfo
    std::optional<ParameterValue> readParameterValue() const;   // parameterValue
    std::optional<int> readLastParameterPosition() const;       // getParameterCount
    std::optional<FileCommandReply> readFileCommand() const;    // fileCommand

    /** The text from byte position start to the first 00 or the F7; empty when start is at or past the F7. */
    juce::String readZeroTerminatedText (int start) const;

private:
    explicit SysExReply (std::vector<juce::uint8> messageBytes);

    bool holdsFieldsOf (Code) const;
    int endPosition() const noexcept;
    int byteAt (int position) const noexcept;
    int numberAt (int position) const noexcept;
    std::optional<int> findTextEnd (int start) const;

    std::vector<juce::uint8> bytes;
};
