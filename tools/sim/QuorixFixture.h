#pragma once

#include <juce_core/juce_core.h>

/** The state of a simulated Quorix: what it reports and what the commands change.

    make() builds a consistent module of any size; tests change single fields afterwards.
    Byte texts (sound names, descriptors, device texts, file names) must stay 7-bit ASCII, as
    they cross the link one byte per character; preset names and descriptions travel as wide
    text and may hold characters whose two bytes are both below 0x80 (such as U+0414 or U+3042).
*/
struct QuorixFixture
{
    struct Preset
    {
        juce::String name, description;
        int soundNumber = 0;
    };

    struct Sound
    {
        int number = 0;      // differs from the position for user sounds
        int engineIndex = 0;
        juce::String name;
    };

    struct Parameter
    {
        int number = 0;
        juce::String category, name, label;
        int maxValue = 127, value = 0, midiCc = 0;
    };

    struct PositionRange
    {
        int first = 0, last = 0;
    };

    static constexpr int presetCount = 128;
    static constexpr int engineCount = 16;
    static constexpr int defaultSoundCount = 40;
    static constexpr int defaultParameterCount = 140;

    juce::Array<Preset> presets;
    juce::Array<Sound> sounds;
    juce::Array<Parameter> parameters;
    PositionRange effectRange;
    PositionRange engineRanges[engineCount];

    int globals[5] { 10, 1, 2, 0, 1 }; // tuning (Hz - 430), DSP 1/2 channel, DSP 1/2 volume mode
    juce::String deviceTexts[4] { "QUORIX OS 2.4.1", "2.4.1", "QX2-5F2A81C70042", "412.5 MB" };

    bool usbDriveAttached = true;
    juce::StringArray bankFiles { "FACTORY.BNK", "LIVE SET.BNK" };
    juce::StringArray presetFiles { "WARM PAD.PRS", "JAZZ ORGAN.PRS", "BRIGHT EP.PRS" };
    juce::StringArray expansionFiles { "Strings Vol 1.2ex", "Choir Pads.2ex" };
    juce::StringArray installedExpansions { "Vintage Keys.log" };

    int currentDsp = 0;
    int currentPreset = 0;
    int currentSound = 0; // a sound number

    /** A module with 128 presets, soundCount sounds (N + 1) and parameterCount parameters (P + 1). */
    static QuorixFixture make (int soundCount = defaultSoundCount, int parameterCount = defaultParameterCount);

    /** The module's text for a parameter's current value. */
    static juce::String valueText (const Parameter& parameter);

    const Sound* findSound (int number) const;
    Parameter* findParameter (int number);
};
