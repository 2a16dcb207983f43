/*
 * Tests ZelDialogWindow as a hidden child of a 1440×920 desktop component, the way the editor
 * holds it, and records each answer passed to the callback. Parameterised suites check how each
 * dialog type lays out its buttons and sets its colour and timer, and which keys answer. Other
 * tests call timerCallback directly to step the timed close and the busy pendulum. Further tests
 * cover showing again from inside a callback and closing a hidden dialog. Calls made from another
 * thread must be queued to the message thread in order, and must not act once the dialog is gone.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"
#include <thread>

#include "tests/support/MessageLoop.h"
#include "ui/dialogs/ZelDialogWindow.h"

using testing_support::pumpMessages;
using testing_support::pumpUntil;

namespace
{
// Set as the AlertWindow background in SetUp; every type except error must show this colour.
constexpr juce::uint32 alertColour = 0xfa303030;

/** A desktop window holding the dialog, as the editor does. */
class DialogFixture : public ::testing::Test
{
protected:
    // The dialog is added hidden; show is what makes it visible.
    void SetUp() override
    {
        host.setSize (1440, 920);
        host.addToDesktop (0);
        host.setVisible (true);
        dialog = std::make_unique<ZelDialogWindow>();
        dialog->setColour (juce::AlertWindow::backgroundColourId, juce::Colour (alertColour));
        host.addChildComponent (*dialog);
    }

    void TearDown() override
    {
        // The dialog goes before the host leaves the desktop.
        dialog.reset();
        host.removeFromDesktop();
    }

    void showRecording (int type)
    {
        // Every result the dialog passes back is appended to answers.
        dialog->show (type, "Title", "Message", [this] (bool result) { answers.push_back (result); });
    }

    juce::Component host;
    std::unique_ptr<ZelDialogWindow> dialog;
    std::vector<bool> answers;
};

// okBounds is checked only when OK is visible; timerInterval is the expected period in ms, and 0
// means no timer should run.
struct TypeCase
{
    const char* name;
    int type;
    bool okVisible, cancelVisible;
    juce::Rectangle<int> okBounds;
    juce::uint32 colour;
    int timerInterval; // 0: no timer
};

class DialogTypes : public DialogFixture, public ::testing::WithParamInterface<TypeCase> {};

TEST_P (DialogTypes, ConfigureButtonsColourAndAnimation)
{
    const auto& c = GetParam();
    showRecording (c.type);

    EXPECT_TRUE (dialog->isVisible());
    EXPECT_TRUE (dialog->isCurrentlyModal (false));
    EXPECT_EQ (dialog->getDialogType(), c.type);
    EXPECT_EQ (dialog->getOkButton().isVisible(), c.okVisible);
    EXPECT_EQ (dialog->getCancelButton().isVisible(), c.cancelVisible);
    if (c.okVisible)
    {
        EXPECT_EQ (dialog->getOkButton().getBounds(), c.okBounds);
    }
    if (c.cancelVisible)
    {
        // In a question, OK sits at x 40 and Cancel at 240, both 120 wide; a lone OK is centred at
        // (400 - 120) / 2 = 140.
        EXPECT_EQ (dialog->getCancelButton().getBounds(), juce::Rectangle<int> (240, 160, 120, 30));
    }
    EXPECT_EQ (dialog->getBackgroundColour().getARGB(), c.colour);
    EXPECT_EQ (dialog->isTimerRunning(), c.timerInterval != 0);
    if (c.timerInterval != 0)
    {
        EXPECT_EQ (dialog->getTimerInterval(), c.timerInterval);
    }
    // A 400×200 dialog centred in 1440×920 gives (1440 - 400) / 2 = 520 and (920 - 200) / 2 = 360.
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (520, 360, 400, 200)); // centred in the host
    EXPECT_EQ (dialog->getDescription(), "Alert window: TitleText: Message");
}

