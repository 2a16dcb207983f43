#include "device/SettingsFileCheck.h"

#include "base/OutsideXml.h"

#include <string_view>

namespace
{
constexpr std::string_view byteOrderMark { "\xef\xbb\xbf" };

/** Where the root element's start tag ends, just past its '>', in a document that has passed
    OutsideXml's check: past the declaration, comments and white space, then to the first '>' that
    is not inside an attribute value. */
size_t endOfRootStartTag (std::string_view text)
{
    size_t pos = text.substr (0, byteOrderMark.size()) == byteOrderMark ? byteOrderMark.size() : 0;

    for (;;)
    {
        pos = text.find_first_not_of (" \t\r\n", pos);

        if (pos == std::string_view::npos)
            return text.size();

        const auto rest = text.substr (pos);
        const auto closing = rest.substr (0, 4) == "<!--" ? std::string_view ("-->")
                           : rest.substr (0, 2) == "<?"   ? std::string_view ("?>")
                                                          : std::string_view();

        if (closing.empty())
            break;

        const auto end = text.find (closing, pos);

        if (end == std::string_view::npos)
            return text.size();

        pos = end + closing.size();
    }

    char quote = 0;

    for (; pos < text.size(); ++pos)
    {
        const auto c = text[pos];

        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
        {
            quote = c;
        }
        else if (c == '>')
        {
            return pos + 1;
        }
    }

    return text.size();
}
} // namespace

juce::String SettingsFileCheck::findFault (const char* data, size_t size)
{
    const auto root = OutsideXml::parse (juce::MemoryBlock (data, size));

    if (root == nullptr)
        return "not plain XML";

    // The framework finds its tags ignoring letter case but asserts on any other case than its own,
    // which is the only one the editor writes.
    if (root->getTagName() != "PROPERTIES")
        return "root element is not PROPERTIES";

    for (auto* child : root->getChildIterator())
        if (child->getTagName() != "VALUE" && child->getTagName().equalsIgnoreCase ("VALUE"))
            return "a VALUE element written \"" + child->getTagName() + "\"";

    if (endOfRootStartTag ({ data, size }) > frameworkPeekBytes)
        return "root start tag ends past the first " + juce::String ((int) frameworkPeekBytes) + " bytes";

    return {};
}
