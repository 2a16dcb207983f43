#include "device/MainComponent.h"
#include "base/DelayedCall.h"
#include "device/protocol/SysExBuilder.h"

namespace
{
constexpr int tickMs = 50;
constexpr int startupConnectDelayMs = 1000;
constexpr int reconnectDelayMs = 1000;

// Silent ticks tolerated; the next one ends what is waiting.
constexpr int downloadTickLimit = 40;
constexpr int activeSensingTickLimit = 100;
constexpr int valueRefreshTickLimit = 40;

// Ticks without a download reply before a download that fell out of step starts again.
constexpr int quietTicksBeforeRestart = 4;

const juce::String firstDownloadStatus { "Downloading Preset Names..." };
} // namespace

void MainComponent::startSession()
{
    startTimer (tickMs);
    runAfterDelay (startupConnectDelayMs, &MainComponent::onStartupConnectDelay);
}

void MainComponent::onStartupConnectDelay()
{
    // A failed connection's error would replace the notice before it could be read.
    if (isDamagedSettingsNoticeOpen())
        return runAfterDelay (startupConnectDelayMs, &MainComponent::onStartupConnectDelay);

    connect();
}

void MainComponent::onConnectButtonClick()
{
    // During the download Connect reopens the ports and starts it over. The old exchange's last
    // answer may still arrive on the new link and be taken for the first entry; the reply left over
    // at the end of that list puts the download out of step, and it starts once more.
    connect();
}

void MainComponent::runAfterDelay (int milliseconds, void (MainComponent::*action)())
{
    DelayedCall::after (milliseconds, [safeThis = juce::Component::SafePointer<MainComponent> (this), action]
    {
        if (auto* component = safeThis.getComponent())
            (component->*action)();
    });
}

//==============================================================================
void MainComponent::connect()
{
    connected = openDevicePorts();

    if (! connected)
    {
        dialogWindow->show (ZelDialogWindow::errorType, "Connection Error",
                            "Unable to connect to Quorix. Please make sure that your Quorix is connected.", nullptr);
        return;
    }

    downloadRestarted = false;
    beginDownload();
    launchProgress (firstDownloadStatus);

    // activeSensingTicks keeps counting from where it stood: only the module's 0xFE restarts it.
}

void MainComponent::beginDownload()
{
    sessionState = SessionState::downloading;
    downloadStep = DownloadStep::inStep;
    presetNames.clear();
    presetDescriptions.clear();
    soundList.clear();
    parameters.clear();
    presetCursor = 0;
    sendDownloadRequest (SysExBuilder::getPresetName (0));
    downloadIdleTicks = 0;
}

void MainComponent::fallOutOfStep()
{
    if (downloadRestarted)
    {
        downloadStep = DownloadStep::abandoned;
        downloadIdleTicks = downloadTickLimit;
        return;
    }

    downloadStep = DownloadStep::settling;
    quietTicks = 0;
}

void MainComponent::restartDownload()
{
    downloadRestarted = true;
    beginDownload();
    progressWindow().setStatusMessage (firstDownloadStatus);
    setProgress (0.0);
}

void MainComponent::disconnect()
{
    sessionState = SessionState::idle;
    closeDevicePorts();
    connected = false;

    // Replies of the closed link must not reach the next one.
    replyHandOver.discardPending();
    stopValueRefresh();

    for (auto& text : deviceInfo)
        text.clear();

    for (auto* label : { versionLabel, information1Label, information2Label })
        if (label != nullptr)
            label->setText ({}, juce::dontSendNotification);

    setProgress (1.0);
    showConnectionMade (false);

    presetNames.clear();
    presetDescriptions.clear();
    soundList.clear();
    parameters.clear();
    globalValues.clear();
    deviceFileList.clear();
    explorerTitle.clear(); // a list finished just before the link went must not open after the next one

    deletePageControls();
}

void MainComponent::scheduleReconnect()
{
    runAfterDelay (reconnectDelayMs, &MainComponent::onCloseDialogDelay);
}

void MainComponent::onCloseDialogDelay()
{
    dialogWindow->close();
    sessionState = SessionState::reconnectPending;
}

void MainComponent::launchProgress (const juce::String& status)
{
    progressWindow().launch (status);
}

