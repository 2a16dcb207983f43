#pragma once

#include "tests/support/MessageLoop.h"
#include "tests/support/ModuleProgress.h"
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
    not what these tests are after.

    The editor's time-outs count ticks, and the scheduler may starve the module's thread for longer
    than a run of ticks takes: tick() is a clock that cannot run ahead of the module, and every wait
    gives up only when the module and the editor stop exchanging messages, not at a wall-clock time. */
struct ThreadedSession : SimulatedSession
{
    explicit ThreadedSession (QuorixFixture fixture) : SimulatedSession (threadedModule (std::move (fixture)))
    {
        editor.setVisible (false);
    }

    /** Ticks that each wait until the module's thread has delivered everything due by then: a tick
        counts toward a time-out only once the module has had its chance to answer. */
    void tick (int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            if (! waitForModule())
            {
                ADD_FAILURE() << "the module's thread stopped delivering";
                return;
            }

            access.tick();
        }
    }

    /** A tick that races what the module is delivering, for rounds that accept either outcome. */
    void raceTick()
    {
        access.tick();
    }

    /** Waits, without running the message loop, until the module has delivered everything due. */
    bool waitForModule()
    {
        ModuleProgress progress (sim);

        while (! sim.isCaughtUp())
        {
            if (! progress.isMoving())
                return false;

            juce::Thread::sleep (1);
        }

        return true;
    }

    /** Runs the message loop until the condition holds; false only when the module and the editor
        stopped exchanging messages before it did. */
    bool pumpUntil (const std::function<bool()>& condition)
    {
        ModuleProgress progress (sim);

        while (! condition())
        {
            if (! progress.isMoving())
                return false;

            pumpMessages (5);
        }

        return true;
    }
};

/** Connects and runs the message loop until the download is done; the next tick makes the connection. */
inline bool connectAndDownload (ThreadedSession& session)
{
    session.editor.connect();

    if (! session.pumpUntil ([&] { return session.access.getSessionState() == MainComponent::SessionState::downloadDone; }))
        return false;

    session.tick();
    return session.access.getSessionState() == MainComponent::SessionState::connected;
}

/** Waits for the module's queue to run dry and lets the message loop apply what it brought. */
inline void settle (ThreadedSession& session)
{
    EXPECT_TRUE (session.pumpUntil ([&] { return session.sim.getPendingCount() == 0; })) << "the module's queue stopped moving";
    pumpMessages (5);
}
} // namespace testing_support
