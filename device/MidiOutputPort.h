#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** An open MIDI output port of a MidiPortBackend.

    sendMessageNow is not safe to call from two threads at once (the framework's immediate send on
    Linux shares one encoder per port): its users serialise their sends.
*/
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;

    /** Sends the message at once on the calling thread. */
    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;

    /** Drops messages queued for the port's background sending thread. */
    virtual void clearAllPendingMessages() = 0;

    /** Stops the background sending thread if it runs, waiting up to 5000 ms for it. */
    virtual void stopBackgroundThread() = 0;

    virtual juce::String getIdentifier() const = 0;
};
