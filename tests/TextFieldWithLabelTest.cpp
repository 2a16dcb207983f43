/*
 * Tests the TextFieldWithLabel widget, a label and a one-line editor placed side by side.
 * Parameterised size cases check that the two children fill the given widths and height and share
 * one plain default sans-serif font. Further tests cover the ids, names and colours, and that text
 * changes, Return, Escape and focus loss reach the on… hooks only when those are set. Another
 * checks that forwarderTo reads its hook at call time, and the last builds fields from a layout
 * description inside the plugin UI. pumpMessages(20) follows each edit so that any queued
 * notification has arrived before the checks read it.
 */
#include <gtest/gtest.h>

#include "tests/LayoutTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/MessageLoop.h"
#include "ui/widgets/TextFieldWithLabel.h"

namespace
{
using testing_support::pumpMessages;

// One size case; name only labels the generated test through CaseName, and fontHeight is the font
// height both children are expected to get.
struct SizeCase
{
    const char* name;
    int labelWidth, editorWidth, height;
    float fontHeight;
};

class TextFieldSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P (TextFieldSizes, ChildrenSideBySideWithOneFont)
{
    const auto& c = GetParam();
    // Arguments in order: component id, label text, initial editor text, label width, editor
    // width, height.
    TextFieldWithLabel field ("user", "User name", "guest", c.labelWidth, c.editorWidth, c.height);

    // The field's own bounds are the sum of both widths by the height, at the origin.
    EXPECT_EQ (field.getBounds(), juce::Rectangle<int> (0, 0, c.labelWidth + c.editorWidth, c.height));
    EXPECT_EQ (field.label.getBounds(), juce::Rectangle<int> (0, 0, c.labelWidth, c.height));
    EXPECT_EQ (field.editor.getBounds(), juce::Rectangle<int> (c.labelWidth, 0, c.editorWidth, c.height));
    EXPECT_FLOAT_EQ (field.label.getFont().getHeight(), c.fontHeight);
    EXPECT_FLOAT_EQ (field.editor.getFont().getHeight(), c.fontHeight);
    EXPECT_EQ (field.editor.getFont().getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_EQ (field.editor.getFont().getStyleFlags(), (int) juce::Font::plain);
}

// The expected font heights are the height less 6 with a floor of 8: 25 gives 19, 32 gives 26, 14
// gives 8, and 5 stays at 8. A label width of 0 leaves the whole width to the editor.
INSTANTIATE_TEST_SUITE_P (TextFieldWithLabel, TextFieldSizes, ::testing::Values (
    SizeCase { "textForm", 100, 200, 25, 19.0f },
    SizeCase { "cloudForm", 120, 360, 32, 26.0f },
    SizeCase { "fourteenHighHasTheSmallestFont", 50, 100, 14, 8.0f },
    SizeCase { "flatterStaysAtTheSmallestFont", 50, 100, 5, 8.0f },
    SizeCase { "noLabelIsAllEditor", 0, 300, 30, 24.0f }), CaseName());

// The child names derive from the id: the label gets "lbl_" and the editor "txe_" before it.
TEST (TextFieldWithLabel, NamesIdTextAndColours)
{
    TextFieldWithLabel field ("fld_name", "Name", "first", 100, 200, 25);

    EXPECT_EQ (field.getComponentID(), "fld_name");
    EXPECT_EQ (field.label.getName(), "lbl_fld_name");
    EXPECT_EQ (field.label.getText(), "Name");
    EXPECT_EQ (field.editor.getName(), "txe_fld_name");
    EXPECT_EQ (field.editor.getText(), "first");
    EXPECT_EQ (field.editor.getPasswordCharacter(), 0u);
    EXPECT_FALSE (field.editor.isMultiLine());
    EXPECT_FALSE (field.editor.areScrollbarsShown());
    EXPECT_TRUE (field.label.isVisible());
    EXPECT_TRUE (field.editor.isVisible());
    // Editor colours a constructed field carries by itself: black background, a fixed outline
    // colour and a white outline when focused.
    EXPECT_EQ (field.editor.findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xff000000));
    EXPECT_EQ (field.editor.findColour (juce::TextEditor::outlineColourId), juce::Colour (0xffadd8e6));
    EXPECT_EQ (field.editor.findColour (juce::TextEditor::focusedOutlineColourId), juce::Colour (0xffffffff));

    // A field made by the class alone takes any text of any length.
    const auto longText = juce::String::repeatedString ("x\xc3\xa9", 500);
    // Decoded as UTF-8, each repeat counts as two characters, so 500 repeats must give 1000 with
    // nothing cut off.
    field.editor.setText (juce::String::fromUTF8 (longText.toRawUTF8()));
    EXPECT_EQ (field.editor.getTotalNumChars(), 1000);
    field.editor.setText ("first");

    // The snapshot is written to a file, and only its existence is checked here.
    EXPECT_TRUE (striptest::writeSnapshot (field, "TextFieldWithLabel").existsAsFile());

