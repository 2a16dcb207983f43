#include "ui/dialogs/ZelQuorixFileExplorer.h"

#include "ui/layout/EmbeddedResources.h"

namespace
{
// An item label is named this prefix and "_" before its file name.
const juce::String itemPrefix { "fileItem" };
constexpr int stripWidth = 100; // the strip right of the list that holds the close button
}

ZelQuorixFileExplorer::ZelQuorixFileExplorer()
    : titleLabel (std::make_unique<juce::Label>()),
      closeButton (std::make_unique<SingleFrameImgButton> (EmbeddedResources::image (EmbeddedResources::resourceNameOf ("close.png")), 1.0f))
{
    viewport.setViewedComponent (&listHolder, false);
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    addAndMakeVisible (viewport);

    titleLabel->setColour (juce::Label::textColourId, juce::Colour (0xfffacec8));
    addAndMakeVisible (*titleLabel);

    closeButton->onClick = [this] { fadeOutAndHide(); };
    addAndMakeVisible (*closeButton);
}

ZelQuorixFileExplorer::~ZelQuorixFileExplorer()
{
    detachItems();

    // The list leaves the viewport first, so the viewport never tries to delete it.
    viewport.setViewedComponent (nullptr, false);
}

int ZelQuorixFileExplorer::rowHeight() const noexcept
{
    return juce::jmin (getHeight() / 20, 60);
}

void ZelQuorixFileExplorer::detachItems()
{
    // Last row first, in constant time each: a row deleted while still in the list would search it
    // for itself. The list is hidden meanwhile, as a row leaving a list on screen asks the window
    // whether it is minimised, a round trip to the display server.
    listHolder.setVisible (false);
    listHolder.removeAllChildren();
}

void ZelQuorixFileExplorer::clearItems()
{
    detachItems();
    items.clear();
    listHolder.setSize (0, 0);
    listHolder.setVisible (true);
}

void ZelQuorixFileExplorer::addItem (const juce::String& fileName)
{
    addItems (juce::StringArray (fileName));
}

void ZelQuorixFileExplorer::addItems (const juce::StringArray& fileNames)
{
    if (fileNames.isEmpty())
        return;

    const auto row = rowHeight();
    const auto pitch = row + 10;
    const juce::Font font ((float) pitch * 0.65f);
    items.ensureStorageAllocated (items.size() + fileNames.size());

    for (const auto& fileName : fileNames)
    {
        auto* label = new juce::Label (itemPrefix + "_" + fileName, fileName);
        label->setColour (juce::Label::backgroundColourId, juce::Colour (0xff242428));
        label->setColour (juce::Label::outlineColourId, juce::Colour (0xff343638));
        label->setColour (juce::Label::textColourId, juce::Colour (0xfffafaff));
        label->addMouseListener (this, true);

        // One pitch is left free at the top, under the title.
        label->setBounds (10, (items.size() + 1) * pitch + 10, viewport.getWidth() - 20, row);
        label->setFont (font);

        items.add (label);
        listHolder.addAndMakeVisible (label);
    }

    // Every resize of the list is heard by each row already in it: it grows once, after the last row.
    listHolder.setSize (listHolder.getWidth(), items.size() * pitch + 10 + pitch);

    resized();
    repaint();
}

void ZelQuorixFileExplorer::mouseUp (const juce::MouseEvent& e)
{
    // A drag scrolled the list: its release chooses nothing.
    if (e.mouseWasDraggedSinceMouseDown())
        return;

    const auto name = e.eventComponent != nullptr ? e.eventComponent->getName() : juce::String();

    if (name.startsWith (itemPrefix) && onItemChosen)
    {
        onItemChosen (name.substring (itemPrefix.length() + 1));
        onItemChosen = nullptr;
    }

    fadeOutAndHide();
}

void ZelQuorixFileExplorer::fadeOutAndHide()
{
    if (isShowing())
        juce::Desktop::getInstance().getAnimator().fadeOut (this, fadeMilliseconds);

    setVisible (false);
}

void ZelQuorixFileExplorer::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xfa000000));
}

void ZelQuorixFileExplorer::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    viewport.setBounds (0, 0, w - stripWidth, h);
    listHolder.setBounds (0, 0, w - 120, listHolder.getHeight());
    closeButton->setBounds (w - stripWidth, 10, 80, 80);

    const auto row = rowHeight();
    titleLabel->setBounds (10, 10, w - 120, row);
    titleLabel->setFont (juce::Font ((float) row * 0.75f));
}
