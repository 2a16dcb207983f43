#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <functional>
#include <vector>

#include "tests/support/MainComponentTestAccess.h"
#include "tools/sim/QuorixSimulator.h"

/** An editor linked to a small simulated module through the real MIDI input, reply hand-over and
    reply handler, driven step by step by a fuzz input: the module answers, the timer ticks and the
    user acts only when the input says so, so that a run depends on its input alone.

    One session serves every input; each input starts from a disconnect. Message thread only.
*/
class FuzzSession
{
public:
    using Bytes = QuorixSimulator::Bytes;
    using MessageMaker = std::function<Bytes (FuzzedDataProvider&)>;

    FuzzSession();

    /** Plays one fuzz input from its chosen state on the process's one session, made (with the
        GUI started) for the first input. */
    static void playOne (const uint8_t* data, size_t size, const MessageMaker& makeMessage);

    /** Disconnects, then brings the session into the state the input picks: idle, part-way through
        the download, download done, connected, connected with a value refresh running, or waiting
        to reconnect. */
    void startFromInput (FuzzedDataProvider& input);

    /** Plays the rest of the input as steps: a message from the module made by makeMessage, the
        module's next queued message, everything due, timer ticks, the user asking for a device
        file list or choosing a listed file. */
    void playInput (FuzzedDataProvider& input, const MessageMaker& makeMessage);

    /** Ends the run as a crash when the device model holds more than the module announced. */
    void checkModel();

    /** The module's frame around the given data bytes, held below 0x80. */
    static Bytes framed (const std::vector<juce::uint8>& data);

private:
    void applyEverythingDue();
    void chooseListedFile (FuzzedDataProvider& input);

    QuorixSimulator sim;
    MainComponent editor;
    MainComponentTestAccess access { editor };
};
