/*
 * Builds and tears down the window's content. The default constructor chooses the system's MIDI
 * ports, automatic start-up, the user's settings folder and the maker's server. The main
 * constructor derives the check and Cloud addresses from the server, opens the settings, attaches
 * OpenGL, builds the interface and restores the settings before any session starts.
 */
#include "device/MainComponent.h"
#include "device/JuceMidiPortBackend.h"

MainComponent::MainComponent()
    : MainComponent (std::make_unique<JuceMidiPortBackend>(), Startup::automatic, userSettingsFolder(), makerWebServer)
{
}

MainComponent::MainComponent (std::unique_ptr<MidiPortBackend> midiPortBackend, Startup startup,
                              const juce::File& settingsFolderToUse, const juce::String& webServer)
    : firmwareCheckUrl (webServer + "/verifyversion.asp?PID=0010"),
      editorCheckUrl (webServer + "/products/quorix/editorappversion.txt"),
      cloudEndpoint (cloudEndpointOn (webServer)),
      midiBackend (std::move (midiPortBackend))
{
    presetsViewport.setName ({});
    soundsViewport.setName ({});
    engineViewport.setName ({});
    effectsViewport.setName ({});

    // A default File stands for no folder: settingsFolder then stays empty.
    if (settingsFolderToUse != juce::File())
        settingsFolder = settingsFolderToUse.getFullPathName() + juce::File::getSeparatorString();

    openSettingsFile();
    openGLContext.attachTo (*this);
    // Detaching and attaching again drops the renderer's resources; this runs only while attached,
    // so a detached context is never attached by it.
    shrunkWindowMemory.releaseRenderer = [this]
    {
        if (openGLContext.isAttached())
        {
            openGLContext.detach();
            openGLContext.attachTo (*this);
        }
    };

    addKeyListener (this);
    setWantsKeyboardFocus (true);
    setSize (designWidth, designHeight);
    createUserInterface();
    restoreSettings();

    // Tests and tools start no check of their own and have no firmware address: they never reach
    // the maker's server.
    if (startup == Startup::automatic)
    {
        startEditorUpdateCheck();
        startSession();
    }
}

MainComponent::~MainComponent()
{
    // The timer stops first, so that no tick touches members during destruction.
    stopTimer();

    if (settings != nullptr)
        settings->saveIfNeededKeepingMode();

    // Closed first: a message that arrived while the members below are destroyed would reach them.
    closeDevicePorts();
    closeKeyboardInput();
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
    shrunkWindowMemory.framePainted (getWidth(), getHeight());
}

void MainComponent::resized()
{
    if (pluginUI != nullptr)
        fitSurface (*pluginUI, getWidth(), getHeight());
}

void MainComponent::fitSurface (juce::Component& surface, int width, int height)
{
    // The smaller ratio keeps the whole surface visible: a 720 x 920 window gives min(1.0, 0.5) =
    // 0.5.
    const auto scale = juce::jmin ((float) height / (float) designHeight, (float) width / (float) designWidth);
    surface.setTransform (juce::AffineTransform::scale (scale));
    surface.centreWithSize (surface.getWidth(), surface.getHeight());
}

bool MainComponent::keyPressed (const juce::KeyPress&, juce::Component*)
{
    // Claims every key press, so none passes on to other listeners.
    return true;
}
