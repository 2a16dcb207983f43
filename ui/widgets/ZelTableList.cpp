/*
 * Runs the table as its own model. setNumRows installs this object as the list box's model, and
 * the list box then asks it for the row count, row backgrounds, painted column-1 text and cell
 * components. Cells of other columns are EditableTextCustomComponent labels, which read their text
 * through getCellText and send edits to onCellEdited, or components made by a column's factory.
 * Selection, double clicks, sorting and the delete key arrive from the list box and are passed on
 * to the owner's hooks when those are set. All colours are computed from the list box's background
 * at the moment they are used.
 */
#include "ui/widgets/ZelTableList.h"

ZelTableList::ZelTableList()
{
    addAndMakeVisible (table);
    // Listening to nested children too lets mouseUp see right clicks anywhere in the table,
    // including on cells.
    addMouseListener (this, true);

    tableLookAndFeel.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffa0a0a0));
    table.setLookAndFeel (&tableLookAndFeel);
    table.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff000000));
    table.setColour (juce::ListBox::outlineColourId, juce::Colour (0xff202020));
    table.setOutlineThickness (2);
    table.getHeader().setPopupMenuActive (false);

    auto* viewport = table.getViewport();
    // Shows a vertical scroll bar and no horizontal one; vertical scrolling also works without the
    // bar.
    viewport->setScrollBarsShown (true, false, true, false);
    viewport->setScrollBarThickness (10);
    // Drag-to-scroll is on for every input type, so dragging the rows scrolls the list.
    viewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);

    // These defaults keep both hooks callable before an owner installs its own; row 3 of column 2
    // shows "3x2".
    getCellText = [] (int columnId, int rowNumber) { return juce::String (rowNumber) + "x" + juce::String (columnId); };
    onCellEdited = [] (int, int, juce::String) {};
}

ZelTableList::~ZelTableList()
{
    // tableLookAndFeel is declared after table, so it is destroyed first; the table must stop
    // referring to it before then.
    table.setLookAndFeel (nullptr);
}

void ZelTableList::setHeaderHeight (int height)
{
    table.setHeaderHeight (height);
}

void ZelTableList::setRowHeight (int height)
{
    table.setRowHeight (height);
    // A 20-pixel row gives a 14-pixel font, and any row under 8 pixels gives an 8-pixel font.
    cellFont = juce::Font (height < 8 ? 8.0f : (float) (height - 6));
}

void ZelTableList::setSelectionMode (int mode)
{
    selectionEnabled = mode > 0;
    // With mode 0, mouse-down selection is also off, and textColour and paintRowBackground draw
    // selected rows as unselected.
    table.setRowSelectedOnMouseDown (mode > 0);
    table.setMultipleSelectionEnabled (mode == 2);
}

void ZelTableList::setMobileStyle (bool on)
{
    mobileStyle = on;
    // Any previous editor is destroyed first, so turning mobile style off leaves no editor; cells
    // that already exist keep the double-click editing set when they were made.
    mobileEditor.reset();

    if (on)
    {
        mobileEditor = std::make_unique<MobileStyleTextEditor> (0, juce::String());
        addChildComponent (*mobileEditor);
        // Calling resized makes the new editor cover the table at once.
        resized();
    }
}

void ZelTableList::setReadOnly (bool on)
{
    readOnly = on;
    // Refreshing the content makes refreshComponentForCell reapply click interception to every
    // editable cell.
    table.updateContent();
    table.deselectAllRows();
}

void ZelTableList::addColumn (const juce::String& title, int width, bool sortable, const juce::String& tooltip)
{
    // Column ids follow the call count, starting at 1; the minimum, maximum and initial widths are
    // all the given width, so the column cannot be resized.
    ++columnCount;
    const int columnFlags = juce::TableHeaderComponent::visible | (sortable ? juce::TableHeaderComponent::sortable : 0);
    table.getHeader().addColumn (title, columnCount, width, width, width, columnFlags);
    columnTooltips.add ({ columnCount, tooltip });
}

void ZelTableList::setNumRows (int count)
{
    numRows = count;

    // The model is installed on the first call, so the list box has no model until a row count is
    // set.
    if (table.getModel() != this)
        table.setModel (this);

    table.updateContent();
    table.deselectAllRows();
}

