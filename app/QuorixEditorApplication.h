#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
 #include "app/InstanceLock.h"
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
   #if JUCE_LINUX
    bool becomeTheOnlyInstance();
    void refuseToStart (const juce::String& reason);
   #endif

    std::unique_ptr<MainWindow> mainWindow;
   #if JUCE_LINUX
    std::unique_ptr<InstanceLock> instanceLock;
    std::unique_ptr<RunningInstanceLink> instanceLink;
   #endif
    bool initialised = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorixEditorApplication)
};
