#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_opengl/juce_opengl.h>

#include "cloud/AsyncCheckUpdate.h"
#include "cloud/CloudManager.h"
#include "cloud/CloudProtocol.h"
#include "device/protocol/DeviceFileCommand.h"
#include "device/protocol/DeviceRecords.h"
#include "device/EngineTables.h"
#include "device/MidiPortBackend.h"
#include "device/ModeKeepingPropertiesFile.h"
#include "device/ReplyHandOver.h"
#include "device/ShrunkWindowMemory.h"
#include "device/protocol/SysExReply.h"
#include "ui/layout/PluginUI.h"
#include "ui/dialogs/DeferredNotices.h"
#include "ui/dialogs/LoadingProgressDialog.h"
#include "ui/dialogs/MobileTextForm.h"
#include "ui/dialogs/ZelDialogWindow.h"
#include "ui/dialogs/ZelQuorixFileExplorer.h"
#include "ui/widgets/MobileStyleTextEditor.h"
#include "ui/widgets/QuickLabel.h"
#include "ui/widgets/ScriptFallbackLookAndFeel.h"
#include "ui/widgets/SquareButton.h"
#include "ui/widgets/ZelQuorixParamSlider.h"
#include "ui/widgets/ZelTableList.h"

/** The window's content: the device link, the device model, the pages and the dialogs.

    Its methods are spread over files by concern (device/ and device/pages/). The model, the
    controls and the dialogs are touched on the message thread only; the MIDI input thread only
    frames incoming messages and hands them over.
*/
class MainComponent : public juce::Component,
                      public MidiInputPort::Callback,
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

    /** How the session starts: the 50 ms timer and a connect 1000 ms after construction, or
        neither (tests and benchmarks drive connect and the timer's ticks themselves, and the
        version checks do not ask the maker's server). */
    enum class Startup
    {
        automatic,
        manual
    };

    /** Talks to the operating system's MIDI ports. */
    MainComponent();
    /** Talks to the ports of the given backend (tests, benchmarks and tools: a simulated module) and
        keeps its settings file in settingsFolderToUse; with no folder it keeps none, so that tests
        and tools never read or change the user's own settings. The Cloud and the version texts are
        asked of webServer (scheme, host and port, such as a local test server); with none, no
        request leaves the machine: the Cloud counts as unavailable and the version checks end unasked. */
    explicit MainComponent (std::unique_ptr<MidiPortBackend> midiPortBackend, Startup startup = Startup::automatic,
                            const juce::File& settingsFolderToUse = {}, const juce::String& webServer = {});
    ~MainComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Everything from the module's input and the keyboard input arrives here, on the MIDI thread:
        active sensing restarts the link watch, keyboard channel messages go on to the module and
        the module's replies are handed to the message thread (handleReply). */
    void handleIncomingMidiMessage (MidiInputPort& source, const juce::MidiMessage& message) override;
    /** The 50 ms tick: applies the replies handed over, watches the link, shows what changed. */
    void timerCallback() override;

    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    /** Scales a 1440 x 920 surface uniformly into width x height and centres it. */
    static void fitSurface (juce::Component& surface, int width, int height);

    static constexpr int designWidth = 1440;
    static constexpr int designHeight = 920;
    /** The most names one file list from the module keeps; the module announces no count. */
    static constexpr int maxDeviceFiles = 65536;

    // MIDI port link and keyboard input (MainComponentMidiLink.cpp) ---------------------------
    /** Opens the first input and the first output whose names hold a module port name; true when both are open. */
    bool openDevicePorts();
    /** Sends F0 75 26 10 command p1 p2 F7 to the module while connected. */
    void sendCommand (juce::uint8 command, juce::uint8 p1, juce::uint8 p2);
    /** Sends a whole SysEx message, F0 and F7 included, to the module while connected. */
    void sendSysEx (const juce::Array<juce::uint8>& bytes);
    /** Sends a message made by SysExBuilder to the module while connected. */
    void sendModuleMessage (const juce::MidiMessage& message);
    /** Opens the input port named exactly deviceName as keyboard input; remembers it when save is true. */
    void openKeyboardInput (const juce::String& deviceName, bool save);
    /** The keyboard-input chooser's change handler. */
    void keyboardInputChanged();

    // Settings file (MainComponentSettings.cpp) -------------------------------------------------
    /** Applies one setting and stores it. */
    void applySetting (const juce::String& key, const juce::String& value);
    /** Reads the settings file again and applies every stored setting. */
    void restoreSettings();
    /** The folder of the application's settings file: "Tarnowell/QuorixEditor" in the user's
        application-data folder. */
    static juce::File userSettingsFolder();

    // Factory MIDI map reset (device/pages/MainComponentMidiMapReset.cpp) ---------------------
    /** When confirmed, sends the whole factory MIDI map to the module, gives every parameter of
        the same name its factory controller and refreshes the MIDI map table, under the progress
        dialog. The editor's controllers change even while disconnected. Message thread. */
    void resetMidiMapToFactory (bool confirmed);

    // Editor pages built from the device model (device/pages/) ----------------------------------
    /** Rebuild a page from the downloaded lists; every button or slider starts unlit. */
    void buildPresetsPage();
    void buildSoundsPage();
    void buildEnginePage();
    void buildEffectsPage();
    /** Writes the downloaded global settings into the Globals page controls, reporting nothing. */
    void applyGlobalsToControls();
    /** Points the MIDI map table at the downloaded parameter list. */
    void bindMidiMapTable();
    /** An embedded picture by file name ("kr4.png"), or a null image when there is none. */
    static juce::Image getResourceImage (const juce::String& fileName);

    // Connection session (MainComponentSession.cpp) -------------------------------------------
    /** Opens the module's ports and starts the download, or shows "Connection Error". */
    void connect();
    /** Closes the module's ports and forgets everything downloaded; the keyboard input stays. */
    void disconnect();

    // Reply handler and value refresh (MainComponentReplies.cpp) -------------------------------
    /** Reads the values of positions first..last back from the module, one request at a time,
        in place of a refresh still running. Ignored while the download runs. */
    void startValueRefresh (int first, int last);
    /** Reads every value back before a Cloud upload, under the progress dialog; when the last
        value has come, cloudUploadStage becomes 2. */
    void startUploadRefresh();

    // Program XML (device/pages/MainComponentCloud.cpp) ------------------------------------------
    /** The current sound and every parameter value as program XML. */
    juce::String createProgramXml() const;
    /** Selects a program's sound and sends each of its values, held to the parameter's range, in
        document order under the progress dialog. A text without a sound element does nothing. */
    void applyProgramXml (const juce::String& xmlText);
    /** A file loaded from the Cloud: a program is applied, anything else is ignored. */
    void onCloudFileDownloaded (int fileType, const juce::String& data);
    /** Shows the Cloud's programs in the Cloud panel. */
    void openCloudDownloadList();

    static const juce::StringArray modulePortNames;
    static const juce::String keyboardMidiInputKey;

