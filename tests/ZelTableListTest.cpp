/*
 * Tests the table list widget, which wraps a table list box and serves as its model. TableFixture
 * builds a 700 by 400 list with a painted name column 1 and an editable number column 2, and
 * records every onCellEdited call. Rows appear only after setNumRows, which attaches the list as
 * the table's model. Cells of column 2 are label components that edit in place or, in mobile
 * style, through an overlay editor the size of the list. Further tests cover selection modes,
 * right-click and double-click reports, owner-made cell components and the painted row stripes.
 */
#include <gtest/gtest.h>

#include "tests/WidgetTestSupport.h"
#include "ui/widgets/ZelTableList.h"

using namespace WidgetTestSupport;

namespace
{
using Cell = ZelTableList::EditableTextCustomComponent;

// One onCellEdited call; operator== lets whole vectors of them be compared with EXPECT_EQ.
struct Edit
{
    int columnId, row;
    juce::String text;
    bool operator== (const Edit& other) const { return columnId == other.columnId && row == other.row && text == other.text; }
};

// The MIDI map's shape: a painted name column and an editable number column.
struct TableFixture
{
    // The selection tests show mode 0 selects nothing, mode 1 keeps one row, and mode 2 adds rows
    // clicked with ctrl.
    explicit TableFixture (bool mobileStyle = false, int selectionMode = 1)
    {
        list.setSize (700, 400);
        list.setHeaderHeight (35);
        list.setRowHeight (30);
        list.setSelectionMode (selectionMode);
        list.setMobileStyle (mobileStyle);
        // Columns get ids 1, 2 and so on in the order added; the last string becomes the tooltip
        // of that column's cells.
        list.addColumn ("Parameter", 600, false, {});
        list.addColumn ("CC #", 80, false, "MIDI controller number");
        list.onCellEdited = [this] (int columnId, int row, juce::String text) { edits.push_back ({ columnId, row, text }); };
    }

    // Gives null for a painted column or for a cell with no label component, because the cast
    // fails or the table returns none.
    Cell* cell (int columnId, int row) { return dynamic_cast<Cell*> (list.table.getCellComponent (columnId, row)); }

    void pressKey (int keyCode)
    {
        // Assumes the overlay holds the clear-button text editor, as it does after showCellEditor
        // or a mobile double click.
        auto* editor = findChild<MobileStyleTextEditor::TextEditorWithClearButton> (*list.getMobileEditor());
        editor->keyPressed (juce::KeyPress (keyCode));
        pumpMessages (20); // the editor hands Return and Escape on asynchronously
    }

