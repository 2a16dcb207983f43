#pragma once

#include <juce_core/juce_core.h>

/** Command byte (byte 4) of the messages the editor sends to the module.

    The module answers a command c with the reply code c + 1, except selectDsp, whose report keeps
    the code 0x02 (see SysExReply::Code).
*/
enum class SysExCommand : juce::uint8
{
    selectDsp            = 0x02,
    recallPreset         = 0x06,
    getGlobal            = 0x10,
    setGlobal            = 0x12,
    getCurrentPreset     = 0x20,
    getPresetName        = 0x22,
    getPresetDescription = 0x24,
    storePreset          = 0x26,
    initPreset           = 0x28,
    getSoundCount        = 0x30,
    getSoundInfo         = 0x32,
    getCurrentSound      = 0x34,
    selectSound          = 0x36,
    getEngineRange       = 0x40,
    getEffectRange       = 0x42,
    getParameterInfo     = 0x44,
    parameterValue       = 0x46,
    getParameterCount    = 0x48,
    setMidiCc            = 0x52,
    fileCommand          = 0x60
};
