/*
 * Tests a form of labelled rows with image OK and Cancel buttons. Text rows and a drop-down row
 * are added by name, filled through setFieldText and setComboItems, and read back as a
 * name-to-text map passed to onResult when OK is clicked or submit is called. The StoreLikeForm
 * fixture builds three rows on a 1000 by 600 form, counts results and copies each into lastResult.
 * Other tests check the typing alphabet and 64-character limit, which bind typing but not text the
 * owner sets, and the layout formula that stacks rows down the left half with the buttons at the
 * right.
 */
#include <gtest/gtest.h>

#include "tests/WidgetTestSupport.h"
#include "ui/dialogs/MobileTextForm.h"
#include "ui/layout/EmbeddedResources.h"
#include "ui/widgets/TextFieldWithLabel.h"
#include "ui/widgets/ZelCustomComboBox.h"

namespace
{
using Values = juce::HashMap<juce::String, juce::String>;

/** The preset store form's rows: two text rows and a drop-down row. */
class StoreLikeForm : public ::testing::Test
{
protected:
    // Rows are added before setBounds, so the first layout already places all three. onResult
    // merges each answer into lastResult, so a key from an earlier answer stays unless a later one
    // overwrites it.
    StoreLikeForm()
    {
        form.addTextField ("Name", "Name:");
        form.addTextField ("Desc", "Description:");
        form.addComboBox ("Location", "Preset Destination #:", { "000: Init", "001: Bass" });
        form.setBounds (0, 0, 1000, 600);
        form.onResult = [this] (const Values& values)
        {
            ++results;
            for (Values::Iterator i (values); i.next();)
                lastResult[i.getKey()] = i.getValue();
        };
    }

    // getFields holds the rows in the order they were added; the casts are dereferenced unchecked,
    // so each index must name a row of that kind.
    TextFieldWithLabel& textRow (int index)      { return *dynamic_cast<TextFieldWithLabel*> (form.getFields()[index]); }
    ZelCustomComboBox& comboRow (int index)      { return *dynamic_cast<ZelCustomComboBox*> (form.getFields()[index]); }

    MobileTextForm form;
    int results = 0;
    // A std::map so a whole answer can be compared with one EXPECT_EQ, whatever order the hash map
    // iterates in.
    std::map<juce::String, juce::String> lastResult;
};

/** The form's label attached to that row, or nullptr. */
juce::Label* captionOf (juce::Component& row)
{
    // Searches the row's siblings because a drop-down row's caption is a separate label in the
    // parent that is attached to the row, unlike a text row's built-in label.
    for (auto* child : row.getParentComponent()->getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getAttachedComponent() == &row)
            return label;

    return nullptr;
}

void clickButton (SingleFrameImgButton& button)
{
    // Releases the mouse at the button's centre, which these tests rely on to fire the button's
    // callback.
    button.mouseUp (WidgetTestSupport::clickAt (button, button.getLocalBounds().getCentre().toFloat()));
}
} // namespace

TEST (MobileTextFormButtons, OkAndCancelShowTheirPicturesAndDoNothingWithoutCallbacks)
{
    MobileTextForm form;
    form.setBounds (0, 0, 800, 400);

    EXPECT_FALSE (form.isVisible()) << "the owner shows the form";
    auto& ok = form.getOkButton();
    auto& cancel = form.getCancelButton();
    EXPECT_TRUE (ok.isVisible() && cancel.isVisible());
    EXPECT_EQ (ok.getParentComponent(), &form);
    EXPECT_TRUE (ok.getImage().isValid());
    EXPECT_EQ (ok.getImage(), EmbeddedResources::image ("ok_png"));
    EXPECT_EQ (cancel.getImage(), EmbeddedResources::image ("cancel_png"));
    EXPECT_FLOAT_EQ (ok.getOpacity(), 1.0f);
    // On an 800-wide form both 64-pixel buttons stand at x 720, 80 pixels in from the right edge,
    // at y 10 and y 100.
    EXPECT_EQ (ok.getBounds(), juce::Rectangle<int> (720, 10, 64, 64));
    EXPECT_EQ (cancel.getBounds(), juce::Rectangle<int> (720, 100, 64, 64));

    // Neither callback is installed: the clicks must be harmless.
    clickButton (ok);
    clickButton (cancel);
    // submit with no onResult installed must be harmless as well.
    form.submit();
}

