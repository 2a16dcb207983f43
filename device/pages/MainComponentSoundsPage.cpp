/*
 * Builds the Sounds tab as a drag-scrolled six-column grid of sound buttons, each showing its
 * engine's picture. A clicked sound is selected on the module by its number, and the current
 * sound's button stays lit. positionOfSound maps the module's sound numbers to list positions for
 * the highlight. On the Edit Engine tab, a sound change also rebuilds the engine page when the
 * engine or its parameter range has moved, then restarts the value refresh.
 */
#include "device/MainComponent.h"

#include "device/protocol/SysExBuilder.h"
#include "device/pages/PageControls.h"

namespace
{
constexpr int soundColumns = 6;
constexpr int soundRowPitch = 65;
constexpr int soundButtonHeight = 60;
} // namespace

void MainComponent::buildSoundsPage()
{
    auto* panel = pluginUI->tabs->findPanel ("Sounds");

    if (panel == nullptr)
        return;

    const auto buttonWidth = (panel->getWidth() - 45) / soundColumns;

    soundButtons.clear();

    for (int position = 0; position < soundList.size(); ++position)
    {
        // The entry is copied, so the click handler keeps its own SoundInfo.
        const auto sound = soundList.getReference (position);
        auto* button = soundButtons.add (std::make_unique<SquareButton> (sound.name));
        button->onMouseClick = [this, sound] (const juce::MouseEvent&) { onSoundButtonClick (sound); };
        // Same pitch as the presets but six columns 65 pixels apart: position 7 goes to column 1,
        // row 1.
        button->setBounds ((buttonWidth + 5) * (position % soundColumns) + 10, position / soundColumns * soundRowPitch,
                           buttonWidth, soundButtonHeight);
        button->setImage (getResourceImage (engineTables.pictureOfEngine (sound.engineIndex)));
        soundsContent.addAndMakeVisible (button);
    }

    // One spare row is always added: 12 sounds give (2 + 1) * 65 = 195 pixels.
    soundsContent.setBounds (0, 0, panel->getWidth(), (soundList.size() / soundColumns + 1) * soundRowPitch);
    pages::attachDragScrolledViewport (soundsViewport, soundsContent, *panel,
                                { 0, 10, panel->getWidth(), panel->getHeight() - 120 });
}

void MainComponent::onSoundButtonClick (const SoundInfo& sound)
{
    sendModuleMessage (SysExBuilder::selectSound (sound.number));
}

int MainComponent::positionOfSound (int number) const
{
    // Factory sounds sit at the position of their number; user sounds are numbered apart.
    if (juce::isPositiveAndBelow (number, soundList.size()) && soundList.getReference (number).number == number)
        return number;

    // Otherwise a linear search runs; it returns -1 when no entry has the number, and lightOnly
    // then lights no button.
    for (int position = 0; position < soundList.size(); ++position)
        if (soundList.getReference (position).number == number)
            return position;

    return -1;
}

SoundInfo MainComponent::soundWithNumber (int number) const
{
    return soundList[positionOfSound (number)];
}

void MainComponent::updateSoundHighlight()
{
    if (soundButtons.isEmpty() || shownSound == currentSound)
        return;

    shownSound = currentSound;
    pages::lightOnly (soundButtons, positionOfSound (currentSound));

    if (currentTab == editEngineTab)
    {
        // With two sound changes in flight the older one's range can come first and build the
        // page; the newest one's range comes a tick later and must build it again.
        const auto rangeMoved = engineRangeOnPage.first != engineParameterRange.first
                             || engineRangeOnPage.last != engineParameterRange.last;

        if (engineChanged || rangeMoved)
        {
            // The flag is cleared before the rebuild so it does not carry over to the next change.
            engineChanged = false;
            buildEnginePage();
        }

        // The range's values are read again on every sound change on this tab, whether or not the
        // page was rebuilt.
        startValueRefresh (engineParameterRange.first, engineParameterRange.last);
    }
}
