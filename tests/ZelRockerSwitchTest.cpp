/*
 * Checks the two-position rocker switch through its mouse handling, listener notifications, labels
 * and drawing. ListenedSwitch wraps a switch with a listener that counts clicks and state changes.
 * Most tests call the Component mouse handlers directly or use the shared click helper, then read
 * the toggle state and the counters. The drawing tests snapshot the switch and probe pixels in
 * each half against the lit colour. The probes assume an eighty-pixel frame split into halves at x
 * 0 and x 40.
 */
#include <gtest/gtest.h>

#include "tests/StripTestSupport.h"
#include "tests/WidgetTestSupport.h"
#include "tests/support/CaseName.h"
#include "ui/widgets/ZelRockerSwitch.h"

using namespace striptest;

namespace
{
// The fill colour expected in the half that matches the state; the probes compare with closeTo
// rather than exact equality.
const juce::Colour lit { 0xffa0a0a0 };

/** Counts what listeners hear. */
struct ListenedSwitch : private juce::Button::Listener
{
    ListenedSwitch()
    {
        // The bounds put every press and release point the tests use, such as (20, 12), inside the
        // switch.
        rocker.setBounds (0, 0, 80, 24);
        rocker.addListener (this);
    }

    // Runs before the rocker member is destroyed, so the listener is detached while the switch
    // still exists.
    ~ListenedSwitch() override { rocker.removeListener (this); }

    // Both counters start at zero in each test, so the tests can assert exact counts.
    void buttonClicked (juce::Button*) override           { ++clicks; }
    void buttonStateChanged (juce::Button*) override      { ++stateChanges; }

    ZelRockerSwitch rocker { "Power" };
    int clicks = 0, stateChanges = 0;
};

// One release to test: the mouse button, where it is let go, and whether the switch should flip;
// CaseName turns the name into the test case name.
struct ReleaseCase
{
    const char* name;
    juce::ModifierKeys button;
    juce::Point<float> releasedAt;
    bool flips;
};

class RockerReleases : public ::testing::TestWithParam<ReleaseCase> {};

// Presses at (20, 12) and releases twice. A flipping case must read on after the first release and
// off after the second, giving two clicks. A right-button case stays off and gets no clicks.
TEST_P (RockerReleases, FlipTheSwitchAndNotifyUnlessTheRightButton)
{
    const auto& c = GetParam();
    ListenedSwitch s;
    const juce::Point<float> pressedAt { 20.0f, 12.0f };

    juce::Component& component = s.rocker; // as the framework delivers mouse events

    for (auto expectedState : { true, false })
    {
        component.mouseDown (mouseEvent (component, pressedAt, c.button, pressedAt));
        // The last argument is whether the release point differs from the press point, which is
        // true only for the off-switch case.
        component.mouseUp (mouseEvent (component, c.releasedAt, c.button, pressedAt, c.releasedAt != pressedAt));
        // c.flips && expectedState gives true then false for a flipping case, and false both times
        // otherwise.
        EXPECT_EQ (s.rocker.getToggleState(), c.flips && expectedState);
    }

    EXPECT_EQ (s.clicks, c.flips ? 2 : 0);
}

// The middle-button and dragged-off cases show that neither a button other than right nor the
// release position stops the flip.
INSTANTIATE_TEST_SUITE_P (ZelRockerSwitch, RockerReleases, ::testing::Values (
    ReleaseCase { "leftButton", leftButton, { 20.0f, 12.0f }, true },
    ReleaseCase { "middleButton", middleButton, { 60.0f, 12.0f }, true },
    ReleaseCase { "leftDraggedOffTheSwitch", leftButton, { 300.0f, -40.0f }, true },
    ReleaseCase { "rightButton", rightButton, { 20.0f, 12.0f }, false }),
    CaseName());

TEST (ZelRockerSwitch, DisabledSwitchStillFlipsOnARelease)
{
    // Only its drawing follows the enabled state; a release flips it and listeners hear a click.
    ListenedSwitch alone;
    // Disabling the switch itself is tried here, and disabling a parent panel it inherits from is
    // tried below; both must still flip.
    alone.rocker.setEnabled (false);
    click (alone.rocker, { 20.0f, 12.0f });

    juce::Component panel;
    ListenedSwitch inside;
    panel.addAndMakeVisible (inside.rocker);
    panel.setEnabled (false);
    click (inside.rocker, { 20.0f, 12.0f });

    for (auto* s : { &alone, &inside })
    {
        EXPECT_TRUE (s->rocker.getToggleState());
        EXPECT_EQ (s->clicks, 1);
    }
}

// Code-set state reaches listeners only when asked: dontSendNotification leaves both counters at
// zero, while sendNotificationSync delivers a click before returning.
TEST (ZelRockerSwitch, StateSetByCodeFollowsTheFrameworkNotifications)
{
    ListenedSwitch s;
    s.rocker.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (s.clicks + s.stateChanges, 0);

    s.rocker.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (s.clicks, 1);
}

// The constructor argument becomes the button text, kept apart from the two position labels;
// setLabels takes the off label first.
TEST (ZelRockerSwitch, LabelsStartAsOffAndOnAndAreSetOffFirst)
{
    ZelRockerSwitch rocker ("Mode");
    EXPECT_EQ (rocker.getButtonText(), "Mode");
    EXPECT_EQ (rocker.getOffLabel(), "OFF");
    EXPECT_EQ (rocker.getOnLabel(), "ON");

    rocker.setLabels ("Mono", "Poly");
    EXPECT_EQ (rocker.getOffLabel(), "Mono");
    EXPECT_EQ (rocker.getOnLabel(), "Poly");
}

/** Whether dark text pixels lie inside the area. */
bool hasDarkPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    // Scans row by row and stops at the first pixel that is both dark (perceived brightness under
    // 0.2) and nearly opaque (alpha above 200), so transparent or light background never counts.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getPerceivedBrightness() < 0.2f && image.getPixelAt (x, y).getAlpha() > 200)
                return true;

