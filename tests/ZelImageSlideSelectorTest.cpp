/*
 * Exercises a selector that shows one frame of a horizontal picture strip through a scrolling view
 * and turns the view position into a frame index. The fixture builds a three-frame strip of 200 x
 * 50 frames, each a different colour, and logs each index passed to onIndexChanged, so tests can
 * compare the whole report history. Tests move the view directly, through direct mouse calls or
 * through real desktop events, then pump the message loop until the 200 ms timer and its glide
 * leave the view on a whole frame. Further cases cover the value-to-index mapping, missing
 * pictures or frames, arrows, and selectors built from a layout description.
 */
#include <gtest/gtest.h>

#include "tests/LayoutTestSupport.h"
#include "tests/StripTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/MessageLoop.h"
#include "ui/widgets/ZelImageSlideSelector.h"

#include <limits>

namespace
{
using testing_support::pumpMessages;
using testing_support::pumpUntil;

// Frame k covers x from k * 200 to k * 200 + 199, so a view resting on a whole frame always has an
// x that is a multiple of 200, and three frames make a 600-wide strip.
constexpr int frameWidth = 200, frameHeight = 50;

/** A horizontal strip whose frames are told apart by their colours. */
juce::Image makeHorizontalStrip (int frames)
{
    // The final true clears the image to transparent before the frames are painted over it.
    juce::Image image (juce::Image::ARGB, frames * frameWidth, frameHeight, true);
    juce::Graphics g (image);
    for (int k = 0; k < frames; ++k)
    {
        // Each frame gets its own colour from striptest::frameColours, which is how drawnFrameAt
        // can tell from one sampled pixel which frame is in view.
        g.setColour (striptest::frameColours[(size_t) k]);
        g.fillRect (k * frameWidth, 0, frameWidth, frameHeight);
    }
    return image;
}

/** A three-frame selector that records its reports. */
class SlideSelector : public ::testing::Test
{
protected:
    SlideSelector()
    {
        // Every report is kept in order, so an extra or repeated report makes a vector comparison
        // fail.
        selector.onIndexChanged = [this] (int index) { reports.push_back (index); };
    }

    // Pumps messages until the view's x equals the target, giving up at the 3000 limit; a false
    // result lets ASSERT_TRUE stop the test instead of checking a view still in motion.
    bool settlesAt (int x)
    {
        return pumpUntil ([this, x] { return selector.getViewPositionX() == x; }, 3000);
    }

