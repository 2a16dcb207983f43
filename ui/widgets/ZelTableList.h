#pragma once

#include <vector>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/widgets/MobileStyleTextEditor.h"
#include "ui/widgets/QuietCaretLookAndFeel.h"

/** The widget library's table: a juce::TableListBox that is its own model, so an owner never
    subclasses anything. The owner adds columns, sets a row count and installs hooks that give the
    cell texts and receive edits, selection changes, double clicks, right clicks, the delete key and
    sort changes.

    Column 1 is painted text; every other column is an editable label, edited in place on a double
    click or, in mobile style, through a covering MobileStyleTextEditor, unless the owner gives the
    column a factory of its own cell components. Every colour derives from
    the list box's background colour (table's juce::ListBox::backgroundColourId). Message thread only.
*/
class ZelTableList : public juce::Component,
                     public juce::TableListBoxModel
{
public:
    ZelTableList();
    ~ZelTableList() override;

    /** A cell component made by a column's factory was made or reused for a row. */
    std::function<void (juce::Component* component, int columnId, int rowNumber)> onCustomCellRefreshed;
    /** Text of one cell; the default gives "<row>x<column>". Never cleared by owners. */
    std::function<juce::String (int columnId, int rowNumber)> getCellText;
    /** An editable cell was changed; the row is the one it was edited for, which the owner checks
        against its data. Never cleared by owners. */
    std::function<void (int columnId, int rowNumber, juce::String newText)> onCellEdited;
    std::function<void (int lastRowSelected)> onSelectionChanged;
    /** A cell of column 1 was double-clicked. */
    std::function<void (int rowNumber)> onCellDoubleClicked;
    /** A right click anywhere in the table: the last selected row if still selected, else -1. */
    std::function<void (int lastRowSelected)> onRightClick;
    std::function<void (int lastRowSelected)> onDeleteKey;
    std::function<void (int columnId, bool isForwards)> onSortOrderChanged;

    void setHeaderHeight (int height);
    /** Rows at least 1 pixel high; the cell fonts are 6 pixels smaller (column 1 at least 8). */
    void setRowHeight (int height);
    /** 0 no selection, 1 single, 2 multiple. */
    void setSelectionMode (int mode);
    void setMobileStyle (bool on);
    void setReadOnly (bool on);
    /** Appends a fixed-width column; ids are 1, 2, 3 ... in call order. */
    void addColumn (const juce::String& title, int width, bool sortable, const juce::String& tooltip);
    /** Sets the row count, refreshes the content and clears the selection. */
    void setNumRows (int count);
    /** Opens the mobile-style editor for one cell (nothing when mobile style is off). */
    void showCellEditor (int columnId, int rowNumber, const juce::String& currentText);

    MobileStyleTextEditor* getMobileEditor() const noexcept { return mobileEditor.get(); }
    /** The font of the painted column-1 text. */
    const juce::Font& getCellFont() const noexcept { return cellFont; }

    void mouseUp (const juce::MouseEvent& event) override;
    void resized() override;
    /** A colour of this component changed: the mobile-style editor takes the list box's background,
        darkened, as its own. */
    void colourChanged() override;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;
    void cellDoubleClicked (int rowNumber, int columnId, const juce::MouseEvent& event) override;
    void sortOrderChanged (int newSortColumnId, bool isForwards) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void deleteKeyPressed (int lastRowSelected) override;

    /** An editable cell: a label bound to one row and column of its table. */
    class EditableTextCustomComponent : public juce::Label
    {
    public:
        explicit EditableTextCustomComponent (ZelTableList& owner);
        ~EditableTextCustomComponent() override;

        void bindCell (int rowNumber, int columnId);

        void mouseUp (const juce::MouseEvent& event) override;
        void textWasEdited() override;
        void editorShown (juce::TextEditor* inPlaceEditor) override;

    private:
        ZelTableList& owner;
        int row = 0;
        int columnId = 0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditableTextCustomComponent)
    };

    /** Owners call its updateContent and deselectAllRows and set its background colour. */
    juce::TableListBox table;

    /** Makes the cell component of one row for a column other than 1. */
    struct CellComponentFactory
    {
        int columnId;
        std::function<juce::Component* (int rowNumber)> create;
    };

    /** Columns whose cells are the owner's components instead of editable labels; the first entry
        of a column counts. The table owns what they make, keeps it in place for its row and does
        not colour, fill or lock it. */
    std::vector<CellComponentFactory> cellComponentFactories;

private:
    struct ColumnTooltip
    {
        int columnId;
        juce::String tooltip;
    };

    juce::Colour background() const;
    juce::Colour textColour (bool rowIsSelected) const;
    juce::String tooltipFor (int columnId) const;
    const CellComponentFactory* factoryFor (int columnId) const;

    std::unique_ptr<MobileStyleTextEditor> mobileEditor;
    juce::Font cellFont { 14.0f };
    int numRows = 0;
    int columnCount = 0;
    bool selectionEnabled = true;
    bool mobileStyle = false;
    bool readOnly = false;
    QuietCaretLookAndFeel tableLookAndFeel; // only the table's; taken away from it before destruction
    juce::Array<ColumnTooltip> columnTooltips;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelTableList)
};
