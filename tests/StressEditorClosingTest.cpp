#include <gtest/gtest.h>

#include "cloud/HttpTextRequest.h"
#include "tests/support/BlackHoleAddress.h"
#include "tests/support/CaseName.h"
#include "tests/support/CloudTestServer.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/SimulatedSession.h"

// Closing the editor while its Cloud requests and its update check are under way: the window's
// content goes with every request in one phase, and nothing it asked for reaches it afterwards
// (the sanitizer trees see any touch of its memory).
namespace
{
using testing_support::CloudTestServer;
using testing_support::pumpMessages;
using testing_support::pumpUntil;
using testing_support::SimulatedSession;

enum class Phase
{
    connecting,      // the connections never complete
    awaitingHeaders, // connected, the answers come later than the editor lives
    midBody,         // headers came, the bodies never do
    resultPosted     // every answer is in and handed to the message thread, none delivered yet
};

struct PhaseCase
{
    const char* name;
    Phase phase;
};

class StressEditorClosing : public ::testing::TestWithParam<PhaseCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (server.isRunning());
    }

    /** A fresh server with one file, its answers held in this case's phase. */
    void resetServer() const
    {
        server.control (juce::JSON::parse (R"({"action": "reset"})"));
        server.addFile ({ "Pad", "", "ann", "DEV1", "1/1/2023", "<P/>" });

        if (GetParam().phase == Phase::awaitingHeaders)
            server.setFault ("delay", { { "ms", 4000 } });
        else if (GetParam().phase == Phase::midBody)
            server.setFault ("silence", { { "ms", 4000 } });
    }

    juce::String webServer() const
    {
        return GetParam().phase == Phase::connecting ? blackHole.url ({}) : server.baseUrl();
    }

    /** Waits, without running the message loop, until the server has answered that many requests
        and no request's worker runs any more: each answer is posted to the message thread, or is
        being, and none has been delivered. */
    bool awaitAnswersUndelivered (int requestCount) const
    {
        const auto end = juce::Time::getMillisecondCounter() + 15000;

        while (server.requests().size() < requestCount || HttpTextRequest::getNumWorkersRunning() > 0)
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            juce::Thread::sleep (5);
        }

        return true;
    }

    CloudTestServer server;
    testing_support::BlackHoleAddress blackHole;
};

TEST_P (StressEditorClosing, ClosingWithEveryRequestInFlightIsPromptAndNothingArrivesAfter)
{
    const auto phase = GetParam().phase;
    auto calledBack = std::make_shared<std::atomic<int>> (0);
    int roundsWithTheQueryOpen = 0;

    for (int round = 0; round < 4; ++round)
    {
        resetServer();
        auto session = std::make_unique<SimulatedSession> (QuorixFixture::make(), webServer());
        // Hidden, so that nothing paints: painting is not what this test is after, and a shared
        // image the window system maps where an ended worker's stack was looks like a race to
        // ThreadSanitizer, which does not see that memory change hands.
        session->editor.setVisible (false);
        auto& cloud = session->access.getCloudManager();
        cloud.onFileDownloaded = [calledBack] (int, juce::String) { ++*calledBack; };

        // Once the query made with the panel has ended: the forms are made again, as for the
        // module's id, which asks for the user name again, and the list is opened; then a load or a
        // delete, an upload and the editor's update check. (Opening the list drops a load asked
        // before it, which then may or may not have reached the server.)
        ASSERT_TRUE (pumpUntil ([&] { return ! cloud.isAskingForUserName(); }, 15000));
        const auto answeredBefore = server.requests().size();

        cloud.createForms();
        session->editor.openCloudDownloadList();

        if (round % 2 == 0)
            cloud.downloadFile (1, "Pad");
        else
            cloud.deleteFile (1);

        cloud.fileType = (int) CloudFileType::Program;
        cloud.uploadData = "<P/>";
        cloud.uploadFile ("ann", "Pad", "soft");
        session->access.startEditorUpdateCheck (webServer() + "/products/quorix/editorappversion.txt");

        if (phase == Phase::resultPosted)
        {
            ASSERT_TRUE (awaitAnswersUndelivered (answeredBefore + 5)) << "round " << round;
            ASSERT_TRUE (cloud.isAskingForUserName()) << "round " << round << ": the query's answer is delivered";
        }
        else
        {
            pumpMessages (round * 20);
        }

        // A request gives up after a second without progress: on a busy machine one may have.
        roundsWithTheQueryOpen += cloud.isAskingForUserName() ? 1 : 0;

        const auto start = juce::Time::getMillisecondCounterHiRes();
        session.reset();
        // Well below the shortest time-out of a request (1000 ms): closing waits for none of them.
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 800.0) << "round " << round;
    }

    EXPECT_GT (roundsWithTheQueryOpen, 0) << "the editor closed with its requests open";
    pumpMessages (600);
    EXPECT_EQ (calledBack->load(), 0);
}

INSTANTIATE_TEST_SUITE_P (StressPhases, StressEditorClosing, ::testing::Values (
    PhaseCase { "connecting", Phase::connecting },
    PhaseCase { "awaitingHeaders", Phase::awaitingHeaders },
    PhaseCase { "midBody", Phase::midBody },
    PhaseCase { "resultPosted", Phase::resultPosted }),
    CaseName());
} // namespace
