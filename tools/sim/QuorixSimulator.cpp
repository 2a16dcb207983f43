/*
 * Implements the simulated MIDI ports and the timed event queue behind QuorixSimulator. The
 * backend lists the scripted ports and opens InputPort and OutputPort objects, which register
 * themselves with the simulator. A send on a module output reaches receive, which logs it, lets
 * the SimulatedModule answer and queues each reply after applying at most one matching fault rule.
 * takeNext merges the queue, ordered by due time and sequence number, with active-sensing beats,
 * and deliver hands each event to the started inputs, called from DeliveryThread or from the
 * stepped methods on a virtual clock. stateLock guards the shared state, and deliveryLock keeps an
 * input from closing or stopping while a message is handed to it.
 */
#include "tools/sim/QuorixSimulator.h"

// The module's input and output share a display name and differ only by identifier, which is what
// findPort and deliver match on.
const QuorixSimulator::Port QuorixSimulator::moduleInput { "Zel QUORIX MIDI 1", "sim-quorix-in", true };
const QuorixSimulator::Port QuorixSimulator::moduleOutput { "Zel QUORIX MIDI 1", "sim-quorix-out", true };
const QuorixSimulator::Port QuorixSimulator::keyboardInput { "Sim Keyboard", "sim-keyboard-in", false };

//==============================================================================
class QuorixSimulator::InputPort final : public MidiInputPort
{
public:
    // Registers on construction and unregisters on destruction, so openInputs always mirrors the
    // live ports. start and stop only flip the flag that deliver checks.
    InputPort (QuorixSimulator& simulatorToUse, const Port& infoToUse, MidiInputPort::Callback& callbackToUse)
        : simulator (simulatorToUse), info (infoToUse), callback (callbackToUse)
    {
        simulator.registerInput (*this, info);
    }

    // unregisterInput takes deliveryLock, so destruction waits for any delivery already in
    // progress to this port to finish.
    ~InputPort() override                       { simulator.unregisterInput (*this); }

    void start() override                       { simulator.setStarted (*this, true); }
    void stop() override                        { simulator.setStarted (*this, false); }
    juce::String getIdentifier() const override { return info.identifier; }

    // Runs on whichever thread delivers (DeliveryThread or the stepped caller), without stateLock
    // held.
    void deliver (const juce::MidiMessage& message) { callback.handleIncomingMidiMessage (*this, message); }

private:
    QuorixSimulator& simulator;
    const Port info;
    MidiInputPort::Callback& callback;
};

class QuorixSimulator::OutputPort final : public MidiOutputPort
{
public:
    OutputPort (QuorixSimulator& simulatorToUse, const Port& infoToUse) : simulator (simulatorToUse), info (infoToUse)
    {
        simulator.registerOutput (*this, info);
    }

    ~OutputPort() override { simulator.unregisterOutput (*this); }

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        // The counter is atomic, so a second send entering before the first leaves is always
        // counted and reported for tests to detect.
        if (++sendersInside > 1)
            simulator.noteOverlappingSend();

        // Like the framework's encoder, one unguarded buffer per port: two sends at once race on it.
        encoded.assign (message.getRawData(), message.getRawData() + message.getRawDataSize());
        // Replies are only queued here; none reaches an input during the send.
        simulator.receive (info, encoded);
        --sendersInside;
    }

    // Both of these only log an event; nothing queued is cleared.
    void clearAllPendingMessages() override     { simulator.notePortEvent ("clear " + info.identifier); }
    void stopBackgroundThread() override        { simulator.notePortEvent ("stop thread " + info.identifier); }
    juce::String getIdentifier() const override { return info.identifier; }

private:
    QuorixSimulator& simulator;
    const Port info;
    std::atomic<int> sendersInside { 0 };
    Bytes encoded;
};

