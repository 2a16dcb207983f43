/*
 * Drives QuorixSimulator through its own MIDI backend as the editor would. SimulatorHarness opens
 * the module and keyboard inputs and the module output, records each arriving message with its
 * port, and hands the messages out per port. Apart from the threaded test, the harness uses
 * stepped delivery, so nothing arrives until the test calls deliverDue, deliverNext or advance,
 * which makes replies and their timing exact. The tests cover replies to single commands byte by
 * byte, injected reply faults, active sensing, firmware timing, port routing, and whether the
 * editor's SysExBuilder requests and SysExReply readers read a whole generated module back field
 * by field.
 */
#include <gtest/gtest.h>

#include "device/protocol/SysExBuilder.h"
#include "device/protocol/SysExReply.h"
#include "tools/sim/QuorixSimulator.h"

namespace
{
using Bytes = QuorixSimulator::Bytes;

// Wraps the code and data in the frame F0 75 26 10 … F7, with each int cut to its low 8 bits.
Bytes sysEx (std::initializer_list<int> codeAndData)
{
    Bytes m { 0xf0, 0x75, 0x26, 0x10 };

    for (auto b : codeAndData)
        m.push_back ((juce::uint8) b);

    m.push_back (0xf7);
    return m;
}

/** Appends a byte text with its 00 to a list of data bytes. */
std::vector<int> withText (std::vector<int> bytes, const char* text)
{
    // Each character goes in as its own byte, followed by the 0 that ends the text.
    for (auto* c = text; *c != 0; ++c)
        bytes.push_back (*c);

    bytes.push_back (0);
    return bytes;
}

// The same frame as above, for lists built with withText.
Bytes sysEx (const std::vector<int>& codeAndData)
{
    Bytes m { 0xf0, 0x75, 0x26, 0x10 };
    m.insert (m.end(), codeAndData.begin(), codeAndData.end());
    m.push_back (0xf7);
    return m;
}

// Stepped delivery holds every message until the test steps the simulator.
QuorixSimulator::Options stepped (QuorixFixture fixture = QuorixFixture::make())
{
    QuorixSimulator::Options options;
    options.delivery = QuorixSimulator::Delivery::stepped;
    options.fixture = std::move (fixture);
    return options;
}

/** The program's side of the link without the program: opens the default ports and records what arrives. */
class SimulatorHarness : private MidiInputPort::Callback
{
public:
    // The initializers depend on declaration order, because backend comes from sim and each port
    // comes from backend; both inputs report to this object.
    explicit SimulatorHarness (QuorixSimulator::Options options = stepped())
        : sim (std::move (options)), backend (sim.createBackend()),
          moduleIn (backend->openInput (QuorixSimulator::moduleInput.identifier, *this)),
          keyboardIn (backend->openInput (QuorixSimulator::keyboardInput.identifier, *this)),
          moduleOut (backend->openOutput (QuorixSimulator::moduleOutput.identifier))
    {
        moduleIn->start();
        keyboardIn->start();
    }

    // send writes raw bytes for hand-built frames, while ask takes the editor's own MidiMessage
    // requests.
    void send (const Bytes& m) { moduleOut->sendMessageNow (juce::MidiMessage (m.data(), (int) m.size())); }

    /** Sends one of the editor's own requests and reads the single reply with the editor's reader. */
    SysExReply ask (const juce::MidiMessage& request)
    {
        // With stepped delivery nothing comes back until deliverDue. No reply, several replies, or
        // one that SysExReply::fromBytes refuses each throw, failing the test at this call.
        moduleOut->sendMessageNow (request);
        sim.deliverDue();
        const auto answers = replies();

        if (answers.size() != 1)
            throw std::runtime_error ("expected one reply, got " + std::to_string (answers.size()));

        const auto reply = SysExReply::fromBytes (answers[0].data(), (int) answers[0].size());

        if (! reply)
            throw std::runtime_error ("the reply failed the editor's frame test");

        return *reply;
    }