    ZelTableList list;
    std::vector<Edit> edits;
};

// Default cell text is the row, "x", then the column id, so row 3 of column 2 reads 3x2.
TEST (ZelTableList, HasNoRowsUntilTheFirstRowCountAndDefaultTextsNameTheCell)
{
    TableFixture f;
    // No model is set before the first row count, so the table has nothing to ask for rows.
    EXPECT_EQ (f.list.table.getModel(), nullptr);
    EXPECT_EQ (f.list.table.getHeader().getHeight(), 35);

    f.list.setNumRows (5);
    EXPECT_EQ (f.list.table.getModel(), &f.list);
    EXPECT_EQ (f.list.getNumRows(), 5);
    ASSERT_NE (f.cell (2, 0), nullptr);
    EXPECT_EQ (f.cell (2, 0)->getText(), "0x2");
    EXPECT_EQ (f.cell (2, 3)->getText(), "3x2");
    EXPECT_EQ (f.cell (1, 0), nullptr) << "column 1 is painted";
}

TEST (ZelTableList, ColumnsAreNumberedInOrderAndCannotBeResized)
{
    TableFixture f;
    f.list.addColumn ("Extra", 50, true, {});
    auto& header = f.list.table.getHeader();

    EXPECT_EQ (header.getNumColumns (true), 3);
    EXPECT_EQ (header.getColumnIdOfIndex (0, true), 1);
    EXPECT_EQ (header.getColumnIdOfIndex (2, true), 3);
    EXPECT_EQ (header.getColumnName (2), "CC #");
    EXPECT_FALSE (header.isPopupMenuActive());

    // Asking for 900 leaves the width at 600, because the column cannot be resized.
    header.setColumnWidth (1, 900);
    EXPECT_EQ (header.getColumnWidth (1), 600);

    int sorted = 0;
    f.list.onSortOrderChanged = [&] (int columnId, bool forwards) { sorted = forwards ? columnId : -columnId; };
    f.list.setNumRows (1);
    // A backwards sort on column 3 must reach onSortOrderChanged as (3, false), stored as -3; the
    // report arrives after a message-loop pass.
    header.setSortColumnId (3, false);
    pumpMessages (20);
    EXPECT_EQ (sorted, -3);
}

// The row height asked for, the height the table ends up with, and the font heights for painted
// text and for cell-component text.
struct RowHeightCase
{
    int requested;
    int rowHeight;
    float paintedFont, cellFont;
};

void PrintTo (const RowHeightCase& c, std::ostream* os) { *os << "row height " << c.requested; }

class ZelTableListRowHeight : public ::testing::TestWithParam<RowHeightCase> {};

TEST_P (ZelTableListRowHeight, SetsRowsAndBothCellFonts)
{
    const auto& c = GetParam();
    TableFixture f;
    f.list.setRowHeight (c.requested);
    f.list.setNumRows (3);

    EXPECT_EQ (f.list.table.getRowHeight(), c.rowHeight);
    EXPECT_FLOAT_EQ (f.list.getCellFont().getHeight(), c.paintedFont);
    ASSERT_NE (f.cell (2, 0), nullptr);
    EXPECT_FLOAT_EQ (f.cell (2, 0)->getFont().getHeight(), c.cellFont);
}

// Heights 30 and 40 give fonts 6 pixels smaller. The small heights pin the lower end, where a
// request of 0 still gives one-pixel rows.
INSTANTIATE_TEST_SUITE_P (Heights, ZelTableListRowHeight, ::testing::Values (
    RowHeightCase { 30, 30, 24.0f, 24.0f },
    RowHeightCase { 40, 40, 34.0f, 34.0f },
    RowHeightCase { 10, 10, 4.0f, 4.0f },
    RowHeightCase { 7, 7, 8.0f, 1.0f },
    RowHeightCase { 0, 1, 8.0f, 0.1f }));   // the framework's smallest font height

// A cell component made before a style change keeps what it was made with; only cells created
// afterwards take the new mobile style and row height.
TEST (ZelTableList, ACellKeepsTheEditabilityAndFontOfItsCreation)
{
    TableFixture f;
    f.list.setNumRows (3);
    ASSERT_NE (f.cell (2, 1), nullptr);

    f.list.setMobileStyle (true);
    f.list.setRowHeight (40);
    // Growing to 4 rows reuses the component of row 1 and creates one for row 3.
    f.list.setNumRows (4);

    auto* reused = f.cell (2, 1);
    ASSERT_NE (reused, nullptr);
    EXPECT_TRUE (reused->isEditableOnDoubleClick()) << "still edited in place";
    EXPECT_FLOAT_EQ (reused->getFont().getHeight(), 24.0f) << "the font of a 30-pixel row";

    auto* created = f.cell (2, 3);
    ASSERT_NE (created, nullptr);
    EXPECT_FALSE (created->isEditableOnDoubleClick()) << "a new cell follows mobile style";
    EXPECT_FLOAT_EQ (created->getFont().getHeight(), 34.0f);
}

//==============================================================================
TEST (ZelTableList, InPlaceEditReportsColumnRowAndText)
{
    TableFixture f;
    f.list.addToDesktop (0); // the in-place editor takes keyboard focus, which needs a window
    f.list.setVisible (true);
    f.list.setNumRows (4);
    auto* cell = f.cell (2, 3);
    ASSERT_NE (cell, nullptr);
    EXPECT_TRUE (cell->isEditableOnDoubleClick());
    EXPECT_FALSE (cell->isEditableOnSingleClick());
    EXPECT_EQ (cell->getTooltip(), "MIDI controller number");

    // hideEditor(false) keeps the typed text, which commits it and sends the report with column 2
    // and row 3.
    cell->showEditor();
    auto* editor = cell->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    // The in-place editor is drawn black with white text.
    EXPECT_EQ (editor->findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xff000000));
    EXPECT_EQ (editor->findColour (juce::TextEditor::textColourId), juce::Colour (0xffffffff));
    editor->setText ("74");
    cell->hideEditor (false);

    EXPECT_EQ (f.edits, (std::vector<Edit> { { 2, 3, "74" } }));
    f.list.removeFromDesktop();
}