class QuorixSimulator::Backend final : public MidiPortBackend
{
public:
    explicit Backend (QuorixSimulator& simulatorToUse) : simulator (simulatorToUse) {}

    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override  { return infos (simulator.inputPorts); }
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override { return infos (simulator.outputPorts); }

    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, MidiInputPort::Callback& callback) override
    {
        // Returns nullptr both for unknown identifiers and for identifiers marked with
        // setOpenFails.
        if (auto port = simulator.findPort (simulator.inputPorts, identifier))
            return std::make_unique<InputPort> (simulator, *port, callback);

        return nullptr;
    }

    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override
    {
        if (auto port = simulator.findPort (simulator.outputPorts, identifier))
            return std::make_unique<OutputPort> (simulator, *port);

        return nullptr;
    }

private:
    juce::Array<juce::MidiDeviceInfo> infos (const std::vector<Port>& ports)
    {
        // Locked because setInputPorts and setOutputPorts may replace these lists from another
        // thread.
        const juce::ScopedLock sl (simulator.stateLock);
        juce::Array<juce::MidiDeviceInfo> result;

        for (const auto& port : ports)
            result.add ({ port.name, port.identifier });

        return result;
    }

    QuorixSimulator& simulator;
};

class QuorixSimulator::DeliveryThread final : public juce::Thread
{
public:
    explicit DeliveryThread (QuorixSimulator& simulatorToUse) : juce::Thread ("QuorixSimulator"), simulator (simulatorToUse)
    {
        startThread (juce::Thread::Priority::high);
    }

    ~DeliveryThread() override
    {
        signalThreadShouldExit();
        // The wake signal makes a pending wait return at once instead of after up to 100 ms, so
        // the loop sees the exit flag quickly.
        wake.signal();
        stopThread (-1); // woken, it ends by itself: a thread stopped by force would end the process
    }

    void run() override
    {
        while (! threadShouldExit())
        {
            // Drains everything due before sleeping; replies that callbacks trigger are queued and
            // picked up by the same loop if they are already due.
            while (auto next = simulator.takeNext (simulator.now()))
                simulator.deliver (next->second);

            // Sleeps until the next event, rounded up and clamped to 1..100 ms: an event 0.3 ms
            // away waits 1 ms, and an idle queue with sensing off waits 100 ms. enqueue signals
            // wake to cut the wait short.
            wake.wait ((int) juce::jlimit (1.0, 100.0, std::ceil (simulator.millisecondsUntilNext())));
        }
    }

    juce::WaitableEvent wake;

private:
    QuorixSimulator& simulator;
};

//==============================================================================
QuorixSimulator::QuorixSimulator() : QuorixSimulator (Options {}) {}

// The first active-sensing beat falls one interval after construction. In threaded mode the clock
// counts from startMs, so it starts near 0.
QuorixSimulator::QuorixSimulator (Options optionsToUse)
    : options (std::move (optionsToUse)),
      startMs (juce::Time::getMillisecondCounterHiRes()),
      module (options.fixture),
      inputPorts ({ moduleInput, keyboardInput }),
      outputPorts ({ moduleOutput }),
      nextActiveSensingMs (options.activeSensingIntervalMs),
      replyDelayMs (options.replyDelayMs)
{
    // Stepped mode has no thread; events move only through deliverDue, advance and deliverNext.
    if (options.delivery == Delivery::threaded)
        thread = std::make_unique<DeliveryThread> (*this);
}

QuorixSimulator::~QuorixSimulator()
{
    // The thread is stopped first, so no delivery can run while the members are being destroyed.
    thread.reset();
    jassert (openInputs.empty() && openOutputs.isEmpty()); // ports must not outlive their simulator
}

std::unique_ptr<MidiPortBackend> QuorixSimulator::createBackend()
{
    return std::make_unique<Backend> (*this);
}

//==============================================================================
void QuorixSimulator::setInputPorts (const std::vector<Port>& ports)
{
    const juce::ScopedLock sl (stateLock);
    // Only affects later listing and opening; ports already open keep their own copy of their
    // Port.
    inputPorts = ports;
}

void QuorixSimulator::setOutputPorts (const std::vector<Port>& ports)
{
    const juce::ScopedLock sl (stateLock);
    outputPorts = ports;
}

