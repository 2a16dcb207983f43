/*
 * Tests the MIDI link between MainComponent and the simulated module through the simulator's
 * backend. It covers which input and output ports are picked by name, the order in which ports
 * close, when commands and SysEx go out, and how a chosen keyboard input is passed through to the
 * module. Most tests use stepped delivery and call deliverDue to hand injected input to the
 * editor. The stress tests use the default delivery, so a second thread sends alongside the
 * message thread, and the simulator counts any sends that overlapped. Bytes sent are read back for
 * each output through getReceivedMessages.
 */
#include <gtest/gtest.h>

#include "tests/support/MainComponentTestAccess.h"
#include "tests/support/ModuleProgress.h"
#include "tools/sim/QuorixSimulator.h"

namespace
{
using Bytes = QuorixSimulator::Bytes;
using Port = QuorixSimulator::Port;

// Stepped delivery lets the tests decide, through deliverDue, when injected messages are
// delivered.
QuorixSimulator::Options stepped()
{
    QuorixSimulator::Options options;
    options.delivery = QuorixSimulator::Delivery::stepped;
    return options;
}

Bytes bytesOf (const juce::MidiMessage& m)
{
    // Copies the raw bytes so they compare directly with the bytes the simulator recorded.
    return { m.getRawData(), m.getRawData() + m.getRawDataSize() };
}

std::vector<Bytes> sentTo (const QuorixSimulator& sim, const juce::String& output)
{
    std::vector<Bytes> result;

    for (const auto& m : sim.getReceivedMessages (output))
        result.push_back (m.bytes);

    return result;
}

//==============================================================================
struct PortMatchCase
{
    const char* what;
    std::vector<Port> inputs, outputs;
    juce::String expectedInput, expectedOutput; // empty: none opened
};

class ModulePortMatching : public ::testing::TestWithParam<PortMatchCase> {};

TEST_P (ModulePortMatching, OpensFirstMatchingInputAndOutputIndependently)
{
    const auto& c = GetParam();
    QuorixSimulator sim (stepped());
    sim.setInputPorts (c.inputs);
    sim.setOutputPorts (c.outputs);
    MainComponent editor (sim.createBackend());

    // openDevicePorts reports success only when both an input and an output opened; each side is
    // matched on its own, so one may open while the other does not.
    const auto opened = editor.openDevicePorts();

    EXPECT_EQ (opened, c.expectedInput.isNotEmpty() && c.expectedOutput.isNotEmpty());
    EXPECT_EQ (sim.getOpenInputs(), c.expectedInput.isEmpty() ? juce::StringArray() : juce::StringArray (c.expectedInput));
    EXPECT_EQ (sim.getOpenOutputs(), c.expectedOutput.isEmpty() ? juce::StringArray() : juce::StringArray (c.expectedOutput));

    if (c.expectedInput.isNotEmpty())
    {
        // An opened input must also be started before it receives anything.
        EXPECT_TRUE (sim.isInputStarted (c.expectedInput));
    }
}

// Ports whose names hold no module name; they are listed first to check that matching skips them.
const Port decoyIn { "Decoy Synth", "in-decoy" };
const Port decoyOut { "Decoy Synth", "out-decoy" };

// Together the cases show that names match case-insensitively with other words and numbers around
// them, but only when the words are spaced as in the name: a doubled space or joined words do not
// match.
INSTANTIATE_TEST_SUITE_P (PortLists, ModulePortMatching, ::testing::Values (
    PortMatchCase { "lower case with a port number; other words before the name",
                    { decoyIn, { "zel quorix 2", "in-1" } }, { decoyOut, { "USB Trellink II Port", "out-1" } },
                    "in-1", "out-1" },
    PortMatchCase { "two ports hold the same name: the first in the list",
                    { { "WIDI Bud Pro", "in-a" }, { "WIDI Bud Pro 2", "in-b" } },
                    { { "WIDI Bud Pro", "out-a" }, { "WIDI Bud Pro 2", "out-b" } }, "in-a", "out-a" },
    PortMatchCase { "the first matching port wins whichever name it holds",
                    { { "Trellink II", "in-t" }, { "Zel QUORIX", "in-z" } },
                    { { "Zel QUORIX", "out-z" }, { "Trellink II", "out-t" } }, "in-t", "out-z" },
    PortMatchCase { "no module port", { decoyIn }, { decoyOut }, {}, {} },
    PortMatchCase { "an input but no output", { { "ZEL QUORIX", "in-1" } }, { decoyOut }, "in-1", {} },
    PortMatchCase { "a name is not matched across words", { { "Zel  QUORIX", "in-1" } }, { { "ZelQuorix", "out-1" } }, {}, {} }),
    [] (const auto& param) { return "Case" + std::to_string (param.index); });

TEST (ModulePorts, APortThatFailsToOpenLeavesTheLinkDown)
{
    QuorixSimulator sim (stepped());
    // Only the module's output is made to fail, while its input is still offered.
    sim.setOpenFails (QuorixSimulator::moduleOutput.identifier, true);
    MainComponent editor (sim.createBackend());

    // A failed output alone makes openDevicePorts report failure, and no output is left open.
    EXPECT_FALSE (editor.openDevicePorts());
    EXPECT_TRUE (sim.getOpenOutputs().isEmpty());
}

TEST (ModulePorts, ClosingStopsTheInputThenClearsAndStopsTheOutput)
{
    QuorixSimulator sim (stepped());
    MainComponent editor (sim.createBackend());
    ASSERT_TRUE (editor.openDevicePorts());
    // Events logged up to here belong to opening, so only those after this count are compared.
    const auto opening = sim.getPortEvents().size();

    MainComponentTestAccess (editor).closeDevicePorts();

    juce::StringArray closing;
    closing.addArray (sim.getPortEvents(), opening);
    // The expected order: the input is stopped and closed first, then the output's pending
    // messages are cleared and its thread stopped before it closes.
    EXPECT_EQ (closing, juce::StringArray ({ "stop sim-quorix-in", "close in sim-quorix-in", "clear sim-quorix-out",
                                             "stop thread sim-quorix-out", "close out sim-quorix-out" }));
}

TEST (ModulePorts, ReopeningFindsThePortsAfreshAndFindsNothingOnceTheModuleIsGone)
{
    QuorixSimulator sim (stepped());
    MainComponent editor (sim.createBackend());
    ASSERT_TRUE (editor.openDevicePorts());
    // A second call while ports are open gives up the old pair and opens the same module ports
    // again, leaving one of each open.
    ASSERT_TRUE (editor.openDevicePorts()); // replaces the ports it held
    EXPECT_EQ (sim.getOpenInputs(), juce::StringArray (QuorixSimulator::moduleInput.identifier));
    EXPECT_EQ (sim.getOpenOutputs(), juce::StringArray (QuorixSimulator::moduleOutput.identifier));

    MainComponentTestAccess (editor).closeDevicePorts();
    sim.setInputPorts ({ QuorixSimulator::keyboardInput });
    sim.setOutputPorts ({});

    // With only the keyboard input and no outputs listed, nothing matches and nothing opens.
    EXPECT_FALSE (editor.openDevicePorts());
    EXPECT_TRUE (sim.getOpenInputs().isEmpty());
    EXPECT_TRUE (sim.getOpenOutputs().isEmpty());
}

//==============================================================================
TEST (ModuleSends, NothingGoesOutUntilConnected)
{
    QuorixSimulator sim (stepped());
    MainComponent editor (sim.createBackend());
    // Sent before any port is open; since nothing is received afterwards, it is dropped rather
    // than held back.
    editor.sendCommand (0x22, 0, 0);
    ASSERT_TRUE (editor.openDevicePorts());

    // The ports are open but the session is not marked connected, so these are dropped too.
    editor.sendCommand (0x22, 5, 0);
    editor.sendSysEx ({ 0xf0, 0x75, 0x26, 0x10, 0x20, 0x00, 0x00, 0xf7 });

    EXPECT_TRUE (sim.getReceivedMessages().empty());
}

TEST (ModuleSends, CommandsAndSysExGoOutExactlyAsGiven)
{
    QuorixSimulator sim (stepped());
    MainComponent editor (sim.createBackend());
    ASSERT_TRUE (editor.openDevicePorts());
    // Marks the session connected, which sending needs in addition to open ports.
    MainComponentTestAccess (editor).setConnected (true);

    editor.sendCommand (0x22, 0x05, 0x00);
    editor.sendSysEx ({ 0xf0, 0x75, 0x26, 0x10, 0x46, 0x00, 0x02, 0x2c, 0x00, 0x00, 0xf7 });

    // sendCommand puts its command and two data bytes between the F0 75 26 10 header and F7, while
    // sendSysEx sends its bytes unchanged.
    EXPECT_EQ (sentTo (sim, QuorixSimulator::moduleOutput.identifier),
               (std::vector<Bytes> { { 0xf0, 0x75, 0x26, 0x10, 0x22, 0x05, 0x00, 0xf7 },
                                     { 0xf0, 0x75, 0x26, 0x10, 0x46, 0x00, 0x02, 0x2c, 0x00, 0x00, 0xf7 } }));
}

//==============================================================================
class KeyboardInput : public ::testing::Test
{
protected:
    QuorixSimulator sim { stepped() };
    MainComponent editor { sim.createBackend() };
    MainComponentTestAccess access { editor };
    // Identifiers of the simulator's keyboard input and module output, used throughout the
    // fixture's tests.
    const juce::String keyboardId = QuorixSimulator::keyboardInput.identifier;
    const juce::String moduleOut = QuorixSimulator::moduleOutput.identifier;
};

TEST_F (KeyboardInput, OpensOnlyThePortWithExactlyThatName)
{
    // The lower-case name opens nothing because the match is exact and case-sensitive.
    editor.openKeyboardInput ("sim keyboard", false);
    EXPECT_TRUE (sim.getOpenInputs().isEmpty());

    editor.openKeyboardInput ("Sim Keyboard", false);
    EXPECT_EQ (sim.getOpenInputs(), juce::StringArray (keyboardId));
    EXPECT_TRUE (sim.isInputStarted (keyboardId));
}

TEST_F (KeyboardInput, ANameThatNoLongerExistsOpensNothingAndKeepsThePortInUse)
{
    editor.openKeyboardInput ("Sim Keyboard", false);
    const auto events = sim.getPortEvents();

    // Asking for a name that is not there leaves the port events unchanged: the current keyboard
    // is neither closed nor restarted.
    editor.openKeyboardInput ("Unplugged Keyboard", true);

    EXPECT_EQ (sim.getPortEvents(), events);
    EXPECT_TRUE (sim.isInputStarted (keyboardId));
}

TEST_F (KeyboardInput, ChoosingOffSilencesAllSixteenChannelsAndStopsTheKeyboard)
{
    // ID 3 selects Sim Keyboard and starts it; below, ID 1 is the off choice.
    access.makeKeyboardInputBox ({ "Zel QUORIX MIDI 1", "Sim Keyboard" }).setSelectedId (3, juce::dontSendNotification);
    editor.keyboardInputChanged();
    ASSERT_TRUE (sim.isInputStarted (keyboardId));
    ASSERT_TRUE (editor.openDevicePorts());
    // Drops whatever was sent while opening so that only the off messages are compared.
    sim.clearReceivedMessages();

    access.makeKeyboardInputBox ({ "Zel QUORIX MIDI 1", "Sim Keyboard" }).setSelectedId (1, juce::dontSendNotification);
    editor.keyboardInputChanged();

    std::vector<Bytes> allNotesOff;
    // All Notes Off, controller 123 (0x7b) with value 0, once for each status 0xB0..0xBF, which
    // covers channels 1 to 16.
    for (juce::uint8 status = 0xb0; status <= 0xbf; ++status)
        allNotesOff.push_back ({ status, 0x7b, 0x00 });

    EXPECT_EQ (sentTo (sim, moduleOut), allNotesOff);
    EXPECT_FALSE (sim.isInputStarted (keyboardId));
    // The module input and the stopped keyboard both stay open, which makes the count 2.
    EXPECT_EQ (sim.getOpenInputs().size(), 2) << "a stopped keyboard stays allocated";
}

TEST_F (KeyboardInput, ChoosingOffWithoutTheModuleSendsNothing)
{
    editor.openKeyboardInput ("Sim Keyboard", false);

    // Takes the off path and stops the keyboard; with no module port open, no All Notes Off is
    // sent.
    editor.keyboardInputChanged();

    EXPECT_TRUE (sim.getReceivedMessages().empty());
    EXPECT_FALSE (sim.isInputStarted (keyboardId));
}

TEST_F (KeyboardInput, ChannelMessagesFromTheKeyboardAloneReachTheModule)
{
    ASSERT_TRUE (editor.openDevicePorts());
    editor.openKeyboardInput ("Sim Keyboard", false);
    const auto noteOn = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);
    const auto bend = juce::MidiMessage::pitchWheel (3, 9000);

