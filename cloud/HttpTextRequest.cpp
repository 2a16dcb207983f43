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
    return send (true).value_or (cloudErrorMarker);
}

juce::String HttpTextRequest::readBodyOfAnyStatus()
{
    return send (false).value_or (juce::String());
}

std::optional<juce::String> HttpTextRequest::send (bool onlyStatus200)
{
    {
        const juce::ScopedLock sl (cancelLock);

        if (cancelled)
            return {};

        started = true;
    }

    if (! stream.connect (nullptr) || (onlyStatus200 && stream.getStatusCode() != 200))
        return {};

    auto text = stream.readEntireStreamAsString();

    const juce::ScopedLock sl (cancelLock);
    return cancelled ? std::nullopt : std::optional<juce::String> (text);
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
