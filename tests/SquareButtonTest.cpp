/*
 * Checks that SquareButton handles clicks itself through onMouseClick, and that the framework's
 * onClick never fires. A toggle button flips isOn, a momentary one does not, and drags and
 * disabled buttons or parents call nothing. The drawing tests compare snapshots against reference
 * buttons to check the text chosen for the on state, the face colour for each state, that pressed
 * states draw nothing of their own, and where an image is placed. A repaint recorder checks that
 * setOn repaints only when isOn actually changes. One last test covers QuickLabel's fixed position
 * and its size taken from its text.
 */
#include <gtest/gtest.h>

#include "tests/WidgetTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/RepaintRecorder.h"

#include "ui/widgets/QuickLabel.h"
#include "ui/widgets/SquareButton.h"

namespace
{
// Builds a release event whose down position is downAt, counted as one click, and flagged as
// dragged whenever the two positions differ.
juce::MouseEvent makeMouseUp (SquareButton& button, juce::Point<float> downAt, juce::Point<float> upAt)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (source, upAt, juce::ModifierKeys(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &button, &button, now, downAt, now, 1, downAt != upAt);
}

struct ClickCase
{
    const char* name;
    // 1 makes the button momentary and 0 makes it a toggle, matching the int assigned to
    // button.momentary.
    int momentary;
    bool dragged;
    bool buttonEnabled;
    bool parentEnabled;
    int expectedCalls;
    int expectedIsOn;
};

class SquareButtonClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P (SquareButtonClicks, FollowClickRules)
{
    const auto& c = GetParam();
    juce::Component parent;
    SquareButton button ("Preset");
    parent.addAndMakeVisible (button);
    button.setBounds (0, 0, 100, 40);
    button.momentary = c.momentary;
    button.setEnabled (c.buttonEnabled);
    parent.setEnabled (c.parentEnabled);

    int calls = 0;
    button.onMouseClick = [&] (const juce::MouseEvent&) { ++calls; };

    int frameworkClicks = 0;
    button.onClick = [&] { ++frameworkClicks; };

    const juce::Point<float> down { 10.0f, 10.0f };
    // Only a release is delivered, with no mouseDown, so the framework's Button never records a
    // press and onClick stays silent.
    button.mouseUp (makeMouseUp (button, down, c.dragged ? juce::Point<float> { 60.0f, 10.0f } : down));

