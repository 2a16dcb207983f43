#pragma once

#include <map>
#include <memory>
#include "device/MidiPortBackend.h"
#include "tools/sim/SimulatedModule.h"

/** A Quorix on simulated MIDI ports, for tests, benchmarks and tools.

    It lists scripted ports (the module's, a keyboard, decoys), answers every command sent to a
    module output as the module does, sends active sensing (0xFE) to the open module inputs, and
    logs every message it receives on any output. Misbehaviour is scripted per request code.

    Delivery is either from its own thread, as a device's driver delivers (Delivery::threaded), or
    stepped by the caller on a virtual clock for exact timing (Delivery::stepped: deliverDue,
    advance, deliverNext). Every method may be called from any thread.

    The simulator must outlive the backends it creates and their ports:

        QuorixSimulator sim;
        MainComponent editor (sim.createBackend());
*/
class QuorixSimulator
{
public:
    using Bytes = SimulatedModule::Bytes;

    enum class Delivery { threaded, stepped };

    struct Port
    {
        juce::String name, identifier;
        bool isModule = false; // its output reaches the module; its input carries the module's messages
    };

    enum class ReplyFault
    {
        drop,      // the reply is lost
        delay,     // the reply comes delayMs later
        duplicate, // the reply comes twice
        truncate,  // only the first keepBytes bytes come, then F7
        garbage,   // a SysEx of the same length with a foreign header and random bytes comes instead
        noiseFirst // such a SysEx and one with the module's header but no reply code come first, then the reply
    };

    static constexpr int anyCommand = -1;

    /** Applies to the replies to requests with this command byte: skips `skip` of them, then spoils `times`. */
    struct FaultRule
    {
        int command = anyCommand;
        ReplyFault fault = ReplyFault::drop;
        int times = 1;
        int skip = 0;
        int delayMs = 0;
        int keepBytes = 5;
    };

    struct ReceivedMessage
    {
        juce::String portIdentifier;
        Bytes bytes;
        double timeMs = 0;
    };

    struct Options
    {
        Delivery delivery = Delivery::threaded;
        QuorixFixture fixture = QuorixFixture::make();
        double replyDelayMs = 0;
        double activeSensingIntervalMs = 300;
    };

    static const Port moduleInput, moduleOutput, keyboardInput;

    QuorixSimulator();
    explicit QuorixSimulator (Options options);
    ~QuorixSimulator();

    std::unique_ptr<MidiPortBackend> createBackend();

    // Ports ------------------------------------------------------------------------------------
    /** The lists the backend reports, in this order. Defaults: module input and keyboard; module output. */
    void setInputPorts (const std::vector<Port>& ports);
    void setOutputPorts (const std::vector<Port>& ports);
    /** Makes opening this identifier fail as a busy or vanished device does. */
    void setOpenFails (const juce::String& identifier, bool fails);

    juce::StringArray getOpenInputs() const;  // identifiers of open input ports, in opening order
    juce::StringArray getOpenOutputs() const;
    bool isInputStarted (const juce::String& identifier) const;
    /** "open in X", "start X", "stop X", "close in X", "open out X", "clear X", "stop thread X", "close out X". */
    juce::StringArray getPortEvents() const;

    // Traffic ------------------------------------------------------------------------------------
    /** Delivers a message on one input port (a keyboard's note, a decoy's noise), afterMs from now. */
    void inject (const juce::String& inputIdentifier, const juce::MidiMessage& message, double afterMs = 0);
    /** Sends raw bytes from the module to its open inputs (unsolicited reports, garbage). */
    void sendFromModule (const Bytes& bytes, double afterMs = 0);
    /** The module's restart announcement (0x00). */
    void sendRestart (double afterMs = 0);

    // Misbehaviour --------------------------------------------------------------------------------
    void addFault (const FaultRule& rule);
    void clearFaults();
    void setActiveSensing (bool enabled);
    void setReplyDelay (double ms);

    // Log -------------------------------------------------------------------------------------------
    /** Every message received on any output, in arrival order. */
    std::vector<ReceivedMessage> getReceivedMessages() const;
    std::vector<ReceivedMessage> getReceivedMessages (const juce::String& outputIdentifier) const;
    void clearReceivedMessages();
    /** Sends that entered an output port while another send on it was still running. */
    int getOverlappingSends() const;

    // Module state --------------------------------------------------------------------------------
    QuorixFixture getState() const;
    void updateState (const std::function<void (QuorixFixture&)>& change);

    // Delivery -------------------------------------------------------------------------------------
    /** Stepped: delivers everything due by now, including what the answers to it bring. Returns the count. */
    int deliverDue();
    /** Stepped: moves the clock on, delivering in time order (active sensing included). */
    int advance (double milliseconds);
    /** Stepped: moves the clock to the next message and delivers it alone; false when none is queued. */
    bool deliverNext();
    /** Queued messages (active sensing not counted) and deliveries under way. */
    int getPendingCount() const;
    /** Whether everything due by now has been delivered: nothing due waits, nothing is being delivered. */
    bool isCaughtUp() const;
    /** Messages received on outputs and delivered to inputs so far: a wait for the module that sees
        this stand still for long has hung, however slow the machine. */
    juce::uint64 getTrafficCount() const;
    double getTimeMs() const;

private:
    class Backend;
    class InputPort;
    class OutputPort;
    class DeliveryThread;

    struct Event
    {
        juce::String inputIdentifier; // empty: every open module input
        Bytes bytes;
    };

    struct OpenInput
    {
        InputPort* port = nullptr;
        juce::String identifier;
        bool isModule = false, started = false;
    };

    // Called by the ports
    void registerInput (InputPort& port, const Port& info);
    void unregisterInput (InputPort& port);
    void setStarted (InputPort& port, bool started);
    void registerOutput (OutputPort& port, const Port& info);
    void unregisterOutput (OutputPort& port);
    void receive (const Port& output, const Bytes& bytes);
    void noteOverlappingSend();
    void notePortEvent (const juce::String& event);
    std::optional<Port> findPort (const std::vector<Port>& ports, const juce::String& identifier) const;

    double now() const;
    void enqueue (double dueMs, Event event);
    void enqueueReply (int command, const SimulatedModule::Reply& reply);
    /** A SysEx as long as the reply, with a foreign header and random data bytes. */
    Bytes makeGarbage (Bytes reply);
    /** The earliest event due by timeMs (active sensing included), taken off the queue. */
    std::optional<std::pair<double, Event>> takeNext (double timeMs);
    void deliver (const Event& event);
    double millisecondsUntilNext() const;

    const Options options;
    const double startMs;
    juce::CriticalSection stateLock;    // everything below but the delivery
    juce::CriticalSection deliveryLock; // held while a message is delivered; a closing input waits for it

    SimulatedModule module;
    std::vector<Port> inputPorts, outputPorts;
    juce::StringArray failingIdentifiers;
    std::vector<OpenInput> openInputs;
    juce::Array<std::pair<OutputPort*, Port>> openOutputs;
    juce::StringArray portEvents;

    std::map<std::pair<double, juce::uint64>, Event> queue;
    juce::uint64 sequence = 0;
    int deliveriesUnderWay = 0;
    juce::uint64 trafficCount = 0;
    double virtualTimeMs = 0;
    double nextActiveSensingMs;
    bool activeSensing = true;
    double replyDelayMs;

    std::vector<FaultRule> faults;
    juce::Random garbage { 0x5eed };
    std::vector<ReceivedMessage> received;
    int overlappingSends = 0;

    std::unique_ptr<DeliveryThread> thread;

    JUCE_DECLARE_NON_COPYABLE (QuorixSimulator)
};
