#pragma once

#include <functional>
#include <juce_events/juce_events.h>

#include "cloud/HttpTextRequest.h"

/** Asks a server for the latest published version of a product in the background and reports, on
    the message thread 500 ms after the answer, whether the running version is current.

    state: 0 no usable answer, 1 a newer version is published, 2 up to date. Only a complete
    status-200 answer that is a version text counts (see isVersionText). */
class AsyncCheckUpdate : public juce::Thread,
                         private juce::Timer
{
public:
    AsyncCheckUpdate (const juce::String& url, const juce::String& currentVersion, const juce::String& productName,
                      HttpLimits limits = HttpLimits::forVersionCheck());
    ~AsyncCheckUpdate() override;

    void run() override;

    /** A version as the servers publish it: one line of at most 32 bytes, beginning with a digit and
        made of letters, digits, dots and dashes ("1.1.2a"). Blanks and line breaks around it are
        ignored. */
    static bool isVersionText (const juce::String& text);

    /** Whether a published version is newer than the running one; runs of digits compare as
        numbers, so "1.10" is newer than "1.9". */
    static bool isNewer (const juce::String& published, const juce::String& running);

    /** Set by the creator right after construction; called once, unless the address is unusable. */
    std::function<void (int state, juce::String message)> onResult;

private:
    void timerCallback() override;

    int state = 0;
    juce::String message;
    const juce::String currentVersion;
    const juce::String productSuffix;
    const juce::String url;
    HttpTextRequest request;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AsyncCheckUpdate)
};