INSTANTIATE_TEST_SUITE_P (AllTypes, DialogTypes, ::testing::Values (
    TypeCase { "Message", 0, true, false, { 140, 160, 120, 30 }, alertColour, 0 },
    TypeCase { "TimedMessage", 1, true, false, { 140, 160, 120, 30 }, alertColour, 33 },
    TypeCase { "Error", 2, true, false, { 140, 160, 120, 30 }, ZelDialogWindow::errorColour, 0 },
    TypeCase { "Question", 3, true, true, { 40, 160, 120, 30 }, alertColour, 0 },
    TypeCase { "Busy", 4, false, false, {}, alertColour, 40 }),
    CaseName());

struct KeyCase
{
    const char* name;
    int type;
    int keyCode;
    int modifiers;
    bool closes;
    bool answer;
};

class DialogKeys : public DialogFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P (DialogKeys, ReturnAndEscapeAnswerOnlyWithoutModifiers)
{
    const auto& c = GetParam();
    showRecording (c.type);

    // The key is reported as not consumed even when it closes the dialog.
    EXPECT_FALSE (dialog->keyPressed (juce::KeyPress (c.keyCode, c.modifiers, 0), dialog.get())); // never consumed

    EXPECT_EQ (! dialog->isVisible(), c.closes);
    if (c.closes)
    {
        ASSERT_EQ (answers.size(), 1u);
        EXPECT_EQ (answers[0], c.answer);
        EXPECT_FALSE (dialog->isCurrentlyModal (false));
        // Answering also stops the timer of the timed and busy types.
        EXPECT_FALSE (dialog->isTimerRunning());
    }
    else
    {
        EXPECT_TRUE (answers.empty());
    }
}

const int returnKey = juce::KeyPress::returnKey;
const int escapeKey = juce::KeyPress::escapeKey;

// Return answers true and Escape false on every type here, including busy with no buttons and a
// timed message mid-countdown; any modifier, or any other key, leaves the dialog open and
// unanswered.
INSTANTIATE_TEST_SUITE_P (Keys, DialogKeys, ::testing::Values (
    KeyCase { "ReturnOnQuestion", 3, returnKey, 0, true, true },
    KeyCase { "EscapeOnQuestion", 3, escapeKey, 0, true, false },
    KeyCase { "ReturnOnBusyWithoutButtons", 4, returnKey, 0, true, true },
    KeyCase { "EscapeDuringCountdown", 1, escapeKey, 0, true, false },
    KeyCase { "ShiftReturn", 0, returnKey, juce::ModifierKeys::shiftModifier, false, false },
    KeyCase { "CtrlEscape", 3, escapeKey, juce::ModifierKeys::ctrlModifier, false, false },
    KeyCase { "AltReturn", 2, returnKey, juce::ModifierKeys::altModifier, false, false },
    KeyCase { "OtherKey", 3, 'a', 0, false, false }),
    CaseName());

TEST_F (DialogFixture, ButtonsAnswerAfterClosing)
{
    bool visibleDuringCallback = true;
    dialog->show (ZelDialogWindow::questionType, "Q", "Sure?", [&] (bool result)
    {
        visibleDuringCallback = dialog->isVisible();
        answers.push_back (result);
    });

    // The Cancel button's click handler is called directly with a hand-built event.
    dialog->getCancelButton().onMouseClick (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0,
                                                               &dialog->getCancelButton(), &dialog->getCancelButton(), {}, {}, {}, 1, false));
    ASSERT_EQ (answers, std::vector<bool> { false });
    // The dialog is already hidden by the time the callback runs.
    EXPECT_FALSE (visibleDuringCallback);
}

