#include "device/MainComponent.h"
#include "base/OutsideXml.h"
#include "device/SettingsFileCheck.h"

namespace
{
const juce::String damagedSettingsNotice { "The settings file could not be read. It was kept as QuorixEditor.globals.damaged; "
                                           "the editor starts with its default settings." };
} // namespace

juce::File MainComponent::userSettingsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Tarnowell")
        .getChildFile ("QuorixEditor");
}

void MainComponent::openSettingsFile()
{
    if (settingsFolder.isEmpty())
        return;

    juce::PropertiesFile::Options options;
    options.applicationName = "QuorixEditor";
    options.filenameSuffix = ".globals";
    options.folderName = settingsFolder;
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;

    // The framework's readers trust the file, so a file they cannot read safely never reaches them.
    if (! setDamagedSettingsFileAside (options.getDefaultFile()))
        return;

    settings = std::make_unique<juce::PropertiesFile> (options);
}

bool MainComponent::setDamagedSettingsFileAside (const juce::File& file)
{
    if (! file.existsAsFile())
        return true;

    juce::MemoryBlock bytes;

    if (file.getSize() <= (juce::int64) OutsideXml::maximumBytes && file.loadFileAsData (bytes)
        && SettingsFileCheck::findFault (static_cast<const char*> (bytes.getData()), bytes.getSize()).isEmpty())
        return true;

    if (! file.moveFileTo (file.getSiblingFile (file.getFileName() + ".damaged")))
        return false;

    // Shown once the editor is on screen; the new file is written at the first change.
    runAfterDelay (0, &MainComponent::showDamagedSettingsNotice);
    return true;
}

void MainComponent::showDamagedSettingsNotice()
{
    dialogWindow->show (ZelDialogWindow::messageType, "Settings", damagedSettingsNotice, nullptr);
}

bool MainComponent::isDamagedSettingsNoticeOpen() const
{
    return dialogWindow->isVisible() && dialogWindow->getMessage() == damagedSettingsNotice;
}

void MainComponent::applySetting (const juce::String& key, const juce::String& value)
{
    if (key == keyboardMidiInputKey)
    {
        selectKeyboardInputItem (value);
        openKeyboardInput (value, false);
    }

    if (settings != nullptr)
        settings->setValue (key, value);
}

void MainComponent::selectKeyboardInputItem (const juce::String& portName)
{
    // An item already showing that name stays selected. Otherwise the chooser moves to the last
    // item of that name, once: moving through two items of the same name would notify a change
    // each time, and the change handler stores the name again, which would come back here and
    // flip between the two for ever.
    if (keyboardInputBox == nullptr || keyboardInputBox->getText() == portName)
        return;

    for (int i = keyboardInputBox->getNumItems(); --i >= 0;)
        if (keyboardInputBox->getItemText (i) == portName)
        {
            keyboardInputBox->setSelectedId (keyboardInputBox->getItemId (i), juce::sendNotificationAsync);
            return;
        }
}

void MainComponent::restoreSettings()
{
    if (settings == nullptr)
        return;

    settings->reload();

    // A copy: applying a setting stores it again into the set being walked.
    const auto stored = settings->getAllProperties();

    for (int i = 0; i < stored.size(); ++i)
        applySetting (stored.getAllKeys()[i], stored.getAllValues()[i]);
}
