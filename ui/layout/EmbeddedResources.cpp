/*
 * Looks up compiled-in resources by name and returns them as bytes, pictures or text. image() and
 * text() both go through find(), so a missing resource gives a null image or an empty string.
 */
#include "ui/layout/EmbeddedResources.h"

#include "BinaryData.h"

EmbeddedResources::Data EmbeddedResources::find (const char* resourceName)
{
    // A null or empty name is answered here, before the generated table is asked.
    if (resourceName == nullptr || *resourceName == 0)
        return {};

    Data found;
    found.data = BinaryData::getNamedResource (resourceName, found.size);

    if (found.data == nullptr)
        found.size = 0;

    return found;
}

EmbeddedResources::Data EmbeddedResources::find (const juce::String& resourceName)
{
    return find (resourceName.toRawUTF8());
}

juce::String EmbeddedResources::resourceNameOf (const juce::String& fileName)
{
    return fileName.replaceCharacter ('.', '_');
}

juce::Image EmbeddedResources::image (const juce::String& resourceName)
{
    const auto resource = find (resourceName);

    if (resource.size == 0)
        return {};

    return juce::ImageCache::getFromMemory (resource.data, resource.size);
}

juce::String EmbeddedResources::text (const juce::String& resourceName)
{
    const auto resource = find (resourceName);
    return textOf (resource.data, resource.size);
}

juce::String EmbeddedResources::textOf (const char* data, int size)
{
    const auto* bytes = reinterpret_cast<const juce::uint8*> (data);
    const auto* end = bytes + juce::jmax (0, size);

    juce::String result;
    result.preallocateBytes ((size_t) (end - bytes) + 1);

    // Each byte becomes the character of that code, so a two-byte UTF-8 sequence turns into two
    // characters. A negative size reads as nothing.
    for (; bytes != end && *bytes != 0; ++bytes)
        result += (juce::juce_wchar) *bytes;

    return result;
}