    /** What arrived on one input since the last call, active sensing left out unless asked for. */
    std::vector<Bytes> take (const MidiInputPort* from, bool withActiveSensing = false)
    {
        // The lock guards arrived against handleIncomingMidiMessage, which threaded delivery calls
        // from its own thread.
        const juce::ScopedLock sl (lock);
        std::vector<Bytes> result;

        for (const auto& [port, bytes] : arrived)
            if (port == from && (withActiveSensing || bytes != Bytes { 0xfe }))
                result.push_back (bytes);

        // Every message from this port is removed, active sensing included, so the next call sees
        // only newer ones.
        arrived.erase (std::remove_if (arrived.begin(), arrived.end(), [from] (const auto& a) { return a.first == from; }),
                       arrived.end());
        return result;
    }

    std::vector<Bytes> replies() { return take (moduleIn.get()); }

    QuorixSimulator sim;
    std::unique_ptr<MidiPortBackend> backend;
    std::unique_ptr<MidiInputPort> moduleIn, keyboardIn;
    std::unique_ptr<MidiOutputPort> moduleOut;
    // Set on each delivery, so a test can tell which thread delivered last.
    std::thread::id deliveringThread;

private:
    void handleIncomingMidiMessage (MidiInputPort& source, const juce::MidiMessage& m) override
    {
        const juce::ScopedLock sl (lock);
        deliveringThread = std::this_thread::get_id();
        // The bytes are copied so they outlive the message.
        arrived.emplace_back (&source, Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize()));
    }

    juce::CriticalSection lock;
    std::vector<std::pair<const MidiInputPort*, Bytes>> arrived;
};

/** A small module with hand-set values where the replies are checked byte by byte. */
QuorixFixture smallModule()
{
    auto f = QuorixFixture::make (5, 301);
    f.presets.getReference (5).name = juce::CharPointer_UTF8 ("\xd0\x94\xd0\xbe\xd0\xbc"); // three Cyrillic letters
    f.presets.getReference (0).description = {};
    f.parameters.getReference (300) = { 300, "syn os1", "syn_p07", "Cutoff", 127, 64, 12 };
    // The global case reads global 0 back as 10.
    f.globals[0] = 10;
    return f;
}

Bytes descriptorOfPosition300()
{
    // Code 45, a 0, position 300 as 2 and 44, and a 0, followed by the three texts, each ending in
    // 0.
    auto b = withText (withText (withText ({ 0x45, 0, 2, 44, 0 }, "syn os1"), "syn_p07"), "Cutoff");
    b.insert (b.end(), { 0x7f, 0x40, 0x0c }); // max, value, CC
    // The value text "64" comes last, after the three bytes.
    return sysEx (withText (b, "64"));
}

//==============================================================================
struct ExchangeCase
{
    const char* what;
    // Sent in order before a single delivery, so a later request sees what an earlier one set.
    std::vector<Bytes> requests;
    // Every message the module input must receive, with active sensing left out.
    std::vector<Bytes> expectedReplies;
};

class SimulatorAnswers : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P (SimulatorAnswers, RepliesAsTheModuleDoes)
{
    // Each case gets a fresh harness, so values set by one case do not reach another.
    SimulatorHarness h (stepped (smallModule()));

    for (const auto& request : GetParam().requests)
        h.send (request);

    h.sim.deliverDue();
    EXPECT_EQ (h.replies(), GetParam().expectedReplies) << GetParam().what;
}