    sim.inject (keyboardId, noteOn);
    sim.inject (keyboardId, bend);
    sim.inject (QuorixSimulator::moduleInput.identifier, juce::MidiMessage::noteOn (2, 61, (juce::uint8) 90));
    // Delivers all three injected messages, and only the keyboard's two are forwarded.
    sim.deliverDue();

    EXPECT_EQ (sentTo (sim, moduleOut), (std::vector<Bytes> { bytesOf (noteOn), bytesOf (bend) }))
        << "passed through without being connected; the module's own note goes nowhere";
}

TEST_F (KeyboardInput, ActiveSensingCountsFromEitherInput)
{
    ASSERT_TRUE (editor.openDevicePorts());
    editor.openKeyboardInput ("Sim Keyboard", false);

    for (const auto& port : { keyboardId, QuorixSimulator::moduleInput.identifier })
    {
        // Sets the counter high so that a reset to 0 shows the 0xFE byte from this port was
        // counted.
        access.setActiveSensingTicks (50);
        sim.inject (port, juce::MidiMessage (0xfe));
        sim.deliverDue();
        EXPECT_EQ (access.getActiveSensingTicks(), 0) << port;
    }

    // Neither 0xFE reaches the module output.
    EXPECT_TRUE (sim.getReceivedMessages().empty()) << "active sensing is never passed through";
}

