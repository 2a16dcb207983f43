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

#include <limits>

#include "device/MainComponent.h"
#include "tools/options/CommandLineOptions.h"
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

const char* const usage =
    "usage: screenshot --out=file.png [--size=WxH] [--tab=index] [--wait=ms]\n"
    "                  [--sim [--sounds=N] [--parameters=N] [--bank-files=N] [--download-timeout=ms]]\n"
    "                  [--click=control-id]\n";

constexpr int maxWindowSide = 16384;
constexpr int maxMilliseconds = std::numeric_limits<int>::max();

/** Reads the options; whatever does not pass is left noted in the command line. The tab index is
    checked against the layout's tabs later. */
Options readOptions (CommandLineOptions& args)
{
    Options options;

    if (const auto output = args.getText ("--out"))
        options.output = juce::File::getCurrentWorkingDirectory().getChildFile (*output);
    else
        args.refuse ("--out=file.png is needed");

    if (const auto size = args.getText ("--size"))
    {
        const auto separator = size->find ('x');
        const auto width = CommandLineOptions::parseInteger (size->substr (0, separator), 1, maxWindowSide);
        const auto height = separator == std::string::npos ? std::nullopt
                                                           : CommandLineOptions::parseInteger (size->substr (separator + 1), 1, maxWindowSide);
        if (width && height)
        {
            options.width = *width;
            options.height = *height;
        }
        else
        {
            args.refuse ("--size=" + *size + ": WxH with sides from 1 to " + std::to_string (maxWindowSide) + " is expected");
        }
    }

    options.tab = args.getInteger ("--tab", options.tab, 0, std::numeric_limits<int>::max());
    options.waitMs = args.getInteger ("--wait", options.waitMs, 0, maxMilliseconds);
    options.simulated = args.getSwitch ("--sim");
    options.soundCount = args.getInteger ("--sounds", options.soundCount, 1, 16384);
    options.parameterCount = args.getInteger ("--parameters", options.parameterCount, 1, 16384);
    options.bankFileCount = args.getInteger ("--bank-files", options.bankFileCount, 0, 1000000);
    options.downloadTimeoutMs = args.getInteger ("--download-timeout", options.downloadTimeoutMs, 0, maxMilliseconds);
    options.clickId = args.getText ("--click").value_or ("");

    return options;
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
    CommandLineOptions args (argc, argv);
    const auto options = readOptions (args);

    if (const auto status = args.endWithUsage ("screenshot", usage))
        return *status;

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

    auto* pluginUI = findPluginUI (*content);
    const auto tabCount = pluginUI != nullptr ? pluginUI->tabs->getNumTabs() : 0;

    if (options.tab >= tabCount)
    {
        content.reset();
        simulator.reset();
        args.refuse ("--tab=" + std::to_string (options.tab) + ": the layout has " + std::to_string (tabCount)
                      + " tabs, counted from 0");
        return *args.endWithUsage ("screenshot", usage);
    }

    juce::DocumentWindow window ("QuorixEditor", juce::Colours::black, 0);
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (content.get(), false);
    window.setResizable (true, false);
    window.setBounds (0, 0, options.width, options.height);
    window.setVisible (true);

    MessageLoop loop;
    int result = 0;

    if (options.simulated && (pluginUI == nullptr || ! loop.runUntil ([pluginUI] { return presetsPageBuilt (*pluginUI); },
                                                                      options.downloadTimeoutMs)))
    {
        std::cerr << "the download from the simulated module did not build the pages\n";
        result = 1;
    }

    // A tab asked for lies within the tabs that the layout has, so the surface exists.
    if (options.tab >= 0)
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
