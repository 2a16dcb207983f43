/*
 * Tests the full-screen text entry overlay and its integer parser. Parameterised cases pin how
 * parseTypedInteger reads a leading signed integer and limits it to a range. A fixture places the
 * overlay over a 1440 by 920 parent so tests can open it with showEditor, drive its editor, OK
 * button and mouse handler, and record each text handed to onTextEntered. Key presses go through
 * the fixture's pressKey, which pumps messages because Return and Escape are acted on later. Later
 * tests check that an entry for a deleted target is dropped, that a deleted overlay outlives its
 * pending focus call, and that focus arrives no sooner than 250 ms after opening.
 */
#include <gtest/gtest.h>

#include "tests/WidgetTestSupport.h"
#include "ui/widgets/MobileStyleTextEditor.h"
#include "ui/widgets/ZelQuorixParamSlider.h"

using namespace WidgetTestSupport;

namespace
{
using TextEditor = MobileStyleTextEditor::TextEditorWithClearButton;

// One parser case: the typed text, the inclusive limits passed to parseTypedInteger and the value
// it must return.
struct ParseCase
{
    juce::String text;
    int minValue, maxValue;
    int expected;
};

// Lets gtest name a failing case by its text and range instead of printing the struct's raw bytes.
void PrintTo (const ParseCase& c, std::ostream* os)
{
    *os << "'" << c.text << "' in " << c.minValue << ".." << c.maxValue;
}

class TypedIntegerParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P (TypedIntegerParsing, TakesTheLeadingIntegerAndLimitsIt)
{
    const auto& c = GetParam();
    EXPECT_EQ (MobileStyleTextEditor::parseTypedInteger (c.text, c.minValue, c.maxValue), c.expected);
}

// The cases cover leading white space, an explicit plus sign, and a minus that is kept or raised
// to the minimum depending on the range. Text after the number is ignored, so "42abc 99" gives 42.
// Values far beyond 32 bits must be limited rather than wrapped.
INSTANTIATE_TEST_SUITE_P (Texts, TypedIntegerParsing, ::testing::Values (
    ParseCase { "64", 0, 127, 64 },
    ParseCase { "  \t 12", 0, 127, 12 },
    ParseCase { "+7", 0, 127, 7 },
    ParseCase { "-5", -10, 127, -5 },
    ParseCase { "-5", 0, 127, 0 },
    ParseCase { "200", 0, 127, 127 },
    ParseCase { "42abc 99", 0, 127, 42 },
    ParseCase { "", 0, 127, 0 },
    ParseCase { "abc", 0, 127, 0 },
    ParseCase { "abc", 5, 127, 5 },              // no digits means 0, which is then limited
    ParseCase { "- 5", -10, 127, 0 },            // the sign must touch the digits
    ParseCase { "4294967296", 0, 127, 127 },     // would wrap to 0 in 32 bits
    ParseCase { "-99999999999999999999", -128, 127, -128 },
    ParseCase { "2147483647", 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max() },
    ParseCase { "9", 0, -1, 0 }));               // an empty range gives its minimum

//==============================================================================
// An overlay on a parent that covers it, as the owners place it.
struct OverlayFixture
{
    // The parent is sized first so the overlay can take its full local bounds. addChildComponent
    // leaves the overlay hidden until showEditor shows it. The callback appends each entered text,
    // so entries keeps every confirmation in order.
    OverlayFixture()
    {
        parent.setSize (1440, 920);
        parent.addChildComponent (overlay);
        overlay.setBounds (parent.getLocalBounds());
        overlay.onTextEntered = [this] (const juce::String& text) { entries.push_back (text); };
    }

    // Each accessor looks the child up by type on every call, so it finds the current button after
    // a reopen replaces it; okButton may return null, while the other two are dereferenced.
    TextEditor& editor()            { return *findChild<TextEditor> (overlay); }
    juce::Label& caption()          { return *findChild<juce::Label> (overlay); }
    juce::TextButton* okButton()    { return findChild<juce::TextButton> (overlay); }

    // Sends the key straight to the editor's keyPressed without needing keyboard focus, so it
    // works with no window on screen.
    void pressKey (int keyCode)
    {
        editor().keyPressed (juce::KeyPress (keyCode));
        pumpMessages (20); // the editor hands Return and Escape on asynchronously
    }