//==============================================================================
// The message thread sends commands while the simulator's delivery thread (the MIDI thread)
// passes keyboard notes through the same output.
TEST (StressModuleSends, CommandsAndPassThroughFromTwoThreadsArriveWhole)
{
    // Default options: the simulator's own thread delivers messages, so pass-through runs on a
    // thread other than this one.
    QuorixSimulator sim;
    sim.setActiveSensing (false);
    MainComponent editor (sim.createBackend());
    ASSERT_TRUE (editor.openDevicePorts());
    editor.openKeyboardInput ("Sim Keyboard", false);
    MainComponentTestAccess (editor).setConnected (true);

    constexpr int notes = 2000, commands = 2000;

    // Spreads the notes over all channels and note numbers; each is 3 bytes with status 0x9n.
    for (int i = 0; i < notes; ++i)
        sim.inject (QuorixSimulator::keyboardInput.identifier, juce::MidiMessage::noteOn (1 + i % 16, i % 128, (juce::uint8) 64));

    // Each command is sent 8 bytes long, so the loop below can tell commands from notes by size
    // alone.
    for (int i = 0; i < commands; ++i)
        editor.sendCommand (0x12, (juce::uint8) (i % 5), (juce::uint8) (i % 128)); // setGlobal: no reply

    testing_support::ModuleProgress progress (sim);
    // Waits while messages are still pending and the simulator keeps making progress, so a stall
    // ends the wait instead of hanging the test.
    while (sim.getPendingCount() > 0 && progress.isMoving())
        juce::Thread::sleep (1);

    const auto received = sentTo (sim, QuorixSimulator::moduleOutput.identifier);
    ASSERT_EQ ((int) received.size(), notes + commands);

    int commandCount = 0;
    for (const auto& m : received)
    {
        // Only commands are 8 bytes long (header, command, two data bytes, F7); any other message
        // must be a whole note-on.
        if (m.size() == 8)
        {
            EXPECT_EQ (Bytes (m.begin(), m.begin() + 5), (Bytes { 0xf0, 0x75, 0x26, 0x10, 0x12 }));
            EXPECT_EQ (m.back(), 0xf7);
            ++commandCount;
        }
        else
        {
            EXPECT_EQ (m.size(), 3u);
            EXPECT_EQ (m[0] & 0xf0, 0x90);
        }
    }

    EXPECT_EQ (commandCount, commands);
    // No two sends overlapped on the output.
    EXPECT_EQ (sim.getOverlappingSends(), 0);
}

