/*
 * Checks the tables of engine pictures and names, effect colours, code names and group names. It
 * tests their sizes, their three-letter lower-case keys and sample entries. It also tests how each
 * lookup takes its key from a longer string and falls back to an empty string or a transparent
 * colour. The last test ties every engine picture to an embedded resource.
 */
#include <gtest/gtest.h>

#include "device/EngineTables.h"
#include "ui/layout/EmbeddedResources.h"

#include <set>

namespace
{
// Copies a juce::HashMap's keys into a sorted set, so key sets can be merged and compared.
template <typename Value>
std::set<juce::String> keysOf (const juce::HashMap<juce::String, Value>& map)
{
    std::set<juce::String> keys;
    for (auto it = map.begin(); it != map.end(); ++it)
        keys.insert (it.getKey());
    return keys;
}

TEST (EngineTables, HoldEveryRowOnceUnderLowerCaseCodes)
{
    const EngineTables tables;

    ASSERT_EQ (tables.enginePictures.size(), 16);
    ASSERT_EQ (tables.engineNames.size(), 16);
    // A set drops duplicates, so a size of 16 means all 16 entries differ.
    EXPECT_EQ (std::set<juce::String> (tables.enginePictures.begin(), tables.enginePictures.end()).size(), 16u);
    EXPECT_EQ (std::set<juce::String> (tables.engineNames.begin(), tables.engineNames.end()).size(), 16u);

    // A key set twice would leave the map short of its rows.
    EXPECT_EQ (tables.effectColours.size(), 11);
    EXPECT_EQ (tables.codeNames.size(), 28);
    EXPECT_EQ (tables.groupNames.size(), 59);

    std::set<juce::String> allKeys;
    // The keys of all three maps are merged, so a key that appears in two maps is checked once.
    for (const auto& keys : { keysOf (tables.effectColours), keysOf (tables.codeNames), keysOf (tables.groupNames) })
        allKeys.insert (keys.begin(), keys.end());
    for (const auto& key : allKeys)
    {
        EXPECT_EQ (key.length(), 3) << key;
        EXPECT_EQ (key, key.toLowerCase());
    }

    // Every effect with a colour also has a display name.
    for (const auto& code : keysOf (tables.effectColours))
        EXPECT_TRUE (tables.codeNames.contains (code)) << code;

    EXPECT_EQ (tables.pictureOfEngine (0), "kr4.png");
    EXPECT_EQ (tables.nameOfEngine (0), "KR4-II");
    EXPECT_EQ (tables.pictureOfEngine (9), "clv.png");
    EXPECT_EQ (tables.nameOfEngine (15), "Sample Player Noxel-01");
    EXPECT_EQ (tables.codeNames["zd6"], "P.M. Clavi");
    EXPECT_EQ (tables.codeNames["rom"], "Noxel-01");
    EXPECT_EQ (tables.groupNames["ol6"], "Violins, Violas");
    EXPECT_EQ (tables.effectColours["dly"], juce::Colour (0xfffb435d));
}

TEST (EngineTables, LookupsTakeTheirCharactersAndFallBackToEmpty)
{
    const EngineTables tables;

    // A category starts with a three-letter code, which gives the code name. "kr4 upd 1" gives
    // Upper Drawbars, but "kr4 up" gives nothing, so the group key is the next three characters
    // and needs all of them.
    EXPECT_EQ (tables.codeNameOfCategory ("str str"), "String Machine");
    EXPECT_EQ (tables.groupNameOfCategory ("str str"), "Strings");
    EXPECT_EQ (tables.groupNameOfCategory ("kr4 upd 1"), "Upper Drawbars");
    EXPECT_EQ (tables.groupNameOfCategory ("kr4 up"), juce::String()); // shorter key matches nothing
    EXPECT_EQ (tables.codeNameOfCategory ("KR4 upd"), juce::String());  // keys are exact-case
    EXPECT_EQ (tables.codeNameOfCategory ({}), juce::String());

    EXPECT_EQ (tables.pictureOfEngine (-1), juce::String());
    EXPECT_EQ (tables.pictureOfEngine (16), juce::String());
    EXPECT_EQ (tables.nameOfEngine (16), juce::String());

    // The effect colour is keyed by the parameter's leading code. kr4 is not in the colour table
    // and "ve" is too short, so both give a colour with all bits zero.
    EXPECT_EQ (tables.effectColourOfParameter ("veq_vol"), juce::Colour (0xffbeb4aa));
    EXPECT_EQ (tables.effectColourOfParameter ("kr4_p00").getARGB(), 0x00000000u);
    EXPECT_EQ (tables.effectColourOfParameter ("ve").getARGB(), 0x00000000u);
}

TEST (EngineTables, EveryEnginePictureButTheGrandPianoIsEmbedded)
{
    const EngineTables tables;

    for (int engine = 0; engine < tables.enginePictures.size(); ++engine)
    {
        const auto picture = tables.pictureOfEngine (engine);
        const auto image = EmbeddedResources::image (EmbeddedResources::resourceNameOf (picture));
        // Picture names go through resourceNameOf, so "kr4.png" is looked up as "kr4_png". Only
        // pno.png is expected to be missing.
        EXPECT_EQ (image.isValid(), picture != "pno.png") << picture;
    }
}
} // namespace
