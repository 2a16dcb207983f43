/*
 * Tests how the editor keeps its keyboard-input choice in a settings file. The tests cover
 * restoring the choice at startup, the delayed write and the write at quit, keys it does not know,
 * damaged files that are moved aside with a notice, and, on Linux, file and folder modes. The
 * SettingsFile fixture owns a temporary folder and a stepped simulator. Each test builds editors
 * with start() or startOnScreen(), acts through MainComponentTestAccess, and destroys the editor
 * to stand for quitting, then reads the file back with storedValue. The parameterised suites reuse
 * this fixture with tables of cases that PrintTo names.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"
#include "tests/support/FilePermissionsEnforced.h"
#include "tests/support/MainComponentTestAccess.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/sim/QuorixSimulator.h"

namespace
{
using Port = QuorixSimulator::Port;
using testing_support::pumpMessages;
using testing_support::pumpUntil;

// Simulator options with stepped delivery; the fixture and the folderless test both build their
// simulators from these.
QuorixSimulator::Options stepped()
{
    QuorixSimulator::Options options;
    options.delivery = QuorixSimulator::Delivery::stepped;
    return options;
}

// Chooser item ids count from 1 in the order the trailing comment gives, so the keyboard is 3 and
// the tests choose 1 for off.
constexpr int keyboardItemId = 3; // "OFF", the module's input, then the keyboard

/** A settings folder and a simulated module with its input and a keyboard; editors are made and
    destroyed as a user starts and quits the program. */
class SettingsFile : public ::testing::Test
{
protected:
    // Each call makes a new backend from the same simulator, so a restart sees the same ports; the
    // folder argument points the editor's settings at the temporary folder, and pumping lets the
    // chooser's selection land before the test reads or changes it.
    std::unique_ptr<MainComponent> start()
    {
        auto editor = std::make_unique<MainComponent> (sim.createBackend(), MainComponent::Startup::manual, folder.get());
        pumpMessages (20); // the chooser's selection is notified asynchronously
        return editor;
    }

    /** An editor on the desktop, where the dialogs show. */
    std::unique_ptr<MainComponent> startOnScreen()
    {
        auto editor = std::make_unique<MainComponent> (sim.createBackend(), MainComponent::Startup::manual, folder.get());
        MainComponentTestAccess (*editor).detachOpenGL();
        editor->addToDesktop (0);
        editor->setVisible (true);
        pumpMessages (20);
        return editor;
    }

    // Both paths come from the fixture's folder, so every test sees only its own file; kept() is
    // where a damaged file is moved aside.
    juce::File file() const { return folder.get().getChildFile ("QuorixEditor.globals"); }
    juce::File kept() const { return folder.get().getChildFile ("QuorixEditor.globals.damaged"); }

    /** The file as the framework writes it, with these keys and values. */
    void writeFile (const std::vector<std::pair<juce::String, juce::String>>& values)
    {
        // Builds a PROPERTIES root with one VALUE child per pair, using the name and val
        // attributes that storedValue parses back; ASSERT_TRUE inside a void helper returns only
        // from the helper, so a failed write stops this call but not the test.
        juce::XmlElement root ("PROPERTIES");
        for (const auto& [key, value] : values)
        {
            auto* e = root.createNewChildElement ("VALUE");
            e->setAttribute ("name", key);
            e->setAttribute ("val", value);
        }
        ASSERT_TRUE (root.writeTo (file()));
    }

    /** The value stored for a key in the file on disk; "<absent>" when the key or the file is missing. */
    juce::String storedValue (const juce::String& key) const
    {
        // parseXML yields null for a missing or unparsable file, which falls through to "<absent>"
        // just like a missing key; with duplicate keys the first VALUE wins.
        if (auto root = juce::parseXML (file()))
            for (auto* e : root->getChildWithTagNameIterator ("VALUE"))
                if (e->getStringAttribute ("name") == key)
                    return e->getStringAttribute ("val");

        return "<absent>";
    }