TEST (ZelTableList, MobileEditOpensTheOverlayWithCaptionAndColumnWidth)
{
    TableFixture f (true);
    // This list box colour is what the overlay background checks below are measured against.
    f.list.table.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff3060c0));
    // The overlay caption takes column 1's text for the row, and the editor starts with column 2's
    // text.
    f.list.getCellText = [] (int columnId, int row) { return columnId == 1 ? "Organ, Drawbars: 16'" + juce::String (row) : "OFF"; };
    f.list.setNumRows (10);

    auto* cell = f.cell (2, 4);
    ASSERT_NE (cell, nullptr);
    EXPECT_FALSE (cell->isEditableOnDoubleClick());

    // A single-click release does nothing in mobile style; only the release with click count 2
    // opens the overlay.
    cell->mouseUp (clickAt (*cell, { 5, 5 }, 1));
    EXPECT_FALSE (f.list.getMobileEditor()->isVisible());
    cell->mouseUp (clickAt (*cell, { 5, 5 }, 2));

    auto* overlay = f.list.getMobileEditor();
    ASSERT_TRUE (overlay->isVisible());
    EXPECT_EQ (overlay->getBounds(), f.list.getLocalBounds());
    // The caption joins the row's name, " - ", the column name and ": ".
    EXPECT_EQ (findChild<juce::Label> (*overlay)->getText(), "Organ, Drawbars: 16'4 - CC #: ");
    // For this 80-pixel column the overlay's editor comes out 100 pixels wide.
    EXPECT_EQ (findChild<MobileStyleTextEditor::TextEditorWithClearButton> (*overlay)->getBounds().getWidth(), 100);
    EXPECT_EQ (findChild<MobileStyleTextEditor::TextEditorWithClearButton> (*overlay)->getText(), "OFF");
    EXPECT_EQ (overlay->findColour (juce::Label::backgroundColourId), juce::Colour (0xff000000))
        << "colouring the list box leaves the overlay its own background";
    f.list.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    EXPECT_EQ (overlay->findColour (juce::Label::backgroundColourId), juce::Colour (0xf21b366d))
        << "a colour change of the table list darkens the list box's background by 1.75 for it";

    overlay->setAlpha (1.0f);
    snapshot (f.list, "table-list-mobile-editor");

    findChild<MobileStyleTextEditor::TextEditorWithClearButton> (*overlay)->setText ("12");
    // Return confirms the overlay, and the edit reaches onCellEdited with the cell's column and
    // row.
    f.pressKey (juce::KeyPress::returnKey);
    EXPECT_EQ (f.edits, (std::vector<Edit> { { 2, 4, "12" } }));
}

// The row to open the overlay for, and the row count when Return is pressed.
struct EditBoundsCase
{
    const char* name;
    int row;
    int rowsWhenConfirmed;
};

void PrintTo (const EditBoundsCase& c, std::ostream* os) { *os << c.name; }

class ZelTableListEditBounds : public ::testing::TestWithParam<EditBoundsCase> {};

TEST_P (ZelTableListEditBounds, AnEditIsReportedForTheRowItWasOpenedForWhateverTheRowCount)
{
    const auto& c = GetParam();
    TableFixture f (true);
    f.list.setNumRows (10);

    // The row is checked against no count, when opened or when confirmed, so past-the-end and
    // negative rows are reported as given.
    f.list.showCellEditor (2, c.row, "5");
    f.list.setNumRows (c.rowsWhenConfirmed); // e.g. a disconnect empties the table while the overlay is open
    f.pressKey (juce::KeyPress::returnKey);

    EXPECT_EQ (f.edits, (std::vector<Edit> { { 2, c.row, "5" } })) << "the owner judges the row";
}

INSTANTIATE_TEST_SUITE_P (Rows, ZelTableListEditBounds, ::testing::Values (
    EditBoundsCase { "firstRow", 0, 10 },
    EditBoundsCase { "lastRow", 9, 10 },
    EditBoundsCase { "pastTheEnd", 10, 10 },
    EditBoundsCase { "negative", -1, 10 },
    EditBoundsCase { "tableEmptied", 3, 0 },
    EditBoundsCase { "tableShrunkBelowRow", 7, 5 }),
    CaseName());

//==============================================================================
TEST (ZelTableList, DoubleClickIsReportedForColumnOneOnly)
{
    TableFixture f;
    f.list.setNumRows (4);
    std::vector<int> doubleClicked;
    f.list.onCellDoubleClicked = [&] (int row) { doubleClicked.push_back (row); };

    const auto e = clickAt (f.list, { 5, 5 }, 2);
    // Double clicks go straight to the model callback as (row, column): column 1 of row 2 is
    // reported, column 2 of row 3 is not.
    f.list.cellDoubleClicked (2, 1, e);
    f.list.cellDoubleClicked (3, 2, e);

    EXPECT_EQ (doubleClicked, std::vector<int> { 2 });
}