// Cases are named by index, since the what texts hold spaces, which gtest names may not.
INSTANTIATE_TEST_SUITE_P (Commands, SimulatorAnswers, ::testing::Values (
    ExchangeCase { "wide preset name: pairs high first, count before F7",
                   { sysEx ({ 0x22, 5, 0 }) }, { sysEx ({ 0x23, 5, 0x04, 0x14, 0x04, 0x3e, 0x04, 0x3c, 3 }) } },
    ExchangeCase { "empty description", { sysEx ({ 0x24, 0, 0 }) }, { sysEx ({ 0x25, 0, 0 }) } },
    ExchangeCase { "last sound index", { sysEx ({ 0x30, 0, 0 }) }, { sysEx ({ 0x31, 0, 0, 4 }) } },
    ExchangeCase { "a user sound whose number differs from its position",
                   { sysEx ({ 0x32, 0, 4 }) }, { sysEx (withText ({ 0x33, 0, 4, 0, 0x04, 0x00, 0 }, "User 1")) } },
    ExchangeCase { "descriptor of position 300", { sysEx ({ 0x44, 2, 44 }) }, { descriptorOfPosition300() } },
    ExchangeCase { "value of position 300", { sysEx ({ 0x46, 0, 2, 44, 0, 0 }) }, { sysEx (withText ({ 0x47, 64, 2, 44, 0 }, "64")) } },
    ExchangeCase { "a set value is reported afterwards",
                   { sysEx ({ 0x46, 1, 2, 44, 0, 100 }), sysEx ({ 0x46, 0, 2, 44, 0, 0 }) },
                   { sysEx (withText ({ 0x47, 100, 2, 44, 0 }, "100")) } },
    ExchangeCase { "global", { sysEx ({ 0x10, 0, 0 }) }, { sysEx ({ 0x11, 0, 10 }) } },
    ExchangeCase { "a set global is reported afterwards",
                   { sysEx ({ 0x12, 2, 9 }), sysEx ({ 0x10, 2, 0 }) }, { sysEx ({ 0x11, 2, 9 }) } },
    ExchangeCase { "DSP report keeps the code 02", { sysEx ({ 0x02, 1, 0 }) }, { sysEx ({ 0x02, 1 }) } },
    ExchangeCase { "recalled preset and its sound",
                   { sysEx ({ 0x06, 0, 4 }), sysEx ({ 0x34, 0, 0 }) }, { sysEx ({ 0x21, 4 }), sysEx ({ 0x35, 0, 4, 0 }) } },
    ExchangeCase { "stored preset answers and reads back",
                   { sysEx ({ 0x26, 3, 'A', 'B', 0, 'C', 0 }), sysEx ({ 0x22, 3, 0 }) },
                   { sysEx (withText ({ 0x27, 3 }, "Preset 4 stored.")), sysEx ({ 0x23, 3, 0, 'A', 0, 'B', 2 }) } },
    ExchangeCase { "device text", { sysEx ({ 0x60, 13, 2 }) }, { sysEx (withText ({ 0x61, 0, 13, 2 }, "QX2-5F2A81C70042")) } },
    ExchangeCase { "a list ends with flag 0",
                   { sysEx ({ 0x60, 4, 0 }) },
                   { sysEx (withText ({ 0x61, 1, 4, 0 }, "FACTORY.BNK")), sysEx (withText ({ 0x61, 0, 4, 0 }, "LIVE SET.BNK")) } },
    ExchangeCase { "a bank file that is not there",
                   { sysEx (withText ({ 0x60, 5, 0 }, "X.BNK")) }, { sysEx (withText ({ 0x61, 0, 14, 0 }, "File not found:<br>X.BNK")) } },
    ExchangeCase { "uninstall answers with sub-command 12",
                   { sysEx (withText ({ 0x60, 12, 0 }, "Vintage Keys.log")) }, { sysEx ({ 0x61, 0, 12, 0, 0 }) } },
    ExchangeCase { "a foreign header gets no answer", { Bytes { 0xf0, 0x7e, 0x26, 0x10, 0x22, 0, 0, 0xf7 } }, {} }),
    [] (const auto& param) { return "Case" + std::to_string (param.index); });

