#include "cloud/CloudProtocol.h"

const juce::String cloudErrorMarker ("***ERROR***");
const juce::String cloudEndpointUrl ("https://www.tarnowell.com/Products/Quorix/cloud/cloud.asp");

namespace
{
juce::String escaped (const juce::String& text)
{
    return juce::URL::addEscapeChars (text, true);
}

juce::String didAndFid (const juce::String& deviceId, int fileId)
{
    return "&did=" + escaped (deviceId) + "&fid=" + juce::String (fileId);
}
} // namespace

CloudRequests::CloudRequests (const juce::String& endpointUrl) : endpoint (endpointUrl) {}

juce::String CloudRequests::findUrl (const juce::String& deviceId) const
{
    return endpoint + "?a=find&did=" + escaped (deviceId);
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
    return "a=save&did=" + escaped (deviceId) + "&unm=" + escaped (userName)
           + "&ftp=" + juce::String ((int) fileType) + "&fnm=" + escaped (fileName)
           + "&fnt=" + escaped (description) + "&fdt=" + escaped (data);
}

bool isUsableUserNameReply (const juce::String& reply)
{
    return reply != cloudErrorMarker && reply.length() <= 32 && ! reply.containsAnyOf ("<>");
}

juce::Time parseCloudDate (const juce::String& text)
{
    int day = 0, month = 0, year = 0;

    if (std::sscanf (text.toRawUTF8(), "%d/%d/%d", &day, &month, &year) != 3
        || month < 1 || month > 12 || day < 1 || day > 31)
        return {};

    return juce::Time (year, month - 1, day, 0, 0, 0, 0, true);
}

juce::String formatCloudDate (const juce::String& text)
{
    const auto time = parseCloudDate (text);
    return time == juce::Time() ? juce::String() : time.toString (true, false);
}