    static void choose (MainComponent& editor, int itemId)
    {
        // sendNotificationSync runs the chooser's change handling before setSelectedId returns, so
        // callers can act on the result without pumping.
        MainComponentTestAccess (editor).getKeyboardInputBox().setSelectedId (itemId, juce::sendNotificationSync);
    }

    // Declared before sim, so it is built first and destroyed last.
    testing_support::TemporaryFolder folder;
    QuorixSimulator sim { stepped() };
};

// The folder is the platform's per-user application data directory plus a fixed two-level
// subfolder; a default-constructed editor keeps its settings there, and getSettingsFolder reports
// that path with a trailing separator.
TEST (SettingsFileLocation, TheApplicationsFileLivesInTheUsersApplicationDataFolder)
{
    const auto expectedFolder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                    .getChildFile ("Tarnowell/QuorixEditor");
    EXPECT_EQ (MainComponent::userSettingsFolder(), expectedFolder);

    MainComponent editor;
    MainComponentTestAccess access (editor);

    ASSERT_NE (access.getSettings(), nullptr);
    EXPECT_EQ (access.getSettings()->getFile(), expectedFolder.getChildFile ("QuorixEditor.globals"));
    EXPECT_EQ (access.getSettingsFolder(), expectedFolder.getFullPathName() + juce::File::getSeparatorString());
}

// The constructor without a folder argument leaves the editor with no settings object at all.
TEST (SettingsFileLocation, AnEditorGivenNoFolderKeepsNoSettings)
{
    QuorixSimulator sim (stepped());
    MainComponent editor (sim.createBackend(), MainComponent::Startup::manual);

    EXPECT_EQ (MainComponentTestAccess (editor).getSettings(), nullptr);
}

// The inner scope ends the first editor, which must flush the choice at quit. The second start
// must reselect and open only the keyboard; because the restored value equals the stored one,
// nothing is marked for saving and the second quit leaves the modification time unchanged.
TEST_F (SettingsFile, TheKeyboardChoiceSurvivesARestart)
{
    {
        auto editor = start();
        choose (*editor, keyboardItemId);
    }

    EXPECT_EQ (storedValue ("KeyboardMidiInput"), "Sim Keyboard");
    const auto modifiedBeforeRestart = file().getLastModificationTime();

    auto editor = start();
    MainComponentTestAccess access (*editor);

    EXPECT_EQ (access.getKeyboardInputBox().getSelectedId(), keyboardItemId);
    EXPECT_EQ (access.getKeyboardInputBox().getText(), "Sim Keyboard");
    EXPECT_EQ (sim.getOpenInputs(), juce::StringArray (QuorixSimulator::keyboardInput.identifier));
    EXPECT_TRUE (sim.isInputStarted (QuorixSimulator::keyboardInput.identifier));
    EXPECT_FALSE (access.getSettings()->needsToBeSaved()) << "restoring stores nothing new";

    editor.reset();
    EXPECT_EQ (file().getLastModificationTime(), modifiedBeforeRestart);
}

// The 2900 to 4000 ms window allows for timer jitter and pumping granularity around a write due
// about three seconds after the change; pumpUntil gives up at 5000 ms.
TEST_F (SettingsFile, AChangeIsWrittenAboutThreeSecondsLater)
{
    auto editor = start();
    const auto changed = juce::Time::getMillisecondCounter();
    choose (*editor, keyboardItemId);

    ASSERT_TRUE (pumpUntil ([this] { return file().existsAsFile(); }, 5000));
    const auto delay = juce::Time::getMillisecondCounter() - changed;

    EXPECT_GE (delay, 2900u);
    EXPECT_LE (delay, 4000u);
    EXPECT_EQ (storedValue ("KeyboardMidiInput"), "Sim Keyboard");
}

