#include "device/ModeKeepingPropertiesFile.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

ModeKeepingPropertiesFile::ModeKeepingPropertiesFile (const Options& optionsToUse)
    : juce::PropertiesFile (optionsToUse)
{
}

ModeKeepingPropertiesFile::~ModeKeepingPropertiesFile()
{
    // Before the framework's own destructor, which would write what is pending without the mode;
    // a write that failed is not tried again there.
    saveIfNeededKeepingMode();
    setNeedsToBeSaved (false);
}

void ModeKeepingPropertiesFile::timerCallback()
{
    saveIfNeededKeepingMode();
}

bool ModeKeepingPropertiesFile::saveIfNeededKeepingMode()
{
   #if JUCE_WINDOWS
    // Replacing a file on Windows keeps its attributes.
    return saveIfNeeded();
   #else
    const auto path = getFile().getFullPathName();
    struct stat before {};
    const bool existed = ::stat (path.toRawUTF8(), &before) == 0;

    if (! saveIfNeeded())
        return false;

    constexpr mode_t modeBits = 07777;
    struct stat after {};

    if (existed && ::stat (path.toRawUTF8(), &after) == 0 && (after.st_mode & modeBits) != (before.st_mode & modeBits))
        ::chmod (path.toRawUTF8(), before.st_mode & modeBits);

    return true;
   #endif
}
