#pragma once

#include <juce_core/juce_core.h>

/** One entry of the module's sound list. */
struct SoundInfo
{
    int number = 0;       // the module's sound number (14 bits)
    int engineIndex = 0;  // row of the engine table
    juce::String name;
};

/** One parameter of the module, as downloaded. */
struct DeviceParameter
{
    int number = 0;        // the module's parameter number (14 bits)
    juce::String category; // chars 0-2 engine/effect code, chars 4-6 group code
    juce::String name;     // e.g. "veq_vol"; key of the program XML and the factory MIDI map
    juce::String label;
    int maxValue = 0;
    int value = 0;
    juce::String valueText;
    int midiCc = 0;        // 0 means none
};

/** One global setting: 0 tuning (Hz - 430), 1/2 MIDI channel of DSP 1/2, 3/4 volume flag of DSP 1/2. */
struct GlobalValue
{
    int index = 0;
    int value = 0;
};