    juce::Component parent;
    // The second constructor argument is the set of characters typing may insert, as the
    // digits-only test shows; here it is empty and the cases set text directly.
    MobileStyleTextEditor overlay { 0, {} };
    std::vector<juce::String> entries;
};

TEST (MobileStyleTextEditor, OpeningLaysOutCaptionEditorAndOkButton)
{
    OverlayFixture f;
    f.overlay.showEditor (true, "Cutoff", "64", 200, 36);

    EXPECT_TRUE (f.overlay.isVisible());
    EXPECT_EQ (f.caption().getText(), "Cutoff");
    // 30.6 equals 0.85 × 36, the height passed to showEditor; the editor's font below has the same
    // height.
    EXPECT_FLOAT_EQ (f.caption().getFont().getHeight(), 30.6f);
    EXPECT_EQ (f.caption().getHeight(), 36);
    EXPECT_EQ (f.caption().getBorderSize(), juce::BorderSize<int> (1, 5, 1, 5)) << "the framework's own inset";
    // x 720 is half the overlay's 1440 width, so the caption is centred horizontally.
    EXPECT_EQ (f.caption().getBounds().getCentre(), juce::Point<int> (720, 46));
    EXPECT_FALSE (interceptsClicks (f.caption()));

    EXPECT_EQ (f.editor().getText(), "64");
    EXPECT_FLOAT_EQ (f.editor().getFont().getHeight(), 30.6f);
    EXPECT_EQ (f.editor().getBounds(), juce::Rectangle<int> (562, 129, 200, 36)); // centred at (662, 147)
    // In editor coordinates the clear button is 24 square, with 170 = 200 − 24 − 6 and 6 = (36 −
    // 24) / 2, so it sits 6 pixels from the right edge and is centred vertically.
    EXPECT_EQ (f.editor().getClearButtonArea(), juce::Rectangle<float> (170, 6, 24, 24));

    ASSERT_NE (f.okButton(), nullptr);
    EXPECT_EQ (f.okButton()->getButtonText(), "OK");
    // 767 = 562 + 200 + 5: the button starts 5 pixels right of the editor, on the same row and as
    // high as the editor.
    EXPECT_EQ (f.okButton()->getBounds(), juce::Rectangle<int> (767, 129, 80, 36));

    // Forces full opacity so the snapshot shows the overlay at full strength, whatever alpha it
    // had after opening.
    f.overlay.setAlpha (1.0f);
    snapshot (f.overlay, "mobile-text-editor");
}

TEST (MobileStyleTextEditor, ReopeningReplacesTheOkButtonAndText)
{
    OverlayFixture f;
    f.overlay.showEditor (true, "A", "1", 200, 36);
    f.overlay.showEditor (true, "Longer caption", "2", 120, 50);

    // Counts the TextButton children directly, because okButton() would still return a single
    // button if an old one were left behind.
    int okButtons = 0;
    for (auto* child : f.overlay.getChildren())
        okButtons += dynamic_cast<juce::TextButton*> (child) != nullptr ? 1 : 0;

    EXPECT_EQ (okButtons, 1);
    EXPECT_EQ (f.editor().getText(), "2");
    EXPECT_EQ (f.editor().getBounds().getWidth(), 120);
    // The replacement button follows the new editor: 5 pixels past its right edge, at its y and 50
    // high like it.
    EXPECT_EQ (f.okButton()->getBounds(), juce::Rectangle<int> (f.editor().getRight() + 5, f.editor().getY(), 80, 50));
}

//==============================================================================
struct ConfirmCase
{
    const char* name;
    // Runs on an overlay already open and showing "64"; the test pumps messages after it before
    // checking.
    std::function<void (OverlayFixture&)> act;
    std::vector<juce::String> expectedEntries; // no juce::StringArray: the cases outlive the leak detector
    // Whether the overlay must still be visible after the action and the message pump.
    bool staysOpen;
};

void PrintTo (const ConfirmCase& c, std::ostream* os) { *os << c.name; }

class MobileStyleTextEditorEntry : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P (MobileStyleTextEditorEntry, ConfirmsCancelsOrClears)
{
    const auto& c = GetParam();
    OverlayFixture f;
    f.overlay.showEditor (true, "Value", "64", 200, 36);

    // An action may add its own expectations, as the clear-button cases do, before the shared
    // checks on entries and visibility run.
    c.act (f);
    pumpMessages (20);