//==============================================================================
TEST (SimulatorFaults, EachFaultSpoilsOnlyTheRepliesItNames)
{
    SimulatorHarness h;
    const auto ask = sysEx ({ 0x22, 1, 0 });
    // Preset 1's name as character pairs with high part 0, ending with the count 8.
    const auto answer = [&h] { return sysEx (std::vector<int> { 0x23, 1, 0, 'W', 0, 'a', 0, 'r', 0, 'm', 0, ' ', 0, 'P', 0, 'a', 0, 'd', 8 }); };
    ASSERT_EQ (h.sim.getState().presets[1].name, "Warm Pad");

    // Across four asks, one dropped reply and one doubled reply still leave four equal replies.
    h.sim.addFault ({ 0x22, QuorixSimulator::ReplyFault::drop, 1, 1 }); // the second reply is lost
    h.sim.addFault ({ 0x22, QuorixSimulator::ReplyFault::duplicate, 1 });
    for (int i = 0; i < 4; ++i)
        h.send (ask);
    h.sim.deliverDue();
    EXPECT_EQ (h.replies(), std::vector<Bytes> (4, answer())) << "one lost, one doubled";

    h.sim.clearFaults();
    // The first reply is cut to its first five bytes and closed with F7; the sound-count reply
    // after it arrives whole, with last index 39.
    h.sim.addFault ({ QuorixSimulator::anyCommand, QuorixSimulator::ReplyFault::truncate, 1, 0, 0, 5 });
    h.send (ask);
    h.send (sysEx ({ 0x30, 0, 0 }));
    h.sim.deliverDue();
    EXPECT_EQ (h.replies(), (std::vector<Bytes> { { 0xf0, 0x75, 0x26, 0x10, 0x23, 0xf7 }, sysEx ({ 0x31, 0, 0, 39 }) }));

    // Garbage keeps the length and the F0 and F7 framing but changes byte 1, so the header is not
    // the module's. Every inner byte stays below 0x80, so the frame is still valid SysEx.
    h.sim.addFault ({ 0x22, QuorixSimulator::ReplyFault::garbage });
    h.send (ask);
    h.sim.deliverDue();
    const auto garbage = h.replies();
    ASSERT_EQ (garbage.size(), 1u);
    EXPECT_EQ (garbage[0].size(), answer().size());
    EXPECT_EQ (garbage[0].front(), 0xf0);
    EXPECT_EQ (garbage[0].back(), 0xf7);
    EXPECT_NE (garbage[0][1], 0x75);
    EXPECT_TRUE (std::all_of (garbage[0].begin() + 1, garbage[0].end() - 1, [] (auto b) { return b < 0x80; }));

    // Two extra messages come first: a garbage frame of the reply's length, then the short frame
    // 7F 00 under the module's header.
    h.sim.addFault ({ 0x22, QuorixSimulator::ReplyFault::noiseFirst });
    h.send (ask);
    h.sim.deliverDue();
    const auto noisy = h.replies();
    ASSERT_EQ (noisy.size(), 3u);
    EXPECT_EQ (noisy[0].size(), answer().size());
    EXPECT_NE (noisy[0][1], 0x75);
    EXPECT_EQ (noisy[1], (Bytes { 0xf0, 0x75, 0x26, 0x10, 0x7f, 0x00, 0xf7 }));
    EXPECT_EQ (noisy[2], answer()) << "the reply itself comes after the noise";
}

TEST (SimulatorFaults, ADelayedReplyComesExactlyThatMuchLater)
{
    auto options = stepped();
    options.replyDelayMs = 2;
    SimulatorHarness h (options);
    // The reply waits replyDelayMs of 2 plus the fault's 100, so at 101 ms nothing has come and at
    // 102 it arrives.
    h.sim.addFault ({ 0x30, QuorixSimulator::ReplyFault::delay, 1, 0, 100 });

    h.send (sysEx ({ 0x30, 0, 0 }));
    h.sim.advance (101);
    EXPECT_TRUE (h.replies().empty());
    h.sim.advance (1);
    EXPECT_EQ (h.replies().size(), 1u);
}

TEST (SimulatorTiming, ActiveSensingReachesOnlyTheModuleInputsAndCanStop)
{
    SimulatorHarness h;

    // Over 1000 ms three FE bytes reach the module input and none reach the keyboard input.
    h.sim.advance (1000);
    EXPECT_EQ (h.take (h.moduleIn.get(), true), std::vector<Bytes> (3, Bytes { 0xfe }));
    EXPECT_TRUE (h.take (h.keyboardIn.get(), true).empty());

    h.sim.setActiveSensing (false);
    h.sim.advance (1000);
    EXPECT_TRUE (h.take (h.moduleIn.get(), true).empty());
}