// The file starts out holding the keyboard, and choosing off changes it to an empty value;
// destroying the editor at once, well inside the delay, must still write the empty string and not
// leave the old name.
TEST_F (SettingsFile, QuittingWithinTheDelayStillWritesTheChange)
{
    writeFile ({ { "KeyboardMidiInput", "Sim Keyboard" } });
    auto editor = start();
    choose (*editor, 1); // OFF

    editor.reset();

    EXPECT_EQ (storedValue ("KeyboardMidiInput"), "");
}

// The unknown WindowTheme key must survive the editor's own write at quit with its value
// unchanged.
TEST_F (SettingsFile, KeysTheEditorDoesNotKnowAreWrittenBackUnchanged)
{
    writeFile ({ { "WindowTheme", "dark" }, { "KeyboardMidiInput", "" } });
    auto editor = start();
    choose (*editor, keyboardItemId);

    editor.reset();

    EXPECT_EQ (storedValue ("WindowTheme"), "dark");
    EXPECT_EQ (storedValue ("KeyboardMidiInput"), "Sim Keyboard");
}

//==============================================================================
struct RestoreCase
{
    // What PrintTo prints for the case in test names and failure messages.
    const char* name;
    std::vector<Port> inputs;
    std::vector<std::pair<juce::String, juce::String>> file; // empty: no file
    int expectedItemId;
    std::vector<juce::String> expectedOpenInputs;
    // "<absent>" expects no file or no key after quit, matching what storedValue returns for
    // either.
    juce::String expectedStoredAfterQuit;
};

// gtest finds this overload by argument-dependent lookup and prints the case name instead of the
// struct's bytes.
void PrintTo (const RestoreCase& c, std::ostream* os) { *os << c.name; }

class SettingsRestore : public SettingsFile, public ::testing::WithParamInterface<RestoreCase> {};

// The port events are sampled right after start and again after 50 more pumps; equal samples show
// the chooser made no further opens or closes before selection, open inputs and the value written
// at quit are checked.
TEST_P (SettingsRestore, StoredKeyboardInputIsSelectedAndOpened)
{
    const auto& c = GetParam();
    sim.setInputPorts (c.inputs);
    if (! c.file.empty())
        writeFile (c.file);

    auto editor = start();
    const auto portEvents = sim.getPortEvents();
    pumpMessages (50);

    EXPECT_EQ (sim.getPortEvents(), portEvents) << "the chooser has settled";
    EXPECT_EQ (MainComponentTestAccess (*editor).getKeyboardInputBox().getSelectedId(), c.expectedItemId);
    const auto open = sim.getOpenInputs();
    EXPECT_EQ (std::vector<juce::String> (open.begin(), open.end()), c.expectedOpenInputs);

    editor.reset();
    EXPECT_EQ (storedValue ("KeyboardMidiInput"), c.expectedStoredAfterQuit);
}

// Two ports with one display name and different identifiers.
const Port twinA { "Twin Keys", "in-twin-a" };
const Port twinB { "Twin Keys", "in-twin-b" };

// With no file, or with a stored off, the chooser shows off and opens nothing; a stored name whose
// port is absent also shows off, yet that name is written back at quit unchanged; a present port
// is selected and opened by its identifier.
INSTANTIATE_TEST_SUITE_P (Files, SettingsRestore, ::testing::Values (
    RestoreCase { "NoFile", { QuorixSimulator::moduleInput, QuorixSimulator::keyboardInput }, {}, 1, {}, "<absent>" },
    RestoreCase { "StoredOff", { QuorixSimulator::moduleInput, QuorixSimulator::keyboardInput },
                  { { "KeyboardMidiInput", "" } }, 1, {}, "" },
    RestoreCase { "StoredPortNoLongerAttached", { QuorixSimulator::moduleInput, QuorixSimulator::keyboardInput },
                  { { "KeyboardMidiInput", "Gone Keys" } }, 1, {}, "Gone Keys" },
    RestoreCase { "StoredPortPresent", { QuorixSimulator::moduleInput, QuorixSimulator::keyboardInput },
                  { { "KeyboardMidiInput", "Sim Keyboard" } }, keyboardItemId, { "sim-keyboard-in" }, "Sim Keyboard" },
    RestoreCase { "TwoPortsOfThatNameTheLaterIsSelected", { twinA, twinB },
                  { { "KeyboardMidiInput", "Twin Keys" } }, 3, { "in-twin-a" }, "Twin Keys" }),
    CaseName());
} // namespace

