#pragma once

#include <juce_core/juce_core.h>
#include <optional>

/** One file of a Cloud listing, read from one FILE element. */
struct CloudFileRecord
{
    int id = 0;
    juce::String fileName;
    juce::String fileNotes;
    juce::String userName;
    juce::String deviceId;
    juce::String date;

    /** Reads a FILELIST reply into records, in document order; nothing for a text that is not such
        a document. With ownDeviceId given, files uploaded from other devices are skipped; ids are
        compared as the service knows them (cloudServiceDeviceId). */
    static std::optional<juce::OwnedArray<CloudFileRecord>> parseFileList (const juce::String& replyText,
                                                            const std::optional<juce::String>& ownDeviceId = {});
};
