#pragma once

#include <vector>
#include "tools/sim/QuorixFixture.h"

/** The command set of a Quorix: reads one message from the editor, changes the state and returns
    the module's answers. Single-threaded; QuorixSimulator serialises the calls and delivers the answers.

    The replies are encoded here from the module's side of the protocol, independently of the
    editor's own builders and readers, so that the two check each other.
*/
class SimulatedModule
{
public:
    using Bytes = std::vector<juce::uint8>;

    struct Reply
    {
        Bytes bytes;
        int afterMs = 0; // added to the simulator's reply delay
    };

    explicit SimulatedModule (QuorixFixture initialState);

    /** Answers one whole message; anything that is not one of its commands gets no answer. */
    std::vector<Reply> handle (const Bytes& message);

    QuorixFixture& getState() noexcept             { return state; }
    const QuorixFixture& getState() const noexcept { return state; }

    /** The message with which the module announces a restart (framed to the 7 bytes a reader accepts). */
    static Bytes restartMessage();

    /** Timing of the slow operations: firmware update progress and the restarts that end them. */
    static constexpr int firmwareStepMs = 500;
    static constexpr int expansionInstallMs = 2000;

private:
    std::vector<Reply> fileCommand (int sub, int arg, const juce::String& name);
    std::vector<Reply> fileList (int sub, const juce::StringArray& names) const;

    QuorixFixture state;
};