//==============================================================================
namespace
{
// Compared verbatim with the dialog's message, so any wording change in the editor must be made
// here too.
const juce::String damagedNotice { "The settings file could not be read. It was kept as QuorixEditor.globals.damaged; "
                                   "the editor starts with its default settings." };

struct DamagedCase
{
    const char* name;
    // The content written verbatim to the settings file; a std::string built with an explicit
    // length may hold NUL bytes.
    std::string bytes;
};

void PrintTo (const DamagedCase& c, std::ostream* os) { *os << c.name; }

// Builds a four-byte tag, one int, then the key and value each ending in NUL: 17 + 1 + 12 + 1 = 31
// bytes. The string is built from the data and size, so the embedded NULs are kept.
std::string binaryWithImpossibleCount()
{
    juce::MemoryOutputStream out;
    out.write ("PROP", 4);
    out.writeInt ((int) 0x80000000u);
    out.write ("KeyboardMidiInput\0Sim Keyboard\0", 31);
    return { static_cast<const char*> (out.getData()), out.getDataSize() };
}

/** Editors started over a settings file that cannot be read safely. */
class DamagedSettings : public SettingsFile, public ::testing::WithParamInterface<DamagedCase>
{
protected:
    // Reads the moved-aside file whole; empty if it does not exist.
    std::string keptBytes() const
    {
        juce::MemoryBlock bytes;
        kept().loadFileAsData (bytes);
        return { static_cast<const char*> (bytes.getData()), bytes.getSize() };
    }
};
} // namespace

TEST_P (DamagedSettings, TheFileIsKeptAsideTheEditorStartsWithDefaultsAndSaysSoOnce)
{
    const auto& damaged = GetParam().bytes;
    // Written with an explicit size so every byte lands on disk, NULs included.
    ASSERT_TRUE (file().replaceWithData (damaged.data(), damaged.size()));

    auto editor = startOnScreen();
    MainComponentTestAccess access (*editor);
    auto& dialog = access.getDialogWindow();

    // The notice appears asynchronously after startup, so the test waits for it before checking
    // anything.
    ASSERT_TRUE (testing_support::pumpUntil ([&] { return dialog.isVisible(); }));
    EXPECT_EQ (dialog.getDialogType(), ZelDialogWindow::messageType);
    EXPECT_EQ (dialog.getMessage(), damagedNotice);
    // The damaged content must be moved byte for byte, with no settings file left behind, and the
    // editor runs on defaults: off and no inputs open.
    EXPECT_EQ (keptBytes(), damaged) << "kept as it was";
    EXPECT_FALSE (file().exists());
    EXPECT_EQ (access.getKeyboardInputBox().getSelectedId(), 1);
    EXPECT_TRUE (sim.getOpenInputs().isEmpty());

    // After the notice, a choice and a quit write a fresh file; the second start must read it
    // without a notice, while the .damaged copy stays as it was.
    dialog.close();
    choose (*editor, keyboardItemId);
    editor.reset();

    editor = startOnScreen();
    MainComponentTestAccess restarted (*editor);
    pumpMessages (50);
    EXPECT_FALSE (restarted.getDialogWindow().isVisible()) << "the new file reads without a notice";
    EXPECT_EQ (restarted.getKeyboardInputBox().getSelectedId(), keyboardItemId);
    EXPECT_EQ (keptBytes(), damaged) << "the damaged file stays beside the new one";
}

