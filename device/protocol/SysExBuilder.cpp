/*
 * Assembles the module's SysEx messages. Each one is a start byte, the shared header and a command
 * byte, then its arguments, then an end byte. Arguments are clamped 7-bit bytes, 14-bit numbers
 * split high then low, or zero-terminated texts. MessageBytes chains these appends, and finish
 * closes the message and copies its bytes into a MidiMessage, so every builder is one expression.
 */
#include "device/protocol/SysExBuilder.h"

#include "device/protocol/SysExFrame.h"

#include <vector>

namespace
{
/** Collects the bytes of one message between its frame. */
class MessageBytes
{
public:
    explicit MessageBytes (SysExCommand command)
    {
        // 32 bytes cover the fixed-size commands; longer texts grow the vector.
        bytes.reserve (32);
        bytes.push_back (SysExFrame::start);
        bytes.insert (bytes.end(), std::begin (SysExFrame::header), std::end (SysExFrame::header));
        bytes.push_back (static_cast<juce::uint8> (command));
    }

    MessageBytes& add7Bit (int value)
    {
        // Values outside 0..maxDataByte are clamped, not masked: 200 is sent as the top data byte
        // and -5 as 0.
        bytes.push_back (static_cast<juce::uint8> (juce::jlimit (0, SysExFrame::maxDataByte, value)));
        return *this;
    }

    MessageBytes& add14Bit (int number)
    {
        const auto n = juce::jlimit (0, SysExFrame::max14BitNumber, number);
        // High seven bits go first: 300 gives 300 >> 7 = 2, then 300 & 0x7F = 44. A number above
        // max14BitNumber is clamped before splitting.
        return add7Bit (n >> 7).add7Bit (n & 0x7F);
    }

    MessageBytes& addText (const juce::String& text)
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
            bytes.push_back (textByte (p.getAndAdvance()));

        // The zero marks the end of the text, which is why textByte never lets a character become
        // 0.
        bytes.push_back (0);
        return *this;
    }

    juce::MidiMessage finish()
    {
        // finish must be the final call: it appends the end byte and copies the bytes, and later
        // appends would not reach the returned message.
        bytes.push_back (SysExFrame::end);
        return juce::MidiMessage (bytes.data(), static_cast<int> (bytes.size()));
    }

private:
    static juce::uint8 textByte (juce::juce_wchar character)
    {
        const auto low = static_cast<juce::uint8> (character & 0xFF);
        // Only the low eight bits are kept: 'é' (0xE9) and a NUL become '?', while U+0141 keeps
        // its low byte 0x41.
        return low == 0 || low > SysExFrame::maxDataByte ? juce::uint8 ('?') : low;
    }

    std::vector<juce::uint8> bytes;
};
}

juce::MidiMessage SysExBuilder::command (SysExCommand c, int p1, int p2)
{
    // Two one-byte arguments; the builders with fewer pass 0 for the rest, so every such message
    // has the same length.
    return MessageBytes (c).add7Bit (p1).add7Bit (p2).finish();
}

juce::MidiMessage SysExBuilder::selectDsp (int dsp)                 { return command (SysExCommand::selectDsp, dsp, 0); }
juce::MidiMessage SysExBuilder::recallPreset (int dsp, int preset)  { return command (SysExCommand::recallPreset, dsp, preset); }
juce::MidiMessage SysExBuilder::getGlobal (int index)               { return command (SysExCommand::getGlobal, index, 0); }
juce::MidiMessage SysExBuilder::setGlobal (int index, int value)    { return command (SysExCommand::setGlobal, index, value); }
juce::MidiMessage SysExBuilder::getCurrentPreset()                  { return command (SysExCommand::getCurrentPreset, 0, 0); }
juce::MidiMessage SysExBuilder::getPresetName (int preset)          { return command (SysExCommand::getPresetName, preset, 0); }
juce::MidiMessage SysExBuilder::getPresetDescription (int preset)   { return command (SysExCommand::getPresetDescription, preset, 0); }
juce::MidiMessage SysExBuilder::initPreset (int preset)             { return command (SysExCommand::initPreset, preset, 0); }
juce::MidiMessage SysExBuilder::getSoundCount()                     { return command (SysExCommand::getSoundCount, 0, 0); }
juce::MidiMessage SysExBuilder::getCurrentSound()                   { return command (SysExCommand::getCurrentSound, 0, 0); }
juce::MidiMessage SysExBuilder::getEffectRange()                    { return command (SysExCommand::getEffectRange, 0, 0); }
juce::MidiMessage SysExBuilder::getParameterCount()                 { return command (SysExCommand::getParameterCount, 0, 0); }

juce::MidiMessage SysExBuilder::storePreset (int preset, const juce::String& name, const juce::String& description)
{
    // The preset byte comes first, then the name and the description, each ending in 0.
    return MessageBytes (SysExCommand::storePreset).add7Bit (preset).addText (name).addText (description).finish();
}

juce::MidiMessage SysExBuilder::getSoundInfo (int soundPosition)
{
    return MessageBytes (SysExCommand::getSoundInfo).add14Bit (soundPosition).finish();
}

juce::MidiMessage SysExBuilder::selectSound (int soundNumber)
{
    return MessageBytes (SysExCommand::selectSound).add14Bit (soundNumber).finish();
}

juce::MidiMessage SysExBuilder::getEngineRange (int soundNumber)
{
    return MessageBytes (SysExCommand::getEngineRange).add14Bit (soundNumber).finish();
}

juce::MidiMessage SysExBuilder::getParameterInfo (int parameterPosition)
{
    return MessageBytes (SysExCommand::getParameterInfo).add14Bit (parameterPosition).finish();
}

juce::MidiMessage SysExBuilder::parameterValue (ParameterValueMode mode, int parameter, int value)
{
    // The order is the mode byte, the parameter as two bytes, a fixed 0 byte, then the value
    // clamped to one data byte.
    return MessageBytes (SysExCommand::parameterValue)
        .add7Bit (static_cast<int> (mode))
        .add14Bit (parameter)
        .add7Bit (0)
        .add7Bit (value)
        .finish();
}

juce::MidiMessage SysExBuilder::setMidiCc (int cc, int parameterPosition)
{
    return MessageBytes (SysExCommand::setMidiCc).add7Bit (cc).add14Bit (parameterPosition).finish();
}

juce::MidiMessage SysExBuilder::fileCommand (DeviceFileCommand sub, int argument)
{
    return command (SysExCommand::fileCommand, static_cast<int> (sub), argument);
}

// The same sub-command and argument bytes as the two-argument form, followed by the
// zero-terminated file name.
juce::MidiMessage SysExBuilder::fileCommand (DeviceFileCommand sub, int argument, const juce::String& fileName)
{
    return MessageBytes (SysExCommand::fileCommand)
        .add7Bit (static_cast<int> (sub))
        .add7Bit (argument)
        .addText (fileName)
        .finish();
}
