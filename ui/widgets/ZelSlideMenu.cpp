/*
 * Builds and runs the sliding menu. The constructor sizes the menu, its cover and the hidden
 * panel. addItem adds labels and separators to the panel, and open stacks them under the title bar
 * and animates the panel in. close animates the panel out and hides the menu once the animation
 * time has passed. The menu listens to mouse events from the cover, the panel and each label, so a
 * move highlights the label under the pointer and any release closes the menu, with the label's id
 * reported later; a count of openings lets a late hide see that the menu was reopened.
 */
#include "ui/widgets/ZelSlideMenu.h"

#include "base/DelayedCall.h"

namespace
{
constexpr float shadeFactor = 0.71428573f; // 1 / 1.4

// Scales each colour channel down by shadeFactor and keeps the alpha; a channel of 140 becomes
// 100.
juce::Colour darkened (juce::Colour c)
{
    const auto shade = [] (juce::uint8 channel) { return (juce::uint8) (channel * shadeFactor); };
    return juce::Colour (shade (c.getRed()), shade (c.getGreen()), shade (c.getBlue()), c.getAlpha());
}

juce::Colour brightened (juce::Colour c)
{
    // Shrinks each channel's distance from 255 by shadeFactor; a channel of 115 is 140 from white
    // and becomes 255 - 100 = 155.
    const auto lighten = [] (juce::uint8 channel) { return (juce::uint8) (255.0f - (255 - channel) * shadeFactor); };
    return juce::Colour (lighten (c.getRed()), lighten (c.getGreen()), lighten (c.getBlue()), c.getAlpha());
}
} // namespace

ZelSlideMenu::MenuPanel::MenuPanel() = default;
ZelSlideMenu::MenuPanel::~MenuPanel() = default;

void ZelSlideMenu::MenuPanel::paint (juce::Graphics& g)
{
    g.fillAll (fillColour);

    g.setColour (darkened (fillColour));
    // The title band is itemHeight + 5 high, the same offset open uses to place the first item.
    g.fillRect (0, 0, getWidth(), itemHeight + 5);

    g.setColour (juce::Colour (0xffffffff));
    g.setFont ((float) itemHeight * 0.9f);
    g.drawText (title, 5, 5, getWidth() - 5, itemHeight - 10, juce::Justification::centredLeft, true);
}

ZelSlideMenu::BackgroundCover::BackgroundCover() = default;
ZelSlideMenu::BackgroundCover::~BackgroundCover() = default;

void ZelSlideMenu::BackgroundCover::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x80000000));
}

ZelSlideMenu::MenuLabel::MenuLabel (const juce::String& text, const juce::String& shortcutText)
    : juce::Label (text, text), shortcut (shortcutText)
{
}

ZelSlideMenu::MenuLabel::~MenuLabel() = default;

void ZelSlideMenu::MenuLabel::paintOverChildren (juce::Graphics& g)
{
    if (shortcut.isEmpty())
        return;

    g.setColour (juce::Colour (0xffffffff));
    g.setFont ((float) getHeight() * 0.65f);
    g.drawText (shortcut + " ", getLocalBounds(), juce::Justification::centredRight, true);
}

ZelSlideMenu::MenuSeparator::MenuSeparator (const juce::String& caption)
    : juce::Label ("-", caption)
{
    // Separators carry id -2 rather than -1, so itemIdOf never swaps a separator's id for its
    // index.
    setComponentID ("-2");
    setJustificationType (juce::Justification::centred);
}

ZelSlideMenu::MenuSeparator::~MenuSeparator() = default;

void ZelSlideMenu::MenuSeparator::paintOverChildren (juce::Graphics& g)
{
    // A plain separator is a line through the middle; a captioned one underlines its caption.
    const auto thickness = (float) getHeight() * 0.1f;
    // For a 20-pixel separator the thickness is 2: a plain line is centred at 10, and a captioned
    // one at 19, so it fills the bottom 2 pixels under the caption.
    const auto centreY = getText().isEmpty() ? (float) getHeight() * 0.5f : (float) getHeight() - thickness * 0.5f;

    g.setColour (lineColour);
    g.fillRect (juce::Rectangle<float> (0.0f, centreY - thickness * 0.5f, (float) getWidth(), thickness));
}

ZelSlideMenu::ZelSlideMenu (int width, int height, const juce::String& title)
{
    setSize (width, height);
    // The menu is its own key listener, so keyPressed receives keys while the menu has focus.
    addKeyListener (this);
    setWantsKeyboardFocus (true);
    // The default rows are 30 pixels high with no gap.
    setItemMetrics (30, 0);

    cover.setBounds (0, 0, width, height);
    // The listeners on the cover and the panel send their moves and releases to this menu's
    // mouseMove and mouseUp, so a click on the cover closes the menu.
    cover.addMouseListener (this, false);
    addChildComponent (cover);

    panel.title = title;
    panel.addMouseListener (this, false);
    addChildComponent (panel);

    // setPanelSize also places the panel at its hidden bounds and hides the menu until open is
    // called.
    setPanelSize (200, height);
}

ZelSlideMenu::~ZelSlideMenu()
{
    removeKeyListener (this);
}

void ZelSlideMenu::setPanelSize (int width, int height)
{
    panelWidth = width;
    panelHeight = height;
    // The hidden bounds lie one panel width to the left of the menu's edge, so showing and hiding
    // are purely horizontal moves.
    hiddenBounds = { -width, 0, width, height };
    shownBounds = { 0, 0, width, height };
    panel.setBounds (hiddenBounds);
    setVisible (false);
}

