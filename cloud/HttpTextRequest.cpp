#include "cloud/HttpTextRequest.h"

#include "cloud/CloudProtocol.h"

namespace
{
juce::URL makeUrl (const juce::String& url, const juce::String& postBody)
{
    return postBody.isEmpty() ? juce::URL (url) : juce::URL (url).withPOSTData (postBody);
}
} // namespace

HttpTextRequest::HttpTextRequest (const juce::String& url, const juce::String& postBody, int timeoutMs)
    : stream (makeUrl (url, postBody), postBody.isNotEmpty())
{
    stream.withConnectionTimeout (timeoutMs);
}

juce::String HttpTextRequest::perform()
{
    {
        const juce::ScopedLock sl (cancelLock);

        if (cancelled)
            return cloudErrorMarker;

        started = true;
    }

    if (! stream.connect (nullptr) || stream.getStatusCode() != 200)
        return cloudErrorMarker;

    auto text = stream.readEntireStreamAsString();

    const juce::ScopedLock sl (cancelLock);
    return cancelled ? cloudErrorMarker : text;
}

void HttpTextRequest::cancel()
{
    const juce::ScopedLock sl (cancelLock);
    cancelled = true;

    if (started)
        stream.cancel();
}

juce::String httpGetText (const juce::String& url)
{
    return HttpTextRequest (url, {}, 1000).perform();
}
