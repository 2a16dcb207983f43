#include <gtest/gtest.h>

#include "tests/support/ModuleMessages.h"
#include "tests/support/ThreadedSession.h"

// The simulator's delivery thread plays the MIDI input thread: it delivers replies, reports and
// keyboard notes while the test, on the message thread, ticks the timer, connects and disconnects.
namespace
{
using namespace module_messages;
using testing_support::connectAndDownload;
using testing_support::ModuleProgress;
using testing_support::pumpMessages;
using testing_support::settle;
using testing_support::ThreadedSession;
using SessionState = MainComponent::SessionState;

/** Store and file replies the module sends on its own, spread over the next few milliseconds. */
void sendStoreAndFileReplies (QuorixSimulator& sim, juce::Random& random, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const auto reply = i % 3 == 0 ? withText (fromModule (0x27, { 1 }), "Preset 2 stored.")
                         : i % 3 == 1 ? fileReply (1, 4, 0, "BANK" + juce::String (i) + ".BNK")
                                      : fileReply (0, 11, 0, "Keys.log");
        sim.sendFromModule (reply, random.nextDouble() * 3.0);
    }
}

TEST (StressSession, TimeoutEndsTheLinkWhileStoreAndFileRepliesArrive)
{
    ThreadedSession session { QuorixFixture::make (1, 1) };
    auto& access = session.access;
    juce::Random random (41);

    for (int round = 0; round < 60; ++round)
    {
        // Odd rounds race the replies against the 41st tick. Even ones send them only once that tick
        // has ended the link: those end in TIMEOUT however the scheduler treats the two threads.
        const bool repliesRace = round % 2 == 1;

        session.sim.clearFaults();
        session.sim.addFault ({ 0x22, QuorixSimulator::ReplyFault::drop, 1 }); // the download stalls at once
        session.editor.connect();
        ASSERT_EQ (access.getSessionState(), SessionState::downloading);

        session.tick (40);

        if (repliesRace)
        {
            sendStoreAndFileReplies (session.sim, random, 12);
            juce::Thread::sleep (random.nextInt (3));
        }

        session.raceTick(); // the 41st, unless a reply came first

        if (! repliesRace)
            sendStoreAndFileReplies (session.sim, random, 12);

        pumpMessages (random.nextInt (4));
        const auto state = access.getSessionState();
        ASSERT_TRUE (state == SessionState::idle || (repliesRace && state == SessionState::downloading)) << round;

        if (state == SessionState::idle)
            EXPECT_EQ (access.getDialogWindow().getTitle(), "TIMEOUT") << round;
        else
            session.editor.disconnect();

        EXPECT_FALSE (access.isConnected());
        settle (session);
    }

    EXPECT_EQ (session.sim.getOverlappingSends(), 0);
}

TEST (StressSession, DisconnectionEndsTheLinkWhileRepliesAndActiveSensingArrive)
{
    ThreadedSession session { QuorixFixture::make (1, 1) };
    auto& access = session.access;
    juce::Random random (101);

    for (int round = 0; round < 25; ++round)
    {
        ASSERT_TRUE (connectAndDownload (session)) << round;

        // Even rounds race the module's 0xFE against the 101st tick. In odd ones its active sensing
        // has stopped: those end in DISCONNECTION while the replies arrive, however the scheduler
        // treats the two threads.
        const bool activeSensingRaces = round % 2 == 0;

        access.setActiveSensingTicks (100);
        sendStoreAndFileReplies (session.sim, random, 12);

        if (activeSensingRaces)
            session.sim.sendFromModule ({ 0xfe }, random.nextDouble() * 3.0);

        juce::Thread::sleep (random.nextInt (3));
        session.raceTick(); // the 101st, unless the 0xFE came first

        pumpMessages (random.nextInt (4));

        const auto disconnected = access.getSessionState() == SessionState::idle;
        EXPECT_TRUE (disconnected || activeSensingRaces) << "round " << round << " did not end in DISCONNECTION";

        if (disconnected)
            EXPECT_EQ (access.getDialogWindow().getTitle(), "DISCONNECTION") << round;
        else
            session.editor.disconnect();

        EXPECT_FALSE (access.isConnected());
        EXPECT_TRUE (access.presetNames().isEmpty());
        settle (session);
    }
}

TEST (StressSession, KeyboardFloodPassesThroughWhileTheLinkComesAndGoes)
{
    ThreadedSession session { QuorixFixture::make (1, 1) };
    const auto keyboard = QuorixSimulator::keyboardInput.identifier;
    session.editor.openKeyboardInput (QuorixSimulator::keyboardInput.name, false);

    constexpr int notes = 4000;

    for (int i = 0; i < notes; ++i)
        session.sim.inject (keyboard, juce::MidiMessage::noteOn (1 + i % 16, i % 128, (juce::uint8) 90), i / 4.0);

    ModuleProgress progress (session.sim);

    while (session.sim.getPendingCount() > 0 && progress.isMoving())
    {
        session.editor.connect();
        pumpMessages (1 + (int) (juce::Time::getMillisecondCounter() % 7));
        session.raceTick();
        session.editor.disconnect();
    }

    EXPECT_EQ (session.sim.getPendingCount(), 0);
    EXPECT_EQ (session.sim.getOverlappingSends(), 0);

    int passedThrough = 0;
    for (const auto& m : session.sentToModule())
    {
        if (m.size() == 3)
        {
            EXPECT_EQ (m[0] & 0xf0, 0x90);
            ++passedThrough;
        }
    }

    EXPECT_GT (passedThrough, 0);
    EXPECT_LE (passedThrough, notes);
}

TEST (StressSession, SoundReportsRaceTheTicksOnTheEnginePage)
{
    ThreadedSession session { QuorixFixture::make (40, 140) };
    auto& access = session.access;
    ASSERT_TRUE (connectAndDownload (session));
    access.setCurrentTab (2);

    juce::Random random (35);
    const auto sounds = session.sim.getState().sounds; // user sounds too, numbered apart from their position

    for (int i = 0; i < 600; ++i)
    {
        const auto sound = sounds[random.nextInt (sounds.size())].number;
        const auto at = i * 1.5;
        session.sim.sendFromModule (fromModule (0x35, { 0, sound >> 7, sound & 0x7f }), at);
        session.sim.sendFromModule (fromModule (0x41, { 0, 0, random.nextInt (20), 0, 20 + random.nextInt (20) }), at + 0.5);
    }

    ModuleProgress progress (session.sim);

    while (session.sim.getPendingCount() > 0 && progress.isMoving())
    {
        access.setActiveSensingTicks (0);
        session.tick();
        pumpMessages (1);
    }

    settle (session);
    session.tick();
    settle (session);
    session.tick();

    EXPECT_EQ (access.getSessionState(), SessionState::connected);
    EXPECT_EQ (access.getShownSound(), access.getCurrentSound());

    int lit = -1;
    for (int k = 0; k < access.soundList().size(); ++k)
        if (access.soundList()[k].number == access.getCurrentSound())
            lit = k;

    ASSERT_TRUE (juce::isPositiveAndBelow (lit, access.soundButtons().size()));

    for (int k = 0; k < access.soundButtons().size(); ++k)
        EXPECT_EQ (access.soundButtons()[k]->isOn, k == lit ? 1 : 0) << k;
}
} // namespace
