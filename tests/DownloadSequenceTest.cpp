/*
 * Runs the editor's connect-time download against a simulated module. It checks the exact chain of
 * requests sent, the model filled from the replies, and the progress and status shown while the
 * download runs. exchange applies all waiting replies and exchangeOne applies a single one, so
 * progress can be read after each reply. A tick then finishes the download and closes the progress
 * window. Edge cases cover a single sound, an effect range given backwards and a reply cut short.
 */
#include <gtest/gtest.h>

#include "tests/support/MessageLoop.h"
#include "tests/support/ModuleMessages.h"
#include "tests/support/SimulatedSession.h"

namespace
{
using namespace module_messages;
using testing_support::SimulatedSession;
using SessionState = MainComponent::SessionState;

//==============================================================================
// 150 sounds and 140 parameters: both lists run past position 127, so the 14-bit positions
// carry a high byte.
class FullDownload : public ::testing::Test
{
protected:
    static constexpr int soundCount = 150, parameterCount = 140;
    SimulatedSession session { QuorixFixture::make (soundCount, parameterCount) };
};

TEST_F (FullDownload, TheModuleReceivesExactlyTheChainOfRequests)
{
    session.editor.connect();
    session.exchange();
    ASSERT_EQ (session.access.getSessionState(), SessionState::downloadDone);

    const auto expected = downloadRequests (soundCount - 1, parameterCount - 1);
    // For 150 sounds and 140 parameters the chain holds 149 + 139 + 266 = 554 requests.
    ASSERT_EQ ((int) expected.size(), (soundCount - 1) + (parameterCount - 1) + 266) << "N + P + 266 requests";

    const auto sent = session.sentToModule();
    // At least two requests follow the chain; they are checked below.
    ASSERT_GE (sent.size(), expected.size() + 2);
    EXPECT_EQ (std::vector<Bytes> (sent.begin(), sent.begin() + (long) expected.size()), expected);

    // The effect range ends the chain: DSP 1 is selected and the current preset asked for.
    EXPECT_EQ (sent[expected.size()], command (0x02, 0, 0));
    EXPECT_EQ (sent[expected.size() + 1], command (0x20, 0, 0));
}

TEST_F (FullDownload, TheModelHoldsEverythingTheModuleReported)
{
    session.connectAndDownload();
    const auto module = session.sim.getState();
    auto& access = session.access;

    // 128 preset names and 128 descriptions are expected here, whatever sound and parameter counts
    // the fixture was made with.
    ASSERT_EQ (access.presetNames().size(), 128);
    ASSERT_EQ (access.presetDescriptions().size(), 128);

    for (int p = 0; p < 128; ++p)
    {
        EXPECT_EQ (access.presetNames()[p], module.presets[p].name) << p;
        EXPECT_EQ (access.presetDescriptions()[p], module.presets[p].description) << p;
    }

    // These two presets have multi-byte UTF-8 names, so a name read byte by byte would not compare
    // equal.
    EXPECT_EQ (access.presetNames()[5], juce::String (juce::CharPointer_UTF8 ("\xd0\x94\xd0\xbe\xd0\xbc Organ")));
    EXPECT_EQ (access.presetNames()[9], juce::String (juce::CharPointer_UTF8 ("\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86 Bells")));

    ASSERT_EQ (access.getSoundLastIndex(), soundCount - 1);
    ASSERT_EQ (access.soundList().size(), soundCount);

    for (int i = 0; i < soundCount; ++i)
    {
        const auto& sound = access.soundList().getReference (i);
        const auto& expected = module.sounds.getReference (i);
        EXPECT_EQ (sound.number, expected.number) << i;
        EXPECT_EQ (sound.engineIndex, expected.engineIndex) << i;
        EXPECT_EQ (sound.name, expected.name) << i;
    }

    ASSERT_EQ (access.getParameterLastIndex(), parameterCount - 1);
    ASSERT_EQ (access.parameters().size(), parameterCount);

    for (int i = 0; i < parameterCount; ++i)
    {
        const auto& parameter = access.parameters().getReference (i);
        const auto& expected = module.parameters.getReference (i);
        EXPECT_EQ (parameter.number, expected.number) << i;
        EXPECT_EQ (parameter.category, expected.category) << i;
        EXPECT_EQ (parameter.name, expected.name) << i;
        EXPECT_EQ (parameter.label, expected.label) << i;
        EXPECT_EQ (parameter.maxValue, expected.maxValue) << i;
        EXPECT_EQ (parameter.value, expected.value) << i;
        // The shown value text is compared with what the fixture derives from the descriptor.
        EXPECT_EQ (parameter.valueText, QuorixFixture::valueText (expected)) << i;
        EXPECT_EQ (parameter.midiCc, expected.midiCc) << i;
    }

    ASSERT_EQ (access.globalValues().size(), 5);

    for (int n = 0; n < 5; ++n)
    {
        EXPECT_EQ (access.globalValues()[n].index, n);
        EXPECT_EQ (access.globalValues()[n].value, module.globals[n]);
    }

    EXPECT_EQ (access.getEffectRange().first, module.effectRange.first);
    EXPECT_EQ (access.getEffectRange().last, module.effectRange.last);

    // The reports that follow the chain: DSP, preset, sound and its engine range.
    const auto* sound = module.findSound (module.currentSound);
    ASSERT_NE (sound, nullptr);
    EXPECT_EQ (access.getCurrentDsp(), 0);
    EXPECT_EQ (access.getCurrentPreset(), module.currentPreset);
    EXPECT_EQ (access.getCurrentSound(), module.currentSound);
    // The engine range must be the module's range for the current sound's engine index.
    EXPECT_EQ (access.getEngineRange().first, module.engineRanges[sound->engineIndex].first);
    EXPECT_EQ (access.getEngineRange().last, module.engineRanges[sound->engineIndex].last);
}

//==============================================================================
/** Walks a download reply by reply, noting the progress after each and the status shown at the
    start of each phase. */
class DownloadProgress : public ::testing::Test
{
protected:
    /** Applies one reply; returns the progress target afterwards. */
    double replyOnce()
    {
        EXPECT_TRUE (session.exchangeOne());
        return session.access.getProgress();
    }

