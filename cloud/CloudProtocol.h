#pragma once

#include <juce_core/juce_core.h>
#include <optional>

/** The text that stands for every failed Cloud request (no connection, time-out, status other than 200). */
extern const juce::String cloudErrorMarker;

/** The maker's web server, scheme and host: it serves the Cloud and the version texts. */
extern const juce::String makerWebServer;

/** The Cloud's endpoint on a web server given as scheme, host and (optionally) port. */
juce::String cloudEndpointOn (const juce::String& webServer);

/** Base of every Cloud request on the maker's server; CloudRequests can aim at another host. */
extern const juce::String cloudEndpointUrl;

/** Kind of a Cloud file, sent in decimal as "ftp". */
enum class CloudFileType : int
{
    None = 0,
    Program = 1,
    MidiMap = 2
};

/** The device id as the service knows it: the service has always read a plus sign in it as a blank. */
juce::String cloudServiceDeviceId (const juce::String& deviceId);

/** Builds the request texts of the Cloud service for one endpoint.

    Every value is escaped as a URL parameter, the device id included: an id from the module that
    held "&" or "=" could otherwise add or change parameters of the request. A plus sign in the id
    goes out as a blank (%20), the identity the service has always seen. */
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

/** Reads a Cloud date "day/month/year" as local midnight of that day; a day or month past its end
    carries over into the next. A text that does not hold three numbers, or a date the C library
    cannot place in local time, gives nothing. */
std::optional<juce::Time> parseCloudDate (const juce::String& text);

/** The date-only text shown for a Cloud date ("31 Dec 2021"); the text itself when it does not read
    as a date. */
juce::String formatCloudDate (const juce::String& text);
