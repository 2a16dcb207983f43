/*
 * Checks the program document both ways: ProgramXml::write turns a sound name and parameters into
 * XML text, and ProgramXml::read turns text back into an optional program whose entries keep
 * document order. ProgramXml::dataByteFor then clamps and truncates a read value to a data byte.
 * Number reading is compared with juce::String::getDoubleValue, apart from exponents too large for
 * it. The fixture tests drive the editor against a SimulatedSession: createProgramXml writes the
 * current sound and every parameter, and applyProgramXml selects the sound before it sends the
 * values in document order.
 */
#include <gtest/gtest.h>

#include "device/pages/ProgramXml.h"
#include "tests/support/CaseName.h"
#include "tests/support/ModuleMessages.h"
#include "tests/support/SimulatedSession.h"

namespace
{
using namespace module_messages;
using testing_support::SimulatedSession;

DeviceParameter parameterNamed (const juce::String& name, int value)
{
    DeviceParameter p;
    p.name = name;
    p.value = value;
    return p;
}

TEST (ProgramXmlText, IsTheFrameworksDefaultXmlFormatByteForByte)
{
    // The name holds quotes, an ampersand and angle brackets, so the expected text shows each of
    // them as an entity.
    const auto text = ProgramXml::write ("Warm \"Pad\" & <Co>", { parameterNamed ("veq_vol", 64), parameterNamed ("kr4_p00", 8) });

    // Lines end in CR LF and children are indented two spaces; the sound element comes first, then
    // the parameters in the order passed.
    EXPECT_EQ (text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                     "\r\n"
                     "<QuorixProgramXML>\r\n"
                     "  <SND Name=\"Warm &quot;Pad&quot; &amp; &lt;Co&gt;\"/>\r\n"
                     "  <PRM Name=\"veq_vol\" Value=\"64\"/>\r\n"
                     "  <PRM Name=\"kr4_p00\" Value=\"8\"/>\r\n"
                     "</QuorixProgramXML>\r\n");
}

TEST (ProgramXmlText, ReadsBackWhatItWrites)
{
    const auto program = ProgramXml::read (ProgramXml::write ("S", { parameterNamed ("zz1_vol", 64) }));

    ASSERT_TRUE (program.has_value());
    EXPECT_EQ (program->soundName, "S");
    ASSERT_EQ (program->entries.size(), 2) << "the sound element counts as an entry";
    // Index 1, since index 0 is the SND element.
    EXPECT_EQ (program->entries[1].name, "zz1_vol");
    EXPECT_EQ (program->entries[1].value, 64.0);
}

// One document, whether read must accept it, the expected sound name and one expected value per
// entry; nullopt marks a value that has no data byte.
struct ReadCase
{
    const char* name;
    const char* text;
    bool readable;
    const char* soundName;
    std::vector<std::optional<double>> values;
};

class ProgramXmlReading : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P (ProgramXmlReading, FindsTheSoundAndReadsEveryValue)
{
    const auto& c = GetParam();
    const auto program = ProgramXml::read (c.text);

    // A refused document must come back empty, and only accepted ones go on to the checks below.
    ASSERT_EQ (program.has_value(), c.readable);

    if (! program)
        return;

    EXPECT_EQ (program->soundName, c.soundName);
    ASSERT_EQ ((size_t) program->entries.size(), c.values.size());

