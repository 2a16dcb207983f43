/*
 * Drives a connected editor against a simulated module to check the file flows. The module's drive
 * is asked for its banks, preset files and expansions, the explorer shows them, and a chosen row
 * becomes the file command sent back. The fixture finishes a download before each test, presses
 * buttons by id and picks rows by their label text. It also records what the module receives, so a
 * test can clear that record with forgetSent and compare only the messages its own steps caused.
 * Replies from the module reach the editor only on exchange, and the explorer opens only on a
 * later tick, so tests call them in that order.
 */
#include <gtest/gtest.h>

#include "tests/LayoutTestSupport.h"
#include "tests/StripTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/SimulatedSession.h"

namespace
{
using testing_support::SimulatedSession;
using Bytes = QuorixSimulator::Bytes;

/** A file command with a name as the module must receive it: F0 75 26 10 60 sub arg name 00 F7. */
Bytes fileMessage (juce::uint8 sub, juce::uint8 argument, const std::string& name)
{
    // For example sub 0x05, argument 0 and the name "A" give 10 bytes: the seven fixed ones, the
    // single name byte, the 00 terminator and F7.
    Bytes bytes { 0xf0, 0x75, 0x26, 0x10, 0x60, sub, argument };
    bytes.insert (bytes.end(), name.begin(), name.end());
    bytes.push_back (0x00);
    bytes.push_back (0xf7);
    return bytes;
}

/** An editor connected to a simulated module whose drive holds the fixture's files. */
class DeviceFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.connectAndDownload();
        session.tick();
        session.exchange();

        // The download's progress window is modal until it goes; until then no button takes a click.
        ASSERT_TRUE (testing_support::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    }

    void TearDown() override
    {
        testing_support::pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
    }

    void press (const char* id)
    {
        auto& ui = *session.access.getPluginUI();
        // Text buttons are searched first, then toggle buttons. A missing id stops the test at the
        // assertion instead of clicking through a null pointer.
        juce::Button* button = layouttest::findById (ui.textButtons, id);

        if (button == nullptr)
            button = layouttest::findById (ui.toggleButtons, id);

        ASSERT_NE (button, nullptr) << id;
        layouttest::clickCentre (*button);
    }

    /** Presses a list button and lets the module answer and the next tick show the list. */
    void list (const char* id)
    {
        press (id);
        // The press only sends the request: exchange lets the module answer, and the tick after it
        // is what opens the explorer.
        session.exchange();
        session.tick();
    }

    /** Clicks the row of that name, as the explorer hears it from the row's label. */
    void choose (const juce::String& name)
    {
        for (auto* item : explorer().items)
        {
            if (item->getText() == name)
            {
                const auto at = item->getLocalBounds().getCentre().toFloat();
                // Only the first row with exactly that text is clicked; when no row matches, the
                // test records a failure and goes on.
                explorer().mouseUp (striptest::mouseEvent (*item, at, striptest::leftButton, at));
                return;
            }
        }

        ADD_FAILURE() << "no row " << name;
    }

    /** Everything sent from now on is what the test looks at. */
    void forgetSent()                 { session.sim.clearReceivedMessages(); }
    std::vector<Bytes> sent() const   { return session.sentToModule(); }

    std::vector<juce::String> rowTexts()
    {
        std::vector<juce::String> texts;

        for (auto* item : explorer().items)
            texts.push_back (item->getText());

        return texts;
    }

    ZelQuorixFileExplorer& explorer() { return session.access.getFileExplorer(); }
    ZelDialogWindow& dialog()         { return session.access.getDialogWindow(); }

    SimulatedSession session;
};

struct ListCase
{
    const char* name;
    const char* button;
    juce::String title;
    std::vector<juce::String> rows; // not a juce::StringArray: the cases outlive the framework's leak detector
};

// Lets gtest print a case by its name instead of dumping its fields.
void PrintTo (const ListCase& c, std::ostream* os) { *os << c.name; }

class DeviceFileLists : public DeviceFiles, public ::testing::WithParamInterface<ListCase> {};

