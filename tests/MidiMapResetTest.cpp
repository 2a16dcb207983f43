/*
 * Tests MainComponent::resetMidiMapToFactory against a simulated module. It covers the SysEx sent
 * for each row of FactoryMidiMap, the controllers written back by name into the editor's parameter
 * list, the refresh of the MIDI map table, progress reporting and the please-wait window.
 * ObservedBackend wraps the simulator's backend so a test can run a hook just before each outgoing
 * message; the progress test uses this to sample state between rows. The fixture binds the table
 * before any parameter exists, so a row count that matches the list shows that the reset refreshed
 * the table.
 */
#include <gtest/gtest.h>

#include "device/protocol/FactoryMidiMap.h"
#include "tests/support/MainComponentTestAccess.h"
#include "tests/support/MessageLoop.h"
#include "tools/sim/QuorixSimulator.h"

using testing_support::pumpUntil;

namespace
{
using Bytes = QuorixSimulator::Bytes;

// Builds a descriptor with only a name and a controller; every other field keeps its default.
DeviceParameter parameterNamed (const juce::String& name, int midiCc)
{
    DeviceParameter parameter;
    parameter.name = name;
    parameter.midiCc = midiCc;
    return parameter;
}

std::vector<int> midiCcs (const juce::Array<DeviceParameter>& parameters)
{
    std::vector<int> result;

    for (const auto& parameter : parameters)
        result.push_back (parameter.midiCc);

    return result;
}

/** Passes the simulator's ports through and reports every message just before it goes out. */
class ObservedBackend final : public MidiPortBackend
{
public:
    ObservedBackend (std::unique_ptr<MidiPortBackend> innerToUse, std::function<void()> onSendToUse)
        : inner (std::move (innerToUse)), onSend (std::move (onSendToUse)) {}

    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override  { return inner->getAvailableInputs(); }
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override { return inner->getAvailableOutputs(); }

    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, MidiInputPort::Callback& callback) override
    {
        return inner->openInput (identifier, callback);
    }

    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override
    {
        auto port = inner->openOutput (identifier);
        // A failed open stays null; otherwise the port is wrapped so that each send first calls
        // onSend.
        return port == nullptr ? nullptr : std::make_unique<Output> (std::move (port), onSend);
    }

private:
    struct Output final : public MidiOutputPort
    {
        Output (std::unique_ptr<MidiOutputPort> portToUse, std::function<void()>& onSendToUse)
            : port (std::move (portToUse)), onSend (onSendToUse) {}

        void sendMessageNow (const juce::MidiMessage& message) override
        {
            onSend();
            port->sendMessageNow (message);
        }

        void clearAllPendingMessages() override  { port->clearAllPendingMessages(); }
        void stopBackgroundThread() override     { port->stopBackgroundThread(); }
        juce::String getIdentifier() const override { return port->getIdentifier(); }

        std::unique_ptr<MidiOutputPort> port;
        // A reference to the backend's onSend, so the port must not outlive the backend that
        // opened it.
        std::function<void()>& onSend;
    };

    std::unique_ptr<MidiPortBackend> inner;
    std::function<void()> onSend;
};

/** An editor linked to a simulated module, its MIDI map table bound while the list was empty,
    then a parameter list whose positions differ from the factory table's rows. */
class MidiMapReset : public ::testing::Test
{
protected:
    MidiMapReset()
    {
        QuorixSimulator::Options options;
        options.delivery = QuorixSimulator::Delivery::stepped;
        sim = std::make_unique<QuorixSimulator> (options);
        // The lambda reads the fixture's onSend at each send, so tests can set it after the editor
        // is built; when it is empty, nothing runs.
        editor = std::make_unique<MainComponent> (std::make_unique<ObservedBackend> (sim->createBackend(),
                                                                                     [this] { if (onSend) onSend(); }));
        access = std::make_unique<MainComponentTestAccess> (*editor);
        // Bound while the list is empty, so the table shows no rows until something refreshes it.
        editor->bindMidiMapTable();

        access->parameters().addArray ({ parameterNamed ("kr4_p55", 3),  // row 144
                                         parameterNamed ("veq_vol", 0),  // row 0
                                         parameterNamed ("veq_pan", 99), // factory: none
                                         parameterNamed ("usr_xyz", 33), // in no row
                                         parameterNamed ("orc_p31", 0),  // row 232
                                         parameterNamed ("veq_pan", 5) });
    }

    void SetUp() override
    {
        table = access->getMidiMapTable();
        ASSERT_NE (table, nullptr);
    }

    ~MidiMapReset() override
    {
        // Waits up to 1000 for the reset's progress thread to stop before the editor and simulator
        // are destroyed.
        pumpUntil ([this] { return ! access->progressDialog().isThreadRunning(); }, 1000);
    }

    void connect()
    {
        ASSERT_TRUE (editor->openDevicePorts());
        access->setConnected (true);
    }

    juce::StringArray ccColumn() const
    {
        juce::StringArray texts;

        // Column 2 holds the controller's text, and a controller of 0 reads as OFF.
        for (int row = 0; row < table->getNumRows(); ++row)
            texts.add (table->getCellText (2, row));

        return texts;
    }

    std::vector<Bytes> sentToModule() const
    {
        std::vector<Bytes> result;

        for (const auto& message : sim->getReceivedMessages (QuorixSimulator::moduleOutput.identifier))
            result.push_back (message.bytes);

        return result;
    }

    std::unique_ptr<QuorixSimulator> sim;
    std::function<void()> onSend;
    std::unique_ptr<MainComponent> editor;
    std::unique_ptr<MainComponentTestAccess> access;
    ZelTableList* table = nullptr; // the layout's

