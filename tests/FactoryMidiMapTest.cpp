/*
 * Checks the factory MIDI controller map against row names built here from each prefix and its
 * suffixes, in the expected order. Helpers build zero-padded suffix runs, split word lists and
 * join parts, and expectedNames joins each prefix and suffix with an underscore. Further tests
 * require unique names and controllers from 0 to 127, with exactly 106 rows non-zero. A chosen set
 * of rows must carry their factory numbers.
 */
#include <gtest/gtest.h>

#include "device/protocol/FactoryMidiMap.h"

namespace
{
juce::String nameOfRow (int row)
{
    return FactoryMidiMap::getRow (row).name;
}

// Finds a row by linear search over the names. A missing name records a failure and returns -1,
// which no row can carry, so the comparison that follows fails too.
int ccOf (const juce::String& name)
{
    for (int row = 0; row < FactoryMidiMap::rowCount; ++row)
        if (nameOfRow (row) == name)
            return FactoryMidiMap::getRow (row).cc;

    ADD_FAILURE() << "no row " << name;
    return -1;
}

/** "p" 0 28 2 -> p00 ... p28. */
juce::StringArray run (const juce::String& stem, int first, int last, int digits)
{
    juce::StringArray suffixes;

    // paddedLeft fills with zeros up to the given number of digits, so 5 with 2 digits gives "05"
    // and 12 stays "12".
    for (int i = first; i <= last; ++i)
        suffixes.add (stem + juce::String (i).paddedLeft ('0', digits));

    return suffixes;
}

juce::StringArray words (const char* text)
{
    // Splits on whitespace, and false keeps quote characters as ordinary text.
    return juce::StringArray::fromTokens (text, false);
}

juce::StringArray join (std::initializer_list<juce::StringArray> parts)
{
    juce::StringArray all;

    for (const auto& part : parts)
        all.addArray (part);

    return all;
}

/** The module's rows, prefix by prefix, written independently of the table's own literal. */
juce::StringArray expectedNames()
{
    // The kr4 run is not in numeric order: p59 follows p28, p60 and p61 follow p54, and p55 to p58
    // come last, and the rows must match that order.
    const std::vector<std::pair<const char*, juce::StringArray>> prefixes {
        { "veq", words ("vol pan byp bas mdf mid trb") },
        { "wha", words ("sw md sp sn rg") },
        { "pha", words ("sw md st sp dp of fb") },
        { "cho", words ("sw md dp sp") },
        { "trm", words ("sw md dp sp") },
        { "spr", words ("sw lv tm dc dm") },
        { "amp", words ("sw mo dr bs md tr") },
        { "rot", words ("sw sf rs hs hf bs bf hu hd bu bd dr bl am cb an ds eq mr di dl bp fb sp nl ms br") },
        { "dly", words ("sw md tm sp fb lp od lv") },
        { "lim", words ("sw th at rl") },
        { "rev", words ("sw lv dc dm df pd sz hs ls") },
        { "kr4", join ({ run ("p", 0, 28, 2), words ("p59"), run ("p", 29, 54, 2), words ("p60 p61"), run ("p", 55, 58, 2) }) },
        { "far", join ({ run ("t", 1, 9, 1), words ("mto"), run ("mt", 1, 5, 1), words ("mtl vb vt pon pln"),
                         run ("t", 1, 12, 2), words ("vbr vbd lkg clk") }) },
        { "vox", join ({ run ("db", 1, 6, 1), words ("vb"), run ("t", 1, 12, 2), words ("vbr vbd lkg clk") }) },
        { "str", join ({ run ("db", 1, 7, 1), words ("brl vb ch") }) },
        { "pip", join ({ run ("st", 1, 9, 1), words ("oct soc cun trm") }) },
        { "orc", join ({ run ("p", 11, 19, 2), run ("p", 21, 29, 2), run ("p", 31, 39, 2), run ("p", 41, 49, 2),
                         run ("p", 51, 59, 2), run ("p", 61, 69, 2), run ("p", 71, 79, 2), run ("p", 81, 85, 2),
                         run ("p", 91, 95, 2), words ("g00") }) },
        { "rho", words ("tp atk rel hrd bit met res off hip plv") },
        { "wur", words ("atk rel rtm hrd plv res") },
        { "egp", words ("hcut hres hoff hwid sdmp sdet pucm rell stun sres knlv pnlv dyna") },
        { "zd6", words ("ab cd sf md tr br lv") },
        { "dx7", words ("tp") },
        { "mks", words ("dec") },
        { "trp", join ({ words ("p00 p07"), run ("p", 1, 6, 2) }) },
        { "syn", run ("p", 0, 67, 2) },
        { "rom", run ("p", 0, 9, 2) },
    };

    juce::StringArray names;

    for (const auto& [prefix, suffixes] : prefixes)
        for (const auto& suffix : suffixes)
            names.add (juce::String (prefix) + "_" + suffix);

    return names;
}

TEST (FactoryMidiMap, HoldsTheModulesRowsInItsOrder)
{
    const auto expected = expectedNames();
    // The size is checked first, because a missing or extra row would shift every later
    // comparison.
    ASSERT_EQ (expected.size(), FactoryMidiMap::rowCount);

    for (int row = 0; row < FactoryMidiMap::rowCount; ++row)
        EXPECT_EQ (nameOfRow (row), expected[row]) << "row " << row;

    // The effect prefixes give 7 + 5 + 7 + 4 + 4 + 5 + 6 + 27 + 8 + 4 + 9 = 86 rows, numbered 0 to
    // 85, so the engines start at 86.
    EXPECT_EQ (nameOfRow (85), "rev_ls");  // last of the effect chain
    EXPECT_EQ (nameOfRow (86), "kr4_p00"); // first of the engines
    // kr4 rows 86 to 114 are p00 to p28, 115 is p59, 116 to 141 are p29 to p54, and 142 and 143
    // are p60 and p61, so p55 lands on row 144.
    EXPECT_EQ (nameOfRow (144), "kr4_p55");
}

TEST (FactoryMidiMap, NamesAreUniqueControllersAre7BitAnd106RowsCarryOne)
{
    int assigned = 0;
    juce::StringArray seen;

    for (int row = 0; row < FactoryMidiMap::rowCount; ++row)
    {
        const auto& entry = FactoryMidiMap::getRow (row);

        // isPositiveAndNotGreaterThan also accepts 0, so the allowed range is 0 to 127.
        EXPECT_TRUE (juce::isPositiveAndNotGreaterThan (entry.cc, 127)) << entry.name;
        EXPECT_FALSE (seen.contains (entry.name)) << entry.name << " twice";
        seen.add (entry.name);

        // Rows whose controller is 0 are left out of the count.
        if (entry.cc != 0)
            ++assigned;
    }

    EXPECT_EQ (assigned, 106);
}

struct FactoryCc
{
    const char* name;
    int cc;
};

class FactoryMidiMapControllers : public ::testing::TestWithParam<FactoryCc> {};

TEST_P (FactoryMidiMapControllers, AreTheModulesFactoryValues)
{
    EXPECT_EQ (ccOf (GetParam().name), GetParam().cc);
}

std::vector<FactoryCc> factoryControllers()
{
    // The cases with 0 check that rows without a controller really hold 0, not some other number.
    std::vector<FactoryCc> cases {
        { "veq_vol", 7 }, { "veq_bas", 10 }, { "veq_mid", 9 }, { "veq_trb", 8 },
        { "rot_sw", 85 }, { "rot_sf", 1 }, { "rot_br", 56 }, { "rev_lv", 84 }, { "kr4_p55", 55 },
        { "veq_pan", 0 }, { "wha_sw", 0 }, { "syn_p00", 0 }, { "rom_p00", 0 },
    };

    // Drawbars, tabs and the first control of each orchestra section: 12 to 20 in order.
    static const char* const runs[][9] = {
        { "kr4_p00", "kr4_p01", "kr4_p02", "kr4_p03", "kr4_p04", "kr4_p05", "kr4_p06", "kr4_p07", "kr4_p08" },
        { "far_t1", "far_t2", "far_t3", "far_t4", "far_t5", "far_t6", "far_t7", "far_t8", "far_t9" },
        { "orc_p11", "orc_p21", "orc_p31", "orc_p41", "orc_p51", "orc_p61", "orc_p71", "orc_p81", "orc_p91" },
    };

    // The name at index i gets controller 12 + i, so kr4_p00 is 12 and orc_p91 is 20.
    for (const auto& names : runs)
        for (int i = 0; i < 9; ++i)
            cases.push_back ({ names[i], 12 + i });

    return cases;
}

// Each case is named after its row, so a failure names the row.
INSTANTIATE_TEST_SUITE_P (TellingRows, FactoryMidiMapControllers, ::testing::ValuesIn (factoryControllers()),
                          [] (const auto& param) { return std::string (param.param.name); });
} // namespace
