/*
 * Routes the layout's button, slider and toggle changes to the module, but only while connected.
 * Preset, bank and expansion buttons send a file command or ask for a device file list, some only
 * after a question dialog. The DSP channel and volume controls send global settings 1 to 4, and
 * the Set button sends the tuning as global 0. tabChanged rebuilds or refreshes the page of the
 * tab now shown.
 */
#include "device/MainComponent.h"
#include "device/protocol/SysExBuilder.h"

namespace
{
const juce::String usbDriveMessage { "Please connect a FAT32 USB Drive to the Quorix, wait 5~10 seconds then click OK to proceed." };

/** Global setting 3 or 4 holds 1 when the DSP ignores the presets' volume, i.e. when the toggle is off. */
int volumeFlagOf (double toggleValue)
{
    return toggleValue <= 0.0 ? 1 : 0;
}
} // namespace

void MainComponent::layoutParameterChanged (const juce::String&, const juce::String& id, double value)
{
    // Changes made while disconnected are dropped and are not sent later.
    if (! connected)
        return;

    // Most preset and bank buttons do nothing until the preset name list has been filled.
    const bool namesPresent = ! presetNames.isEmpty();

    if (id == "btn_PresetStore")
    {
        if (namesPresent)
            openPresetStoreForm();
    }
    else if (id == "btn_PresetInit")
    {
        // Until the module reports its preset there is none to initialise; -1 would reach the
        // data byte as preset 0 and wipe it.
        if (namesPresent && currentPreset >= 0)
            sendModuleMessage (SysExBuilder::initPreset (currentPreset));
    }
    else if (id == "btn_PresetImport")
    {
        if (namesPresent)
            requestDeviceFileList (DeviceFileCommand::listPresetFiles);
    }
    else if (id == "btn_PresetExport")
    {
        if (namesPresent)
            dialogWindow->show (ZelDialogWindow::questionType, "Export Current Preset?", usbDriveMessage,
                                [this] (bool ok) { onExportPresetConfirmed (ok); });
    }
    else if (id == "btn_UpdateFirmware")
    {
        // The module goes silent while it installs: no link watch until it reports back.
        sessionState = SessionState::idle;
        // The busy dialog has no callback, so it stays up until something else replaces it.
        dialogWindow->show (ZelDialogWindow::busyType, "Please hold on",
                            "Please wait while the firmware is being installed...", nullptr);
        sendModuleMessage (SysExBuilder::fileCommand (DeviceFileCommand::updateFirmware, 0));
    }
    else if (id == "sld_DSP1_Channel")
    {
        sendModuleMessage (SysExBuilder::setGlobal (1, (int) value));
    }
    else if (id == "sld_DSP2_Channel")
    {
        sendModuleMessage (SysExBuilder::setGlobal (2, (int) value));
    }
    else if (id == "toggle_DSP1_Volume")
    {
        sendModuleMessage (SysExBuilder::setGlobal (3, volumeFlagOf (value)));
    }
    else if (id == "toggle_DSP2_Volume")
    {
        sendModuleMessage (SysExBuilder::setGlobal (4, volumeFlagOf (value)));
    }
    else if (id == "btn_SetTuning")
    {
        // The tuning slider only chooses; "Set" sends what it shows, as Hz - 430.
        if (auto* tuning = pluginUI->findSlider ("sld_Tuning"))
        {
            // The slider shows Hz, and the byte is Hz - 430 taken modulo 256, because -430 and +82
            // are the same modulo 256. For 440 Hz, 522 & 0xff gives 10; for 420 Hz, 502 & 0xff
            // gives 246, which is -10 as a byte.
            sendModuleMessage (SysExBuilder::setGlobal (0, ((int) tuning->getValue() + 82) & 0xff));
            dialogWindow->show (ZelDialogWindow::messageType, "Important Information",
                                "Changing the global tuning requires a power-cycle. The new tuning setting will be effective at the next boot.",
                                nullptr);
        }
    }
    else if (id == "btn_ExportBank")
    {
        if (namesPresent)
            dialogWindow->show (ZelDialogWindow::questionType, "Export Bank?", usbDriveMessage,
                                [this] (bool ok) { onExportBankConfirmed (ok); });
    }
    else if (id == "btn_ImportBank")
    {
        // Bank import and both expansion lists are asked for without checking for preset names.
        requestDeviceFileList (DeviceFileCommand::listBanks);
    }
    else if (id == "btn_InstallExpansion")
    {
        requestDeviceFileList (DeviceFileCommand::listExpansions);
    }
    else if (id == "btn_UninstallExpansion")
    {
        requestDeviceFileList (DeviceFileCommand::listInstalledExpansions);
    }
    else if (id == "btn_ResetMidiMapFactory")
    {
        dialogWindow->show (ZelDialogWindow::questionType, "Reset Midi Map?",
                            "Are you sure you want to reset the whole Midi Map to default values?",
                            [this] (bool ok) { onResetMidiMapConfirmed (ok); });
    }
    else if (id == "btn_cloudupload_program")
    {
        startUploadRefresh();
    }
    else if (id == "btn_clouddownload_program")
    {
        openCloudDownloadList();
    }
}

void MainComponent::requestDeviceFileList (DeviceFileCommand listCommand)
{
    // Emptied before the request, so whatever comes back starts from an empty list.
    deviceFileList.clear();
    sendModuleMessage (SysExBuilder::fileCommand (listCommand, 0));
}

void MainComponent::onExportPresetConfirmed (bool ok)
{
    // The preset is checked when the answer arrives: a preset not yet reported (-1) sends nothing
    // even after OK.
    if (ok && currentPreset >= 0)
        sendModuleMessage (SysExBuilder::fileCommand (DeviceFileCommand::exportPreset, currentPreset));
}

void MainComponent::onExportBankConfirmed (bool ok)
{
    if (ok)
        sendModuleMessage (SysExBuilder::fileCommand (DeviceFileCommand::exportBank, 0));
}

void MainComponent::onResetMidiMapConfirmed (bool ok)
{
    resetMidiMapToFactory (ok);
}

void MainComponent::tabChanged (int tabIndex, const juce::String& tabName)
{
    // The tab is recorded even while disconnected, because repaintVisibleSliders relies on it.
    currentTab = tabIndex;

    if (! connected)
        return;

    if (tabName == "Edit Engine")
    {
        // Without a parameter list there is nothing to lay out and no range to ask for.
        if (parameters.isEmpty())
            return;

        // The reply brings the engine's range; the timer rebuilds the page again if the engine
        // changed. No sound is asked for before the module reported one.
        buildEnginePage();

        if (currentSound >= 0)
            sendModuleMessage (SysExBuilder::getEngineRange (currentSound));
    }
    else if (tabName == "Edit Effects")
    {
        startValueRefresh (effectParameterRange.first, effectParameterRange.last);
    }
}
