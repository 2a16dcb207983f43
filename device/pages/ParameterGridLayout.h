#pragma once

/** Places the group headers and sliders of a parameter page in five columns.

    Every group is a header followed by its parameters, one row each. Groups fill the columns of a
    band from left to right; the sixth group starts a new band in column 0. Where that band starts
    is the difference between the two pages:
    - belowEverything (Edit Engine): below the lowest row used so far;
    - belowFirstColumn (Edit Effects): below the end of column 0, so short effect groups pack
      tightly; a group never starts above the end of its own column, so long groups are not overlapped.
*/
class ParameterGridLayout
{
public:
    enum class BandRule { belowEverything, belowFirstColumn };

    struct Cell
    {
        int column = 0;
        int row = 0;

        bool operator== (const Cell& other) const noexcept { return column == other.column && row == other.row; }
    };

    static constexpr int columnCount = 5;

    explicit ParameterGridLayout (BandRule rule) noexcept : bandRule (rule) {}

    /** Starts a group; returns where its header goes. */
    Cell startGroup() noexcept;

    /** Returns where the next parameter of the current group goes; a group must have been started. */
    Cell nextParameter() noexcept;

    /** One past the lowest row used. */
    int getBottomRow() const noexcept { return bottomRow; }

private:
    const BandRule bandRule;
    int column = -1;
    int bandRow = 0;
    int currentRow = 0;
    int bottomRow = 0;
    int columnEnds[columnCount] {};
};
