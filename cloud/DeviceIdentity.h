#pragma once

#include <juce_core/juce_core.h>

/** What the machine-derived device id is made of, read from the running platform. */
struct MachineIdentitySources
{
    juce::String operatingSystemName;
    juce::String userName;
    juce::uint64 systemFolderId = 0;     // 0 when the platform has none or it cannot be read
    juce::StringArray macAddresses;      // "00-1a-2b-3c-4d-5e" each; used only when systemFolderId is 0
    juce::uint64 installFolderId = 0;    // 0 when it cannot be read
};

/** The plain text of a machine-derived id: the OS name, the user name, the machine part (the system
    folder's id in lower-case hexadecimal, or else every MAC address one after the other) and the
    install folder's id in decimal, joined with nothing between them. */
juce::String machineIdentityText (const MachineIdentitySources& sources);

/** The machine-derived device id: the Base64 of machineIdentityText's UTF-8 bytes. */
juce::String composeMachineDeviceId (const MachineIdentitySources& sources);

/** The operating-system name the id carries for the framework's name of the running Windows.
    Windows 11 reports major version 10, and the id has always named it "Windows 10"; the framework
    now names it "Windows 11", which would change the id, and with it which Cloud files are the
    user's own. Every other name is kept. */
juce::String identityOperatingSystemName (const juce::String& frameworkName);

/** Reads the sources on the running platform (one reader per platform, beside this file). */
MachineIdentitySources readMachineIdentitySources();

/** The id that names this installation to the Cloud until the module reports its own. Stable for
    one user on one installation, different between users and machines. */
juce::String deriveMachineDeviceId();

/** A device id as the module reported it, made safe to carry: CR and LF removed. */
juce::String cleanDeviceId (const juce::String& reportedId);