TEST_F (DialogFixture, TimedMessageClosesItselfAfter200TicksWithoutCallback)
{
    showRecording (ZelDialogWindow::timedMessageType);

    // Ticks are driven by hand: 199 of them leave the dialog up, and the 200th closes it without
    // calling the callback.
    for (int tick = 1; tick < 200; ++tick)
        dialog->timerCallback();

    EXPECT_TRUE (dialog->isVisible());
    dialog->timerCallback();

    EXPECT_FALSE (dialog->isVisible());
    EXPECT_FALSE (dialog->isTimerRunning());
    EXPECT_FALSE (dialog->isCurrentlyModal (false));
    EXPECT_TRUE (answers.empty());
}

TEST_F (DialogFixture, BusyPendulumWrapsAroundPi)
{
    showRecording (ZelDialogWindow::busyType);

    for (int tick = 0; tick < 16; ++tick)
        dialog->timerCallback();

    // 16 x 0.2 = 3.2 > pi, so one wrap by 2 pi happened.
    EXPECT_NEAR (dialog->getAnimationPosition(), 3.2f - juce::MathConstants<float>::twoPi, 1.0e-4f);
}

TEST_F (DialogFixture, SecondShowReplacesCallbackAndRestartsAnimation)
{
    int firstCalls = 0;
    // The first callback must never run, because each show replaces the callback.
    dialog->show (ZelDialogWindow::questionType, "1", "first", [&] (bool) { ++firstCalls; });
    showRecording (ZelDialogWindow::busyType);
    dialog->timerCallback();
    showRecording (ZelDialogWindow::messageType);

    // Showing a message after a busy dialog resets the pendulum to 0 and stops its timer, while
    // the dialog stays modal.
    EXPECT_EQ (dialog->getAnimationPosition(), 0.0f);
    EXPECT_TRUE (dialog->isCurrentlyModal (false));
    EXPECT_FALSE (dialog->isTimerRunning());

    dialog->keyPressed (juce::KeyPress (returnKey), dialog.get());
    EXPECT_EQ (firstCalls, 0);
    EXPECT_EQ (answers, std::vector<bool> { true });
}

// Answering a question with another dialog replaces the running callback: what the callback
// holds must stay alive until it returns.
TEST_F (DialogFixture, CallbackThatShowsTheDialogAgainKeepsWhatItHoldsUntilItReturns)
{
    // Sets a flag from its destructor, so the test can see when the closure's captures are freed.
    struct Probe
    {
        bool* released;
        ~Probe() { *released = true; }
    };

    // Statics: the callback reads them after its own closure may have gone.
    static bool probeReleased, releasedDuringCallback;
    // The statics are reset, since they persist across repeated runs of the test.
    probeReleased = releasedDuringCallback = false;

    dialog->show (ZelDialogWindow::questionType, "Q", "Sure?",
                  [window = dialog.get(), probe = std::shared_ptr<Probe> (new Probe { &probeReleased })] (bool)
                  {
                      // Calling show from inside the running callback replaces that very callback
                      // while it is still executing.
                      window->show (ZelDialogWindow::messageType, "Done", "Next", nullptr);
                      releasedDuringCallback = probeReleased;
                  });

    dialog->keyPressed (juce::KeyPress (returnKey), dialog.get());

    EXPECT_FALSE (releasedDuringCallback);
    EXPECT_TRUE (probeReleased) << "released once the callback has returned";
    EXPECT_TRUE (dialog->isVisible());
    EXPECT_EQ (dialog->getMessage(), "Next");
}

TEST_F (DialogFixture, ErrorColourDoesNotStickToTheNextMessage)
{
    showRecording (ZelDialogWindow::errorType);
    // The error colour applies only while the error is shown; the next message goes back to the
    // alert colour.
    EXPECT_EQ (dialog->getBackgroundColour().getARGB(), ZelDialogWindow::errorColour);
    showRecording (ZelDialogWindow::messageType);
    EXPECT_EQ (dialog->getBackgroundColour().getARGB(), alertColour);
}