TEST_P (DeviceFileLists, AFinishedListOpensTheExplorerWithItsNamesInOrder)
{
    const auto& c = GetParam();
    ASSERT_FALSE (explorer().isVisible());

    list (c.button);

    EXPECT_TRUE (explorer().isVisible());
    EXPECT_EQ (explorer().titleLabel->getText(), c.title);
    EXPECT_EQ (rowTexts(), c.rows);
    // A chosen-item handler must be installed, or clicking a row would lead nowhere.
    EXPECT_TRUE (explorer().onItemChosen);
    // The pending title is cleared once the explorer opens, so a later tick cannot open it a
    // second time.
    EXPECT_TRUE (session.access.getExplorerTitle().isEmpty()) << "shown once";
    EXPECT_TRUE (testing_support::pumpUntil ([this] { return explorer().getAlpha() == 1.0f; }, 1000)) << "faded in";

    // A second list replaces the first one's rows.
    explorer().fadeOutAndHide();
    // The same request after hiding must give the same rows, not the old ones followed by the new.
    list (c.button);
    EXPECT_EQ (rowTexts(), c.rows);
}

INSTANTIATE_TEST_SUITE_P (Buttons, DeviceFileLists, ::testing::Values (
    ListCase { "Banks", "btn_ImportBank", "Select Bank file to import", { "FACTORY.BNK", "LIVE SET.BNK" } },
    ListCase { "PresetFiles", "btn_PresetImport", "Select Preset file to import", { "WARM PAD.PRS", "JAZZ ORGAN.PRS", "BRIGHT EP.PRS" } },
    ListCase { "Expansions", "btn_InstallExpansion", "Select Expansion file to install", { "Strings Vol 1", "Choir Pads" } },
    ListCase { "InstalledExpansions", "btn_UninstallExpansion", "Select Expansion to uninstall", { "Vintage Keys" } }),
    CaseName());

/** Counts the times a component changed size: each time, every child it holds hears of it. */
struct ResizeCounter : juce::ComponentListener
{
    // Registers itself on construction and unregisters on destruction, so a counter must not
    // outlive the component it watches.
    explicit ResizeCounter (juce::Component& c) : component (c) { component.addComponentListener (this); }
    ~ResizeCounter() override                                   { component.removeComponentListener (this); }

    // A move without a size change adds nothing; only resizes count.
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override { resizes += wasResized ? 1 : 0; }

    juce::Component& component;
    int resizes = 0;
};

juce::StringArray bankNames (int count)
{
    juce::StringArray names;

    for (int i = 0; i < count; ++i)
        names.add ("BANK " + juce::String (i).paddedLeft ('0', 5) + ".BNK");

    return names;
}

TEST_F (DeviceFiles, ALongListIsLaidOutOnceWithOneRowPerName)
{
    // A list that grew row by row would resize 3000 times, each heard by every row already there.
    const auto names = bankNames (3000);
    // The simulated drive now holds the 3000 names, so the next bank request lists all of them.
    session.sim.updateState ([&names] (QuorixFixture& f) { f.bankFiles = names; });

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round == 0 ? "first list" : "the same list again, replacing the first");
        press ("btn_ImportBank");
        session.exchange();
        // Attached after the reply is applied but before the tick, so it counts only the resizes
        // made while the rows are built.
        ResizeCounter counter (explorer().listHolder);
        session.tick();

        ASSERT_TRUE (explorer().isVisible());
        EXPECT_LE (counter.resizes, 3) << "emptied, grown and laid out once each, not once per row";
        EXPECT_EQ (rowTexts(), std::vector<juce::String> (names.begin(), names.end()));

        // Rows one pitch apart below a one-pitch gap, as when added one by one; the list at its top.
        for (auto k : { 0, 1, 2999 })
        {
            EXPECT_EQ (explorer().items[k]->getName(), "fileItem_" + names[k]);
            // Rows are 46 high at a pitch of 56, the first one pitch below a 10 px top margin: k =
            // 0 gives y 66, and k = 2999 gives 3000 * 56 + 10 = 168010.
            EXPECT_EQ (explorer().items[k]->getBounds(), juce::Rectangle<int> (10, (k + 1) * 56 + 10, 1320, 46)) << k;
            EXPECT_EQ (explorer().items[k]->getParentComponent(), &explorer().listHolder) << k;
        }

        // The holder reaches one pitch past the last row's top: 168010 + 56 = 168066, which leaves
        // 10 px below the last row's bottom at 168056.
        EXPECT_EQ (explorer().listHolder.getBounds(), juce::Rectangle<int> (0, 0, 1320, 3000 * 56 + 10 + 56));
        EXPECT_EQ (explorer().listHolder.getNumChildComponents(), 3000);
        // Hidden again, so the second round opens a fresh list in the same explorer.
        explorer().fadeOutAndHide();
    }
}