    // Resizing the field to 20 by 10 leaves both children at their construction bounds, so later
    // size changes must not re-lay them out.
    field.setBounds (40, 50, 20, 10);
    EXPECT_EQ (field.label.getBounds(), juce::Rectangle<int> (0, 0, 100, 25)) << "no layout on resize";
    EXPECT_EQ (field.editor.getBounds(), juce::Rectangle<int> (100, 0, 200, 25));
}

TEST (TextFieldWithLabel, HooksForwardTheEditorsNotifications)
{
    TextFieldWithLabel field ("f", "Caption", "start", 80, 200, 25);
    std::vector<juce::String> texts;
    int returns = 0, escapes = 0, focusLosses = 0;
    // Each hook only records what reached it, so the checks below can count calls and see the
    // texts.
    field.onTextChange = [&] (const juce::String& t) { texts.push_back (t); };
    field.onReturnKey = [&] { ++returns; };
    field.onEscapeKey = [&] { ++escapes; };
    field.onFocusLost = [&] { ++focusLosses; };

    pumpMessages (20);
    // The constructor's initial text "start" must not reach onTextChange.
    EXPECT_TRUE (texts.empty()) << "the initial text reaches no hook";

    field.editor.moveCaretToEnd();
    field.editor.insertTextAtCaret ("!");
    pumpMessages (20);
    // setText with true notifies and with false stays silent, so only "start!" and "replaced" are
    // recorded.
    field.editor.setText ("replaced", true);
    pumpMessages (20);
    field.editor.setText ("quiet", false);
    pumpMessages (20);

    EXPECT_EQ (texts, (std::vector<juce::String> { "start!", "replaced" }));

    // Keys and focus loss go straight to the editor to show that each reaches its hook exactly
    // once.
    field.editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    field.editor.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    field.editor.focusLost (juce::Component::focusChangedByMouseClick);
    pumpMessages (20);

    EXPECT_EQ (returns, 1);
    EXPECT_EQ (escapes, 1);
    EXPECT_EQ (focusLosses, 1);
    // Return leaves "quiet" untouched, since the editor is single-line.
    EXPECT_EQ (field.editor.getText(), "quiet") << "Return does not enter a line break";
}

// With no hook set, the same events must still run through and leave the typed text as it is.
TEST (TextFieldWithLabel, WithoutHooksTheEditorBehavesAsItsOwn)
{
    TextFieldWithLabel field ("f", "Caption", "", 80, 200, 25);

    field.editor.insertTextAtCaret ("typed");
    field.editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    field.editor.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    field.editor.focusLost (juce::Component::focusChangedByMouseClick);
    pumpMessages (20);

    EXPECT_EQ (field.editor.getText(), "typed");
}

// The forwarder keeps a reference to the hook rather than its value: the call made while the hook
// is empty does nothing, and the two calls after the assignment reach the new lambda, so calls
// ends at 2.
TEST (TextFieldWithLabel, ForwarderCallsTheHookSetAtTheTimeOfTheCall)
{
    std::function<void()> hook;
    const auto forward = TextFieldWithLabel::forwarderTo (hook);
    forward();

    int calls = 0;
    hook = [&calls] { ++calls; };
    forward();
    forward();
    EXPECT_EQ (calls, 2);
}

TEST (TextFieldLayout, BuiltAtItsPositionSizedByItsWidthsAndSilent)
{
    using namespace layouttest;
    // One field with a label and a TextField child giving LabelWidth and Color; one bare field
    // with neither.
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"fld_User\" Type=\"TextField\" Label=\"User\" PosX=\"30\" PosY=\"40\" Width=\"200\" Height=\"26\">"
        "<TextField LabelWidth=\"90\" Color=\"0xFFFF0000\"/></Parameter>"
        "<Parameter ID=\"fld_Bare\" Type=\"TextField\" PosX=\"5\" PosY=\"6\" Width=\"50\" Height=\"10\"/>"));
    ReportLog log (*ui);

    ASSERT_EQ (ui->textFields.size(), 2);
    auto& field = *ui->textFields[0];
    EXPECT_EQ (field.getParentComponent(), ui->panels[0]);
    EXPECT_TRUE (field.isVisible());
    EXPECT_EQ (field.getComponentID(), "fld_User");
    // Width is the editor width and LabelWidth is added before it: 90 + 200 gives 290 wide, at
    // PosX 30 and PosY 40.
    EXPECT_EQ (field.getBounds(), juce::Rectangle<int> (30, 40, 290, 26));
    EXPECT_EQ (field.label.getText(), "User");
    EXPECT_EQ (field.editor.getBounds(), juce::Rectangle<int> (90, 0, 200, 26));
    EXPECT_TRUE (field.editor.isEmpty());
    // The Color attribute of 0xFFFF0000 does not change the editor background, which stays black.
    EXPECT_EQ (field.editor.findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xff000000));

    // Without a type child the label width is 0: all editor.
    EXPECT_EQ (ui->textFields[1]->getBounds(), juce::Rectangle<int> (5, 6, 50, 10));
    // The bare field keeps its 50 by 10 bounds, all of it editor.
    EXPECT_EQ (ui->textFields[1]->label.getWidth(), 0);

    field.editor.insertTextAtCaret ("someone");
    field.editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Neither Return nor a parameter value sent to the field's id changes the typed text.
    ui->setParameterValue ("fld_User", 1.0);
    pumpMessages (20);

    EXPECT_EQ (field.editor.getText(), "someone");
    // ReportLog gathers any reports the UI makes; none is expected from building or driving these
    // fields.
    EXPECT_TRUE (log.reports.empty());
}
} // namespace
