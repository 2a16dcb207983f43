#pragma once

#include <juce_core/juce_core.h>

namespace testing_support
{
/** A new, empty folder in the system's temporary folder, deleted with everything in it at the end. */
class TemporaryFolder
{
public:
    // A unique name: tests run in parallel processes, which would all pick the same first free name.
    TemporaryFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("quorix-test-" + juce::Uuid().toString()))
    {
        folder.createDirectory();
    }

    ~TemporaryFolder() { folder.deleteRecursively(); }

    const juce::File& get() const noexcept { return folder; }

private:
    const juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (TemporaryFolder)
};
} // namespace testing_support