struct RightClickCase
{
    const char* name;
    std::function<void (juce::TableListBox&)> select;
    juce::ModifierKeys mods;
    bool dragged;
    int expected; // -2: not reported
};

void PrintTo (const RightClickCase& c, std::ostream* os) { *os << c.name; }

class ZelTableListRightClick : public ::testing::TestWithParam<RightClickCase> {};

TEST_P (ZelTableListRightClick, ReportsTheLastSelectedRowIfStillSelected)
{
    const auto& c = GetParam();
    // Mode 2 allows several rows, so a row selected and then deselected leaves no selection at
    // all.
    TableFixture f (false, 2);
    f.list.setNumRows (6);
    int reported = -2;
    f.list.onRightClick = [&] (int row) { reported = row; };

    c.select (f.list.table);
    // The release goes to the list itself at (50, 80) with the case's buttons and drag flag.
    f.list.mouseUp (mouseEvent (f.list, { { 50, 80 }, { 50, 80 }, 1, c.dragged, c.mods }));

    EXPECT_EQ (reported, c.expected);
}

// A right-button release reports the last selected row if it is still selected, and -1 if none is;
// left-button and dragged releases report nothing.
INSTANTIATE_TEST_SUITE_P (Clicks, ZelTableListRightClick, ::testing::Values (
    RightClickCase { "selected", [] (auto& box) { box.selectRow (2); }, juce::ModifierKeys::rightButtonModifier, false, 2 },
    RightClickCase { "nothingSelected", [] (auto&) {}, juce::ModifierKeys::rightButtonModifier, false, -1 },
    RightClickCase { "lastDeselected", [] (auto& box) { box.selectRow (4); box.deselectRow (4); },
                     juce::ModifierKeys::rightButtonModifier, false, -1 },
    RightClickCase { "leftButton", [] (auto& box) { box.selectRow (2); }, juce::ModifierKeys::leftButtonModifier, false, -2 },
    RightClickCase { "dragged", [] (auto& box) { box.selectRow (2); }, juce::ModifierKeys::rightButtonModifier, true, -2 }),
    CaseName());

//==============================================================================
struct SelectionCase
{
    int mode;
    std::vector<int> expectedSelection; // after clicks on rows 1 and 3 (the second with ctrl)
};

void PrintTo (const SelectionCase& c, std::ostream* os) { *os << "mode " << c.mode; }

class ZelTableListSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P (ZelTableListSelection, ClicksOnEditableCellsSelectByTheMode)
{
    const auto& c = GetParam();
    TableFixture f (false, c.mode);
    f.list.setNumRows (5);
    std::vector<int> reported;
    f.list.onSelectionChanged = [&] (int last) { reported.push_back (last); };

