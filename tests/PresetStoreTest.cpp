/*
 * Drives the preset store form of a connected editor against a simulated module. It checks what
 * the form shows, what the module receives and how refusals and lost links are handled. SetUp
 * connects and downloads, so the form exists and 128 preset names are known before any test runs.
 * Tests either fill the rows and submit, or pass a finished map to onResult through answer.
 * sentSince slices the module's received messages so each check sees only its own traffic. A store
 * updates names, descriptions and page captions at once, while the module's reply and a later tick
 * show the confirmation and hide the form.
 */
#include <gtest/gtest.h>

#include "device/protocol/SysExBuilder.h"
#include "tests/support/SimulatedSession.h"
#include "ui/widgets/TextFieldWithLabel.h"
#include "ui/widgets/ZelCustomComboBox.h"

namespace
{
using testing_support::bytesOf;
using testing_support::SimulatedSession;
using Bytes = QuorixSimulator::Bytes;
using Values = juce::HashMap<juce::String, juce::String>;

/** Hands the form's owner an answer as the form's OK would. */
void answer (MobileTextForm& form, const juce::String& name, const juce::String& description, const juce::String& location)
{
    // The keys match the component ids of the form's rows.
    Values values;
    values.set ("Name", name);
    values.set ("Desc", description);
    values.set ("Location", location);
    // Calling onResult directly bypasses the location combo box, so the location may be any text,
    // including text the box never offers.
    form.onResult (values);
}

/** A connected editor on a stepped simulated module, its store form at hand. */
class PresetStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Connecting and downloading builds the form. These asserts stop a test early if the form
        // is missing or the name list is not full.
        session.connectAndDownload();
        ASSERT_NE (form(), nullptr);
        ASSERT_EQ (session.access.presetNames().size(), 128);
    }

    MobileTextForm* form() const { return session.access.getPresetStoreForm(); }

    /** The rows are "Name", "Desc" and "Location", in this order. */
    TextFieldWithLabel& textRow (const juce::String& name) const
    {
        // Any name other than "Name" maps to the second row, so only "Name" and "Desc" are
        // meaningful here.
        return *dynamic_cast<TextFieldWithLabel*> (form()->getFields()[name == "Name" ? 0 : 1]);
    }

    ZelCustomComboBox& locationBox() const
    {
        return *dynamic_cast<ZelCustomComboBox*> (form()->getFields()[2]);
    }

    // Acts as a click on the layout's store button, which reports 0.
    void openForm()   { session.access.layoutControlChanged ("btn_PresetStore", 0.0); }

    /** Fills the form as a user would and clicks OK. */
    void store (const juce::String& name, const juce::String& description, int location)
    {
        textRow ("Name").editor.setText (name);
        textRow ("Desc").editor.setText (description);
        // Combo item ids are the preset number plus one, so location 5 selects id 6. Id 0 means
        // nothing is selected.
        locationBox().setSelectedId (location + 1);
        form()->submit();
    }

    /** Messages the module received after `from` of them. */
    std::vector<Bytes> sentSince (size_t from) const
    {
        const auto all = session.sentToModule();
        // Clamping from to the list size keeps the begin iterator within the list even when fewer
        // messages exist than from.
        return { all.begin() + (std::ptrdiff_t) juce::jmin (from, all.size()), all.end() };
    }

    ZelDialogWindow& dialog() const { return session.access.getDialogWindow(); }

    SimulatedSession session;
};
} // namespace

