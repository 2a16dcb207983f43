#pragma once

#include <memory>
#include <juce_audio_devices/juce_audio_devices.h>

#include "device/MidiInputPort.h"
#include "device/MidiOutputPort.h"

/** Where MIDI ports come from: the operating system's (JuceMidiPortBackend) or a simulated module's.

    Lists are in the platform's order; ports are opened by identifier. The open calls return null
    when the port cannot be opened.
*/
class MidiPortBackend
{
public:
    virtual ~MidiPortBackend() = default;

    virtual juce::Array<juce::MidiDeviceInfo> getAvailableInputs() = 0;
    virtual juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() = 0;

    /** Opens an input, not yet started, that delivers to callback. */
    virtual std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, MidiInputPort::Callback& callback) = 0;
    virtual std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) = 0;
};
