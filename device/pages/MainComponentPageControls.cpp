/*
 * deletePageControls empties the content of all four pages and their control arrays, and resets
 * the engine name, the recorded engine range and the MIDI map table. updateDspButtons lights the
 * button of the current DSP.
 */
#include "device/MainComponent.h"

void MainComponent::deletePageControls()
{
    // Children come off the content before the arrays below delete the controls, so no content
    // keeps pointers to deleted components.
    for (auto* content : { &presetsContent, &soundsContent, &engineContent, &effectsContent })
        content->removeAllChildren();

    presetButtons.clear();
    presetDescriptionLabels.clear();
    soundButtons.clear();
    engineSliders.clear();
    effectSliders.clear();
    engineGroupLabels.clear();
    effectGroupLabels.clear();
    // { -1, -1 } stands for "no engine page built"; no real range matches it.
    engineRangeOnPage = { -1, -1 };

    if (engineNameLabel != nullptr)
        engineNameLabel->setText ({}, juce::dontSendNotification);

    if (midiMapTable != nullptr)
        midiMapTable->setNumRows (0);
}

void MainComponent::updateDspButtons()
{
    // currentDsp 0 lights dsp1Button and 1 lights dsp2Button; any other value lights neither. A
    // missing button is skipped.
    for (auto [button, dsp] : { std::pair (dsp1Button.get(), 0), std::pair (dsp2Button.get(), 1) })
    {
        if (button != nullptr)
            button->setOn (currentDsp == dsp);
    }
}
