/*
 * Builds the Presets tab as a drag-scrolled grid, with one button per preset name and its
 * description label beneath it. A clicked preset is sent as a recall to the current DSP, and the
 * current preset's button is lit. buildPresetsPage must run before updatePresetHighlight has any
 * buttons to light. The highlight compares currentPreset with shownPreset, so the buttons are
 * touched only when the preset has changed.
 */
#include "device/MainComponent.h"

#include "device/protocol/SysExBuilder.h"
#include "device/pages/PageControls.h"
#include "ui/layout/EmbeddedResources.h"

namespace
{
constexpr int presetColumns = 8;
constexpr int presetRowPitch = 120;
constexpr int presetButtonHeight = 60;
constexpr int presetLabelHeight = 20;
constexpr int presetsContentHeight = 16 * presetRowPitch; // room for 128 presets, however many exist
constexpr int presetsFadeInMs = 350;
} // namespace

juce::Image MainComponent::getResourceImage (const juce::String& fileName)
{
    return EmbeddedResources::image (EmbeddedResources::resourceNameOf (fileName));
}

void MainComponent::buildPresetsPage()
{
    auto* panel = pluginUI->tabs->findPanel ("Presets");

    if (panel == nullptr)
        return;

    panel->setVisible (false);
    // With eight columns, 55 pixels cover the margins and gaps: an 855-wide panel gives (855 - 55)
    // / 8 = 100, and preset 9 lands in column 1 at x = 105 + 10 = 115.
    const auto buttonWidth = (panel->getWidth() - 55) / presetColumns;
    const auto cellX = [buttonWidth] (int preset) { return (buttonWidth + 5) * (preset % presetColumns) + 10; };

    // Old buttons and labels are detached from the content before the arrays holding them are
    // cleared, so the page can be rebuilt after every download.
    presetsContent.removeAllChildren();
    presetsContent.setBounds (0, 0, panel->getWidth(), presetsContentHeight);
    pages::attachDragScrolledViewport (presetsViewport, presetsContent, *panel,
                                { 0, 60, panel->getWidth(), panel->getHeight() - 160 });

    presetButtons.clear();

    for (int preset = 0; preset < presetNames.size(); ++preset)
    {
        auto* button = presetButtons.add (std::make_unique<SquareButton> (presetCaption (preset, presetNames[preset])));
        button->onMouseClick = [this, preset] (const juce::MouseEvent&) { onPresetButtonClick (preset); };
        // Rows are 120 pixels apart, so preset 9 sits at y = 120 and its label at 120 + 60 = 180.
        button->setBounds (cellX (preset), preset / presetColumns * presetRowPitch, buttonWidth, presetButtonHeight);
        presetsContent.addAndMakeVisible (button);
    }

    presetDescriptionLabels.clear();

    // Labels are counted from the descriptions list on their own, so a description without a name
    // still gets a label in its cell.
    for (int preset = 0; preset < presetDescriptions.size(); ++preset)
    {
        const auto& description = presetDescriptions[preset];
        auto* label = presetDescriptionLabels.add (std::make_unique<juce::Label> (description, description));
        label->setBounds (cellX (preset), preset / presetColumns * presetRowPitch + presetButtonHeight,
                          buttonWidth, presetLabelHeight);
        presetsContent.addAndMakeVisible (label);
    }

    // A rebuilt page shows no preset lit until the timer compares it with the current one again.
    shownPreset = -2;
    juce::Desktop::getInstance().getAnimator().fadeIn (panel, presetsFadeInMs);
}

void MainComponent::onPresetButtonClick (int preset)
{
    // Until the module has reported its current DSP there is no DSP to load the preset into.
    if (currentDsp < 0)
        return;

    // The preset number goes out unchanged as a data byte, so the module's own numbering 0..127 is
    // kept.
    sendModuleMessage (SysExBuilder::recallPreset (currentDsp, preset));
}

void MainComponent::updatePresetHighlight()
{
    // Nothing is lit before the page is built, or when the lit button already matches the current
    // preset.
    if (presetButtons.isEmpty() || shownPreset == currentPreset)
        return;

    shownPreset = currentPreset;

    pages::lightOnly (presetButtons, currentPreset);
}