    for (size_t i = 0; i < c.values.size(); ++i)
        EXPECT_EQ (program->entries[(int) i].value, c.values[i]) << i;
}

// The first element named SND, in any letter case and under any root, gives the sound. It stays
// among the entries where it stands, so lowerCaseSoundAnyRoot reads {1.0, 0.0}, and a later SND is
// a plain entry. A missing Name reads as empty and a missing Value as 0.
INSTANTIATE_TEST_SUITE_P (Documents, ProgramXmlReading, ::testing::Values (
    ReadCase { "empty", "", false, "", {} },
    ReadCase { "notXml", "QuorixProgramXML", false, "", {} },
    ReadCase { "noSoundElement", "<P><PRM Name=\"a\" Value=\"1\"/></P>", false, "", {} },
    ReadCase { "lowerCaseSoundAnyRoot", "<other><PRM Name=\"a\" Value=\"1\"/><snd Name=\"X\"/></other>", true, "X", { 1.0, 0.0 } },
    ReadCase { "secondSoundIsAnEntry", "<P><SND Name=\"A\"/><SND Name=\"B\" Value=\"3\"/></P>", true, "A", { 0.0, 3.0 } },
    ReadCase { "missingNameAndValue", "<P><SND/><PRM/></P>", true, "", { 0.0, 0.0 } },
    ReadCase { "fractionAndNegative", "<P><SND/><PRM Value=\"12.9\"/><PRM Value=\" -4 \"/></P>", true, "", { 0.0, 12.9, -4.0 } },
    // Read as the framework reads a number; NaN stands for no data byte.
    ReadCase { "notNumbers", "<P><SND/><PRM Value=\"ten\"/><PRM Value=\"12abc\"/><PRM Value=\"nan\"/><PRM Value=\"\"/>"
                             "<PRM Value=\"-inf\"/></P>",
               true, "", { 0.0, 0.0, 12.0, std::nullopt, 0.0, -std::numeric_limits<double>::infinity() } },
    ReadCase { "deepNestingRefused", "<a><b><c><d><e><f><g><h><i><j><SND/></j></i></h></g></f></e></d></c></b></a>", false, "", {} },
    ReadCase { "processingInstructionInsideRefused", "<P><SND/><?" "?>W</P>", false, "", {} }),
    CaseName());

/** The entry read from a document whose one parameter carries value as its "Value". */
std::optional<double> readValue (const juce::String& value)
{
    // One SND then one PRM, so an accepted read has exactly two entries, with the value at index
    // 1.
    const auto program = ProgramXml::read ("<P><SND/><PRM Value=\"" + value + "\"/></P>");

    if (! program || program->entries.size() != 2)
    {
        ADD_FAILURE() << "the document was not read";
        return std::nullopt;
    }

    return program->entries[1].value;
}

// Every form the framework's reader takes gives the number it gives; exponents it would overflow
// on give infinity or 0, which the data byte then holds to the parameter's range.
TEST (ProgramXmlValue, IsReadAsTheFrameworkReadsANumberWithoutItsOverflow)
{
    const auto inf = std::numeric_limits<double>::infinity();

    // Signs, leading blanks, trailing text, hex-looking, partial and empty forms must all match
    // getDoubleValue on the same text.
    for (const auto* value : { "64", "+64", "-7", "12.9", ".5", "-.25", "1e2", "1.5E+1", "2500e-2", "  \t 42",
                               "9 dB", "3.4.5", "0x1F", "1e", "-e5", "007", "1e22", "1e309", "-1e400", "1e-400",
                               "inf", "-INF", "+Infinity", "in", "n", "x12", "", "-" })
    {
        EXPECT_EQ (readValue (value), juce::String (value).getDoubleValue()) << value;
    }

    // dataByte is what dataByteFor gives for read with a maximum of 127; it goes unchecked where
    // read is nullopt.
    struct Case { const char* value; std::optional<double> read; int dataByte; };
    // For example, " 64e-00000000000000000001" is 64 × 10^-1 = 6.4, which truncates to byte 6; a
    // zero mantissa gives 0 whatever its exponent.
    const Case overflowing[] {
        { "1e9999999999", inf, 127 },
        { "-1e9999999999", -inf, 0 },
        { "1e-9999999999", 0.0, 0 },
        { "5e+18446744073709551616", inf, 127 },
        { "0.000e99999999999999999999", 0.0, 0 },
        { "0e400", 0.0, 0 },  // infinity to the framework, which judges by the exponent alone
        { " 64e-00000000000000000001", 6.4, 6 },
        { "nan", std::nullopt, 0 },
        { "-NaN(1)", std::nullopt, 0 },
    };

    for (const auto& c : overflowing)
    {
        EXPECT_EQ (readValue (c.value), c.read) << c.value;

        if (c.read)
        {
            EXPECT_EQ (ProgramXml::dataByteFor (*c.read, 127), c.dataByte) << c.value;
        }
    }

    // A long exponent is weighed against the places of the digits, however many a document holds.
    const auto zeros = juce::String::repeatedString ("0", 1500000);
    // With 1,500,000 zeros after the point this is 1e(5000000 − 1500001) = 1e3499999, past any
    // double, so it reads as infinity; the next one is 1e(1500000 − 5000000), so it reads as 0.
    EXPECT_EQ (readValue ("0." + zeros + "1e5000000"), inf);
    EXPECT_EQ (readValue ("1" + zeros + "e-5000000"), 0.0);
}

TEST (ProgramXmlDataByte, IsHeldToTheParametersRangeAndTruncated)
{
    // 12.9 truncates to 12, not 13; a value below 0 goes to 0 and one above the maximum goes to
    // the maximum.
    EXPECT_EQ (ProgramXml::dataByteFor (12.9, 127), 12);
    EXPECT_EQ (ProgramXml::dataByteFor (-4.0, 127), 0);
    EXPECT_EQ (ProgramXml::dataByteFor (200.0, 127), 127);
    EXPECT_EQ (ProgramXml::dataByteFor (9.0, 1), 1);
    EXPECT_EQ (ProgramXml::dataByteFor (1e300, 10), 10);
    EXPECT_EQ (ProgramXml::dataByteFor (5.0, -3), 0) << "a broken descriptor allows nothing above 0";
}

//==============================================================================
/** An editor connected to a simulated module with a few named parameters. */
class ProgramXmlWithModule : public ::testing::Test
{
protected:
    // Connects and downloads the fixture first, then clears the simulator's log so each test sees
    // only the messages it causes.
    void SetUp() override
    {
        session.connectAndDownload();
        session.sim.clearReceivedMessages();
    }

