#include "device/MainComponent.h"

#include <BinaryData.h>

namespace
{
juce::String embeddedLayoutText()
{
    int size = 0;
    const auto resourceName = juce::String ("QuorixEditor.xml").replaceCharacter ('.', '_');
    auto* data = BinaryData::getNamedResource (resourceName.toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return {};

    // The resource is ASCII; it ends at its size or at its first zero byte.
    const auto length = (size_t) size;
    const auto* end = static_cast<const char*> (std::memchr (data, 0, length));
    return juce::String::fromUTF8 (data, (int) (end != nullptr ? end - data : size));
}
} // namespace

void MainComponent::createUserInterface()
{
    pluginUI = std::make_unique<PluginUI>();
    addAndMakeVisible (*pluginUI);
    pluginUI->tabs->setTabBarDepth (50);
    pluginUI->loadLayout (embeddedLayoutText());
    resized();
}