TEST_F (DialogFixture, CloseOnHiddenDialogLeavesModalStateAndStopsTimer)
{
    showRecording (ZelDialogWindow::busyType);
    dialog->setVisible (false);

    // Closing a dialog hidden by setVisible(false) still ends modal state and stops the busy
    // timer, without answering.
    dialog->close();

    EXPECT_FALSE (dialog->isVisible());
    EXPECT_FALSE (dialog->isCurrentlyModal (false));
    EXPECT_FALSE (dialog->isTimerRunning());
    EXPECT_TRUE (answers.empty());
}

TEST_F (DialogFixture, UnknownTypeShowsOkWithoutTimer)
{
    showRecording (ZelDialogWindow::questionType);
    // An unknown type shows OK alone, with no timer, and OK keeps the question layout's x of 40
    // instead of the centred 140.
    showRecording (7);

    EXPECT_TRUE (dialog->isVisible());
    EXPECT_TRUE (dialog->getOkButton().isVisible());
    EXPECT_EQ (dialog->getOkButton().getBounds(), juce::Rectangle<int> (40, 160, 120, 30));
    EXPECT_FALSE (dialog->isTimerRunning());
}

TEST_F (DialogFixture, CallsFromAnotherThreadRunOnTheMessageThreadInOrder)
{
    std::thread worker ([this]
    {
        // The three calls happen off the message thread and must be queued to it in order, so only
        // their combined outcome shows up after pumping.
        dialog->show (ZelDialogWindow::busyType, "Busy", "working", nullptr);
        dialog->close();
        dialog->show (ZelDialogWindow::errorType, "Error", "last", nullptr);
    });
    worker.join();

    // Nothing runs until the message loop is pumped.
    EXPECT_FALSE (dialog->isVisible()); // nothing happened off the message thread
    ASSERT_TRUE (pumpUntil ([this] { return dialog->getMessage() == "last"; }));
    pumpMessages (20);

    EXPECT_TRUE (dialog->isVisible());
    EXPECT_TRUE (dialog->isCurrentlyModal (false));
    EXPECT_EQ (dialog->getDialogType(), ZelDialogWindow::errorType);
    // The last call decides the final state: a visible, modal error dialog, with the busy timer
    // already stopped by the close in between.
    EXPECT_FALSE (dialog->isTimerRunning());
}

TEST_F (DialogFixture, QueuedCallsAfterDestructionTouchNothing)
{
    // The show is queued from the worker thread; the dialog is destroyed before the loop runs it,
    // so pumping must neither touch the dialog nor call back.
    std::thread worker ([this] { dialog->show (ZelDialogWindow::messageType, "T", "M", [this] (bool r) { answers.push_back (r); }); });
    worker.join();
    dialog.reset();

    pumpMessages (50);
    EXPECT_TRUE (answers.empty());
}

TEST_F (DialogFixture, PaintsTitleBarBusyPendulumAndWrappedMessage)
{
    dialog->show (ZelDialogWindow::busyType, "A title far too long to fit into the title bar of this dialog window at all",
                  "A long message that has to wrap over more than one line inside the dialog body.", nullptr);
    const auto image = dialog->createComponentSnapshot (dialog->getLocalBounds(), false);

    // The dialog background is translucent, so alpha is forced to 1 before comparing the colour.
    EXPECT_EQ (image.getPixelAt (200, 3).withAlpha (1.0f), juce::Colour (0xffa0a0a0)); // title bar
    // Samples the spot where the busy pendulum's bob is drawn at rest.
    EXPECT_EQ (image.getPixelAt (200, 180).withAlpha (1.0f), juce::Colour (0xfffafafa)); // pendulum bob at rest

    juce::PNGImageFormat png;
    juce::FileOutputStream out (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("dialog-busy.png"));
    if (out.openedOk())
    {
        // JUCE's FileOutputStream appends to an existing file, so the stream is rewound and
        // truncated to replace any earlier image.
        out.setPosition (0);
        out.truncate();
        png.writeImageToStream (image, out);
    }
}
} // namespace