TEST (SimulatorTiming, StepsEndWhenNothingIsQueued)
{
    SimulatorHarness h;
    h.sim.setActiveSensing (false);

    // An empty queue makes deliverNext return false at once.
    EXPECT_FALSE (h.sim.deliverNext());

    h.moduleOut->sendMessageNow (SysExBuilder::getCurrentPreset());
    // One step brings the reply; after it deliverNext returns false and deliverDue delivers
    // nothing.
    EXPECT_TRUE (h.sim.deliverNext());
    EXPECT_FALSE (h.sim.deliverNext());
    EXPECT_EQ (h.sim.deliverDue(), 0);
    EXPECT_EQ (h.replies().size(), 1u);
}

TEST (SimulatorTiming, FirmwareUpdateReportsThenRestarts)
{
    SimulatorHarness h;
    h.sim.setActiveSensing (false);
    h.send (sysEx ({ 0x60, 1, 0 }));

    const auto step = SimulatedModule::firmwareStepMs;
    std::vector<size_t> arrivals;
    // Replies are sampled at 0 and after one, two and three firmware steps, and one message
    // arrives each time.
    for (int ms = 0; ms <= 3 * step; ms += step)
    {
        h.sim.advance (ms == 0 ? 0 : step);
        arrivals.push_back (h.replies().size());
    }

    EXPECT_EQ (arrivals, (std::vector<size_t> { 1, 1, 1, 1 }));
    h.send (sysEx ({ 0x60, 1, 0 }));
    // Three steps after a second update, the last message is the restart frame.
    h.sim.advance (3 * step);
    EXPECT_EQ (h.replies().back(), (Bytes { 0xf0, 0x75, 0x26, 0x10, 0x00, 0x00, 0xf7 })) << "a restart is framed to 7 bytes";
}

TEST (SimulatorPorts, LogsEveryMessageOnEveryOutputAndInjectsOnOnePort)
{
    SimulatorHarness h;
    // A decoy output sits beside the module's; what is sent on it is logged but answered by no
    // module.
    h.sim.setOutputPorts ({ QuorixSimulator::moduleOutput, { "Decoy", "decoy-out" } });
    auto decoy = h.backend->openOutput ("decoy-out");
    const auto note = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);

    decoy->sendMessageNow (note);
    h.send (sysEx ({ 0x22, 0, 0 }));
    // inject delivers to the keyboard input only and does not enter the received log, which holds
    // just the decoy note and the request.
    h.sim.inject (QuorixSimulator::keyboardInput.identifier, note);
    h.sim.deliverDue();

    const auto log = h.sim.getReceivedMessages();
    ASSERT_EQ (log.size(), 2u);
    EXPECT_EQ (log[0].portIdentifier, "decoy-out");
    EXPECT_EQ (log[1].bytes, sysEx ({ 0x22, 0, 0 }));
    EXPECT_EQ (h.replies().size(), 1u) << "the decoy's note reached no module";
    EXPECT_EQ (h.take (h.keyboardIn.get()), (std::vector<Bytes> { Bytes (note.getRawData(), note.getRawData() + 3) }));
}