private:
    friend class MainComponentTestAccess;

    // Fixed user interface (MainComponentUserInterface.cpp)
    void createUserInterface();
    void fillKeyboardInputBox();
    void onDsp1ButtonClick();
    void onDsp2ButtonClick();
    void onConnectButtonClick();

    // Settings file (MainComponentSettings.cpp)
    void openSettingsFile();
    /** Moves a settings file that was read and found damaged to the same name + ".damaged" and
        schedules the notice saying so, or that it was left in place when it could not be moved;
        false then. */
    bool setDamagedSettingsFileAside (const juce::File& file);
    void showDamagedSettingsNotice();
    bool isDamagedSettingsNoticeOpen() const;
    /** Shows a keyboard port's name in the chooser, telling its change handler asynchronously. */
    void selectKeyboardInputItem (const juce::String& portName);

    // Layout-control actions (pages/MainComponentLayoutActions.cpp)
    /** What a layout control's change does: a message to the module, a question or a dialog. */
    void layoutParameterChanged (const juce::String& productCode, const juce::String& id, double value);
    /** Records the layout tab and refreshes the engine or effect page that became visible. */
    void tabChanged (int tabIndex, const juce::String& tabName);
    void onExportPresetConfirmed (bool ok);
    void onExportBankConfirmed (bool ok);
    void onResetMidiMapConfirmed (bool ok);
    /** Empties the file list and asks the module for a new one. */
    void requestDeviceFileList (DeviceFileCommand listCommand);

    // Connection session (MainComponentSession.cpp)
    /** Starts the 50 ms timer and schedules the first connect 1000 ms later. */
    void startSession();
    void onStartupConnectDelay();
    /** 1000 ms after the module announced a restart or an uninstall: the dialog closes and the
        next tick connects again. */
    void onCloseDialogDelay();
    void scheduleReconnect();
    /** Calls a member function later on the message thread, unless this component is gone by then. */
    void runAfterDelay (int milliseconds, void (MainComponent::*action)());
    /** Restarts the progress dialog at 0 with this status. */
    void launchProgress (const juce::String& status);
    /** The state step of a tick; false when the tick ends there. */
    bool watchSession();
    /** Empties the downloaded lists and asks for the first preset name. */
    void beginDownload();
    /** A download reply answered no request outstanding: the download starts again once the
        module has gone quiet, or, the second time, ends on the next tick as a silent one does. */
    void fallOutOfStep();
    void restartDownload();
    void finishDownload();
    void watchValueRefresh();
    void showDeviceTexts();
    void showConnectionMade (bool made);

    // Reply handler (MainComponentReplies.cpp): message thread only, one reply at a time.
    void handleReply (const SysExReply& reply);
    bool isDownloading() const noexcept;
    /** A reply of the download chain: handled only when it answers the request outstanding. */
    void handleDownloadReply (const SysExReply& reply, void (MainComponent::*handler) (const SysExReply&));
    bool answersAwaitedRequest (const SysExReply& reply) const;
    /** Sends a request of the download chain and notes the reply code that answers it. */
    void sendDownloadRequest (const juce::MidiMessage& request);
    /** A list entry has come: asks for the next one and moves the progress on; false after the last. */
    bool askForNextEntry (int& entry, int last, juce::MidiMessage (*request) (int));
    /** Shows the status and asks for entry 0 of the next list. */
    void beginListPhase (const juce::String& status, int& entry, juce::MidiMessage (*request) (int));
    void handlePresetName (const SysExReply& reply);
    void handlePresetDescription (const SysExReply& reply);
    void handleSoundCount (const SysExReply& reply);
    void handleSoundInfo (const SysExReply& reply);
    void handleParameterCount (const SysExReply& reply);
    void handleParameterInfo (const SysExReply& reply);
    void handleGlobal (const SysExReply& reply);
    void handleEffectRange (const SysExReply& reply);
    void handleCurrentDsp (const SysExReply& reply);
    void handleCurrentPreset (const SysExReply& reply);
    void handleStoreResult (const SysExReply& reply);
    void handleInitResult (const SysExReply& reply);
    void handleCurrentSound (const SysExReply& reply);
    void handleEngineRange (const SysExReply& reply);
    void handleParameterValue (const SysExReply& reply);
    void handleFileCommand (const SysExReply& reply);
    /** Appends a listed file while the list holds fewer than maxDeviceFiles; the last one completes
        the list, its title and what a choice does, however many were dropped. */
    void addDeviceFile (const SysExReply::FileCommandReply& entry, const juce::String& extension, const juce::String& title,
                        void (MainComponent::*onChosen) (const juce::String&));
    void handleDeviceText (int which, const juce::String& text);
    void showModuleText (int type, const juce::String& text);
    void beginValueRefresh (int first, int last);
    void requestValue (int position);
    /** Forgets the running refresh; an upload waiting for it is called off. */
    void stopValueRefresh();
    bool isValueRefreshRunning() const noexcept;
    bool isUploadRefreshRunning() const noexcept;

    // First, so that every text made below draws the characters of other scripts too.
    juce::SharedResourcePointer<ScriptFallbackLookAndFeel> scriptFallbackLookAndFeel;

    juce::String firmwareCheckUrl;
    juce::String editorCheckUrl;
    juce::String cloudEndpoint;
    // Before every component it paints: it is destroyed, and so detached, after all of them.
    juce::OpenGLContext openGLContext;
    // Told of every painted frame, so that a window made much smaller gives back what it no longer needs.
    ShrunkWindowMemory shrunkWindowMemory;
    std::unique_ptr<PluginUI> pluginUI;

    // MIDI ports. Only the message thread opens, replaces and closes them; it swaps the pointers
    // under portLock and closes outside it, because a port's closing waits for the MIDI thread,
    // which takes portLock to tell its sources apart and to send.
    std::unique_ptr<MidiPortBackend> midiBackend;
    juce::CriticalSection portLock;
    std::unique_ptr<ModeKeepingPropertiesFile> settings;
    juce::String damagedSettingsNotice; // empty unless the file was found damaged
    std::unique_ptr<MidiInputPort> deviceInput;
    std::unique_ptr<MidiInputPort> keyboardInput;
    std::unique_ptr<MidiOutputPort> deviceOutput;

    juce::String settingsFolder;
    std::atomic<bool> connected { false };
    std::atomic<int> activeSensingTicks { 0 };
    int currentDsp = -1;
    int currentPreset = -1;
    int shownPreset = -2;
    int presetCursor = 0;
    int soundLastIndex = 0;
    int currentSound = -1;
    int shownSound = -2;
    int currentEngine = -1;
    int soundCursor = 0;
    SysExReply::PositionRange engineParameterRange;
    SysExReply::PositionRange effectParameterRange;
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
    int valueRefreshIdleTicks = 0; // ticks since an upload's refresh last moved on
    bool engineChanged = false;
    bool storeReplySeen = false;
    juce::String explorerTitle;
    juce::Array<GlobalValue> globalValues;
    SessionState sessionState = SessionState::idle;
    int downloadIdleTicks = 0;

    // The download chain keeps one request outstanding; a reply that answers anything else means
    // the exchange is out of step (a doubled reply, say) and the lists can no longer be trusted.
    enum class DownloadStep
    {
        inStep,
        settling, // waiting for the module to go quiet before starting again
        abandoned // out of step twice: the next tick ends the download
    };

    int awaitedDownloadReply = -1; // reply code of the request outstanding; -1: none
    DownloadStep downloadStep = DownloadStep::inStep;
    int quietTicks = 0;            // ticks without a download reply while settling
    bool downloadRestarted = false;
    int awaitedDeviceText = -1;    // the device text asked for; -1: none

    // Engine pictures and names, effect colours, code and group names: fixed, filled on construction.
    const EngineTables engineTables;

    std::unique_ptr<ZelDialogWindow> dialogWindow;
    int currentTab = 0;
    std::unique_ptr<SquareButton> dsp1Button, dsp2Button, connectButton;
    juce::OwnedArray<SquareButton> presetButtons;
    juce::OwnedArray<SquareButton> soundButtons;
    juce::OwnedArray<juce::Label> presetDescriptionLabels;
    juce::OwnedArray<juce::Label> engineGroupLabels;
    juce::OwnedArray<juce::Label> effectGroupLabels;
    juce::Component presetsContent, soundsContent, engineContent, effectsContent;
    juce::Viewport presetsViewport, soundsViewport, engineViewport, effectsViewport;
    // Layout labels of the device texts (owned by the PluginUI); null when the layout has none.
    juce::Label* versionLabel = nullptr;
    juce::Label* information1Label = nullptr;
    juce::Label* information2Label = nullptr;

    // The layout's "table_MidiMap" (owned by the PluginUI); null when the layout has none.
    ZelTableList* midiMapTable = nullptr;

    // Fixed user interface (MainComponentUserInterface.cpp): the caption of the keyboard-input
    // chooser and the chooser, children of the PluginUI.
    juce::OwnedArray<QuickLabel> fixedLabels;
    std::unique_ptr<juce::ComboBox> keyboardInputBox;

    // File explorer and device file commands (pages/MainComponentDeviceFiles.cpp) -----------------
    /** Fills the explorer from deviceFileList and fades it in when a list is complete. */
    void showDeviceFileList();
    void onBankFileChosen (const juce::String& name);
    void confirmImportBank (const juce::String& name);
    void onImportBankConfirmed (const juce::String& name, bool ok);
    void importBank (const juce::String& name, bool ok);
    void onPresetFileChosen (const juce::String& name);
    void importPresetFile (const juce::String& name);
    void onExpansionFileChosen (const juce::String& name);
    void confirmInstallExpansion (const juce::String& name);
    void onInstallExpansionConfirmed (const juce::String& fileName, bool ok);
    void installExpansion (const juce::String& fileName, bool ok);
    void onInstalledExpansionChosen (const juce::String& name);
    void confirmUninstallExpansion (const juce::String& name);
    void onUninstallExpansionConfirmed (const juce::String& fileName, bool ok);
    void sendExpansionCommand (DeviceFileCommand command, const juce::String& fileName, const juce::String& busyText);
    void uninstallExpansion (const juce::String& fileName, bool ok);

    // The module's drive files, a child of the PluginUI over its whole area; hidden until a list comes.
    std::unique_ptr<ZelQuorixFileExplorer> fileExplorer;

    // Editor pages (device/pages/) ---------------------------------------------------------------
    // Per-tick updates of the page controls from the model; the timer calls them while connected.
    // Each repaints only a control whose look changed: the window renders through OpenGL, where
    // any repaint costs a whole frame, and a connected editor left alone should cost next to nothing.
    void updatePresetHighlight();
    void updateSoundHighlight();
    void repaintVisibleSliders();
    void updateDspButtons();
    /** Shows a module value report in the sliders of that parameter number, sending nothing back. */
    void showParameterValue (int parameterNumber, int value, const juce::String& valueText);
    /** Deletes every page control made from the download and empties the MIDI map table. */
    void deletePageControls();

    /** Where the sound of that number is in soundList, or -1. */
    int positionOfSound (int number) const;
    /** The sound of that number, or a default entry (engine 0) when the list has none. */
    SoundInfo soundWithNumber (int number) const;

    void onPresetButtonClick (int preset);
    void onSoundButtonClick (const SoundInfo& sound);
    juce::String getMidiMapCellText (int columnId, int row) const;
    void midiMapCellEdited (int columnId, int row, const juce::String& newText);

    static constexpr int editEngineTab = 2;
    static constexpr int editEffectsTab = 3;

    struct ParameterPage;
    ParameterPage enginePage();
    ParameterPage effectsPage();
    void buildParameterPage (const ParameterPage& page);
    void installSliderHooks (ZelQuorixParamSlider& slider, int parameterNumber);

    juce::OwnedArray<ZelQuorixParamSlider> engineSliders;
    juce::OwnedArray<ZelQuorixParamSlider> effectSliders;
    juce::Label* engineNameLabel = nullptr;     // layout label "lbl_EngineName"
    SysExReply::PositionRange engineRangeOnPage { -1, -1 }; // what the engine page was built over; -1: no page
    std::unique_ptr<MobileStyleTextEditor> valueEditor;

    // Preset store (device/pages/MainComponentPresetStore.cpp) -----------------------------------
    /** Shows the store form filled for the current preset. */
    void openPresetStoreForm();
    void onPresetStoreFormResult (const juce::HashMap<juce::String, juce::String>& values);
    void onPresetStoreFormCancel();
    /** Checks the form's name, description and location, sends the store message and re-captions
        the stored preset on the Presets page; a refused entry shows an error and sends nothing. */
    void storePreset (const juce::HashMap<juce::String, juce::String>& values);
    /** Once the module has answered a store, the form fades out (a timer step). */
    void hidePresetStoreFormAfterReply();
    /** A preset's caption on its button and in the store form's destinations: "005: Bass". */
    static juce::String presetCaption (int preset, const juce::String& name);

    // Made hidden on the Presets panel by createUserInterface; shown by the "STORE" button.
    std::unique_ptr<MobileTextForm> presetStoreForm;

    // MIDI link helpers (MainComponentMidiLink.cpp)
    void closeDevicePorts();
    void closeKeyboardInput();
    void sendToDevice (const juce::MidiMessage& message);
    bool isKeyboardInput (const MidiInputPort& port) const;
    bool isOpenAsKeyboardInput (const juce::String& identifier) const;
    bool isOpenAsDeviceInput (const juce::String& identifier) const;
    /** The identifier of the first input port named exactly deviceName; empty when there is none. */
    juce::String findInputNamed (const juce::String& deviceName) const;

    // Cloud panel (pages/MainComponentCloud.cpp), hidden on the Presets panel until an upload or a download opens it.
    void createCloudManager (juce::Component& presetsPanel);
    /** Gives the panel the module's unique id; the forms are made again for it. */
    void giveCloudTheDeviceId();
    /** Once an upload's refresh has written the program, the upload form opens with it (a timer step). */
    void handCloudUploadOver();
    std::unique_ptr<CloudManager> cloudManager;

    /** The progress window, made the first time a run needs it (it is a window of its own, which
        would otherwise cost a native window and its timers from start-up on). */
    LoadingProgressDialog& progressWindow();
    /** How far the running progress has come; nothing to do while no progress window was ever made. */
    void setProgress (double target);
    std::unique_ptr<LoadingProgressDialog> progressDialog;

    // Update checks (MainComponentUpdateCheck.cpp). Declared after everything their results reach,
    // so that they are deleted first and no result arrives in a half-destroyed component.
    void startEditorUpdateCheck();
    void onEditorUpdateResult (int state, const juce::String& message);
    /** Timer step: a firmware version the module has just reported is checked, once per report. */
    void checkReportedFirmware();
    void onFirmwareUpdateResult (int state, const juce::String& message);
    // An update notice waits for a free screen instead of replacing what the dialog window shows,
    // another update notice included.
    std::unique_ptr<DeferredNotices> updateNotices;
    std::unique_ptr<AsyncCheckUpdate> firmwareUpdateCheck;
    std::unique_ptr<AsyncCheckUpdate> editorUpdateCheck;

    // Replies travel from the MIDI thread to handleReply through here.
    ReplyHandOver replyHandOver { [this] (const SysExReply& reply) { handleReply (reply); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