// Four kinds of unreadable content: bytes after the root element, a processing instruction
// followed by text, a binary block, and XML cut short inside a tag.
INSTANTIATE_TEST_SUITE_P (Files, DamagedSettings, ::testing::Values (
    DamagedCase { "InvalidUtf8AfterTheRoot", "<PROPERTIES>\xf7" },
    DamagedCase { "ProcessingInstructionThenText", "<PROPERTIES><?" "?>W" },
    DamagedCase { "BinaryWithImpossibleCount", binaryWithImpossibleCount() },
    DamagedCase { "CutShort", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  <VALUE name=\"KeyboardMidiInput\" val=\"Sim Keyboard\"/>\n  <VAL" }),
    CaseName());

TEST_F (DamagedSettings, TheFirstConnectWaitsUntilTheNoticeIsClosed)
{
    // 13 is the literal's byte count: twelve for the root tag plus one escaped byte.
    ASSERT_TRUE (file().replaceWithData ("<PROPERTIES>\xf7", 13));
    auto editor = startOnScreen();
    MainComponentTestAccess access (*editor);
    ASSERT_TRUE (testing_support::pumpUntil ([&] { return access.getDialogWindow().isVisible(); }));

    // While the notice is shown, the startup connect delay must leave the session idle and put no
    // connection error over it; closing the notice lets the deferred connect proceed to
    // downloading.
    access.startupConnectDelay();
    pumpMessages (50);
    EXPECT_EQ (access.getSessionState(), MainComponent::SessionState::idle);
    EXPECT_EQ (access.getDialogWindow().getMessage(), damagedNotice) << "no connection error over it";

    access.getDialogWindow().close();
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return access.getSessionState() == MainComponent::SessionState::downloading; }));
}

//==============================================================================
#if JUCE_LINUX
#include <sys/stat.h>

namespace
{
// The exact message expected when the damaged file can be neither read nor renamed.
constexpr auto leftInPlaceNotice = "The settings file could not be read, nor moved aside: it was left in place as "
                                   "QuorixEditor.globals. The editor starts with its default settings and does "
                                   "not save them.";

struct PermissionCase
{
    const char* name;
    bool damaged;          // the file holds bytes the framework must not read
    // Applied to the file and its folder after the content has been written.
    mode_t fileMode, folderMode;
    const char* notice;    // empty: none
    bool restored;         // the stored keyboard input is applied
    bool written;          // a change is written at quit
};

void PrintTo (const PermissionCase& c, std::ostream* os) { *os << c.name; }

/** Files and folders of other modes than the framework gives them. */
class SettingsFileModes : public SettingsFile
{
protected:
    // Restores the folder to 0755 so the temporary folder can be emptied and removed even after a
    // case made it 0555.
    void TearDown() override { ::chmod (folder.get().getFullPathName().toRawUTF8(), 0755); }

    // As with writeFile, a failed ASSERT here returns only from this helper.
    void setMode (const juce::File& f, mode_t mode) { ASSERT_EQ (::chmod (f.getFullPathName().toRawUTF8(), mode), 0); }

    std::string bytesOnDisk() const
    {
        juce::MemoryBlock bytes;
        file().loadFileAsData (bytes);
        return { static_cast<const char*> (bytes.getData()), bytes.getSize() };
    }

    mode_t modeOnDisk() const
    {
        // Masking with 07777 keeps the permission and special bits and drops the file-type bits,
        // so the result compares with the modes setMode applies; the zeroed struct gives 0 if stat
        // fails.
        struct stat info {};
        ::stat (file().getFullPathName().toRawUTF8(), &info);
        return info.st_mode & 07777;
    }
};

class SettingsFilePermissions : public SettingsFileModes, public ::testing::WithParamInterface<PermissionCase> {};
} // namespace

