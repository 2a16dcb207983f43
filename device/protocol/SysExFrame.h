#pragma once

#include <juce_core/juce_core.h>

/** The frame shared by every message between the editor and the module:
    F0 75 26 10, a command or reply code, its data bytes, F7. The editor sends data bytes of
    0..127 only; the module's are read whatever they hold. */
namespace SysExFrame
{
    constexpr juce::uint8 start = 0xF0;
    constexpr juce::uint8 end = 0xF7;
    constexpr juce::uint8 header[] { 0x75, 0x26, 0x10 };

    constexpr int codePosition = 4;
    constexpr int dataStart = 5;

    /** The shortest message that can carry a code: the header, the code, one data byte and F7. */
    constexpr int minimumLength = 7;

    constexpr int maxDataByte = 0x7F;
    constexpr int max14BitNumber = 0x3FFF;
}
