/*
 * Tests the two HTTP paths against local servers: httpGetText, a blocking GET that returns the
 * reply text, and ThreadedHttp, a worker that GETs or POSTs and reports its result through a
 * callback on the message thread. Each test starts a server, makes the call, then compares the
 * reply with the requests the server logged. The tests cover query escaping, status handling,
 * redirects, time-outs, broken or oversized transfers and early deletion of the worker. Every
 * failure is expected to come back as cloudErrorMarker, never as a partial text.
 */
#include <gtest/gtest.h>

#include "cloud/CloudProtocol.h"
#include "cloud/HttpTextRequest.h"
#include "cloud/ThreadedHttp.h"
#include "support/CloudTestServer.h"
#include "support/LocalHttpServer.h"
#include "support/MessageLoop.h"

namespace
{
using testing_support::LocalHttpServer;
using Reply = LocalHttpServer::Reply;

// Port 0 makes the system pick a free port; once the listener is closed, nothing normally listens
// there, so a connection to the returned address is refused at once.
juce::String refusedUrl()
{
    juce::StreamingSocket probe;
    probe.createListener (0, "127.0.0.1");
    const auto port = probe.getBoundPort();
    probe.close();
    return "http://127.0.0.1:" + juce::String (port) + "/cloud.asp";
}

// Starts counting when constructed. The unsigned subtraction in ms() still gives the right span if
// the millisecond counter wraps between the two readings.
struct Elapsed
{
    juce::uint32 start = juce::Time::getMillisecondCounter();
    juce::uint32 ms() const { return juce::Time::getMillisecondCounter() - start; }
};

// The server logs each raw request target, so these checks see the query exactly as it was sent.
// "=" becomes %3D, a blank and "+" both become %20, and "&" becomes %26, each escaped once and not
// twice.
TEST (HttpGetText, SendsTheQueryEscapedOnce)
{
    LocalHttpServer server ([] (auto&) { return Reply { 200, "ann" }; });
    const CloudRequests requests (server.url());

    EXPECT_EQ (httpGetText (requests.findUrl ("ab==")), "ann");
    httpGetText (requests.loadUrl ("a b+c&x", 7));
    httpGetText (requests.findUrl (""));
    httpGetText (requests.listUrl (CloudFileType::MidiMap));

    const auto seen = server.requests();
    ASSERT_EQ (seen.size(), 4);
    EXPECT_EQ (seen[0].method, "GET");
    EXPECT_EQ (seen[0].target, "/cloud.asp?a=find&did=ab%3D%3D");
    EXPECT_EQ (seen[1].target, "/cloud.asp?a=load&did=a%20b%20c%26x&fid=7");
    EXPECT_EQ (seen[2].target, "/cloud.asp?a=find&did") << "an empty value goes out as the bare name";
    // The list query carries the file type as its number, 2 for MidiMap.
    EXPECT_EQ (seen[3].target, "/cloud.asp?a=list&ftp=2");
    EXPECT_EQ (seen[0].body, "");
}

// A 204 with an empty body still gives the marker, while a 200 with an empty body gives "". So
// only the status, not the body, decides whether the call succeeded.
TEST (HttpGetText, OnlyStatus200GivesTheBody)
{
    struct Case { Reply reply; const char* expected; };
    const Case cases[] = {
        { { 200, "<FILELIST/>" }, "<FILELIST/>" },
        { { 200, "" }, "" },
        { { 404, "Not here" }, "***ERROR***" },
        { { 500, "ann" }, "***ERROR***" },
        { { 204, "" }, "***ERROR***" },
    };

    for (const auto& c : cases)
    {
        LocalHttpServer server ([&] (auto&) { return c.reply; });
        EXPECT_EQ (httpGetText (server.url()), c.expected) << "status " << c.reply.status;
    }
}

// The server redirects /n to /n+1 until n reaches hops. With hops 5 the path /0 → /1 → … → /5
// takes five redirects and ends in "final", and with 6 the sixth redirect is one too many.
TEST (HttpGetText, FollowsUpToFiveRedirects)
{
    for (const auto hops : { 5, 6 })
    {
        LocalHttpServer server ([hops] (const LocalHttpServer::Request& r) {
            const auto step = r.target.fromLastOccurrenceOf ("/", false, false).getIntValue();
            return step < hops ? Reply { 302, "", "/" + juce::String (step + 1) } : Reply { 200, "final" };
        });

        EXPECT_EQ (httpGetText (server.url ("/0")), hops <= 5 ? "final" : "***ERROR***") << hops << " hops";
    }
}

// A refused connection must fail within a second. The silent server answers only after 5000 ms, so
// the call has to give up on its own time-out, and 2500 ms leaves slack over the 1000 ms limit.
TEST (HttpGetText, FailuresGiveTheErrorMarkerQuickly)
{
    Elapsed refused;
    EXPECT_EQ (httpGetText (refusedUrl()), cloudErrorMarker);
    EXPECT_LT (refused.ms(), 1000u);

    LocalHttpServer silent ([] (auto&) { return Reply { 200, "late", {}, 5000 }; });
    Elapsed timedOut;
    EXPECT_EQ (httpGetText (silent.url()), cloudErrorMarker);
    EXPECT_LT (timedOut.ms(), 2500u) << "the 1000 ms time-out, whether or not the network library applies it";
}

// The callback asserts it runs on the message thread. After the first result, 50 more ms of
// pumping make sure no second result follows, so the array holds exactly one entry.
TEST (ThreadedHttp, PostsTheBodyAndReportsOnTheMessageThread)
{
    LocalHttpServer server ([] (auto&) { return Reply { 200, "Your file was saved." }; });
    const auto body = CloudRequests::saveBody ("id==", "ann", CloudFileType::Program, "Pad", "a b&c", "<P/>");

    juce::StringArray results;
    ThreadedHttp upload (body, [&] (juce::String result) {
        EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
        results.add (result);
    }, server.url());

    ASSERT_TRUE (testing_support::pumpUntil ([&] { return ! results.isEmpty(); }));
    testing_support::pumpMessages (50);
    EXPECT_EQ (results, juce::StringArray ("Your file was saved."));

    const auto seen = server.requests();
    ASSERT_EQ (seen.size(), 1);
    EXPECT_EQ (seen[0].method, "POST");
    EXPECT_EQ (seen[0].target, "/cloud.asp");
    EXPECT_EQ (seen[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ (seen[0].body, body);
}

// An empty body is what selects GET; any body turns the request into a POST.
TEST (ThreadedHttp, AnEmptyBodyMakesAGet)
{
    LocalHttpServer server ([] (auto&) { return Reply { 200, "" }; });
    std::optional<juce::String> result;
    ThreadedHttp request ({}, [&] (juce::String r) { result = r; }, server.url());

    ASSERT_TRUE (testing_support::pumpUntil ([&] { return result.has_value(); }));
    EXPECT_EQ (*result, "");
    EXPECT_EQ (server.requests()[0].method, "GET");
}

// Pumps for up to 3000 ms, because the result only arrives through the message loop.
TEST (ThreadedHttp, ARefusedConnectionReportsTheErrorMarker)
{
    std::optional<juce::String> result;
    ThreadedHttp upload ("a=save", [&] (juce::String r) { result = r; }, refusedUrl());

    ASSERT_TRUE (testing_support::pumpUntil ([&] { return result.has_value(); }, 3000));
    EXPECT_EQ (*result, cloudErrorMarker);
}

// The wait ensures the worker is blocked inside the request before it is destroyed. Destruction
// must take under 600 ms even though the server holds its reply for 5000 ms. The 200 ms of pumping
// afterwards would deliver any callback already posted, and none may arrive.
TEST (ThreadedHttp, DeletingItMidRequestStopsPromptlyAndReportsNothing)
{
    LocalHttpServer server ([] (auto&) { return Reply { 200, "late", {}, 5000 }; });
    bool called = false;
    auto upload = std::make_unique<ThreadedHttp> ("a=save", [&] (juce::String) { called = true; }, server.url());

    ASSERT_TRUE (testing_support::pumpUntil ([&] { return server.requests().size() == 1; }));

    Elapsed stopping;
    upload.reset();
    EXPECT_LT (stopping.ms(), 600u);

    testing_support::pumpMessages (200);
    EXPECT_FALSE (called);
}

// A reply counts only when it arrived whole, in time and within its size cap; everything else is
// the error marker, never a partial text that a caller would take as the answer. A silence fails
// within the per-phase time-out; a body that keeps coming, however slowly, is not a silence.
struct TransferCase
{
    // Used as the parameterised test's name, so each case shows up by this text.
    const char* name;
    // Name of the fault the test server is told to stage.
    const char* fault;
    // Settings for the fault, copied into a NamedValueSet before being passed to setFault.
    std::vector<std::pair<const char*, int>> options;
    HttpLimits limits;
    int expectedBytes; // -1: the error marker
    juce::uint32 withinMs = 0; // 0: the deadline, with some slack
};

class BrokenTransfers : public ::testing::TestWithParam<TransferCase> {};

TEST_P (BrokenTransfers, OnlyAWholeTimelyReplyWithinItsCapCounts)
{
    const auto& c = GetParam();
    testing_support::CloudTestServer server;
    ASSERT_TRUE (server.isRunning());

    juce::NamedValueSet options;

    for (const auto& [name, value] : c.options)
        options.set (name, value);

    server.setFault (c.fault, options);

    Elapsed elapsed;
    const auto reply = httpGetText (CloudRequests (server.endpointUrl()).listUrl (CloudFileType::Program), c.limits);

    if (c.expectedBytes < 0)
        EXPECT_EQ (reply, cloudErrorMarker);
    else
        EXPECT_EQ (reply.getNumBytesAsUTF8(), (size_t) c.expectedBytes);

    // Unless a case gives its own bound, the call must end within its deadline plus 1500 ms of
    // slack.
    EXPECT_LT (elapsed.ms(), c.withinMs > 0 ? c.withinMs : (juce::uint32) c.limits.deadlineMs + 1500u);
}

// Passed to the drip cases, where 2000 bytes overrun these limits but 300 bytes at 1000 bytes per
// second fit inside them.
const HttpLimits quick { 1000, 1500, 1024 * 1024 };

// The oversized list is built from whole FILE elements of 84 bytes between <FILELIST> and </FILELIST>.
int fileListBytes (int size) { return 21 + (size - 21) / 84 * 84; }

// The same 3 MiB list passes under forFileList but fails under forQuery, so the query cap is the
// smaller one. "slowLongerThanAPhase" sends 300 bytes at 150 bytes per second, about 2 s of steady
// flow, and still succeeds. The two silence cases must fail within 2500 ms, well before the 8000
// ms delay ends.
INSTANTIATE_TEST_SUITE_P (
    Http, BrokenTransfers,
    ::testing::Values (
        TransferCase { "bodyCutShort", "truncated", {}, HttpLimits::forQuery(), -1 },
        TransferCase { "headersThenSilence", "silence", {}, HttpLimits::forQuery(), -1, 2500 },
        TransferCase { "headersLate", "delay", { { "ms", 8000 } }, HttpLimits::forQuery(), -1, 2500 },
        TransferCase { "dripPastTheDeadline", "drip", { { "size", 2000 } }, quick, -1 },
        TransferCase { "slowButInTime", "drip", { { "size", 300 }, { "bytesPerSecond", 1000 } }, quick, 300 },
        TransferCase { "slowLongerThanAPhase", "drip", { { "size", 300 }, { "bytesPerSecond", 150 } },
                       HttpLimits::forQuery(), 300 },
        TransferCase { "listOverItsCap", "oversized", { { "size", 5 * 1024 * 1024 } }, HttpLimits::forFileList(), -1 },
        TransferCase { "listUnderItsCap", "oversized", { { "size", 3 * 1024 * 1024 } }, HttpLimits::forFileList(),
                       fileListBytes (3 * 1024 * 1024) },
        TransferCase { "queryOverItsCap", "oversized", { { "size", 3 * 1024 * 1024 } }, HttpLimits::forQuery(), -1 },
        TransferCase { "errorPage", "html", {}, HttpLimits::forQuery(), -1 },
        TransferCase { "redirectLoop", "redirectLoop", {}, HttpLimits::forQuery(), -1 },
        TransferCase { "refused", "refuse", {}, HttpLimits::forQuery(), -1 }),
    [] (const auto& param) { return std::string (param.param.name); });

/** Uploads through the worker within the given limits; the reply and how long it took. */
std::pair<juce::String, juce::uint32> uploadTo (const juce::String& url, const juce::String& body, HttpLimits limits)
{
    // Stays empty if no callback arrives within 40000 ms, and the returned "(no reply)" then shows
    // up in the failed assertion. The worker is destroyed on return, after its reply or the
    // timeout.
    std::optional<juce::String> reply;
    Elapsed elapsed;
    ThreadedHttp worker (body, [&] (juce::String r) { reply = r; }, url, limits);
    testing_support::pumpUntil ([&] { return reply.has_value(); }, 40000);
    return { reply.value_or ("(no reply)"), elapsed.ms() };
}

// Only 307 and 308 let the POST be repeated with its body. For 301, 302 and 303 the worker must
// fail without sending a second request, and within a second. The followed request reaches the
// ordinary endpoint, which answers "File uploaded." and stores one file.
TEST (ThreadedHttp, ARedirectedUploadKeepsItsBodyOrFailsAtOnce)
{
    const auto body = CloudRequests::saveBody ("D+1", "ann", CloudFileType::Program, "Pad", "", "<P/>");

    for (const auto status : { 301, 302, 303, 307, 308 })
    {
        testing_support::CloudTestServer server;
        ASSERT_TRUE (server.isRunning());
        server.setFault ("redirect", { { "status", status } }, 1);

        const auto [reply, ms] = uploadTo (server.endpointUrl(), body, HttpLimits::forUpload());
        const auto log = server.requests();
        const auto keepsTheBody = status == 307 || status == 308;

        if (keepsTheBody)
        {
            EXPECT_EQ (reply, "File uploaded.") << status;
            ASSERT_EQ (log.size(), 2) << status;
            EXPECT_EQ (log[1].method, "POST");
            EXPECT_EQ (log[1].path, "/moved/Products/Quorix/cloud/cloud.asp");
            EXPECT_EQ (log[1].body, body);
            EXPECT_EQ (server.files().size(), 1);
        }
        else
        {
            EXPECT_EQ (reply, cloudErrorMarker) << status;
            EXPECT_EQ (log.size(), 1) << status << ": nothing is sent without its body";
            EXPECT_LT (ms, 1000u) << status;
        }
    }
}

TEST (ThreadedHttp, AnUploadRedirectedToAnAddressWithAQueryIsPostedThereWithItsBodyUnchanged)
{
    struct Case
    {
        int status;
        // The placeholder is replaced with the server's own address before the fault is staged.
        const char* location;  // "{origin}" stands for the server's "//127.0.0.1:port"
        const char* sentPath;  // nullptr: the upload fails without following
        const char* sentQuery;
    };

    // Each query must arrive byte for byte, including %2B, "+" and %7e, and a fragment such as
    // "#part" is dropped. "?k=v" keeps the original path, and "cloud.asp?k=v" resolves against its
    // directory. A blank in the location or a scheme other than http makes the worker fail without
    // following.
    const Case cases[] = {
        { 307, "/moved/Products/Quorix/cloud/cloud.asp?x=1&y=a%2Bb+c", "/moved/Products/Quorix/cloud/cloud.asp", "x=1&y=a%2Bb+c" },
        { 308, "/moved/Products/Quorix/cloud/cloud.asp?token", "/moved/Products/Quorix/cloud/cloud.asp", "token" },
        { 307, "/moved/Products/Quorix/cloud/cloud.asp?k=%7e&k=", "/moved/Products/Quorix/cloud/cloud.asp", "k=%7e&k=" },
        { 308, "http:{origin}/moved/Products/Quorix/cloud/cloud.asp?k=v#part", "/moved/Products/Quorix/cloud/cloud.asp", "k=v" },
        { 307, "{origin}/moved/Products/Quorix/cloud/cloud.asp?k=v", "/moved/Products/Quorix/cloud/cloud.asp", "k=v" },
        { 308, "?k=v", "/Products/Quorix/cloud/cloud.asp", "k=v" },
        { 307, "cloud.asp?k=v", "/Products/Quorix/cloud/cloud.asp", "k=v" },
        { 307, "/moved/Products/Quorix/cloud/cloud.asp?k=a b", nullptr, nullptr }, // no blank in a request line
        { 307, "ftp:{origin}/moved/Products/Quorix/cloud/cloud.asp", nullptr, nullptr },
    };

    const auto body = CloudRequests::saveBody ("D+1==", "ann", CloudFileType::Program, "Pad (2)", "a b&c", "<P a=\"1\"/>");
    // Compared as raw bytes, so a re-encoded body would not pass as equal.
    const juce::MemoryBlock bodyBytes (body.toRawUTF8(), body.getNumBytesAsUTF8());

    for (const auto& c : cases)
    {
        testing_support::CloudTestServer server;
        ASSERT_TRUE (server.isRunning());
        const auto location = juce::String (c.location).replace ("{origin}", "//127.0.0.1:" + juce::String (server.getPort()));
        server.setFault ("redirect", { { "status", c.status }, { "location", location } }, 1);

        const auto [reply, ms] = uploadTo (server.endpointUrl(), body, HttpLimits::forUpload());
        const auto log = server.requests();

        if (c.sentPath == nullptr)
        {
            EXPECT_EQ (reply, cloudErrorMarker) << location;
            EXPECT_EQ (log.size(), 1) << location;
            EXPECT_LT (ms, 1000u) << location;
            continue;
        }

        ASSERT_EQ (log.size(), 2) << location;
        EXPECT_EQ (log[1].method, "POST");
        EXPECT_EQ (log[1].path, c.sentPath);
        EXPECT_EQ (log[1].query, c.sentQuery);
        EXPECT_TRUE (log[1].bodyBytes == bodyBytes) << location << ": " << log[1].bodyBytes.toString();
        // The second POST must declare the same length as the body it carries.
        EXPECT_EQ (log[1].contentLength, juce::String ((int) bodyBytes.getSize())) << location;
        EXPECT_TRUE (log[0].bodyBytes == bodyBytes) << location << ": " << log[0].bodyBytes.toString();
        EXPECT_EQ (reply, "File uploaded.") << location;
    }
}

// The dripped reply cannot finish within these limits, so the worker must report the marker in
// under 3000 ms rather than wait for the whole body.
TEST (ThreadedHttp, AnUploadPastItsDeadlineFails)
{
    testing_support::CloudTestServer server;
    ASSERT_TRUE (server.isRunning());
    server.setFault ("drip", { { "size", 4000 } });

    const auto [reply, ms] = uploadTo (server.endpointUrl(), "a=save&fdt=x", { 2000, 1500, 1024 * 1024 });
    EXPECT_EQ (reply, cloudErrorMarker);
    EXPECT_LT (ms, 3000u);
}
} // namespace