TEST_F (SettingsFileModes, TheDelayedWriteKeepsTheFilesMode)
{
    writeFile ({ { "KeyboardMidiInput", "" } });
    // The delayed write must keep 0640 and not give the file a default mode; the wait of up to
    // 6000 ms covers the write delay.
    setMode (file(), 0640);
    auto editor = start();

    choose (*editor, keyboardItemId);
    ASSERT_TRUE (pumpUntil ([this] { return storedValue ("KeyboardMidiInput") == "Sim Keyboard"; }, 6000));
    EXPECT_EQ (modeOnDisk(), 0640u);
}

// In every case no .damaged file may appear and the file's mode must be unchanged at quit; only a
// written case may change the content.
TEST_P (SettingsFilePermissions, OnlyAFileReadAndFoundDamagedIsMovedAndNoFileChangesItsMode)
{
    const auto& c = GetParam();

    if (c.damaged)
        ASSERT_TRUE (file().replaceWithData ("<PROPERTIES>\xf7", 13));
    else
        writeFile ({ { "KeyboardMidiInput", "Sim Keyboard" } });

    const auto before = bytesOnDisk();
    setMode (file(), c.fileMode);
    setMode (folder.get(), c.folderMode);

    {
        // The probe's readability must match the owner-read bit while the guard is alive, so a run
        // where modes are not honoured stops here instead of passing without testing anything.
        testing_support::FilePermissionsEnforced asAnyUser;
        juce::MemoryBlock probe;
        ASSERT_EQ (file().loadFileAsData (probe), (c.fileMode & 0400) != 0) << "permissions hold for this test";

        auto editor = startOnScreen();
        MainComponentTestAccess access (*editor);
        auto& dialog = access.getDialogWindow();

        if (juce::String (c.notice).isNotEmpty())
        {
            ASSERT_TRUE (pumpUntil ([&] { return dialog.isVisible(); }));
            EXPECT_EQ (dialog.getMessage(), c.notice);
            dialog.close();
        }
        else
        {
            pumpMessages (50);
            EXPECT_FALSE (dialog.isVisible()) << dialog.getMessage();
        }

        // A restored case then chooses off and the others choose the keyboard, so every quit has a
        // change to try to write.
        EXPECT_EQ (access.getKeyboardInputBox().getSelectedId(), c.restored ? keyboardItemId : 1);
        choose (*editor, c.restored ? 1 : keyboardItemId);
        editor.reset();
    }

    EXPECT_FALSE (kept().exists());
    EXPECT_EQ (modeOnDisk(), c.fileMode);
    // Set back to 0644 so storedValue and bytesOnDisk can read a file that a case left unreadable.
    setMode (file(), 0644);

    // A written file must hold the value just chosen: empty after choosing off, otherwise the
    // keyboard name; an unwritten one must match its old bytes exactly.
    if (c.written)
        EXPECT_EQ (storedValue ("KeyboardMidiInput"), c.restored ? "" : "Sim Keyboard");
    else
        EXPECT_EQ (bytesOnDisk(), before) << "left as it was";
}

// A mode-0000 file, damaged or not, is never read, so it brings no notice and no move and is not
// written. A 0555 folder blocks the write of a readable file without a notice. For a damaged file
// in that folder, the failed rename leaves it in place with the notice.
INSTANTIATE_TEST_SUITE_P (Files, SettingsFilePermissions, ::testing::Values (
    PermissionCase { "UnreadableFileReadsAsEmpty", false, 0000, 0755, "", false, false },
    PermissionCase { "ReadOnlyFileIsReadNotWritten", false, 0444, 0755, "", true, false },
    PermissionCase { "WritableFileKeepsItsMode", false, 0640, 0755, "", true, true },
    PermissionCase { "ReadOnlyFolderFailsTheWriteUnreported", false, 0644, 0555, "", true, false },
    PermissionCase { "DamagedFileThatCannotBeMovedIsLeftInPlace", true, 0644, 0555, leftInPlaceNotice, false, false },
    PermissionCase { "UnreadableDamagedFileReadsAsEmpty", true, 0000, 0755, "", false, false }),
    CaseName());
#endif
