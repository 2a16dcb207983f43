#pragma once

#include <juce_core/juce_core.h>

/** Web addresses that a link may open in the system's browser.

    Only an absolute http or https address with a host and nothing but URL characters counts, so
    a link can never start another kind of program (file:, javascript:, a custom scheme) or carry
    white space, quotes or other characters that a launcher might read as more than the address.
*/
struct WebLink
{
    /** True for "http://host..." or "https://host..." (scheme in any letter case) made only of the
        characters that a URL may hold. */
    static bool isWebAddress (const juce::String& target);

    /** Opens a web address in the default browser; any other target opens nothing. Returns
        whether a browser was started. The editor keeps no child process of it. */
    static bool openInBrowser (const juce::String& address);
};
