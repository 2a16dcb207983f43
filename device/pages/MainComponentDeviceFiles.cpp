/*
 * Turns choices made in the module's file lists into file commands. A chosen bank or expansion
 * first goes through a question dialog, and only a confirmed answer sends a file command carrying
 * the file name. A preset file goes straight to import. Expansion commands also raise a busy
 * dialog, which stays until the module answers. showDeviceFileList fills the explorer from
 * deviceFileList under a title that was set beforehand.
 */
#include "device/MainComponent.h"
#include "device/protocol/SysExBuilder.h"

namespace
{
const juce::String holdOn { "Please hold on" };
}

void MainComponent::showDeviceFileList()
{
    // An empty title means no list is waiting to be shown, so the explorer is left as it is.
    // Clearing the title at the end shows each requested list only once.
    if (explorerTitle.isEmpty())
        return;

    fileExplorer->clearItems();
    fileExplorer->addItems (deviceFileList);

    fileExplorer->titleLabel->setText (explorerTitle, juce::dontSendNotification);
    juce::Desktop::getInstance().getAnimator().fadeIn (fileExplorer.get(), ZelQuorixFileExplorer::fadeMilliseconds);
    explorerTitle.clear();
}

//==============================================================================
void MainComponent::onBankFileChosen (const juce::String& name)
{
    confirmImportBank (name);
}

void MainComponent::confirmImportBank (const juce::String& name)
{
    // The name is captured by value because the dialog calls back after this method has returned.
    dialogWindow->show (ZelDialogWindow::questionType, "Import Preset Bank?",
                        "Are you sure you want to import the Bank file: " + name + " ?",
                        [this, name] (bool ok) { onImportBankConfirmed (name, ok); });
}

void MainComponent::onImportBankConfirmed (const juce::String& name, bool ok)
{
    importBank (name, ok);
}

void MainComponent::importBank (const juce::String& name, bool ok)
{
    if (ok)
        sendModuleMessage (SysExBuilder::fileCommand (DeviceFileCommand::importBank, 0, name));
}

//==============================================================================
void MainComponent::onPresetFileChosen (const juce::String& name)
{
    // A preset file gets no question and is imported into the current preset.
    importPresetFile (name);
}

void MainComponent::importPresetFile (const juce::String& name)
{
    // The module's preset is unknown until it reports one; -1 must not reach a data byte as preset 0.
    if (currentPreset >= 0)
        sendModuleMessage (SysExBuilder::fileCommand (DeviceFileCommand::importPresetFile, currentPreset, name));
}

//==============================================================================
void MainComponent::onExpansionFileChosen (const juce::String& name)
{
    confirmInstallExpansion (name);
}

void MainComponent::confirmInstallExpansion (const juce::String& name)
{
    // The list showed the name without its extension; the module needs the whole file name.
    const auto fileName = name + ".2ex";
    dialogWindow->show (ZelDialogWindow::questionType, "Install Expansion?",
                        "Are you sure you want to install the wavetable expansion: " + name + " ?",
                        [this, fileName] (bool ok) { onInstallExpansionConfirmed (fileName, ok); });
}

void MainComponent::onInstallExpansionConfirmed (const juce::String& fileName, bool ok)
{
    installExpansion (fileName, ok);
}

void MainComponent::installExpansion (const juce::String& fileName, bool ok)
{
    if (ok)
        sendExpansionCommand (DeviceFileCommand::installExpansion, fileName, "Please wait while the expansion is being installed.");
}

//==============================================================================
void MainComponent::onInstalledExpansionChosen (const juce::String& name)
{
    confirmUninstallExpansion (name);
}

void MainComponent::confirmUninstallExpansion (const juce::String& name)
{
    // Uninstalling names the expansion's log file: for X the module receives X.log.
    const auto fileName = name + ".log";
    dialogWindow->show (ZelDialogWindow::questionType, "Uninstall Expansion?",
                        "Are you sure you want to uninstall the wavetable expansion: " + name + " ?",
                        [this, fileName] (bool ok) { onUninstallExpansionConfirmed (fileName, ok); });
}

void MainComponent::onUninstallExpansionConfirmed (const juce::String& fileName, bool ok)
{
    uninstallExpansion (fileName, ok);
}

void MainComponent::uninstallExpansion (const juce::String& fileName, bool ok)
{
    if (ok)
        sendExpansionCommand (DeviceFileCommand::uninstallExpansion, fileName, "Please wait while the expansion is being uninstalled.");
}

void MainComponent::sendExpansionCommand (DeviceFileCommand command, const juce::String& fileName, const juce::String& busyText)
{
    // The busy dialog has no button and no time-out: it is shown only when the module will answer.
    if (! connected)
        return;

    sendModuleMessage (SysExBuilder::fileCommand (command, 0, fileName));
    // The busy dialog gets no callback and no button; it is left open for the module's answer.
    dialogWindow->show (ZelDialogWindow::busyType, holdOn, busyText, nullptr);
}
