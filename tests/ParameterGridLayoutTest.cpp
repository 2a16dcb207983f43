/*
 * Walks a ParameterGridLayout through groups of given sizes, recording the cell it returns for
 * each group's header and each of its parameters, plus the final bottom row. startGroup must be
 * called before a group's nextParameter calls, so walk keeps that order. The expected cells check
 * how each BandRule places a new band: below only the first column's group, or below every group
 * above it.
 */
#include <gtest/gtest.h>

#include "device/pages/ParameterGridLayout.h"

namespace
{
using Cell = ParameterGridLayout::Cell;
using BandRule = ParameterGridLayout::BandRule;

struct Walk
{
    std::vector<Cell> headers;
    std::vector<std::vector<Cell>> parameters; // per group
    int bottomRow = 0;
};

// For each group, startGroup is called once and nextParameter size times. The grid is queried in
// that same order.
Walk walk (BandRule rule, const std::vector<int>& groupSizes)
{
    ParameterGridLayout grid (rule);
    Walk result;

    for (auto size : groupSizes)
    {
        result.headers.push_back (grid.startGroup());
        result.parameters.emplace_back();

        for (int i = 0; i < size; ++i)
            result.parameters.back().push_back (grid.nextParameter());
    }

    result.bottomRow = grid.getBottomRow();
    return result;
}

// The sizes add up to 86 parameters in eleven groups, so five groups fill one band.
const std::vector<int> elevenGroups { 7, 5, 7, 4, 4, 5, 6, 27, 8, 4, 9 };

TEST (ParameterGridLayout, FirstFiveGroupsFillTheColumnsOfTheFirstBandOnBothPages)
{
    for (auto rule : { BandRule::belowEverything, BandRule::belowFirstColumn })
    {
        const auto w = walk (rule, elevenGroups);

        for (int group = 0; group < 5; ++group)
        {
            EXPECT_EQ (w.headers[(size_t) group], (Cell { group, 0 }));
            EXPECT_EQ (w.parameters[(size_t) group].front(), (Cell { group, 1 })) << "the first parameter goes under its header";
        }

        // Group 0's seven parameters fill rows 1 to 7 under its header.
        EXPECT_EQ (w.parameters[0].back(), (Cell { 0, 7 }));
    }
}

TEST (ParameterGridLayout, EffectsStartTheThirdBandBelowTheFirstColumn)
{
    const auto w = walk (BandRule::belowFirstColumn, elevenGroups);

    for (int group = 5; group < 10; ++group)
        EXPECT_EQ (w.headers[(size_t) group], (Cell { group - 5, 8 }));

    // Group 5 in column 0 has its header at row 8 and parameters at rows 9 to 13, so group 10
    // starts at row 14.
    EXPECT_EQ (w.headers[10], (Cell { 0, 14 }));
    // Group 7 has its header at row 8 in column 2, and its 27 parameters fill rows 9 to 35. That
    // makes the bottom row 36.
    EXPECT_EQ (w.parameters[7].back(), (Cell { 2, 35 })) << "the long group runs to row 35";
    EXPECT_EQ (w.bottomRow, 36);
}

TEST (ParameterGridLayout, EngineStartsEveryBandBelowEverythingAbove)
{
    const auto w = walk (BandRule::belowEverything, elevenGroups);

    for (int group = 5; group < 10; ++group)
        EXPECT_EQ (w.headers[(size_t) group], (Cell { group - 5, 8 }));

    // Group 10 starts below the deepest group, at row 36. Its nine parameters fill rows 37 to 45,
    // so the bottom row is 46.
    EXPECT_EQ (w.headers[10], (Cell { 0, 36 }));
    EXPECT_EQ (w.bottomRow, 46);
}

TEST (ParameterGridLayout, EffectsGroupNeverOverlapsALongerGroupAboveInItsColumn)
{
    // Column 2 of the first band runs deeper than column 0, where the next band starts.
    const auto w = walk (BandRule::belowFirstColumn, { 2, 2, 9, 2, 2, 3, 3, 3 });

    // Columns 0 and 1 end after row 2, so their new groups start at row 3. Column 2's nine
    // parameters fill rows 1 to 9, so its group starts at row 10.
    EXPECT_EQ (w.headers[5], (Cell { 0, 3 }));
    EXPECT_EQ (w.headers[6], (Cell { 1, 3 }));
    EXPECT_EQ (w.headers[7], (Cell { 2, 10 })) << "below the nine parameters of column 2";
}

TEST (ParameterGridLayout, NoGroupsLeaveNothingToShow)
{
    // With no groups started, the bottom row stays 0.
    EXPECT_EQ (ParameterGridLayout (BandRule::belowEverything).getBottomRow(), 0);
}
} // namespace
