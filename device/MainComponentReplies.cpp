#include "cloud/DeviceIdentity.h"
#include "device/MainComponent.h"
#include "device/protocol/SysExBuilder.h"

namespace
{
constexpr int lastPreset = 127;
constexpr int globalCount = 5;

const juce::String moduleSays { "Quorix says..." };

/** The firmware's messages and the operation results mark their line breaks as "<br>". */
juce::String withLineBreaks (const juce::String& text)
{
    return text.replace ("<br>", "\n");
}
} // namespace

//==============================================================================
void MainComponent::handleReply (const SysExReply& reply)
{
    using Code = SysExReply::Code;

    // Replies of a download that fell out of step must not keep it from ending.
    if (isDownloading() && downloadStep == DownloadStep::inStep)
        downloadIdleTicks = 0;

    switch (reply.getCode())
    {
        case Code::deviceRestart:        scheduleReconnect(); break;
        case Code::selectDsp:            handleCurrentDsp (reply); break;
        case Code::getCurrentPreset:     handleCurrentPreset (reply); break;
        case Code::storePreset:          handleStoreResult (reply); break;
        case Code::initPreset:           handleInitResult (reply); break;
        case Code::getCurrentSound:      handleCurrentSound (reply); break;
        case Code::getEngineRange:       handleEngineRange (reply); break;
        case Code::parameterValue:       handleParameterValue (reply); break;
        case Code::fileCommand:          handleFileCommand (reply); break;

        case Code::getPresetName:        handleDownloadReply (reply, &MainComponent::handlePresetName); break;
        case Code::getPresetDescription: handleDownloadReply (reply, &MainComponent::handlePresetDescription); break;
        case Code::getSoundCount:        handleDownloadReply (reply, &MainComponent::handleSoundCount); break;
        case Code::getSoundInfo:         handleDownloadReply (reply, &MainComponent::handleSoundInfo); break;
        case Code::getParameterCount:    handleDownloadReply (reply, &MainComponent::handleParameterCount); break;
        case Code::getParameterInfo:     handleDownloadReply (reply, &MainComponent::handleParameterInfo); break;
        case Code::getGlobal:            handleDownloadReply (reply, &MainComponent::handleGlobal); break;
        case Code::getEffectRange:       handleDownloadReply (reply, &MainComponent::handleEffectRange); break;
    }
}

bool MainComponent::isDownloading() const noexcept
{
    return sessionState == SessionState::downloading;
}

void MainComponent::handleDownloadReply (const SysExReply& reply, void (MainComponent::*handler) (const SysExReply&))
{
    if (! isDownloading())
        return;

    if (downloadStep != DownloadStep::inStep)
    {
        // What the broken exchange still brings: the restart waits until it has stopped coming.
        quietTicks = 0;
        return;
    }

    // Name and sound replies do not say which entry they answer: a doubled one is seen only when
    // it arrives after its phase has ended.
    if (! answersAwaitedRequest (reply))
    {
        fallOutOfStep();
        return;
    }

    (this->*handler) (reply);
}

bool MainComponent::answersAwaitedRequest (const SysExReply& reply) const
{
    if ((int) reply.getCode() != awaitedDownloadReply)
        return false;

    // A global names its index; a cut-off one is left to its handler, which skips it.
    if (const auto global = reply.readGlobal())
        return global->index == globalCursor;

    return true;
}

void MainComponent::sendDownloadRequest (const juce::MidiMessage& request)
{
    // Byte 4 of the message is the command; its answer carries the next code.
    awaitedDownloadReply = request.getSysExData()[3] + 1;
    sendModuleMessage (request);
}

//==============================================================================
bool MainComponent::askForNextEntry (int& entry, int last, juce::MidiMessage (*request) (int))
{
    if (++entry > last)
        return false;

    sendDownloadRequest (request (entry));
    setProgress (entry / (last + 1.0));
    return true;
}

void MainComponent::beginListPhase (const juce::String& status, int& entry, juce::MidiMessage (*request) (int))
{
    progressWindow().setStatusMessage (status);
    entry = 0;
    sendDownloadRequest (request (0));
}

void MainComponent::handlePresetName (const SysExReply& reply)
{
    if (const auto name = reply.readWideText())
    {
        presetNames.add (*name);

        if (! askForNextEntry (presetCursor, lastPreset, SysExBuilder::getPresetName))
            beginListPhase ("Downloading Preset Descriptions...", presetCursor, SysExBuilder::getPresetDescription);
    }
}

void MainComponent::handlePresetDescription (const SysExReply& reply)
{
    if (const auto description = reply.readWideText())
    {
        presetDescriptions.add (*description);

        if (! askForNextEntry (presetCursor, lastPreset, SysExBuilder::getPresetDescription))
            sendDownloadRequest (SysExBuilder::getSoundCount());
    }
}

void MainComponent::handleSoundCount (const SysExReply& reply)
{
    if (const auto last = reply.readLastSoundIndex())
    {
        soundLastIndex = *last;
        beginListPhase ("Downloading Sound List...", soundCursor, SysExBuilder::getSoundInfo);
    }
}

