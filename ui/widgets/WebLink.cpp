#include "ui/widgets/WebLink.h"

bool WebLink::isWebAddress (const juce::String& target)
{
    const auto afterScheme = target.startsWithIgnoreCase ("https://") ? target.substring (8)
                           : target.startsWithIgnoreCase ("http://")  ? target.substring (7)
                                                                       : juce::String();

    return afterScheme.initialSectionNotContaining ("/?#").isNotEmpty()
        && afterScheme.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                     "-._~:/?#[]@!$&'()*+,;=%");
}

bool WebLink::openInBrowser (const juce::String& address)
{
    if (! isWebAddress (address))
        return false;

   #if JUCE_LINUX || JUCE_BSD
    // The framework's launcher runs the address through /bin/sh, where a "$(...)" in it would
    // still be executed; xdg-open gets it as one argument with no shell in between.
    juce::ChildProcess browser;
    return browser.start (juce::StringArray { "xdg-open", address }, 0);
   #else
    return juce::URL (address).launchInDefaultBrowser();
   #endif
}
