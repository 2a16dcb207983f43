#include "device/MainComponent.h"
#include "base/OutsideXml.h"
#include "device/SettingsFileCheck.h"

namespace
{
const juce::String damagedSettingsKeptAside { "The settings file could not be read. It was kept as QuorixEditor.globals.damaged; "
                                              "the editor starts with its default settings." };
const juce::String damagedSettingsLeftInPlace { "The settings file could not be read, nor moved aside: it was left in place as "
                                                "QuorixEditor.globals. The editor starts with its default settings and does "
                                                "not save them." };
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

    const auto file = options.getDefaultFile();

    if (file.existsAsFile())
    {
        juce::MemoryBlock bytes;
        const bool tooLarge = file.getSize() > (juce::int64) OutsideXml::maximumBytes;

        // A file that cannot be read reads as empty, and nothing is written over the settings it holds.
        if (! tooLarge && ! file.loadFileAsData (bytes))
            return;

        // The framework's readers trust the file, so a file they cannot read safely never reaches them.
        if (tooLarge || SettingsFileCheck::findFault (static_cast<const char*> (bytes.getData()), bytes.getSize()).isNotEmpty())
        {
            if (! setDamagedSettingsFileAside (file))
                return;
        }
        // The framework would write a new file and rename it over this one, which the user may
        // not write: it is read, and left as it is.
        else if (! juce::FileOutputStream (file).openedOk())
        {
            options.doNotSave = true;
        }
    }

    settings = std::make_unique<ModeKeepingPropertiesFile> (options);
}

bool MainComponent::setDamagedSettingsFileAside (const juce::File& file)
{
    const bool keptAside = file.moveFileTo (file.getSiblingFile (file.getFileName() + ".damaged"));
    damagedSettingsNotice = keptAside ? damagedSettingsKeptAside : damagedSettingsLeftInPlace;

    // Shown once the editor is on screen; a file kept aside is written anew at the first change.
    runAfterDelay (0, &MainComponent::showDamagedSettingsNotice);
    return keptAside;
}

void MainComponent::showDamagedSettingsNotice()
{
    dialogWindow->show (ZelDialogWindow::messageType, "Settings", damagedSettingsNotice, nullptr);
}

bool MainComponent::isDamagedSettingsNoticeOpen() const
{
    return damagedSettingsNotice.isNotEmpty() && dialogWindow->isVisible() && dialogWindow->getMessage() == damagedSettingsNotice;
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
