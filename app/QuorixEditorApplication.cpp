#include "app/QuorixEditorApplication.h"

#include <iostream>

#include "cloud/HttpTextRequest.h"
#include "device/MainComponent.h"

QuorixEditorApplication::~QuorixEditorApplication() = default;

const juce::String QuorixEditorApplication::getApplicationName() { return "QuorixEditor"; }
const juce::String QuorixEditorApplication::getApplicationVersion() { return "1.1.2"; }

bool QuorixEditorApplication::moreThanOneInstanceAllowed()
{
   #if JUCE_LINUX
    // The framework's lock here is one file for all users, which it takes for free whenever it
    // cannot open it (another user's, say after a start through sudo): InstanceLock replaces it.
    // On Windows its lock is a named mutex, which the system removes with its last holder, and its
    // message to the running instance travels.
    return true;
   #else
    return false;
   #endif
}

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
    if (! becomeTheOnlyInstance())
        return;
   #endif

    mainWindow = std::make_unique<MainWindow> (getApplicationName());
}

void QuorixEditorApplication::shutdown()
{
    // The framework also calls shutdown when it stopped a second start before initialise, having
    // told the running instance itself: there is nothing to end.
    if (! initialised)
        return;

   #if JUCE_LINUX
    instanceLink.reset();
   #endif

    // The editor goes now. Its emptied window stays until the single-instance lock is free (on
    // Linux just below, elsewhere the framework lets go right after this returns; the destructor
    // deletes the window): a start as soon as the window has vanished finds the lock free and opens.
    if (mainWindow != nullptr)
        mainWindow->clearContentComponent();

   #if JUCE_LINUX
    instanceLock.reset();
   #endif

    // Every owner of a request is gone. A cancelled request's worker may stay inside the network
    // library for seconds: the process does not wait for it, and its exit leaves that library
    // standing while the worker runs.
    HttpTextRequest::keepWhatWorkersTouchAtExit (getApplicationReturnValue());
}

#if JUCE_LINUX
bool QuorixEditorApplication::becomeTheOnlyInstance()
{
    instanceLock = std::make_unique<InstanceLock> (InstanceLock::defaultFolder (getApplicationName()));
    const auto linkPath = instanceLock->getFolder().getChildFile ("running-instance").getFullPathName();

    if (instanceLock->getState() == InstanceLock::State::unavailable)
    {
        refuseToStart ("QuorixEditor does not start, since it cannot tell whether it runs already: "
                       + instanceLock->getProblem() + ".");
        return false;
    }

    if (instanceLock->getState() == InstanceLock::State::held)
    {
        // The framework's message to the running instance does not travel on Linux; this link carries
        // it instead. It listens before the window exists: from the moment this instance holds the
        // lock, a second start may be telling it so.
        instanceLink = std::make_unique<RunningInstanceLink> (linkPath, [this] (const juce::String& line)
        {
            anotherInstanceStarted (line);
        });
        return true;
    }

    // The running instance listens right after it took the lock: a start in that moment waits for it.
    const auto deadline = juce::Time::getMillisecondCounter() + 5000;

    while (! RunningInstanceLink::notifyRunningInstance (linkPath, getCommandLineParameters()))
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
        {
            refuseToStart ("QuorixEditor runs already but does not answer through " + linkPath
                           + ", and is not started a second time.");
            return false;
        }

        juce::Thread::sleep (50);
    }

    quit();
    return false;
}

void QuorixEditorApplication::refuseToStart (const juce::String& reason)
{
    std::cerr << reason << std::endl;
    setApplicationReturnValue (1);
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "Zel Quorix Editor", reason, {},
                                            nullptr, juce::ModalCallbackFunction::create ([] (int) { quit(); }));
}
#endif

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
