/*
 * Implements the drop-down box. The item labels sit in a container that a viewport scrolls, and
 * that viewport is added to the box's parent and animated open or shut. showList lays out the rows
 * and picks a side, and hideList glides the list away. afterListAnimation completes either step
 * once the animation time has passed: it sets listOpen and adds or removes the box as a mouse
 * listener of its parent. Item clicks go through itemPicked, while parent clicks, focus changes
 * and Escape close the list.
 */
#include "ui/widgets/ZelCustomComboBox.h"

#include "base/DelayedCall.h"

namespace
{
// Every box shares the desktop's one animator, so isAnimating is true while any component it moves
// is gliding, not only this box's list.
juce::ComponentAnimator& sharedAnimator()
{
    return juce::Desktop::getInstance().getAnimator();
}

void glide (juce::Component& component, juce::Rectangle<int> destination, int milliseconds)
{
    // Moves the component itself, not a proxy image, and ends at full opacity.
    sharedAnimator().animateComponent (&component, destination, 1.0f, milliseconds, false, 0.0, 0.0);
}
} // namespace

//==============================================================================
ZelCustomComboBox::ClickableLabel::ClickableLabel (const juce::String& itemText, int id)
    : juce::Label (itemText, itemText),
      itemId (id)
{
}

ZelCustomComboBox::ClickableLabel::~ClickableLabel() = default;

void ZelCustomComboBox::ClickableLabel::mouseUp (const juce::MouseEvent& e)
{
    // A release after a drag ends a scroll of the list, not a pick. The callback is copied
    // because a pick may replace the items, this one included.
    if (e.mouseWasDraggedSinceMouseDown() || onClick == nullptr)
        return;

    const auto callback = onClick;
    callback (itemId);
}

//==============================================================================
ZelCustomComboBox::ListContainerComponent::ListContainerComponent() = default;
ZelCustomComboBox::ListContainerComponent::~ListContainerComponent() = default;

void ZelCustomComboBox::ListContainerComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::ComboBox::backgroundColourId));

    // showList sets markerY. A positive selectedId that no item has leaves it negative, and then
    // no dot is drawn.
    if (markerY >= 1)
    {
        g.setColour (findColour (juce::ComboBox::textColourId));
        // An 11-pixel dot in the 20-pixel margin that showList leaves to the left of every item.
        g.fillEllipse (6.0f, (float) markerY, 11.0f, 11.0f);
    }
}

//==============================================================================
ZelCustomComboBox::ViweportWithOverlay::ViweportWithOverlay() = default;
ZelCustomComboBox::ViweportWithOverlay::~ViweportWithOverlay() = default;

void ZelCustomComboBox::ViweportWithOverlay::paintOverChildren (juce::Graphics& g)
{
    const auto outline = findColour (juce::ComboBox::outlineColourId);
    if (outline.getARGB() != 0)
    {
        g.setColour (outline);
        g.drawRect (getLocalBounds(), 1);
    }

    // The hints would flicker while the list grows or shrinks.
    if (sharedAnimator().isAnimating())
        return;

    g.setColour (findColour (juce::ComboBox::textColourId).withAlpha ((juce::uint8) 0x80));

    const auto x = (float) getWidth() - 10.0f;
    const auto height = (float) getHeight();
    const auto* content = getViewedComponent();

    // The down arrow shows that rows remain below the visible part, and the up arrow shows that
    // the view is scrolled down from the top; both sit 10 pixels in from the right edge.
    if (content != nullptr && getViewPositionY() < content->getHeight() - getHeight())
        g.drawArrow ({ x, height - 30.0f, x, height - 4.0f }, 2.0f, 10.0f, 10.0f);

    if (getViewPositionY() > 0)
        g.drawArrow ({ x, 30.0f, x, 4.0f }, 2.0f, 10.0f, 10.0f);
}

//==============================================================================
ZelCustomComboBox::ZelCustomComboBox (int animationTimeMs, bool shouldDrawArrow)
    : animationTime (animationTimeMs),
      drawArrow (shouldDrawArrow)
{
    // No scroll bars are shown, but vertical scrolling still works, and any drag scrolls the list;
    // this is why items ignore a release after a drag.
    listViewport.setScrollBarsShown (false, false, true, false);
    listViewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    // Focus changes anywhere on the desktop reach globalFocusChanged, so the list can close when
    // focus leaves the box.
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

ZelCustomComboBox::~ZelCustomComboBox()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    // Stops any glide still moving the list, which is a member about to be destroyed.
    sharedAnimator().cancelAnimation (&listViewport, false);

    if (listenedParent != nullptr)
        listenedParent->removeMouseListener (this);
}

void ZelCustomComboBox::addItem (const juce::String& itemText, int itemId, juce::Colour textColour)
{
    auto* item = items.add (new ClickableLabel (itemText, itemId));
    // Each item reports its own id. The lambda holds this, and the box owns the items, so no item
    // outlives it.
    item->onClick = [this] (int id) { itemPicked (id); };
    item->setColour (juce::Label::textColourId,
                     textColour.getARGB() == 0 ? findColour (juce::ComboBox::textColourId) : textColour);
}

void ZelCustomComboBox::clearItems()
{
    items.clear();
}

void ZelCustomComboBox::setSelectedId (int itemId)
{
    selectedId = itemId;

    for (auto* item : items)
    {
        // An unknown id still clears the mark on every item, and selectedId keeps it anyway.
        item->selected = item->itemId == itemId;
        if (item->selected)
            text = item->getText();
    }

    repaint();
}

void ZelCustomComboBox::setFont (const juce::Font& newFont)
{
    font = newFont;

    for (auto* item : items)
        if (item->getFont() != newFont)
            item->setFont (newFont);

    repaint();
}

int ZelCustomComboBox::indexOfFirstSelected() const
{
    for (int i = 0; i < items.size(); ++i)
        if (items.getUnchecked (i)->selected)
            return i;

    return -1;
}

bool ZelCustomComboBox::isPartOfList (const juce::Component* component) const
{
    return component != nullptr && (component == &listViewport || listViewport.isParentOf (component));
}

void ZelCustomComboBox::showList()
{
    // The list lives in the parent; a box without one has nowhere to show it.
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;

    // Rows default to the box's height and the list to the box's width: a 30-high, 120-wide box
    // with 5 items and no overrides gives a 150-high list of 30-pixel rows.
    const auto rowHeight = itemHeight > 0 ? itemHeight : getHeight();
    const auto listWidth = itemWidth > 0 ? itemWidth : getWidth();
    const auto selectedRow = indexOfFirstSelected();

    for (int i = 0; i < items.size(); ++i)
    {
        auto* item = items.getUnchecked (i);
        listContainer.addAndMakeVisible (item);
        // Items start 20 pixels in, which leaves room for the selection dot, and their font is 10
        // less than the row height.
        item->setBounds (20, i * rowHeight, listWidth - 20, rowHeight);
        item->setFont (juce::Font ((float) (rowHeight - 10)));
    }

    if (! items.isEmpty() && selectedId > 0)
        listContainer.markerY = rowHeight * (selectedRow + 1) - rowHeight / 2 - 5;

    const auto listHeight = items.size() * rowHeight;
    listContainer.setSize (listWidth, listHeight);

    const auto x = getX(), y = getY(), parentHeight = parent->getHeight();
    const auto roomBelow = parentHeight - y - rowHeight;
    juce::Rectangle<int> start, destination;

    // The list opens below when there is more room below than above, when the list fits below, or
    // when forced. For example, in a 400-high parent, a box at y 300 with 30-pixel rows has 70
    // below, so a 150-high list opens above.
    if (roomBelow > y || listHeight < roomBelow || forceOpenBelow)
    {
        openedAbove = false;
        start = { x, y + rowHeight, getWidth(), 0 };
        // A box forced to open below at the parent's bottom edge has no room: the framework takes
        // the negative height as an empty list.
        destination = { x, y + rowHeight, listWidth, juce::jmin (y + listHeight + rowHeight, parentHeight) - y - rowHeight };
    }
    else
    {
        openedAbove = true;
        const auto top = juce::jmax (y - listHeight, 0);
        start = { x, y, getWidth(), 0 };
        // Above the box, the list ends at the box's top and is cut off at the parent's top: at y
        // 300, a 150-high list gets top 150 and height 150; at y 100, it gets top 0 and height
        // 100.
        destination = { x, top, listWidth, y - top };
    }

    listViewport.setViewedComponent (&listContainer, false);
    listViewport.setBounds (start);
    listViewport.setViewPosition (0, selectedRow * rowHeight);

    // The list starts at zero height at the box's edge and grows to its destination. The box
    // counts as open, and listens to its parent, only once the animation time has passed.
    parent->addChildComponent (listViewport);
    glide (listViewport, destination, animationTime);
    afterListAnimation ([] (ZelCustomComboBox& box) { box.finishOpening(); });
}

void ZelCustomComboBox::finishOpening()
{
    if (auto* parent = getParentComponent())
    {
        // The box listens to the parent and all of its nested children, so mouseUp hears a click
        // anywhere in the parent.
        parent->addMouseListener (this, true);
        listenedParent = parent;
    }

    listOpen = true;
}

void ZelCustomComboBox::hideList()
{
    if (! isShowing())
        return;

    // The list shrinks to zero height at the edge it opened from: the box's top when opened above,
    // and its bottom otherwise.
    const auto end = openedAbove ? juce::Rectangle<int> (getX(), getY(), getWidth(), 0)
                                 : juce::Rectangle<int> (getX(), getBottom(), getWidth(), 0);
    glide (listViewport, end, animationTime);
    afterListAnimation ([] (ZelCustomComboBox& box) { box.finishClosing(); });
}

void ZelCustomComboBox::finishClosing()
{
    if (auto* parent = listViewport.getParentComponent())
        parent->removeChildComponent (&listViewport);

    if (listenedParent != nullptr)
        listenedParent->removeMouseListener (this);

    listenedParent = nullptr;
    listOpen = false;
}

void ZelCustomComboBox::afterListAnimation (std::function<void (ZelCustomComboBox&)> completion)
{
    // Only the latest opening or closing completes: a list closed while it was still opening
    // must not be marked open afterwards, nor one reopened be taken away.
    const auto transition = ++listTransition;

    // The SafePointer skips the completion if the box is deleted during the delay, and the delay
    // equals the glide's length.
    DelayedCall::after (animationTime, [box = SafePointer<ZelCustomComboBox> (this), transition, completion]
    {
        if (box != nullptr && box->listTransition == transition)
            completion (*box);
    });
}

void ZelCustomComboBox::itemPicked (int itemId)
{
    setSelectedId (itemId);
    hideList();
    repaint();

    if (onChange != nullptr)
        onChange();
}

void ZelCustomComboBox::mouseUp (const juce::MouseEvent& e)
{
    // Besides its own events the box hears, while the list is open, those of everything in its
    // parent: a click anywhere but on the list closes it.
    if (! listOpen && e.eventComponent == this)
    {
        showList();
        return;
    }

    // A click on the box itself while the list is open also lands here and closes the list,
    // because the box is not part of the list.
    if (! isPartOfList (e.eventComponent))
        hideList();
}

void ZelCustomComboBox::paint (juce::Graphics& g)
{
    const auto width = getWidth(), height = getHeight();

    g.fillAll (findColour (juce::Label::backgroundColourId));
    g.setColour (findColour (juce::ComboBox::outlineColourId));
    g.drawRect (getLocalBounds(), 1);

    g.setColour (findColour (juce::ComboBox::textColourId));

    if (drawArrow)
    {
        const auto middle = (float) (height / 2);
        juce::Path chevron;
        chevron.startNewSubPath ((float) width - 27.0f, middle - 2.0f);
        chevron.lineTo ((float) width - 20.0f, middle + 3.0f);
        chevron.lineTo ((float) width - 13.0f, middle - 2.0f);
        g.strokePath (chevron, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    // The font height is recomputed on each paint from the box height: 30 gives 22, and anything
    // up to 16 gives 8.
    font.setHeight ((float) juce::jmax (height - 8, 8));
    g.setFont (font);
    g.drawFittedText (text, 2, 2, width - 4, height - 4, juce::Justification::centredLeft, 1);
}

void ZelCustomComboBox::colourChanged()
{
    // The list's parts live in the box's parent, not in the box, so findColour cannot reach the
    // box's colours from them; they get copies whenever the box's colours change.
    for (auto id : { juce::ComboBox::backgroundColourId, juce::ComboBox::textColourId })
        listContainer.setColour (id, findColour (id));

    for (auto id : { juce::ComboBox::textColourId, juce::ComboBox::outlineColourId })
        listViewport.setColour (id, findColour (id));
}

bool ZelCustomComboBox::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto mods = key.getModifiers();
    // Only an Escape without Shift, Ctrl or Alt closes the list. Every key, acted on or not, is
    // reported as handled by returning true.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        && listOpen)
        hideList();

    return true;
}

void ZelCustomComboBox::globalFocusChanged (juce::Component* focusedComponent)
{
    // A focus change is ignored while any glide on the shared animator is running.
    if (isShowing() && listOpen && focusedComponent != this && ! isPartOfList (focusedComponent)
        && ! sharedAnimator().isAnimating())
        hideList();
}
