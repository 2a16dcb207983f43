/*
 * Checks the full-window overlay laid over a 1440 x 920 owner: where its boxes sit, which release
 * answers yes, how a second show behaves, what it paints and where its message starts. The fixture
 * puts the overlay on the desktop and gives it a recorder callback that collects each answer. It
 * drives the overlay by calling mouseUp directly, so no real mouse is involved. The box numbers
 * follow from the height: each side is 920 / 4 = 230, the top is at (920 - 230) / 2 = 345, the yes
 * box is flush right at 1440 - 230 = 1210 and a centred box starts at (1440 - 230) / 2 = 605.
 */
#include <gtest/gtest.h>

#include "tests/StripTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/RepaintRecorder.h"
#include "ui/dialogs/CoveringBigDialog.h"

namespace
{
using striptest::leftButton;
using striptest::mouseEvent;

/** An overlay over a 1440 x 920 owner on screen, recording every answer. */
class CoveringOverlay : public ::testing::Test
{
protected:
    CoveringOverlay()
    {
        owner.setBounds (0, 0, 1440, 920);
        // Added as a hidden child; it becomes visible only through show(), which the release tests
        // assert before and after.
        owner.addChildComponent (overlay);
        overlay.setBounds (owner.getLocalBounds());
        // Giving the owner a native window puts the overlay really on screen while the tests
        // animate and snapshot it.
        owner.addToDesktop (0);
        owner.setVisible (true);
    }

    ~CoveringOverlay() override
    {
        // Lets any fade the overlay started run to its end before the window goes, so no running
        // animation outlives the components it moves.
        testing_support::pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
        owner.removeFromDesktop();
    }

    std::function<void (bool)> recorder()
    {
        // Appends each answer in call order, so a test can tell one call from two, or from none.
        return [this] (bool yes) { answers.add (yes); };
    }

    /** A release at a point of the overlay; dragged from elsewhere when asked. */
    void releaseAt (juce::Point<int> at, bool dragged = false)
    {
        const auto p = at.toFloat();
        // When dragged, the press is reported 300 px left of the release; only the release point
        // decides the answer, as the DragEndingOnYes case shows.
        overlay.mouseUp (mouseEvent (overlay, p, leftButton, dragged ? p.translated (-300, 0) : p, dragged));
    }