void QuorixSimulator::setOpenFails (const juce::String& identifier, bool fails)
{
    const juce::ScopedLock sl (stateLock);

    // The identifier is stored once, so marking it twice and clearing it once makes opening
    // succeed again.
    if (fails)
        failingIdentifiers.addIfNotAlreadyThere (identifier);
    else
        failingIdentifiers.removeString (identifier);
}

std::optional<QuorixSimulator::Port> QuorixSimulator::findPort (const std::vector<Port>& ports,
                                                                const juce::String& identifier) const
{
    const juce::ScopedLock sl (stateLock);

    // Checked before the lists, so a marked identifier fails even when it is listed.
    if (failingIdentifiers.contains (identifier))
        return std::nullopt;

    for (const auto& port : ports)
        if (port.identifier == identifier)
            return port;

    return std::nullopt;
}

juce::StringArray QuorixSimulator::getOpenInputs() const
{
    const juce::ScopedLock sl (stateLock);
    juce::StringArray identifiers;

    for (const auto& input : openInputs)
        identifiers.add (input.identifier);

    return identifiers;
}

juce::StringArray QuorixSimulator::getOpenOutputs() const
{
    const juce::ScopedLock sl (stateLock);
    juce::StringArray identifiers;

    for (const auto& output : openOutputs)
        identifiers.add (output.second.identifier);

    return identifiers;
}

bool QuorixSimulator::isInputStarted (const juce::String& identifier) const
{
    const juce::ScopedLock sl (stateLock);

    for (const auto& input : openInputs)
        if (input.identifier == identifier && input.started)
            return true;

    return false;
}

juce::StringArray QuorixSimulator::getPortEvents() const
{
    const juce::ScopedLock sl (stateLock);
    return portEvents;
}

void QuorixSimulator::notePortEvent (const juce::String& event)
{
    const juce::ScopedLock sl (stateLock);
    portEvents.add (event);
}

void QuorixSimulator::registerInput (InputPort& port, const Port& info)
{
    const juce::ScopedLock sl (stateLock);
    // New inputs start unstarted and receive nothing until start() is called.
    openInputs.push_back ({ &port, info.identifier, info.isModule, false });
    portEvents.add ("open in " + info.identifier);
}

void QuorixSimulator::unregisterInput (InputPort& port)
{
    // Locks are taken in the same order as in deliver, deliveryLock before stateLock.
    const juce::ScopedLock dl (deliveryLock);
    const juce::ScopedLock sl (stateLock);

    for (auto it = openInputs.begin(); it != openInputs.end(); ++it)
    {
        if (it->port == &port)
        {
            portEvents.add ("close in " + it->identifier);
            // The iterator is invalid after erase, hence the immediate return; each port is
            // registered only once.
            openInputs.erase (it);
            return;
        }
    }
}

void QuorixSimulator::setStarted (InputPort& port, bool started)
{
    const juce::ScopedLock dl (deliveryLock);
    const juce::ScopedLock sl (stateLock);

    for (auto& input : openInputs)
    {
        if (input.port == &port)
        {
            input.started = started;
            portEvents.add ((started ? "start " : "stop ") + input.identifier);
        }
    }
}

void QuorixSimulator::registerOutput (OutputPort& port, const Port& info)
{
    // Outputs take no deliveryLock, because deliver never targets them.
    const juce::ScopedLock sl (stateLock);
    openOutputs.add ({ &port, info });
    portEvents.add ("open out " + info.identifier);
}

void QuorixSimulator::unregisterOutput (OutputPort& port)
{
    const juce::ScopedLock sl (stateLock);

    for (int i = 0; i < openOutputs.size(); ++i)
    {
        if (openOutputs.getReference (i).first == &port)
        {
            portEvents.add ("close out " + openOutputs.getReference (i).second.identifier);
            openOutputs.remove (i);
            return;
        }
    }
}

