/*
 * Tests that cancelling or deleting an HTTP request returns within promptMs in each phase a
 * request can be in: still connecting, waiting for headers, mid-body, or with its result already
 * posted. After a cancel the detached network workers must still end on their own. A local
 * CloudTestServer, given a delay or drip fault, or an address that never connects holds each
 * request in its phase. HeldReader blocks a reader callback on the worker thread to show that the
 * caller waits for the reader without a time limit, but that a cancel does not.
 */
#include <gtest/gtest.h>
#include <thread>

#include "cloud/AsyncCheckUpdate.h"
#include "cloud/CloudProtocol.h"
#include "cloud/HttpTextRequest.h"
#include "cloud/ThreadedHttp.h"
#include "support/BlackHoleAddress.h"
#include "support/CloudTestServer.h"
#include "support/MessageLoop.h"

namespace
{
using testing_support::pumpMessages;
using testing_support::pumpUntil;

enum class Phase
{
    connecting,
    waitingForHeaders,
    midBody,
    resultPosted
};

// Gives each parameterised case a readable suffix in the test names.
std::string phaseName (const ::testing::TestParamInfo<Phase>& info)
{
    switch (info.param)
    {
        case Phase::connecting: return "connecting";
        case Phase::waitingForHeaders: return "waitingForHeaders";
        case Phase::midBody: return "midBody";
        case Phase::resultPosted: return "resultPosted";
    }

    return {};
}

// The upper bound for a cancel or a deletion to count as prompt.
constexpr juce::uint32 promptMs = 100;
const juce::String endpointPath ("/Products/Quorix/cloud/cloud.asp");

struct Elapsed
{
    juce::uint32 start = juce::Time::getMillisecondCounter();
    // Unsigned subtraction gives the right elapsed time even if the millisecond counter wraps
    // between start and now.
    juce::uint32 ms() const { return juce::Time::getMillisecondCounter() - start; }
};

/** A request brought into one phase and then cancelled or deleted: the server (or an address that
    never connects) is set up so that the request stays in that phase. */
class CancellationPhase : public ::testing::TestWithParam<Phase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (server.isRunning());

        // A delay longer than the test keeps the server from sending headers, and the drip keeps
        // the body arriving slowly, so each request stays in the phase under test.
        if (GetParam() == Phase::waitingForHeaders)
            server.setFault ("delay", { { "ms", 15000 } });
        else if (GetParam() == Phase::midBody)
            server.setFault ("drip", { { "size", 20000 } });
    }

    juce::String url (const juce::String& path) const
    {
        // Only the connecting phase uses the address that never connects; every other phase talks
        // to the local server.
        return GetParam() == Phase::connecting ? blackHole.url (path) : server.baseUrl() + path;
    }

    /** Returns once the request is in the phase under test; waitForResultPosted blocks (without
        delivering messages) until the worker has posted its result. */
    void reachPhase (const std::function<bool()>& waitForResultPosted)
    {
        switch (GetParam())
        {
            case Phase::connecting:
                pumpMessages (200); // the connection never completes: the request stays here
                break;
            case Phase::waitingForHeaders:
                // The request has reached the headers phase once the server has recorded it.
                ASSERT_TRUE (pumpUntil ([this] { return server.requests().size() == 1; }));
                break;
            case Phase::midBody:
                ASSERT_TRUE (pumpUntil ([this] { return server.requests().size() == 1; }));
                pumpMessages (300); // the body drips for 100 s
                break;
            case Phase::resultPosted:
                // Waiting without delivering messages leaves the posted result queued, so deleting
                // the object must stop that result from reaching the callback.
                ASSERT_TRUE (waitForResultPosted());
                break;
        }
    }

    void expectPrompt (juce::uint32 ms)
    {
        // Records the measured time in the test report as well as checking it.
        RecordProperty ("cancelMs", (int) ms);
        EXPECT_LT (ms, promptMs);
    }

    /** A cancelled request's network worker is detached: it must still end by itself. */
    static void expectWorkersToEndOnTheirOwn()
    {
        EXPECT_TRUE (pumpUntil ([] { return HttpTextRequest::getNumWorkersRunning() == 0; }, 15000));
    }

    testing_support::CloudTestServer server;
    testing_support::BlackHoleAddress blackHole;
};

class TextRequestCancellation : public CancellationPhase {};

TEST_P (TextRequestCancellation, ReleasesItsCallerAtOnce)
{
    // perform() blocks until it has a reply, so it runs on its own thread while the test cancels
    // it.
    HttpTextRequest request (url (endpointPath + "?a=list&ftp=1"), {}, HttpLimits::forFileList());
    juce::WaitableEvent returned;
    juce::String reply;
    std::thread caller ([&] {
        reply = request.perform();
        returned.signal();
    });

    // An empty function is enough here because this suite is never run with the resultPosted
    // phase.
    reachPhase ({});

    Elapsed cancelling;
    request.cancel();
    // The 5 s wait only guards against a hang; promptness is checked separately against promptMs.
    const auto released = returned.wait (5000);
    expectPrompt (cancelling.ms());
    caller.join();

    EXPECT_TRUE (released);
    // A cancelled perform() returns cloudErrorMarker rather than any part of a reply.
    EXPECT_EQ (reply, cloudErrorMarker);
    expectWorkersToEndOnTheirOwn();
}

