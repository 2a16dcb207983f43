/*
 * Builds fixed lookup tables from static rows: engine pictures and names indexed by the module's
 * engine number, and hash maps from three-letter codes to effect colours, engine or effect display
 * names and parameter group names. Each lookup cuts the code it needs out of a category or
 * parameter name and asks the matching table. An unknown code or an engine index outside 0-15
 * gives the table's default, an empty text or a transparent colour.
 */
#include "device/EngineTables.h"

namespace
{
// A code and its display name, both pointing at string literals, so the rows need no storage of
// their own.
struct NamedCode
{
    const char* code;
    const char* name;
};

// One engine's picture file and display name; the row's place in engineRows is the engine index.
struct EngineRow
{
    const char* picture;
    const char* name;
};

// An effect code and its colour as 0xAARRGGBB; every row here is fully opaque.
struct ColouredCode
{
    const char* code;
    juce::uint32 argb;
};

// Engine index order: the module reports engines by these row numbers. Engines 9, 13 and 15 are
// named "zd6", "acp" and "rom" in parameter categories but their pictures keep the old names.
const EngineRow engineRows[] = {
    { "kr4.png", "KR4-II" },
    { "far.png", "Combo Organ F" },
    { "vox.png", "Combo Organ V" },
    { "str.png", "String Machine" },
    { "pip.png", "Pipe Organ" },
    { "orc.png", "Orchestra" },
    { "rho.png", "Physical Modeling Tine Piano" },
    { "wur.png", "Physical Modeling Reed Piano" },
    { "egp.png", "Physical Modeling El. Grand" },
    { "clv.png", "Physical Modeling Clavi" },
    { "dx7.png", "Phase Modulation E.Piano" },
    { "mks.png", "MKS Piano" },
    { "trp.png", "Physical Modeling Brass" },
    { "pno.png", "Physical Modeling Grand Piano" },
    { "syn.png", "Virtual Analog Synth Pelta-1" },
    { "smp.png", "Sample Player Noxel-01" },
};

// Keys are the first three characters of a parameter name, as effectColourOfParameter cuts them.
const ColouredCode effectColourRows[] = {
    { "veq", 0xffbeb4aa }, { "wha", 0xfff3c27b }, { "trm", 0xfff4f87a }, { "pha", 0xfff68178 },
    { "cho", 0xffa9a9ef }, { "lim", 0xff90f0e4 }, { "amp", 0xff5eee6c }, { "dly", 0xfffb435d },
    { "spr", 0xff9a9c08 }, { "rot", 0xfff09410 }, { "rev", 0xffb6f2f1 },
};

// Keys are engine and effect codes, characters 0-2 of a category; engines 9, 13 and 15 are listed
// under their category codes zd6, acp and rom, with names shorter than those in engineRows.
const NamedCode codeNameRows[] = {
    { "efx", "Effects" },
    { "veq", "Volume and EQ" },
    { "wha", "Wha Wha" },
    { "pha", "Stereo Phaser" },
    { "cho", "Stereo Chorus" },
    { "trm", "Tremolo/Ring Modulator" },
    { "spr", "Spring Reverb" },
    { "amp", "Amp Simulator" },
    { "dly", "Delay/Echo" },
    { "rot", "Rotary Simulator" },
    { "lim", "Stereo Limiter" },
    { "rev", "Digital Reverb" },
    { "kr4", "KR4-II" },
    { "far", "Combo Organ F" },
    { "vox", "Combo Organ V" },
    { "str", "String Machine" },
    { "pip", "Pipe Organ" },
    { "orc", "Orchestra" },
    { "rho", "P.M. Tine Piano" },
    { "wur", "P.M. Reed Piano" },
    { "egp", "P.M. El. Grand" },
    { "dx7", "Phase Mod. E.Piano" },
    { "zd6", "P.M. Clavi" },
    { "mks", "MKS Piano" },
    { "trp", "P.M. Brass" },
    { "acp", "P.M. Grand Piano" },
    { "syn", "Pelta-1" },
    { "rom", "Noxel-01" },
};

// Keys are group codes, characters 4-6 of a category; a code here may also be an engine code in
// codeNames with another meaning, such as "str", which is "String Machine" there and "Strings"
// here, because the maps are separate.
const NamedCode groupNameRows[] = {
    { "veq", "Volume and EQ" },
    { "wha", "Wha Wha" },
    { "pha", "Stereo Phaser" },
    { "cho", "Stereo Chorus" },
    { "trm", "Tremolo/Ring Modulator" },
    { "spr", "Spring Reverb" },
    { "amp", "Amp Simulator" },
    { "dly", "Delay/Echo" },
    { "rot", "Rotary Simulator" },
    { "lim", "Stereo Limiter" },
    { "rev", "Digital Reverb" },
    { "upd", "Upper Drawbars" },
    { "lod", "Lower Drawbars" },
    { "pdd", "Pedal Drawbars" },
    { "pan", "Panel settings" },
    { "set", "Settings" },
    { "dtr", "Drawbar Trimming" },
    { "prc", "Percussion Settings" },
    { "oth", "Other settings" },
    { "tab", "Tabs" },
    { "vib", "Vibrato" },
    { "drb", "Drawbars" },
    { "lev", "Levels" },
    { "env", "Envelope" },
    { "efx", "Effects" },
    { "stp", "Stops" },
    { "cpl", "Couplers" },
    { "ol1", "Cellos" },
    { "ol2", "Bass Brass" },
    { "ol3", "Horns" },
    { "ol4", "Woodwinds" },
    { "ol5", "Brass" },
    { "ol6", "Violins, Violas" },
    { "ol7", "Choir" },
    { "ol8", "Glockenspiel" },
    { "ol9", "Percussions" },
    { "hmr", "Hammers" },
    { "str", "Strings" },
    { "hrp", "Soundboard" },
    { "wns", "Noises" },
    { "cab", "Cabinet" },
    { "par", "Parameters" },
    { "glb", "Globals" },
    { "os1", "Oscillator 1" },
    { "os2", "Oscillator 2" },
    { "inp", "Inputs" },
    { "fl1", "Filter 1" },
    { "fl2", "Filter 2" },
    { "f2e", "Filter 2 Envelope" },
    { "aen", "Amp Envelope" },
    { "vca", "VCA" },
    { "ev3", "Envelope 3" },
    { "lf1", "LFO 1" },
    { "lf2", "LFO 2" },
    { "md1", "Mod. Matrix 1" },
    { "md2", "Mod. Matrix 2" },
    { "md3", "Mod. Matrix 3" },
    { "md4", "Mod. Matrix 4" },
    { "mwl", "ModWheel LFO" },
};

// Adds one row and, in debug builds, asserts the key is new, since set would otherwise replace the
// earlier row's value without notice.
template <typename Value>
void checkedSet (juce::HashMap<juce::String, Value>& map, const char* key, const Value& value)
{
    jassert (! map.contains (key)); // each code is named once
    map.set (key, value);
}
} // namespace

