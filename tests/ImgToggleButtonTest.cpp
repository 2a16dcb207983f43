/*
 * Tests of ImgToggleButton, a button drawn from a strip of image frames. A parameterised table
 * checks which frame is drawn at rest and across two press and release cycles for momentary,
 * latching and reversed buttons. Fixture tests then check how the button sizes itself and how
 * clicks reach the listener, onClick and onRightClick. Presses are delivered by calling mouseDown
 * and mouseUp directly with events built by the strip test support helpers. The drawn frame is
 * read back with drawnFrameAt after each event.
 */
#include <gtest/gtest.h>

#include "tests/StripTestSupport.h"
#include "ui/widgets/ImgToggleButton.h"

using namespace striptest;

namespace
{
// Each frame of the test strips is 12 by 8 pixels. The one-frame bounds and the doubled control
// below are both derived from these two values.
constexpr int frameWidth = 12, frameHeight = 8;

// One row of the frame table: how the button is built (latching, frame count asked for, reversed)
// and the five frames it is expected to draw.
struct ButtonFrameCase
{
    const char* name;
    bool latching;
    // Frame count passed to the constructor. For a momentary button the strip is made with two
    // frames whatever this says, and the table expects only frames 0 and 1 to appear.
    int askedFrames;
    bool reversed;
    // Frames drawn: at rest, while the first press is held, after its release, while the second
    // press is held, after its release.
    std::array<int, 5> shown;
};

// Lets gtest name each instantiated case by its name field instead of printing the struct's bytes.
void PrintTo (const ButtonFrameCase& c, std::ostream* os) { *os << c.name; }

class ButtonFrames : public ::testing::TestWithParam<ButtonFrameCase> {};

TEST_P (ButtonFrames, ShowsTheFrameOfEachPressAndRelease)
{
    const auto& c = GetParam();
    // The strip holds as many frames as a latching button asks for, or two for a momentary one,
    // and never fewer than one. The zero-frame case therefore still gets a one-frame strip: jmax
    // (1, 0) = 1.
    const auto stripFrames = juce::jmax (1, c.latching ? c.askedFrames : 2);
    ImgToggleButton button (makeStrip (stripFrames, frameWidth, frameHeight), c.askedFrames, c.latching, c.reversed);
    // scaled to the control: the centre of a doubled frame still shows that frame
    button.setBounds (0, 0, frameWidth * 2, frameHeight * 2);
    // Centre of the doubled 24 by 16 control in component coordinates, which is (12, 8).
    const juce::Point<float> centre { (float) frameWidth, (float) frameHeight };
    // Re-reads the frame at the control's centre on every call, so each check sees the state left
    // by the event just sent.
    const auto shown = [&] { return drawnFrameAt (button, frameWidth, frameHeight); };

    EXPECT_EQ (shown(), c.shown[0]) << "at rest";

    // Two full cycles. On a latching button the first press turns it on and the second turns it
    // off, so the table covers pressing both while off and while on.
    for (int press = 0; press < 2; ++press)
    {
        button.mouseDown (mouseEvent (button, centre, leftButton, centre));
        // Press n's held frame sits at index 1 + 2n and its release frame at 2 + 2n: n = 0 reads 1
        // and 2, and n = 1 reads 3 and 4.
        EXPECT_EQ (shown(), c.shown[(size_t) (1 + 2 * press)]) << "press " << press;
        button.mouseUp (mouseEvent (button, centre, leftButton, centre));
        EXPECT_EQ (shown(), c.shown[(size_t) (2 + 2 * press)]) << "release " << press;
    }
}

// In the rows, a latching button with n frames rests on the last frame n - 1 when on, as the
// five-frame row shows with 4. Reversed rows start from the other end: four frames reversed rest
// on 3 and latch on 0. With two frames there is no separate pressed frame, and one or zero frames
// always draw frame 0.
INSTANTIATE_TEST_SUITE_P (ImgToggleButton, ButtonFrames, ::testing::Values (
    ButtonFrameCase { "momentary", false, 2, false, { 0, 1, 0, 1, 0 } },
    ButtonFrameCase { "momentaryAskedForFiveUsesTwo", false, 5, false, { 0, 1, 0, 1, 0 } },
    ButtonFrameCase { "momentaryReversed", false, 2, true, { 1, 0, 1, 0, 1 } },
    ButtonFrameCase { "latchingTwoFramesHasNoPressedFrame", true, 2, false, { 0, 0, 1, 1, 0 } },
    ButtonFrameCase { "latchingThreeFrames", true, 3, false, { 0, 1, 2, 1, 0 } },
    ButtonFrameCase { "latchingFiveFrames", true, 5, false, { 0, 1, 4, 1, 0 } },
    ButtonFrameCase { "latchingFourFramesReversed", true, 4, true, { 3, 2, 0, 2, 3 } },
    ButtonFrameCase { "latchingOneFrame", true, 1, false, { 0, 0, 0, 0, 0 } },
    ButtonFrameCase { "latchingZeroFramesActsAsOne", true, 0, false, { 0, 0, 0, 0, 0 } }));

// The constructor is expected to set the bounds to one frame's size. A momentary button asked for
// five frames keeps a two-frame strip.
TEST (ImgToggleButton, SizesItselfToOneFrame)
{
    ImgToggleButton momentary (makeStrip (2, frameWidth, frameHeight), 5, false, false);
    EXPECT_EQ (momentary.getStrip().getNumFrames(), 2);
    EXPECT_EQ (momentary.getStrip().getFrameHeight(), frameHeight);
    EXPECT_EQ (momentary.getBounds(), juce::Rectangle<int> (0, 0, frameWidth, frameHeight));

    ImgToggleButton latching (makeStrip (3, frameWidth, frameHeight), 3, true, false);
    EXPECT_EQ (latching.getStrip().getNumFrames(), 3);
    EXPECT_EQ (latching.getBounds(), juce::Rectangle<int> (0, 0, frameWidth, frameHeight));

    // An empty image gives empty bounds and a zero-width snapshot instead of a failure.
    ImgToggleButton noImage ({}, 3, true, false);
    EXPECT_TRUE (noImage.getBounds().isEmpty());
    EXPECT_EQ (snapshot (noImage).getWidth(), 0);
}

// Records the two ways the buttons report: the listener (latching) and onClick (momentary).
class ButtonReports : public ::testing::Test, protected juce::Button::Listener
{
protected:
    // Hooks all three reporting paths to the counters. It also gives the button one frame's
    // bounds, so the point (4, 4) used by the tests lies inside it.
    void watch (ImgToggleButton& button)
    {
        button.addListener (this);
        button.onClick = [this] { ++onClickCalls; };
        button.onRightClick = [this] (const juce::MouseEvent&) { ++rightClicks; };
        button.setBounds (0, 0, frameWidth, frameHeight);
    }

