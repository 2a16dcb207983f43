// The editor as a user sees it once connected, for the start-up benchmark: MainComponent on the
// simulated module's backend, in a 1440 x 920 window rendered through its OpenGL context, starting
// and connecting as the shipped program does (the shipped program itself has no simulated module).
//
// It reads one command a line on its standard input and answers each with one line on its standard
// output:
//   (at start)          "ready" once the download has built the pages, or "failed"
//   tab <name>          shows the page with that tab text; "tab <ns>", the steady clock (CLOCK_MONOTONIC,
//                       the same in every process of the machine) when the tab was set, or "no tab"
//   size <w> <h>        gives the window that client size; "sized" once a frame of that size has been
//                       painted and a second has passed for it to reach the screen
//   quit                ends the program (so does the end of its input, or SIGINT)

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "bench/NoOptionsAccepted.h"
#include "device/MainComponent.h"
#include "tools/sim/QuorixSimulator.h"

namespace
{
const char* const usage =
    "usage: QuorixConnectedEditor\n"
    "The editor connected to the simulated module, which quorix_startup_bench starts; it takes no options and\n"
    "reads its commands (tab <name>, size <w> <h>, quit) a line each from its standard input.\n";

/** A transparent pixel over the editor's top-left corner that notes the size at which the editor was
    last painted: it is painted with the rest of a frame that covers it. */
class PaintProbe : public juce::Component
{
public:
    PaintProbe()
    {
        setInterceptsMouseClicks (false, false);
        setOpaque (false);
    }

    void paint (juce::Graphics&) override
    {
        if (auto* parent = getParentComponent())
            paintedArea = parent->getWidth() * 100000 + parent->getHeight();
    }

    bool paintedAt (int width, int height) const { return paintedArea.load() == width * 100000 + height; }

private:
    std::atomic<int> paintedArea { 0 };
};

/** Reads lines from standard input on its own thread and hands each to the message thread. */
class CommandReader
{
public:
    explicit CommandReader (std::function<void (juce::String)> handlerToUse) : handler (std::move (handlerToUse))
    {
        if (pipe (wakePipe) != 0)
            wakePipe[0] = wakePipe[1] = -1;

        thread = std::thread ([this] { run(); });
    }

    ~CommandReader()
    {
        if (wakePipe[1] >= 0)
        {
            const char byte = 0;
            [[maybe_unused]] const auto written = write (wakePipe[1], &byte, 1);
        }

        thread.join();

        for (auto fd : wakePipe)
            if (fd >= 0)
                close (fd);
    }

private:
    void run()
    {
        std::string pending;

        for (;;)
        {
            pollfd fds[2] = { { STDIN_FILENO, POLLIN, 0 }, { wakePipe[0], POLLIN, 0 } };

            if (poll (fds, wakePipe[0] >= 0 ? 2 : 1, -1) < 0 || (fds[1].revents & POLLIN) != 0)
                return;

            char buffer[256];
            const auto count = read (STDIN_FILENO, buffer, sizeof buffer);

            if (count <= 0)
            {
                post ("quit");
                return;
            }

            pending.append (buffer, (size_t) count);

            for (auto end = pending.find ('\n'); end != std::string::npos; end = pending.find ('\n'))
            {
                post (juce::String (pending.substr (0, end)).trim());
                pending.erase (0, end + 1);
            }
        }
    }

    void post (juce::String line)
    {
        juce::MessageManager::callAsync ([handlerCopy = handler, line] { handlerCopy (line); });
    }

    std::function<void (juce::String)> handler;
    int wakePipe[2] { -1, -1 };
    std::thread thread;
};

void answer (const juce::String& line)
{
    std::printf ("%s\n", line.toRawUTF8());
    std::fflush (stdout);
}

PluginUI* findPluginUI (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* pluginUI = dynamic_cast<PluginUI*> (child))
            return pluginUI;

    return nullptr;
}

