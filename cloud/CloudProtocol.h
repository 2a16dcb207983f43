#pragma once

#include <juce_core/juce_core.h>

/** The text that stands for every failed Cloud request (no connection, time-out, status other than 200). */
extern const juce::String cloudErrorMarker;

/** Base of every Cloud request on the maker's server; CloudRequests can aim at another host. */
extern const juce::String cloudEndpointUrl;

/** Kind of a Cloud file, sent in decimal as "ftp". */
enum class CloudFileType : int
{
    None = 0,
    Program = 1,
    MidiMap = 2
};

/** Builds the request texts of the Cloud service for one endpoint.

    Every value is escaped as a URL parameter, the device id included: an id from the module that
    held "&" or "=" could otherwise add or change parameters of the request. */
class CloudRequests
{
public:
    explicit CloudRequests (const juce::String& endpointUrl = cloudEndpointUrl);

    const juce::String& getEndpoint() const noexcept { return endpoint; }

    juce::String findUrl (const juce::String& deviceId) const;
    juce::String listUrl (CloudFileType fileType) const;
    juce::String loadUrl (const juce::String& deviceId, int fileId) const;
    juce::String deleteUrl (const juce::String& deviceId, int fileId) const;

    /** The POST body of an upload (sent to the bare endpoint). */
    static juce::String saveBody (const juce::String& deviceId, const juce::String& userName,
                                  CloudFileType fileType, const juce::String& fileName,
                                  const juce::String& description, const juce::String& data);

private:
    juce::String endpoint;
};

/** True when a "find" reply is a user name: not the error marker, at most 32 characters, no markup.
    An empty reply is usable (the device has no user name yet). */
bool isUsableUserNameReply (const juce::String& reply);

/** Reads a Cloud date "day/month/year" as local midnight of that day; a text that does not hold three
    numbers gives a null Time. */
juce::Time parseCloudDate (const juce::String& text);

/** The date-only text shown for a Cloud date ("31 Dec 2021"); empty for a date that does not read. */
juce::String formatCloudDate (const juce::String& text);