    EXPECT_EQ (f.entries, c.expectedEntries);
    EXPECT_EQ (f.overlay.isVisible(), c.staysOpen);
}

// Return and the OK button report the editor's text, even when it is empty. Escape and clicks on
// the background or the caption close the overlay without reporting. A click inside the editor's
// bounds, on the clear button or beside it keeps the overlay open.
INSTANTIATE_TEST_SUITE_P (Actions, MobileStyleTextEditorEntry, ::testing::Values (
    ConfirmCase { "returnKey", [] (auto& f) { f.editor().setText ("99"); f.pressKey (juce::KeyPress::returnKey); }, { "99" }, false },
    ConfirmCase { "returnWhenEmpty", [] (auto& f) { f.editor().clear(); f.pressKey (juce::KeyPress::returnKey); }, { "" }, false },
    ConfirmCase { "okButton", [] (auto& f) { f.okButton()->triggerClick(); }, { "64" }, false },
    ConfirmCase { "escapeKey", [] (auto& f) { f.pressKey (juce::KeyPress::escapeKey); }, {}, false },
    ConfirmCase { "clickOnBackground", [] (auto& f) { f.overlay.mouseUp (clickAt (f.overlay, { 30, 600 })); }, {}, false },
    ConfirmCase { "clickOnCaption", [] (auto& f) { f.overlay.mouseUp (clickAt (f.overlay, { 720, 46 })); }, {}, false },
    ConfirmCase { "clickInsideEditorBounds", [] (auto& f) { f.overlay.mouseUp (clickAt (f.overlay, { 600, 140 })); }, {}, true },
    ConfirmCase { "clearButton", [] (auto& f)
        {
            // The clear button area is in editor coordinates, so its centre (182, 18) is sent to
            // the editor's own mouseUp; the text empties but nothing is reported.
            f.editor().mouseUp (clickAt (f.editor(), f.editor().getClearButtonArea().getCentre()));
            EXPECT_TRUE (f.editor().isEmpty());
        }, {}, true },
    ConfirmCase { "clickBesideClearButton", [] (auto& f)
        {
            // (20, 18) is on the clear button's row but left of its area, which starts at x 170,
            // so the text must stay.
            f.editor().mouseUp (clickAt (f.editor(), { 20, 18 }));
            EXPECT_EQ (f.editor().getText(), "64");
        }, {}, true }),
    CaseName());

TEST (MobileStyleTextEditor, TheOwnerHearsOfTheEntryBeforeTheOverlayCloses)
{
    OverlayFixture f;
    std::vector<bool> openWhenReported;
    // Records the overlay's visibility at the moment of each report; two trues mean the owner is
    // told while the overlay is still shown, for both Return and OK.
    f.overlay.onTextEntered = [&f, &openWhenReported] (const juce::String&) { openWhenReported.push_back (f.overlay.isVisible()); };

    f.overlay.showEditor (true, "Value", "64", 200, 36);
    f.pressKey (juce::KeyPress::returnKey);
    // Reopening after Return exercises the OK path on the button created by the second showEditor.
    f.overlay.showEditor (true, "Value", "65", 200, 36);
    f.okButton()->triggerClick();
    pumpMessages (20);

    EXPECT_EQ (openWhenReported, (std::vector<bool> { true, true }));
    EXPECT_FALSE (f.overlay.isVisible());
}

TEST (MobileStyleTextEditor, TypingTakesOnlyTheAllowedCharacters)
{
    juce::Component parent;
    parent.setSize (800, 600);
    // Only the listed digits may be typed, so inserting "a1-2 3" drops the letter, the minus and
    // the space and leaves "123".
    MobileStyleTextEditor digitsOnly (0, "0123456789");
    parent.addChildComponent (digitsOnly);
    digitsOnly.setBounds (parent.getLocalBounds());
    digitsOnly.showEditor (true, "Value", {}, 200, 36);

    auto& editor = *findChild<TextEditor> (digitsOnly);
    editor.insertTextAtCaret ("a1-2 3");
    EXPECT_EQ (editor.getText(), "123");
}

//==============================================================================
TEST (MobileStyleTextEditor, AnEntryForADeletedTargetIsDropped)
{
    OverlayFixture f;
    auto target = std::make_unique<juce::Component>();

    // The last argument is the component the entry is for; once that component is deleted, Return
    // still closes the overlay but the entry is not reported.
    f.overlay.showEditor (true, "Cutoff", "64", 200, 36, target.get());
    target.reset(); // a page rebuild while the overlay is open
    f.pressKey (juce::KeyPress::returnKey);

    EXPECT_TRUE (f.entries.empty());
    EXPECT_FALSE (f.overlay.isVisible());

    // The next entry is for a living target, or for none at all.
    juce::Component living;
    f.overlay.showEditor (true, "Cutoff", "65", 200, 36, &living);
    f.pressKey (juce::KeyPress::returnKey);
    // With no target argument the entry is reported.
    f.overlay.showEditor (true, "Cutoff", "66", 200, 36);
    f.pressKey (juce::KeyPress::returnKey);

    // Only 65 and 66 arrive: the dropped entry neither appears later nor blocks the entries after
    // it.
    EXPECT_EQ (f.entries, (std::vector<juce::String> { "65", "66" }));
}

TEST (MobileStyleTextEditor, TypedValueReachesOnlyALivingSlider)
{
    OverlayFixture f;
    juce::OwnedArray<ZelQuorixParamSlider> page;
    auto* slider = page.add (new ZelQuorixParamSlider (200, 127, 3, "syn_cut", "Cutoff"));
    int sent = 0;
    // Counts value changes so the test can check that the limited value is sent once.
    slider->onValueChange = [&] { ++sent; };

    // As the parameter pages wire it: the value box opens the overlay for the slider that asked.
    slider->onValueBoxClicked = [&f, slider] (int value, const juce::String& label)
    {
        f.overlay.showEditor (true, label, juce::String (value), 200, 36, slider);
        f.overlay.onTextEntered = [slider] (const juce::String& text) { slider->applyTypedValue (text); };
    };

    // This mouseUp, made with 2 as clickAt's third argument, is expected to open the overlay
    // through onValueBoxClicked.
    slider->mouseUp (clickAt (*slider, { 10, 10 }, 2));
    f.editor().setText ("300");
    f.pressKey (juce::KeyPress::returnKey);
    // The typed 300 comes back as 127, and the text shown in the value box follows it.
    EXPECT_EQ (slider->getIntValue(), 127);
    EXPECT_EQ (slider->getValueText(), "127");
    EXPECT_EQ (sent, 1);

    slider->mouseUp (clickAt (*slider, { 10, 10 }, 2));
    page.clear(); // a disconnect deletes the page while the overlay is open
    f.editor().setText ("5");
    f.pressKey (juce::KeyPress::returnKey); // must not touch the deleted slider
    // The overlay still closes even though the entry has no slider left to reach.
    EXPECT_FALSE (f.overlay.isVisible());
}

//==============================================================================
TEST (MobileStyleTextEditor, APendingFocusCallFindsADeletedOverlayGone)
{
    juce::Component parent;
    parent.setSize (800, 600);
    auto doomed = std::make_unique<MobileStyleTextEditor> (0, juce::String());
    parent.addChildComponent (*doomed);
    doomed->setBounds (parent.getLocalBounds());

    doomed->showEditor (true, "Value", "1", 200, 36);
    // The overlay is deleted right after opening, well before its focus call is due; the test
    // passes if the message pump runs without crashing.
    doomed.reset();
    pumpMessages (400); // the focus call falls due with nothing to act on
}

// Keyboard focus needs a window, and there is one focus per X display: a test process running
// in parallel may take it at any moment. An attempt in which this window lost the focus proves
// nothing and is repeated.
TEST (MobileStyleTextEditorOnScreen, TakesFocus250MsAfterOpeningNotAtOnce)
{
    OverlayFixture f;
    // A smaller window than the fixture's, with the overlay refitted to it.
    f.parent.setSize (800, 600);
    f.overlay.setBounds (f.parent.getLocalBounds());

    // Whenever the window regains the focus, the framework hands it to this first in order,
    // so only the overlay's own call can give it to the editor.
    juce::Component focusSink;
    focusSink.setWantsKeyboardFocus (true);
    focusSink.setExplicitFocusOrder (1);
    focusSink.setBounds (0, 0, 1, 1);
    f.parent.addAndMakeVisible (focusSink);

    f.parent.addToDesktop (0);
    f.parent.setVisible (true);
    pumpMessages (100);

    // Up to five attempts. Each starts with focusSink holding the focus, so any later gain by the
    // editor comes from the overlay's own delayed call.
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        focusSink.grabKeyboardFocus();
        const auto opened = juce::Time::getMillisecondCounter();
        f.overlay.showEditor (true, "Value", "1", 200, 36);
        // Checked right after showEditor with no message pump in between, so a grab made at once
        // fails here.
        ASSERT_FALSE (f.editor().hasKeyboardFocus (false)) << "took the focus at once";

        // Waits at most 2000 ms for the focus, pumping in 20 ms slices.
        while (! f.editor().hasKeyboardFocus (false) && juce::Time::getMillisecondCounter() - opened < 2000)
            pumpMessages (20);

        if (f.editor().hasKeyboardFocus (false))
        {
            // The difference of the unsigned millisecond counter is unsigned, hence the 250u.
            EXPECT_GE (juce::Time::getMillisecondCounter() - opened, 250u);
            f.parent.removeFromDesktop();
            return;
        }

        // If the window held the focus and the editor still never got it, the overlay failed; only
        // a lost window focus justifies another attempt.
        ASSERT_FALSE (f.parent.getPeer()->isFocused()) << "the window has the focus but the editor never took it";
        // Escape closes the overlay so the next attempt opens it afresh.
        f.pressKey (juce::KeyPress::escapeKey);
    }

    f.parent.removeFromDesktop();
    GTEST_SKIP() << "other processes kept the display's keyboard focus";
}
} // namespace
