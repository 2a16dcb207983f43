#include "device/MainComponent.h"

#include "ui/layout/EmbeddedResources.h"

void MainComponent::createUserInterface()
{
    pluginUI = std::make_unique<PluginUI>();
    addAndMakeVisible (*pluginUI);
    pluginUI->tabs->setTabBarDepth (50);
    pluginUI->loadLayout (EmbeddedResources::text (EmbeddedResources::resourceNameOf ("QuorixEditor.xml")));
    resized();

    engineNameLabel = pluginUI->findLabel ("lbl_EngineName");

    for (auto* table : pluginUI->tableLists)
        if (table->getComponentID() == "table_MidiMap")
        {
            midiMapTable = table;
            break;
        }

    valueEditor = std::make_unique<MobileStyleTextEditor>();
    valueEditor->setBounds (getLocalBounds());
    addChildComponent (*valueEditor);
}
