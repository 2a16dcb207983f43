#include <gtest/gtest.h>

#include "tests/support/CaseName.h"
#include "tests/support/DownloadedModel.h"
#include "tests/support/ModuleMessages.h"
#include "tests/support/SimulatedSession.h"

// The download against a module that misbehaves once: each kind of reply early, in the middle and
// late in the download is lost, cut short, doubled, delayed past a tick or preceded by noise, and
// the module falls silent during the download or once connected. Each row names its outcome.
namespace
{
using namespace module_messages;
using testing_support::modelMatchesModule;
using testing_support::SimulatedSession;
using Fault = QuorixSimulator::ReplyFault;
using FaultRule = QuorixSimulator::FaultRule;
using SessionState = MainComponent::SessionState;

constexpr int soundCount = 3, parameterCount = 3;
constexpr int tickMs = 50;

enum class Outcome
{
    exact,          // connected; the module saw exactly the download's requests; the model equals the module's
    restartedOnce,  // connected after the download started again once; the model equals the module's
    timeout,        // TIMEOUT on the 41st silent tick, ports closed, model cleared; Connect then downloads it all
    outOfStepTwice, // ends as the TIMEOUT does; Connect then downloads it all
    disconnection   // connected, then DISCONNECTION on the 101st tick without active sensing; likewise
};

struct MatrixRow
{
    std::string name;
    std::vector<FaultRule> faults;
    Outcome outcome;
};

void PrintTo (const MatrixRow& row, std::ostream* os)
{
    *os << row.name;
}

struct ReplyKind
{
    const char* name;
    int command;
    int count;
};

std::vector<MatrixRow> matrixRows()
{
    const ReplyKind kinds[] { { "PresetName", 0x22, 128 }, { "PresetDescription", 0x24, 128 }, { "SoundCount", 0x30, 1 },
                              { "Sound", 0x32, soundCount }, { "ParameterCount", 0x48, 1 }, { "Parameter", 0x44, parameterCount },
                              { "Global", 0x10, 5 }, { "EffectRange", 0x42, 1 } };

    struct Spoiler
    {
        const char* name;
        Fault fault;
        Outcome outcome;
    };

    const Spoiler spoilers[] { { "Dropped", Fault::drop, Outcome::timeout },
                               { "Truncated", Fault::truncate, Outcome::timeout },
                               { "Duplicated", Fault::duplicate, Outcome::restartedOnce },
                               { "DelayedPastATick", Fault::delay, Outcome::exact },
                               { "NoiseBefore", Fault::noiseFirst, Outcome::exact } };

    std::vector<MatrixRow> rows;

    for (const auto& spoiler : spoilers)
    {
        for (const auto& kind : kinds)
        {
            const std::pair<const char*, int> places[] { { "First", 0 }, { "Middle", kind.count / 2 }, { "Last", kind.count - 1 } };
            const auto placeCount = kind.count == 1 ? 1 : 3;

            for (int p = 0; p < placeCount; ++p)
            {
                const auto [placeName, skip] = places[p];
                // The doubled effect range comes after the download has ended and changes nothing.
                const auto outcome = spoiler.fault == Fault::duplicate && kind.command == 0x42 ? Outcome::exact
                                                                                             : spoiler.outcome;
                const auto place = kind.count == 1 ? std::string() : std::string (placeName);
                rows.push_back ({ std::string (spoiler.name) + kind.name + place,
                                  { { kind.command, spoiler.fault, 1, skip, 80, 6 } },
                                  outcome });
            }
        }
    }

    rows.push_back ({ "SilenceMidDownload", { { QuorixSimulator::anyCommand, Fault::drop, 1 << 20, 200 } }, Outcome::timeout });
    rows.push_back ({ "DuplicatedAgainAfterTheRestart",
                      { { 0x22, Fault::duplicate, 1, 10 }, { 0x44, Fault::duplicate, 1, 1 } },
                      Outcome::outOfStepTwice });
    rows.push_back ({ "SilenceOnceConnected", {}, Outcome::disconnection });
    return rows;
}

class Rows : public ::testing::TestWithParam<MatrixRow>
{
protected:
    /** Lets the module answer and the timer tick once per 50 ms of the module's clock until the
        session is connected or idle again; returns the ticks it took. */
    int runSession()
    {
        session.exchange();
        int ticks = 0;

        while (ticks < 400 && access.getSessionState() != SessionState::connected
               && access.getSessionState() != SessionState::idle)
        {
            session.sim.advance (tickMs);
            session.exchange();
            session.tick();
            ++ticks;
        }

        session.exchange();
        return ticks;
    }

