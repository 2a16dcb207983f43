/*
 * Builds the machine's device id as Base64 of the joined identity text, and strips line breaks
 * from an id the module reports.
 */
#include "cloud/DeviceIdentity.h"

juce::String machineIdentityText (const MachineIdentitySources& sources)
{
    // A nonzero system folder id wins, and 255 gives "ff". Only when it is zero are the MAC
    // addresses joined with nothing between them.
    const auto machinePart = sources.systemFolderId != 0 ? juce::String::toHexString ((juce::int64) sources.systemFolderId)
                                                         : sources.macAddresses.joinIntoString ({});

    return sources.operatingSystemName + sources.userName + machinePart + juce::String (sources.installFolderId);
}

juce::String identityOperatingSystemName (const juce::String& frameworkName)
{
    // Only this exact name is mapped, so the id stays as it was before the framework renamed
    // Windows 11.
    return frameworkName == "Windows 11" ? juce::String ("Windows 10") : frameworkName;
}

juce::String composeMachineDeviceId (const MachineIdentitySources& sources)
{
    const auto text = machineIdentityText (sources);
    return juce::Base64::toBase64 (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::String deriveMachineDeviceId()
{
    return composeMachineDeviceId (readMachineIdentitySources());
}

juce::String cleanDeviceId (const juce::String& reportedId)
{
    // Only CR and LF are removed; plus signs and every other character are kept.
    return reportedId.removeCharacters ("\r\n");
}