    // Records the toggle state at the moment of each listener call, so the sequence of states
    // after successive clicks can be compared.
    void buttonClicked (juce::Button* b) override { listenerStates.add (b->getToggleState()); }

    juce::Array<bool> listenerStates;
    int onClickCalls = 0;
    int rightClicks = 0;
};

TEST_F (ButtonReports, LatchingButtonTellsItsListenersTheNewState)
{
    ImgToggleButton button (makeStrip (2, frameWidth, frameHeight), 2, true, false);
    watch (button);

    // Two full clicks at the same point. The listener should see the state after each toggle: on,
    // then off.
    click (button, { 4, 4 });
    click (button, { 4, 4 });

    EXPECT_EQ (listenerStates, (juce::Array<bool> { true, false }));
}

TEST_F (ButtonReports, MomentaryButtonCallsOnClickOnlyAndKeepsItsState)
{
    ImgToggleButton button (makeStrip (2, frameWidth, frameHeight), 2, false, false);
    watch (button);

    click (button, { 4, 4 });
    click (button, { 4, 4 });

    // A momentary button fires onClick once per click while its toggle state stays false and its
    // listeners hear nothing.
    EXPECT_EQ (onClickCalls, 2);
    EXPECT_TRUE (listenerStates.isEmpty());
    EXPECT_FALSE (button.getToggleState());
}

TEST_F (ButtonReports, ReleaseOutsideTheButtonStillCounts)
{
    ImgToggleButton latching (makeStrip (3, frameWidth, frameHeight), 3, true, false);
    ImgToggleButton momentary (makeStrip (2, frameWidth, frameHeight), 2, false, false);
    watch (latching);
    watch (momentary);
    // The outside point lies far beyond the 12 by 8 bounds, so the release lands off the button.
    const juce::Point<float> inside { 4, 4 }, outside { 500, -300 };

    for (auto* b : { &latching, &momentary })
    {
        b->mouseDown (mouseEvent (*b, inside, leftButton, inside));
        b->mouseUp (mouseEvent (*b, outside, leftButton, inside, true));
    }

    // Only the latching button reaches the listener, once with true. The onClick count of 2 is one
    // call from each button.
    EXPECT_TRUE (latching.getToggleState());
    EXPECT_EQ (listenerStates, juce::Array<bool> { true });
    EXPECT_EQ (onClickCalls, 2); // the latching button's click message calls onClick too
}

TEST_F (ButtonReports, RightButtonOnlyCallsOnRightClick)
{
    ImgToggleButton latching (makeStrip (3, frameWidth, frameHeight), 3, true, false);
    ImgToggleButton momentary (makeStrip (2, frameWidth, frameHeight), 2, false, false);
    watch (latching);
    watch (momentary);

    for (auto* b : { &latching, &momentary })
    {
        // Frame drawn before the right-button press. Neither the press nor the release may change
        // it.
        const auto before = drawnFrameAt (*b, 4, 4);
        b->mouseDown (mouseEvent (*b, { 4, 4 }, rightButton, { 4, 4 }));
        EXPECT_EQ (drawnFrameAt (*b, 4, 4), before);
        b->mouseUp (mouseEvent (*b, { 4, 4 }, rightButton, { 4, 4 }));
        EXPECT_EQ (drawnFrameAt (*b, 4, 4), before);
    }

    // One right click per button, with no toggle, no listener report and no onClick.
    EXPECT_EQ (rightClicks, 2);
    EXPECT_FALSE (latching.getToggleState());
    EXPECT_TRUE (listenerStates.isEmpty());
    EXPECT_EQ (onClickCalls, 0);
}

TEST_F (ButtonReports, StateSetFromOutsideIsShownWithoutReporting)
{
    ImgToggleButton button (makeStrip (3, frameWidth, frameHeight), 3, true, false);
    watch (button);

    // dontSendNotification still changes the drawn frame to 2, the on frame of a three-frame
    // latching strip as in the table, but must reach neither the listener nor onClick.
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (drawnFrameAt (button, 4, 4), 2);

    button.setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (drawnFrameAt (button, 4, 4), 0);
    EXPECT_TRUE (listenerStates.isEmpty());
    EXPECT_EQ (onClickCalls, 0);
}

TEST_F (ButtonReports, ButtonDeletedByItsOwnClickIsNotTouchedAgain)
{
    auto button = std::make_unique<ImgToggleButton> (makeStrip (2, frameWidth, frameHeight), 2, false, false);
    auto& b = *button;
    // onClick destroys the button that owns it. mouseUp must not touch the button once the
    // callback has run, and afterwards the owner should be null.
    b.onClick = [&button] { button.reset(); };

    b.mouseDown (mouseEvent (b, { 4, 4 }, leftButton, { 4, 4 }));
    b.mouseUp (mouseEvent (b, { 4, 4 }, leftButton, { 4, 4 }));

    EXPECT_EQ (button, nullptr);
}
}