void MainComponent::handleSoundInfo (const SysExReply& reply)
{
    if (const auto sound = reply.readSoundInfo())
    {
        soundList.add (*sound);

        if (! askForNextEntry (soundCursor, soundLastIndex, SysExBuilder::getSoundInfo))
            sendDownloadRequest (SysExBuilder::getParameterCount());
    }
}

void MainComponent::handleParameterCount (const SysExReply& reply)
{
    if (const auto last = reply.readLastParameterPosition())
    {
        parameterLastIndex = *last;
        beginListPhase ("Downloading Parameters...", parameterCursor, SysExBuilder::getParameterInfo);
    }
}

void MainComponent::handleParameterInfo (const SysExReply& reply)
{
    if (const auto parameter = reply.readParameterInfo())
    {
        parameters.add (*parameter);

        if (askForNextEntry (parameterCursor, parameterLastIndex, SysExBuilder::getParameterInfo))
            return;

        globalValues.clearQuick();
        beginListPhase ("Downloading Globals...", globalCursor, SysExBuilder::getGlobal);
    }
}

void MainComponent::handleGlobal (const SysExReply& reply)
{
    const auto global = reply.readGlobal();

    if (! global)
        return;

    globalValues.add (*global);

    if (++globalCursor < globalCount)
        sendDownloadRequest (SysExBuilder::getGlobal (globalCursor));
    else
        sendDownloadRequest (SysExBuilder::getEffectRange());
}

void MainComponent::handleEffectRange (const SysExReply& reply)
{
    const auto range = reply.readParameterRange();

    if (! range)
        return;

    effectParameterRange = *range;
    awaitedDownloadReply = -1;
    sendModuleMessage (SysExBuilder::selectDsp (0));
    sendModuleMessage (SysExBuilder::getCurrentPreset());
    sessionState = SessionState::downloadDone;
}

//==============================================================================
void MainComponent::handleCurrentDsp (const SysExReply& reply)
{
    if (const auto dsp = reply.readCurrentDsp())
    {
        currentDsp = *dsp;
        sendModuleMessage (SysExBuilder::getCurrentPreset());
    }
}

void MainComponent::handleCurrentPreset (const SysExReply& reply)
{
    if (const auto preset = reply.readCurrentPreset())
    {
        currentPreset = *preset;
        sendModuleMessage (SysExBuilder::getCurrentSound());

        if (currentTab == editEffectsTab)
            startValueRefresh (effectParameterRange.first, effectParameterRange.last);
    }
}

void MainComponent::handleStoreResult (const SysExReply& reply)
{
    if (const auto text = reply.readResultText())
    {
        storeReplySeen = true;
        showModuleText (ZelDialogWindow::timedMessageType, *text);
    }
}

void MainComponent::handleInitResult (const SysExReply& reply)
{
    if (const auto text = reply.readResultText())
        showModuleText (ZelDialogWindow::timedMessageType, *text);
}

void MainComponent::handleCurrentSound (const SysExReply& reply)
{
    const auto number = reply.readCurrentSound();

    if (! number)
        return;

    // The highlight waits for the engine range that this request brings (0x41 sets shownSound to -1).
    currentSound = *number;
    shownSound = *number;
    sendModuleMessage (SysExBuilder::getEngineRange (*number));

    // A sound missing from the list reads as engine 0.
    const auto engine = soundWithNumber (currentSound).engineIndex;

    if (engine != currentEngine)
    {
        currentEngine = engine;
        engineChanged = true;
    }
}

void MainComponent::handleEngineRange (const SysExReply& reply)
{
    if (const auto range = reply.readParameterRange())
    {
        engineParameterRange = *range;
        shownSound = -1;
    }
}

//==============================================================================
void MainComponent::startValueRefresh (int first, int last)
{
    // The refresh's end would close the download's progress window half-way through the download.
    if (isDownloading())
        return;

    beginValueRefresh (first, last);
}

void MainComponent::startUploadRefresh()
{
    cloudUploadStage = 1;
    launchProgress ("Refreshing Preset Parameters...");
    beginValueRefresh (0, parameterLastIndex);
}

void MainComponent::beginValueRefresh (int first, int last)
{
    valueRefreshCursor = first;
    valueRefreshLast = last;
    valueRefreshIdleTicks = 0;
    requestValue (first);
}

void MainComponent::requestValue (int position)
{
    sendModuleMessage (SysExBuilder::parameterValue (SysExBuilder::ParameterValueMode::get, position, 0));
}

bool MainComponent::isValueRefreshRunning() const noexcept
{
    return valueRefreshCursor >= 0 && valueRefreshLast >= 0;
}

bool MainComponent::isUploadRefreshRunning() const noexcept
{
    return cloudUploadStage == 1 && isValueRefreshRunning();
}

