#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/InstanceLock.h"

#if JUCE_LINUX
 #include "app/RunningInstanceLink.h"
#endif

class QuorixEditorApplication : public juce::JUCEApplication
{
public:
    QuorixEditorApplication() = default;
    ~QuorixEditorApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;

    class MainWindow : public juce::DocumentWindow
    {
    public:
        explicit MainWindow (const juce::String& name);
        void closeButtonPressed() override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

private:
    /** Takes this user's lock, or tells the editor holding it and ends the start. */
    bool becomeTheOnlyInstance();
    void listenForSecondStarts();
    /** Whether the running instance was told; a start it could not tell is refused. */
    bool tellTheRunningInstance();
    void refuseToStart (const juce::String& reason);

    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<InstanceLock> instanceLock;
   #if JUCE_LINUX
    juce::String runningInstanceLinkPath() const;

    std::unique_ptr<RunningInstanceLink> instanceLink;
   #else
    /** Hears a second start of this user through the framework's broadcast, which travels on Windows. */
    struct SecondStartListener : juce::ActionListener
    {
        explicit SecondStartListener (std::function<void (const juce::String&)> handler) : onSecondStart (std::move (handler)) {}
        void actionListenerCallback (const juce::String& message) override;

        std::function<void (const juce::String&)> onSecondStart;
    };

    std::unique_ptr<SecondStartListener> secondStartListener;
   #endif

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorixEditorApplication)
};