TEST_F (DeviceFiles, AListLongerThanTheLimitKeepsItsFirstNamesAndTheNextRequestStartsAfresh)
{
    // The module announces no count: past the limit the names go, the list and its last entry stay.
    constexpr auto limit = MainComponent::maxDeviceFiles;
    // Three names past the limit are enough to show that the surplus is dropped rather than
    // stored.
    const auto names = bankNames (limit + 3);
    session.sim.updateState ([&names] (QuorixFixture& f) { f.bankFiles = names; });

    list ("btn_ImportBank");

    const auto& kept = session.access.getDeviceFileList();
    // Only the first limit names are kept, in the module's order.
    ASSERT_EQ (kept.size(), limit);
    EXPECT_EQ (kept[0], names[0]);
    EXPECT_EQ (kept[limit - 1], names[limit - 1]);
    ASSERT_TRUE (explorer().isVisible()) << "the last entry still completes the list";
    EXPECT_EQ (explorer().titleLabel->getText(), "Select Bank file to import");
    ASSERT_EQ (explorer().items.size(), limit);
    EXPECT_EQ (explorer().items.getLast()->getText(), names[limit - 1]);

    // The last kept name is chosen as any other.
    choose (names[limit - 1]);
    ASSERT_TRUE (dialog().isVisible());
    EXPECT_EQ (dialog().getMessage(), "Are you sure you want to import the Bank file: " + names[limit - 1] + " ?");
    // Cancel closes the question, so the next list can be asked for with nothing sent for this
    // one.
    layouttest::clickCentre (dialog().getCancelButton());

    // A new request counts from nothing again.
    session.sim.updateState ([] (QuorixFixture& f) { f.bankFiles = { "FACTORY.BNK", "LIVE SET.BNK" }; });
    list ("btn_ImportBank");
    // Only the two new names appear, so nothing of the overlong list carried over.
    EXPECT_EQ (rowTexts(), (std::vector<juce::String> { "FACTORY.BNK", "LIVE SET.BNK" }));
}

TEST_F (DeviceFiles, AListWithoutItsLastEntryNeverOpens)
{
    // Entries flagged 1 only: the module has more to send.
    session.sim.sendFromModule ({ 0xf0, 0x75, 0x26, 0x10, 0x61, 0x01, 0x04, 0x00, 'A', '.', 'B', 'N', 'K', 0x00, 0xf7 });
    session.exchange();
    // Three ticks give the explorer every chance to open, in case an unfinished list were enough.
    session.tick (3);
    EXPECT_FALSE (explorer().isVisible());
}

TEST_F (DeviceFiles, AListFinishedJustBeforeTheLinkWentNeverOpensLater)
{
    press ("btn_ImportBank");
    session.exchange();
    // The list has arrived and its title waits for a tick to open the explorer.
    ASSERT_FALSE (session.access.getExplorerTitle().isEmpty());

    session.editor.disconnect();
    // Reconnecting and downloading again must drop that waiting list, which the two ticks would
    // otherwise have opened.
    session.connectAndDownload();
    session.tick (2);

    EXPECT_FALSE (explorer().isVisible());
}

TEST_F (DeviceFiles, APresetFileIsImportedIntoTheCurrentPresetWithoutAQuestion)
{
    // The preset that is current after the download becomes the argument of the import command.
    const auto preset = session.access.getCurrentPreset();
    ASSERT_GE (preset, 0);
    list ("btn_PresetImport");
    forgetSent();

    choose ("JAZZ ORGAN.PRS");

    EXPECT_FALSE (explorer().isVisible());
    // Choosing the row sends one message at once, with sub 0x08, the current preset as its
    // argument and the row's name. The cast keeps only the preset number's low byte.
    EXPECT_EQ (sent(), (std::vector<Bytes> { fileMessage (0x08, (juce::uint8) preset, "JAZZ ORGAN.PRS") }));

    // The module's outcome ends the flow.
    session.exchange();
    EXPECT_TRUE (dialog().isVisible());
    EXPECT_EQ (dialog().getDialogType(), ZelDialogWindow::timedMessageType);
    EXPECT_EQ (dialog().getTitle(), "Quorix says...");
}

struct ChoiceCase
{
    const char* name;
    const char* button;
    juce::String row;
    juce::String title;
    juce::String question;
    Bytes message;
    juce::String busyText; // empty: no busy dialog after OK
};