    juce::Component owner;
    CoveringBigDialog overlay;
    juce::Array<bool> answers;
};

TEST_F (CoveringOverlay, BoxesAreAQuarterOfTheHeightAtTheEdgesOrInTheMiddle)
{
    overlay.show ("Question?", true, recorder());
    EXPECT_EQ (overlay.getLeftBox(), juce::Rectangle<int> (0, 345, 230, 230));
    EXPECT_EQ (overlay.getYesBox(), juce::Rectangle<int> (1210, 345, 230, 230));

    // Any release closes the overlay. Closing it first matters here because a second show while
    // visible keeps the old message.
    releaseAt ({ 5, 5 });
    overlay.show ("Notice", false, recorder());
    EXPECT_EQ (overlay.getLeftBox(), juce::Rectangle<int> (605, 345, 230, 230));
    // In OK mode the yes box keeps its place at the right edge even though it is not painted.
    EXPECT_EQ (overlay.getYesBox(), juce::Rectangle<int> (1210, 345, 230, 230)) << "laid out, not drawn";
}

struct ReleaseCase
{
    const char* name;
    bool yesNo;
    juce::Point<int> at;
    bool dragged;
    bool expectedAnswer;
};

class CoveringOverlayRelease : public CoveringOverlay,
                               public ::testing::WithParamInterface<ReleaseCase>
{
};

TEST_P (CoveringOverlayRelease, AnswersYesOnlyInsideTheYesBox)
{
    const auto& c = GetParam();
    overlay.show ("Are you sure?", c.yesNo, recorder());
    ASSERT_TRUE (overlay.isVisible());

    // Every case must close the overlay and report exactly one answer: true only for a release
    // inside the yes box's bounds, whether or not that box is drawn.
    releaseAt (c.at, c.dragged);

    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (answers, juce::Array<bool> { c.expectedAnswer });
}

// Bounds include the top and left edges and exclude the right and bottom: 1210 + 230 = 1440 and
// 345 + 230 = 575 fall just outside, while 1210, 345 is inside. In OK mode the centred box spans
// 605 to 835, so 720 answers false, yet 1300 still answers true.
INSTANTIATE_TEST_SUITE_P (Releases, CoveringOverlayRelease, ::testing::Values (
    ReleaseCase { "NoBox",                 true,  { 100, 460 },  false, false },
    ReleaseCase { "Message",               true,  { 720, 240 },  false, false },
    ReleaseCase { "EmptyOverlay",          true,  { 720, 900 },  false, false },
    ReleaseCase { "YesBox",                true,  { 1300, 460 }, false, true },
    ReleaseCase { "YesBoxTopLeftCorner",   true,  { 1210, 345 }, false, true },
    ReleaseCase { "PastYesBoxRightEdge",   true,  { 1440, 460 }, false, false },
    ReleaseCase { "PastYesBoxBottomEdge",  true,  { 1300, 575 }, false, false },
    ReleaseCase { "DragEndingOnYes",       true,  { 1300, 460 }, true,  true },
    ReleaseCase { "OkBox",                 false, { 720, 460 },  false, false },
    ReleaseCase { "UndrawnYesAreaInOkMode", false, { 1300, 460 }, false, true }),
    CaseName());

TEST_F (CoveringOverlay, ASecondShowKeepsTheMessageButTakesTheNewModeAndCallback)
{
    // This first callback would add two falses, so any trace of it in answers would show it had
    // not been replaced.
    overlay.show ("First question", true, [this] (bool) { answers.add (false); answers.add (false); });
    overlay.show ("Second notice", false, recorder());

    EXPECT_EQ (overlay.getMessage(), "First question");
    EXPECT_FALSE (overlay.isYesNo());
    // 605 is the centred OK position: the layout follows the new mode while the text stays.
    EXPECT_EQ (overlay.getLeftBox().getX(), 605);

    releaseAt ({ 1300, 460 });
    EXPECT_EQ (answers, juce::Array<bool> { true }) << "only the second callback, once";

    releaseAt ({ 1300, 460 });
    EXPECT_EQ (answers, (juce::Array<bool> { true, true })) << "a release while hidden still reaches the callback";
}

// The owner's cached image learns of every repaint asked for in the overlay, before any painting.
TEST_F (CoveringOverlay, ASecondShowWhileVisibleAsksForNoRepaint)
{
    overlay.show ("Question?", true, nullptr);
    // Waiting for the fade-in to end keeps its repaints out of the recorder attached next.
    ASSERT_TRUE (testing_support::pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
    auto& repaints = testing_support::RepaintRecorder::attachTo (owner);

    overlay.show ("Notice", false, nullptr);

    EXPECT_TRUE (repaints.areas.isEmpty()) << "the overlay was repainted";
    EXPECT_FALSE (overlay.isYesNo()) << "the new mode is in force";
}

TEST_F (CoveringOverlay, ShownAgainAfterClosingItShowsTheNewMessage)
{
    overlay.show ("One", false, nullptr);
    releaseAt ({ 720, 460 });
    overlay.show ("Two", true, recorder());

    EXPECT_EQ (overlay.getMessage(), "Two");
    EXPECT_TRUE (overlay.isVisible());
}

TEST_F (CoveringOverlay, PaintsTheBoxesOfItsModeOverTheDarkCover)
{
    using striptest::closeTo;

    overlay.show ("Download this Program?", true, nullptr);
    testing_support::pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
    auto shot = striptest::snapshot (overlay);

    // Each box sample sits 15 px below the boxes' top at 345: x 115 is the middle of the left box
    // and 1320 lies inside the yes box. The cover is sampled low, below both boxes.
    EXPECT_TRUE (closeTo (shot.getPixelAt (115, 360), juce::Colour (0xf0ff1010).withAlpha (1.0f), 16)) << "NO box";
    EXPECT_TRUE (closeTo (shot.getPixelAt (1320, 360), juce::Colour (0xf010ff10).withAlpha (1.0f), 16)) << "YES box";
    EXPECT_TRUE (closeTo (shot.getPixelAt (720, 800), juce::Colour (0xf7101010).withAlpha (1.0f), 16)) << "cover";

    releaseAt ({ 5, 5 });
    overlay.show ("Uploaded.", false, nullptr);
    testing_support::pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
    shot = striptest::snapshot (overlay);

    // x 620 lies inside the centred box that starts at 605, while the spot the yes box used now
    // shows only the cover.
    EXPECT_TRUE (closeTo (shot.getPixelAt (620, 360), juce::Colour (0xf0e0e0e0).withAlpha (1.0f), 16)) << "OK box";
    EXPECT_TRUE (closeTo (shot.getPixelAt (1320, 360), juce::Colour (0xf7101010).withAlpha (1.0f), 16)) << "no YES box";
}

TEST_F (CoveringOverlay, TheMessageStartsAQuarterAboveTheMiddleInWhite)
{
    overlay.show ("MMMM", false, nullptr);
    testing_support::pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
    const auto shot = striptest::snapshot (overlay);

    // Font height 57: the capitals stand on the baseline at y 230 and reach well above it.
    const auto lightRowsAround = [&] (int y)
    {
        // Scans a 240 px strip around the centre column, x 600 to 839, for any pixel brighter than
        // 0.8.
        for (int x = 600; x < 840; ++x)
            if (shot.getPixelAt (x, y).getBrightness() > 0.8f)
                return true;

        return false;
    };

    // A quarter of the height above the middle is 460 - 230 = 230, the baseline, so row 215
    // crosses the capitals.
    EXPECT_TRUE (lightRowsAround (215));
    EXPECT_FALSE (lightRowsAround (236)) << "nothing below the baseline";
    EXPECT_FALSE (lightRowsAround (170)) << "nothing far above the capitals";
}
} // namespace
