/*
 * Tests a strict XML reader for documents that come from outside the program. parse takes bytes or
 * a string and returns the root element or null, and for each refused case findFault must return a
 * non-empty description. The table lists documents that must be read, with their root tag, and
 * many that must be refused. The refused ones cover the size and depth limits, cut-off or
 * out-of-range references, bad UTF-8, DOCTYPE, unknown entities, and anything but white space and
 * comments after the root.
 */
#include <gtest/gtest.h>

#include "base/OutsideXml.h"
#include "support/CaseName.h"

namespace
{
struct XmlCase
{
    std::string name;
    std::string bytes;
    const char* rootTag; // nullptr when the document must be refused
};

// Builds depth nested <e> elements; 8 must be read and 9 refused, which places the depth limit
// between them.
std::string nested (int depth)
{
    std::string text;

    for (int i = 0; i < depth; ++i)
        text += "<e>";

    for (int i = 0; i < depth; ++i)
        text += "</e>";

    return text;
}

// Builds a document of exactly size bytes: 3 for the opening tag, the filler and 4 for the closing
// tag, so size must be at least 7.
std::string documentOfSize (size_t size)
{
    const std::string open = "<A>", close = "</A>";
    return open + std::string (size - open.size() - close.size(), 'x') + close;
}

// Readable cases come first, then refused ones; LastMegabyteByte and OneByteTooLarge sit exactly
// at maximumBytes and one byte past it.
const XmlCase cases[] = {
    { "PlainElement", "<FILELIST/>", "FILELIST" },
    { "DeclarationCommentsAndWhiteSpace", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c -->\n<A b='1' c = \"2\">t<!--x--></A>\n", "A" },
    { "ByteOrderMark", "\xef\xbb\xbf<A/>", "A" },
    { "PredefinedEntitiesAndReferences", "<A v=\"&lt;&amp;&gt;&quot;&apos;\">&#65;&#x1F600;&#xD7FF;</A>", "A" },
    { "CdataAndMultibyteText", "<A><![CDATA[<?&#x]]>\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80</A>", "A" },
    { "EightDeep", nested (8), "e" },
    { "LastMegabyteByte", documentOfSize (OutsideXml::maximumBytes), "A" },
    { "WhiteSpaceAndCommentsAfterTheRoot", "<A/>\r\n<!-- written by hand -->\n\t<!---->", "A" },
    { "AsTheFrameworkWritesIt", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<A>\r\n  <B c=\"1\"/>\r\n</A>\r\n", "A" },

    { "Empty", "", nullptr },
    { "NineDeep", nested (9), nullptr },
    { "NestedTwentyThousandDeep", nested (20000), nullptr },
    { "OneByteTooLarge", documentOfSize (OutsideXml::maximumBytes + 1), nullptr },
    { "CutOffHexReference", "<a>&#x", nullptr },
    { "CutOffDecimalReference", "<a>&#12", nullptr },
    { "CutOffReferenceInAttribute", "<a b=\"&#x", nullptr },
    { "ProcessingInstructionThenText", "<S><?" "?>W", nullptr },
    { "ProcessingInstructionInClosedElement", "<S><?pi?>W</S>", nullptr },
    { "InvalidUtf8AfterRoot", "<PROPERTIES>\xf7", nullptr },
    { "InvalidUtf8InAttribute", "<A b=\"\xc0\xaf\"/>", nullptr },
    { "EncodedSurrogate", "<A>\xed\xa0\x80</A>", nullptr },
    { "CutOffMultibyteCharacter", "<A>\xe2\x82</A>", nullptr },
    { "NulByte", std::string ("<A>\0</A>", 8), nullptr },
    { "Doctype", "<!DOCTYPE A [<!ENTITY e \"<B/>\">]><A>&e;</A>", nullptr },
    { "UnknownEntity", "<A>&nbsp;</A>", nullptr },
    { "ReferenceToNul", "<A>&#0;</A>", nullptr },
    { "ReferenceBeyondUnicode", "<A>&#x110000;</A>", nullptr },
    { "ReferenceToSurrogate", "<A b=\"&#55296;\"/>", nullptr },
    { "TooManyReferenceDigits", "<A>&#x0000041;</A>", nullptr },
    { "AmpersandWithoutEntity", "<A>a & b</A>", nullptr },
    { "MismatchedClosingTag", "<A><B></A></B>", nullptr },
    { "UnterminatedDocument", "<FILELIST><FILE ID=\"1\">", nullptr },
    { "UnterminatedComment", "<A><!-- </A>", nullptr },
    { "CommentEndSharingItsDashes", "<!--><A/><!--><1/>", nullptr },
    { "TextBeforeRoot", "x<A/>", nullptr },
    { "SecondRootElement", "<A/><B/>", nullptr },
    { "TextAfterTheRoot", "<A/>junk", nullptr },
    { "ProcessingInstructionAfterTheRoot", "<A/><?pi x?>", nullptr },
    { "ReferenceAfterTheRoot", "<A></A>&amp;", nullptr },
    { "CdataAfterTheRoot", "<A/><![CDATA[x]]>", nullptr },
    { "CutOffAfterTheRoot", "<A/><?pi?><B>&#x", nullptr },
    { "UnterminatedCommentAfterTheRoot", "<A/><!-- ", nullptr },
    { "SpaceAfterOpeningBracket", "< A/>", nullptr },
    { "NameStartingWithDigit", "<1A/>", nullptr },
    { "AttributeWithoutQuotes", "<A b=1/>", nullptr },
    { "AttributeWithoutValue", "<A b/>", nullptr },
    { "AttributesWithoutSpace", "<A b=\"1\"c=\"2\"/>", nullptr },
    { "LessThanInAttribute", "<A b=\"<\"/>", nullptr },
};

class OutsideXmlReader : public ::testing::TestWithParam<XmlCase> {};

TEST_P (OutsideXmlReader, ReadsPlainDocumentsAndRefusesTheRest)
{
    const auto& param = GetParam();
    // The explicit length keeps the embedded NUL of the NulByte case, which a C string would cut
    // off.
    const juce::MemoryBlock bytes (param.bytes.data(), param.bytes.size());
    const auto root = OutsideXml::parse (bytes);

    if (param.rootTag == nullptr)
    {
        EXPECT_EQ (root, nullptr);
        // findFault takes the raw pointer and length and must agree with parse by naming a fault.
        EXPECT_NE (OutsideXml::findFault (param.bytes.data(), param.bytes.size()), "");
        return;
    }

    ASSERT_NE (root, nullptr) << OutsideXml::findFault (param.bytes.data(), param.bytes.size());
    EXPECT_EQ (root->getTagName(), param.rootTag);

    // Only documents under 1000 bytes are also read through the juce::String overload, which
    // leaves out the maximum-size case.
    if (param.bytes.size() < 1000)
    {
        EXPECT_NE (OutsideXml::parse (juce::String::fromUTF8 (param.bytes.data(), (int) param.bytes.size())), nullptr)
            << "a text reads as its bytes do";
    }
}

// CaseName supplies each instance's name.
INSTANTIATE_TEST_SUITE_P (Cases, OutsideXmlReader, ::testing::ValuesIn (cases), CaseName());

TEST (OutsideXmlDocument, KeepsTextAttributesAndChildren)
{
    // References and CDATA are decoded: &amp; becomes &, the hex reference becomes a four-byte
    // UTF-8 character, and &lt; together with the CDATA section gives "x < y & ".
    const auto root = OutsideXml::parse (juce::String::fromUTF8 (
        "<L n=\"a&amp;b\"><I v='&#x1F600;'/><I>x &lt; y<![CDATA[ & ]]></I></L>"));

    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getStringAttribute ("n"), "a&b");
    ASSERT_EQ (root->getNumChildElements(), 2);
    EXPECT_EQ (root->getChildElement (0)->getStringAttribute ("v"), juce::String::fromUTF8 ("\xf0\x9f\x98\x80"));
    EXPECT_EQ (root->getChildElement (1)->getAllSubText(), "x < y & ");
}
} // namespace
