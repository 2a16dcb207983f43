#include "device/MainComponent.h"

void MainComponent::applySetting (const juce::String& key, const juce::String& value)
{
    if (key == keyboardMidiInputKey)
    {
        if (keyboardInputBox != nullptr)
            for (int i = 0; i < keyboardInputBox->getNumItems(); ++i)
                if (keyboardInputBox->getItemText (i) == value)
                    keyboardInputBox->setSelectedId (keyboardInputBox->getItemId (i), juce::sendNotificationAsync);

        openKeyboardInput (value, false);
    }

    if (settings != nullptr)
        settings->setValue (key, value);
}
