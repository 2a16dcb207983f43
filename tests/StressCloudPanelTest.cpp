#include <gtest/gtest.h>

#include "cloud/CloudManager.h"
#include "cloud/HttpTextRequest.h"
#include "tests/support/BlackHoleAddress.h"
#include "tests/support/CaseName.h"
#include "tests/support/CloudTestServer.h"
#include "tests/support/MessageLoop.h"

namespace
{
using testing_support::CloudTestServer;

enum class Phase
{
    connecting,      // the connection never completes
    awaitingHeaders, // connected, the answer comes later than the panel lives
    midBody          // headers came, the body never does
};

struct PhaseCase
{
    const char* name;
    Phase phase;
};

class StressCloudPanel : public ::testing::TestWithParam<PhaseCase>
{
protected:
    juce::String endpoint() const
    {
        return GetParam().phase == Phase::connecting ? blackHole.url() : server.endpointUrl();
    }

    void SetUp() override
    {
        ASSERT_TRUE (server.isRunning());
        server.addFile ({ "Pad", "", "ann", "DEV1", "1/1/2023", "<P/>" });

        if (GetParam().phase == Phase::awaitingHeaders)
            server.setFault ("delay", { { "ms", 4000 } });
        else if (GetParam().phase == Phase::midBody)
            server.setFault ("silence", { { "ms", 4000 } });
    }

    CloudTestServer server;
    testing_support::BlackHoleAddress blackHole;
};

// Every kind of request is in flight when the panel goes: the user-name query, the list, a load, a
// delete and an upload. Deleting returns promptly and nothing reaches the deleted panel afterwards
// (the sanitizer trees see any touch of its memory).
TEST_P (StressCloudPanel, DeletingThePanelMidRequestReturnsPromptlyAndNothingFiresAfter)
{
    auto calledBack = std::make_shared<int> (0);

    for (int round = 0; round < 8; ++round)
    {
        auto panel = std::make_unique<CloudManager> ("DEV1", endpoint());
        panel->onFileDownloaded = [calledBack] (int, juce::String) { ++*calledBack; };
        panel->downloadList->refresh (1);
        panel->downloadFile (1, "Pad");
        panel->fileType = 1;
        panel->uploadData = "<P/>";
        panel->uploadFile ("ann", "Pad", "soft");

        // A delete waits for the load: a second panel runs it.
        auto deleting = std::make_unique<CloudManager> ("DEV1", endpoint());
        deleting->deleteFile (1);

        testing_support::pumpMessages (round * 20);
        ASSERT_TRUE (panel->isAskingForUserName());

        const auto start = juce::Time::getMillisecondCounterHiRes();
        panel.reset();
        deleting.reset();
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;
        EXPECT_LT (elapsed, 500.0) << "round " << round;
    }

    testing_support::pumpMessages (300);
    EXPECT_EQ (*calledBack, 0);
}

INSTANTIATE_TEST_SUITE_P (StressPhases, StressCloudPanel, ::testing::Values (
    PhaseCase { "connecting", Phase::connecting },
    PhaseCase { "awaitingHeaders", Phase::awaitingHeaders },
    PhaseCase { "midBody", Phase::midBody }),
    CaseName());

// The list's worker reads a long reply into records once it has come: a panel deleted meanwhile
// does not wait for the reading, and the reading touches nothing of the panel's.
TEST (StressCloudListReading, DeletingThePanelWhileALongListIsReadIsPromptAndSilent)
{
    CloudTestServer server;
    ASSERT_TRUE (server.isRunning());

    for (int round = 0; round < 6; ++round)
    {
        auto panel = std::make_unique<CloudManager> ("DEV1", server.endpointUrl());
        ASSERT_TRUE (testing_support::pumpUntil ([&panel] { return ! panel->isAskingForUserName(); }, 15000));

        server.setFault ("oversized", { { "size", 1024 * 1024 } }, 1);
        panel->downloadList->refresh (1);

        // The whole list has been sent. The rounds delete the panel across the rest of the
        // receiving, the reading (under the sanitizers about a second) and after.
        ASSERT_TRUE (testing_support::pumpUntil ([&server, round]
        {
            int lists = 0;

            for (const auto& request : server.requests())
                lists += request.params["a"] == "list" && request.answered ? 1 : 0;

            return lists == round + 1;
        }, 15000));
        testing_support::pumpMessages (round * 300);

        const auto start = juce::Time::getMillisecondCounterHiRes();
        panel.reset();
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 500.0) << "round " << round;
    }

    EXPECT_TRUE (testing_support::pumpUntil ([] { return HttpTextRequest::getNumWorkersRunning() == 0; }, 600000));
}
} // namespace
