#include "cloud/HttpTextRequest.h"

#include "cloud/CloudProtocol.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace
{
constexpr int maxRedirects = 5;
// At the slowest rate the framework's curl transfer accepts (100 bytes a second) a read this small
// still returns well within the shortest per-phase time-out.
constexpr int minReadBytes = 64;
constexpr int maxReadBytes = 64 * 1024;
constexpr juce::uint32 fastReadMs = 20;

std::atomic<int> workersRunning { 0 };
std::atomic<int> statusAtExit { 0 };

bool isRedirectKeepingTheBody (int status)
{
    return status == 307 || status == 308;
}

/** Printable ASCII without the blank: what may go into a request line as it is. */
bool isVisibleAscii (const juce::String& text)
{
    for (const auto c : text)
        if (c <= ' ' || c > '~')
            return false;

    return true;
}

/** The scheme of an absolute address, such as "https"; empty for a reference relative to another. */
juce::String schemeOf (const juce::String& reference)
{
    const auto colon = reference.indexOfChar (':');
    const auto pathStart = reference.indexOfAnyOf ("/?");

    if (colon <= 0 || (pathStart >= 0 && pathStart < colon))
        return {};

    const auto scheme = reference.substring (0, colon);
    const auto isScheme = juce::CharacterFunctions::isLetter (scheme[0])
                       && scheme.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
    return isScheme ? scheme : juce::String();
}

/** The address a redirect's Location points to, seen from the address that answered with it,
    without its fragment, which is never sent. Empty unless it is an http or https address of
    visible ASCII characters only: it goes into the request line as it is, its query unchanged. */
juce::String resolveLocation (const juce::String& from, const juce::String& location)
{
    const auto reference = location.upToFirstOccurrenceOf ("#", false, false);

    if (reference.isEmpty() || ! isVisibleAscii (reference))
        return {};

    if (const auto scheme = schemeOf (reference); scheme.isNotEmpty())
        return scheme.equalsIgnoreCase ("http") || scheme.equalsIgnoreCase ("https") ? reference : juce::String();

    const auto scheme = from.upToFirstOccurrenceOf ("://", false, false);
    const auto afterScheme = from.fromFirstOccurrenceOf ("://", false, false);
    const auto origin = scheme + "://" + afterScheme.upToFirstOccurrenceOf ("/", false, false);
    const auto path = afterScheme.fromFirstOccurrenceOf ("/", true, false).upToFirstOccurrenceOf ("?", false, false);

    if (reference.startsWith ("//"))
        return scheme + ":" + reference;

    if (reference.startsWithChar ('/'))
        return origin + reference;

    if (reference.startsWithChar ('?'))
        return origin + path + reference;

    return origin + path.upToLastOccurrenceOf ("/", true, false) + reference;
}
} // namespace

struct HttpTextRequest::Exchange : private juce::WebInputStream::Listener
{
    Exchange (const juce::String& u, const juce::String& body, HttpLimits l, ReplyReader reader)
        : url (u), postBody (body), limits (l), readReply (std::move (reader))
    {
    }

    void start()
    {
        startedAt = juce::Time::getMillisecondCounter();
        lastProgressAt = startedAt;
    }

    /** Waits for the worker's outcome, a cancellation, the deadline or a silence longer than the
        per-phase time-out, whichever comes first: the network library may not apply its time-outs
        (Wine's WinINet applies neither the connect nor the receive time-out), so a failure must
        not wait for it. Once the whole reply is in, only the reader is left, which is local work
        of a bounded size: it is waited for without a limit. */
    void waitForOutcome()
    {
        for (;;)
        {
            if (reading.load())
            {
                wake.wait (-1);
                return;
            }

            const auto now = juce::Time::getMillisecondCounter();
            const auto sinceStart = (int) (now - startedAt);
            const auto silence = (int) (now - lastProgressAt.load());

            if (sinceStart >= limits.deadlineMs || silence >= limits.phaseTimeoutMs)
            {
                // Under the lock, so that the worker either has begun reading or never will.
                const juce::ScopedLock sl (lock);

                if (finished || ! reading)
                {
                    if (! finished)
                        cancelled = true;

                    return;
                }

                continue;
            }

            if (wake.wait (juce::jmin (limits.deadlineMs - sinceStart, limits.phaseTimeoutMs - silence)))
                return;
        }
    }

    /** The worker's whole job: fetch, then hand the outcome over and wake the waiting caller. */
    void run()
    {
        auto reply = fetch();

        if (reply.has_value() && readReply != nullptr)
        {
            {
                // A caller that has given up gets no reply unread.
                const juce::ScopedLock sl (lock);

                if (shouldStop())
                    reply.reset();
                else
                    reading = true;
            }

            if (reply.has_value())
                readReply (*reply);
        }

        {
            const juce::ScopedLock sl (lock);
            result = std::move (reply);
            finished = true;
        }

        wake.signal();
    }

    bool shouldStop() const
    {
        return cancelled.load() || juce::Time::getMillisecondCounter() - startedAt > (juce::uint32) limits.deadlineMs;
    }

    void noteProgress() { lastProgressAt = juce::Time::getMillisecondCounter(); }

    bool postDataSendProgress (juce::WebInputStream&, int, int) override
    {
        noteProgress();
        return ! shouldStop();
    }