    std::vector<int> reports;
    // Three frames of a 600-wide strip; the first test expects the selector to size itself to a
    // single 200 x 50 frame.
    ZelImageSlideSelector selector { makeHorizontalStrip (3), 3 };
};

TEST_F (SlideSelector, IsOneFrameWideWithoutScrollBarsAndScrollsOnAnyDrag)
{
    EXPECT_EQ (selector.getBounds(), juce::Rectangle<int> (0, 0, 200, 50));
    // The viewed component carries the whole strip, three frames wide, while the selector shows
    // only one.
    EXPECT_EQ (selector.getViewedComponent()->getBounds(), juce::Rectangle<int> (0, 0, 600, 50));
    EXPECT_FALSE (selector.isHorizontalScrollBarShown());
    EXPECT_FALSE (selector.isVerticalScrollBarShown());
    EXPECT_TRUE (selector.canScrollHorizontally());
    EXPECT_EQ (selector.getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::all);
    // Sampling the middle of the visible area shows frame 0 before anything has moved.
    EXPECT_EQ (striptest::drawnFrameAt (selector, 100, 25), 0);
}

TEST_F (SlideSelector, StripMovedBetweenFramesGlidesToTheNearestOne)
{
    selector.setViewPosition (290, 0); // 290 / 200 = 1.45

    // The index follows the view at once: 1.45 rounds to 1, and that change is reported before any
    // glide begins.
    EXPECT_EQ (selector.getCurrentIndex(), 1);
    EXPECT_EQ (reports, std::vector<int> { 1 });
    EXPECT_EQ (selector.getTimerInterval(), 200) << "the glide waits until the strip has been still";

    // The glide ends at 1 * 200; reaching it changes no index, so the log still holds the single
    // report.
    ASSERT_TRUE (settlesAt (200));
    EXPECT_EQ (striptest::drawnFrameAt (selector, 100, 25), 1);
    EXPECT_EQ (reports, std::vector<int> { 1 });
}

TEST_F (SlideSelector, TheGlideStartsAtTheTimersTick)
{
    // The glide follows the framework's 200 ms timer; a tick that comes early starts it early.
    selector.setViewPosition (290, 0);
    ASSERT_TRUE (selector.isTimerRunning());

    // Calling the callback by hand runs the tick early: it stops the timer and the glide proceeds
    // without the 200 ms wait.
    selector.timerCallback();
    EXPECT_FALSE (selector.isTimerRunning());
    ASSERT_TRUE (settlesAt (200));
}

// name labels the generated test through CaseName; viewX is the view position set and index the
// one expected from it.
struct PositionCase
{
    const char* name;
    int viewX;
    int index;
};

class SlideSelectorPositions : public SlideSelector, public ::testing::WithParamInterface<PositionCase> {};

// The index is viewX / 200 rounded half to even: 99 gives 0.495 and 0, 100 gives 0.5 and even 0,
// 101 gives 1, 300 gives 1.5 and even 2, and 5000 is limited by the view to 600 - 200 = 400, which
// is index 2.
TEST_P (SlideSelectorPositions, ViewPositionGivesTheIndexRoundedHalfToEven)
{
    selector.setViewPosition (GetParam().viewX, 0);
    EXPECT_EQ (selector.getCurrentIndex(), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P (SlideSelector, SlideSelectorPositions, ::testing::Values (
    PositionCase { "justUnderHalfOfTheFirst", 99, 0 },
    PositionCase { "halfOfTheFirstGoesToEvenZero", 100, 0 },
    PositionCase { "justOverHalfOfTheFirst", 101, 1 },
    PositionCase { "halfOfTheSecondGoesToEvenTwo", 300, 2 },
    PositionCase { "theEnd", 400, 2 },
    PositionCase { "beyondTheEndIsClampedByTheView", 5000, 2 }), CaseName());

// Traced: the drag moves the view to 150, 0.75 rounds to 1 and is reported; after the release 250
// gives 1.25, still 1, so nothing is sent, and 390 gives 1.95, which rounds to 2 and is reported;
// the glide then finishes at 400.
TEST_F (SlideSelector, AfterTheFingerLiftsOnlyTheFirstChangeIsReported)
{
    const juce::Point<float> from { 150.0f, 25.0f }, to { 60.0f, 25.0f };
    selector.mouseDown (striptest::mouseEvent (selector, from, striptest::leftButton, from));
    selector.mouseDrag (striptest::mouseEvent (selector, to, striptest::leftButton, from, true));
    selector.setViewPosition (150, 0); // moved by the drag
    selector.mouseUp (striptest::mouseEvent (selector, to, striptest::leftButton, from, true));

    // Momentum carries the strip on over two frames.
    selector.setViewPosition (250, 0);
    selector.setViewPosition (390, 0);

    EXPECT_EQ (reports, (std::vector<int> { 1, 2 }));
    EXPECT_EQ (selector.getCurrentIndex(), 2);
    EXPECT_TRUE (settlesAt (400));
}

TEST_F (SlideSelector, SetCurrentIndexGlidesThereWithoutAReport)
{
    selector.setCurrentIndex (0);
    // Asking for the index already shown leaves the view at 0 even after 300 ms of messages.
    pumpMessages (300);
    EXPECT_EQ (selector.getViewPositionX(), 0) << "the index in view changes nothing";

    selector.setCurrentIndex (2);
    // getCurrentIndex answers 2 straight away, before the view has arrived.
    EXPECT_EQ (selector.getCurrentIndex(), 2);
    ASSERT_TRUE (settlesAt (400));

    selector.setCurrentIndex (1);
    ASSERT_TRUE (settlesAt (200));
    // Index changes made through setCurrentIndex never reach onIndexChanged.
    EXPECT_TRUE (reports.empty());

    // A drag afterwards reports again.
    selector.mouseDrag (striptest::mouseEvent (selector, { 10.0f, 10.0f }, striptest::leftButton, { 50.0f, 10.0f }, true));
    selector.setViewPosition (0, 0);
    // After the drag, moving to 0 turns index 1 into 0 and that change is reported again.
    EXPECT_EQ (reports, std::vector<int> { 0 });
}

TEST_F (SlideSelector, IndexesOutsideTheStripAreClamped)
{
    // 7 clamps to the last index, 2, and -3 to 0, with the view gliding to 400 and then to 0 and
    // no reports.
    selector.setCurrentIndex (7);
    EXPECT_EQ (selector.getCurrentIndex(), 2);
    ASSERT_TRUE (settlesAt (400));

    selector.setCurrentIndex (-3);
    EXPECT_EQ (selector.getCurrentIndex(), 0);
    ASSERT_TRUE (settlesAt (0));
    EXPECT_TRUE (reports.empty());
}

TEST_F (SlideSelector, APressStopsAGlideWhereItIs)
{
    selector.setCurrentIndex (2);
    // Waiting until the view has left 0 makes sure the press below lands mid-glide.
    ASSERT_TRUE (pumpUntil ([this] { return selector.getViewPositionX() > 0; }, 3000));

    const juce::Point<float> at { 100.0f, 25.0f };
    selector.mouseDown (striptest::mouseEvent (selector, at, striptest::leftButton, at));
    const auto stoppedAt = selector.getViewPositionX();
    pumpMessages (100);

    // A stop short of 400 shows the glide was halted part-way; the 100 ms of messages show it does
    // not resume.
    EXPECT_LT (stoppedAt, 400);
    EXPECT_EQ (selector.getViewPositionX(), stoppedAt);
}

// frames may be zero; value is the normalised input and index the expected result.
struct ValueCase
{
    const char* name;
    int frames;
    double value;
    int index;
};

class SlideSelectorValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P (SlideSelectorValues, ValueGivesTheTruncatedIndexWithinTheStrip)
{
    const auto& c = GetParam();
    // jmax keeps the picture at least one frame wide even when the case passes zero frames to the
    // selector.
    ZelImageSlideSelector selector (makeHorizontalStrip (juce::jmax (1, c.frames)), c.frames);
    // The cases fit value times the last index, truncated and kept within 0..frames - 1: 0.5 * 2
    // gives 1, 0.99 * 2 = 1.98 gives 1, 2.0 and 1e300 give 2, and -0.6 and NaN give 0; with one
    // frame or none every value gives 0.
    EXPECT_EQ (selector.indexForValue (c.value), c.index);
}

INSTANTIATE_TEST_SUITE_P (SlideSelector, SlideSelectorValues, ::testing::Values (
    ValueCase { "first", 3, 0.0, 0 },
    ValueCase { "middle", 3, 0.5, 1 },
    ValueCase { "last", 3, 1.0, 2 },
    ValueCase { "justUnderTheLastTruncates", 3, 0.99, 1 },
    ValueCase { "aboveOne", 3, 2.0, 2 },
    ValueCase { "negative", 3, -0.6, 0 },
    ValueCase { "huge", 3, 1e300, 2 },
    ValueCase { "notANumber", 3, std::numeric_limits<double>::quiet_NaN(), 0 },
    ValueCase { "oneFrame", 1, 1.0, 0 },
    ValueCase { "zeroFramesActAsOne", 0, 1.0, 0 }), CaseName());

TEST (SlideSelectorDegenerate, ZeroFramesShowTheWholeStripAsOneFrame)
{
    // A two-frame picture with zero frames: the selector counts one frame and shows the whole
    // 400-wide strip as that frame.
    ZelImageSlideSelector selector (makeHorizontalStrip (2), 0);

    EXPECT_EQ (selector.getFrameCount(), 1);
    EXPECT_EQ (selector.getBounds(), juce::Rectangle<int> (0, 0, 400, 50));
    // Index 0 of a single frame maps to 0.0 rather than a non-finite value.
    EXPECT_EQ (selector.valueForIndex (0), 0.0);
}

TEST (SlideSelectorDegenerate, WithoutAPictureThereIsNoContentAndNothingFails)
{
    // An empty image gives no viewed component and empty bounds; the calls below check that index
    // changes, resizing and clicking still report nothing.
    ZelImageSlideSelector selector ({}, 3);
    int reports = 0;
    selector.onIndexChanged = [&reports] (int) { ++reports; };

    EXPECT_EQ (selector.getViewedComponent(), nullptr);
    EXPECT_TRUE (selector.getBounds().isEmpty());

    selector.setCurrentIndex (2);
    selector.setBounds (0, 0, 0, 40);
    striptest::click (selector, { 0.0f, 0.0f });
    pumpMessages (300);
    EXPECT_EQ (reports, 0);
}

TEST (SlideSelectorDegenerate, GoingAwayReportsNothing)
{
    int reports = 0;
    auto selector = std::make_unique<ZelImageSlideSelector> (makeHorizontalStrip (3), 3);
    // The view is moved before the callback is set, so that move's report is not counted; only
    // what destruction might send is.
    selector->setViewPosition (400, 0);
    selector->onIndexChanged = [&reports] (int) { ++reports; };

    selector.reset();
    EXPECT_EQ (reports, 0);
}

TEST (SlideSelectorArrows, ShownOnlyTowardsFurtherFrames)
{
    // left and right say whether an arrow is expected at each edge of the visible frame.
    struct Case
    {
        int frames, index;
        bool left, right;
    };

    for (const auto& c : { Case { 3, 0, false, true }, Case { 3, 1, true, true }, Case { 3, 2, true, false },
                           Case { 1, 0, false, false } })
    {
        SCOPED_TRACE ("frames " + juce::String (c.frames) + ", index " + juce::String (c.index));
        // Frames here are 60 x 40 and black, so any yellow near an edge can only come from an
        // arrow.
        ZelImageSlideSelector selector (striptest::makeSolidImage (c.frames * 60, 40, juce::Colours::black), c.frames);
        selector.showArrows = true;
        selector.arrowColour = juce::Colour (0xffffff00);
        selector.setViewPosition (c.index * 60, 0);
        ASSERT_EQ (selector.getCurrentIndex(), c.index);

        const auto image = striptest::snapshot (selector);
        // x = 2 and x = 57 sit at the left and right edges of the 60-wide frame; the arrow colour
        // must appear on a side, within a tolerance of 60, only when a frame lies beyond it.
        EXPECT_EQ (striptest::closeTo (image.getPixelAt (2, 20), selector.arrowColour, 60), c.left);
        EXPECT_EQ (striptest::closeTo (image.getPixelAt (57, 20), selector.arrowColour, 60), c.right);
        EXPECT_EQ (image.getPixelAt (30, 20), juce::Colour (0xff000000)) << "nothing else is drawn over the frame";

        // Only the middle frame of three, which has both arrows, is saved as an image.
        if (c.frames == 3 && c.index == 1)
            striptest::writeSnapshot (selector, "ZelImageSlideSelectorArrows");
    }
}

// Here events go through a real window peer, so the viewport's own drag scrolling and momentum
// move the view rather than direct calls.
TEST (SlideSelectorDragging, WithTheMouseScrollsReportsAndSettlesOnAFrame)
{
    std::vector<int> reports;
    ZelImageSlideSelector selector (makeHorizontalStrip (3), 3);
    selector.onIndexChanged = [&reports] (int index) { reports.push_back (index); };
    selector.setTopLeftPosition (100, 100);
    selector.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    selector.setVisible (true);
    auto* peer = selector.getPeer();
    ASSERT_NE (peer, nullptr);

    const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
    // Each event is stamped with the current time and followed by 15 ms of message pumping, giving
    // the drag a realistic pace.
    const auto send = [&] (float x, juce::ModifierKeys mods)
    {
        peer->handleMouseEvent (mouse, { x, 25.0f }, mods, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        pumpMessages (15);
    };

    send (180.0f, {});
    send (180.0f, striptest::leftButton);
    // The pointer moves from 180 to 20 in steps of 10, a 160-pixel drag to the left, which scrolls
    // the strip towards later frames.
    for (float x = 170.0f; x >= 20.0f; x -= 10.0f)
        send (x, striptest::leftButton);
    EXPECT_GT (selector.getViewPositionX(), 100) << "the strip follows the finger";
    send (20.0f, {});

    // Settled means the timer has stopped and x is a multiple of 200; the extra 300 ms then checks
    // that it stays put.
    ASSERT_TRUE (pumpUntil ([&] { return ! selector.isTimerRunning() && selector.getViewPositionX() % 200 == 0; }, 5000));
    pumpMessages (300);

    EXPECT_EQ (selector.getViewPositionX() % 200, 0) << "settled on a whole frame";
    EXPECT_EQ (selector.getViewPositionX(), selector.getCurrentIndex() * 200);
    ASSERT_FALSE (reports.empty());
    // The view starts on frame 0 and moves right, so the first index it passes into is 1.
    EXPECT_EQ (reports.front(), 1);
    EXPECT_EQ (reports.back(), selector.getCurrentIndex());
}

TEST (SlideSelectorLayout, BuiltFromItsPictureAndReportsIndexOverLastIndex)
{
    using namespace layouttest;
    // kr4.png is 120 pixels wide: three frames of 40.
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"sel\" Type=\"ImgSlideSelector\" Label=\"Engine\" PosX=\"10\" PosY=\"20\" Width=\"40\" Height=\"120\">"
        "<ImgSlideSelector SlideImage=\"kr4.png\" Frames=\"3\" ShowArrows=\"true\" ArrowColor=\"0xFF00FF00\"/></Parameter>"
        "<Parameter ID=\"still\" Type=\"ImgSlideSelector\" Width=\"120\" Height=\"120\">"
        "<ImgSlideSelector SlideImage=\"kr4.png\" Frames=\"1\" Mouse=\"false\"/></Parameter>"
        "<Parameter ID=\"missing\" Type=\"ImgSlideSelector\"><ImgSlideSelector SlideImage=\"nothing.png\" Frames=\"3\"/></Parameter>"
        "<Parameter ID=\"noChild\" Type=\"ImgSlideSelector\"/>"));
    ReportLog log (*ui);

    // Of the four parameters only the two whose picture loads become selectors; the missing
    // picture and the missing child give none.
    ASSERT_EQ (ui->imgSlideSelectors.size(), 2);
    auto& selector = *ui->imgSlideSelectors[0];
    EXPECT_EQ (selector.getComponentID(), "sel");
    EXPECT_EQ (selector.getName(), "Engine");
    EXPECT_EQ (selector.getParentComponent(), ui->panels[0]);
    // The bounds come from PosX, PosY, Width and Height, not from the 40-pixel frame size.
    EXPECT_EQ (selector.getBounds(), juce::Rectangle<int> (10, 20, 40, 120));
    EXPECT_TRUE (selector.showArrows);
    EXPECT_EQ (selector.arrowColour, juce::Colour (0xff00ff00));
    EXPECT_TRUE (takesMouseClicks (selector));

    auto& still = *ui->imgSlideSelectors[1];
    EXPECT_FALSE (still.showArrows);
    // Mouse="false" leaves the second selector without mouse clicks, and without ShowArrows it has
    // no arrows.
    EXPECT_FALSE (takesMouseClicks (still));

    // Each move follows a drag so that it is reported; the reports are index over last index: 40
    // is index 1 and 1 / 2 = 0.5, 80 is 2 and 1.0, 0 is 0.0.
    for (const int x : { 40, 80, 0 })
    {
        selector.mouseDrag (striptest::mouseEvent (selector, {}, striptest::leftButton, {}, true));
        selector.setViewPosition (x, 0);
    }
    // Moving the still selector adds nothing to the log.
    still.setViewPosition (10, 0);

    EXPECT_EQ (log.reports, (std::vector<Report> { { "Test", "sel", 0.5 }, { "Test", "sel", 1.0 }, { "Test", "sel", 0.0 } }));
    log.reports.clear();

    // 0.5 times the last index 2 gives index 1, which glides to 1 * 40.
    ui->setParameterValue ("sel", 0.5);
    EXPECT_EQ (selector.getCurrentIndex(), 1);
    ASSERT_TRUE (pumpUntil ([&] { return selector.getViewPositionX() == 40; }, 3000));
    striptest::writeSnapshot (selector, "ZelImageSlideSelectorLayout");
    // NaN gives index 0, and neither change made through setParameterValue is reported back to the
    // log.
    ui->setParameterValue ("sel", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (selector.getCurrentIndex(), 0);
    pumpMessages (50);
    EXPECT_TRUE (log.reports.empty());
}
} // namespace
