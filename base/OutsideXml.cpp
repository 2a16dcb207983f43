/*
 * Checks a byte buffer before the framework's XML parser sees it, and names the first fault.
 * Checks run in order: empty, over maximumBytes, strict UTF-8, then a single walk by
 * PlainXmlCheck. That walk covers the optional declaration, comments, one root element with
 * matching close tags, quoted attributes and references. After the root only white space and
 * comments may follow. parse removes a UTF-8 byte order mark, refuses any fault by returning
 * nullptr, and only then parses.
 */
#include "base/OutsideXml.h"

#include <cstring>

namespace
{
bool isLegalCharacter (juce::uint32 c)
{
    // Legal means not NUL, at most U+10FFFF, not a surrogate, and neither U+FFFE nor U+FFFF.
    return c != 0 && c <= 0x10ffff && (c < 0xd800 || c > 0xdfff) && c != 0xfffe && c != 0xffff;
}

/** Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF, no NUL. */
bool isValidUtf8 (const juce::uint8* bytes, size_t size)
{
    size_t i = 0;

    while (i < size)
    {
        const auto lead = bytes[i];

        if (lead < 0x80)
        {
            if (lead == 0)
                return false;

            ++i;
            continue;
        }

        int length = 0;
        juce::uint32 c = 0;

        // 0xC0 and 0xC1 could only begin overlong two-byte forms, and leads from 0xF5 up would go
        // past U+10FFFF. The lead byte supplies the top payload bits.
        if (lead >= 0xc2 && lead <= 0xdf)      { length = 2; c = lead & 0x1fu; }
        else if (lead >= 0xe0 && lead <= 0xef) { length = 3; c = lead & 0x0fu; }
        else if (lead >= 0xf0 && lead <= 0xf4) { length = 4; c = lead & 0x07u; }
        else                                   return false;

        // A sequence cut off by the end of the buffer is invalid.
        if (size - i < (size_t) length)
            return false;

        for (int k = 1; k < length; ++k)
        {
            const auto next = bytes[i + (size_t) k];

            // Each continuation byte must look like 10xxxxxx and adds six bits.
            if ((next & 0xc0) != 0x80)
                return false;

            c = (c << 6) | (next & 0x3fu);
        }

        // This is the smallest code point for each length. E0 80 80 decodes to 0, which is below
        // 0x800, so this overlong form is refused. ED A0 80 decodes to 0xD800, a surrogate, and is
        // refused as well.
        const juce::uint32 smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };

        if (c < smallest[length] || ! isLegalCharacter (c))
            return false;

        i += (size_t) length;
    }

    return true;
}

/** Walks the document once, the way the framework's parser will, and names the first thing that is
    not plain XML. Structural characters are all ASCII, so the walk is over bytes. */
class PlainXmlCheck
{
public:
    PlainXmlCheck (const char* d, size_t n) : data (d), size (n) {}

    juce::String findFault()
    {
        skipWhiteSpace();

        // The declaration is accepted only at the start, after white space; its contents are
        // skipped up to "?>" without being checked.
        if (startsWith ("<?xml"))
        {
            if (! skipPast ("?>"))
                return "unterminated XML declaration";
        }

        while (pos < size)
        {
            if (data[pos] == '<')
            {
                const auto fault = readMarkup();

                if (fault.isNotEmpty())
                    return fault;

                // Once the root element has closed, only the part after it is still checked.
                if (rootClosed)
                    return findFaultAfterRoot();
            }
            else if (data[pos] == '&')
            {
                // A reference before the root is refused; inside the root it must be one of the
                // known forms.
                if (depth == 0 || ! readReference())
                    return "bad entity or character reference";
            }
            else
            {
                if (depth == 0 && ! juce::CharacterFunctions::isWhitespace (data[pos]))
                    return "text outside the root element";

                ++pos;
            }
        }

        // The end was reached with the root still open or never opened, as with only a declaration
        // or comments.
        return "unterminated document";
    }

private:
    /** The framework's parser stops at the end of the root element; what follows may only be white
        space and comments, so that a document is one root element and nothing more. */
    juce::String findFaultAfterRoot()
    {
        for (;;)
        {
            skipWhiteSpace();

            // Reaching the end after the root and any comments means no fault.
            if (pos >= size)
                return {};

            if (! startsWith ("<!--"))
                return "content after the root element";

            pos += 4;

            if (! skipPast ("-->"))
                return "unterminated comment";
        }
    }