TEST (SimulatorPorts, ThreadedDeliveryComesFromItsOwnThread)
{
    // Default Options are not stepped, so the simulator delivers on its own thread.
    SimulatorHarness h { QuorixSimulator::Options {} };

    h.send (sysEx ({ 0x20, 0, 0 }));

    const auto deadline = juce::Time::getMillisecondCounter() + 5000;
    // Polls every millisecond until nothing is pending, for at most 5 s.
    while (h.sim.getPendingCount() > 0 && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (1);

    EXPECT_EQ (h.replies(), std::vector<Bytes> { sysEx ({ 0x21, 0 }) });
    EXPECT_NE (h.deliveringThread, std::this_thread::get_id());
}

// The module's encoding here and the editor's readers were written apart: they must agree on every field.
TEST (SimulatorFixture, TheEditorsReadersReadTheWholeModuleBack)
{
    // The large module of LargeModulesKeepTheirShape; getState gives the generated values that
    // each reply is compared with.
    SimulatorHarness h (stepped (QuorixFixture::make (200, 428)));
    const auto f = h.sim.getState();

    for (int p = 0; p < f.presets.size(); ++p)
    {
        ASSERT_EQ (h.ask (SysExBuilder::getPresetName (p)).readWideText(), f.presets[p].name) << p;
        ASSERT_EQ (h.ask (SysExBuilder::getPresetDescription (p)).readWideText(), f.presets[p].description) << p;
    }

    // The reader gives the last index, one less than the count.
    ASSERT_EQ (h.ask (SysExBuilder::getSoundCount()).readLastSoundIndex(), f.sounds.size() - 1);

    for (int i = 0; i < f.sounds.size(); ++i)
    {
        const auto sound = h.ask (SysExBuilder::getSoundInfo (i)).readSoundInfo();
        ASSERT_TRUE (sound.has_value());
        ASSERT_EQ (sound->number, f.sounds[i].number);
        ASSERT_EQ (sound->engineIndex, f.sounds[i].engineIndex);
        ASSERT_EQ (sound->name, f.sounds[i].name);
    }

    ASSERT_EQ (h.ask (SysExBuilder::getParameterCount()).readLastParameterPosition(), f.parameters.size() - 1);

    for (int i = 0; i < f.parameters.size(); ++i)
    {
        const auto& expected = f.parameters[i];
        const auto p = h.ask (SysExBuilder::getParameterInfo (i)).readParameterInfo();
        ASSERT_TRUE (p.has_value());
        ASSERT_EQ (p->number, expected.number);
        ASSERT_EQ (p->category, expected.category);
        ASSERT_EQ (p->name, expected.name);
        ASSERT_EQ (p->label, expected.label);
        ASSERT_EQ (p->maxValue, expected.maxValue);
        ASSERT_EQ (p->value, expected.value);
        ASSERT_EQ (p->midiCc, expected.midiCc);
        ASSERT_EQ (p->valueText, QuorixFixture::valueText (expected));

        // The value is asked for again with the get mode and must name the same position.
        const auto v = h.ask (SysExBuilder::parameterValue (SysExBuilder::ParameterValueMode::get, i, 0)).readParameterValue();
        ASSERT_TRUE (v.has_value());
        ASSERT_EQ (v->position, i);
        ASSERT_EQ (v->value, expected.value);
    }

    const auto range = h.ask (SysExBuilder::getEffectRange()).readParameterRange();
    ASSERT_TRUE (range.has_value());
    EXPECT_EQ (range->first, f.effectRange.first);
    EXPECT_EQ (range->last, f.effectRange.last);

    // The four device texts are read with the deviceInfo file command, one per index.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (h.ask (SysExBuilder::fileCommand (DeviceFileCommand::deviceInfo, k)).readFileCommand()->text, f.deviceTexts[k]);
}

TEST (SimulatorFixture, LargeModulesKeepTheirShape)
{
    const auto f = QuorixFixture::make (200, 428);

    EXPECT_EQ (f.presets.size(), 128);
    EXPECT_EQ (f.sounds.size(), 200);
    EXPECT_EQ (f.parameters.size(), 428);
    // 16383 / 32 is 511 in integer division, yet the last of 200 sounds is numbered above it.
    EXPECT_GT (f.sounds.getLast().number, 16383 / 32) << "user sounds are numbered apart from their positions";
    EXPECT_EQ (f.effectRange.first, 0);
    // The effect range starts at 0, engine range 0 follows it directly, and engine range 15 ends
    // at the last position, 427.
    EXPECT_EQ (f.engineRanges[0].first, f.effectRange.last + 1);
    EXPECT_EQ (f.engineRanges[15].last, 427);

    for (const auto& p : f.parameters)
    {
        ASSERT_EQ (p.category.length(), 7) << p.name;
        ASSERT_LE (p.value, p.maxValue) << p.name;
    }
}
} // namespace