void PrintTo (const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class DeviceFileQuestions : public DeviceFiles, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P (DeviceFileQuestions, OkSendsTheWholeFileName)
{
    const auto& c = GetParam();
    list (c.button);
    forgetSent();
    choose (c.row);

    ASSERT_TRUE (dialog().isVisible());
    EXPECT_EQ (dialog().getDialogType(), ZelDialogWindow::questionType);
    EXPECT_EQ (dialog().getTitle(), c.title);
    EXPECT_EQ (dialog().getMessage(), c.question);
    EXPECT_TRUE (sent().empty()) << "nothing before OK";

    layouttest::clickCentre (dialog().getOkButton());

    EXPECT_EQ (sent(), std::vector<Bytes> { c.message });

    // Only flows with busy text expect the busy dialog to take the question's place after OK.
    if (c.busyText.isNotEmpty())
    {
        EXPECT_TRUE (dialog().isVisible());
        EXPECT_EQ (dialog().getDialogType(), ZelDialogWindow::busyType);
        EXPECT_EQ (dialog().getTitle(), "Please hold on");
        EXPECT_EQ (dialog().getMessage(), c.busyText);
    }
}

TEST_P (DeviceFileQuestions, CancelSendsNothing)
{
    const auto& c = GetParam();
    list (c.button);
    forgetSent();
    choose (c.row);

    layouttest::clickCentre (dialog().getCancelButton());
    // Pumping lets any deferred send happen before the check, so a late message would still be
    // caught.
    testing_support::pumpMessages (50);

    EXPECT_TRUE (sent().empty());
    EXPECT_NE (dialog().getDialogType(), ZelDialogWindow::busyType);
}

TEST_P (DeviceFileQuestions, OkAfterTheLinkWentDownSendsNothingAndShowsNoBusyDialog)
{
    const auto& c = GetParam();
    list (c.button);
    choose (c.row);
    // The link goes down while the question is up, before OK is pressed.
    session.editor.disconnect();
    forgetSent();

    layouttest::clickCentre (dialog().getOkButton());

    EXPECT_TRUE (sent().empty());
    EXPECT_NE (dialog().getDialogType(), ZelDialogWindow::busyType) << "a busy dialog would never close";
}

// Expansion names gain a suffix on the way out, ".2ex" to install and ".log" to uninstall, while a
// bank name is sent as listed.
INSTANTIATE_TEST_SUITE_P (Flows, DeviceFileQuestions, ::testing::Values (
    ChoiceCase { "ImportBank", "btn_ImportBank", "LIVE SET.BNK", "Import Preset Bank?",
                 "Are you sure you want to import the Bank file: LIVE SET.BNK ?", fileMessage (0x05, 0, "LIVE SET.BNK"), {} },
    ChoiceCase { "InstallExpansion", "btn_InstallExpansion", "Strings Vol 1", "Install Expansion?",
                 "Are you sure you want to install the wavetable expansion: Strings Vol 1 ?",
                 fileMessage (0x0a, 0, "Strings Vol 1.2ex"), "Please wait while the expansion is being installed." },
    ChoiceCase { "UninstallExpansion", "btn_UninstallExpansion", "Vintage Keys", "Uninstall Expansion?",
                 "Are you sure you want to uninstall the wavetable expansion: Vintage Keys ?",
                 fileMessage (0x0c, 0, "Vintage Keys.log"), "Please wait while the expansion is being uninstalled." }),
    CaseName());

TEST_F (DeviceFiles, AnUninstallClosesTheBusyDialogAndReconnectsASecondLater)
{
    list ("btn_UninstallExpansion");
    choose ("Vintage Keys");
    layouttest::clickCentre (dialog().getOkButton());
    ASSERT_EQ (dialog().getDialogType(), ZelDialogWindow::busyType);

    session.exchange(); // the module's uninstall reply
    // pumpUntil gives the session time to reach the pending reconnect on the message loop, and the
    // busy dialog must be gone by then.
    ASSERT_TRUE (testing_support::pumpUntil ([this] { return session.access.getSessionState() == SimulatedSession::SessionState::reconnectPending; }));
    EXPECT_FALSE (dialog().isVisible());

    // One tick after the pending state starts the new download.
    session.tick();
    EXPECT_EQ (session.access.getSessionState(), SimulatedSession::SessionState::downloading);
}

TEST_F (DeviceFiles, ClosingTheExplorerWithoutAChoiceSendsNothing)
{
    list ("btn_ImportBank");
    forgetSent();

    // The click lands at (40, 40) inside the close button, not on any row.
    striptest::click (*explorer().closeButton, { 40.0f, 40.0f });

    EXPECT_FALSE (explorer().isVisible());
    EXPECT_TRUE (sent().empty());
    EXPECT_FALSE (dialog().isVisible());
}
} // namespace