EngineTables::EngineTables()
{
    // Rows are copied in array order, so enginePictures[i] and engineNames[i] both describe engine
    // i.
    for (const auto& row : engineRows)
    {
        enginePictures.add (row.picture);
        engineNames.add (row.name);
    }

    for (const auto& row : effectColourRows)
        checkedSet (effectColours, row.code, juce::Colour (row.argb));

    for (const auto& row : codeNameRows)
        checkedSet (codeNames, row.code, juce::String (row.name));

    for (const auto& row : groupNameRows)
        checkedSet (groupNames, row.code, juce::String (row.name));
}

juce::String EngineTables::pictureOfEngine (int engineIndex) const
{
    return enginePictures[engineIndex];
}

juce::String EngineTables::nameOfEngine (int engineIndex) const
{
    return engineNames[engineIndex];
}

juce::String EngineTables::codeNameOfCategory (const juce::String& category) const
{
    // For category "kr4 drb ..." the key is "kr4"; a category shorter than three characters gives
    // a key that no row has.
    return codeNames[category.substring (0, 3)];
}

juce::String EngineTables::groupNameOfCategory (const juce::String& category) const
{
    // For "kr4 drb ..." the key is "drb", giving "Drawbars"; a category too short to reach
    // character 4 gives a key that no row has.
    return groupNames[category.substring (4, 7)];
}

juce::Colour EngineTables::effectColourOfParameter (const juce::String& parameterName) const
{
    // A parameter named "dly..." takes the Delay/Echo colour; engine codes such as "kr4" have no
    // row and give a transparent colour.
    return effectColours[parameterName.substring (0, 3)];
}
