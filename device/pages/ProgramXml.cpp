#include "device/pages/ProgramXml.h"

#include "base/OutsideXml.h"

namespace
{
/** A whole text that reads as a finite decimal number. */
std::optional<double> readNumber (const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty())
        return {};

    const auto utf8 = trimmed.toStdString();
    char* end = nullptr;
    const auto value = std::strtod (utf8.c_str(), &end);

    if (end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
        return {};

    return value;
}
} // namespace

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

    if (sound == nullptr)
        return {};

    Program program;
    program.soundName = sound->getStringAttribute ("Name");

    for (auto* child : root->getChildIterator())
    {
        const auto value = child->hasAttribute ("Value") ? readNumber (child->getStringAttribute ("Value"))
                                                         : std::optional<double> (0.0);
        program.entries.add ({ child->getStringAttribute ("Name"), value });
    }

    return program;
}

int ProgramXml::dataByteFor (double value, int maxValue)
{
    return (int) juce::jlimit (0.0, (double) juce::jmax (0, maxValue), value);
}
