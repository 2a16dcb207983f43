/*
 * Puts two TextEditors in a real desktop window drawn with QuietCaretLookAndFeel. It checks that
 * their BlinkWhileFocusedCaret children show and blink only for the field with keyboard focus, and
 * stay hidden while a modal component is up. Focus changes and blinking both happen through the
 * message loop, so every check polls with pumpUntil instead of reading the state once.
 */
#include <gtest/gtest.h>

#include "support/MessageLoop.h"
#include "ui/widgets/BlinkWhileFocusedCaret.h"
#include "ui/widgets/QuietCaretLookAndFeel.h"

using testing_support::pumpUntil;

namespace
{
// Two editable fields in a window on screen, drawn with the quiet-caret look.
struct TwoFields
{
    // Adds both fields, lays them out in a 240 by 100 window, and brings the window to the front
    // on the desktop, because keyboard focus only reaches components that are showing.
    TwoFields()
    {
        window.setLookAndFeel (&look);
        for (auto* field : { &first, &second })
            window.addAndMakeVisible (field);

        first.setBounds (10, 10, 200, 30);
        second.setBounds (10, 50, 200, 30);
        window.setSize (240, 100);
        window.addToDesktop (0);
        window.setVisible (true);
        window.toFront (true);
    }

    // The window's look is cleared before the members are destroyed, so the window no longer
    // refers to look when it goes.
    ~TwoFields() { window.setLookAndFeel (nullptr); }

    // Depth-first search of the child tree for the first BlinkWhileFocusedCaret. Returns nullptr
    // when the editor made some other kind of caret.
    static BlinkWhileFocusedCaret* caretOf (juce::Component& component)
    {
        for (auto* child : component.getChildren())
        {
            if (auto* caret = dynamic_cast<BlinkWhileFocusedCaret*> (child))
                return caret;

            if (auto* caret = caretOf (*child))
                return caret;
        }

        return nullptr;
    }

    // Focus arrives through the message loop, so this pumps until the editor itself, not a child,
    // holds it, and returns false on time-out.
    bool focus (juce::TextEditor& editor)
    {
        editor.grabKeyboardFocus();
        return pumpUntil ([&] { return editor.hasKeyboardFocus (false); });
    }

    // Declared first, so the GUI runtime is set up before the other members and torn down after
    // them.
    juce::ScopedJuceInitialiser_GUI gui;
    QuietCaretLookAndFeel look;
    juce::Component window;
    juce::TextEditor first, second;
};
} // namespace

TEST (BlinkWhileFocusedCaretOnScreen, OnlyTheFocusedFieldsCaretShowsAndBlinks)
{
    TwoFields f;
    auto* firstCaret = TwoFields::caretOf (f.first);
    auto* secondCaret = TwoFields::caretOf (f.second);
    ASSERT_NE (firstCaret, nullptr) << "the look's caret is not the one in use";
    ASSERT_NE (secondCaret, nullptr);

    ASSERT_TRUE (f.focus (f.first));
    EXPECT_FALSE (secondCaret->isBlinking()) << "an unfocused field blinks";
    EXPECT_FALSE (secondCaret->isVisible());
    EXPECT_TRUE (firstCaret->isVisible()) << "the caret shows as soon as the field has the focus";
    EXPECT_TRUE (firstCaret->isBlinking());
    // The caret going hidden and then visible again, within 2 s each, shows that it really toggles
    // rather than being drawn once.
    EXPECT_TRUE (pumpUntil ([&] { return ! firstCaret->isVisible(); }, 2000));
    EXPECT_TRUE (pumpUntil ([&] { return firstCaret->isVisible(); }, 2000));

    ASSERT_TRUE (f.focus (f.second));
    EXPECT_TRUE (pumpUntil ([&] { return ! firstCaret->isBlinking(); }, 2000)) << "an unfocused field keeps blinking";
    EXPECT_FALSE (firstCaret->isVisible());
    EXPECT_TRUE (secondCaret->isVisible());
    EXPECT_TRUE (secondCaret->isBlinking());
}

TEST (BlinkWhileFocusedCaretOnScreen, AModalComponentHidesTheCaretUntilItCloses)
{
    TwoFields f;
    ASSERT_TRUE (f.focus (f.first));
    auto* caret = TwoFields::caretOf (f.first);
    ASSERT_NE (caret, nullptr);

    juce::Component modal;
    modal.setSize (50, 50);
    modal.addToDesktop (0);
    modal.enterModalState (false);

    EXPECT_TRUE (pumpUntil ([&] { return ! caret->isVisible(); }, 2000));
    // Sleeping two blink intervals and then pumping gives any blink timer time to fire, so a caret
    // that still toggled under the modal component would be caught.
    juce::Thread::sleep (BlinkWhileFocusedCaret::blinkIntervalMs * 2);
    testing_support::pumpMessages (50);
    EXPECT_FALSE (caret->isVisible()) << "drawn over a modal dialog";

    modal.exitModalState (0);
    modal.removeFromDesktop();
    // Closing the modal component may leave focus elsewhere, so focus is taken back before the
    // caret is expected to return.
    if (! f.first.hasKeyboardFocus (false))
    {
        ASSERT_TRUE (f.focus (f.first));
    }

    EXPECT_TRUE (pumpUntil ([&] { return caret->isVisible(); }, 2000)) << "the caret stays away after the dialog";
}
