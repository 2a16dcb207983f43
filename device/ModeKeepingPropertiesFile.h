#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The framework's property file, whose writes keep the file's mode.

    The framework writes a new file beside the old one and renames it over it, which gives the file
    the mode of a new file. Every write the file makes, the delayed one included, gives it back the
    mode it had; call saveIfNeededKeepingMode instead of saveIfNeeded. */
class ModeKeepingPropertiesFile : public juce::PropertiesFile
{
public:
    explicit ModeKeepingPropertiesFile (const Options& optionsToUse);
    ~ModeKeepingPropertiesFile() override;

    /** Writes pending changes, then gives the file the mode it had before; false when the write failed. */
    bool saveIfNeededKeepingMode();

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE (ModeKeepingPropertiesFile)
};
