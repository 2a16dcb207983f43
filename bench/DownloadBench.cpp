// A whole download (128 presets, 200 sounds, 428 parameters, the globals) against a simulated
// module that answers at once.
//
// BM_FullDownload goes through both thread hops of every request, as with a real port: the request
// leaves on the message thread, the module answers on its own delivery thread (standing in for the
// MIDI input thread), and the reply comes back to the message thread through the hand-over.
// BM_FullDownloadOnOneThread delivers the answers on the message thread itself: the editor's own
// share of the time, without the hops.

#include <benchmark/benchmark.h>

#include "tests/support/MainComponentTestAccess.h"
#include "tools/sim/QuorixSimulator.h"

namespace juce
{
// The application's own loop (MessageManager::runDispatchLoop) waits in this call for the next
// message; runDispatchLoopUntil would instead sleep a whole millisecond whenever the queue is empty.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
using SessionState = MainComponent::SessionState;

constexpr int soundCount = 200;
constexpr int parameterCount = 428;

// 128 names, 128 descriptions, the sound count, every sound, the parameter count, every
// descriptor, 5 globals and the effect range.
constexpr int requestCount = 128 + 128 + 1 + soundCount + 1 + parameterCount + 5 + 1;

QuorixSimulator::Options moduleOptions (QuorixSimulator::Delivery delivery)
{
    QuorixSimulator::Options options;
    options.delivery = delivery;
    options.fixture = QuorixFixture::make (soundCount, parameterCount);
    return options;
}

bool isDownloaded (MainComponentTestAccess& access)
{
    return access.getSessionState() == SessionState::downloadDone
        && access.soundList().size() == soundCount
        && access.parameters().size() == parameterCount;
}

/** Checks and undoes one download outside the timing; false (with the error reported) when it failed. */
bool endRound (benchmark::State& state, MainComponent& editor, MainComponentTestAccess& access, QuorixSimulator& sim)
{
    state.PauseTiming();
    const auto downloaded = isDownloaded (access);
    editor.disconnect();
    sim.clearReceivedMessages();
    state.ResumeTiming();

    if (! downloaded)
        state.SkipWithError ("the download did not complete");

    return downloaded;
}

void reportPerRequest (benchmark::State& state)
{
    state.counters["requests"] = requestCount;
    state.counters["perRequest"] = benchmark::Counter (requestCount,
                                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FullDownload (benchmark::State& state)
{
    QuorixSimulator sim (moduleOptions (QuorixSimulator::Delivery::threaded));
    MainComponent editor (sim.createBackend(), MainComponent::Startup::manual);
    MainComponentTestAccess access (editor);

    for (auto _ : state)
    {
        editor.connect();
        const auto deadline = juce::Time::getMillisecondCounter() + 30000;

        while (access.getSessionState() == SessionState::downloading && juce::Time::getMillisecondCounter() < deadline)
            juce::dispatchNextMessageOnSystemQueue (false);

        if (! endRound (state, editor, access, sim))
            break;
    }

    reportPerRequest (state);
}

void BM_FullDownloadOnOneThread (benchmark::State& state)
{
    QuorixSimulator sim (moduleOptions (QuorixSimulator::Delivery::stepped));
    sim.setActiveSensing (false);
    MainComponent editor (sim.createBackend(), MainComponent::Startup::manual);
    MainComponentTestAccess access (editor);

    for (auto _ : state)
    {
        editor.connect();

        while (sim.deliverDue() > 0)
            access.applyPendingReplies();

        if (! endRound (state, editor, access, sim))
            break;
    }

    reportPerRequest (state);
}

BENCHMARK (BM_FullDownload)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_FullDownloadOnOneThread)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace
