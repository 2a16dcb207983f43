#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A self-drawn drop-down selector: a flat box showing the selected item's text and an optional
    chevron, which opens an animated list of the items under or over itself.

    While open, the list lives in the box's parent, so it may cover neighbouring controls; it closes
    when an item is picked, when the user clicks anything else in the parent, or when keyboard focus
    moves elsewhere. A pick is reported through onChange; setSelectedId reports nothing.

    Colours, set on the box: juce::Label::backgroundColourId (box background),
    juce::ComboBox::backgroundColourId (list background), juce::ComboBox::textColourId (text,
    chevron, selection dot, scroll hints, default item text) and juce::ComboBox::outlineColourId
    (outlines of box and list). Message thread only.
*/
class ZelCustomComboBox : public juce::Component,
                          public juce::KeyListener,
                          public juce::FocusChangeListener
{
public:
    /** One item of the list; reports a click that did not move. */
    class ClickableLabel : public juce::Label
    {
    public:
        ClickableLabel (const juce::String& itemText, int id);
        ~ClickableLabel() override;

        void mouseUp (const juce::MouseEvent&) override;

        int itemId;
        bool selected = false;
        std::function<void (int itemId)> onClick;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClickableLabel)
    };

    /** Holds the item labels one under the other and draws the selection dot. */
    class ListContainerComponent : public juce::Component
    {
    public:
        ListContainerComponent();
        ~ListContainerComponent() override;

        void paint (juce::Graphics&) override;

        int markerY = 0; // top of the selection dot; none is drawn above 1

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListContainerComponent)
    };

    /** The list's scrolling window; outlines itself and hints at rows hidden above or below. */
    class ViweportWithOverlay : public juce::Viewport
    {
    public:
        ViweportWithOverlay();
        ~ViweportWithOverlay() override;

        void paintOverChildren (juce::Graphics&) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ViweportWithOverlay)
    };

    ZelCustomComboBox (int animationTimeMs, bool drawArrow);
    ~ZelCustomComboBox() override;

    /** A fully transparent black text colour means the box's text colour at this moment. */
    void addItem (const juce::String& itemText, int itemId, juce::Colour textColour = {});
    void clearItems();

    /** Marks the items with that id and shows the last one's text; an id no item has keeps the
        text. Reports nothing. */
    void setSelectedId (int itemId);
    int getSelectedId() const noexcept                 { return selectedId; }
    const juce::String& getText() const noexcept       { return text; }

    /** The font of the box text and, until the list next opens, of the items; painting the box
        sets its height to the box's height less 8 (at least 8). */
    void setFont (const juce::Font&);
    const juce::Font& getFont() const noexcept         { return font; }

    void showList();
    /** Closes an open or opening list (a closed one glides shut again); does nothing while the box
        is not showing. */
    void hideList();

    bool isListOpen() const noexcept                   { return listOpen; }
    bool isOpenedAbove() const noexcept                { return openedAbove; }
    int getNumItems() const noexcept                   { return items.size(); }
    ClickableLabel* getItem (int index) const noexcept { return items[index]; }
    ViweportWithOverlay& getListViewport() noexcept    { return listViewport; }
    ListContainerComponent& getListContainer() noexcept { return listContainer; }

    std::function<void()> onChange;

    int itemHeight = 0;          // list row height; 0 or less: the box's height
    int itemWidth = 0;           // list width; 0 or less: the box's width
    bool forceOpenBelow = false; // never open above

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void colourChanged() override;
    using juce::Component::keyPressed; // the box's own key handling stays the framework's
    bool keyPressed (const juce::KeyPress&, juce::Component* originatingComponent) override;
    void globalFocusChanged (juce::Component* focusedComponent) override;

private:
    void itemPicked (int itemId);
    int indexOfFirstSelected() const;
    bool isPartOfList (const juce::Component*) const;
    /** Runs after the current list animation, unless another opening or closing began since. */
    void afterListAnimation (std::function<void (ZelCustomComboBox&)> completion);
    void finishOpening();
    void finishClosing();

    bool listOpen = false;
    bool openedAbove = false;
    ListContainerComponent listContainer;
    ViweportWithOverlay listViewport;
    int selectedId = 0;
    juce::OwnedArray<ClickableLabel> items;
    juce::Font font;
    int animationTime;
    bool drawArrow;
    juce::String text;

    int listTransition = 0;                               // counts openings and closings
    juce::Component::SafePointer<juce::Component> listenedParent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelCustomComboBox)
};