    // A plain release on row 1, then a ctrl release on row 3; in mode 1 the second replaces the
    // first, in mode 2 it adds to it.
    f.cell (2, 1)->mouseUp (clickAt (*f.cell (2, 1), { 5, 5 }));
    f.cell (2, 3)->mouseUp (clickAt (*f.cell (2, 3), { 5, 5 }, 1,
                                     juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    pumpMessages (20);

    std::vector<int> selected;
    for (int row = 0; row < 5; ++row)
        if (f.list.table.isRowSelected (row))
            selected.push_back (row);

    EXPECT_EQ (selected, c.expectedSelection);
    // At least one selection report is expected when rows end up selected, and none when nothing
    // is.
    EXPECT_EQ (reported.empty(), c.expectedSelection.empty());
}

INSTANTIATE_TEST_SUITE_P (Modes, ZelTableListSelection, ::testing::Values (
    SelectionCase { 0, {} },
    SelectionCase { 1, { 3 } },
    SelectionCase { 2, { 1, 3 } }));

TEST (ZelTableList, ReadOnlyCellsLetClicksThroughToTheRow)
{
    TableFixture f;
    f.list.setNumRows (3);
    f.list.table.selectRow (1);
    // Going read-only clears the existing selection and lets clicks on cells through to the row;
    // turning it off makes the cells take clicks again.
    f.list.setReadOnly (true);

    EXPECT_FALSE (f.list.table.isRowSelected (1));
    ASSERT_NE (f.cell (2, 0), nullptr);
    EXPECT_FALSE (interceptsClicks (*f.cell (2, 0)));

    f.list.setReadOnly (false);
    EXPECT_TRUE (interceptsClicks (*f.cell (2, 0)));
}

TEST (ZelTableList, AColumnWithAFactoryShowsTheOwnersComponentsReusedAndReportedAtEveryRefresh)
{
    TableFixture f;
    f.list.addColumn ("On", 20, false, {});
    f.list.setReadOnly (true);

    std::vector<int> madeForRows;
    std::vector<std::tuple<juce::Component*, int, int>> refreshed;
    const auto toggleFor = [&madeForRows] (int row) { madeForRows.push_back (row); return new juce::ToggleButton(); };
    // Column 3 gets two factories and only the first is used. The column 1 factory has no effect,
    // because that column is painted.
    f.list.cellComponentFactories.push_back ({ 3, toggleFor });
    f.list.cellComponentFactories.push_back ({ 3, [] (int) -> juce::Component* { return new juce::Slider(); } });
    f.list.cellComponentFactories.push_back ({ 1, [] (int) -> juce::Component* { return new juce::Slider(); } });
    // Receives each custom cell with its column and row whenever that cell is refreshed.
    f.list.onCustomCellRefreshed = [&] (juce::Component* c, int columnId, int row) { refreshed.emplace_back (c, columnId, row); };

    f.list.setNumRows (2);
    auto* first = f.list.table.getCellComponent (3, 0);
    auto* second = f.list.table.getCellComponent (3, 1);
    ASSERT_NE (dynamic_cast<juce::ToggleButton*> (first), nullptr) << "the column's first factory makes its cells";
    ASSERT_NE (dynamic_cast<juce::ToggleButton*> (second), nullptr);
    EXPECT_EQ (madeForRows, (std::vector<int> { 0, 1 }));
    // The same cell may be refreshed more than once, so the list is sorted by row and repeats
    // removed before comparing.
    std::sort (refreshed.begin(), refreshed.end(), [] (const auto& a, const auto& b) { return std::get<2> (a) < std::get<2> (b); });
    refreshed.erase (std::unique (refreshed.begin(), refreshed.end()), refreshed.end());
    EXPECT_EQ (refreshed, (std::vector<std::tuple<juce::Component*, int, int>> { { first, 3, 0 }, { second, 3, 1 } }));
    EXPECT_TRUE (interceptsClicks (*first)) << "left as the owner made it, read-only or not";
    EXPECT_NE (f.cell (2, 0), nullptr) << "a column without a factory keeps its editable labels";
    EXPECT_EQ (dynamic_cast<juce::Slider*> (f.list.table.getCellComponent (1, 0)), nullptr) << "column 1 stays painted";

    refreshed.clear();
    // A content update and a repeated row count refresh the table again. Row 0 must keep its
    // component, the factory must not run again, and the refresh must still be reported.
    f.list.table.updateContent();
    f.list.setNumRows (2);
    EXPECT_EQ (f.list.table.getCellComponent (3, 0), first) << "reused, not made again";
    EXPECT_EQ (madeForRows.size(), 2u);
    EXPECT_NE (std::find (refreshed.begin(), refreshed.end(), std::make_tuple (first, 3, 0)), refreshed.end());
}

TEST (ZelTableList, RowsAreStripedAndSelectionIsPaintedOnlyWhenSelectionIsOn)
{
    // Row 2 is selected in both modes; only mode 1 paints the selection.
    for (int mode : { 0, 1 })
    {
        TableFixture f (false, mode);
        f.list.setNumRows (6);
        f.list.table.selectRow (2);

        const auto image = snapshot (f.list, "table-list-mode" + juce::String (mode));
        // Samples x 675 in column 2 near the bottom of each row band, at y 35 + 2 + 30 times the
        // row + 28, so row 0 is read at y 65.
        const auto rowColour = [&] (int row) { return image.getPixelAt (675, 35 + 2 + row * 30 + 28); };
        // Looks for any pixel brighter than 0.9 in x 2 to 199 of the row's band, which is where
        // column 1's text lies.
        const auto textAt = [&] (int row)
        {
            for (int x = 2; x < 200; ++x)
                for (int y = 37 + row * 30; y < 37 + (row + 1) * 30; ++y)
                    if (image.getPixelAt (x, y).getBrightness() > 0.9f)
                        return true;
            return false;
        };

        EXPECT_EQ (rowColour (1), juce::Colour (0xff000000));
        EXPECT_EQ (rowColour (0), juce::Colour (0xff212121)) << "black brightened by 1.15";
        // A selected row takes the selection colour only in mode 1; in mode 0 it keeps its stripe.
        EXPECT_EQ (rowColour (2), mode == 0 ? juce::Colour (0xff212121) : juce::Colour (0xffd9d9d9));
        EXPECT_TRUE (textAt (0));
        EXPECT_EQ (textAt (2), mode == 0) << "selected text takes the background colour";
    }
}
} // namespace