TEST_F (StoreLikeForm, RowsAreNamedLabelledAndInOrder)
{
    ASSERT_EQ (form.getFields().size(), 3);
    EXPECT_EQ (textRow (0).getComponentID(), "Name");
    EXPECT_EQ (textRow (1).getComponentID(), "Desc");
    EXPECT_EQ (comboRow (2).getComponentID(), "Location");

    EXPECT_EQ (textRow (0).label.getText(), "Name:");
    EXPECT_EQ (textRow (0).label.getAttachedComponent(), &textRow (0).editor);
    EXPECT_TRUE (textRow (0).label.isAttachedOnLeft());
    // Within the row, the label's right edge meets the editor's left edge.
    EXPECT_EQ (textRow (0).label.getRight(), textRow (0).editor.getX()) << "the caption sits left of the editor";

    auto* caption = captionOf (comboRow (2));
    ASSERT_NE (caption, nullptr);
    EXPECT_EQ (caption->getText(), "Preset Destination #:");
    // The drop-down's caption carries its text as its component name too.
    EXPECT_EQ (caption->getName(), "Preset Destination #:");
    EXPECT_EQ (caption->getRight(), comboRow (2).getX());

    EXPECT_EQ (comboRow (2).getNumItems(), 2);
    EXPECT_EQ (comboRow (2).getItem (1)->getText(), "001: Bass");
    // Item ids start at 1, so the second item has id 2.
    EXPECT_EQ (comboRow (2).getItem (1)->itemId, 2);
}

TEST_F (StoreLikeForm, OkHandsOverEveryRowsTextAndLeavesTheFormAsItWas)
{
    form.setVisible (true);
    form.setFieldText ("Name", "Bass");
    // Id 2 selects the second item, so the answer's Location is that item's text.
    form.setComboItems ("Location", { "000: Init", "001: Bass" }, 2);

    clickButton (form.getOkButton());

    EXPECT_EQ (results, 1);
    // Every row appears in the answer: the untouched Desc row as an empty string, and the
    // drop-down row as its shown text, not its id.
    EXPECT_EQ (lastResult, (std::map<juce::String, juce::String> { { "Name", "Bass" }, { "Desc", "" }, { "Location", "001: Bass" } }));
    EXPECT_TRUE (form.isVisible()) << "the owner decides whether the form closes";
}

TEST_F (StoreLikeForm, CancelOnlyTellsTheOwner)
{
    int cancels = 0;
    form.onCancel = [&] { ++cancels; };

    clickButton (form.getCancelButton());

    EXPECT_EQ (cancels, 1);
    EXPECT_EQ (results, 0);
}

TEST_F (StoreLikeForm, RowsOfTheSameName)
{
    // A second "Name" row makes four rows. setFieldText reaches only the first of them, while the
    // answer is keyed by name, so only one of the two texts survives.
    form.addTextField ("Name", "Again:");
    form.setFieldText ("Name", "first");

    EXPECT_EQ (textRow (0).editor.getText(), "first");
    EXPECT_EQ (textRow (3).editor.getText(), "") << "only the first row of a name is set";

    form.submit();
    EXPECT_EQ (lastResult["Name"], "") << "the later row's text wins in the answer";
}

TEST_F (StoreLikeForm, SetFieldTextNotifiesAndUnknownNamesDoNothing)
{
    juce::StringArray changes;
    textRow (1).onTextChange = [&] (const juce::String& text) { changes.add (text); };

    // Only the first call notifies. Names match case-sensitively, a text value for the drop-down
    // row is ignored, and so are items for a text row.
    form.setFieldText ("Desc", "Warm");
    form.setFieldText ("desc", "wrong case");
    form.setFieldText ("Location", "not a text row");
    form.setComboItems ("Name", { "not a drop-down row" }, 1);
    // Pumps messages so that a change notice delivered later would still be counted.
    WidgetTestSupport::pumpMessages (50);

    EXPECT_EQ (changes, juce::StringArray ("Warm"));
    EXPECT_EQ (comboRow (2).getNumItems(), 2);
}

TEST_F (StoreLikeForm, SetComboItemsRefillsAndSelectsOnlyAPositiveId)
{
    // The last argument is an item id that is selected when positive; 3 picks the third item.
    form.setComboItems ("Location", { "000: A", "001: B", "002: C" }, 3);
    EXPECT_EQ (comboRow (2).getNumItems(), 3);
    EXPECT_EQ (comboRow (2).getSelectedId(), 3);
    EXPECT_EQ (comboRow (2).getText(), "002: C");

    // Id 0 refills the items but selects nothing, so the box keeps showing text that is no longer
    // among its items, and submit reports that text.
    form.setComboItems ("Location", { "000: X", "001: Y" }, 0);
    EXPECT_EQ (comboRow (2).getNumItems(), 2);
    EXPECT_EQ (comboRow (2).getItem (0)->getText(), "000: X");
    EXPECT_EQ (comboRow (2).getText(), "002: C") << "no selection keeps what the box showed";

    form.submit();
    EXPECT_EQ (lastResult["Location"], "002: C");
}

