#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
 #include "app/InstanceLock.h"
 #include "app/RunningInstanceLink.h"
#elif JUCE_WINDOWS
 #include "app/UserMutexLock.h"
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
    bool becomeTheOnlyInstance();
    void refuseToStart (const juce::String& reason);

    std::unique_ptr<MainWindow> mainWindow;
   #if JUCE_LINUX
    std::unique_ptr<InstanceLock> instanceLock;
    std::unique_ptr<RunningInstanceLink> instanceLink;
   #elif JUCE_WINDOWS
    /** Hears a second start of this user through the framework's broadcast, which travels on Windows. */
    struct SecondStartListener : juce::ActionListener
    {
        explicit SecondStartListener (std::function<void (const juce::String&)> handler) : onSecondStart (std::move (handler)) {}
        void actionListenerCallback (const juce::String& message) override;

        std::function<void (const juce::String&)> onSecondStart;
    };

    std::unique_ptr<UserMutexLock> instanceLock;
    std::unique_ptr<SecondStartListener> secondStartListener;
   #endif

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorixEditorApplication)
};