    /** The status the window shows once its own timer has caught up (its description ends with it). */
    juce::String shownStatus (const juce::String& expected)
    {
        auto* window = session.access.progressDialog().getAlertWindow();
        // The description carries text up to "... " and then the status, so only the part after it
        // is compared.
        const auto status = [window] { return window->getDescription().fromFirstOccurrenceOf ("... ", false, false); };
        // The window's timer gets up to 2000 ms to show the new status; on timeout the stale text
        // is returned, and the caller's comparison fails with it.
        testing_support::pumpUntil ([&] { return status() == expected; }, 2000);
        return status();
    }

    SimulatedSession session { QuorixFixture::make (3, 4) };
};

TEST_F (DownloadProgress, EachPhaseRunsFromNearZeroToJustBelowOneUnderItsStatus)
{
    session.editor.connect();
    EXPECT_EQ (session.access.getProgress(), 0.0);
    EXPECT_EQ (shownStatus ("Downloading Preset Names..."), "Downloading Preset Names...");
    EXPECT_TRUE (session.access.progressDialog().isThreadRunning());

    // After the k-th of 128 name replies the progress is k / 128; for example 64 / 128 = 0.5 after
    // the 64th.
    for (int k = 1; k < 128; ++k)
        ASSERT_EQ (replyOnce(), k / 128.0) << "name " << k;

    EXPECT_EQ (replyOnce(), 127 / 128.0) << "the 128th name changes the phase, not the progress";
    EXPECT_EQ (session.sentToModule().back(), command (0x24, 0, 0));
    EXPECT_EQ (shownStatus ("Downloading Preset Descriptions..."), "Downloading Preset Descriptions...");

    for (int k = 1; k < 128; ++k)
        ASSERT_EQ (replyOnce(), k / 128.0) << "description " << k;

    EXPECT_EQ (replyOnce(), 127 / 128.0);
    EXPECT_EQ (session.sentToModule().back(), command (0x30, 0, 0));

    // The count reply keeps the names' last value until the first sound arrives.
    EXPECT_EQ (replyOnce(), 127 / 128.0) << "the sound count";
    EXPECT_EQ (shownStatus ("Downloading Sound List..."), "Downloading Sound List...");
    // Sounds advance in thirds for the 3-sound fixture; the third one ends the phase and leaves 2
    // / 3 in place.
    EXPECT_EQ (replyOnce(), 1 / 3.0);
    EXPECT_EQ (replyOnce(), 2 / 3.0);
    EXPECT_EQ (replyOnce(), 2 / 3.0) << "the last sound";
    EXPECT_EQ (session.sentToModule().back(), command (0x48, 0, 0));

    EXPECT_EQ (replyOnce(), 2 / 3.0) << "the parameter count";
    EXPECT_EQ (shownStatus ("Downloading Parameters..."), "Downloading Parameters...");

    // Four descriptors step by quarters, 1 / 4, 2 / 4 and 3 / 4, and the fourth leaves 3 / 4.
    for (int k = 1; k < 4; ++k)
        EXPECT_EQ (replyOnce(), k / 4.0);

    EXPECT_EQ (replyOnce(), 3 / 4.0) << "the last descriptor";
    EXPECT_EQ (session.sentToModule().back(), command (0x10, 0, 0));
    EXPECT_EQ (shownStatus ("Downloading Globals..."), "Downloading Globals...");

    for (int n = 1; n <= 5; ++n)
    {
        EXPECT_EQ (replyOnce(), 3 / 4.0) << "globals leave the progress alone";
        // Each global reply asks for the next one at index n, until the fifth asks for the effect
        // range instead.
        EXPECT_EQ (session.sentToModule().back(), n < 5 ? command (0x10, n, 0) : command (0x42, 0, 0));
    }

    EXPECT_EQ (replyOnce(), 3 / 4.0) << "the effect range";
    EXPECT_EQ (session.access.getSessionState(), SessionState::downloadDone);
    EXPECT_TRUE (session.access.progressDialog().isThreadRunning()) << "the dialog waits for the tick";

    session.tick();
    // Only the tick sets the progress to exactly 1.0 and moves the state from downloadDone to
    // connected.
    EXPECT_EQ (session.access.getProgress(), 1.0);
    EXPECT_EQ (session.access.getSessionState(), SessionState::connected);
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return ! session.access.progressDialog().getAlertWindow()->isVisible(); }));
}

