#pragma once

#include <juce_core/juce_core.h>
#include <memory>

/** The one reader for XML that does not come from the program's own resources: the settings file,
    the Cloud's replies and downloaded documents.

    The framework's XmlDocument trusts its input: it reads past its buffer on a cut-off character
    reference, loops for ever on a processing instruction followed by text inside an element, and
    recurses once per nesting level. So a document is checked first and handed to it only when it is
    plain: at most maximumBytes long, valid UTF-8 without NUL, elements at most maximumDepth deep with
    matching valid names, no DOCTYPE or other declaration, no processing instruction after the XML
    declaration, every '&' a predefined entity or a reference to a legal character, and nothing but
    comments and white space around the one root element. */
class OutsideXml
{
public:
    static constexpr size_t maximumBytes = 4 * 1024 * 1024;
    static constexpr int maximumDepth = 8;

    /** The document's root element, or nullptr when the text is refused or does not parse. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

    /** The same for raw bytes, as read from a file; a leading UTF-8 byte-order mark is skipped. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& bytes);

    /** Why the bytes would be refused; empty when they pass the check. */
    static juce::String findFault (const char* data, size_t size);
};
