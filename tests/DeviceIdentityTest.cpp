/*
 * Checks how a machine's device id is built. The sources are joined into one text: the system
 * name, the user name, a machine part, then the install folder id. That text's UTF-8 is
 * Base64-encoded. The pure functions are tried on fixed sources, then this machine's real sources
 * are read and checked against what the platform itself reports.
 */
#include <gtest/gtest.h>

#include "cloud/DeviceIdentity.h"

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <pwd.h>
 #include <unistd.h>
#endif

namespace
{
struct IdentityCase
{
    const char* what;
    MachineIdentitySources sources;
    juce::String text;
    juce::String base64;
};

TEST (DeviceIdentity, JoinsTheFourPartsAndEncodesTheirUtf8)
{
    // Each text is the system name, then the user name, then the system folder id in lower-case
    // hex and the install folder id in decimal, as in "Windows 10" + "anna" + "3f" + "42". When
    // the system folder id is 0, the MAC addresses take its place, joined with no separator;
    // otherwise they are left out.
    const IdentityCase cases[] = {
        { "system folder id", { "Windows 10", "anna", 0x3f, { "11-22-33-44-55-66" }, 42 },
          "Windows 10anna3f42", "V2luZG93cyAxMGFubmEzZjQy" },
        { "MAC addresses when the system folder id is 0", { "Linux", "anna", 0, { "00-1a-2b-3c-4d-5e", "0a-0b-0c-0d-0e-0f" }, 0 },
          "Linuxanna00-1a-2b-3c-4d-5e0a-0b-0c-0d-0e-0f0",
          "TGludXhhbm5hMDAtMWEtMmItM2MtNGQtNWUwYS0wYi0wYy0wZC0wZS0wZjA=" },
        { "non-ASCII user name", { "Windows 10", juce::String::fromUTF8 ("J\xc3\xa9r\xc3\xb4me"), 0x3f, {}, 42 },
          juce::String::fromUTF8 ("Windows 10J\xc3\xa9r\xc3\xb4me3f42"), "V2luZG93cyAxMErDqXLDtG1lM2Y0Mg==" },
        { "ids with the top bit set read as unsigned", { "Windows 10", "anna", 0xfedcba9876543210ull, {}, 0xffffffffffffffffull },
          "Windows 10annafedcba987654321018446744073709551615",
          "V2luZG93cyAxMGFubmFmZWRjYmE5ODc2NTQzMjEwMTg0NDY3NDQwNzM3MDk1NTE2MTU=" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (machineIdentityText (c.sources), c.text) << c.what;
        EXPECT_EQ (composeMachineDeviceId (c.sources), c.base64) << c.what;
    }
}

TEST (DeviceIdentity, WindowsElevenKeepsTheNameWindowsTenInTheId)
{
    const std::pair<const char*, const char*> names[] = {
        { "Windows 11", "Windows 10" }, // major version 10, as the id has always named it
        { "Windows 10", "Windows 10" },
        { "Windows 8.1", "Windows 8.1" },
        { "Windows 7", "Windows 7" },
        { "Windows 2000", "Windows 2000" },
        { "Unknown OS", "Unknown OS" },
        { "Linux", "Linux" },
    };

    for (const auto& [framework, carried] : names)
        EXPECT_EQ (identityOperatingSystemName (framework), carried) << framework;

    // The same user on the same installation keeps the id the Cloud knows the files by.
    const MachineIdentitySources onWindows11 { identityOperatingSystemName ("Windows 11"), "anna", 0x3f, {}, 42 };
    // This is the same Base64 as in the first fixed case, because the name carried is "Windows
    // 10".
    EXPECT_EQ (composeMachineDeviceId (onWindows11), "V2luZG93cyAxMGFubmEzZjQy");
}

/** The plain text behind this machine's id, checked to be well formed and what the sources give. */
juce::String decodedMachineId()
{
    const auto id = deriveMachineDeviceId();
    // A second derivation must give the same id, so nothing in it may change between calls.
    EXPECT_EQ (deriveMachineDeviceId(), id);
    // Only Base64 letters and padding are allowed, so no line break or space slipped in.
    EXPECT_TRUE (id.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=")) << id;

    juce::MemoryOutputStream decoded;
    EXPECT_TRUE (juce::Base64::convertFromBase64 (decoded, id));
    const auto text = decoded.toUTF8();
    // Decoding the id and comparing it with text built from freshly read sources ties the id to
    // those sources.
    EXPECT_EQ (text, machineIdentityText (readMachineIdentitySources()));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    return text;
}

#if JUCE_WINDOWS
juce::String userNameFromTheSystem()
{
    WCHAR name[256] = {};
    DWORD size = 256;
    // A failed system call yields an empty name, which then fails the comparison with the sources.
    return GetUserNameW (name, &size) ? juce::String (name) : juce::String();
}

TEST (DeviceIdentity, ThisMachinesIdIsStableAndMadeFromTheWindowsSources)
{
    const auto text = decodedMachineId();
    const auto sources = readMachineIdentitySources();

    const juce::StringArray knownNames { "Windows 2000", "Windows XP", "Windows Vista", "Windows 7",
                                         "Windows 8.0", "Windows 8.1", "Windows 10", "Unknown OS" };
    EXPECT_TRUE (knownNames.contains (sources.operatingSystemName)) << sources.operatingSystemName;
    EXPECT_TRUE (sources.userName.isNotEmpty());
    EXPECT_EQ (sources.userName, userNameFromTheSystem());

    // Both folders exist on every installation, so their file indexes are readable and the machine
    // part is the system folder's, not the network adapters'.
    EXPECT_NE (sources.systemFolderId, 0u);
    EXPECT_NE (sources.installFolderId, 0u);
    EXPECT_TRUE (sources.macAddresses.isEmpty());
    // The system folder id is written in hex and the install folder id in decimal, as in the fixed
    // cases.
    EXPECT_EQ (text, sources.operatingSystemName + sources.userName
                         + juce::String::toHexString ((juce::int64) sources.systemFolderId)
                         + juce::String (sources.installFolderId));
}
#else
TEST (DeviceIdentity, ThisMachinesIdIsStableAndNamesItsUser)
{
    const auto text = decodedMachineId();
    const auto sources = readMachineIdentitySources();

    EXPECT_EQ (sources.operatingSystemName, "Linux");
    EXPECT_EQ (sources.userName, juce::String (getpwuid (geteuid())->pw_name));
    EXPECT_NE (sources.installFolderId, 0u) << "the executable's folder has an inode";
    EXPECT_TRUE (text.startsWith ("Linux" + sources.userName));
}
#endif

TEST (DeviceIdentity, AReportedIdLosesItsLineBreaksOnly)
{
    // Carriage returns and line feeds are removed wherever they are; spaces and every other
    // character stay.
    EXPECT_EQ (cleanDeviceId ("AB+/\r\nC=\n"), "AB+/C=");
    EXPECT_EQ (cleanDeviceId (" x y "), " x y ");
}
} // namespace
