#include "cloud/AsyncCheckUpdate.h"

namespace
{
const juce::String makerWebAddress ("www.tarnowell.com");

// The framework's own per-phase default; the request is cancelled when the check is deleted.
constexpr int requestTimeoutMs = 30000;
} // namespace

AsyncCheckUpdate::AsyncCheckUpdate (const juce::String& urlToAsk, const juce::String& runningVersion,
                                    const juce::String& productName)
    : juce::Thread ("AsyncCheckUpdate"),
      currentVersion (runningVersion),
      productSuffix (productName.isEmpty() ? juce::String() : " for " + productName),
      url (urlToAsk),
      request (url, {}, requestTimeoutMs)
{
    startThread (juce::Thread::Priority::background);
}

AsyncCheckUpdate::~AsyncCheckUpdate()
{
    // Cancelling lets the thread end at once instead of being killed mid-request.
    signalThreadShouldExit();
    request.cancel();
    stopThread (-1);
    stopTimer();
}

void AsyncCheckUpdate::run()
{
    if (url.isEmpty() || ! url.contains ("http"))
        return;

    const auto remote = request.readBodyOfAnyStatus().removeCharacters ("\r\n").trim();

    if (threadShouldExit())
        return;

    state = 0;

    if (remote.isNotEmpty())
    {
        if (remote.compareNatural (currentVersion) <= 0)
        {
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

    startTimer (500);
}

void AsyncCheckUpdate::timerCallback()
{
    stopTimer();

    if (onResult != nullptr)
        onResult (state, message);
}