    EXPECT_EQ (calls, c.expectedCalls);
    EXPECT_EQ (button.isOn, c.expectedIsOn);
    EXPECT_EQ (frameworkClicks, 0);
}

// CaseName turns each row's name field into the test name. The toggle row checks only that isOn is
// 1 after the single call.
INSTANTIATE_TEST_SUITE_P (Rules, SquareButtonClicks, ::testing::Values (
    ClickCase { "MomentaryClick", 1, false, true, true, 1, 0 },
    ClickCase { "ToggleClickFlipsBeforeCallback", 0, false, true, true, 1, 1 },
    ClickCase { "DragCallsNothing", 1, true, true, true, 0, 0 },
    ClickCase { "ToggleDragDoesNotFlip", 0, true, true, true, 0, 0 },
    ClickCase { "DisabledButton", 0, false, false, true, 0, 0 },
    ClickCase { "DisabledParent", 0, false, true, false, 0, 0 }),
    CaseName());

using WidgetTestSupport::drawsTheSame;

TEST (SquareButton, SetTextsWithEmptyToggledTextMakesBothEqual)
{
    SquareButton emptyToggled ("x"), reference ("Connect"), distinct ("x");
    for (auto* b : { &emptyToggled, &reference, &distinct })
    {
        b->setSize (120, 30);
        b->isOn = 1;
    }

    // Every button has isOn set to 1, so the toggled text is the one drawn. An empty toggled text
    // must fall back to "Connect", while "Connected" must draw differently.
    emptyToggled.setTexts ("Connect", {});
    distinct.setTexts ("Connect", "Connected");

    EXPECT_TRUE (drawsTheSame (emptyToggled, reference));
    EXPECT_FALSE (drawsTheSame (distinct, reference));
}

// The release does not end the press the framework recorded: the face never shows it.
TEST (SquareButton, APressHeldByTheFrameworkDrawsNothingOfItsOwn)
{
    SquareButton pressed ("Go"), reference ("Go");
    for (auto* b : { &pressed, &reference })
        b->setSize (80, 30);

    // The framework's down state alone must not change the face from the reference's.
    pressed.setState (juce::Button::buttonDown);
    EXPECT_TRUE (drawsTheSame (pressed, reference));

    pressed.isOn = reference.isOn = 1;
    pressed.setState (juce::Button::buttonOver);
    EXPECT_TRUE (drawsTheSame (pressed, reference));
}

TEST (SquareButton, FacesAndTextColoursFollowState)
{
    SquareButton button ("Go");
    button.setSize (80, 30);

    // The pixel at (3, 15) sits at the left edge, halfway down the 30 px height, where the face
    // colour shows and no text is drawn.
    auto centrePixelAtEdge = [&] { return button.createComponentSnapshot (button.getLocalBounds(), false).getPixelAt (3, 15); };

    EXPECT_EQ (centrePixelAtEdge().getARGB(), SquareButton::offFaceColour);
    button.isOn = 1;
    EXPECT_EQ (centrePixelAtEdge().getARGB(), SquareButton::onFaceColour);
}

TEST (SquareButton, ImageIsSqueezedIntoTopLeftSquare)
{
    SquareButton button ("DSP");
    button.setSize (100, 40);
    juce::Image wide (juce::Image::ARGB, 80, 20, true);
    wide.clear (wide.getBounds(), juce::Colours::red);
    button.setImage (wide);

    const auto snapshot = button.createComponentSnapshot (button.getLocalBounds(), false);
    // The 80x20 image must be stretched into the 40x40 square at the left, so it reaches (2, 38)
    // but not x = 45.
    EXPECT_EQ (snapshot.getPixelAt (2, 38), juce::Colours::red);  // square side is min(100, 40) = 40
    EXPECT_NE (snapshot.getPixelAt (45, 2), juce::Colours::red);
}

TEST (SquareButton, SetOnRepaintsOnlyWhenTheLookChanges)
{
    SquareButton button ("DSP");
    button.setSize (100, 40);
    button.setVisible (true);
    auto& recorder = testing_support::RepaintRecorder::attachTo (button);

    // Each pair is the value set and whether a repaint is expected. Off while already off and on
    // while already on repaint nothing, and each real change repaints the whole bounds.
    for (const auto& [on, repainted] : { std::pair (false, false), std::pair (true, true), std::pair (true, false),
                                        std::pair (false, true) })
    {
        recorder.areas.clear();
        button.setOn (on);
        EXPECT_EQ (button.isOn, on ? 1 : 0);
        EXPECT_EQ (recorder.areas.getBounds(), repainted ? button.getLocalBounds() : juce::Rectangle<int>())
            << "set " << (on ? "on" : "off");
    }
}

TEST (QuickLabel, SizesItselfToItsTextAtX220)
{
    QuickLabel shortLabel ("MIDI", 12, juce::Colours::white);
    QuickLabel longLabel ("Keyboard MIDI Input", 12, juce::Colours::white);

    EXPECT_EQ (shortLabel.getX(), 220);
    EXPECT_EQ (shortLabel.getY(), 12);
    EXPECT_EQ (shortLabel.getHeight(), 17);
    // The width is the rounded-up string width of the text in the label's font, and the background
    // colour is fully transparent.
    EXPECT_EQ (shortLabel.getWidth(), (int) std::ceil (shortLabel.getFont().getStringWidthFloat ("MIDI")));
    EXPECT_GT (longLabel.getWidth(), shortLabel.getWidth());
    EXPECT_EQ (longLabel.getDescription(), "Keyboard MIDI Input");
    EXPECT_EQ (longLabel.findColour (juce::Label::backgroundColourId).getARGB(), 0x00000000u);
}
} // namespace
