/*
 * Gives tests direct reach into MainComponent's private state and methods. Each member either
 * reads or assigns one field of the wrapped component, or calls one of its methods, with no logic
 * of its own. Tests fill the device model through the list references and setters, for example
 * from loadDownloadedModel, and drive a session by calling tick, applyPendingReplies and the click
 * and result entry points in the order the timer, message loop or user would. They then read back
 * what those calls wrote. The setters assign fields and nothing else, so any update the component
 * would make on its own must be triggered through the update methods.
 */
#pragma once

#include "device/MainComponent.h"

/** Reaches the MainComponent state that tests set up or check. */
class MainComponentTestAccess
{
public:
    using SessionState = MainComponent::SessionState;

    // Holds a reference, so the component must outlive this object.
    explicit MainComponentTestAccess (MainComponent& componentToUse) : component (componentToUse) {}

    void setConnected (bool connected)         { component.connected = connected; }
    bool isConnected() const                   { return component.connected; }
    void closeDevicePorts()                    { component.closeDevicePorts(); }
    int getActiveSensingTicks() const          { return component.activeSensingTicks; }
    PluginUI* getPluginUI() const              { return component.pluginUI.get(); }
    void setActiveSensingTicks (int ticks)     { component.activeSensingTicks = ticks; }

    // Device model and progress dialog
    juce::Array<DeviceParameter>& parameters()   { return component.parameters; }
    // Returns whatever progressWindow() gives, unlike getProgress below, which reads
    // progressDialog directly and tolerates its absence.
    LoadingProgressDialog& progressDialog()      { return component.progressWindow(); }
    /** The progress window every later run uses, in place of the one the editor would make. */
    void useProgressDialog (std::unique_ptr<LoadingProgressDialog> dialog) { component.progressDialog = std::move (dialog); }

    /** The keyboard-input chooser as the user interface fills it: "OFF", then the input names. */
    juce::ComboBox& makeKeyboardInputBox (const juce::StringArray& inputNames)
    {
        // Replaces any existing box. "OFF" gets ID 1 and the inputs follow from ID 2, so for the
        // names {"A", "B"}, A is 2 and B is 3.
        component.keyboardInputBox = std::make_unique<juce::ComboBox>();
        component.keyboardInputBox->addItem ("OFF", 1);
        component.keyboardInputBox->addItemList (inputNames, 2);
        return *component.keyboardInputBox;
    }

    // Editor pages: the device model they are built from, their controls and their per-tick updates
    juce::StringArray& presetNames()                 { return component.presetNames; }
    juce::StringArray& presetDescriptions()          { return component.presetDescriptions; }
    juce::Array<SoundInfo>& soundList()              { return component.soundList; }
    juce::Array<GlobalValue>& globalValues()         { return component.globalValues; }
    // The range is stored as the pair {first, last}, which getEngineRange and getEffectRange
    // report back unchanged.
    void setEngineParameterRange (int first, int last) { component.engineParameterRange = { first, last }; }
    void setEffectParameterRange (int first, int last) { component.effectParameterRange = { first, last }; }
    void setCurrentDsp (int dsp)                     { component.currentDsp = dsp; }
    void setCurrentPreset (int preset)               { component.currentPreset = preset; }
    void setCurrentSound (int sound)                 { component.currentSound = sound; }
    void setCurrentTab (int tab)                     { component.currentTab = tab; }
    void setEngineChanged (bool changed)             { component.engineChanged = changed; }
    bool getEngineChanged() const                    { return component.engineChanged; }
    // Returns the refresh cursor first and the last position second.
    std::pair<int, int> getValueRefresh() const      { return { component.valueRefreshCursor, component.valueRefreshLast }; }

    // Const views of the page controls the component owns; their contents depend on which page
    // controls were last built.
    const juce::OwnedArray<SquareButton>& presetButtons() const        { return component.presetButtons; }
    const juce::OwnedArray<juce::Label>& presetDescriptionLabels() const { return component.presetDescriptionLabels; }
    const juce::OwnedArray<SquareButton>& soundButtons() const         { return component.soundButtons; }
    const juce::OwnedArray<ZelQuorixParamSlider>& engineSliders() const { return component.engineSliders; }
    const juce::OwnedArray<ZelQuorixParamSlider>& effectSliders() const { return component.effectSliders; }
    const juce::OwnedArray<juce::Label>& engineGroupLabels() const     { return component.engineGroupLabels; }
    const juce::OwnedArray<juce::Label>& effectGroupLabels() const     { return component.effectGroupLabels; }
    juce::Component& presetsContent()   { return component.presetsContent; }
    juce::Component& soundsContent()    { return component.soundsContent; }
    juce::Component& engineContent()    { return component.engineContent; }
    juce::Component& effectsContent()   { return component.effectsContent; }
    juce::Viewport& presetsViewport()   { return component.presetsViewport; }
    juce::Viewport& soundsViewport()    { return component.soundsViewport; }
    juce::Viewport& engineViewport()    { return component.engineViewport; }
    juce::Viewport& effectsViewport()   { return component.effectsViewport; }
    // DSP 0 selects the first button and any other value the second.
    SquareButton* getDspButton (int dsp) const { return (dsp == 0 ? component.dsp1Button : component.dsp2Button).get(); }
    MobileStyleTextEditor* getValueEditor() const { return component.valueEditor.get(); }
    ZelTableList* getMidiMapTable() const         { return component.midiMapTable; }
    juce::Label* getEngineNameLabel() const       { return component.engineNameLabel; }