LoadingProgressDialog& MainComponent::progressWindow()
{
    if (progressDialog == nullptr)
    {
        progressDialog = std::make_unique<LoadingProgressDialog>();

        // The progress window takes the display's keyboard focus. With no window manager to hand
        // it back, this window would get it again only from the next click into a field, and the
        // focus-in following that click would move the keyboard on to this window's own
        // component: what is typed would go nowhere. Brought to the front as the progress window
        // closes, the window holds the focus before the next click; not when the user has gone to
        // another program meanwhile.
        progressDialog->onClosed = [this]
        {
            if (auto* peer = getPeer(); peer != nullptr && juce::Process::isForegroundProcess())
                peer->toFront (true);
        };
    }

    return *progressDialog;
}

void MainComponent::setProgress (double target)
{
    if (progressDialog != nullptr)
        progressDialog->progressTarget = target;
}

void MainComponent::showConnectionMade (bool made)
{
    const juce::String text (made ? "Connected" : "Connect");
    connectButton->setTexts (text, text);
    connectButton->setEnabled (! made);
}

//==============================================================================
void MainComponent::timerCallback()
{
    // Every reply that arrived before this tick counts for it.
    replyHandOver.deliverPending();

    if (! watchSession() || ! connected)
        return;

    watchValueRefresh();
    updatePresetHighlight();
    updateSoundHighlight();
    repaintVisibleSliders();
    updateDspButtons();
    showDeviceTexts();
    checkReportedFirmware();
    hidePresetStoreFormAfterReply();
    showDeviceFileList();
    handCloudUploadOver();
}

bool MainComponent::watchSession()
{
    switch (sessionState)
    {
        case SessionState::downloading:
            if (++downloadIdleTicks > downloadTickLimit)
            {
                disconnect();
                dialogWindow->show (ZelDialogWindow::errorType, "TIMEOUT",
                                    "There was a problem while dowloading data from the QUORIX. Please check connection and retry.",
                                    nullptr);
            }
            else if (downloadStep == DownloadStep::settling && ++quietTicks >= quietTicksBeforeRestart)
            {
                restartDownload();
            }
            return false;

        case SessionState::downloadDone:
            finishDownload();
            return false;

        case SessionState::connected:
            if (++activeSensingTicks > activeSensingTickLimit)
            {
                disconnect();
                dialogWindow->show (ZelDialogWindow::errorType, "DISCONNECTION",
                                    "Your QUORIX appears to be disconnected. Please check connection and retry.", nullptr);
                return false;
            }
            return true;

        case SessionState::reconnectPending:
            disconnect();
            connect();
            return true;

        case SessionState::idle:
            return true;
    }

    return true;
}

void MainComponent::finishDownload()
{
    awaitedDeviceText = 0;
    sendModuleMessage (SysExBuilder::fileCommand (DeviceFileCommand::deviceInfo, awaitedDeviceText));
    sessionState = SessionState::connected;
    setProgress (1.0);
    showConnectionMade (true);

    // The engine page waits for its tab.
    buildPresetsPage();
    buildSoundsPage();
    bindMidiMapTable();
    buildEffectsPage();
    applyGlobalsToControls();
}

void MainComponent::watchValueRefresh()
{
    // Only an upload's refresh holds the progress window, which has no button: without an end of
    // its own a lost answer would keep it up for good. Any other refresh is replaced by the next.
    if (sessionState != SessionState::connected || ! isUploadRefreshRunning())
        return;

    if (++valueRefreshIdleTicks <= valueRefreshTickLimit)
        return;

    // The link may still be up: only the refresh ends.
    stopValueRefresh();
    setProgress (1.0);
    dialogWindow->show (ZelDialogWindow::errorType, "TIMEOUT",
                        "The QUORIX did not answer while reading parameter values. Please check connection and retry.",
                        nullptr);
}

void MainComponent::showDeviceTexts()
{
    if (deviceInfo[0].isEmpty() || deviceInfo[2].isEmpty() || deviceInfo[3].isEmpty())
        return;

    if (versionLabel == nullptr || versionLabel->getText() == deviceInfo[0])
        return;

    versionLabel->setText (deviceInfo[0], juce::dontSendNotification);

    if (information1Label != nullptr)
        information1Label->setText ("Unique Machine ID: " + deviceInfo[2], juce::dontSendNotification);

    if (information2Label != nullptr)
        information2Label->setText ("Free sample memory: " + deviceInfo[3], juce::dontSendNotification);

    giveCloudTheDeviceId();
}
