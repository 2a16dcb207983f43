#pragma once

#include "device/MainComponent.h"

/** Reaches the MainComponent state that tests set up or check. */
class MainComponentTestAccess
{
public:
    explicit MainComponentTestAccess (MainComponent& componentToUse) : component (componentToUse) {}

    void setConnected (bool connected)         { component.connected = connected; }
    void closeDevicePorts()                    { component.closeDevicePorts(); }
    int getActiveSensingTicks() const          { return component.activeSensingTicks; }
    PluginUI* getPluginUI() const              { return component.pluginUI.get(); }
    void setActiveSensingTicks (int ticks)     { component.activeSensingTicks = ticks; }

    // Device model, MIDI map table and progress dialog
    juce::Array<DeviceParameter>& parameters()   { return component.parameters; }
    void setMidiMapTable (ZelTableList* table)   { component.midiMapTable = table; }
    LoadingProgressDialog& progressDialog()      { return component.progressDialog; }

    /** The keyboard-input chooser as the user interface fills it: "OFF", then the input names. */
    juce::ComboBox& makeKeyboardInputBox (const juce::StringArray& inputNames)
    {
        component.keyboardInputBox = std::make_unique<juce::ComboBox>();
        component.keyboardInputBox->addItem ("OFF", 1);
        component.keyboardInputBox->addItemList (inputNames, 2);
        return *component.keyboardInputBox;
    }

private:
    MainComponent& component;
};
