/*
 * Stresses the HTTP helpers against local servers. ThreadedHttp and AsyncCheckUpdate objects are
 * deleted at random moments and must never report afterwards. Four threads call httpGetText at
 * once and each must get its own reply. HttpTextRequest::perform, cancelled from another thread in
 * any phase of the request, must return promptly. HttpTextRequest::getNumWorkersRunning is polled
 * to confirm that every detached worker ends by itself.
 */
#include <gtest/gtest.h>
#include <thread>

#include "cloud/AsyncCheckUpdate.h"
#include "cloud/CloudProtocol.h"
#include "cloud/HttpTextRequest.h"
#include "cloud/ThreadedHttp.h"
#include "support/BlackHoleAddress.h"
#include "support/CloudTestServer.h"
#include "support/LocalHttpServer.h"
#include "support/MessageLoop.h"

namespace
{
using testing_support::LocalHttpServer;

// Workers are deleted at every stage of their request (before connecting, waiting for the reply,
// reply posted but not yet delivered): each must stop, and a deleted one must never report.
TEST (StressHttpWorkers, DeletingWorkersAtAnyStageIsCleanAndSilent)
{
    LocalHttpServer server ([] (auto&) { return LocalHttpServer::Reply { 200, "2.0", {}, 30 }; });
    std::atomic<int> lateReports { 0 };
    int deliveredReports = 0;
    juce::Random random (42);

    for (int round = 0; round < 24; ++round)
    {
        // The flag is shared with both callbacks and cleared just before deletion, so any callback
        // that runs afterwards is counted as late.
        auto alive = std::make_shared<bool> (true);
        auto upload = std::make_unique<ThreadedHttp> ("a=save&fdt=x", [&, alive] (juce::String) {
            if (*alive) ++deliveredReports; else ++lateReports;
        }, server.url());
        auto check = std::make_unique<AsyncCheckUpdate> (server.url(), "1.0", "Quorix Editor");
        check->onResult = [&, alive] (int, juce::String) { if (*alive) ++deliveredReports; else ++lateReports; };

        // A pump of 0 to 249 ms, from a fixed seed, lets each round's deletion fall at a different
        // but repeatable stage of the requests.
        testing_support::pumpMessages (random.nextInt (250));
        *alive = false;
        upload.reset();
        check.reset();
    }

    // The 700 ms pump gives any result that was posted before deletion the chance to arrive, where
    // it would count as late.
    testing_support::pumpMessages (700);
    EXPECT_EQ (lateReports.load(), 0);
    // This guards against a run where every worker was deleted before it could report, which would
    // make the zero-late check prove nothing.
    EXPECT_GT (deliveredReports, 0) << "some workers lived long enough to report";
}

TEST (StressHttpWorkers, ConcurrentGetsEachGetTheirOwnReply)
{
    LocalHttpServer server ([] (const LocalHttpServer::Request& r) {
        // The server echoes everything after "did=" in the request target, so each reply names the
        // request it answers.
        return LocalHttpServer::Reply { 200, r.target.fromFirstOccurrenceOf ("did=", false, false) };
    });
    const CloudRequests requests (server.url());

    juce::OwnedArray<juce::Thread> threads;
    std::atomic<int> wrong { 0 };

    for (int t = 0; t < 4; ++t)
    {
        struct Getter : juce::Thread
        {
            Getter (const CloudRequests& r, int n, std::atomic<int>& w) : juce::Thread ("Getter"), requests (r), id (n), wrong (w) {}

            void run() override
            {
                for (int i = 0; i < 5; ++i)
                {
                    // An id such as "D2x3" is unique for each thread and iteration, so a crossed
                    // reply shows up as a mismatch.
                    const auto did = "D" + juce::String (id) + "x" + juce::String (i);

                    if (httpGetText (requests.findUrl (did)) != did)
                        ++wrong;
                }
            }

            const CloudRequests& requests;
            const int id;
            std::atomic<int>& wrong;
        };

        // The OwnedArray deletes the Getters at the end of the test, after each has been waited
        // for.
        threads.add (new Getter (requests, t, wrong))->startThread();
    }

    for (auto* thread : threads)
        EXPECT_TRUE (thread->waitForThreadToExit (20000));

    EXPECT_EQ (wrong.load(), 0);
    // 4 threads times 5 requests each gives 20 requests.
    EXPECT_EQ (server.requests().size(), 20);
}

// Requests cancelled from another thread at random moments, against an address that never
// connects, a server that answers late, one that drips its body and one that answers at once:
// the caller is always released promptly, and every detached network worker ends by itself.
TEST (StressHttpWorkers, CancellingFromAnotherThreadInAnyPhaseReleasesTheCaller)
{
    testing_support::BlackHoleAddress blackHole;
    testing_support::CloudTestServer dripping;
    ASSERT_TRUE (dripping.isRunning());
    dripping.setFault ("drip", { { "size", 100000 } });
    LocalHttpServer late ([] (auto&) { return LocalHttpServer::Reply { 200, "late", {}, 60 }; });
    LocalHttpServer prompt ([] (auto&) { return LocalHttpServer::Reply { 200, "now" }; });

    // Rounds cycle through the four targets with round % 4: never connecting, dripping its body,
    // answering late, and answering at once.
    const juce::String urls[] = { blackHole.url(), dripping.endpointUrl(), late.url(), prompt.url() };
    juce::Random random (7);
    juce::uint32 slowestRelease = 0;

    for (int round = 0; round < 40; ++round)
    {
        // Every third round sends the body "a=save&fdt=x", and the other rounds send an empty
        // body.
        HttpTextRequest request (urls[round % 4], round % 3 == 0 ? "a=save&fdt=x" : "", HttpLimits::forQuery());
        juce::WaitableEvent returned;
        juce::String reply;
        // The caller thread blocks in perform while the main thread sleeps 0 to 149 ms and then
        // cancels.
        std::thread caller ([&] {
            reply = request.perform();
            returned.signal();
        });

        juce::Thread::sleep (random.nextInt (150));

        const auto start = juce::Time::getMillisecondCounter();
        request.cancel();
        EXPECT_TRUE (returned.wait (5000)) << "round " << round;
        slowestRelease = juce::jmax (slowestRelease, juce::Time::getMillisecondCounter() - start);
        caller.join();

        // A request may have been answered before the cancel came: then its answer stands.
        EXPECT_TRUE (reply == cloudErrorMarker || reply == "now" || reply == "late") << reply;
    }

    RecordProperty ("slowestReleaseMs", (int) slowestRelease);
    // The slowest time from cancel to return is recorded, and it must stay under one second.
    EXPECT_LT (slowestRelease, 1000u) << "sanitizers slow things down; a release waiting on the network takes seconds";

    // Detached workers may outlive their requests, so the shared worker count is polled for up to
    // 20 s until it reaches zero.
    const auto end = juce::Time::getMillisecondCounter() + 20000;

    while (HttpTextRequest::getNumWorkersRunning() > 0 && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (20);

    EXPECT_EQ (HttpTextRequest::getNumWorkersRunning(), 0);
}
} // namespace