bool presetsPageBuilt (PluginUI& pluginUI)
{
    auto* panel = pluginUI.tabs->findPanel ("Presets");
    std::function<bool (const juce::Component&)> holdsButton = [&] (const juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
            if (dynamic_cast<const SquareButton*> (child) != nullptr || holdsButton (*child))
                return true;

        return false;
    };

    return panel != nullptr && holdsButton (*panel);
}

class ConnectedEditorApplication : public juce::JUCEApplication,
                                   private juce::Timer
{
public:
    const juce::String getApplicationName() override { return "QuorixConnectedEditor"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        if (const auto status = statusForAnyOption (getCommandLineParameterArray(), "QuorixConnectedEditor", usage))
        {
            setApplicationReturnValue (*status);
            return quit();
        }

        simulator = std::make_unique<QuorixSimulator>();

        window = std::make_unique<juce::DocumentWindow> (getApplicationName(), juce::Colours::black,
                                                         juce::DocumentWindow::allButtons, false);
        window->setUsingNativeTitleBar (true);
        editor = new MainComponent (simulator->createBackend());
        editor->addAndMakeVisible (probe);
        probe.setBounds (0, 0, 1, 1);
        window->setContentOwned (editor, true);
        window->setResizable (true, true);
        window->centreWithSize (window->getWidth(), window->getHeight());
        window->addToDesktop();
        window->setVisible (true);

        pluginUI = findPluginUI (*editor);
        reader = std::make_unique<CommandReader> ([this] (const juce::String& line) { handle (line); });
        startedAt = juce::Time::getMillisecondCounter();
        startTimer (100);
    }

    void shutdown() override
    {
        reader.reset();
        window.reset();
        simulator.reset();
    }

    void systemRequestedQuit() override { quit(); }

private:
    void timerCallback() override
    {
        // Waiting for the download: the pages are built when the Presets page holds its buttons.
        if (pluginUI != nullptr && presetsPageBuilt (*pluginUI))
        {
            stopTimer();
            answer ("ready");
        }
        else if (juce::Time::getMillisecondCounter() - startedAt > 60000)
        {
            stopTimer();
            answer ("failed");
        }
    }

    void handle (const juce::String& line)
    {
        if (line == "quit")
            return quit();

        if (line.startsWith ("tab "))
            return showTab (line.substring (4));

        if (line.startsWith ("size "))
        {
            const auto numbers = juce::StringArray::fromTokens (line.substring (5), " ", "");
            return resize (numbers[0].getIntValue(), numbers[1].getIntValue());
        }

        answer ("unknown command");
    }

    void showTab (const juce::String& name)
    {
        const auto index = pluginUI != nullptr ? pluginUI->tabs->getTabNames().indexOf (name) : -1;

        if (index < 0)
            return answer ("no tab");

        const auto clickedAt = std::chrono::steady_clock::now().time_since_epoch();
        pluginUI->tabs->setCurrentTabIndex (index);
        answer ("tab " + juce::String ((juce::int64) std::chrono::duration_cast<std::chrono::nanoseconds> (clickedAt).count()));
    }

    void resize (int width, int height)
    {
        window->setSize (width + window->getWidth() - editor->getWidth(), height + window->getHeight() - editor->getHeight());
        const auto deadline = juce::Time::getMillisecondCounter() + 60000;
        waitForPaint (width, height, deadline);
    }

    void waitForPaint (int width, int height, juce::uint32 deadline)
    {
        if (probe.paintedAt (width, height) || juce::Time::getMillisecondCounter() > deadline)
            return juce::Timer::callAfterDelay (1000, [] { answer ("sized"); });

        juce::Timer::callAfterDelay (20, [this, width, height, deadline] { waitForPaint (width, height, deadline); });
    }

    std::unique_ptr<QuorixSimulator> simulator;
    std::unique_ptr<juce::DocumentWindow> window;
    MainComponent* editor = nullptr;
    PluginUI* pluginUI = nullptr;
    PaintProbe probe;
    std::unique_ptr<CommandReader> reader;
    juce::uint32 startedAt = 0;
};
} // namespace

START_JUCE_APPLICATION (ConnectedEditorApplication)