void ZelTableList::showCellEditor (int columnId, int rowNumber, const juce::String& currentText)
{
    if (mobileEditor == nullptr)
        return;

    const auto& header = table.getHeader();
    // The caption joins the row's column-1 text, the column name and a colon, for example "Kick -
    // Level: ".
    const auto caption = getCellText (1, rowNumber) + " - " + header.getColumnName (columnId) + ": ";

    mobileEditor->showEditor (true, caption, currentText, header.getColumnWidth (columnId) + 20, table.getRowHeight());
    // Replaces any earlier callback, so entered text goes to the cell opened last.
    mobileEditor->onTextEntered = [this, columnId, rowNumber] (const juce::String& text)
    {
        onCellEdited (columnId, rowNumber, text);
    };
}

void ZelTableList::mouseUp (const juce::MouseEvent& event)
{
    // Only a right-button release that was not dragged, with a hook set, is reported.
    if (! event.mods.isRightButtonDown() || event.mouseWasDraggedSinceMouseDown() || onRightClick == nullptr)
        return;

    const auto lastRow = table.getLastRowSelected();
    // This gives -1 when no row is selected or the last selected row has since been deselected.
    onRightClick (table.isRowSelected (lastRow) ? lastRow : -1);
}

void ZelTableList::resized()
{
    table.setBounds (getLocalBounds());

    // The editor covers the table exactly; it was added with addChildComponent, so it starts
    // hidden.
    if (mobileEditor != nullptr)
        mobileEditor->setBounds (table.getBounds());
}

void ZelTableList::colourChanged()
{
    if (mobileEditor != nullptr)
        mobileEditor->setColour (juce::Label::backgroundColourId, background().darker (0.75f).withAlpha ((juce::uint8) 0xf2));
}

juce::Colour ZelTableList::background() const
{
    return table.findColour (juce::ListBox::backgroundColourId);
}

juce::Colour ZelTableList::textColour (bool rowIsSelected) const
{
    // Selected rows use the background colour for text over their contrasting fill; other rows use
    // the colour that contrasts fully with the background.
    return rowIsSelected && selectionEnabled ? background() : background().contrasting (1.0f);
}

juce::String ZelTableList::tooltipFor (int columnId) const
{
    // The first entry for the column with a non-empty tooltip wins; when there is none, the result
    // is empty.
    for (const auto& entry : columnTooltips)
        if (entry.columnId == columnId && entry.tooltip.isNotEmpty())
            return entry.tooltip;

    return {};
}

const ZelTableList::CellComponentFactory* ZelTableList::factoryFor (int columnId) const
{
    for (const auto& factory : cellComponentFactories)
        if (factory.columnId == columnId)
            return &factory;

    return nullptr;
}

//==============================================================================
int ZelTableList::getNumRows()
{
    return numRows;
}

void ZelTableList::paintRowBackground (juce::Graphics& g, int rowNumber, int, int, bool rowIsSelected)
{
    const auto bg = background();

    // Unselected rows alternate: even rows are a brighter shade and odd rows use the plain
    // background.
    if (rowIsSelected && selectionEnabled)
        g.fillAll (bg.contrasting (0.85f));
    else
        g.fillAll (rowNumber % 2 != 0 ? bg : bg.brighter (0.15f));
}

void ZelTableList::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool rowIsSelected)
{
    // Rows at or beyond numRows paint no text.
    if (rowNumber >= numRows)
        return;

    const auto text = getCellText (columnId, rowNumber);

    if (text.isEmpty())
        return;

    g.setColour (textColour (rowIsSelected));
    g.setFont (cellFont);
    g.drawText (text, 2, 0, width - 4, height, juce::Justification::centredLeft, true);
}