TEST_F (PresetStore, TheFormIsBuiltHiddenOnThePresetsPanel)
{
    auto* panel = session.access.getPluginUI()->tabs->findPanel ("Presets");
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (form()->getParentComponent(), panel);
    EXPECT_FALSE (form()->isVisible());
    // The form spans the panel's width and all but the bottom 160 pixels, with a height of no less
    // than zero.
    EXPECT_EQ (form()->getBounds(), juce::Rectangle<int> (panel->getX(), panel->getY(), panel->getWidth(),
                                                          juce::jmax (0, panel->getHeight() - 160)));

    ASSERT_EQ (form()->getFields().size(), 3);
    EXPECT_EQ (textRow ("Name").getComponentID(), "Name");
    EXPECT_EQ (textRow ("Name").label.getText(), "Name:");
    EXPECT_EQ (textRow ("Desc").getComponentID(), "Desc");
    EXPECT_EQ (textRow ("Desc").label.getText(), "Description:");
    EXPECT_EQ (locationBox().getComponentID(), "Location");
    // The location box stays empty until the form is opened.
    EXPECT_EQ (locationBox().getNumItems(), 0);
}

TEST_F (PresetStore, StoreButtonOpensTheFormFilledForTheCurrentPreset)
{
    session.access.setCurrentPreset (5);
    session.access.presetNames().set (5, "Bass");
    session.access.presetDescriptions().set (5, "Warm");

    openForm();

    EXPECT_TRUE (form()->isVisible());
    EXPECT_EQ (textRow ("Name").editor.getText(), "Bass");
    EXPECT_EQ (textRow ("Desc").editor.getText(), "Warm");
    // Items list 000 to 127 with ids 1 to 128. Current preset 5 is preselected as id 6 and shown
    // as its numbered name.
    ASSERT_EQ (locationBox().getNumItems(), 128);
    EXPECT_EQ (locationBox().getItem (5)->getText(), "005: Bass");
    EXPECT_EQ (locationBox().getItem (127)->itemId, 128);
    EXPECT_EQ (locationBox().getSelectedId(), 6);
    EXPECT_EQ (locationBox().getText(), "005: Bass");
}

TEST_F (PresetStore, StoringSendsTheExactMessageRecaptionsThePresetAndTheReplyHidesTheForm)
{
    session.access.setCurrentPreset (5);
    openForm();
    const auto before = session.sentToModule().size();

    store ("Bass", "Warm", 5);

    // The module must receive exactly this one message for name Bass, description Warm and
    // location 5.
    const Bytes expected { 0xF0, 0x75, 0x26, 0x10, 0x26, 0x05, 0x42, 0x61, 0x73, 0x73, 0x00,
                           0x57, 0x61, 0x72, 0x6D, 0x00, 0xF7 };
    ASSERT_EQ (sentSince (before), std::vector<Bytes> { expected });
    // Names, descriptions, the button caption and the label change as soon as the message is sent,
    // before any reply.
    EXPECT_EQ (session.access.presetNames()[5], "Bass");
    EXPECT_EQ (session.access.presetDescriptions()[5], "Warm");
    EXPECT_EQ (session.access.presetButtons()[5]->getButtonText(), "005: Bass");
    EXPECT_EQ (session.access.presetDescriptionLabels()[5]->getText(), "Warm");
    EXPECT_TRUE (form()->isVisible()) << "the form waits for the module's answer";

    // The reply shows the confirmation, which counts presets from 1, so location 5 reads as preset
    // 6.
    session.exchange();
    EXPECT_EQ (dialog().getTitle(), "Quorix says...");
    EXPECT_EQ (dialog().getMessage(), "Preset 6 stored.");
    EXPECT_TRUE (form()->isVisible()) << "the timer hides the form, not the reply handler";

    // One tick hides the form and clears the flag that recorded the reply.
    session.tick();
    EXPECT_FALSE (form()->isVisible());
    EXPECT_FALSE (session.access.wasStoreReplySeen());
}

