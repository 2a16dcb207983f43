#include "device/MainComponent.h"
#include "device/protocol/SysExBuilder.h"

namespace
{
constexpr int storeFormFadeMs = 200;
constexpr int lastPreset = 127;

juce::String valueOf (const juce::HashMap<juce::String, juce::String>& values, const juce::String& key)
{
    return values.contains (key) ? values[key] : juce::String();
}
} // namespace

juce::String MainComponent::presetCaption (int preset, const juce::String& name)
{
    return juce::String::formatted ("%03d: ", preset) + name;
}

void MainComponent::openPresetStoreForm()
{
    if (presetStoreForm == nullptr)
        return;

    presetStoreForm->setFieldText ("Name", presetNames[currentPreset]);
    presetStoreForm->setFieldText ("Desc", presetDescriptions[currentPreset]);

    juce::StringArray locations;

    for (int preset = 0; preset < presetNames.size(); ++preset)
        locations.add (presetCaption (preset, presetNames[preset]));

    // Item ids start at 1: the id of a preset's item is its number + 1.
    presetStoreForm->setComboItems ("Location", locations, currentPreset + 1);

    presetStoreForm->toFront (false);
    juce::Desktop::getInstance().getAnimator().fadeIn (presetStoreForm.get(), storeFormFadeMs);
}

void MainComponent::onPresetStoreFormResult (const juce::HashMap<juce::String, juce::String>& values)
{
    storePreset (values);
}

void MainComponent::onPresetStoreFormCancel()
{
    juce::Desktop::getInstance().getAnimator().fadeOut (presetStoreForm.get(), storeFormFadeMs);
}

void MainComponent::storePreset (const juce::HashMap<juce::String, juce::String>& values)
{
    const auto name = valueOf (values, "Name");
    const auto description = valueOf (values, "Desc");
    const auto location = valueOf (values, "Location");
    // The destination item reads "005: Bass": its number is the leading integer of its first three characters.
    const auto number = location.substring (0, 3).getIntValue();

    const auto refuse = [this] (const juce::String& message)
    {
        dialogWindow->show (ZelDialogWindow::errorType, "Error", message, nullptr);
    };

    if (name.isEmpty())
        return refuse ("You must provide a valid Preset name.");

    if (description.isEmpty())
        return refuse ("You must provide a valid Preset description.");

    if (location.isEmpty() || ! juce::isPositiveAndNotGreaterThan (number, lastPreset))
        return refuse ("You must provide a Preset number between 0 and 127.");

    // A form left open over a lost link has nowhere to store to, and the page it would re-caption is
    // gone until a new download fills it: the form stays open with the user's entries for a new try.
    if (! connected || ! juce::isPositiveAndBelow (number, presetNames.size()))
        return refuse ("The Quorix is not connected. Connect it and store again.");

    sendModuleMessage (SysExBuilder::storePreset (number, name, description));

    presetNames.set (number, name);
    presetDescriptions.set (number, description);

    if (auto* button = presetButtons[number])
        button->setTexts (presetCaption (number, name), {});

    if (auto* label = presetDescriptionLabels[number])
        label->setText (description, juce::dontSendNotification);
}

void MainComponent::hidePresetStoreFormAfterReply()
{
    if (! storeReplySeen)
        return;

    storeReplySeen = false;

    if (presetStoreForm != nullptr)
        juce::Desktop::getInstance().getAnimator().fadeOut (presetStoreForm.get(), storeFormFadeMs);
}
