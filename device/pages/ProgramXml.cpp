/*
 * Writes and reads the program text exchanged with the Cloud. read returns nothing unless the text
 * parses and has an SND child, and dataByteFor turns a read value into a byte to send.
 */
#include "device/pages/ProgramXml.h"

#include "base/DecimalReader.h"
#include "base/OutsideXml.h"

#include <cmath>

juce::String ProgramXml::write (const juce::String& soundName, const juce::Array<DeviceParameter>& parameters)
{
    juce::XmlElement root ("QuorixProgramXML");
    root.createNewChildElement ("SND")->setAttribute ("Name", soundName);

    for (const auto& parameter : parameters)
    {
        auto* element = root.createNewChildElement ("PRM");
        element->setAttribute ("Name", parameter.name);
        element->setAttribute ("Value", parameter.value);
    }

    return root.toString();
}

std::optional<ProgramXml::Program> ProgramXml::read (const juce::String& text)
{
    const auto root = OutsideXml::parse (text);

    if (root == nullptr)
        return {};

    const juce::XmlElement* sound = nullptr;

    for (auto* child : root->getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase ("SND"))
        {
            sound = child;
            break;
        }
    }

    // A document with no SND child is not read as a program.
    if (sound == nullptr)
        return {};

    Program program;
    program.soundName = sound->getStringAttribute ("Name");

    // This loop takes every child, the SND one included, so the entries keep the document's order
    // and count.
    for (auto* child : root->getChildIterator())
    {
        // NaN, the one reading that no data byte can stand for, is left out. The framework's own
        // reader would overflow on an exponent beyond the int range.
        const auto value = DecimalReader::number (child->getStringAttribute ("Value"));
        program.entries.add ({ child->getStringAttribute ("Name"),
                               std::isnan (value) ? std::nullopt : std::optional<double> (value) });
    }

    return program;
}

int ProgramXml::dataByteFor (double value, int maxValue)
{
    // For maxValue 127, 130.7 gives 127, -3 gives 0 and 5.9 gives 5; a negative maxValue is
    // treated as 0.
    return (int) juce::jlimit (0.0, (double) juce::jmax (0, maxValue), value);
}
