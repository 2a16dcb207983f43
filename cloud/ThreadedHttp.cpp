#include "cloud/ThreadedHttp.h"

ThreadedHttp::ThreadedHttp (const juce::String& postBodyToSend, std::function<void (juce::String)> resultCallback,
                            const juce::String& urlToUse)
    : juce::Thread ("ThreadedHttp"),
      url (urlToUse),
      postBody (postBodyToSend),
      onResult (std::move (resultCallback)),
      request (url, postBody, timeoutMs)
{
    addActionListener (this);
    startThread();
}

ThreadedHttp::~ThreadedHttp()
{
    // Cancelling first lets the thread end at once; killing it mid-request would leave curl's
    // state behind, so it is always waited for.
    signalThreadShouldExit();
    request.cancel();
    stopThread (-1);
    removeActionListener (this);
}

void ThreadedHttp::run()
{
    const auto result = request.perform();

    if (! threadShouldExit())
        sendActionMessage (result);
}

void ThreadedHttp::actionListenerCallback (const juce::String& message)
{
    if (onResult != nullptr)
        onResult (message);
}