TEST_F (PresetStore, OnlyChangingTheLocationStoresTheNameAndDescriptionAsTheyWere)
{
    struct Case { const char* what; juce::String name, description; };

    // Preset 5 of the simulated module comes with wide texts: the message carries what it can of them.
    const auto wide = session.sim.getState().presets[5];

    for (const auto& c : { Case { "characters typing would refuse", "Pad #1 (x)", "Warm & \"round\"" },
                           Case { "more than 64 characters", juce::String::repeatedString ("n", 70), juce::String::repeatedString ("d", 80) },
                           Case { "the module's wide texts", wide.name, wide.description } })
    {
        session.access.setCurrentPreset (5);
        session.access.presetNames().set (5, c.name);
        session.access.presetDescriptions().set (5, c.description);
        openForm();
        EXPECT_EQ (textRow ("Name").editor.getText(), c.name) << c.what;
        EXPECT_EQ (textRow ("Desc").editor.getText(), c.description) << c.what;

        // Only the location changes. The rows keep the texts they were filled with, so each
        // message carries the stored texts as they were, even ones typing would refuse.
        locationBox().setSelectedId (7 + 1);
        const auto before = session.sentToModule().size();
        form()->submit();

        EXPECT_EQ (sentSince (before), std::vector<Bytes> { bytesOf (SysExBuilder::storePreset (7, c.name, c.description)) }) << c.what;
        EXPECT_EQ (session.access.presetNames()[7], c.name) << c.what;
        EXPECT_EQ (session.access.presetDescriptions()[7], c.description) << c.what;
        // Hiding the form lets the next case open it and fill it afresh.
        form()->setVisible (false);
    }
}

TEST_F (PresetStore, TheLocationItemsTextGivesTheNumber)
{
    struct Case { const char* location; int number; };

    // The number comes from the leading digits of the location text. "042" gives 42, "7ab" gives
    // 7, and text with no leading digits gives 0.
    for (const auto& c : { Case { "000: Init", 0 }, Case { "127: Last", 127 }, Case { "042", 42 },
                           Case { "Foo: no digits", 0 }, Case { "7ab", 7 } })
    {
        const auto before = session.sentToModule().size();
        answer (*form(), "N", "D", c.location);

        const auto sent = sentSince (before);
        ASSERT_EQ (sent.size(), 1u) << c.location;
        // In the exact message checked earlier, the location 5 sits at index 5.
        EXPECT_EQ (sent[0][5], c.number) << c.location;
        EXPECT_EQ (session.access.presetNames()[c.number], "N") << c.location;
    }
}

TEST_F (PresetStore, ARefusedEntryShowsItsFirstFaultAndSendsNothing)
{
    struct Case { const char* name; const char* description; const char* location; const char* message; };

    // Name, description and location are checked in that order, and only the first failure is
    // shown. The all-empty case therefore reports the name.
    for (const auto& c : { Case { "", "", "", "You must provide a valid Preset name." },
                           Case { "Bass", "", "005: X", "You must provide a valid Preset description." },
                           Case { "Bass", "Warm", "", "You must provide a Preset number between 0 and 127." },
                           Case { "Bass", "Warm", "128: X", "You must provide a Preset number between 0 and 127." },
                           Case { "Bass", "Warm", "-1: X", "You must provide a Preset number between 0 and 127." } })
    {
        const auto before = session.sentToModule().size();
        // Closing the dialog first ensures each case's checks see the dialog that case opened.
        dialog().close();
        answer (*form(), c.name, c.description, c.location);

        EXPECT_TRUE (sentSince (before).empty()) << c.message;
        EXPECT_EQ (dialog().getDialogType(), ZelDialogWindow::errorType);
        EXPECT_EQ (dialog().getTitle(), "Error");
        EXPECT_EQ (dialog().getMessage(), c.message);
    }

    // Preset 5 still has the fixture's name, so no refused case wrote to the list.
    EXPECT_EQ (session.access.presetNames()[5], QuorixFixture::make().presets[5].name) << "nothing written";
}

TEST_F (PresetStore, CancelFadesTheFormOutWithTheUsersEntries)
{
    session.access.setCurrentPreset (0);
    openForm();
    textRow ("Name").editor.setText ("Draft");

    // The cancel handler hides the form but leaves the typed name in the row for the next open.
    form()->getCancelButton().onClick();
    EXPECT_FALSE (form()->isVisible());
    EXPECT_EQ (textRow ("Name").editor.getText(), "Draft");
}

