/*
 * Exercises a full-window file list made of a title label, a close button and a viewport whose
 * listHolder stacks one row per name, with the rows sized from the explorer's height. The fixture
 * shows a 1440 x 920 explorer in an on-screen window, adds three names and keeps every name passed
 * to onItemChosen. Tests send releases straight to the explorer's mouseUp to check that a release
 * over a row hands its text over once, empties the callback and hides the explorer, and that
 * drags, the free strip and the close button choose nothing. Others check the layout numbers and
 * that adding names scrolls back to the top.
 */
#include <gtest/gtest.h>

#include "tests/StripTestSupport.h"
#include "tests/support/MessageLoop.h"
#include "ui/dialogs/ZelQuorixFileExplorer.h"

namespace
{
using striptest::leftButton;
using striptest::mouseEvent;

/** An explorer of the window's design size in a window on screen, listing three files and
    counting choices. */
class FileExplorer : public ::testing::Test
{
protected:
    FileExplorer()
    {
        window.setBounds (0, 0, 1440, 920);
        window.addAndMakeVisible (explorer);
        window.addToDesktop (0);
        window.setVisible (true);
        // The explorer takes the window's full 1440 x 920, the size that the row numbers below are
        // worked out for.
        explorer.setBounds (window.getLocalBounds());

        for (auto* name : { "FACTORY.BNK", "LIVE SET.BNK", "odd_name  (1).bnk" })
            explorer.addItem (name);

        explorer.onItemChosen = [this] (const juce::String& name) { chosen.add (name); };
    }

    ~FileExplorer() override
    {
        // The fade-out's proxy lives in the window until the animation ends.
        testing_support::pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
        window.removeFromDesktop();
    }

    /** A release over c as the explorer hears it; dragged when the press was elsewhere. */
    void releaseOver (juce::Component& c, bool dragged = false)
    {
        const auto at = c.getLocalBounds().getCentre().toFloat();
        // The event is made relative to c and sent to the explorer; for a drag its press point
        // lies 80 pixels above, so the pointer has visibly moved.
        explorer.mouseUp (mouseEvent (c, at, leftButton, dragged ? at.translated (0, -80) : at, dragged));
    }