TEST (DownloadEdges, ASingleSoundIsAskedForOnceWithoutProgress)
{
    SimulatedSession session { QuorixFixture::make (1, 3) };
    session.editor.connect();

    // Replies are applied one at a time until the last request sent is the sound-count request.
    while (session.sentToModule().back() != command (0x30, 0, 0))
        ASSERT_TRUE (session.exchangeOne());

    const auto before = session.access.getProgress();
    session.exchangeOne(); // the count: N = 0
    session.exchangeOne(); // the only sound

    const auto sent = session.sentToModule();
    // With one sound the count is 0, so a single sound request follows and the chain moves
    // straight on with the progress unchanged.
    EXPECT_EQ (std::vector<Bytes> (sent.end() - 3, sent.end()),
               (std::vector<Bytes> { command (0x30, 0, 0), command (0x32, 0, 0), command (0x48, 0, 0) }));
    EXPECT_EQ (session.access.getProgress(), before);
    EXPECT_EQ (session.access.soundList().size(), 1);
}

TEST (DownloadEdges, AnEffectRangeWhoseFirstLiesBeyondItsLastBuildsNoEffectSlider)
{
    auto module = QuorixFixture::make (3, 12);
    // First 6 and last 2: the range is stored as reported, but it spans no effects.
    module.effectRange = { 6, 2 };
    SimulatedSession session { module };

    session.connectAndDownload();

    EXPECT_EQ (session.access.getEffectRange().first, 6);
    EXPECT_EQ (session.access.getEffectRange().last, 2);
    EXPECT_TRUE (session.access.effectSliders().isEmpty());
}

TEST (DownloadEdges, AReplyThatCannotBeReadStallsTheChainInsteadOfCorruptingIt)
{
    SimulatedSession session { QuorixFixture::make (3, 3) };
    // The fault cuts a parameter descriptor short; the editor must neither store it nor ask for
    // the next one.
    session.sim.addFault ({ 0x44, QuorixSimulator::ReplyFault::truncate, 1, 1, 0, 8 });
    session.editor.connect();
    session.exchange();

    // The download never finishes: the state stays downloading, and the last request is still the
    // one for the cut descriptor.
    EXPECT_EQ (session.access.getSessionState(), SessionState::downloading);
    EXPECT_EQ (session.access.parameters().size(), 1) << "the cut descriptor is not stored";
    EXPECT_EQ (session.sentToModule().back(), command (0x44, 0, 1)) << "nothing more was asked for";
}
} // namespace
