/*
 * Turns a FILELIST XML reply into CloudFileRecord objects, one for each FILE child in document
 * order. Tag names match in any case, and other children are skipped. Given an own device id,
 * files from other devices are skipped too, and ids are read leniently by readDecimal.
 */
#include "cloud/CloudFileRecord.h"

#include "cloud/CloudProtocol.h"
#include "base/OutsideXml.h"

namespace
{
/** Reads like C's strtol: leading blanks and a sign allowed, stops at the first non-digit; 0 when
    nothing reads. Out-of-range values are clamped instead of overflowing. */
int readDecimal (const juce::String& text)
{
    // For example, "42abc" gives 42, "abc" gives 0, and "99999999999" is clamped to the int
    // maximum 2147483647.
    const auto value = std::strtoll (text.toRawUTF8(), nullptr, 10);
    return (int) juce::jlimit ((long long) std::numeric_limits<int>::min(),
                               (long long) std::numeric_limits<int>::max(), value);
}
} // namespace

std::optional<juce::OwnedArray<CloudFileRecord>> CloudFileRecord::parseFileList (const juce::String& replyText,
                                                                  const std::optional<juce::String>& ownDeviceId)
{
    const auto root = OutsideXml::parse (replyText);

    // Only a failed parse or another root tag gives nullopt; a FILELIST with no FILE children
    // gives an empty array, which the list shows as an empty table.
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("FILELIST"))
        return std::nullopt;

    juce::OwnedArray<CloudFileRecord> records;

    for (auto* file : root->getChildIterator())
    {
        if (! file->getTagName().equalsIgnoreCase ("FILE"))
            continue;

        const auto deviceId = file->getStringAttribute ("DeviceID");

        // Both ids are mapped through cloudServiceDeviceId before the comparison, so ids that the
        // service stores alike count as the same device.
        if (ownDeviceId.has_value() && cloudServiceDeviceId (deviceId) != cloudServiceDeviceId (*ownDeviceId))
            continue;

        // The OwnedArray owns and deletes each record it adds.
        auto* record = records.add (new CloudFileRecord());
        record->id = readDecimal (file->getStringAttribute ("ID"));
        record->fileName = file->getStringAttribute ("FileName");
        record->fileNotes = file->getStringAttribute ("FileNotes");
        record->userName = file->getStringAttribute ("UserName");
        record->deviceId = deviceId;
        record->date = file->getStringAttribute ("Date");
    }

    return records;
}