    juce::String readMarkup()
    {
        // The parser looks for the end after the opening "<!--", so "<!-->" does not end a comment.
        if (startsWith ("<!--"))
        {
            pos += 4;
            return skipPast ("-->") ? juce::String() : "unterminated comment";
        }

        if (startsWith ("<![CDATA["))
        {
            // CDATA before the root counts as text outside the root element.
            if (depth == 0)
                return "text outside the root element";

            return skipPast ("]]>") ? juce::String() : "unterminated CDATA section";
        }

        // All other "<!" forms are refused, so no DTD can bring in entities.
        if (startsWith ("<!"))
            return "DOCTYPE or other declaration";

        if (startsWith ("<?"))
            return "processing instruction";

        if (startsWith ("</"))
            return readCloseTag();

        return readOpenTag();
    }

    juce::String readOpenTag()
    {
        ++pos;
        const auto name = readName();

        if (! juce::XmlElement::isValidXmlName (name))
            return "bad element name";

        for (;;)
        {
            // An attribute needs white space before it: in <a b="1"c="2"> the c has none and
            // fails.
            const auto hadSpace = skipWhiteSpace();

            if (startsWith ("/>"))
            {
                pos += 2;
                // A self-closing tag at depth 0 is the whole root: <root/> ends the document.
                rootClosed = depth == 0;
                return {};
            }

            if (startsWith (">"))
            {
                ++pos;

                if (++depth > OutsideXml::maximumDepth)
                    return "nested too deeply";

                openNames.add (name);
                return {};
            }

            if (! hadSpace || ! readAttribute())
                return "bad attribute in " + name;
        }
    }

    juce::String readCloseTag()
    {
        pos += 2;
        const auto name = readName();
        skipWhiteSpace();

        // A close tag must name the innermost open element: <a><b></a> fails because the innermost
        // open name is b.
        if (depth == 0 || name != openNames[depth - 1] || ! startsWith (">"))
            return "unmatched closing tag";

        ++pos;
        openNames.remove (--depth);
        rootClosed = depth == 0;
        return {};
    }

    bool readAttribute()
    {
        if (! juce::XmlElement::isValidXmlName (readName()))
            return false;

        skipWhiteSpace();

        if (! startsWith ("="))
            return false;

        ++pos;
        skipWhiteSpace();

        // A value must be quoted with " or '.
        if (pos >= size || (data[pos] != '"' && data[pos] != '\''))
            return false;

        const auto quote = data[pos++];

        while (pos < size && data[pos] != quote)
        {
            // A literal "<" in a value is refused, and each "&" must start a valid reference.
            if (data[pos] == '<')
                return false;

            if (data[pos] == '&')
            {
                if (! readReference())
                    return false;
            }
            else
            {
                ++pos;
            }
        }

        // The closing quote was never found.
        if (pos >= size)
            return false;

        ++pos;
        return true;
    }

