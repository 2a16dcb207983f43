#pragma once

#include <functional>
#include <juce_events/juce_events.h>

#include "cloud/CloudProtocol.h"
#include "cloud/HttpTextRequest.h"

/** One-shot worker that sends one request (a POST when the body is not empty) and hands the reply
    text, or cloudErrorMarker, to onResult on the message thread. Deleting it cancels the request
    and returns at once in every phase; a result not yet delivered is then dropped. */
class ThreadedHttp : public juce::Thread,
                     public juce::ActionBroadcaster,
                     private juce::ActionListener
{
public:
    /** readReply, when given, runs on the worker over a complete reply before onResult is called
        (see HttpTextRequest). */
    ThreadedHttp (const juce::String& postBody, std::function<void (juce::String)> onResult,
                  const juce::String& url = cloudEndpointUrl, HttpLimits limits = HttpLimits::forUpload(),
                  HttpTextRequest::ReplyReader readReply = nullptr);
    ~ThreadedHttp() override;

    void run() override;

private:
    void actionListenerCallback (const juce::String& message) override;

    const juce::String url;
    const juce::String postBody;
    const std::function<void (juce::String)> onResult;
    HttpTextRequest request;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThreadedHttp)
};
