#include "cloud/DeviceIdentity.h"

#if JUCE_LINUX

#include <pwd.h>
#include <unistd.h>

// Linux has no system folder with a file index, no Program Files folder and no GetUserNameW:
// - the user name comes from the password database for the effective user id (getpwuid_r), not
//   from the environment, which a launcher may change;
// - the machine part is the network adapters' hardware addresses (the framework's
//   MACAddress::getAllAddresses), sorted so that the order the system lists them in does not matter;
// - the install folder is the folder holding the executable, its id the inode the framework reads
//   (File::getFileIdentifier).
MachineIdentitySources readMachineIdentitySources()
{
    MachineIdentitySources sources;
    sources.operatingSystemName = juce::SystemStats::getOperatingSystemName();

    passwd entry {};
    passwd* found = nullptr;
    char buffer[4096];

    if (getpwuid_r (geteuid(), &entry, buffer, sizeof (buffer), &found) == 0 && found != nullptr)
        sources.userName = juce::String::fromUTF8 (found->pw_name);

    for (const auto& address : juce::MACAddress::getAllAddresses())
        sources.macAddresses.add (address.toString());

    sources.macAddresses.sort (false);

    sources.installFolderId = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                  .getParentDirectory()
                                  .getFileIdentifier();
    return sources;
}

#endif