    juce::Component window;
    ZelQuorixFileExplorer explorer;
    juce::StringArray chosen;
};

TEST_F (FileExplorer, RowsSitOnePitchApartBelowTheTitleAndScaleWithTheHeight)
{
    // 920 high: rows of 46 at a pitch of 56, a one-pitch gap at the top.
    ASSERT_EQ (explorer.items.size(), 3);

    for (int k = 0; k < 3; ++k)
    {
        // Row k sits at (k + 1) * 56 + 10, leaving one pitch above the first row for the title;
        // rows are 1320 wide.
        EXPECT_EQ (explorer.items[k]->getBounds(), juce::Rectangle<int> (10, (k + 1) * 56 + 10, 1340 - 20, 46)) << k;
        EXPECT_FLOAT_EQ (explorer.items[k]->getFont().getHeight(), 36.4f);
    }

    // The holder is three pitches of rows plus the 10 offset plus one more pitch: 168 + 10 + 56 =
    // 234.
    EXPECT_EQ (explorer.listHolder.getBounds(), juce::Rectangle<int> (0, 0, 1320, 3 * 56 + 10 + 56));
    EXPECT_EQ (explorer.titleLabel->getBounds(), juce::Rectangle<int> (10, 10, 1320, 46));
    EXPECT_FLOAT_EQ (explorer.titleLabel->getFont().getHeight(), 34.5f);
    // The 80 x 80 close button sits right of the list, at x 1340.
    EXPECT_EQ (explorer.closeButton->getBounds(), juce::Rectangle<int> (1340, 10, 80, 80));

    // Rows never grow past 60, however tall the explorer.
    explorer.setSize (1440, 2000);
    explorer.clearItems();
    // Clearing the list collapses the holder to zero height.
    EXPECT_EQ (explorer.listHolder.getHeight(), 0);
    explorer.addItem ("A");
    // Row 0 at y 80 = 1 * 70 + 10, so at 2000 high the 60-pixel row comes with a pitch of 70.
    EXPECT_EQ (explorer.items[0]->getBounds(), juce::Rectangle<int> (10, 80, 1320, 60));
}

TEST_F (FileExplorer, AddingAnItemScrollsBackToTheTop)
{
    explorer.setSize (1440, 400);
    explorer.clearItems();

    // Forty rows overflow a 400-high explorer, so the viewport has room to scroll to 500.
    for (int i = 0; i < 40; ++i)
        explorer.addItem ("FILE" + juce::String (i));

    explorer.viewport.setViewPosition (0, 500);
    ASSERT_GT (explorer.viewport.getViewPositionY(), 0);

    explorer.addItem ("LAST");
    EXPECT_EQ (explorer.viewport.getViewPositionY(), 0);
    EXPECT_EQ (explorer.listHolder.getPosition(), juce::Point<int> (0, 0));
}

TEST_F (FileExplorer, SeveralNamesAddedAtOnceGoBelowTheRowsThereAsIfAddedOneByOne)
{
    explorer.setSize (1440, 200); // rows of 10 at a pitch of 20 from now on
    explorer.viewport.setViewPosition (0, 30);
    ASSERT_GT (explorer.viewport.getViewPositionY(), 0);

    juce::StringArray names;

    for (int i = 0; i < 10; ++i)
        names.add ("NEW " + juce::String (i) + ".BNK");

    // The new names go after the three existing rows, in the order given.
    explorer.addItems (names);

    ASSERT_EQ (explorer.items.size(), 13);
    EXPECT_EQ (explorer.items[2]->getText(), "odd_name  (1).bnk");
    EXPECT_EQ (explorer.items[3]->getText(), "NEW 0.BNK");
    // A row's component name is "fileItem_" followed by its text.
    EXPECT_EQ (explorer.items[12]->getName(), "fileItem_NEW 9.BNK");
    // Row 12 is at 13 * 20 + 10 = 270, as the row formula gives at this height.
    EXPECT_EQ (explorer.items[12]->getBounds(), juce::Rectangle<int> (10, 13 * 20 + 10, 1320, 10));
    EXPECT_FLOAT_EQ (explorer.items[12]->getFont().getHeight(), 13.0f);
    EXPECT_EQ (explorer.listHolder.getBounds(), juce::Rectangle<int> (0, 0, 1320, 13 * 20 + 10 + 20));
    EXPECT_EQ (explorer.viewport.getViewPositionY(), 0) << "back at the top";

    // No names: no rows, and the emptied list stays empty.
    explorer.clearItems();
    explorer.addItems ({});
    EXPECT_TRUE (explorer.items.isEmpty());
    EXPECT_EQ (explorer.listHolder.getHeight(), 0);
}

TEST_F (FileExplorer, ANameIsHandedOverOnceUnchangedAndTheListCloses)
{
    // A name with double spaces and parentheses must come through exactly as written.
    auto& odd = *explorer.items[2];
    EXPECT_EQ (odd.getName(), "fileItem_odd_name  (1).bnk");
    EXPECT_EQ (odd.getText(), "odd_name  (1).bnk");

    releaseOver (odd);
    EXPECT_EQ (chosen, juce::StringArray { "odd_name  (1).bnk" });
    EXPECT_FALSE (explorer.isVisible());
    EXPECT_FALSE (explorer.onItemChosen) << "a choice uses the callback up";

    // Shown again without a new callback: a click on a name only closes it.
    explorer.setVisible (true);
    // With onItemChosen already empty, a release over a row closes the explorer and adds nothing.
    releaseOver (*explorer.items[0]);
    EXPECT_EQ (chosen.size(), 1);
    EXPECT_FALSE (explorer.isVisible());
}

TEST_F (FileExplorer, TheCallbackIsEmptiedOnlyAfterItHasRun)
{
    bool heldDuringTheCall = false;
    explorer.onItemChosen = [this, &heldDuringTheCall] (const juce::String& name)
    {
        // Records whether the callback is still set while it is running.
        heldDuringTheCall = static_cast<bool> (explorer.onItemChosen);
        chosen.add (name);
    };

    releaseOver (*explorer.items[1]);
    EXPECT_EQ (chosen, juce::StringArray { "LIVE SET.BNK" });
    EXPECT_TRUE (heldDuringTheCall);
    EXPECT_FALSE (explorer.onItemChosen);
}

TEST_F (FileExplorer, ADragThatScrolledChoosesNothingAndStaysOpen)
{
    // A dragged release over a row counts as scrolling, not as a choice, and leaves the explorer
    // open.
    releaseOver (*explorer.items[1], true);
    EXPECT_TRUE (chosen.isEmpty());
    EXPECT_TRUE (explorer.isVisible());
}

TEST_F (FileExplorer, TheStripAndTheCloseButtonCloseWithoutAChoice)
{
    // The free strip right of the list, below the close button.
    const juce::Point<float> strip { 1400.0f, 500.0f };
    // (1400, 500) lies right of the list, which ends at x 1330, and below the close button, which
    // ends at y 90.
    explorer.mouseUp (mouseEvent (explorer, strip, leftButton, strip));
    EXPECT_FALSE (explorer.isVisible());
    EXPECT_TRUE (chosen.isEmpty());
    EXPECT_TRUE (explorer.onItemChosen) << "closing without a choice keeps the callback";

    explorer.setVisible (true);
    // Clicking the close button also hides the explorer without a choice.
    striptest::click (*explorer.closeButton, { 40.0f, 40.0f });
    EXPECT_FALSE (explorer.isVisible());
    EXPECT_TRUE (chosen.isEmpty());
}

TEST_F (FileExplorer, AnEmptyListShowsTheTitleAndNoRows)
{
    explorer.clearItems();
    // The title text is set only to show that the title stays visible while there are no rows.
    explorer.titleLabel->setText ("Select Bank file to import", juce::dontSendNotification);

    EXPECT_TRUE (explorer.items.isEmpty());
    EXPECT_EQ (explorer.listHolder.getHeight(), 0);
    EXPECT_TRUE (explorer.titleLabel->isVisible());
}
} // namespace