//==============================================================================
void QuorixSimulator::receive (const Port& output, const Bytes& bytes)
{
    const juce::ScopedLock sl (stateLock);
    // Every send is logged with the current time, whichever output it used; only module outputs go
    // on to the module.
    received.push_back ({ output.identifier, bytes, now() });
    ++trafficCount;

    if (! output.isModule)
        return;

    // Byte 4 is the command byte that fault rules match against. A message of 4 bytes or fewer
    // gets anyCommand, so only rules with anyCommand apply to its replies.
    const auto command = bytes.size() > 4 ? (int) bytes[4] : anyCommand;

    for (const auto& reply : module.handle (bytes))
        enqueueReply (command, reply);
}

void QuorixSimulator::enqueueReply (int command, const SimulatedModule::Reply& reply)
{
    // At t = 100, a reply delay of 5 and an afterMs of 20 make the reply due at 125.
    auto due = now() + replyDelayMs + reply.afterMs;
    auto bytes = reply.bytes;
    auto copies = 1;
    std::vector<Bytes> noise;

    // The first rule that applies stops the search, so each reply gets at most one fault and
    // earlier rules take precedence. A rule still skipping also stops the search, passing this
    // reply through unchanged: with skip 2 and times 1, the third matching reply is spoiled and
    // the first two pass.
    for (auto& rule : faults)
    {
        // Rules whose times have run out are passed over, which leaves later rules free to match.
        if (rule.times <= 0 || (rule.command != anyCommand && rule.command != command))
            continue;

        if (rule.skip > 0)
        {
            --rule.skip;
            break;
        }

        --rule.times;

        switch (rule.fault)
        {
            case ReplyFault::drop:      copies = 0; break;
            case ReplyFault::delay:     due += rule.delayMs; break;
            case ReplyFault::duplicate: copies = 2; break;

            case ReplyFault::truncate:
                // keepBytes is clamped to size − 1 so that F7 always replaces at least one byte: a
                // 10-byte reply with keepBytes 5 becomes 6 bytes, and with keepBytes 20 it becomes
                // the first 9 bytes plus F7.
                bytes.resize (juce::jlimit<size_t> (0, bytes.size() - 1, (size_t) rule.keepBytes));
                bytes.push_back (0xf7);
                break;

            case ReplyFault::garbage:
                bytes = makeGarbage (bytes);
                break;

            case ReplyFault::noiseFirst:
                noise = { makeGarbage (bytes), { 0xf0, 0x75, 0x26, 0x10, 0x7f, 0x00, 0xf7 } };
                break;
        }

        break;
    }

    for (auto& message : noise)
        enqueue (due, { {}, message });

    // copies is 0 for drop and 2 for duplicate, each copy with its own sequence number.
    for (int i = 0; i < copies; ++i)
        enqueue (due, { {}, bytes });
}

QuorixSimulator::Bytes QuorixSimulator::makeGarbage (Bytes reply)
{
    // The first and last bytes are kept and everything between becomes random 7-bit values. The
    // generator has a fixed seed, so the same calls give the same bytes on every run.
    for (size_t i = 1; i + 1 < reply.size(); ++i)
        reply[i] = (juce::uint8) garbage.nextInt (0x80);

    if (reply.size() > 2)
        reply[1] = 0x7d; // never the module's header

    return reply;
}

void QuorixSimulator::inject (const juce::String& inputIdentifier, const juce::MidiMessage& message, double afterMs)
{
    const juce::ScopedLock sl (stateLock);
    // Goes only to the named input, if it is open and started when due; the port need not be a
    // module port.
    enqueue (now() + afterMs, { inputIdentifier, Bytes (message.getRawData(), message.getRawData() + message.getRawDataSize()) });
}

void QuorixSimulator::sendFromModule (const Bytes& bytes, double afterMs)
{
    // Empty messages are ignored.
    if (bytes.empty())
        return;

    const juce::ScopedLock sl (stateLock);
    enqueue (now() + afterMs, { {}, bytes });
}

void QuorixSimulator::sendRestart (double afterMs)
{
    sendFromModule (SimulatedModule::restartMessage(), afterMs);
}