TEST_F (StoreLikeForm, TextRowsTakeAtMost64CharactersOfTheAlphabet)
{
    auto& editor = textRow (0).editor;

    // Typing "Bass #1 <Warm> é" gives "Bass 1 Warm ": the letters, digits and spaces are taken,
    // while #, <, > and the accented letter are dropped.
    editor.insertTextAtCaret (juce::String::fromUTF8 ("Bass #1 <Warm> \xc3\xa9"));
    EXPECT_EQ (editor.getText(), "Bass 1 Warm ");

    // Text set by the owner is kept as given; the limits are the typist's.
    for (const auto& given : { juce::String ("Pad #1 (x)"), juce::String::fromUTF8 ("\xd0\x94\xd0\xbe\xd0\xbc Organ #2"),
                               juce::String::repeatedString ("b", 70) })
    {
        form.setFieldText ("Name", given);
        EXPECT_EQ (editor.getText(), given);
        form.submit();
        EXPECT_EQ (lastResult["Name"], given);
    }

    editor.setText ({});
    editor.insertTextAtCaret (juce::String::repeatedString ("a", 70));
    // Inserting 70 characters keeps only maxTextLength of them.
    EXPECT_EQ (editor.getText().length(), MobileTextForm::maxTextLength);

    editor.setText ({});
    // Takes everything after the first "9" in allowedCharacters as its punctuation, which relies
    // on the digits ending in 9 with the punctuation after them.
    const auto punctuation = MobileTextForm::allowedCharacters.fromFirstOccurrenceOf ("9", false, false);
    editor.insertTextAtCaret (punctuation);
    EXPECT_EQ (editor.getText(), punctuation) << "every punctuation mark of the alphabet is taken";
}

TEST_F (StoreLikeForm, RowsAreLaidOutDownTheLeftHalf)
{
    // 600 high, three rows: r = min(300 / 3 - 10, 40) = 40; half = 500.
    EXPECT_EQ (textRow (0).getBounds(), juce::Rectangle<int> (10, 10, 500, 40));
    EXPECT_EQ (textRow (1).getBounds(), juce::Rectangle<int> (10, 60, 500, 40));
    // Editor bounds are relative to the row: the right half of the 500-wide row, from 250 to 500.
    EXPECT_EQ (textRow (0).editor.getBounds(), juce::Rectangle<int> (250, 0, 250, 40));
    // x 260 is the text rows' x 10 plus their editors' offset of 250; the drop-down row is still
    // 500 wide.
    EXPECT_EQ (comboRow (2).getBounds(), juce::Rectangle<int> (260, 110, 500, 40)) << "its left edge lines up with the editors'";
    // 30 is 0.75 of the 40-pixel row. At row height 10 the font is 18, not 0.75 × 10.
    EXPECT_FLOAT_EQ (textRow (0).editor.getFont().getHeight(), 30.0f);

    // 120 high: r = 60 / 3 - 10 = 10, and the font of new text stays readable.
    form.setSize (1000, 120);
    EXPECT_EQ (textRow (0).getBounds(), juce::Rectangle<int> (10, 10, 500, 10));
    // Rows step by r + 10, so the second row is at 10 + 20 = 30.
    EXPECT_EQ (textRow (1).getY(), 30);
    EXPECT_FLOAT_EQ (textRow (0).editor.getFont().getHeight(), 18.0f);
}

TEST (MobileTextFormLayout, RowHeightFollowsTheNumberOfRows)
{
    // r = min((H / 2) / n - 10, 40) places the rows even when it is negative; a component is never
    // less than 0 high, so such rows have no height and overlap.
    struct Case { int rows; int height; int r; };

    // Worked cases: 1 row in 600 gives 300 − 10 = 290, capped at 40; 20 rows give 300 / 20 − 10 =
    // 5; height 0 gives −10; 40 rows give 300 / 40 = 7 in integer division, so −3.
    for (const auto& c : { Case { 1, 600, 40 }, Case { 20, 600, 5 }, Case { 3, 0, -10 }, Case { 40, 600, -3 } })
    {
        MobileTextForm form;

        for (int i = 0; i < c.rows; ++i)
            form.addTextField ("Row" + juce::String (i), "Row:");

        form.setBounds (0, 0, 800, c.height);

        const auto& last = *form.getFields().getLast();
        EXPECT_EQ (last.getHeight(), juce::jmax (0, c.r)) << c.rows << " rows in " << c.height;
        // Row i sits at 10 + i × (r + 10), using r even when it is negative; 40 rows in 600 put
        // the last row at 10 + 39 × 7 = 283.
        EXPECT_EQ (last.getY(), (c.r + 10) * (c.rows - 1) + 10) << c.rows << " rows in " << c.height;
    }
}

TEST (MobileTextFormLayout, AFormWithoutRowsPlacesOnlyItsButtons)
{
    MobileTextForm form;
    form.setBounds (0, 0, 500, 300);
    // With no rows the OK button still sits 80 pixels in from the right: 500 − 80 = 420.
    EXPECT_EQ (form.getOkButton().getBounds(), juce::Rectangle<int> (420, 10, 64, 64));
}
