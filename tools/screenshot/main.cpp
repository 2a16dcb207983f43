// Shows the real MainComponent in a window, optionally selects a layout tab, waits, and writes what
// the window shows to a PNG file.
//
//   screenshot --out=shot.png [--size=1440x920] [--tab=2] [--wait=1500]

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/MainComponent.h"

namespace
{
struct Options
{
    juce::File output;
    int width = MainComponent::designWidth;
    int height = MainComponent::designHeight;
    int tab = -1;
    int waitMs = 1500;
};

bool parseOptions (const juce::ArgumentList& args, Options& options)
{
    if (! args.containsOption ("--out"))
        return false;

    options.output = juce::File::getCurrentWorkingDirectory().getChildFile (args.getValueForOption ("--out"));

    if (args.containsOption ("--size"))
    {
        const auto size = args.getValueForOption ("--size");
        options.width = size.upToFirstOccurrenceOf ("x", false, true).getIntValue();
        options.height = size.fromFirstOccurrenceOf ("x", false, true).getIntValue();
    }

    if (args.containsOption ("--tab"))
        options.tab = args.getValueForOption ("--tab").getIntValue();

    if (args.containsOption ("--wait"))
        options.waitMs = args.getValueForOption ("--wait").getIntValue();

    return options.width > 0 && options.height > 0;
}

PluginUI* findPluginUI (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* pluginUI = dynamic_cast<PluginUI*> (child))
            return pluginUI;

    return nullptr;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}
} // namespace

int main (int argc, char** argv)
{
    Options options;
    if (! parseOptions (juce::ArgumentList (argc, argv), options))
    {
        std::cerr << "usage: screenshot --out=file.png [--size=WxH] [--tab=index] [--wait=ms]\n";
        return 2;
    }

    // Installs the framework's X error handler, as an application would.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    juce::ScopedJuceInitialiser_GUI gui;

    auto content = std::make_unique<MainComponent>();
    juce::DocumentWindow window ("QuorixEditor", juce::Colours::black, 0);
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (content.get(), false);
    window.setResizable (true, false);
    window.setBounds (0, 0, options.width, options.height);
    window.setVisible (true);

    if (options.tab >= 0)
        if (auto* pluginUI = findPluginUI (*content))
            pluginUI->tabs->setCurrentTabIndex (options.tab);

    juce::MessageManager::getInstance()->runDispatchLoopUntil (options.waitMs);

    const auto image = content->createComponentSnapshot (content->getLocalBounds());
    const auto written = writePng (image, options.output);

    window.clearContentComponent();
    content.reset();

    if (! written)
    {
        std::cerr << "could not write " << options.output.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