INSTANTIATE_TEST_SUITE_P (Http, TextRequestCancellation,
                          ::testing::Values (Phase::connecting, Phase::waitingForHeaders, Phase::midBody), phaseName);

class WorkerDeletion : public CancellationPhase {};

TEST_P (WorkerDeletion, DeletingAnUploadIsPromptAndSilent)
{
    bool called = false;
    auto upload = std::make_unique<ThreadedHttp> ("a=save&did=D1&fdt=x", [&] (juce::String) { called = true; },
                                                  url (endpointPath), HttpLimits::forUpload());

    reachPhase ([&] { return upload->waitForThreadToExit (10000); });

    Elapsed deleting;
    upload.reset();
    expectPrompt (deleting.ms());

    // Pumping gives any result already posted the chance to be delivered, so the check below shows
    // that the callback was dropped.
    pumpMessages (300);
    EXPECT_FALSE (called);
    expectWorkersToEndOnTheirOwn();
}

TEST_P (WorkerDeletion, DeletingAnUpdateCheckIsPromptAndSilent)
{
    bool called = false;
    auto check = std::make_unique<AsyncCheckUpdate> (url ("/products/quorix/editorappversion.txt"), "1.0",
                                                     "Quorix Editor", HttpLimits { 2000, 20000, 1024 * 1024 });
    check->onResult = [&] (int, juce::String) { called = true; };

    reachPhase ([&] { return check->waitForThreadToExit (10000); });

    Elapsed deleting;
    check.reset();
    expectPrompt (deleting.ms());

    pumpMessages (700);
    EXPECT_FALSE (called);
    expectWorkersToEndOnTheirOwn();
}

INSTANTIATE_TEST_SUITE_P (Http, WorkerDeletion,
                          ::testing::Values (Phase::connecting, Phase::waitingForHeaders, Phase::midBody,
                                             Phase::resultPosted),
                          phaseName);

/** A request whose reader, on the worker, holds until the test lets it go. What the reader touches
    is shared with it, as a reader's must be: a cancelled request leaves it running. */
class HeldReader : public ::testing::Test
{
protected:
    // This is shared with the reader through a shared_ptr because a cancelled request leaves the
    // reader running, possibly after the fixture is gone.
    struct Reading
    {
        juce::WaitableEvent started, release;
        std::thread::id callerId;
        std::atomic<bool> onTheCaller { false };
        juce::String text;
    };

    void SetUp() override
    {
        ASSERT_TRUE (server.isRunning());
        server.setUser ("D1", "ann");
        // A phase time-out and a deadline far shorter than the reading.
        request = std::make_unique<HttpTextRequest> (server.endpointUrl() + "?a=find&did=D1", juce::String(),
                                                     HttpLimits { 1000, 2000, 1024 },
                                                     [reading = reading] (const juce::String& text)
                                                     {
                                                         // Shows whether the reader runs on the thread that
                                                         // called perform(); the tests expect it to run on
                                                         // the worker instead.
                                                         reading->onTheCaller = std::this_thread::get_id() == reading->callerId;
                                                         reading->started.signal();
                                                         // A timeout of -1 blocks until the test signals
                                                         // release.
                                                         reading->release.wait (-1);
                                                         reading->text = text;
                                                     });
        caller = std::thread ([this] {
            reading->callerId = std::this_thread::get_id();
            reply = request->perform();
            returned.signal();
        });
        // Every test starts with the reader already blocked inside the reply.
        ASSERT_TRUE (reading->started.wait (15000));
    }

    void TearDown() override
    {
        // The reader is released before joining, because otherwise a caller still waiting on the
        // reader would never return and join would hang.
        reading->release.signal();

        if (caller.joinable())
            caller.join();
    }

    testing_support::CloudTestServer server;
    std::shared_ptr<Reading> reading = std::make_shared<Reading>();
    std::unique_ptr<HttpTextRequest> request;
    juce::WaitableEvent returned;
    juce::String reply;
    std::thread caller;
};

TEST_F (HeldReader, ReleasesTheCallerOnlyOnceTheWholeReplyIsReadHoweverLongItTakes)
{
    // 2500 ms is longer than the 2000 ms given in the limits, so a return here would mean the
    // reading was cut off by a deadline.
    EXPECT_FALSE (returned.wait (2500)) << "the reading is not timed";
    reading->release.signal();
    ASSERT_TRUE (returned.wait (15000));

    EXPECT_EQ (reply, "ann");
    EXPECT_EQ (reading->text, "ann");
    EXPECT_FALSE (reading->onTheCaller.load());
}

TEST_F (HeldReader, ACancelDoesNotWaitForTheReading)
{
    Elapsed cancelling;
    request->cancel();
    EXPECT_TRUE (returned.wait (5000));
    EXPECT_LT (cancelling.ms(), promptMs);
    EXPECT_EQ (reply, cloudErrorMarker);

    // Once the caller has been released, the reader is let go so the detached worker can finish.
    reading->release.signal();
    EXPECT_TRUE (pumpUntil ([] { return HttpTextRequest::getNumWorkersRunning() == 0; }, 15000));
}
} // namespace