    /** An entity the parser knows without a DTD, or a numeric reference to a legal character. */
    bool readReference()
    {
        for (auto* entity : { "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" })
        {
            if (startsWith (entity))
            {
                pos += std::strlen (entity);
                return true;
            }
        }

        if (! startsWith ("&#"))
            return false;

        pos += 2;
        // Only a lowercase x is taken: in "&#X41;" the X is not a hex digit, so it fails.
        const auto hex = pos < size && data[pos] == 'x';
        pos += hex ? 1 : 0;

        const auto base = hex ? 16u : 10u;
        // Six hex or seven decimal digits reach past U+10FFFF, and neither limit can overflow the
        // 32-bit value.
        const auto maximumDigits = hex ? 6 : 7;
        juce::uint32 value = 0;
        int digits = 0;

        for (; pos < size && data[pos] != ';'; ++pos)
        {
            const auto digit = juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (juce::uint8) data[pos]);

            // In decimal, a to f have values of 10 or more and are refused.
            if (digit < 0 || (juce::uint32) digit >= base || ++digits > maximumDigits)
                return false;

            value = value * base + (juce::uint32) digit;
        }

        // A reference fails when no ";" is found, when there are no digits ("&#;"), or when it
        // names an illegal character such as "&#0;".
        if (pos >= size || digits == 0 || ! isLegalCharacter (value))
            return false;

        ++pos;
        return true;
    }

    /** Up to the next white space or tag punctuation; the caller checks it is a valid name. */
    juce::String readName()
    {
        const auto start = pos;

        while (pos < size && ! juce::CharacterFunctions::isWhitespace (data[pos])
               && std::strchr ("/>=<&\"'", data[pos]) == nullptr)
            ++pos;

        // The bytes were already checked as valid UTF-8 before the walk.
        return juce::String::fromUTF8 (data + start, (int) (pos - start));
    }

    bool skipWhiteSpace()
    {
        const auto start = pos;

        while (pos < size && juce::CharacterFunctions::isWhitespace (data[pos]))
            ++pos;

        return pos > start;
    }

    bool startsWith (const char* text) const
    {
        const auto length = std::strlen (text);
        // Compares only when enough bytes remain from pos.
        return size - pos >= length && std::memcmp (data + pos, text, length) == 0;
    }

    bool skipPast (const char* terminator)
    {
        const auto length = std::strlen (terminator);

        // When the terminator is not found, pos stays where it was.
        for (auto i = pos; i + length <= size; ++i)
        {
            if (std::memcmp (data + i, terminator, length) == 0)
            {
                pos = i + length;
                return true;
            }
        }

        return false;
    }

    const char* data;
    size_t size;
    size_t pos = 0;
    int depth = 0;
    bool rootClosed = false;
    juce::StringArray openNames;
};

const char* skipByteOrderMark (const char* data, size_t& size)
{
    if (size >= 3 && std::memcmp (data, "\xef\xbb\xbf", 3) == 0)
    {
        size -= 3;
        return data + 3;
    }

    return data;
}
} // namespace

juce::String OutsideXml::findFault (const char* data, size_t size)
{
    if (size == 0)
        return "empty";

    // Integer division: the limit is shown in whole megabytes.
    if (size > maximumBytes)
        return "larger than " + juce::String ((int) (maximumBytes / (1024 * 1024))) + " MB";

    if (! isValidUtf8 (reinterpret_cast<const juce::uint8*> (data), size))
        return "not valid UTF-8";

    return PlainXmlCheck (data, size).findFault();
}

std::unique_ptr<juce::XmlElement> OutsideXml::parse (const juce::MemoryBlock& bytes)
{
    auto size = bytes.getSize();
    const auto* data = skipByteOrderMark (static_cast<const char*> (bytes.getData()), size);

    // The reason for a fault is not passed on; the caller only sees nullptr.
    if (findFault (data, size).isNotEmpty())
        return nullptr;

    return juce::parseXML (juce::String::fromUTF8 (data, (int) size));
}

std::unique_ptr<juce::XmlElement> OutsideXml::parse (const juce::String& text)
{
    const auto* utf8 = text.toRawUTF8();
    // A text starting with U+FEFF gives the bytes of a byte order mark, which the byte overload
    // then removes.
    return parse (juce::MemoryBlock (utf8, text.getNumBytesAsUTF8()));
}