juce::Component* ZelTableList::refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                                        juce::Component* existingComponentToUpdate)
{
    // Column 1 is drawn by paintCell, so any component passed in for it is deleted and none is
    // returned.
    if (columnId == 1)
    {
        delete existingComponentToUpdate;
        return nullptr;
    }

    if (const auto* factory = factoryFor (columnId))
    {
        // A reused component is passed back as it is; only a new cell calls the factory, which may
        // return null.
        auto* component = existingComponentToUpdate != nullptr ? existingComponentToUpdate : factory->create (rowNumber);

        if (component != nullptr && onCustomCellRefreshed != nullptr)
            onCustomCellRefreshed (component, columnId, rowNumber);

        return component;
    }

    // An existing editable label is reused; any other component passed in is deleted and replaced.
    auto* cell = dynamic_cast<EditableTextCustomComponent*> (existingComponentToUpdate);

    if (cell == nullptr)
    {
        delete existingComponentToUpdate;
        cell = new EditableTextCustomComponent (*this);
    }

    cell->setColour (juce::Label::textColourId, textColour (isRowSelected));
    cell->bindCell (rowNumber, columnId);
    // Read-only cells take no clicks, so clicks reach the row beneath them.
    cell->setInterceptsMouseClicks (! readOnly, ! readOnly);
    return cell;
}

void ZelTableList::cellDoubleClicked (int rowNumber, int columnId, const juce::MouseEvent&)
{
    // Only column 1 reports double clicks; in other columns a double click goes to the label's own
    // editing.
    if (columnId == 1 && onCellDoubleClicked != nullptr)
        onCellDoubleClicked (rowNumber);
}

void ZelTableList::sortOrderChanged (int newSortColumnId, bool isForwards)
{
    if (onSortOrderChanged != nullptr)
        onSortOrderChanged (newSortColumnId, isForwards);
}

void ZelTableList::selectedRowsChanged (int lastRowSelected)
{
    if (onSelectionChanged != nullptr)
        onSelectionChanged (lastRowSelected);
}

void ZelTableList::deleteKeyPressed (int lastRowSelected)
{
    if (onDeleteKey != nullptr)
        onDeleteKey (lastRowSelected);
}

//==============================================================================
ZelTableList::EditableTextCustomComponent::EditableTextCustomComponent (ZelTableList& ownerToUse)
    : owner (ownerToUse)
{
    // Editability and font are the table's at creation; a reused cell keeps them.
    setEditable (false, ! owner.mobileStyle, false);
    // The font is the row height minus 6, fixed when the cell is made and without the 8-pixel
    // floor that setRowHeight gives cellFont.
    setFont (juce::Font ((float) (owner.table.getRowHeight() - 6)));
}

ZelTableList::EditableTextCustomComponent::~EditableTextCustomComponent() = default;

void ZelTableList::EditableTextCustomComponent::bindCell (int rowNumber, int columnIdToUse)
{
    row = rowNumber;
    columnId = columnIdToUse;

    // The text is fetched again on every bind, so a reused label shows its new row.
    setText (owner.getCellText (columnId, row), juce::dontSendNotification);
    setTooltip (owner.tooltipFor (columnId));
}

void ZelTableList::EditableTextCustomComponent::mouseUp (const juce::MouseEvent& event)
{
    // A drag scrolls the list, so it neither edits nor selects.
    if (event.mouseWasDraggedSinceMouseDown())
        return;

    // In mobile style, a double click opens the covering editor, since the constructor turned
    // in-place editing off; otherwise a click selects when selection is on.
    if (owner.mobileStyle && event.getNumberOfClicks() == 2)
        owner.showCellEditor (columnId, row, getText());
    else if (owner.selectionEnabled)
        owner.table.selectRowsBasedOnModifierKeys (row, event.mods, false);
}

void ZelTableList::EditableTextCustomComponent::textWasEdited()
{
    // Reports the row and column the label was bound to when the edit finished.
    owner.onCellEdited (columnId, row, getText());
}

void ZelTableList::EditableTextCustomComponent::editorShown (juce::TextEditor* inPlaceEditor)
{
    const auto bg = owner.background();
    // The in-place editor's text, highlight and background colours are set from the table's
    // background, so the editor matches the list.
    inPlaceEditor->applyColourToAllText (bg.contrasting (1.0f));
    inPlaceEditor->setColour (juce::TextEditor::textColourId, bg.contrasting (1.0f));
    inPlaceEditor->setColour (juce::TextEditor::highlightedTextColourId, bg);
    inPlaceEditor->setColour (juce::TextEditor::highlightColourId, bg.contrasting (0.8f));
    inPlaceEditor->setColour (juce::TextEditor::backgroundColourId, bg);

    juce::Label::editorShown (inPlaceEditor);
}
