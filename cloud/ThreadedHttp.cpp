/*
 * Runs one HttpTextRequest on a thread of its own and returns its text to the message thread as an
 * action message, so that onResult runs there.
 */
#include "cloud/ThreadedHttp.h"

ThreadedHttp::ThreadedHttp (const juce::String& postBodyToSend, std::function<void (juce::String)> resultCallback,
                            const juce::String& urlToUse, HttpLimits limits, HttpTextRequest::ReplyReader readReply)
    : juce::Thread ("ThreadedHttp"),
      url (urlToUse),
      postBody (postBodyToSend),
      onResult (std::move (resultCallback)),
      request (url, postBody, limits, std::move (readReply))
{
    addActionListener (this);
    startThread();
}

ThreadedHttp::~ThreadedHttp()
{
    // The cancelled request releases run at once; its network worker ends on its own.
    signalThreadShouldExit();
    // The exit flag is set before the cancel, so run, released by it, sees the flag and posts
    // nothing; stopThread's unlimited wait stays short because perform returns at once.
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
