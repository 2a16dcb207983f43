/*
 * Builds a deterministic simulated-module state of a requested size. About three quarters of the
 * sounds are factory sounds numbered by position, and the rest are user sounds numbered from 512.
 * The 128 presets cycle through the sounds. Parameters form one effect block followed by sixteen
 * engine blocks whose position ranges are recorded. Each parameter's range, value and CC come from
 * its position alone. valueText, findSound and findParameter read the state back, the two finders
 * by linear search.
 */
#include "tools/sim/QuorixFixture.h"

namespace
{
const char* const effectCodes[] { "veq", "wha", "pha", "cho", "trm", "spr", "amp", "dly", "rot", "lim", "rev" };
const char* const effectSuffixes[] { "vol", "lvl", "tone", "depth", "rate", "mix", "time", "fbk" };
const char* const effectLabels[] { "Volume", "Level", "Tone", "Depth", "Rate", "Mix", "Time", "Feedback" };

const char* const engineCodes[] { "kr4", "far", "vox", "str", "pip", "orc", "rho", "wur",
                                  "egp", "zd6", "dx7", "mks", "trp", "acp", "syn", "rom" };
const char* const engineSoundNames[] { "Tonewheel", "Combo F", "Combo V", "Strings", "Pipe", "Orchestra",
                                       "Tine", "Reed", "El Grand", "Clavi", "PM EPiano", "MKS",
                                       "Brass", "Grand", "Pelta", "Noxel" };
const juce::StringArray engineGroups[] {
    { "upd", "lod", "pdd", "prc", "vib" }, { "drb", "tab", "vib" }, { "drb", "tab", "vib" },
    { "ol1", "ol6", "env" }, { "stp", "cpl", "set" },
    { "ol1", "ol2", "ol3", "ol4", "ol5", "ol6", "ol7", "ol8", "ol9" },
    { "hmr", "lev", "env" }, { "hmr", "lev", "env" }, { "hmr", "str", "lev" }, { "str", "wns", "lev" },
    { "par", "env", "lev" }, { "par", "lev", "oth" }, { "inp", "par", "env" }, { "hrp", "hmr", "str" },
    { "os1", "os2", "fl1", "fl2", "f2e", "aen", "vca", "ev3", "lf1", "lf2", "md1", "md2", "md3", "md4", "mwl" },
    { "par", "env", "glb" } };
const char* const engineLabels[] { "Level", "Attack", "Decay", "Sustain", "Release", "Cutoff",
                                   "Resonance", "Depth", "Rate", "Tone", "Drive", "Balance" };

const char* const presetNames[] { "Jazz Organ", "Warm Pad", "Bright EP", "Cathedral", "Strings 74",
                                  "Grand Hall", "Funky Clav", "Brass Stab", "Synth Lead", "Choir Air" };

template <size_t size>
juce::String nth (const char* const (&names)[size], int index)
{
    const auto name = juce::String (names[(size_t) index % size]);
    return index < (int) size ? name : name + juce::String (index / (int) size + 1);
}

/** Shapes a parameter's range and CC from its position, so the list mixes switches, small and full ranges. */
void shape (QuorixFixture::Parameter& p, int position)
{
    p.number = position;
    // Positions 3, 10, 17… become switches (0–1), positions 5, 12, 19… become 0–10 ranges, and all
    // others 0–127. Position 10, for example, is a switch with value 370 % 2 = 0.
    p.maxValue = position % 7 == 3 ? 1 : (position % 7 == 5 ? 10 : 127);
    p.value = (position * 37) % (p.maxValue + 1);
    // Only every fourth position gets a CC, and the CCs cycle through 1..119: position 0 gets CC
    // 1, position 4 gets CC 2, and position 476 gets CC 1 again. All other positions keep 0.
    p.midiCc = position % 4 == 0 ? 1 + (position / 4) % 119 : 0;
}
} // namespace

