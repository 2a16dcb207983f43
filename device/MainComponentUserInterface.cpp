#include "device/MainComponent.h"

#include "ui/layout/EmbeddedResources.h"

void MainComponent::createUserInterface()
{
    pluginUI = std::make_unique<PluginUI>();
    addAndMakeVisible (*pluginUI);
    pluginUI->tabs->setTabBarDepth (50);
    pluginUI->loadLayout (EmbeddedResources::text (EmbeddedResources::resourceNameOf ("QuorixEditor.xml")));
    resized();
}