    return false;
}

/** Whether the pixel a few pixels inside each half's corner shows the lit fill. */
std::pair<bool, bool> litHalves (const juce::Image& image)
{
    // Probes (3, 3) in the left half and (43, 3) in the right half, so the pair reads (true,
    // false) when off and (false, true) when on.
    return { closeTo (image.getPixelAt (3, 3), lit), closeTo (image.getPixelAt (43, 3), lit) };
}

TEST (ZelRockerSwitch, LightsTheHalfOfItsStateInAFrameEightyPixelsWide)
{
    ZelRockerSwitch rocker ("Power");
    // Wider than the drawing, so the test can check that nothing is painted past x 80.
    rocker.setBounds (0, 0, 120, 24);

    auto image = WidgetTestSupport::snapshot (rocker, "rocker-off");
    EXPECT_EQ (litHalves (image), std::pair (true, false));
    EXPECT_TRUE (hasDarkPixels (image, { 1, 1, 38, 22 })) << "the off text";
    EXPECT_TRUE (closeTo (image.getPixelAt (79, 12), lit)) << "right edge of the frame";
    EXPECT_EQ (image.getPixelAt (100, 12).getAlpha(), 0) << "nothing beyond 80 pixels";

    rocker.setToggleState (true, juce::dontSendNotification);
    image = WidgetTestSupport::snapshot (rocker, "rocker-on");
    EXPECT_EQ (litHalves (image), std::pair (false, true));
    EXPECT_TRUE (hasDarkPixels (image, { 41, 1, 38, 22 })) << "the on text";

    rocker.setSize (50, 0); // narrower and flat: nothing to draw into, and nothing fails
    juce::Image canvas (juce::Image::ARGB, 80, 4, true);
    juce::Graphics g (canvas);
    // Paints straight into a small canvas rather than taking a snapshot; the check is only that
    // this call returns.
    rocker.paintButton (g, false, false);
}

// The release does not end the press the framework recorded: the switch never shows it.
TEST (ZelRockerSwitch, APressHeldByTheFrameworkDrawsNothingOfItsOwn)
{
    // reference is never put in a pressed state, so any difference in drawing comes from the held
    // press.
    ZelRockerSwitch pressed ("Power"), reference ("Power");

    for (auto on : { false, true })
    {
        for (auto* rocker : { &pressed, &reference })
        {
            rocker->setBounds (0, 0, 80, 24);
            rocker->setToggleState (on, juce::dontSendNotification);
        }

        // Set after the toggle state, so each pass compares a pressed and an unpressed switch in
        // the same position.
        pressed.setState (juce::Button::buttonDown);
        EXPECT_TRUE (WidgetTestSupport::drawsTheSame (pressed, reference)) << (on ? "on" : "off");
    }
}

TEST (ZelRockerSwitch, InsideADisabledPanelIsDrawnAtHalfOpacity)
{
    juce::Component panel;
    panel.setBounds (0, 0, 80, 24);
    ZelRockerSwitch rocker ("Power");
    panel.addAndMakeVisible (rocker);
    rocker.setBounds (0, 0, 80, 24);
    panel.setEnabled (false);

    // Half opacity shows as an alpha near 128, and restoring full alpha must give back the lit
    // colour, so only the opacity changes.
    const auto pixel = WidgetTestSupport::snapshot (rocker, "rocker-disabled").getPixelAt (3, 3);
    EXPECT_NEAR (pixel.getAlpha(), 128, 2);
    EXPECT_TRUE (closeTo (pixel.withAlpha (1.0f), lit));
}
} // namespace
