/*
 * Moves a program between the editor and the cloud store. createProgramXml writes the current
 * sound's name and the parameter values as XML, and applyProgramXml reads such XML back, sending
 * the sound selection and each known parameter's value to the module. The other methods create the
 * cloud panel, hand it the device id and open its upload form or download list. A downloaded
 * program comes in through onFileDownloaded and goes to applyProgramXml.
 */
#include "device/MainComponent.h"
#include "device/protocol/SysExBuilder.h"
#include "device/pages/ProgramXml.h"

juce::String MainComponent::createProgramXml() const
{
    return ProgramXml::write (soundWithNumber (currentSound).name, parameters);
}

void MainComponent::applyProgramXml (const juce::String& xmlText)
{
    const auto program = ProgramXml::read (xmlText);

    // Unreadable XML changes nothing and shows no progress.
    if (! program)
        return;

    launchProgress ("Setting Parameters...");

    // The sound is matched by name. If no listed sound has that name, nothing is selected and the
    // values go to whichever sound is current.
    for (const auto& sound : soundList)
    {
        if (sound.name == program->soundName)
        {
            sendModuleMessage (SysExBuilder::selectSound (sound.number));
            break;
        }
    }

    const auto count = program->entries.size();

    // Progress is k / count before each entry: with 4 entries it shows 0, 0.25, 0.5 and 0.75, then
    // 1.0 after the loop. An empty list skips the loop, so nothing is divided by zero.
    for (int k = 0; k < count; ++k)
    {
        const auto& entry = program->entries.getReference (k);

        // A NaN, which the reader leaves empty, means nothing to the module; a value out of range is
        // held to the parameter's own range rather than wrapped into another value by the 7-bit byte.
        if (entry.value)
        {
            for (const auto& parameter : parameters)
            {
                // Entries whose name matches no parameter are skipped, and the first parameter
                // with a matching name wins.
                if (parameter.name == entry.name)
                {
                    sendModuleMessage (SysExBuilder::parameterValue (SysExBuilder::ParameterValueMode::setFromProgram,
                                                                     parameter.number,
                                                                     ProgramXml::dataByteFor (*entry.value, parameter.maxValue)));
                    break;
                }
            }
        }

        setProgress ((double) k / count);
    }

    setProgress (1.0);
}

void MainComponent::onCloudFileDownloaded (int fileType, const juce::String& data)
{
    if (fileType == (int) CloudFileType::Program && data.isNotEmpty())
        applyProgramXml (data);
}

void MainComponent::createCloudManager (juce::Component& presetsPanel)
{
    cloudManager = std::make_unique<CloudManager> (juce::String(), cloudEndpoint);
    presetsPanel.addChildComponent (*cloudManager);
    cloudManager->setBounds (presetStoreForm->getBounds());
    cloudManager->onFileDownloaded = [this] (int fileType, juce::String data) { onCloudFileDownloaded (fileType, data); };
}

void MainComponent::giveCloudTheDeviceId()
{
    if (cloudManager == nullptr)
        return;

    // deviceInfo[2] becomes the id before createForms runs.
    cloudManager->deviceId = deviceInfo[2];
    cloudManager->createForms();
    cloudManager->resized();
}

void MainComponent::handCloudUploadOver()
{
    // Acts only at stage 2 and then resets the stage to 0, so a second call does nothing until the
    // stage is 2 again.
    if (cloudUploadStage != 2 || cloudManager == nullptr)
        return;

    cloudUploadStage = 0;
    cloudManager->fileType = (int) CloudFileType::Program;
    // A preset outside the name list, such as -1 before the module reports one, gives an empty
    // file name.
    cloudManager->uploadFileName = juce::isPositiveAndBelow (currentPreset, presetNames.size()) ? presetNames[currentPreset] : juce::String();
    cloudManager->uploadData = programXmlForUpload;
    cloudManager->downloadList->setVisible (false);
    cloudManager->uploadForm->fldFileName->editor.setText (cloudManager->uploadFileName, true);
    cloudManager->uploadForm->setVisible (true);
    cloudManager->show();
    // The XML is cleared once the manager's uploadData holds it.
    programXmlForUpload = {};
}

void MainComponent::openCloudDownloadList()
{
    if (cloudManager == nullptr)
        return;

    cloudManager->fileType = (int) CloudFileType::Program;
    cloudManager->uploadForm->setVisible (false);
    cloudManager->downloadList->setVisible (true);
    cloudManager->downloadList->refresh ((int) CloudFileType::Program);
    cloudManager->show();
}
