#pragma once

#include <juce_core/juce_core.h>

/** Sub-command of the file command 0x60 (its byte 5) and of the module's 0x61 reply (its byte 6).

    The files live on a USB drive attached to the module; only names and texts cross the MIDI link.
*/
enum class DeviceFileCommand : juce::uint8
{
    updateFirmware          = 1,
    exportBank              = 3,
    listBanks               = 4,
    importBank              = 5,  // with the bank file name
    exportPreset            = 6,  // argument: the preset
    listPresetFiles         = 7,
    importPresetFile        = 8,  // argument: the preset; with the preset file name
    listExpansions          = 9,
    installExpansion        = 10, // with the file name, ending ".2ex"
    listInstalledExpansions = 11,
    uninstallExpansion      = 12, // with the name, ending ".log"
    deviceInfo              = 13, // argument: 0 version, 1 firmware version, 2 unique id, 3 free sample memory
    operationResult         = 14  // sent by the module only
};
