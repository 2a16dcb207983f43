/*
 * Runs a single version query on its own thread, started by the constructor, and hands the outcome
 * to the message thread through a 500 ms timer, so onResult is never called on the worker. run
 * classifies the trimmed reply with isVersionText and isNewer and stores state and message;
 * timerCallback reads them there. The destructor cancels the request and joins the thread before
 * stopping the timer.
 */
#include "cloud/AsyncCheckUpdate.h"

#include "base/WorkerPriority.h"
#include "cloud/CloudProtocol.h"

namespace
{
const juce::String makerWebAddress ("www.tarnowell.com");
} // namespace

AsyncCheckUpdate::AsyncCheckUpdate (const juce::String& urlToAsk, const juce::String& runningVersion,
                                    const juce::String& productName, HttpLimits limits)
    : juce::Thread ("AsyncCheckUpdate"),
      currentVersion (runningVersion),
      productSuffix (productName.isEmpty() ? juce::String() : " for " + productName),
      url (urlToAsk),
      request (url, {}, limits)
{
    // The thread starts here, but onResult is read only in timerCallback, at least 500 ms after
    // the reply, so setting it right after construction is in time.
    startThread (workerPriority);
}

AsyncCheckUpdate::~AsyncCheckUpdate()
{
    // The cancelled request releases run at once; its network worker ends on its own.
    signalThreadShouldExit();
    request.cancel();
    // A timeout of -1 waits with no limit, which is bearable only because the request was
    // cancelled just above.
    stopThread (-1);
    stopTimer();
}

void AsyncCheckUpdate::run()
{
    // For such an address no timer starts, so onResult is never called.
    if (url.isEmpty() || ! url.contains ("http"))
        return;

    const auto reply = request.perform();

    if (threadShouldExit())
        return;

    const auto remote = reply.trim();
    // With the error marker or a reply that is no version text, state stays 0 and message stays
    // empty, and that is what gets reported.
    state = 0;

    // The marker is compared with the untrimmed reply, the version test with the trimmed one.
    if (reply != cloudErrorMarker && isVersionText (remote))
    {
        if (! isNewer (remote, currentVersion))
        {
            // Equal versions compare as 0 in isNewer, so they count as up to date.
            state = 2;
            message = "You're up to date.\nVersion: " + remote;
        }
        else
        {
            state = 1;
            message = "New update available (version: " + remote + ")" + productSuffix
                      + ".\n\nPlease visit " + makerWebAddress + " to learn more.";
        }
    }

    // The timer is started from the worker thread, but JUCE timers call back on the message
    // thread.
    startTimer (500);
}

bool AsyncCheckUpdate::isVersionText (const juce::String& text)
{
    const auto version = text.trim();

    return version.isNotEmpty() && version.getNumBytesAsUTF8() <= 32
           && juce::CharacterFunctions::isDigit (version[0])
           && version.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-");
}

bool AsyncCheckUpdate::isNewer (const juce::String& published, const juce::String& running)
{
    return published.compareNatural (running) > 0;
}

void AsyncCheckUpdate::timerCallback()
{
    stopTimer();

    if (onResult != nullptr)
        onResult (state, message);
}
