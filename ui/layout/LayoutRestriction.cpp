/*
 * Decides whether a layout Restriction element lets a control be built. It matches the tokens of
 * the ShowIf and HideIf attributes against a platform text such as "Standalone Mac ". The text
 * comes from platformTextSource, which defaults to currentPlatformText, while the two-argument
 * allowsBuilding takes it directly.
 */
#include "ui/layout/LayoutRestriction.h"

#include <juce_events/juce_events.h>

std::function<juce::String()> LayoutRestriction::platformTextSource = &LayoutRestriction::currentPlatformText;

juce::String LayoutRestriction::platformText (bool standalone, Platform platform)
{
    // Every platform name is followed by a space, so a token like "Mac" is found inside
    // "Standalone Mac " by a plain contains check.
    juce::String text (standalone ? "Standalone " : "");

    switch (platform)
    {
        case Platform::android: return text + "Android ";
        case Platform::iOS:     return text + "iOS ";
        case Platform::mac:     return text + "Mac ";
        case Platform::windows: return text + "Windows ";
        // Other platforms get only the prefix, so there only tokens found in it, such as
        // "Standalone", can match.
        case Platform::other:   break;
    }

    return text;
}

juce::String LayoutRestriction::currentPlatformText()
{
   #if JUCE_ANDROID
    constexpr auto platform = Platform::android;
   #elif JUCE_IOS
    constexpr auto platform = Platform::iOS;
   #elif JUCE_MAC
    constexpr auto platform = Platform::mac;
   #elif JUCE_WINDOWS
    constexpr auto platform = Platform::windows;
   #else
    constexpr auto platform = Platform::other;
   #endif

    return platformText (juce::JUCEApplicationBase::isStandaloneApp(), platform);
}

juce::StringArray LayoutRestriction::tokens (const juce::String& attributeValue)
{
    juce::StringArray result;
    result.addTokens (attributeValue, " \t\r\n", "\"");
    return result;
}

bool LayoutRestriction::allowsBuilding (const juce::XmlElement& restriction)
{
    // A cleared source falls back to the running program's own text.
    return allowsBuilding (restriction, platformTextSource != nullptr ? platformTextSource() : currentPlatformText());
}

bool LayoutRestriction::allowsBuilding (const juce::XmlElement& restriction, const juce::String& platformText)
{
    const auto anyMatches = [&platformText] (const juce::String& attributeValue)
    {
        for (auto& token : tokens (attributeValue))
        {
            const auto trimmed = token.trim();
            // This is a case-sensitive substring test. With the text "Standalone Windows ", ShowIf
            // "Windows" matches, but HideIf "Standalone" then keeps the control from being built.
            if (trimmed.isEmpty() || platformText.contains (trimmed))
                return true;
        }
        return false;
    };

    return anyMatches (restriction.getStringAttribute ("ShowIf"))
        && ! anyMatches (restriction.getStringAttribute ("HideIf"));
}
