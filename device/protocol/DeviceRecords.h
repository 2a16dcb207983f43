#pragma once

#include <juce_core/juce_core.h>

// The module's records as its replies carry them. A number field is one data byte (0..127 from the
// module) or two joined as (high << 7) | low (0..0x3FFF). The replies are read whatever their data
// bytes hold, so a byte of 0x80 or above gives up to 0xFF, and two bytes up to 0x7FFF. A field that
// names an entry is looked up in its list or table, never used as an index unchecked; the others are
// shown as read; what is sent back is held to 0..127 and 0..0x3FFF.

/** One entry of the module's sound list. */
struct SoundInfo
{
    int number = 0;       // the module's sound number (two bytes)
    int engineIndex = 0;  // row of the engine table (one byte; a row the table lacks names no engine)
    juce::String name;
};

/** One parameter of the module, as downloaded. */
struct DeviceParameter
{
    int number = 0;        // the module's parameter number (two bytes)
    juce::String category; // chars 0-2 engine/effect code, chars 4-6 group code
    juce::String name;     // e.g. "veq_vol"; key of the program XML and the factory MIDI map
    juce::String label;
    int maxValue = 0;      // one byte each
    int value = 0;
    juce::String valueText;
    int midiCc = 0;        // one byte; 0 means none
};

/** One global setting: 0 tuning (Hz - 430), 1/2 MIDI channel of DSP 1/2, 3/4 volume flag of DSP 1/2;
    index and value one byte each. */
struct GlobalValue
{
    int index = 0;
    int value = 0;
};
