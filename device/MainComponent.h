#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_opengl/juce_opengl.h>

#include "device/DeviceRecords.h"

/** The window's content: the device link, the device model, the pages and the dialogs.

    Its methods are spread over files by concern (device/ and device/pages/). The model, the
    controls and the dialogs are touched on the message thread only; the MIDI input thread only
    frames incoming messages and hands them over.
*/
class MainComponent : public juce::Component,
                      public juce::MidiInputCallback,
                      public juce::Timer,
                      public juce::KeyListener
{
public:
    enum class SessionState
    {
        idle = 0,
        downloading = 1,
        downloadDone = 2,
        connected = 3,
        reconnectPending = 4
    };

    MainComponent();
    ~MainComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void timerCallback() override;

    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    /** Scales a 1440 x 920 surface uniformly into width x height and centres it. */
    static void fitSurface (juce::Component& surface, int width, int height);

    static constexpr int designWidth = 1440;
    static constexpr int designHeight = 920;

private:
    juce::String firmwareCheckUrl;
    juce::String editorCheckUrl;
    juce::OpenGLContext openGLContext;

    juce::String settingsFolder;
    bool connected = false;
    int activeSensingTicks = 0;
    int currentDsp = -1;
    int currentPreset = -1;
    int shownPreset = -2;
    int presetCursor = 0;
    int soundLastIndex = 0;
    int currentSound = -1;
    int shownSound = -2;
    int currentEngine = -1;
    int soundCursor = 0;
    juce::Range<int> engineParameterRange;
    juce::Range<int> effectParameterRange;
    int parameterLastIndex = 0;
    int parameterCursor = 0;
    int globalCursor = 0;
    juce::String deviceInfo[4];
    juce::String programXmlForUpload;
    juce::StringArray presetNames;
    juce::StringArray presetDescriptions;
    juce::StringArray deviceFileList;
    juce::Array<SoundInfo> soundList;
    juce::Array<DeviceParameter> parameters;
    int cloudUploadStage = 0;
    int valueRefreshCursor = -1;
    int valueRefreshLast = -1;
    bool engineChanged = false;
    bool storeReplySeen = false;
    juce::String explorerTitle;
    juce::Array<GlobalValue> globalValues;
    SessionState sessionState = SessionState::idle;
    int downloadIdleTicks = 0;

    int currentTab = 0;
    juce::OwnedArray<juce::Label> presetDescriptionLabels;
    juce::OwnedArray<juce::Label> engineGroupLabels;
    juce::OwnedArray<juce::Label> effectGroupLabels;
    juce::Component presetsContent, soundsContent, engineContent, effectsContent;
    juce::Viewport presetsViewport, soundsViewport, engineViewport, effectsViewport;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
