#include "cloud/CloudProtocol.h"

#include <ctime>

const juce::String cloudErrorMarker ("***ERROR***");
const juce::String makerWebServer ("https://www.tarnowell.com");
const juce::String cloudEndpointUrl (cloudEndpointOn (makerWebServer));

juce::String cloudEndpointOn (const juce::String& webServer)
{
    return webServer + "/Products/Quorix/cloud/cloud.asp";
}

namespace
{
juce::String escaped (const juce::String& text)
{
    return juce::URL::addEscapeChars (text, true);
}

// The service has always read a plus sign in the id as a blank; sending it as one keeps every
// earlier upload of the device its own.
juce::String escapedDeviceId (const juce::String& deviceId)
{
    return escaped (cloudServiceDeviceId (deviceId));
}

juce::String didAndFid (const juce::String& deviceId, int fileId)
{
    return "&did=" + escapedDeviceId (deviceId) + "&fid=" + juce::String (fileId);
}

/** Reads one number as C's "%d" does (leading blanks, a sign, digits), without overflowing: a
    value beyond the int range reads as that bound. Returns false when no digit follows. */
bool readNumber (juce::String::CharPointerType& text, int& value)
{
    text = text.findEndOfWhitespace();
    const auto negative = *text == '-';

    if (*text == '-' || *text == '+')
        ++text;

    if (! text.isDigit())
        return false;

    long long magnitude = 0;

    for (; text.isDigit(); ++text)
        magnitude = std::min (magnitude * 10 + (*text - '0'), (long long) std::numeric_limits<int>::max() + 1);

    value = (int) juce::jlimit ((long long) std::numeric_limits<int>::min(), (long long) std::numeric_limits<int>::max(),
                                negative ? -magnitude : magnitude);
    return true;
}

// The framework reads a time's date through the C library's local time, which on Windows places
// nothing before 1970 or after the year 3000 and there hands the framework a null pointer to read.
bool cLibraryPlacesLocally (const juce::Time& time)
{
    const auto seconds = (std::time_t) (time.toMilliseconds() / 1000);
    std::tm local {};
   #if JUCE_WINDOWS
    return localtime_s (&local, &seconds) == 0;
   #else
    return localtime_r (&seconds, &local) != nullptr;
   #endif
}
} // namespace

juce::String cloudServiceDeviceId (const juce::String& deviceId)
{
    return deviceId.replaceCharacter ('+', ' ');
}

CloudRequests::CloudRequests (const juce::String& endpointUrl) : endpoint (endpointUrl) {}

juce::String CloudRequests::findUrl (const juce::String& deviceId) const
{
    return endpoint + "?a=find&did=" + escapedDeviceId (deviceId);
}

juce::String CloudRequests::listUrl (CloudFileType fileType) const
{
    return endpoint + "?a=list&ftp=" + juce::String ((int) fileType);
}

juce::String CloudRequests::loadUrl (const juce::String& deviceId, int fileId) const
{
    return endpoint + "?a=load" + didAndFid (deviceId, fileId);
}

juce::String CloudRequests::deleteUrl (const juce::String& deviceId, int fileId) const
{
    return endpoint + "?a=del" + didAndFid (deviceId, fileId);
}

juce::String CloudRequests::saveBody (const juce::String& deviceId, const juce::String& userName,
                                      CloudFileType fileType, const juce::String& fileName,
                                      const juce::String& description, const juce::String& data)
{
    return "a=save&did=" + escapedDeviceId (deviceId) + "&unm=" + escaped (userName)
           + "&ftp=" + juce::String ((int) fileType) + "&fnm=" + escaped (fileName)
           + "&fnt=" + escaped (description) + "&fdt=" + escaped (data);
}

bool isUsableUserNameReply (const juce::String& reply)
{
    return reply != cloudErrorMarker && reply.length() <= 32 && ! reply.containsAnyOf ("<>");
}

std::optional<juce::Time> parseCloudDate (const juce::String& text)
{
    int day = 0, month = 0, year = 0;
    auto p = text.getCharPointer();

    // Steps over a separator only where there is one, never past the text's end.
    const auto separator = [&p]
    {
        if (*p != '/')
            return false;

        ++p;
        return true;
    };

    if (! (readNumber (p, day) && separator() && readNumber (p, month) && separator() && readNumber (p, year)))
        return {};

    if (month == std::numeric_limits<int>::min() || year < std::numeric_limits<int>::min() + 1900)
        return {};

    // Local midnight as the framework's local-time constructor makes it: a day or month past its end
    // carries over, as the C library counts (31/2 is 3 March). mktime's failure (-1, which no local
    // midnight gives) and a time whose milliseconds the framework cannot hold read as no date.
    std::tm midnight {};
    midnight.tm_year = year - 1900;
    midnight.tm_mon = month - 1;
    midnight.tm_mday = day;
    midnight.tm_isdst = -1;
    const auto seconds = std::mktime (&midnight);
    constexpr auto maxSeconds = std::numeric_limits<juce::int64>::max() / 1000;

    if (seconds == (std::time_t) -1 || seconds > maxSeconds || seconds < -maxSeconds)
        return {};

    const juce::Time time ((juce::int64) seconds * 1000);

    if (! cLibraryPlacesLocally (time))
        return {};

    return time;
}

juce::String formatCloudDate (const juce::String& text)
{
    const auto time = parseCloudDate (text);
    return time.has_value() ? time->toString (true, false) : text;
}