QuorixFixture QuorixFixture::make (int soundCount, int parameterCount)
{
    jassert (soundCount >= 1 && soundCount <= 16384 && parameterCount >= 1 && parameterCount <= 16384);

    QuorixFixture f;

    // With the default 40 sounds, 10 are user sounds (positions 30–39, numbers 512–521) and 30 are
    // factory sounds numbered 0–29.
    const auto userSoundCount = soundCount / 4;
    const auto factorySoundCount = soundCount - userSoundCount;

    for (int i = 0; i < soundCount; ++i)
    {
        // Engines are dealt round-robin by position, and factory names count up per engine:
        // position 17 gets engine 1 and the name "Combo F 2".
        const auto engine = i % engineCount;
        const auto isUser = i >= factorySoundCount;
        f.sounds.add ({ isUser ? 512 + i - factorySoundCount : i, engine,
                        isUser ? "User " + juce::String (i - factorySoundCount + 1)
                               : juce::String (engineSoundNames[engine]) + " " + juce::String (i / engineCount + 1) });
    }

    // With fewer than 128 sounds, presets wrap around and share sounds: with 40 sounds, preset 40
    // uses the sound at position 0. Preset names repeat from preset 10 on as "Jazz Organ2".
    for (int p = 0; p < presetCount; ++p)
        f.presets.add ({ nth (presetNames, p), "Factory preset " + juce::String (p + 1),
                         f.sounds.getReference (p % soundCount).number });

    // Wide texts carry characters beyond Latin-1 as long as both of their bytes are 7-bit.
    f.presets.getReference (5).name = juce::CharPointer_UTF8 ("\xd0\x94\xd0\xbe\xd0\xbc Organ");   // "Дом Organ"
    f.presets.getReference (5).description = juce::CharPointer_UTF8 ("\xd0\xa2\xd1\x91\xd0\xbf\xd0\xbb\xd1\x8b\xd0\xb9"); // "Тёплый"
    f.presets.getReference (9).name = juce::CharPointer_UTF8 ("\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86 Bells"); // "あいう Bells"

    // From 27 parameters up, the effect block takes a quarter of them, clamped to 11..44; smaller
    // counts give it half, at least 1. The default 140 gives 35 effect and 105 engine parameters,
    // while a count of 1 leaves no engine parameters.
    const auto effectParameterCount = parameterCount >= 27 ? juce::jlimit (11, 44, parameterCount / 4)
                                                           : juce::jmax (1, parameterCount / 2);

    for (int effect = 0; effect < 11; ++effect)
    {
        // The first (count % 11) effects get one extra parameter: 35 = 3 × 11 + 2, so effects 0
        // and 1 get 4 and the rest get 3. Below 11, the later effects get none.
        const auto count = effectParameterCount / 11 + (effect < effectParameterCount % 11 ? 1 : 0);
        const juce::String code (effectCodes[effect]);

        for (int j = 0; j < count; ++j)
        {
            Parameter p;
            // The position is the current list size, so every parameter's number equals its index
            // across both blocks.
            shape (p, f.parameters.size());
            p.category = "efx " + code;
            p.name = code + "_" + nth (effectSuffixes, j);
            p.label = nth (effectLabels, j);
            f.parameters.add (p);
        }
    }

    f.effectRange = { 0, effectParameterCount - 1 };

    const auto engineParameterCount = parameterCount - effectParameterCount;

    for (int engine = 0; engine < engineCount; ++engine)
    {
        // 105 = 6 × 16 + 9, so engines 0–8 get 7 parameters and engines 9–15 get 6. An engine
        // given none gets a default-constructed range.
        const auto count = engineParameterCount / engineCount + (engine < engineParameterCount % engineCount ? 1 : 0);
        const auto& groups = engineGroups[engine];
        const juce::String code (engineCodes[engine]);

        f.engineRanges[engine] = count > 0 ? PositionRange { f.parameters.size(), f.parameters.size() + count - 1 }
                                           : PositionRange {};

        for (int j = 0; j < count; ++j)
        {
            Parameter p;
            shape (p, f.parameters.size());
            // Spreads the engine's groups evenly over its parameters, and the index stays below
            // the group count because j < count. For engine 0, with 5 groups and 7 parameters, j =
            // 0..6 maps to groups 0, 0, 1, 2, 2, 3, 4.
            p.category = code + " " + groups[j * groups.size() / count];
            // Pads to two digits ("kr4_p03"); from 100 on the names grow to three digits.
            p.name = code + "_p" + juce::String (j).paddedLeft ('0', 2);
            p.label = nth (engineLabels, j);
            f.parameters.add (p);
        }
    }

    // Position 0 is always a factory sound, since soundCount / 4 < soundCount, so at this point
    // the current sound is always number 0.
    f.currentSound = f.presets.getReference (0).soundNumber;
    return f;
}

juce::String QuorixFixture::valueText (const Parameter& parameter)
{
    // Parameters whose maximum is 1 read as switches; every other range shows its plain number.
    if (parameter.maxValue == 1)
        return parameter.value != 0 ? "On" : "Off";

    return juce::String (parameter.value);
}

const QuorixFixture::Sound* QuorixFixture::findSound (int number) const
{
    for (const auto& sound : sounds)
        if (sound.number == number)
            return &sound;

    return nullptr;
}

QuorixFixture::Parameter* QuorixFixture::findParameter (int number)
{
    // The pointer points into the array and is only valid until the parameter list is next
    // resized.
    for (auto& parameter : parameters)
        if (parameter.number == number)
            return &parameter;

    return nullptr;
}