    // Sound 3 gets number 300, which differs from its position, and parameter 5 gets a maximum of
    // 10 so that clamping shows.
    static QuorixFixture fixture()
    {
        auto f = QuorixFixture::make (6, 8);
        f.sounds.getReference (3).name = "Warm Pad";
        f.sounds.getReference (3).number = 300;
        f.parameters.getReference (2).name = "zz1_vol";
        f.parameters.getReference (2).number = 2;
        f.parameters.getReference (5).name = "zz2_p00";
        f.parameters.getReference (5).number = 5;
        f.parameters.getReference (5).maxValue = 10;
        return f;
    }

    // The expected set-value frame is code 46 and mode 02, the number as its high and low 7 bits,
    // a 0, then the value; number 300 would give 2 and 44.
    static Bytes programValue (int number, int value)
    {
        return { 0xf0, 0x75, 0x26, 0x10, 0x46, 0x02, (juce::uint8) (number >> 7), (juce::uint8) (number & 0x7f),
                 0x00, (juce::uint8) value, 0xf7 };
    }

    SimulatedSession session { fixture() };
    MainComponentTestAccess& access = session.access;
};

TEST_F (ProgramXmlWithModule, TheCurrentSoundAndEveryValueAreWritten)
{
    access.setCurrentSound (300);
    access.parameters().getReference (2).value = 64;

    const auto text = session.editor.createProgramXml();
    const auto root = juce::parseXML (text);
    ASSERT_NE (root, nullptr);
    // The sound element plus one per parameter of the eight, in position order, so child 3 is
    // position 2.
    ASSERT_EQ (root->getNumChildElements(), 9);
    EXPECT_EQ (root->getChildElement (0)->getStringAttribute ("Name"), "Warm Pad");
    EXPECT_EQ (root->getChildElement (3)->getStringAttribute ("Name"), "zz1_vol");
    EXPECT_EQ (root->getChildElement (3)->getStringAttribute ("Value"), "64");

    // With no current sound (-1) the sound element is still written, with an empty Name.
    access.setCurrentSound (-1);
    EXPECT_TRUE (juce::parseXML (session.editor.createProgramXml())->getChildElement (0)->getStringAttribute ("Name").isEmpty());
}

TEST_F (ProgramXmlWithModule, ApplyingSelectsTheSoundThenSendsEachValueInDocumentOrder)
{
    session.editor.applyProgramXml ("<QuorixProgramXML><SND Name=\"Warm Pad\"/>"
                                    "<PRM Name=\"zz2_p00\" Value=\"99\"/>"    // held to its maximum of 10
                                    "<PRM Name=\"nobody\" Value=\"5\"/>"      // no such parameter
                                    "<PRM Name=\"zz1_vol\" Value=\"12.9\"/>"
                                    "<PRM Name=\"zz1_vol\" Value=\"-7\"/>"
                                    "<PRM Name=\"zz1_vol\" Value=\"9 dB\"/>"  // its leading number
                                    "<PRM Name=\"zz1_vol\" Value=\"loud\"/>"  // no number: 0
                                    "<PRM Name=\"zz1_vol\" Value=\"NaN\"/>"   // no data byte: skipped
                                    "</QuorixProgramXML>");

    // The select command carries 300 as 2 and 44. The seven PRM entries give five value frames,
    // because the unknown name and the NaN value send nothing.
    EXPECT_EQ (session.sentToModule(), (std::vector<Bytes> { command (0x36, 300 >> 7, 300 & 0x7f), programValue (5, 10),
                                                             programValue (2, 12), programValue (2, 0), programValue (2, 9),
                                                             programValue (2, 0) }));
    EXPECT_EQ (access.getProgress(), 1.0);
}

TEST_F (ProgramXmlWithModule, AnUnknownSoundSelectsNothingButTheValuesStillGo)
{
    // Only the select command is left out; the value frame still goes.
    session.editor.applyProgramXml ("<P><SND Name=\"warm pad\"/><PRM Name=\"zz1_vol\" Value=\"3\"/></P>");

    EXPECT_EQ (session.sentToModule(), (std::vector<Bytes> { programValue (2, 3) })) << "names match with their case";
}

TEST_F (ProgramXmlWithModule, ADocumentWithoutSoundOrOfAnotherTypeDoesNothing)
{
    // Without an SND element nothing is applied. The downloads below, one with first argument 2
    // and a known sound and one with empty text, send nothing either.
    session.editor.applyProgramXml ("<P><PRM Name=\"zz1_vol\" Value=\"3\"/></P>");
    session.editor.onCloudFileDownloaded (2, "<P><SND Name=\"Warm Pad\"/></P>");
    session.editor.onCloudFileDownloaded (1, {});

    EXPECT_TRUE (session.sentToModule().empty());
}

TEST_F (ProgramXmlWithModule, ProgressMovesOneEntryAtATimeAndEndsAtOneWhileDisconnected)
{
    // Values cycle through 0 to 127, each a valid data byte; together with the select command that
    // makes 401 frames.
    juce::String text ("<P><SND Name=\"Warm Pad\"/>");

    for (int i = 0; i < 400; ++i)
        text << "<PRM Name=\"zz1_vol\" Value=\"" << (i % 128) << "\"/>";

    session.editor.applyProgramXml (text + "</P>");
    EXPECT_EQ (session.sentToModule().size(), 401u);

    session.sim.clearReceivedMessages();
    access.setConnected (false);
    session.editor.applyProgramXml (text + "</P>");
    EXPECT_TRUE (session.sentToModule().empty());
    EXPECT_EQ (access.getProgress(), 1.0);
}
} // namespace
