// The yardstick of the start-up benchmark: the least a JUCE program with the editor's window can do.
// A 1440 x 920 window whose content renders through an attached OpenGL context, as the editor's does,
// painting a gradient (so that its first frame can be told from an empty window) and nothing else.

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include "bench/NoOptionsAccepted.h"

namespace
{
const char* const usage = "usage: QuorixBareWindow\n"
                          "The start-up benchmark's yardstick, which quorix_startup_bench starts; it takes no options.\n";

class BareContent : public juce::Component
{
public:
    BareContent()
    {
        openGLContext.attachTo (*this);
        setSize (1440, 920);
    }

    ~BareContent() override { openGLContext.detach(); }

    void paint (juce::Graphics& g) override
    {
        g.setGradientFill (juce::ColourGradient (juce::Colours::darkslategrey, 0.0f, 0.0f,
                                                 juce::Colours::lightsteelblue, (float) getWidth(), (float) getHeight(),
                                                 false));
        g.fillAll();
    }

private:
    juce::OpenGLContext openGLContext;
};

class BareWindowApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "QuorixBareWindow"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        if (const auto status = statusForAnyOption (getCommandLineParameterArray(), "QuorixBareWindow", usage))
        {
            setApplicationReturnValue (*status);
            return quit();
        }

        window = std::make_unique<juce::DocumentWindow> (getApplicationName(), juce::Colours::black,
                                                         juce::DocumentWindow::allButtons);
        window->setUsingNativeTitleBar (true);
        window->setContentOwned (new BareContent(), true);
        window->centreWithSize (window->getWidth(), window->getHeight());
        window->setVisible (true);
    }

    void shutdown() override { window.reset(); }
    void systemRequestedQuit() override { quit(); }

private:
    std::unique_ptr<juce::DocumentWindow> window;
};
} // namespace

START_JUCE_APPLICATION (BareWindowApplication)
