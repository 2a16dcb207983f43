#include "app/QuorixEditorApplication.h"

#include <iostream>

#include "cloud/HttpTextRequest.h"
#include "device/MainComponent.h"

QuorixEditorApplication::~QuorixEditorApplication() = default;

const juce::String QuorixEditorApplication::getApplicationName() { return "QuorixEditor"; }
const juce::String QuorixEditorApplication::getApplicationVersion() { return "1.1.2"; }
bool QuorixEditorApplication::moreThanOneInstanceAllowed() { return false; }

void QuorixEditorApplication::initialise (const juce::String&)
{
    initialised = true;

    // Outside a graphical session (on Linux: no X display could be opened) there is no screen to
    // put the window on.
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        std::cerr << "QuorixEditor needs a graphical session: no display could be opened"
                     " (on Linux, DISPLAY must name a running X server)." << std::endl;
        setApplicationReturnValue (1);
        quit();
        return;
    }

   #if JUCE_LINUX
    // The framework's instance lock works here, but its message to the running instance does not
    // travel on Linux; this link carries it instead. Elsewhere the framework's own broadcast does.
    // It listens before the window exists: from the moment this instance holds the lock, a second
    // start may be telling it so.
    instanceLink = std::make_unique<RunningInstanceLink> (RunningInstanceLink::defaultPipePath (getApplicationName()),
                                                          [this] (const juce::String& line) { anotherInstanceStarted (line); });
   #endif

    mainWindow = std::make_unique<MainWindow> (getApplicationName());
}

void QuorixEditorApplication::shutdown()
{
    // The framework also calls shutdown when it stopped a second start before initialise: that is
    // the moment to tell the running instance.
    if (! initialised)
    {
       #if JUCE_LINUX
        RunningInstanceLink::notifyRunningInstance (RunningInstanceLink::defaultPipePath (getApplicationName()),
                                                    getCommandLineParameters());
       #endif
        return;
    }

   #if JUCE_LINUX
    instanceLink.reset();
   #endif

    // The editor goes now. Its emptied window stays until the framework has let go of the
    // single-instance lock, right after this returns (the destructor deletes it): a start as soon
    // as the window has vanished finds the lock free and opens.
    if (mainWindow != nullptr)
        mainWindow->clearContentComponent();

    // Every owner of a request is gone. A cancelled request's worker may stay inside the network
    // library for seconds: the process does not wait for it, and its exit leaves that library
    // standing while the worker runs.
    HttpTextRequest::keepWhatWorkersTouchAtExit (getApplicationReturnValue());
}

void QuorixEditorApplication::anotherInstanceStarted (const juce::String&)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon,
                                            "Zel Quorix Editor",
                                            "Another instance of this application is already running.");
}

void QuorixEditorApplication::systemRequestedQuit()
{
    quit();
}

QuorixEditorApplication::MainWindow::MainWindow (const juce::String& name)
    : DocumentWindow (name,
                      juce::Desktop::getInstance().getDefaultLookAndFeel()
                          .findColour (juce::ResizableWindow::backgroundColourId),
                      DocumentWindow::allButtons, false)
{
    setUsingNativeTitleBar (true);
    setContentOwned (new MainComponent(), true);
    setResizable (true, true);
    centreWithSize (getWidth(), getHeight());

    // Only now, at its final size and place: changing the title bar or the resizing of a window that
    // is already on the desktop makes the framework map a new native window at once, which would
    // show an empty window at the screen's corner while the content is being built.
    addToDesktop();
    setVisible (true);
}

void QuorixEditorApplication::MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
