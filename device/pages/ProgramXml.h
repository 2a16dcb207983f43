#pragma once

#include <optional>
#include <juce_core/juce_core.h>

#include "device/protocol/DeviceRecords.h"

/** The text form in which programs travel through the Cloud: a root "QuorixProgramXML", one "SND"
    element naming the sound, then one "PRM" element per parameter with its "Name" and "Value".
    Pure text work, no device and no GUI. */
class ProgramXml
{
public:
    /** The document for a sound and the parameters in their list order, in the framework's default
        XML text format (declaration, CR LF line ends, attributes wrapped past 60 characters). */
    static juce::String write (const juce::String& soundName, const juce::Array<DeviceParameter>& parameters);

    /** One child of a read document's root, whatever its tag. */
    struct Entry
    {
        juce::String name;
        /** The "Value" read as the framework reads a number, without its overflow (0 when missing,
            the leading number of the text, "nan" and "inf" as words, 0 when there is none; a value
            beyond double's range gives plus or minus infinity, one too close to zero 0); empty
            for NaN. */
        std::optional<double> value;
    };

    struct Program
    {
        juce::String soundName;   // "Name" of the first child tagged "SND" in any letter case
        juce::Array<Entry> entries; // every child of the root in document order, the "SND" one included
    };

    /** Reads a downloaded document; nothing for a text that does not parse or has no "SND" child. */
    static std::optional<Program> read (const juce::String& text);

    /** The data byte sent for a value: clamped to 0..maxValue, then its integer part. */
    static int dataByteFor (double value, int maxValue);
};