// Closing and reopening the module's ports while the MIDI thread keeps passing notes through.
TEST (StressModuleSends, PortsCloseAndReopenWhilePassThroughRuns)
{
    QuorixSimulator sim;
    MainComponent editor (sim.createBackend());
    MainComponentTestAccess access (editor);
    editor.openKeyboardInput ("Sim Keyboard", false);

    // Timestamps of i / 30.0 spread the notes over time so deliveries keep arriving during the
    // close and reopen rounds.
    for (int i = 0; i < 3000; ++i)
        sim.inject (QuorixSimulator::keyboardInput.identifier, juce::MidiMessage::noteOn (1, i % 128, (juce::uint8) 64), i / 30.0);

    // Runs at least 200 rounds, and more while injected notes are still pending.
    for (int round = 0; round < 200 || sim.getPendingCount() > 0; ++round)
    {
        ASSERT_TRUE (editor.openDevicePorts());
        access.setConnected (true);
        editor.sendCommand (0x12, 0, 10);
        access.setConnected (false);
        access.closeDevicePorts();
    }

    EXPECT_EQ (sim.getOverlappingSends(), 0);
    // Each round ends with the ports closed, so no output remains open.
    EXPECT_TRUE (sim.getOpenOutputs().isEmpty());
}
} // namespace