void ZelSlideMenu::setItemMetrics (int newItemHeight, int spacingPercent)
{
    itemHeight = newItemHeight;
    panel.itemHeight = newItemHeight;
    // A 30-pixel row with 20 percent gives a 6-pixel gap; percentages outside 0..50 are clamped
    // first.
    itemSpacing = (int) (newItemHeight * juce::jlimit (0, 50, spacingPercent) * 0.01);
    panel.repaint();
}

void ZelSlideMenu::setMenuColour (juce::Colour colour)
{
    menuColour = colour;
    panel.fillColour = colour;
    panel.repaint();
}

void ZelSlideMenu::addItem (const juce::String& text, int itemId, const juce::String& shortcut)
{
    juce::Label* item = nullptr;

    if (text.startsWith ("-"))
    {
        auto* separator = new MenuSeparator (text.trimCharactersAtStart ("-"));
        // The line colour is fixed from the menu colour at the time the item is added, so a later
        // setMenuColour leaves existing separators unchanged.
        separator->lineColour = menuColour.contrasting (0.25f);
        separator->setColour (juce::Label::textColourId, separator->lineColour);
        item = separator;
    }
    else
    {
        item = new MenuLabel (text, shortcut);
        // Only labels get an id and a mouse listener; the menu does not listen to separators.
        item->setComponentID (juce::String (itemId));
        item->addMouseListener (this, false);
    }

    items.add (item);
    panel.addAndMakeVisible (item);
}

void ZelSlideMenu::open()
{
    // The count lets a hide that is still pending from an earlier close see that it is out of
    // date.
    ++openings;

    // Items start below the title band plus one gap: with 30-pixel rows and a 6-pixel gap, rows
    // sit at y = 41, 77 and 113.
    auto y = itemHeight + 5 + itemSpacing;
    for (auto* item : items)
    {
        item->setBounds (0, y, panelWidth, itemHeight);
        y += itemHeight + itemSpacing;
    }

    auto& animator = juce::Desktop::getInstance().getAnimator();
    // Stops any cover fade left over from a close, so the cover shows at full opacity again.
    animator.cancelAnimation (&cover, false);
    cover.setAlpha (1.0f);
    cover.setVisible (true);

    setVisible (true);
    toFront (true);
    panel.setVisible (true);
    panel.setBounds (hiddenBounds);
    // The panel always starts its slide from hiddenBounds; false means the animator moves the
    // panel itself rather than a snapshot proxy.
    animator.animateComponent (&panel, shownBounds, 1.0f, animationTime, false, 0.0, 0.0);
}

void ZelSlideMenu::close()
{
    auto& animator = juce::Desktop::getInstance().getAnimator();

    // The slide-out restarts from shownBounds even if the slide-in is still running; true means a
    // snapshot proxy is animated in the panel's place.
    panel.setBounds (shownBounds);
    animator.animateComponent (&panel, hiddenBounds, 1.0f, animationTime, true, 0.0, 0.0);

    // The cover fades only when it is on screen and there is time to animate; the real cover is
    // hidden at once below, and only its proxy fades.
    if (cover.isShowing() && animationTime > 0)
        animator.animateComponent (&cover, cover.getBounds(), 0.0f, animationTime, true, 1.0, 1.0);

    cover.setVisible (false);

    // The safe pointer leaves a menu that was deleted during the delay untouched.
    DelayedCall::after (animationTime, [menu = juce::Component::SafePointer<ZelSlideMenu> (this), opening = openings]
    {
        // A menu opened again since this close stays up.
        if (menu != nullptr && menu->openings == opening)
            menu->setVisible (false);
    });
}

std::optional<int> ZelSlideMenu::itemIdOf (juce::Component* component) const
{
    auto* label = dynamic_cast<juce::Label*> (component);
    if (label == nullptr)
        return std::nullopt;

    const auto id = label->getComponentID().getIntValue();
    // An item added with id -1 reports its index in items; the third item added with id -1 reports
    // 2.
    return id != -1 ? id : items.indexOf (label);
}

void ZelSlideMenu::mouseMove (const juce::MouseEvent& e)
{
    // Clears the highlight on every item, then highlights the label that sent the event; moves
    // over the cover or the panel leave no item highlighted.
    for (auto* item : items)
        item->setColour (juce::Label::backgroundColourId, juce::Colour (0x00ffffff));

    if (auto* label = dynamic_cast<juce::Label*> (e.eventComponent))
        label->setColour (juce::Label::backgroundColourId, brightened (menuColour));
}

void ZelSlideMenu::mouseUp (const juce::MouseEvent& e)
{
    // Any release on the cover, the panel or an item closes the menu before the item is looked up.
    close();

    const auto itemId = itemIdOf (e.eventComponent);
    if (! itemId.has_value() || onItemSelected == nullptr)
        return;

    // The report waits for the animation time, so the owner acts only after the panel has slid
    // out; the id is copied into the call.
    DelayedCall::after (animationTime, [menu = juce::Component::SafePointer<ZelSlideMenu> (this), id = *itemId]
    {
        if (menu != nullptr && menu->onItemSelected != nullptr)
            menu->onItemSelected (id);
    });
}

void ZelSlideMenu::resized()
{
    cover.setSize (getWidth(), getHeight());
}

bool ZelSlideMenu::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto mods = key.getModifiers();
    // Only Escape with no modifier closes the menu; returning true consumes every key the menu
    // receives.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown()))
        close();

    return true;
}