    void expectConnectedWithTheModulesModel()
    {
        EXPECT_EQ (access.getSessionState(), SessionState::connected);
        EXPECT_FALSE (access.getDialogWindow().isVisible()) << access.getDialogWindow().getTitle();
        EXPECT_TRUE (modelMatchesModule (access, session.sim.getState()));
    }

    /** The requests from the last first-name request on are the download's, byte for byte;
        returns how many downloads were started. */
    int expectTheLastDownloadExact()
    {
        const auto sent = session.sentToModule();
        const auto expected = downloadRequests (soundCount - 1, parameterCount - 1);
        const auto firstRequest = command (0x22, 0, 0);
        const auto starts = (int) std::count (sent.begin(), sent.end(), firstRequest);
        const auto lastStart = std::find (sent.rbegin(), sent.rend(), firstRequest).base() - 1;

        EXPECT_GE (sent.end() - lastStart, (long) expected.size());

        if (sent.end() - lastStart >= (long) expected.size())
        {
            EXPECT_EQ (std::vector<Bytes> (lastStart, lastStart + (long) expected.size()), expected);
        }

        return starts;
    }

    void expectEndedWith (const char* title)
    {
        EXPECT_EQ (access.getSessionState(), SessionState::idle);
        EXPECT_FALSE (access.isConnected());
        EXPECT_TRUE (session.sim.getOpenOutputs().isEmpty());
        EXPECT_TRUE (access.presetNames().isEmpty() && access.soundList().isEmpty() && access.parameters().isEmpty());
        EXPECT_TRUE (access.getDialogWindow().isVisible());
        EXPECT_EQ (access.getDialogWindow().getTitle(), title);
    }

    void expectAFullDownloadAfterConnect()
    {
        session.sim.clearFaults();
        session.sim.clearReceivedMessages();
        access.getDialogWindow().close();
        access.clickConnectButton();
        runSession();
        expectConnectedWithTheModulesModel();
        EXPECT_EQ (expectTheLastDownloadExact(), 1);
    }

    SimulatedSession session { QuorixFixture::make (soundCount, parameterCount) };
    MainComponentTestAccess& access = session.access;
};

TEST_P (Rows, EndsAsStated)
{
    const auto& row = GetParam();

    for (const auto& rule : row.faults)
        session.sim.addFault (rule);

    session.editor.connect();
    const auto ticks = runSession();

    switch (row.outcome)
    {
        case Outcome::exact:
            expectConnectedWithTheModulesModel();
            EXPECT_EQ (expectTheLastDownloadExact(), 1);
            break;

        case Outcome::restartedOnce:
            expectConnectedWithTheModulesModel();
            EXPECT_EQ (expectTheLastDownloadExact(), 2);
            break;

        case Outcome::timeout:
            EXPECT_EQ (ticks, 41);
            expectEndedWith ("TIMEOUT");
            expectAFullDownloadAfterConnect();
            break;

        case Outcome::outOfStepTwice:
            expectEndedWith ("TIMEOUT");
            expectAFullDownloadAfterConnect();
            break;

        case Outcome::disconnection:
            ASSERT_EQ (access.getSessionState(), SessionState::connected);
            session.sendActiveSensing();
            session.tick (100);
            EXPECT_EQ (access.getSessionState(), SessionState::connected);
            session.tick();
            expectEndedWith ("DISCONNECTION");
            expectAFullDownloadAfterConnect();
            break;
    }
}

INSTANTIATE_TEST_SUITE_P (StressFaultMatrix, Rows, ::testing::ValuesIn (matrixRows()),
                          CaseName());
} // namespace
