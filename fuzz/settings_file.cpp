// A settings file as found at start-up: the check, and for a file it lets through, the framework's
// own reading, which must then be safe.
#include "fuzz/support/FuzzTarget.h"
#include "device/SettingsFileCheck.h"

#include <juce_data_structures/juce_data_structures.h>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (SettingsFileCheck::findFault (reinterpret_cast<const char*> (data), size).isNotEmpty())
        return 0;

    static const juce::TemporaryFile temporary (".globals");
    const auto& file = temporary.getFile();
    file.replaceWithData (data, size);

    juce::PropertiesFile::Options options;
    options.doNotSave = true;
    options.storageFormat = juce::PropertiesFile::storeAsXML;

    juce::PropertiesFile settings (file, options);
    settings.getAllProperties().getAllKeys();
    return 0;
}
