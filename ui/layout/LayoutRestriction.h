#pragma once

#include <juce_core/juce_core.h>

/** Decides from a parameter's Restriction element whether the control is built on this platform.

    The platform text names the running form and system, e.g. "Standalone Windows ". A ShowIf or
    HideIf token matches when, trimmed, it is empty or occurs anywhere in that text (exact case).
    The control is built when some ShowIf token matches and no HideIf token does.
*/
struct LayoutRestriction
{
    enum class Platform { android, iOS, mac, windows, other };

    static juce::String platformText (bool standalone, Platform);

    /** The text of the running program. */
    static juce::String currentPlatformText();

    /** Where the builder takes the platform text from; tests replace it to check every platform. */
    static std::function<juce::String()> platformTextSource;

    /** True when the Restriction lets the control be built on the platform of platformTextSource. */
    static bool allowsBuilding (const juce::XmlElement& restriction);
    static bool allowsBuilding (const juce::XmlElement& restriction, const juce::String& platformText);

    /** Splits at blanks, tabs and line ends; a double-quoted stretch does not split. */
    static juce::StringArray tokens (const juce::String& attributeValue);
};