void QuorixSimulator::enqueue (double dueMs, Event event)
{
    const juce::ScopedLock sl (stateLock);
    // The sequence number keeps keys unique and makes events with equal due times come out in the
    // order they were enqueued.
    queue.emplace (std::make_pair (dueMs, sequence++), std::move (event));

    // Wakes the thread so that it recomputes its sleep for the new event.
    if (thread != nullptr)
        thread->wake.signal();
}

//==============================================================================
void QuorixSimulator::addFault (const FaultRule& rule)
{
    const juce::ScopedLock sl (stateLock);
    faults.push_back (rule);
}

void QuorixSimulator::clearFaults()
{
    const juce::ScopedLock sl (stateLock);
    faults.clear();
}

void QuorixSimulator::setActiveSensing (bool enabled)
{
    const juce::ScopedLock sl (stateLock);

    // Only a switch from off to on resets the schedule, so beats missed while sensing was off are
    // not delivered in a burst.
    if (enabled && ! activeSensing)
        nextActiveSensingMs = now() + options.activeSensingIntervalMs;

    activeSensing = enabled;
}

void QuorixSimulator::setReplyDelay (double ms)
{
    const juce::ScopedLock sl (stateLock);
    // Affects only replies queued after this call, because due times are fixed at enqueue.
    replyDelayMs = ms;
}

std::vector<QuorixSimulator::ReceivedMessage> QuorixSimulator::getReceivedMessages() const
{
    const juce::ScopedLock sl (stateLock);
    return received;
}

std::vector<QuorixSimulator::ReceivedMessage> QuorixSimulator::getReceivedMessages (const juce::String& outputIdentifier) const
{
    const juce::ScopedLock sl (stateLock);
    std::vector<ReceivedMessage> result;

    for (const auto& message : received)
        if (message.portIdentifier == outputIdentifier)
            result.push_back (message);

    return result;
}

void QuorixSimulator::clearReceivedMessages()
{
    const juce::ScopedLock sl (stateLock);
    received.clear();
}

void QuorixSimulator::noteOverlappingSend()
{
    const juce::ScopedLock sl (stateLock);
    ++overlappingSends;
}

int QuorixSimulator::getOverlappingSends() const
{
    const juce::ScopedLock sl (stateLock);
    return overlappingSends;
}

QuorixFixture QuorixSimulator::getState() const
{
    const juce::ScopedLock sl (stateLock);
    return module.getState();
}

void QuorixSimulator::updateState (const std::function<void (QuorixFixture&)>& change)
{
    const juce::ScopedLock sl (stateLock);
    // The change runs while stateLock is held, so the module cannot handle a request halfway
    // through it.
    change (module.getState());
}

//==============================================================================
double QuorixSimulator::now() const
{
    // Stepped time moves only through advance and deliverNext; threaded time is real milliseconds
    // since construction.
    if (options.delivery == Delivery::stepped)
    {
        const juce::ScopedLock sl (stateLock);
        return virtualTimeMs;
    }

    return juce::Time::getMillisecondCounterHiRes() - startMs;
}

double QuorixSimulator::getTimeMs() const
{
    return now();
}

int QuorixSimulator::getPendingCount() const
{
    const juce::ScopedLock sl (stateLock);
    // Beats are never queued, so only queued events and deliveries under way are counted.
    return (int) queue.size() + deliveriesUnderWay;
}

bool QuorixSimulator::isCaughtUp() const
{
    const juce::ScopedLock sl (stateLock);
    const auto timeMs = now();

    // Any queued event or beat due at or before now, or any delivery still in progress, means not
    // caught up.
    return deliveriesUnderWay == 0
        && (queue.empty() || queue.begin()->first.first > timeMs)
        && ! (activeSensing && nextActiveSensingMs <= timeMs);
}

juce::uint64 QuorixSimulator::getTrafficCount() const
{
    const juce::ScopedLock sl (stateLock);
    return trafficCount;
}

