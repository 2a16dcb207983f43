#include <gtest/gtest.h>

#include "tests/support/ModuleMessages.h"
#include "tests/support/ThreadedSession.h"

// The simulator's delivery thread plays the MIDI input thread: it streams the module's value
// reports and sound changes while the message thread applies them, rebuilds the Edit Engine page
// for every new engine and, as a tab change does, rebuilds it at random moments of its own.
namespace
{
using namespace module_messages;
using testing_support::connectAndDownload;
using testing_support::pumpMessages;
using testing_support::settle;
using testing_support::ThreadedSession;
using SessionState = MainComponent::SessionState;

constexpr int editEngineTab = 2;
constexpr int soundsTab = 1;

/** The module's side of the stream: what it sends and, per parameter, what it reported last. */
struct ModuleStream
{
    explicit ModuleStream (QuorixFixture module) : last (std::move (module)) {}

    /** A sound change followed by turned knobs: half of them on the new sound's engine, whose
        page is being rebuilt, the others anywhere. */
    void addSoundChange (juce::Random& random)
    {
        lastSound = last.sounds[random.nextInt (last.sounds.size())];
        messages.push_back (fromModule (0x35, { 0, lastSound.number >> 7, lastSound.number & 0x7f }));

        const auto engine = last.engineRanges[lastSound.engineIndex];

        for (int k = 0; k < 8; ++k)
            turnKnob (k % 2 == 0 ? engine.first + random.nextInt (engine.last - engine.first + 1)
                                 : random.nextInt (last.parameters.size()),
                      random);
    }

    /** A report of a new value for the parameter at that position. */
    void turnKnob (int position, juce::Random& random)
    {
        auto& parameter = last.parameters.getReference (position);
        parameter.value = (parameter.value + 1 + random.nextInt (juce::jmax (1, parameter.maxValue))) % (parameter.maxValue + 1);
        messages.push_back (valueReport (position, parameter.value, QuorixFixture::valueText (parameter)));
    }

    /** Sends what was added since the last call, a millisecond from now: one delay for all keeps
        them in order, however the message thread is scheduled. The module takes the values
        first, so a refresh that it answers meanwhile reports nothing older than the stream. */
    void send (QuorixSimulator& sim)
    {
        sim.updateState ([this] (QuorixFixture& module) { module.parameters = last.parameters; });

        for (; sent < messages.size(); ++sent)
            sim.sendFromModule (messages[sent], 1.0);
    }

    QuorixFixture last;
    QuorixFixture::Sound lastSound;
    std::vector<Bytes> messages;
    size_t sent = 0;
};

/** True for the only messages the editor may send here: engine-range and value requests. */
bool isRequest (const Bytes& m)
{
    return m.size() > 5 && (m[4] == 0x40 || (m[4] == 0x46 && m[5] == 0x00));
}

TEST (StressPages, ValueReportsReachTheEnginePageWhileItIsRebuilt)
{
    ThreadedSession session { QuorixFixture::make (40, 428) };
    auto& access = session.access;
    auto& tabs = *access.getPluginUI()->tabs;

    ASSERT_TRUE (connectAndDownload (session));
    tabs.setCurrentTabIndex (editEngineTab);
    ASSERT_FALSE (access.engineSliders().isEmpty());
    settle (session);
    session.sim.clearReceivedMessages();

    juce::Random random (2121);
    ModuleStream stream (session.sim.getState());
    int engineChanges = 0; // ticks that rebuilt the page for another engine
    const auto firstParameterOnPage = [&access] { return access.engineSliders().getFirst()->parameterId; };

    for (int round = 0; round < 400; ++round)
    {
        stream.addSoundChange (random);
        stream.send (session.sim);

        access.setActiveSensingTicks (0);
        const auto pageBefore = firstParameterOnPage();
        session.tick();

        if (firstParameterOnPage() != pageBefore)
            ++engineChanges;

        if (round % 4 == 0)
        {
            tabs.setCurrentTabIndex (soundsTab);
            tabs.setCurrentTabIndex (editEngineTab);
        }

        pumpMessages (1);
    }

    // The last sound's engine range comes, the page follows it, and the refresh it starts runs out.
    const auto& reported = stream.last;
    const auto range = reported.engineRanges[stream.lastSound.engineIndex];

    EXPECT_TRUE (session.pumpUntil ([&]
    {
        access.setActiveSensingTicks (0);
        session.tick();
        return session.sim.getPendingCount() == 0 && access.getCurrentSound() == stream.lastSound.number
               && access.getEngineRange().first == range.first && access.getEngineRange().last == range.last
               && access.getShownSound() == access.getCurrentSound()
               && access.getValueRefresh().first < 0;
    }));

    // A last turn of every knob on the settled page, which no rebuild follows: only the reports
    // themselves can move its sliders now.
    for (int position = range.first; position <= range.last; ++position)
        stream.turnKnob (position, random);

    stream.send (session.sim);
    settle (session);

    EXPECT_EQ (access.getSessionState(), SessionState::connected);
    EXPECT_TRUE (access.isConnected());
    EXPECT_FALSE (access.getDialogWindow().isVisible()) << access.getDialogWindow().getMessage();
    EXPECT_GT (engineChanges, 100);

    ASSERT_EQ (access.engineSliders().size(), range.last - range.first + 1) << "the page of the current sound's engine";
    EXPECT_EQ (access.engineSliders().getFirst()->parameterId, range.first);

    for (const auto* sliders : { &access.engineSliders(), &access.effectSliders() })
    {
        for (const auto* slider : *sliders)
        {
            const auto& parameter = reported.parameters.getReference (slider->parameterId);
            EXPECT_EQ (slider->getIntValue(), parameter.value) << slider->parameterId;
            EXPECT_EQ (slider->getValueText(), QuorixFixture::valueText (parameter)) << slider->parameterId;
        }
    }

    ASSERT_EQ (access.parameters().size(), reported.parameters.size());

    for (int position = 0; position < reported.parameters.size(); ++position)
        EXPECT_EQ (access.parameters()[position].value, reported.parameters[position].value) << position;

    // Reports are shown, never set back: only the reads that sound and tab changes start went out.
    for (const auto& m : session.sentToModule())
        EXPECT_TRUE (isRequest (m)) << juce::String::toHexString (m.data(), (int) m.size());

    EXPECT_EQ (session.sim.getOverlappingSends(), 0);
}
} // namespace
