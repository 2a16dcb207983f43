// One attribute value through every attribute reader of the layout and the platform restriction.
#include "fuzz/support/FuzzTarget.h"
#include "ui/layout/EmbeddedResources.h"
#include "ui/layout/LayoutAttributes.h"
#include "ui/layout/LayoutRestriction.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto value = EmbeddedResources::textOf (reinterpret_cast<const char*> (data), (int) size);

    // The value goes into one attribute, so every reader below sees the same text.
    juce::XmlElement element ("Parameter");
    element.setAttribute ("V", value);

    LayoutAttributes::text (element, "V");
    LayoutAttributes::integer (element, "V");
    LayoutAttributes::number (element, "V");
    LayoutAttributes::flag (element, "V");
    LayoutAttributes::colour (element, "V");
    LayoutAttributes::resourceNameForFile (value);

    juce::XmlElement restriction ("Restriction");
    restriction.setAttribute ("ShowIf", value);
    // HideIf gets only the second half of the value, so the two restriction attributes usually
    // differ: a value of length 5 gives its last 3 characters.
    restriction.setAttribute ("HideIf", value.substring (value.length() / 2));
    // Both attributes are checked against one fixed build description.
    LayoutRestriction::allowsBuilding (restriction, "Standalone Linux ");
    return 0;
}