    // These call the component's own update steps, which the plain setters above never trigger.
    void updatePresetHighlight()  { component.updatePresetHighlight(); }
    void updateSoundHighlight()   { component.updateSoundHighlight(); }
    void repaintVisibleSliders()  { component.repaintVisibleSliders(); }
    void updateDspButtons()       { component.updateDspButtons(); }
    void deletePageControls()     { component.deletePageControls(); }
    void showParameterValue (int number, int value, const juce::String& text) { component.showParameterValue (number, value, text); }

    // Session driving: with MainComponent::Startup::manual nothing ticks or connects by itself.
    /** One 50 ms tick of the timer. */
    void tick()                                { component.timerCallback(); }
    /** Applies the replies that the MIDI thread handed over, as the message loop would. */
    void applyPendingReplies()                 { component.replyHandOver.deliverPending(); }
    // Runs the click handler directly, with no mouse event or hit-testing involved.
    void clickConnectButton()                  { component.onConnectButtonClick(); }
    /** The connect that the automatic start-up makes 1000 ms after construction. */
    void startupConnectDelay()                 { component.onStartupConnectDelay(); }
    /** Paints on the message thread as a plain component does: no OpenGL renderer thread. */
    void detachOpenGL()                        { component.openGLContext.detach(); }
    // Exposes the context so tests can see whether OpenGL stays attached after detachOpenGL or
    // other calls.
    const juce::OpenGLContext& getOpenGLContext() const { return component.openGLContext; }

    // Reads and writes the session state directly, so a test can start from any state without the
    // messages that would lead there.
    SessionState getSessionState() const       { return component.sessionState; }
    void setSessionState (SessionState state)  { component.sessionState = state; }
    int getDownloadIdleTicks() const           { return component.downloadIdleTicks; }

    // What the replies wrote
    const juce::StringArray& getDeviceFileList() const  { return component.deviceFileList; }
    // Indexes the component's deviceInfo array directly by which.
    const juce::String& getDeviceInfo (int which) const { return component.deviceInfo[which]; }
    const juce::String& getExplorerTitle() const        { return component.explorerTitle; }
    int getCurrentDsp() const                           { return component.currentDsp; }
    int getCurrentPreset() const                        { return component.currentPreset; }
    int getCurrentSound() const                         { return component.currentSound; }
    int getCurrentEngine() const                        { return component.currentEngine; }
    int getShownSound() const                           { return component.shownSound; }
    int getShownPreset() const                          { return component.shownPreset; }
    bool wasStoreReplySeen() const                      { return component.storeReplySeen; }
    int getSoundLastIndex() const                       { return component.soundLastIndex; }
    int getParameterLastIndex() const                   { return component.parameterLastIndex; }
    SysExReply::PositionRange getEngineRange() const    { return component.engineParameterRange; }
    SysExReply::PositionRange getEffectRange() const    { return component.effectParameterRange; }
    int getCloudUploadStage() const                     { return component.cloudUploadStage; }
    const juce::String& getProgramXmlForUpload() const  { return component.programXmlForUpload; }

    // Dereferences the component's pointer, so a dialog window must exist before this is called.
    ZelDialogWindow& getDialogWindow() const            { return *component.dialogWindow; }
    // The URL is set before the check starts, so the check uses the test's address.
    void startEditorUpdateCheck (const juce::String& url) { component.editorCheckUrl = url; component.startEditorUpdateCheck(); }
    // Only stores the URL; the firmware check reads it whenever it is started later.
    void setFirmwareCheckUrl (const juce::String& url)    { component.firmwareCheckUrl = url; }
    AsyncCheckUpdate* getFirmwareUpdateCheck() const      { return component.firmwareUpdateCheck.get(); }
    /** The results of the two checks, as their timers deliver them. */
    void editorUpdateResult (int state, const juce::String& message)   { component.onEditorUpdateResult (state, message); }
    // Feeds a result in directly, in place of the firmware check's timer.
    void firmwareUpdateResult (int state, const juce::String& message) { component.onFirmwareUpdateResult (state, message); }
    // Returns 0.0 when no progress dialog exists; otherwise it reads the dialog's atomic target
    // value, which another thread may write.
    double getProgress() const
    {
        return component.progressDialog != nullptr ? component.progressDialog->progressTarget.load() : 0.0;
    }
    // These dereference the component's pointers, so each object must exist when called.
    SquareButton& getConnectButton() const              { return *component.connectButton; }
    ZelQuorixFileExplorer& getFileExplorer() const      { return *component.fileExplorer; }
    CloudManager& getCloudManager() const               { return *component.cloudManager; }

    // Fixed user interface, settings file and layout-control actions
    juce::ComboBox& getKeyboardInputBox() const                  { return *component.keyboardInputBox; }
    // Returns the fixed labels without copying them.
    const juce::OwnedArray<QuickLabel>& getFixedLabels() const   { return component.fixedLabels; }
    juce::Label* getVersionLabel() const                         { return component.versionLabel; }
    juce::Label* getInformation1Label() const                    { return component.information1Label; }
    juce::Label* getInformation2Label() const                    { return component.information2Label; }
    juce::PropertiesFile* getSettings() const                    { return component.settings.get(); }
    const juce::String& getSettingsFolder() const                { return component.settingsFolder; }
    int getCurrentTab() const                                    { return component.currentTab; }
    // A mutable reference, so tests can fill the list before calling showDeviceFileList.
    juce::StringArray& deviceFileList()                          { return component.deviceFileList; }
    /** Fills and shows the explorer from deviceFileList, as the tick does once a list is complete. */
    void showDeviceFileList (const juce::String& title)          { component.explorerTitle = title; component.showDeviceFileList(); }

    // Preset store
    MobileTextForm* getPresetStoreForm() const                   { return component.presetStoreForm.get(); }
    /** What a layout control's change does, as if the user had moved it. */
    void layoutControlChanged (const juce::String& id, double value) { component.layoutParameterChanged ({}, id, value); }

private:
    MainComponent& component;
};
