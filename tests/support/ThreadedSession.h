#pragma once

#include "tests/support/MessageLoop.h"
#include "tests/support/SimulatedSession.h"

namespace testing_support
{
inline QuorixSimulator::Options threadedModule (QuorixFixture fixture)
{
    QuorixSimulator::Options options;
    options.fixture = std::move (fixture);
    return options;
}

/** A session on a module that delivers from its own thread, as the MIDI input thread does; the
    window stays hidden: the stress rounds rebuild the pages again and again, and painting them is
    not what these tests are after. */
struct ThreadedSession : SimulatedSession
{
    explicit ThreadedSession (QuorixFixture fixture) : SimulatedSession (threadedModule (std::move (fixture)))
    {
        editor.setVisible (false);
    }
};

/** Connects and runs the message loop until the download is done; the next tick makes the connection. */
inline bool connectAndDownload (SimulatedSession& session)
{
    session.editor.connect();

    if (! pumpUntil ([&] { return session.access.getSessionState() == MainComponent::SessionState::downloadDone; }, 30000))
        return false;

    session.tick();
    return session.access.getSessionState() == MainComponent::SessionState::connected;
}

/** Waits for the module's queue to run dry and lets the message loop apply what it brought. */
inline void settle (SimulatedSession& session)
{
    pumpUntil ([&] { return session.sim.getPendingCount() == 0; }, 5000);
    pumpMessages (5);
}
} // namespace testing_support
