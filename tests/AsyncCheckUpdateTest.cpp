/*
 * Drives AsyncCheckUpdate against a LocalHttpServer on the loopback address and checks the single
 * report it delivers through onResult. Each case builds a checker and runs the message loop until
 * the callback fires. It then compares the reported state and message. The tables expect state 1
 * when the served version is newer than the current one, 2 when it is equal or older, and 0 when
 * the reply cannot be used. Further cases cover HTTP status, body size, a slow server, a refused
 * port, unsupported schemes, the delay before reporting, and destruction while a request is in
 * flight.
 */
#include <gtest/gtest.h>

#include "cloud/AsyncCheckUpdate.h"
#include "support/LocalHttpServer.h"
#include "support/MessageLoop.h"

namespace
{
using testing_support::LocalHttpServer;
using Reply = LocalHttpServer::Reply;

// Records what onResult delivered. calls counts invocations, so a second report would show up.
// state starts at -1 so that a missing report cannot pass for any real state.
struct Outcome
{
    int calls = 0;
    int state = -1;
    juce::String message;
};

/** Runs one check against the given address and waits for its report. */
Outcome check (const juce::String& url, const juce::String& currentVersion, const juce::String& productName,
               int waitMs = 3000)
{
    Outcome outcome;
    // The checker lives only for this call, and the lambda captures outcome by reference, so a
    // report is only seen if it arrives before the function returns.
    AsyncCheckUpdate checker (url, currentVersion, productName);
    checker.onResult = [&] (int state, juce::String message) {
        ++outcome.calls;
        outcome.state = state;
        outcome.message = message;
    };

    // Waits up to waitMs for the first report, then pumps 50 ms more so that a duplicate call is
    // counted before calls is checked.
    testing_support::pumpUntil ([&] { return outcome.calls > 0; }, waitMs);
    testing_support::pumpMessages (50);
    return outcome;
}

// One row of the comparison table: the body the server sends, the version the checker is given,
// and the state expected.
struct VersionCase
{
    const char* remote;
    const char* current;
    int state;
};

class AsyncCheckUpdateVersions : public ::testing::TestWithParam<VersionCase> {};

TEST_P (AsyncCheckUpdateVersions, ComparesNaturally)
{
    const auto& c = GetParam();
    // Every request gets status 200 with the row's body, whatever path was asked for.
    LocalHttpServer server ([&] (auto&) { return Reply { 200, c.remote }; });

    const auto outcome = check (server.url ("/editorappversion.txt"), c.current, "Quorix Editor");
    EXPECT_EQ (outcome.calls, 1);
    EXPECT_EQ (outcome.state, c.state);
}

// Rows show natural ordering. 1.1.10 beats 1.1.9 because parts compare as numbers, and 1.2 beats
// 1.1.9 though it is shorter. A letter suffix makes 1.1.2a newer than 1.1.2 but not the reverse,
// and letter case is ignored. Trailing CR/LF is trimmed, and a hyphen is accepted. A leading
// letter, an inner space or line break, an underscore, markup, an empty body or only whitespace
// gives state 0, as does the long row that is one character longer than the accepted one.
INSTANTIATE_TEST_SUITE_P (Table, AsyncCheckUpdateVersions,
                          ::testing::Values (VersionCase { "1.1.2", "1.1.2", 2 },
                                             VersionCase { "1.1.10", "1.1.9", 1 },
                                             VersionCase { "1.2", "1.1.9", 1 },
                                             VersionCase { "1.1.2a", "1.1.2", 1 },
                                             VersionCase { "1.1.2", "1.1.2a", 2 },
                                             VersionCase { "1.1.2A", "1.1.2a", 2 },
                                             VersionCase { "1.0.9", "1.1.2", 2 },
                                             VersionCase { "2.0-rc1\r\n", "1.1.2", 1 },
                                             VersionCase { "9aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "1.1.2", 1 },
                                             VersionCase { "9aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "1.1.2", 0 },
                                             VersionCase { "<html>Server error</html>", "1.1.2", 0 },
                                             VersionCase { "Not found.", "1.1.2", 0 },
                                             VersionCase { "v2.0", "1.1.2", 0 },
                                             VersionCase { "2.0 beta", "1.1.2", 0 },
                                             VersionCase { "1.0\n2.0", "1.1.2", 0 },
                                             VersionCase { "2.0_1", "1.1.2", 0 },
                                             VersionCase { "", "1.1.2", 0 },
                                             VersionCase { " \r\n ", "1.1.2", 0 }));

TEST (AsyncCheckUpdate, MessagesNameTheRemoteVersionAndProduct)
{
    LocalHttpServer server ([] (const LocalHttpServer::Request& r) {
        // Paths containing "new" get a newer version padded with CR/LF and spaces, and other paths
        // get an equal version with a trailing space. The exact messages below show that the
        // padding is stripped.
        return Reply { 200, r.target.contains ("new") ? "1.1.10\r\n  " : "1.1.3 \r\n" };
    });

    const auto update = check (server.url ("/new"), "1.1.9", "Quorix Editor");
    EXPECT_EQ (update.message, "New update available (version: 1.1.10) for Quorix Editor.\n\n"
                               "Please visit www.tarnowell.com to learn more.");

    // With an empty product name the " for ..." part is dropped and the full stop follows the
    // version directly.
    const auto unnamed = check (server.url ("/new"), "1.0", "");
    EXPECT_TRUE (unnamed.message.startsWith ("New update available (version: 1.1.10).\n\nPlease visit "));

    const auto current = check (server.url ("/same"), "1.1.3", "Quorix Editor");
    EXPECT_EQ (current.state, 2);
    EXPECT_EQ (current.message, "You're up to date.\nVersion: 1.1.3");

    // Three checks ran, so the server must have logged exactly three requests, in order.
    const auto seen = server.requests();
    ASSERT_EQ (seen.size(), 3);
    EXPECT_EQ (seen[0].method, "GET");
    EXPECT_EQ (seen[2].target, "/same");
}

// An error page or a reply that is not the version file must never announce an update.
TEST (AsyncCheckUpdate, OnlyACompleteStatus200AnswerCounts)
{
    // Every non-200 status fails even when the body is a valid newer version. A 2 MiB body of
    // digits at status 200 fails too. In each case onResult still fires once, with state 0 and an
    // empty message.
    const Reply replies[] = {
        { 404, "Not found." },
        { 500, "9.9.9" },
        { 404, "2.0" },
        { 302, "2.0" },
        { 200, juce::String::repeatedString ("9", 2 * 1024 * 1024) },
    };

    for (const auto& reply : replies)
    {
        LocalHttpServer server ([&] (auto&) { return reply; });
        const auto outcome = check (server.url(), "1.1.2", "Quorix Firmware");
        EXPECT_EQ (outcome.calls, 1) << reply.status;
        EXPECT_EQ (outcome.state, 0) << reply.status << " " << reply.body.substring (0, 20);
        EXPECT_EQ (outcome.message, "");
    }
}

// The framework's time-out of 30 s for each phase: a server that takes its time is still heard.
TEST (AsyncCheckUpdate, ASlowServerIsWaitedForAsLongAsTheFrameworkWaits)
{
    // The 6000 in the reply makes this a slow server, and the wait is raised to 30 s so the helper
    // does not give up before the checker does.
    LocalHttpServer server ([] (auto&) { return Reply { 200, "1.2.0", {}, 6000 }; });
    const auto outcome = check (server.url(), "1.1.2", "Quorix Editor", 30000);
    EXPECT_EQ (outcome.calls, 1);
    EXPECT_EQ (outcome.state, 1);
}

TEST (AsyncCheckUpdate, NoConnectionReportsStateZero)
{
    // Binds to port 0 to obtain a free loopback port and then closes it, so the request below goes
    // to a port with no listener.
    juce::StreamingSocket probe;
    probe.createListener (0, "127.0.0.1");
    const auto port = probe.getBoundPort();
    probe.close();

    const auto outcome = check ("http://127.0.0.1:" + juce::String (port) + "/v.txt", "1.1.2", "Quorix Editor");
    EXPECT_EQ (outcome.calls, 1);
    EXPECT_EQ (outcome.state, 0);
    EXPECT_EQ (outcome.message, "");
}

TEST (AsyncCheckUpdate, AnAddressWithoutHttpNeverReports)
{
    // Empty, non-HTTP and upper-case HTTP addresses get no callback at all within 700 ms, unlike a
    // refused connection, which reports state 0.
    for (auto* url : { "", "ftp://127.0.0.1/v.txt", "HTTP://127.0.0.1/v.txt" })
        EXPECT_EQ (check (url, "1.1.2", "Quorix Editor", 700).calls, 0) << url;
}

TEST (AsyncCheckUpdate, ReportsHalfASecondAfterTheAnswer)
{
    LocalHttpServer server ([] (auto&) { return Reply { 200, "1.1.2" }; });
    bool called = false;
    AsyncCheckUpdate checker (server.url(), "1.1.2", "Quorix Editor");
    checker.onResult = [&] (int, juce::String) { called = true; };

    ASSERT_TRUE (testing_support::pumpUntil ([&] { return server.requests().size() == 1; }));
    // Marks when the server logged the request. The report must come at least 400 ms after that,
    // which leaves a margin below the half second in the test name.
    const auto answered = juce::Time::getMillisecondCounter();

    // A busy machine can only make the report later, never sooner.
    ASSERT_TRUE (testing_support::pumpUntil ([&] { return called; }, 3000));
    EXPECT_GE (juce::Time::getMillisecondCounter() - answered, 400u);
}

TEST (AsyncCheckUpdate, DeletingItMidRequestStopsPromptlyAndReportsNothing)
{
    // The server holds its reply for 5 s, so the checker is still mid-request when it is
    // destroyed.
    LocalHttpServer server ([] (auto&) { return Reply { 200, "9.9", {}, 5000 }; });
    bool called = false;
    auto checker = std::make_unique<AsyncCheckUpdate> (server.url(), "1.1.2", "Quorix Editor");
    checker->onResult = [&] (int, juce::String) { called = true; };

    ASSERT_TRUE (testing_support::pumpUntil ([&] { return server.requests().size() == 1; }));

    const auto start = juce::Time::getMillisecondCounter();
    checker.reset();
    // Destruction must return within 600 ms even though the reply is still seconds away.
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 600u);

    // Runs the loop past the report delay, so a late callback from the destroyed checker would be
    // seen.
    testing_support::pumpMessages (700);
    EXPECT_FALSE (called);
}
} // namespace
