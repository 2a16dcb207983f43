#pragma once

#include <gtest/gtest.h>

#include "tests/support/MainComponentTestAccess.h"
#include "tools/sim/QuorixSimulator.h"

namespace testing_support
{
inline QuorixSimulator::Options steppedModule (QuorixFixture fixture)
{
    QuorixSimulator::Options options;
    options.delivery = QuorixSimulator::Delivery::stepped;
    options.fixture = std::move (fixture);
    return options;
}

/** An editor talking to a simulated module, stepped by default, with every clock in the test's hands: the
    module answers only in exchange() (or when the test moves the simulator's clock), the timer
    ticks only in tick(), and the module sends no active sensing unless the test asks for it. */
struct SimulatedSession
{
    using Bytes = QuorixSimulator::Bytes;
    using SessionState = MainComponent::SessionState;

    /** With a web server given (scheme, host and port), the editor's Cloud talks to it; with none it
        reaches no server. */
    explicit SimulatedSession (QuorixFixture fixture = QuorixFixture::make(), const juce::String& webServerToUse = {})
        : SimulatedSession (steppedModule (std::move (fixture)), webServerToUse)
    {
    }

    /** A module of other options, such as threaded delivery (exchange() is for stepped ones only). */
    explicit SimulatedSession (QuorixSimulator::Options options, const juce::String& webServerToUse = {})
        : webServer (webServerToUse),
          sim (std::move (options))
    {
        sim.setActiveSensing (false);

        // On the desktop as in the application: dialogs take the keyboard focus and the
        // progress window stacks its modal state with theirs. The tests look at controls, not
        // pixels, so no OpenGL renderer thread paints them.
        access.detachOpenGL();
        editor.addToDesktop (0);
        editor.setVisible (true);
    }

    /** Lets the module answer and the editor apply the answers until nothing more is due now. */
    void exchange()
    {
        access.applyPendingReplies();

        while (sim.deliverDue() > 0)
            access.applyPendingReplies();
    }

    /** Lets exactly one queued message through and applies it. */
    bool exchangeOne()
    {
        const auto delivered = sim.deliverNext();
        access.applyPendingReplies();
        return delivered;
    }

    void tick (int count = 1)
    {
        for (int i = 0; i < count; ++i)
            access.tick();
    }

    /** Connects and lets the download run to its end; the next tick makes the connection. */
    void connectAndDownload()
    {
        editor.connect();
        exchange();
        ASSERT_EQ (access.getSessionState(), SessionState::downloadDone);
        tick();
        exchange();
        ASSERT_EQ (access.getSessionState(), SessionState::connected);
    }

    /** Connects as above; the tick after lights the module's current preset and sound. */
    void connectAndSettle()
    {
        connectAndDownload();
        tick();
        exchange();
    }

    void sendActiveSensing()
    {
        sim.sendFromModule ({ 0xfe });
        sim.deliverDue();
    }

    /** Every message the module received, in arrival order. */
    std::vector<Bytes> sentToModule() const
    {
        std::vector<Bytes> result;

        for (const auto& m : sim.getReceivedMessages (QuorixSimulator::moduleOutput.identifier))
            result.push_back (m.bytes);

        return result;
    }

    const juce::String webServer;
    QuorixSimulator sim;
    MainComponent editor { sim.createBackend(), MainComponent::Startup::manual, {}, webServer };
    MainComponentTestAccess access { editor };
};

inline QuorixSimulator::Bytes bytesOf (const juce::MidiMessage& message)
{
    return { message.getRawData(), message.getRawData() + message.getRawDataSize() };
}
} // namespace testing_support