void MainComponent::stopValueRefresh()
{
    valueRefreshCursor = -1;
    valueRefreshLast = -1;

    if (cloudUploadStage == 1)
        cloudUploadStage = 0;
}

void MainComponent::handleParameterValue (const SysExReply& reply)
{
    if (! connected)
        return;

    const auto report = reply.readParameterValue();

    if (! report)
        return;

    if (juce::isPositiveAndBelow (report->position, parameters.size()))
    {
        auto& parameter = parameters.getReference (report->position);
        parameter.value = report->value;
        parameter.valueText = report->valueText;
    }

    // Sliders are keyed by parameter number; the module treats number and position alike.
    showParameterValue (report->position, report->value, report->valueText);

    // Only the answer to the outstanding request moves the chain on: a report the module sent by
    // itself must not skip the value that is still awaited.
    if (! isValueRefreshRunning() || report->position != valueRefreshCursor)
        return;

    valueRefreshIdleTicks = 0;

    if (++valueRefreshCursor <= valueRefreshLast)
    {
        requestValue (valueRefreshCursor);
        setProgress ((double) valueRefreshCursor / valueRefreshLast);
        return;
    }

    const auto wasUpload = cloudUploadStage == 1;
    stopValueRefresh();
    setProgress (1.0);

    if (wasUpload)
    {
        programXmlForUpload = createProgramXml();
        cloudUploadStage = 2;
    }
}

//==============================================================================
void MainComponent::handleFileCommand (const SysExReply& reply)
{
    const auto file = reply.readFileCommand();

    if (! file)
        return;

    switch (file->subCommand)
    {
        case DeviceFileCommand::updateFirmware:
            showModuleText (ZelDialogWindow::timedMessageType, withLineBreaks (file->text));
            break;

        case DeviceFileCommand::listBanks:
            addDeviceFile (*file, {}, "Select Bank file to import", &MainComponent::onBankFileChosen);
            break;

        case DeviceFileCommand::listPresetFiles:
            addDeviceFile (*file, {}, "Select Preset file to import", &MainComponent::onPresetFileChosen);
            break;

        case DeviceFileCommand::listExpansions:
            addDeviceFile (*file, ".2ex", "Select Expansion file to install", &MainComponent::onExpansionFileChosen);
            break;

        case DeviceFileCommand::listInstalledExpansions:
            addDeviceFile (*file, ".log", "Select Expansion to uninstall", &MainComponent::onInstalledExpansionChosen);
            break;

        case DeviceFileCommand::uninstallExpansion:
            scheduleReconnect();
            break;

        case DeviceFileCommand::deviceInfo:
            handleDeviceText (file->argument, file->text);
            break;

        case DeviceFileCommand::operationResult:
            // An outcome ends a file operation; it must not cut a running download short.
            if (connected && ! isDownloading() && sessionState != SessionState::downloadDone)
                sessionState = SessionState::connected;

            showModuleText (file->flag == 1 ? ZelDialogWindow::timedMessageType : ZelDialogWindow::errorType,
                            withLineBreaks (file->text));
            break;

        case DeviceFileCommand::exportBank:
        case DeviceFileCommand::importBank:
        case DeviceFileCommand::exportPreset:
        case DeviceFileCommand::importPresetFile:
        case DeviceFileCommand::installExpansion:
            break;
    }
}

void MainComponent::addDeviceFile (const SysExReply::FileCommandReply& entry, const juce::String& extension,
                                   const juce::String& title, void (MainComponent::*onChosen) (const juce::String&))
{
    // Names past the limit are dropped, not the list: it still opens with the first ones.
    if (deviceFileList.size() < maxDeviceFiles)
        deviceFileList.add (extension.isEmpty() ? entry.text : entry.text.replace (extension, {}));

    // The entry flagged 0 is the last: the next tick shows the list.
    if (entry.flag == 0)
    {
        explorerTitle = title;
        fileExplorer->onItemChosen = [this, onChosen] (const juce::String& name) { (this->*onChosen) (name); };
    }
}

void MainComponent::handleDeviceText (int which, const juce::String& text)
{
    if (! juce::isPositiveAndBelow (which, (int) std::size (deviceInfo)))
        return;

    // The unique id names this module to the Cloud, which keeps ids as they came: one with a line
    // break would not match the id the list marks the user's own files by.
    deviceInfo[which] = which == 2 ? cleanDeviceId (text) : text;

    // Only the text asked for moves the chain on: a repeated one must not ask twice.
    if (which != awaitedDeviceText)
        return;

    // The texts are asked for in the order 0, 2, 3, 1.
    static constexpr int nextText[] { 2, -1, 3, 1 };
    awaitedDeviceText = nextText[which];

    if (awaitedDeviceText >= 0)
        sendModuleMessage (SysExBuilder::fileCommand (DeviceFileCommand::deviceInfo, awaitedDeviceText));
}

void MainComponent::showModuleText (int type, const juce::String& text)
{
    dialogWindow->show (type, moduleSays, text, nullptr);
}