    std::optional<juce::String> fetch()
    {
        const auto isPost = postBody.isNotEmpty();
        auto address = url;

        for (int hop = 0; hop <= maxRedirects && ! shouldStop(); ++hop)
        {
            // A POST goes to the address exactly as given, query included, with the body alone: the
            // framework would otherwise take the query apart and append it to the body.
            const auto target = isPost ? juce::URL::createWithoutParsing (address).withPOSTData (postBody) : juce::URL (address);
            juce::WebInputStream stream (target, false);
            stream.withConnectionTimeout (juce::jmin (limits.phaseTimeoutMs, limits.deadlineMs));
            // A POST redirected with 301, 302 or 303 would go on as a GET that still announces the body's length.
            stream.withNumRedirectsToFollow (isPost ? 0 : maxRedirects);

            if (! stream.connect (this) || shouldStop())
                return {};

            noteProgress();

            const auto status = stream.getStatusCode();

            if (isPost && isRedirectKeepingTheBody (status))
            {
                address = resolveLocation (address, stream.getResponseHeaders()["Location"].trim());

                if (address.isEmpty())
                    return {};

                continue;
            }

            return status == 200 ? readBody (stream) : std::nullopt;
        }

        return {};
    }

    /** The whole body, or nothing when it is cut short, too long, late or no longer wanted. */
    std::optional<juce::String> readBody (juce::WebInputStream& stream)
    {
        const auto announced = stream.getTotalLength();

        if (announced > limits.maxReplyBytes)
            return {};

        juce::MemoryOutputStream body;
        std::vector<char> buffer (maxReadBytes);
        // The stream's read waits until it has filled the whole request: reads stay small while the
        // body comes slowly, so that the deadline and a cancellation are checked and progress is
        // seen often, and grow while it comes fast, since every read also moves what the stream
        // still holds.
        int readSize = minReadBytes;

        while (! stream.isExhausted())
        {
            if (shouldStop())
                return {};

            const auto readStart = juce::Time::getMillisecondCounter();
            const auto got = stream.read (buffer.data(), readSize);

            if (got <= 0)
                break;

            noteProgress();

            if (body.getDataSize() + (size_t) got > (size_t) limits.maxReplyBytes)
                return {};

            body.write (buffer.data(), (size_t) got);
            const auto fast = juce::Time::getMillisecondCounter() - readStart < fastReadMs;
            readSize = fast ? juce::jmin (readSize * 2, maxReadBytes) : minReadBytes;
        }

        if (stream.isError() || shouldStop() || (announced >= 0 && (juce::int64) body.getDataSize() != announced))
            return {};

        return body.toString();
    }

    const juce::String url, postBody;
    const HttpLimits limits;
    const ReplyReader readReply;
    std::atomic<bool> reading { false }; // set under the lock
    juce::uint32 startedAt = 0;
    std::atomic<juce::uint32> lastProgressAt { 0 };

    std::atomic<bool> cancelled { false };
    juce::WaitableEvent wake { true };

    juce::CriticalSection lock;
    bool finished = false;
    std::optional<juce::String> result;
};

HttpTextRequest::HttpTextRequest (const juce::String& url, const juce::String& postBody, HttpLimits limits,
                                  ReplyReader readReply)
    : exchange (std::make_shared<Exchange> (url, postBody, limits, std::move (readReply)))
{
}

HttpTextRequest::~HttpTextRequest()
{
    cancel();
}

juce::String HttpTextRequest::perform()
{
    // An address of no web server (none was given) reaches nothing: no worker is started for it.
    if (exchange->cancelled.load() || ! (exchange->url.startsWithIgnoreCase ("http://") || exchange->url.startsWithIgnoreCase ("https://")))
        return cloudErrorMarker;

    exchange->start();
    ++workersRunning;

    // The worker holds the exchange, so it can outlive this object once cancelled. It is a plain
    // detached thread: the framework's self-deleting launched thread can end, and free the lock its
    // launch still holds, before the launch returns.
    try
    {
        std::thread ([worker = exchange]() mutable {
            worker->run();
            // Counted as running until everything it holds, the reader's results too, is gone.
            worker.reset();
            --workersRunning;
        }).detach();
    }
    catch (const std::system_error&)
    {
        --workersRunning;
        return cloudErrorMarker;
    }

    exchange->waitForOutcome();

    const juce::ScopedLock sl (exchange->lock);

    if (exchange->cancelled.load() || ! exchange->finished)
    {
        exchange->cancelled = true;
        return cloudErrorMarker;
    }

    return exchange->result.value_or (cloudErrorMarker);
}

void HttpTextRequest::cancel()
{
    exchange->cancelled = true;
    exchange->wake.signal();
}

int HttpTextRequest::getNumWorkersRunning() noexcept
{
    return workersRunning.load();
}

void HttpTextRequest::keepWhatWorkersTouchAtExit (int exitStatus)
{
    statusAtExit = exitStatus;

    // Registered once, at the first call. Exit runs its handlers and static destructors in the
    // reverse order of their making, so this one runs before the teardown of everything a running
    // worker has made or used.
    [[maybe_unused]] static const auto registered = std::atexit ([]
    {
        if (workersRunning.load() > 0)
        {
            std::fflush (nullptr);
            std::_Exit (statusAtExit.load());
        }
    });
}

juce::String httpGetText (const juce::String& url, HttpLimits limits)
{
    return HttpTextRequest (url, {}, limits).perform();
}