    // In list order after a reset: kr4_p55 takes row 144's 55, veq_vol takes row 0's 7, both
    // veq_pan entries become 0, usr_xyz keeps 33, and orc_p31 takes row 232's 14.
    const std::vector<int> factoryCcs { 55, 7, 0, 33, 14, 0 };
};

TEST_F (MidiMapReset, SendsEveryFactoryRowInTableOrderAddressedByRow)
{
    connect();

    editor->resetMidiMapToFactory (true);

    const auto sent = sentToModule();
    ASSERT_EQ (sent.size(), (size_t) FactoryMidiMap::rowCount);

    for (int row = 0; row < FactoryMidiMap::rowCount; ++row)
    {
        const auto cc = (juce::uint8) FactoryMidiMap::getRow (row).cc;
        // After command 0x52 and the row's controller, the row number is split into two 7-bit
        // bytes, high then low.
        EXPECT_EQ (sent[(size_t) row], (Bytes { 0xF0, 0x75, 0x26, 0x10, 0x52, cc, (juce::uint8) (row >> 7),
                                                (juce::uint8) (row & 0x7F), 0xF7 })) << "row " << row;
    }

    EXPECT_EQ (sent[0], (Bytes { 0xF0, 0x75, 0x26, 0x10, 0x52, 0x07, 0x00, 0x00, 0xF7 }));
    // Row 144 = 1 * 128 + 16 gives 0x01 0x10 with controller 0x37 (55); row 300 = 2 * 128 + 44
    // gives 0x02 0x2C; row 427 = 3 * 128 + 43 gives 0x03 0x2B.
    EXPECT_EQ (sent[144], (Bytes { 0xF0, 0x75, 0x26, 0x10, 0x52, 0x37, 0x01, 0x10, 0xF7 }));
    EXPECT_EQ (sent[300], (Bytes { 0xF0, 0x75, 0x26, 0x10, 0x52, 0x00, 0x02, 0x2C, 0xF7 }));
    EXPECT_EQ (sent[427], (Bytes { 0xF0, 0x75, 0x26, 0x10, 0x52, 0x00, 0x03, 0x2B, 0xF7 }));
}

TEST_F (MidiMapReset, GivesParametersTheirFactoryControllerByNameAndRefreshesTheTable)
{
    connect();

    editor->resetMidiMapToFactory (true);

    // Every descriptor of a name takes its row's controller wherever it stands; a name in no row keeps its own.
    EXPECT_EQ (midiCcs (access->parameters()), factoryCcs);
    EXPECT_EQ (ccColumn(), juce::StringArray ({ "55", "7", "OFF", "33", "14", "OFF" }));
}

TEST_F (MidiMapReset, WhileDisconnectedSendsNothingButStillResetsTheEditorsMap)
{
    ASSERT_TRUE (editor->openDevicePorts()); // ports open, session not connected

    editor->resetMidiMapToFactory (true);

    EXPECT_TRUE (sentToModule().empty());
    EXPECT_EQ (midiCcs (access->parameters()), factoryCcs);
    // The table now has one row per parameter, so it was refreshed even though nothing was sent.
    EXPECT_EQ (table->getNumRows(), access->parameters().size());
}

TEST_F (MidiMapReset, CancelledSendsAndChangesNothing)
{
    connect();

    editor->resetMidiMapToFactory (false);

    EXPECT_TRUE (sentToModule().empty());
    EXPECT_EQ (midiCcs (access->parameters()), (std::vector<int> { 3, 0, 99, 33, 0, 5 }));
    // A cancelled reset leaves the table unrefreshed at zero rows and shows no window.
    EXPECT_EQ (table->getNumRows(), 0);
    EXPECT_FALSE (access->progressDialog().getAlertWindow()->isVisible());
}

TEST_F (MidiMapReset, ProgressFollowsTheRowsAndEachRowIsAppliedAfterItsMessage)
{
    connect();
    auto& progress = access->progressDialog().progressTarget;
    std::vector<double> progressAtSend;
    std::vector<int> kr4p55AtSend;

    onSend = [&]
    {
        // Samples the progress and kr4_p55's controller just before each row's message leaves.
        progressAtSend.push_back (progress.load());
        kr4p55AtSend.push_back (access->parameters()[0].midiCc);
    };

    editor->resetMidiMapToFactory (true);

    ASSERT_EQ (progressAtSend.size(), (size_t) FactoryMidiMap::rowCount);
    EXPECT_EQ (progressAtSend[0], 0.0);

    // Row r's send sees (r - 1) / 428, so progress moves on only after each row's message; row
    // 145, for example, sees 144 / 428.
    for (int row = 1; row < FactoryMidiMap::rowCount; ++row)
        EXPECT_EQ (progressAtSend[(size_t) row], (row - 1) / 428.0) << "row " << row;

    // Row 144 carries kr4_p55's factory controller; at that send the parameter still holds 3, and
    // by row 145 it holds 55.
    EXPECT_EQ (kr4p55AtSend[144], 3);  // its own row's message goes out first
    EXPECT_EQ (kr4p55AtSend[145], 55);
    EXPECT_EQ (progress.load(), 1.0);
}

TEST_F (MidiMapReset, ShowsSettingMidiMapInThePleaseWaitWindowUntilDone)
{
    connect();
    auto& dialog = access->progressDialog();

    editor->resetMidiMapToFactory (true);

    auto* window = dialog.getAlertWindow();
    // The window is still up when the call returns, and it must hide on its own within the pump's
    // limit.
    EXPECT_TRUE (window->isVisible());
    EXPECT_TRUE (window->getDescription().endsWith ("Setting Midi Map...")) << window->getDescription();

    EXPECT_TRUE (pumpUntil ([&] { return ! window->isVisible(); }, 1000));
    EXPECT_FALSE (dialog.isThreadRunning());
}
} // namespace
