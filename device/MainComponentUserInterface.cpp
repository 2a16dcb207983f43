#include "device/MainComponent.h"

#include "device/SysExBuilder.h"
#include "ui/layout/EmbeddedResources.h"

void MainComponent::createUserInterface()
{
    pluginUI = std::make_unique<PluginUI>();
    addAndMakeVisible (*pluginUI);
    pluginUI->tabs->setTabBarDepth (50);
    pluginUI->loadLayout (EmbeddedResources::text (EmbeddedResources::resourceNameOf ("QuorixEditor.xml")));
    resized();

    const auto addFixedButton = [this] (const juce::String& text, const juce::String& pictureFile,
                                        juce::Rectangle<int> bounds, void (MainComponent::*onClick)())
    {
        auto button = std::make_unique<SquareButton> (text);

        if (pictureFile.isNotEmpty())
            button->setImage (getResourceImage (pictureFile));

        button->setBounds (bounds);
        button->onMouseClick = [this, onClick] (const juce::MouseEvent&) { (this->*onClick)(); };
        pluginUI->addAndMakeVisible (*button);
        return button;
    };

    const auto w = getWidth();
    const auto h = getHeight();
    dsp1Button = addFixedButton ({}, "dsp1_80.png", { 10, h - 90, 80, 80 }, &MainComponent::onDsp1ButtonClick);
    dsp2Button = addFixedButton ({}, "dsp2_80.png", { 110, h - 90, 80, 80 }, &MainComponent::onDsp2ButtonClick);
    connectButton = addFixedButton ("Connect", {}, { w - 130, h - 90, 120, 50 }, &MainComponent::onConnectButtonClick);

    engineNameLabel = pluginUI->findLabel ("lbl_EngineName");
    versionLabel = pluginUI->findLabel ("lbl_VersionString");
    information1Label = pluginUI->findLabel ("lbl_Information1");
    information2Label = pluginUI->findLabel ("lbl_Information2");

    for (auto* table : pluginUI->tableLists)
    {
        if (table->getComponentID() == "table_MidiMap")
        {
            midiMapTable = table;
            break;
        }
    }

    valueEditor = std::make_unique<MobileStyleTextEditor>();
    valueEditor->setBounds (getLocalBounds());
    addChildComponent (*valueEditor);
}

void MainComponent::onDsp1ButtonClick()
{
    sendModuleMessage (SysExBuilder::selectDsp (0));
}

void MainComponent::onDsp2ButtonClick()
{
    sendModuleMessage (SysExBuilder::selectDsp (1));
}
