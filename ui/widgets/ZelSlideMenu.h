#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A side menu that slides in against the left edge of the area it covers: a panel with a title bar
    and a column of items (labels with an optional shortcut text, and separators) above a dark
    cover over the rest of the area.

    A click on an item closes the menu and reports the item's id once the panel has slid out; a
    click anywhere else, or Escape, closes it without a report. The menu is hidden until open().
*/
class ZelSlideMenu : public juce::Component,
                     public juce::KeyListener
{
public:
    /** The sliding panel, parent of the items. */
    class MenuPanel : public juce::Component
    {
    public:
        MenuPanel();
        ~MenuPanel() override;

        void paint (juce::Graphics&) override;

        int itemHeight = 30;
        juce::Colour fillColour;
        juce::String title;
    };

    /** The half-transparent cover that dims the area beside the panel. */
    class BackgroundCover : public juce::Component
    {
    public:
        BackgroundCover();
        ~BackgroundCover() override;

        void paint (juce::Graphics&) override;
    };

    /** An item; its component id holds the item id. */
    class MenuLabel : public juce::Label
    {
    public:
        MenuLabel (const juce::String& text, const juce::String& shortcutText);
        ~MenuLabel() override;

        void paintOverChildren (juce::Graphics&) override;

        juce::String shortcut;
    };

    /** A line between items, with an optional caption above it. */
    class MenuSeparator : public juce::Label
    {
    public:
        explicit MenuSeparator (const juce::String& caption);
        ~MenuSeparator() override;

        void paintOverChildren (juce::Graphics&) override;

        juce::Colour lineColour;
    };

    ZelSlideMenu (int width, int height, const juce::String& title);
    ~ZelSlideMenu() override;

    /** Where the panel lies when shown and hidden; hides the whole menu. */
    void setPanelSize (int width, int height);

    /** Row height of the items and their gap as a percentage of it (clamped to 0..50). */
    void setItemMetrics (int newItemHeight, int spacingPercent);

    void setMenuColour (juce::Colour);

    /** Duration of the sliding and delay of the report, in milliseconds. */
    void setAnimationTime (int milliseconds)  { animationTime = milliseconds; }

    /** Text starting with "-" makes a separator captioned with the rest of the text; an id of -1
        reports the item's index in the menu instead. */
    void addItem (const juce::String& text, int itemId, const juce::String& shortcut);

    /** Shows the menu over its whole area and slides the panel in, items stacked under the title bar. */
    void open();

    /** Slides the panel out, removes the cover and hides the menu once the panel is out. */
    void close();

    std::function<void (int itemId)> onItemSelected;

    int getItemHeight() const noexcept    { return itemHeight; }
    int getItemSpacing() const noexcept   { return itemSpacing; }
    int getAnimationTime() const noexcept { return animationTime; }
    juce::Colour getMenuColour() const noexcept { return menuColour; }
    MenuPanel& getPanel() noexcept             { return panel; }
    BackgroundCover& getCover() noexcept       { return cover; }
    const juce::OwnedArray<juce::Label>& getItems() const noexcept { return items; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void resized() override;
    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress&, juce::Component* originatingComponent) override;

private:
    /** The id a click on this component reports, or nothing when it is not an item. */
    std::optional<int> itemIdOf (juce::Component*) const;

    MenuPanel panel;
    BackgroundCover cover;
    juce::OwnedArray<juce::Label> items;
    juce::Colour menuColour;
    juce::Rectangle<int> hiddenBounds, shownBounds;
    int itemHeight = 30;
    int panelWidth = 200, panelHeight = 0;
    int itemSpacing = 0;
    int animationTime = 250;
    int openings = 0; // tells a pending hide that the menu was opened again since its close

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelSlideMenu)
};