TEST_F (PresetStore, BeforeTheModuleReportsAPresetTheFormOpensEmptyAndStoresWhereTheUserChooses)
{
    // -1 stands for no preset reported yet. The rows open empty and all 128 locations are listed,
    // with none selected.
    session.access.setCurrentPreset (-1);
    openForm();

    ASSERT_TRUE (form()->isVisible());
    EXPECT_EQ (textRow ("Name").editor.getText(), "");
    EXPECT_EQ (textRow ("Desc").editor.getText(), "");
    EXPECT_EQ (locationBox().getNumItems(), 128);
    EXPECT_EQ (locationBox().getSelectedId(), 0) << "no destination is chosen for the user";

    const auto before = session.sentToModule().size();
    textRow ("Name").editor.setText ("Bass");
    textRow ("Desc").editor.setText ("Warm");
    // Submitting with no location chosen is refused with the range message.
    form()->submit();
    EXPECT_TRUE (sentSince (before).empty());
    EXPECT_EQ (dialog().getMessage(), "You must provide a Preset number between 0 and 127.");

    store ("Bass", "Warm", 3);
    // Only this one message appears since before, so the refused submit sent nothing.
    EXPECT_EQ (sentSince (before), std::vector<Bytes> { bytesOf (SysExBuilder::storePreset (3, "Bass", "Warm")) });
    EXPECT_EQ (session.access.presetButtons()[3]->getButtonText(), "003: Bass");
}

TEST_F (PresetStore, NothingOpensOrIsSentWithoutALink)
{
    session.access.setCurrentPreset (3);
    openForm();
    ASSERT_TRUE (form()->isVisible());

    // The link goes while the form is open: a store has nowhere to go and no page to re-caption.
    session.editor.disconnect();
    const auto before = session.sentToModule().size();
    store ("Bass", "Warm", 3);
    EXPECT_TRUE (sentSince (before).empty());
    // The name list is empty after the disconnect, so the store leaves no names behind.
    EXPECT_TRUE (session.access.presetNames().isEmpty());

    form()->setVisible (false);
    openForm();
    EXPECT_FALSE (form()->isVisible()) << "the store button does nothing while disconnected";
}

TEST_F (PresetStore, StoringAfterTheLinkIsLostSaysSoAndKeepsTheFormWithTheUsersEntries)
{
    struct Case { const char* how; std::function<void (SimulatedSession&)> loseLink; };

    // Each case loses the link a different way, and either way must leave the session idle.
    for (const auto& c : { Case { "the module falls silent", [] (SimulatedSession& s) { s.tick (101); } },
                           Case { "the link is closed", [] (SimulatedSession& s) { s.editor.disconnect(); } } })
    {
        session.access.setCurrentPreset (3);
        openForm();
        ASSERT_TRUE (form()->isVisible()) << c.how;
        textRow ("Name").editor.setText ("Bass");
        textRow ("Desc").editor.setText ("Warm");
        // The location text is kept so the test can check that the refused submit leaves the
        // selection as it was.
        const auto location = locationBox().getText();

        c.loseLink (session);
        ASSERT_EQ (session.access.getSessionState(), SimulatedSession::SessionState::idle) << c.how;
        const auto before = session.sentToModule().size();
        dialog().close();
        form()->submit();

        EXPECT_TRUE (sentSince (before).empty()) << c.how;
        EXPECT_EQ (dialog().getDialogType(), ZelDialogWindow::errorType) << c.how;
        EXPECT_EQ (dialog().getTitle(), "Error") << c.how;
        EXPECT_EQ (dialog().getMessage(), "The Quorix is not connected. Connect it and store again.") << c.how;
        EXPECT_TRUE (form()->isVisible()) << c.how;
        EXPECT_EQ (textRow ("Name").editor.getText(), "Bass") << c.how;
        EXPECT_EQ (textRow ("Desc").editor.getText(), "Warm") << c.how;
        EXPECT_EQ (locationBox().getText(), location) << c.how;

        form()->setVisible (false);
        // Reconnecting restores the link and the name list, so the next case starts as SetUp left
        // it.
        session.connectAndDownload();
    }
}
