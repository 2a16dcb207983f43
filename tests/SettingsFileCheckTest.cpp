/*
 * Checks SettingsFileCheck::findFault, which gives an empty string for settings bytes the
 * framework can read and a fault description otherwise. Hand-made cases cover byte-order marks,
 * cut-off files, other roots and letter cases, UTF-16 and the framework's binary forms. Two
 * further tests save real files through juce::PropertiesFile in XML form. Every such file must
 * pass, and every prefix of one that stops before its closing root tag must be refused.
 */
#include <gtest/gtest.h>

#include <juce_data_structures/juce_data_structures.h>

#include "device/SettingsFileCheck.h"
#include "support/CaseName.h"
#include "support/TemporaryFolder.h"

namespace
{
std::string bytesOf (const juce::MemoryBlock& block)
{
    return { static_cast<const char*> (block.getData()), block.getSize() };
}

/** A settings file exactly as the framework writes it in the editor's format. */
std::string writtenByTheFramework (const std::vector<std::pair<juce::String, juce::String>>& values)
{
    testing_support::TemporaryFolder folder;
    // Stored as XML with the values set one by one. The bytes returned are the saved file as read
    // back from disk.
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    juce::PropertiesFile file (folder.get().getChildFile ("QuorixEditor.globals"), options);

    for (const auto& [key, value] : values)
        file.setValue (key, value);

    EXPECT_TRUE (file.save());
    juce::MemoryBlock bytes;
    EXPECT_TRUE (file.getFile().loadFileAsData (bytes));
    return bytesOf (bytes);
}

/** The framework's binary form: magic, a count, then that many key and value texts. */
std::string binaryForm (const char* magic, juce::uint32 count, const std::string& entries)
{
    juce::MemoryOutputStream out;
    // writeInt writes the count in little-endian order after the four magic bytes.
    out.write (magic, 4);
    out.writeInt ((int) count);
    out.write (entries.data(), entries.size());
    return bytesOf (out.getMemoryBlock());
}

/** A file whose root start tag, with an attribute padded to fit, ends just past byte `end`. */
std::string withRootStartTagEndingAt (size_t end)
{
    const std::string start = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES note=\"";
    // The padding leaves room for the closing quote and the >, so these are the last two of the
    // first end bytes: with end 100, the > is byte 99 counting from 0.
    return start + std::string (end - start.size() - 2, 'x') + "\"><VALUE name=\"KeyboardMidiInput\" val=\"Keys\"/></PROPERTIES>";
}

struct FileCase
{
    std::string name;
    std::string bytes;
    bool readable;
};

void PrintTo (const FileCase& c, std::ostream* os) { *os << c.name; }

// A root start tag longer than frameworkPeekBytes is refused; at exactly that length it passes.
// Every case given as a character array with zeros in it, such as Utf16, is built with an explicit
// length, so its zero bytes stay in the string.
const FileCase fileCases[] = {
    { "ByteOrderMark", "\xef\xbb\xbf<PROPERTIES/>", true },
    { "RootStartTagEndsAtTheFrameworksFirstRead", withRootStartTagEndingAt (SettingsFileCheck::frameworkPeekBytes), true },
    { "RootStartTagEndsPastTheFrameworksFirstRead", withRootStartTagEndingAt (SettingsFileCheck::frameworkPeekBytes + 1), false },
    { "LongValueInsideTheRoot", "<PROPERTIES><VALUE name=\"a\" val=\"" + std::string (20000, 'v') + "\"/></PROPERTIES>", true },
    { "Empty", "", false },
    { "InvalidUtf8AfterTheRoot", "<PROPERTIES>\xf7", false },
    { "ProcessingInstructionThenText", "<PROPERTIES><?" "?>W", false },
    { "CutShortInsideAValue", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  <VALUE name=\"KeyboardMidiInput\" val=\"Sim Key", false },
    { "CutShortBeforeTheRootEnds", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  <VALUE name=\"KeyboardMidiInput\" val=\"Sim Keyboard\"/>\n", false },
    { "CutShortInTheDeclaration", "<?xml vers", false },
    { "AnotherRootElement", "<SETTINGS><VALUE name=\"a\" val=\"b\"/></SETTINGS>", false },
    { "RootInOtherLetterCase", "<properties><VALUE name=\"a\" val=\"b\"/></properties>", false },
    { "ValueInOtherLetterCase", "<PROPERTIES><VALUE name=\"a\" val=\"b\"/><Value name=\"c\" val=\"d\"/></PROPERTIES>", false },
    { "OtherElementsBesideTheValues", "<PROPERTIES><VALUES/><note/><VALUE name=\"a\" val=\"b\"/></PROPERTIES>", true },
    { "SecondRootElement", "<PROPERTIES/><PROPERTIES><VALUE name=\"a\" val=\"b\"/></PROPERTIES>", false },
    { "Utf16", std::string ("\xff\xfe<\0P\0/\0>\0", 10), false },
    { "BinaryImpossibleCount", binaryForm ("PROP", 0x80000000u, std::string ("k\0v\0", 4)), false },
    { "BinaryPlausibleCount", binaryForm ("PROP", 1, std::string ("k\0v\0", 4)), false },
    { "CompressedBinary", binaryForm ("CPRP", 0, {}), false },
    { "CutOffCharacterReference", "<PROPERTIES><VALUE name=\"a\" val=\"&#x", false },
};

class SettingsFileBytes : public ::testing::TestWithParam<FileCase> {};

TEST_P (SettingsFileBytes, OnlyAFileTheFrameworkCanReadSafelyPasses)
{
    const auto& c = GetParam();
    // The size is passed explicitly, so embedded zero bytes and the empty case reach the check as
    // they are.
    const auto fault = SettingsFileCheck::findFault (c.bytes.data(), c.bytes.size());

    // An empty fault means readable. The fault text is printed when the expectation fails.
    EXPECT_EQ (fault.isEmpty(), c.readable) << fault;
}

INSTANTIATE_TEST_SUITE_P (Files, SettingsFileBytes, ::testing::ValuesIn (fileCases), CaseName());

TEST (SettingsFileBytes, EveryFileTheFrameworkWritesPasses)
{
    // The sets cover no values at all, non-Latin text with quotes, angle brackets, an ampersand
    // and a newline, and a 20000-character value. Each must pass in the form the framework writes
    // it.
    const std::vector<std::pair<juce::String, juce::String>> contents[] = {
        {},
        { { "KeyboardMidiInput", "Sim Keyboard" } },
        { { "WindowTheme", "dark" }, { "KeyboardMidiInput", juce::String::fromUTF8 ("Клавиши \"1\" <&>\n") } },
        { { "KeyboardMidiInput", juce::String::repeatedString ("x", 20000) } },
    };

    for (const auto& values : contents)
    {
        const auto bytes = writtenByTheFramework (values);
        EXPECT_EQ (SettingsFileCheck::findFault (bytes.data(), bytes.size()), "") << bytes;
    }
}

TEST (SettingsFileBytes, AFileTheFrameworkWroteIsRefusedWhenCutShortAnywhereBeforeItsEnd)
{
    const auto whole = writtenByTheFramework ({ { "KeyboardMidiInput", "Sim Keyboard" }, { "WindowTheme", "dark" } });
    // The index just past the closing root tag. Bytes the framework writes after it are left out
    // of the loop.
    const auto end = whole.rfind ("</PROPERTIES>") + std::string ("</PROPERTIES>").size();

    // Every length from zero up to one short of end is refused. The next check shows that a cut
    // exactly at end passes.
    for (size_t length = 0; length < end; ++length)
        EXPECT_FALSE (SettingsFileCheck::findFault (whole.data(), length).isEmpty()) << "cut at " << length;

    EXPECT_TRUE (SettingsFileCheck::findFault (whole.data(), end).isEmpty());
}
} // namespace
