#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "device/protocol/DeviceFileCommand.h"
#include "device/protocol/SysExCommand.h"

/** Builds the exact messages the editor sends to the module, ready for MidiOutput::sendMessageNow.

    Every data byte stays within 0..127, so nothing inside a message can end it early: numbers
    are clamped to their 7-bit (0..127) or 14-bit (0..16383) range, 14-bit numbers go as two
    bytes, high part first, and each text character goes as the low 8 bits of its code point,
    followed by 00. A character whose low 8 bits are 00 or 0x80 and above goes as '?', since it
    would end the text or the message.

    Parameters and sounds are addressed by position in the downloaded list or by number, as each
    builder's argument name says.
*/
class SysExBuilder
{
public:
    SysExBuilder() = delete;

    /** Byte 5 of parameterValue. */
    enum class ParameterValueMode : juce::uint8
    {
        get            = 0, // ask for the value of the parameter at a position
        setFromSlider  = 1, // set a parameter number from an editor slider
        setFromProgram = 2  // set a parameter number from a program
    };

    /** The 8-byte form of any command with two data bytes: F0 75 26 10 command p1 p2 F7. */
    static juce::MidiMessage command (SysExCommand, int p1, int p2);

    static juce::MidiMessage selectDsp (int dsp);
    static juce::MidiMessage recallPreset (int dsp, int preset);
    static juce::MidiMessage getGlobal (int index);
    static juce::MidiMessage setGlobal (int index, int value);
    static juce::MidiMessage getCurrentPreset();
    static juce::MidiMessage getPresetName (int preset);
    static juce::MidiMessage getPresetDescription (int preset);
    static juce::MidiMessage storePreset (int preset, const juce::String& name, const juce::String& description);
    static juce::MidiMessage initPreset (int preset);
    static juce::MidiMessage getSoundCount();
    static juce::MidiMessage getSoundInfo (int soundPosition);
    static juce::MidiMessage getCurrentSound();
    static juce::MidiMessage selectSound (int soundNumber);
    static juce::MidiMessage getEngineRange (int soundNumber);
    static juce::MidiMessage getEffectRange();
    static juce::MidiMessage getParameterInfo (int parameterPosition);

    /** The 11-byte parameter-value message; parameter is a position for get, a number otherwise. */
    static juce::MidiMessage parameterValue (ParameterValueMode, int parameter, int value);

    static juce::MidiMessage getParameterCount();
    static juce::MidiMessage setMidiCc (int cc, int parameterPosition);
    static juce::MidiMessage fileCommand (DeviceFileCommand, int argument);
    static juce::MidiMessage fileCommand (DeviceFileCommand, int argument, const juce::String& fileName);
};
