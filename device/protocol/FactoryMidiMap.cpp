/*
 * Holds the module's factory controller assignments as a compile-time table of 428 name and
 * controller pairs in the module's row order, and hands out rows by index. The first 86 rows are
 * the effect chain, from the veq_ rows to the rev_ rows. The engine rows follow from row 86,
 * kr4_p00. Names are not sorted within an engine (kr4_p59 follows kr4_p28), because a row's
 * position is what the module receives. Two static assertions pin the row count and the number of
 * assigned controllers, so an edit that adds, drops or clears a row fails to compile.
 */
#include "device/protocol/FactoryMidiMap.h"

namespace
{
// Drawbars, tabs, stops and the first control of each orchestra section sit on CC 12 upwards;
// every other engine maps its leading controls there too, so one controller bank plays whichever
// engine the current sound uses.
constexpr DefaultMidiMapEntry factoryRows[] = {
    { "veq_vol", 7 }, { "veq_pan", 0 }, { "veq_byp", 0 }, { "veq_bas", 10 }, { "veq_mdf", 0 }, { "veq_mid", 9 },
    { "veq_trb", 8 },
    { "wha_sw", 0 }, { "wha_md", 0 }, { "wha_sp", 0 }, { "wha_sn", 0 }, { "wha_rg", 0 },
    { "pha_sw", 0 }, { "pha_md", 0 }, { "pha_st", 0 }, { "pha_sp", 0 }, { "pha_dp", 0 }, { "pha_of", 0 },
    { "pha_fb", 0 },
    { "cho_sw", 0 }, { "cho_md", 0 }, { "cho_dp", 0 }, { "cho_sp", 0 },
    { "trm_sw", 0 }, { "trm_md", 0 }, { "trm_dp", 0 }, { "trm_sp", 0 },
    { "spr_sw", 0 }, { "spr_lv", 0 }, { "spr_tm", 0 }, { "spr_dc", 0 }, { "spr_dm", 0 },
    { "amp_sw", 0 }, { "amp_mo", 0 }, { "amp_dr", 0 }, { "amp_bs", 0 }, { "amp_md", 0 }, { "amp_tr", 0 },
    { "rot_sw", 85 }, { "rot_sf", 1 }, { "rot_rs", 0 }, { "rot_hs", 0 }, { "rot_hf", 0 }, { "rot_bs", 0 },
    { "rot_bf", 0 }, { "rot_hu", 0 }, { "rot_hd", 0 }, { "rot_bu", 0 }, { "rot_bd", 0 }, { "rot_dr", 0 },
    { "rot_bl", 0 }, { "rot_am", 0 }, { "rot_cb", 0 }, { "rot_an", 0 }, { "rot_ds", 0 }, { "rot_eq", 0 },
    { "rot_mr", 0 }, { "rot_di", 0 }, { "rot_dl", 0 }, { "rot_bp", 0 }, { "rot_fb", 0 }, { "rot_sp", 0 },
    { "rot_nl", 0 }, { "rot_ms", 0 }, { "rot_br", 56 },
    { "dly_sw", 0 }, { "dly_md", 0 }, { "dly_tm", 0 }, { "dly_sp", 0 }, { "dly_fb", 0 }, { "dly_lp", 0 },
    { "dly_od", 0 }, { "dly_lv", 0 },
    { "lim_sw", 0 }, { "lim_th", 0 }, { "lim_at", 0 }, { "lim_rl", 0 },
    { "rev_sw", 0 }, { "rev_lv", 84 }, { "rev_dc", 0 }, { "rev_dm", 0 }, { "rev_df", 0 }, { "rev_pd", 0 },
    { "rev_sz", 0 }, { "rev_hs", 0 }, { "rev_ls", 0 },
    { "kr4_p00", 12 }, { "kr4_p01", 13 }, { "kr4_p02", 14 }, { "kr4_p03", 15 }, { "kr4_p04", 16 }, { "kr4_p05", 17 },
    { "kr4_p06", 18 }, { "kr4_p07", 19 }, { "kr4_p08", 20 }, { "kr4_p09", 0 }, { "kr4_p10", 0 }, { "kr4_p11", 0 },
    { "kr4_p12", 0 }, { "kr4_p13", 0 }, { "kr4_p14", 0 }, { "kr4_p15", 0 }, { "kr4_p16", 0 }, { "kr4_p17", 0 },
    { "kr4_p18", 0 }, { "kr4_p19", 0 }, { "kr4_p20", 0 }, { "kr4_p21", 0 }, { "kr4_p22", 0 }, { "kr4_p23", 0 },
    { "kr4_p24", 0 }, { "kr4_p25", 0 }, { "kr4_p26", 0 }, { "kr4_p27", 0 }, { "kr4_p28", 0 }, { "kr4_p59", 0 },
    { "kr4_p29", 0 }, { "kr4_p30", 0 }, { "kr4_p31", 0 }, { "kr4_p32", 0 }, { "kr4_p33", 0 }, { "kr4_p34", 0 },
    { "kr4_p35", 0 }, { "kr4_p36", 0 }, { "kr4_p37", 0 }, { "kr4_p38", 0 }, { "kr4_p39", 0 }, { "kr4_p40", 0 },
    { "kr4_p41", 0 }, { "kr4_p42", 0 }, { "kr4_p43", 0 }, { "kr4_p44", 0 }, { "kr4_p45", 0 }, { "kr4_p46", 0 },
    { "kr4_p47", 0 }, { "kr4_p48", 0 }, { "kr4_p49", 0 }, { "kr4_p50", 0 }, { "kr4_p51", 0 }, { "kr4_p52", 0 },
    { "kr4_p53", 0 }, { "kr4_p54", 0 }, { "kr4_p60", 0 }, { "kr4_p61", 0 }, { "kr4_p55", 55 }, { "kr4_p56", 0 },
    { "kr4_p57", 0 }, { "kr4_p58", 0 },
    { "far_t1", 12 }, { "far_t2", 13 }, { "far_t3", 14 }, { "far_t4", 15 }, { "far_t5", 16 }, { "far_t6", 17 },
    { "far_t7", 18 }, { "far_t8", 19 }, { "far_t9", 20 }, { "far_mto", 0 }, { "far_mt1", 0 }, { "far_mt2", 0 },
    { "far_mt3", 0 }, { "far_mt4", 0 }, { "far_mt5", 0 }, { "far_mtl", 0 }, { "far_vb", 0 }, { "far_vt", 0 },
    { "far_pon", 0 }, { "far_pln", 0 }, { "far_t01", 0 }, { "far_t02", 0 }, { "far_t03", 0 }, { "far_t04", 0 },
    { "far_t05", 0 }, { "far_t06", 0 }, { "far_t07", 0 }, { "far_t08", 0 }, { "far_t09", 0 }, { "far_t10", 0 },
    { "far_t11", 0 }, { "far_t12", 0 }, { "far_vbr", 0 }, { "far_vbd", 0 }, { "far_lkg", 0 }, { "far_clk", 0 },
    { "vox_db1", 12 }, { "vox_db2", 13 }, { "vox_db3", 14 }, { "vox_db4", 15 }, { "vox_db5", 16 }, { "vox_db6", 17 },
    { "vox_vb", 0 }, { "vox_t01", 0 }, { "vox_t02", 0 }, { "vox_t03", 0 }, { "vox_t04", 0 }, { "vox_t05", 0 },
    { "vox_t06", 0 }, { "vox_t07", 0 }, { "vox_t08", 0 }, { "vox_t09", 0 }, { "vox_t10", 0 }, { "vox_t11", 0 },
    { "vox_t12", 0 }, { "vox_vbr", 0 }, { "vox_vbd", 0 }, { "vox_lkg", 0 }, { "vox_clk", 0 },
    { "str_db1", 12 }, { "str_db2", 13 }, { "str_db3", 14 }, { "str_db4", 15 }, { "str_db5", 16 }, { "str_db6", 17 },
    { "str_db7", 18 }, { "str_brl", 0 }, { "str_vb", 0 }, { "str_ch", 0 },
    { "pip_st1", 12 }, { "pip_st2", 13 }, { "pip_st3", 14 }, { "pip_st4", 15 }, { "pip_st5", 16 }, { "pip_st6", 17 },
    { "pip_st7", 18 }, { "pip_st8", 0 }, { "pip_st9", 0 }, { "pip_oct", 0 }, { "pip_soc", 0 }, { "pip_cun", 0 },
    { "pip_trm", 0 },
    { "orc_p11", 12 }, { "orc_p12", 0 }, { "orc_p13", 0 }, { "orc_p14", 0 }, { "orc_p15", 0 }, { "orc_p16", 0 },
    { "orc_p17", 0 }, { "orc_p18", 0 }, { "orc_p19", 0 }, { "orc_p21", 13 }, { "orc_p22", 0 }, { "orc_p23", 0 },
    { "orc_p24", 0 }, { "orc_p25", 0 }, { "orc_p26", 0 }, { "orc_p27", 0 }, { "orc_p28", 0 }, { "orc_p29", 0 },
    { "orc_p31", 14 }, { "orc_p32", 0 }, { "orc_p33", 0 }, { "orc_p34", 0 }, { "orc_p35", 0 }, { "orc_p36", 0 },
    { "orc_p37", 0 }, { "orc_p38", 0 }, { "orc_p39", 0 }, { "orc_p41", 15 }, { "orc_p42", 0 }, { "orc_p43", 0 },
    { "orc_p44", 0 }, { "orc_p45", 0 }, { "orc_p46", 0 }, { "orc_p47", 0 }, { "orc_p48", 0 }, { "orc_p49", 0 },
    { "orc_p51", 16 }, { "orc_p52", 0 }, { "orc_p53", 0 }, { "orc_p54", 0 }, { "orc_p55", 0 }, { "orc_p56", 0 },
    { "orc_p57", 0 }, { "orc_p58", 0 }, { "orc_p59", 0 }, { "orc_p61", 17 }, { "orc_p62", 0 }, { "orc_p63", 0 },
    { "orc_p64", 0 }, { "orc_p65", 0 }, { "orc_p66", 0 }, { "orc_p67", 0 }, { "orc_p68", 0 }, { "orc_p69", 0 },
    { "orc_p71", 18 }, { "orc_p72", 0 }, { "orc_p73", 0 }, { "orc_p74", 0 }, { "orc_p75", 0 }, { "orc_p76", 0 },
    { "orc_p77", 0 }, { "orc_p78", 0 }, { "orc_p79", 0 }, { "orc_p81", 19 }, { "orc_p82", 0 }, { "orc_p83", 0 },
    { "orc_p84", 0 }, { "orc_p85", 0 }, { "orc_p91", 20 }, { "orc_p92", 0 }, { "orc_p93", 0 }, { "orc_p94", 0 },
    { "orc_p95", 0 }, { "orc_g00", 0 },
    { "rho_tp", 12 }, { "rho_atk", 13 }, { "rho_rel", 14 }, { "rho_hrd", 15 }, { "rho_bit", 16 }, { "rho_met", 17 },
    { "rho_res", 18 }, { "rho_off", 0 }, { "rho_hip", 0 }, { "rho_plv", 0 },
    { "wur_atk", 12 }, { "wur_rel", 13 }, { "wur_rtm", 14 }, { "wur_hrd", 15 }, { "wur_plv", 16 }, { "wur_res", 17 },
    { "egp_hcut", 12 }, { "egp_hres", 13 }, { "egp_hoff", 14 }, { "egp_hwid", 15 }, { "egp_sdmp", 16 }, { "egp_sdet", 17 },
    { "egp_pucm", 18 }, { "egp_rell", 0 }, { "egp_stun", 0 }, { "egp_sres", 0 }, { "egp_knlv", 0 }, { "egp_pnlv", 0 },
    { "egp_dyna", 0 },
    { "zd6_ab", 12 }, { "zd6_cd", 13 }, { "zd6_sf", 14 }, { "zd6_md", 15 }, { "zd6_tr", 16 }, { "zd6_br", 17 },
    { "zd6_lv", 18 },
    { "dx7_tp", 12 },
    { "mks_dec", 12 },
    { "trp_p00", 12 }, { "trp_p07", 13 }, { "trp_p01", 14 }, { "trp_p02", 15 }, { "trp_p03", 16 }, { "trp_p04", 17 },
    { "trp_p05", 18 }, { "trp_p06", 0 },
    { "syn_p00", 0 }, { "syn_p01", 12 }, { "syn_p02", 13 }, { "syn_p03", 14 }, { "syn_p04", 15 }, { "syn_p05", 16 },
    { "syn_p06", 17 }, { "syn_p07", 18 }, { "syn_p08", 0 }, { "syn_p09", 0 }, { "syn_p10", 0 }, { "syn_p11", 0 },
    { "syn_p12", 0 }, { "syn_p13", 0 }, { "syn_p14", 0 }, { "syn_p15", 0 }, { "syn_p16", 0 }, { "syn_p17", 0 },
    { "syn_p18", 0 }, { "syn_p19", 0 }, { "syn_p20", 0 }, { "syn_p21", 0 }, { "syn_p22", 0 }, { "syn_p23", 0 },
    { "syn_p24", 0 }, { "syn_p25", 0 }, { "syn_p26", 0 }, { "syn_p27", 0 }, { "syn_p28", 0 }, { "syn_p29", 0 },
    { "syn_p30", 0 }, { "syn_p31", 0 }, { "syn_p32", 0 }, { "syn_p33", 0 }, { "syn_p34", 0 }, { "syn_p35", 0 },
    { "syn_p36", 0 }, { "syn_p37", 0 }, { "syn_p38", 0 }, { "syn_p39", 0 }, { "syn_p40", 0 }, { "syn_p41", 0 },
    { "syn_p42", 0 }, { "syn_p43", 0 }, { "syn_p44", 0 }, { "syn_p45", 0 }, { "syn_p46", 0 }, { "syn_p47", 0 },
    { "syn_p48", 0 }, { "syn_p49", 0 }, { "syn_p50", 0 }, { "syn_p51", 0 }, { "syn_p52", 0 }, { "syn_p53", 0 },
    { "syn_p54", 0 }, { "syn_p55", 0 }, { "syn_p56", 0 }, { "syn_p57", 0 }, { "syn_p58", 0 }, { "syn_p59", 0 },
    { "syn_p60", 0 }, { "syn_p61", 0 }, { "syn_p62", 0 }, { "syn_p63", 0 }, { "syn_p64", 0 }, { "syn_p65", 0 },
    { "syn_p66", 0 }, { "syn_p67", 0 },
    { "rom_p00", 0 }, { "rom_p01", 12 }, { "rom_p02", 13 }, { "rom_p03", 14 }, { "rom_p04", 15 }, { "rom_p05", 16 },
    { "rom_p06", 17 }, { "rom_p07", 18 }, { "rom_p08", 0 }, { "rom_p09", 0 },
};

// The table and the declared rowCount must agree: a row added or dropped here without changing
// rowCount stops the build. Because positions are sent to the module, a shifted row would
// otherwise assign controllers to the wrong parameters. Each name fits the 16-character field with
// its terminating zero; the longest here, such as egp_hcut, have eight characters.
static_assert (std::size (factoryRows) == FactoryMidiMap::rowCount);

// Evaluated by the compiler only: it walks the whole table and counts the rows whose cc is not 0,
// 0 being the marker for no controller.
constexpr int countAssignedRows()
{
    int count = 0;

    // A range-for over the array works in constant evaluation, since the table's size is known at
    // compile time.
    for (const auto& row : factoryRows)
        if (row.cc != 0)
            ++count;

    return count;
}

// 106 rows carry a controller. Turning an assigned row to 0, or giving a 0 row a controller,
// changes the count and fails here; for example, setting kr4_p09 to 21 makes it 107. Moving a
// controller from one nonzero number to another leaves the count at 106 and passes.
static_assert (countAssignedRows() == 106);
} // namespace

// Returns the row at a position, so getRow (0) is { "veq_vol", 7 } and getRow (86) is { "kr4_p00",
// 12 }. The table offers no lookup by name, so a caller holding only a parameter name has to
// search the rows.
const DefaultMidiMapEntry& FactoryMidiMap::getRow (int row)
{
    // The range check is a debug assertion only; in a release build the caller alone keeps row
    // within 0..427.
    jassert (juce::isPositiveAndBelow (row, rowCount));
    // The reference points into static constexpr storage, so it stays valid for the whole run and
    // need not be copied.
    return factoryRows[row];
}
