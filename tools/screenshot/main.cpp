// Shows the real MainComponent in a window, optionally against a simulated Quorix, selects a layout
// tab, waits, and writes what the window shows to a PNG file.
//
//   screenshot --out=shot.png [--size=1440x920] [--tab=2] [--wait=1500]
//              [--sim [--sounds=40] [--parameters=140] [--bank-files=N] [--download-timeout=20000]]
//              [--click=btn_PresetStore]
//
// With --sim the editor connects to a simulated module (threaded, as a real port delivers) and the
// shot is taken --wait ms after the download has built the pages. --click presses a layout button
// (by control id) after the tab is selected, to show what it opens. --bank-files puts N bank files
// on the simulated module's drive, for the list that --click=btn_ImportBank opens. The waits count the
// time the program ran: a hold-up of the message thread by the system is left out and reported on stderr.

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/MainComponent.h"
#include "tools/sim/QuorixSimulator.h"

namespace
{
struct Options
{
    juce::File output;
    int width = MainComponent::designWidth;
    int height = MainComponent::designHeight;
    int tab = -1;
    int waitMs = 1500;
    bool simulated = false;
    int soundCount = QuorixFixture::defaultSoundCount;
    int parameterCount = QuorixFixture::defaultParameterCount;
    int bankFileCount = -1; // the fixture's own files
    int downloadTimeoutMs = 20000;
    juce::String clickId;
};

int intOption (const juce::ArgumentList& args, const char* name, int fallback)
{
    return args.containsOption (name) ? args.getValueForOption (name).getIntValue() : fallback;
}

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

    options.tab = intOption (args, "--tab", options.tab);
    options.waitMs = intOption (args, "--wait", options.waitMs);
    options.simulated = args.containsOption ("--sim");
    options.soundCount = intOption (args, "--sounds", options.soundCount);
    options.parameterCount = intOption (args, "--parameters", options.parameterCount);
    options.bankFileCount = intOption (args, "--bank-files", options.bankFileCount);
    options.downloadTimeoutMs = intOption (args, "--download-timeout", options.downloadTimeoutMs);
    options.clickId = args.getValueForOption ("--click");

    return options.width > 0 && options.height > 0
        && juce::isPositiveAndNotGreaterThan (options.soundCount, 16384) && options.soundCount > 0
        && juce::isPositiveAndNotGreaterThan (options.parameterCount, 16384) && options.parameterCount > 0
        && options.bankFileCount <= 1000000;
}

PluginUI* findPluginUI (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* pluginUI = dynamic_cast<PluginUI*> (child))
            return pluginUI;

    return nullptr;
}

int countDescendants (const juce::Component& parent, const std::function<bool (const juce::Component&)>& matches)
{
    int count = 0;

    for (auto* child : parent.getChildren())
        count += (matches (*child) ? 1 : 0) + countDescendants (*child, matches);

    return count;
}

/** Whether the download has built the Presets page (its buttons exist). */
bool presetsPageBuilt (PluginUI& pluginUI)
{
    auto* panel = pluginUI.tabs->findPanel ("Presets");
    return panel != nullptr
        && countDescendants (*panel, [] (const juce::Component& c) { return dynamic_cast<const SquareButton*> (&c) != nullptr; }) > 0;
}

juce::Button* findButton (PluginUI& pluginUI, const juce::String& id)
{
    for (auto* button : pluginUI.textButtons)
        if (button->getComponentID() == id)
            return button;

    return nullptr;
}

/** Runs the message loop in short slices and counts only the time the program ran. A slice that the
    system held far beyond its length is not counted but noted: under Wine, with no window manager on
    the display, each managed window hidden holds the message thread 2 s (10 s for the progress window
    and its four shadows), and a wait measured on the clock would end before the replies and ticks
    that queued up meanwhile have run. */
class MessageLoop
{
public:
    /** Runs until condition() holds or the program has run for timeoutMs; returns whether it holds. */
    bool runUntil (const std::function<bool()>& condition, int timeoutMs)
    {
        for (int ranMs = 0; ! condition(); )
        {
            if (ranMs >= timeoutMs)
                return false;

            const auto sliceMs = juce::jmin (timeoutMs - ranMs, maxSliceMs);
            const auto start = juce::Time::getMillisecondCounter();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (sliceMs);
            const auto tookMs = (int) (juce::Time::getMillisecondCounter() - start);

            if (tookMs > sliceMs + holdUpMs)
                heldUpMs += tookMs - sliceMs;
            else
                ranMs += tookMs;
        }

        return true;
    }

    void runFor (int milliseconds)
    {
        runUntil ([] { return false; }, milliseconds);
    }

    int getHeldUpMs() const noexcept { return heldUpMs; }

private:
    static constexpr int maxSliceMs = 50;
    static constexpr int holdUpMs = 1000;
    int heldUpMs = 0;
};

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
        std::cerr << "usage: screenshot --out=file.png [--size=WxH] [--tab=index] [--wait=ms]\n"
                     "                  [--sim [--sounds=N] [--parameters=N] [--bank-files=N] [--download-timeout=ms]]\n"
                     "                  [--click=control-id]\n";
        return 2;
    }

    // Installs the framework's X error handler, as an application would.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    juce::ScopedJuceInitialiser_GUI gui;

    std::unique_ptr<QuorixSimulator> simulator;
    std::unique_ptr<MainComponent> content;

    if (options.simulated)
    {
        QuorixSimulator::Options simOptions;
        simOptions.fixture = QuorixFixture::make (options.soundCount, options.parameterCount);

        if (options.bankFileCount >= 0)
        {
            simOptions.fixture.bankFiles.clear();

            for (int i = 1; i <= options.bankFileCount; ++i)
                simOptions.fixture.bankFiles.add ("BANK " + juce::String (i).paddedLeft ('0', 6) + ".BNK");
        }

        simulator = std::make_unique<QuorixSimulator> (simOptions);
        content = std::make_unique<MainComponent> (simulator->createBackend());
    }
    else
    {
        content = std::make_unique<MainComponent>();
    }

    juce::DocumentWindow window ("QuorixEditor", juce::Colours::black, 0);
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (content.get(), false);
    window.setResizable (true, false);
    window.setBounds (0, 0, options.width, options.height);
    window.setVisible (true);

    auto* pluginUI = findPluginUI (*content);
    MessageLoop loop;
    int result = 0;

    if (options.simulated && (pluginUI == nullptr || ! loop.runUntil ([pluginUI] { return presetsPageBuilt (*pluginUI); },
                                                                      options.downloadTimeoutMs)))
    {
        std::cerr << "the download from the simulated module did not build the pages\n";
        result = 1;
    }

    if (options.tab >= 0 && pluginUI != nullptr)
        pluginUI->tabs->setCurrentTabIndex (options.tab);

    if (options.clickId.isNotEmpty() && pluginUI != nullptr)
    {
        auto* button = findButton (*pluginUI, options.clickId);

        if (button == nullptr)
        {
            std::cerr << "no layout button " << options.clickId << "\n";
            result = 1;
        }
        else
        {
            button->triggerClick();
        }
    }

    loop.runFor (options.waitMs);

    if (loop.getHeldUpMs() > 0)
        std::cerr << "the message thread was held up for " << loop.getHeldUpMs()
                  << " ms, which the waits left out\n";

    const auto image = content->createComponentSnapshot (content->getLocalBounds());

    if (! writePng (image, options.output))
    {
        std::cerr << "could not write " << options.output.getFullPathName() << "\n";
        result = 1;
    }

    window.clearContentComponent();
    content.reset();
    simulator.reset();
    return result;
}
