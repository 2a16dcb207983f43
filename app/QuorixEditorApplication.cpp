#include "app/QuorixEditorApplication.h"

#include <iostream>

#include "cloud/HttpTextRequest.h"
#include "device/MainComponent.h"

QuorixEditorApplication::~QuorixEditorApplication() = default;

const juce::String QuorixEditorApplication::getApplicationName() { return "QuorixEditor"; }
const juce::String QuorixEditorApplication::getApplicationVersion() { return "1.1.2"; }

namespace
{
// What a second start broadcasts on Windows, followed by its command line.
const juce::String secondStartPrefix { "QuorixEditor second start/" };
} // namespace

bool QuorixEditorApplication::moreThanOneInstanceAllowed()
{
    // The framework's lock is one for all users. On Linux it is a file that it takes for free
    // whenever it cannot open it (another user's, say after a start through sudo); on Windows a mutex
    // that, held by another user, gives way to one of the session. Each user's own lock replaces it.
    return true;
}

void QuorixEditorApplication::initialise (const juce::String&)
{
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

    if (! becomeTheOnlyInstance())
        return;

    mainWindow = std::make_unique<MainWindow> (getApplicationName());
}

void QuorixEditorApplication::shutdown()
{
   #if JUCE_LINUX
    instanceLink.reset();
   #else
    if (secondStartListener != nullptr)
        juce::MessageManager::getInstance()->deregisterBroadcastListener (secondStartListener.get());
   #endif

    // The editor goes now. Its emptied window stays until the single-instance lock is free, just
    // below (the destructor deletes the window): a start as soon as the window has vanished finds the
    // lock free and opens.
    if (mainWindow != nullptr)
        mainWindow->clearContentComponent();

    instanceLock.reset();

    // Every owner of a request is gone. A cancelled request's worker may stay inside the network
    // library for seconds: the process does not wait for it, and its exit leaves that library
    // standing while the worker runs.
    HttpTextRequest::keepWhatWorkersTouchAtExit (getApplicationReturnValue());
}

bool QuorixEditorApplication::becomeTheOnlyInstance()
{
   #if JUCE_LINUX
    instanceLock = std::make_unique<InstanceLock> (InstanceLock::defaultFolder (getApplicationName()));
   #else
    instanceLock = std::make_unique<InstanceLock> (InstanceLock::defaultMutexName (getApplicationName()));
   #endif

    if (instanceLock->getState() == InstanceLock::State::unavailable)
    {
        refuseToStart ("QuorixEditor does not start, since it cannot tell whether it runs already: "
                       + instanceLock->getProblem() + ".");
        return false;
    }

    if (instanceLock->getState() == InstanceLock::State::held)
    {
        // Before the window exists: from the moment this instance holds the lock, a second start
        // may be telling it so.
        listenForSecondStarts();
        return true;
    }

    if (tellTheRunningInstance())
        quit();

    return false;
}

#if JUCE_LINUX
void QuorixEditorApplication::listenForSecondStarts()
{
    // The framework's message to the running instance does not travel on Linux; this link carries it.
    instanceLink = std::make_unique<RunningInstanceLink> (runningInstanceLinkPath(), [this] (const juce::String& line)
    {
        anotherInstanceStarted (line);
    });
}

bool QuorixEditorApplication::tellTheRunningInstance()
{
    // The running instance listens right after it took the lock: a start in that moment waits for it.
    const auto deadline = juce::Time::getMillisecondCounter() + 5000;

    while (! RunningInstanceLink::notifyRunningInstance (runningInstanceLinkPath(), getCommandLineParameters()))
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
        {
            refuseToStart ("QuorixEditor runs already but does not answer through " + runningInstanceLinkPath()
                           + ", and is not started a second time.");
            return false;
        }

        juce::Thread::sleep (50);
    }

    return true;
}

juce::String QuorixEditorApplication::runningInstanceLinkPath() const
{
    return instanceLock->getFolder().getChildFile ("running-instance").getFullPathName();
}
#else
void QuorixEditorApplication::listenForSecondStarts()
{
    // The framework's broadcast travels on Windows, to the windows of this user's desktop.
    secondStartListener = std::make_unique<SecondStartListener> ([this] (const juce::String& line)
    {
        anotherInstanceStarted (line);
    });
    juce::MessageManager::getInstance()->registerBroadcastListener (secondStartListener.get());
}

bool QuorixEditorApplication::tellTheRunningInstance()
{
    juce::MessageManager::broadcastMessage (secondStartPrefix + getCommandLineParameters());
    return true;
}

void QuorixEditorApplication::SecondStartListener::actionListenerCallback (const juce::String& message)
{
    if (message.startsWith (secondStartPrefix))
        onSecondStart (message.substring (secondStartPrefix.length()));
}
#endif

void QuorixEditorApplication::refuseToStart (const juce::String& reason)
{
    std::cerr << reason << std::endl;
    setApplicationReturnValue (1);
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "Zel Quorix Editor", reason, {},
                                            nullptr, juce::ModalCallbackFunction::create ([] (int) { quit(); }));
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
