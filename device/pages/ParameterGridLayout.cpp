/*
 * Hands out column and row cells for group headers and their parameters in call order, tracking
 * each column's end and the lowest row so that later bands start below them.
 */
#include "device/pages/ParameterGridLayout.h"

#include <algorithm>

ParameterGridLayout::Cell ParameterGridLayout::startGroup() noexcept
{
    if (column >= 0)
        columnEnds[column] = std::max (columnEnds[column], currentRow);

    if (++column == columnCount)
    {
        column = 0;
        // After five groups the column wraps to 0 and a new band starts.
        bandRow = bandRule == BandRule::belowEverything ? bottomRow : columnEnds[0];
    }

    auto headerRow = bandRow;

    if (bandRule == BandRule::belowFirstColumn)
        headerRow = std::max (bandRow, columnEnds[column]);

    currentRow = headerRow + 1;
    bottomRow = std::max (bottomRow, currentRow);
    return { column, headerRow };
}

ParameterGridLayout::Cell ParameterGridLayout::nextParameter() noexcept
{
    const Cell cell { column, currentRow };
    bottomRow = std::max (bottomRow, ++currentRow);
    return cell;
}
