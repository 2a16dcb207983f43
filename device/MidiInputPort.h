#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** An open MIDI input port of a MidiPortBackend.

    Messages arrive on the backend's own thread once the port is started. Deleting the port waits
    for a delivery that is under way, so its callback is never called after the port is gone.
*/
class MidiInputPort
{
public:
    /** Receives the messages of every input opened with it, together with the port they came from. */
    class Callback
    {
    public:
        virtual ~Callback() = default;

        /** Called on the backend's MIDI thread. */
        virtual void handleIncomingMidiMessage (MidiInputPort& source, const juce::MidiMessage& message) = 0;
    };

    virtual ~MidiInputPort() = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual juce::String getIdentifier() const = 0;
};
