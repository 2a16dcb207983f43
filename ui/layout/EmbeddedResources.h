#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Read-only access to the layout, help page and pictures compiled into the program.

    Resources are found by name through the generated table (BinaryData::getNamedResource): a hash
    of the name selects the resource, so letter case matters and nothing is read from disk.
    Every function may be called from any thread; the images come from the framework's cache,
    which keys them by data address, so a picture is decoded once however often it is asked for.
*/
class EmbeddedResources
{
public:
    /** A resource's bytes. One zero byte follows the content and is not counted in size. */
    struct Data
    {
        const char* data = nullptr;
        int size = 0;

        bool exists() const noexcept { return data != nullptr; }
    };

    /** The resource of that name, or no data (null, size 0) for a null, empty or unknown name. */
    static Data find (const char* resourceName);
    static Data find (const juce::String& resourceName);

    /** The resource name of a file name as code writes it: every "." becomes "_" ("bkg.png" -> "bkg_png").
        File names in the layout document also drop "-" (LayoutAttributes::resourceNameForFile). */
    static juce::String resourceNameOf (const juce::String& fileName);

    /** The decoded picture of that resource, or a null image when there is no such resource. */
    static juce::Image image (const juce::String& resourceName);

    /** The resource as text, one character per byte, up to its size or its first zero byte;
        empty when there is no such resource. */
    static juce::String text (const juce::String& resourceName);

    /** Bytes as text in the same way: one character per byte, up to size or the first zero byte. */
    static juce::String textOf (const char* data, int size);
};
