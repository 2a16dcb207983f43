/*
 * Gathers Windows' sources for the machine identity: the operating system name, the logged-on user
 * name, the file ids of the system folder and the global applications folder, and the adapters'
 * hardware addresses only when the system folder gives no id.
 */
#include "cloud/DeviceIdentity.h"

#if JUCE_WINDOWS

#include <windows.h>

namespace
{
juce::String currentUserName()
{
    constexpr DWORD capacity = 255;
    WCHAR buffer[capacity] = {};
    auto size = capacity;

    // Any failure, such as a name longer than the 255-character buffer, leaves the user name
    // empty.
    if (! GetUserNameW (buffer, &size))
        return {};

    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (buffer)));
}
} // namespace

MachineIdentitySources readMachineIdentitySources()
{
    MachineIdentitySources sources;
    sources.operatingSystemName = identityOperatingSystemName (juce::SystemStats::getOperatingSystemName());
    sources.userName = currentUserName();
    sources.systemFolderId = juce::File::getSpecialLocation (juce::File::windowsSystemDirectory).getFileIdentifier();

    if (sources.systemFolderId == 0)
        for (const auto& address : juce::MACAddress::getAllAddresses())
            sources.macAddresses.add (address.toString());

    sources.installFolderId = juce::File::getSpecialLocation (juce::File::globalApplicationsDirectory).getFileIdentifier();
    return sources;
}

#endif