double QuorixSimulator::millisecondsUntilNext() const
{
    const juce::ScopedLock sl (stateLock);
    // With sensing off and nothing queued, the result is about 1e12 ms, which the thread clamps to
    // a 100 ms wait.
    auto next = activeSensing ? nextActiveSensingMs : 1.0e12;

    if (! queue.empty())
        next = juce::jmin (next, queue.begin()->first.first);

    return next - now();
}

std::optional<std::pair<double, QuorixSimulator::Event>> QuorixSimulator::takeNext (double timeMs)
{
    const juce::ScopedLock sl (stateLock);
    const auto queued = queue.empty() ? 1.0e12 : queue.begin()->first.first;

    // A beat wins only when strictly earlier than the queue head; a tie goes to the queued event.
    // Each beat moves the schedule on by one interval, so advance (1000) from 0 with a 300 ms
    // interval delivers beats at 300, 600 and 900.
    if (activeSensing && nextActiveSensingMs <= timeMs && nextActiveSensingMs < queued)
    {
        const auto due = nextActiveSensingMs;
        nextActiveSensingMs += options.activeSensingIntervalMs;
        // Every taken event must be passed to deliver, which decrements this counter again; until
        // then isCaughtUp reports false.
        ++deliveriesUnderWay;
        return std::make_pair (due, Event { {}, { 0xfe } });
    }

    if (queue.empty() || queued > timeMs)
        return std::nullopt;

    auto event = std::move (queue.begin()->second);
    queue.erase (queue.begin());
    ++deliveriesUnderWay;
    return std::make_pair (queued, std::move (event));
}

void QuorixSimulator::deliver (const Event& event)
{
    const juce::MidiMessage message (event.bytes.data(), (int) event.bytes.size());
    // Held from collecting the targets to the last callback, so no target can stop or close in
    // between.
    const juce::ScopedLock dl (deliveryLock);

    std::vector<InputPort*> targets;
    {
        const juce::ScopedLock sl (stateLock);

        // An empty identifier reaches every started module input, and a named event reaches only
        // that input. An event with no started target is still consumed.
        for (const auto& input : openInputs)
            if (input.started && (event.inputIdentifier.isEmpty() ? input.isModule : input.identifier == event.inputIdentifier))
                targets.push_back (input.port);
    }

    // Callbacks run outside stateLock, so other threads can queue and query while a callback runs.
    for (auto* port : targets)
        port->deliver (message);

    const juce::ScopedLock sl (stateLock);
    --deliveriesUnderWay;
    ++trafficCount;
}

//==============================================================================
int QuorixSimulator::deliverDue()
{
    jassert (options.delivery == Delivery::stepped);
    int count = 0;

    // The clock does not move, so replies queued with no delay by callbacks are delivered in the
    // same call; any delay makes them wait.
    while (auto next = takeNext (now()))
    {
        deliver (next->second);
        ++count;
    }

    return count;
}

int QuorixSimulator::advance (double milliseconds)
{
    jassert (options.delivery == Delivery::stepped);
    // The clock steps to each event's due time before the event is delivered, so replies queued by
    // callbacks can still fall inside the window. From 0, advance (100) delivers a request at 10
    // and its 20 ms reply at 30.
    const auto target = now() + milliseconds;
    int count = 0;

    while (auto next = takeNext (target))
    {
        {
            const juce::ScopedLock sl (stateLock);
            // jmax keeps the clock from going back for events that were already overdue when the
            // call began.
            virtualTimeMs = juce::jmax (virtualTimeMs, next->first);
        }

        deliver (next->second);
        ++count;
    }

    const juce::ScopedLock sl (stateLock);
    virtualTimeMs = target;
    return count;
}

bool QuorixSimulator::deliverNext()
{
    jassert (options.delivery == Delivery::stepped);
    // The far horizon takes the earliest event whatever its time. With active sensing on, the next
    // beat always qualifies, so this returns false only when sensing is off and the queue is
    // empty.
    auto next = takeNext (1.0e12);

    if (! next)
        return false;

    {
        const juce::ScopedLock sl (stateLock);
        virtualTimeMs = juce::jmax (virtualTimeMs, next->first);
    }

    deliver (next->second);
    return true;
}
