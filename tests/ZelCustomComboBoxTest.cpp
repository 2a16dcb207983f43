/*
 * Tests ZelCustomComboBox in a real desktop window, sending mouse events through the window's peer
 * so they reach every listener the way a user's clicks would. The fixture puts a box and a
 * neighbouring button into one window. It records each onChange as a pair of selected id and text,
 * and counts the button's clicks. Most tests wait on the message loop, for up to 3 s, until the
 * list viewport is fully open or fully closed. Fully open means the open flag is set and the glide
 * has ended. Fully closed means the flag is cleared, the viewport is detached and it is no longer
 * animating. Parameterised suites cover where the list opens and how setSelectedId marks rows. The
 * other tests cover opening, closing, picking, scrolling, focus, keys, colours, fonts and
 * destruction, and a box built from a layout description that reports picks to its UI.
 */
#include <gtest/gtest.h>

#include "tests/LayoutTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/MessageLoop.h"
#include "ui/widgets/ZelCustomComboBox.h"

#include <limits>

namespace
{
using testing_support::pumpMessages;
using testing_support::pumpUntil;

// True while the desktop's component animator is still moving c, so a waiting test can tell a
// finished glide from one still running even when the open flag is already set.
bool isAnimating (juce::Component& c)
{
    return juce::Desktop::getInstance().getAnimator().isAnimating (&c);
}

// The window's size drives placement: for a box at y, the room below is 920 - (y + 30) and the
// room above is y, so a box at 700 has 190 px below and 700 above.
constexpr int boxWidth = 150, boxHeight = 30, parentWidth = 400, parentHeight = 920;

/** Mouse clicks through the window's peer, so that they reach every mouse listener as a user's would. */
void clickAt (juce::Component& window, juce::Point<int> position, bool dragged = false)
{
    // ASSERT_NE in a void helper returns only from clickAt, not from the test; a window gets a
    // peer only once it is on the desktop.
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);

    // Each call is one event at a point in window coordinates, with the given buttons held; empty
    // modifiers mean a plain move with no button down.
    const auto send = [peer] (juce::Point<int> at, juce::ModifierKeys mods)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at.toFloat(), mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    };

    // The mouse moves to the spot before pressing, so the press lands where the pointer already
    // is.
    send (position, {});
    send (position, juce::ModifierKeys::leftButtonModifier);
    // For a drag, the pointer moves 40 px down with the button still held before release, so the
    // list sees a drag rather than a click.
    const auto release = dragged ? position.translated (0, 40) : position;
    if (dragged)
        send (release, juce::ModifierKeys::leftButtonModifier);
    send (release, {});
}

void clickCentreOf (juce::Component& window, juce::Component& target, bool dragged = false)
{
    // Peer events are in window coordinates, so the target's centre is converted from the target's
    // own space first.
    clickAt (window, window.getLocalPoint (&target, target.getLocalBounds().getCentre()), dragged);
}

/** A box in a window of its own, as high as the editor's, with a button beside it. The box closes
    its list when the window loses the keyboard focus, which other windows on the display may take:
    these suites run alone. */
class CustomComboBoxOnScreen : public ::testing::Test
{
protected:
    CustomComboBoxOnScreen()
    {
        window.setBounds (0, 0, parentWidth, parentHeight);
        window.addAndMakeVisible (box);
        window.addAndMakeVisible (neighbour);
        box.setBounds (10, 100, boxWidth, boxHeight);
        neighbour.setBounds (200, 100, 100, 30);
        // Putting the window on the desktop gives it the peer that clickAt needs; the children are
        // added first so they are on screen with it.
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        window.setVisible (true);

        // Every change is recorded with the id and text as they stand at the moment of the
        // callback; tests that expect silence check that picks stays empty.
        box.onChange = [this] { picks.push_back ({ box.getSelectedId(), box.getText() }); };
        neighbour.onClick = [this] { ++neighbourClicks; };
    }

    // Ids run from 1 to count with text "Item n", so id n sits at index n - 1; a count of 0 adds
    // nothing.
    void addItems (int count)
    {
        for (int i = 1; i <= count; ++i)
            box.addItem ("Item " + juce::String (i), i);
    }

    /** Open, and done growing. */
    bool opens()
    {
        // isListOpen alone is not enough, because the viewport may still be growing.
        return pumpUntil ([this] { return box.isListOpen() && ! isAnimating (box.getListViewport()); }, 3000);
    }

    bool closes()
    {
        // All three conditions must hold: a list whose flag is cleared can still be animating or
        // still attached to the window.
        return pumpUntil ([this]
        {
            return ! box.isListOpen() && box.getListViewport().getParentComponent() == nullptr
                && ! isAnimating (box.getListViewport());
        }, 3000);
    }

    juce::Component window;
    // The instant-open test builds its box with 0 in the first argument.
    ZelCustomComboBox box { 20, true };
    juce::TextButton neighbour { "Other" };
    // Holds one entry per onChange call, in call order.
    std::vector<std::pair<int, juce::String>> picks;
    int neighbourClicks = 0;
};

// boxY is the box's top; itemHeight and itemWidth of 0 fall back to the box's own height and
// width; above is the expected side; list is the expected viewport bounds in window coordinates.
struct PlacementCase
{
    const char* name;
    int boxY, items, itemHeight, itemWidth;
    bool forceOpenBelow;
    bool above;
    juce::Rectangle<int> list;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo (const PlacementCase& c, std::ostream* os) { *os << c.name; }

class CustomComboBoxPlacementOnScreen : public CustomComboBoxOnScreen, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P (CustomComboBoxPlacementOnScreen, OpensWhereThereIsRoom)
{
    const auto& c = GetParam();
    // Only the box's position changes; it keeps its 150×30 size.
    box.setTopLeftPosition (10, c.boxY);
    box.itemHeight = c.itemHeight;
    box.itemWidth = c.itemWidth;
    box.forceOpenBelow = c.forceOpenBelow;
    addItems (c.items);

    box.showList();
    ASSERT_TRUE (opens());

    auto& viewport = box.getListViewport();
    // The viewport is parented to the box's window, not to the box, so it can extend beyond the
    // box's bounds.
    EXPECT_EQ (viewport.getParentComponent(), &window);
    EXPECT_EQ (box.isOpenedAbove(), c.above);
    // Rectangles are compared as strings, so a failure message shows both sets of bounds in
    // readable form.
    EXPECT_EQ (viewport.getBounds().toString(), c.list.toString());

    const auto rowHeight = c.itemHeight > 0 ? c.itemHeight : boxHeight;
    const auto listWidth = c.itemWidth > 0 ? c.itemWidth : boxWidth;
    // The container always holds every row at full height, whatever part the viewport shows: 10
    // rows of 30 give a 150×300 container even when the viewport is cut to 190.
    EXPECT_EQ (box.getListContainer().getBounds().withZeroOrigin(), juce::Rectangle<int> (listWidth, c.items * rowHeight));
    // Each row starts 20 px in from the left and is 20 px narrower; with ownRowSizes, rows are 230
    // wide and 40 high, at y 0, 40 and 80.
    for (int i = 0; i < c.items; ++i)
        EXPECT_EQ (box.getItem (i)->getBounds(), juce::Rectangle<int> (20, i * rowHeight, listWidth - 20, rowHeight));
}

// Worked cases, with 30-px rows. A box at 700 with 10 rows needs 300 px, but only 190 are free
// below, so the list opens above at 700 - 300 = 400. Forced below, the same list is cut to those
// 190 px. Thirty rows (900 px) at 500 are cut to the 500 px above, starting at 0. A box at 900
// ends at 930, past the 920-px window, so a forced-below list gets height 0. A box with no items
// opens with height 0 just under the box.
INSTANTIATE_TEST_SUITE_P (CustomComboBox, CustomComboBoxPlacementOnScreen, ::testing::Values (
    PlacementCase { "moreRoomAboveAndTooLongForBelow", 700, 10, 0, 0, false, true, { 10, 400, 150, 300 } },
    PlacementCase { "forcedBelowIsCutAtTheBottom", 700, 10, 0, 0, true, false, { 10, 730, 150, 190 } },
    PlacementCase { "moreRoomBelowStartsRightUnderTheBox", 100, 10, 0, 0, false, false, { 10, 130, 150, 300 } },
    PlacementCase { "fitsBelow", 600, 5, 0, 0, false, false, { 10, 630, 150, 150 } },
    PlacementCase { "tallListAboveIsCutAtTheTop", 500, 30, 0, 0, false, true, { 10, 0, 150, 500 } },
    PlacementCase { "ownRowSizes", 100, 3, 40, 250, false, false, { 10, 140, 250, 120 } },
    PlacementCase { "forcedBelowAtTheBottomEdgeIsEmpty", 900, 4, 0, 0, true, false, { 10, 930, 150, 0 } },
    PlacementCase { "noItemsOpenEmpty", 100, 0, 0, 0, false, false, { 10, 130, 150, 0 } }), CaseName());

TEST_F (CustomComboBoxOnScreen, ClickOnTheBoxOpensOnlyAfterTheAnimationAndAgainCloses)
{
    addItems (3);

    // The peer click starts the opening glide: the viewport is attached at once, but the open flag
    // waits for the glide to end.
    clickCentreOf (window, box);
    EXPECT_FALSE (box.isListOpen()) << "open only once the animation has ended";
    EXPECT_EQ (box.getListViewport().getParentComponent(), &window);
    ASSERT_TRUE (opens());

    // The second click starts closing, and the flag stays set until the closing glide ends.
    clickCentreOf (window, box);
    EXPECT_TRUE (box.isListOpen()) << "closing";
    ASSERT_TRUE (closes());
    // A closed list is left at zero height.
    EXPECT_EQ (box.getListViewport().getHeight(), 0);

    // Closed, the box no longer hears the window's clicks.
    clickCentreOf (window, neighbour);
    // The wait gives any delayed call a chance to run, so a late reopening or a stray pick would
    // show up.
    pumpMessages (60);
    EXPECT_EQ (box.getListViewport().getParentComponent(), nullptr);
    EXPECT_EQ (neighbourClicks, 1);
    EXPECT_TRUE (picks.empty());
}

TEST_F (CustomComboBoxOnScreen, NoAnimationTimeStillOpensThroughTheDelayedCall)
{
    // With 0 as the first argument, showList still does not open synchronously; the opening
    // arrives through the message loop, hence pumpUntil.
    ZelCustomComboBox instant (0, false);
    window.addAndMakeVisible (instant);
    instant.setBounds (10, 300, boxWidth, boxHeight);
    instant.addItem ("Only", 1);

    instant.showList();
    EXPECT_FALSE (instant.isListOpen());
    ASSERT_TRUE (pumpUntil ([&instant] { return instant.isListOpen() && ! isAnimating (instant.getListViewport()); }, 3000));
    // One 30-px row under a box whose bottom is at 330 gives a 150×30 viewport at y 330.
    EXPECT_EQ (instant.getListViewport().getBounds(), juce::Rectangle<int> (10, 330, boxWidth, boxHeight));
}

TEST_F (CustomComboBoxOnScreen, PickingAnItemSelectsItReportsAndCloses)
{
    addItems (4);
    clickCentreOf (window, box);
    ASSERT_TRUE (opens());

    bool closingWhenReported = false;
    // The callback is replaced to also note whether the viewport is animating when the pick is
    // reported, which shows that closing has already started by then.
    box.onChange = [this, &closingWhenReported]
    {
        picks.push_back ({ box.getSelectedId(), box.getText() });
        closingWhenReported = juce::Desktop::getInstance().getAnimator().isAnimating (&box.getListViewport());
    };

    // Row index 2 holds id 3, "Item 3".
    clickCentreOf (window, *box.getItem (2));

    EXPECT_EQ (picks, (std::vector<std::pair<int, juce::String>> { { 3, "Item 3" } }));
    EXPECT_TRUE (closingWhenReported);
    EXPECT_TRUE (box.getItem (2)->selected);
    EXPECT_FALSE (box.getItem (0)->selected);
    ASSERT_TRUE (closes());

    // The next opening shows the picked row at the top with the dot beside it.
    box.showList();
    ASSERT_TRUE (opens());
    // Row 2 spans 60 to 90, so its centre is 75; markerY sits 5 px above that at 70, and the
    // snapshot test adds the 5 back to sample the dot.
    EXPECT_EQ (box.getListContainer().markerY, boxHeight * 3 - boxHeight / 2 - 5);
    EXPECT_EQ (box.getListViewport().getViewPositionY(), 0) << "the whole list fits, so it cannot scroll";
}

TEST_F (CustomComboBoxOnScreen, LongListScrollsToThePickedRow)
{
    box.setTopLeftPosition (10, 600); // 290 below, not enough for 30 rows of 30, more room above
    addItems (30);
    box.setSelectedId (25);

    box.showList();
    ASSERT_TRUE (opens());

    EXPECT_TRUE (box.isOpenedAbove());
    // Opening above, the viewport takes all 600 px of room over the box, from y 0.
    EXPECT_EQ (box.getListViewport().getBounds(), juce::Rectangle<int> (10, 0, boxWidth, 600));
    // Thirty rows make 900 px in a 600-px viewport, so the scroll can go no further than 300; row
    // 25's top at 720 would need more, so the list stops at 300.
    EXPECT_EQ (box.getListViewport().getViewPositionY(), 30 * boxHeight - 600) << "row 25 is on top as far as the list goes";
    window.repaint();
    // Writes the window to an image file for a person to inspect; nothing is checked against the
    // file.
    striptest::writeSnapshot (window, "ZelCustomComboBoxOpenAbove");
}

TEST_F (CustomComboBoxOnScreen, DraggingTheListScrollsWithoutPicking)
{
    addItems (3);
    clickCentreOf (window, box);
    ASSERT_TRUE (opens());

    // A press on row 0 that moves 40 px down before release counts as a drag, so it must neither
    // pick nor close.
    clickCentreOf (window, *box.getItem (0), true);
    pumpMessages (60);

    EXPECT_TRUE (picks.empty());
    EXPECT_TRUE (box.isListOpen());
}

TEST_F (CustomComboBoxOnScreen, ClickElsewhereClosesAndStillReachesItsTarget)
{
    addItems (3);
    clickCentreOf (window, box);
    ASSERT_TRUE (opens());

    // The click that closes the list is not swallowed: the neighbour counts it at once, before the
    // list has finished closing.
    clickCentreOf (window, neighbour);

    EXPECT_EQ (neighbourClicks, 1);
    ASSERT_TRUE (closes());
    EXPECT_TRUE (picks.empty());
}

TEST_F (CustomComboBoxOnScreen, EscapeAndFocusElsewhereClose)
{
    addItems (3);
    box.showList();
    ASSERT_TRUE (opens());

    // Escape with Shift is still reported as consumed, yet must not close the list.
    EXPECT_TRUE (box.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), &box));
    EXPECT_TRUE (box.keyPressed (juce::KeyPress ('a'), &box)) << "every key counts as used";
    // Focus moving to one of the list's own rows, or to the box itself, keeps the list open.
    box.globalFocusChanged (box.getItem (1));
    box.globalFocusChanged (&box);
    // The wait gives a close, had one been started, time to finish before the open state is
    // checked.
    pumpMessages (80);
    EXPECT_TRUE (box.isListOpen());
    EXPECT_EQ (box.getListViewport().getParentComponent(), &window);

    box.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), &box);
    ASSERT_TRUE (closes());

    // Focus passing to another component, or to no component at all, closes the list; the list is
    // reopened before each case.
    for (auto* focused : { static_cast<juce::Component*> (&neighbour), static_cast<juce::Component*> (nullptr) })
    {
        box.showList();
        ASSERT_TRUE (opens());
        box.globalFocusChanged (focused);
        ASSERT_TRUE (closes());
    }
    EXPECT_TRUE (picks.empty());
}

// marked gives the expected selected flag of each of the three items; dotDrawn says whether
// markerY is at least 1 once the list is open.
struct SelectionCase
{
    const char* name;
    int id;
    juce::String text;
    std::vector<bool> marked;
    bool dotDrawn;
};

void PrintTo (const SelectionCase& c, std::ostream* os) { *os << c.name; }

class CustomComboBoxSelectionOnScreen : public CustomComboBoxOnScreen, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P (CustomComboBoxSelectionOnScreen, SetSelectedIdMarksSilently)
{
    const auto& c = GetParam();
    box.addItem ("One", 1);
    box.addItem ("Two", 2);
    box.addItem ("Second two", 2);
    // Starting from id 1 makes "One" the text that an unknown id must leave in place.
    box.setSelectedId (1); // "One" is the text before

    box.setSelectedId (c.id);

    EXPECT_EQ (box.getSelectedId(), c.id);
    EXPECT_EQ (box.getText(), c.text);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (box.getItem (i)->selected, c.marked[(size_t) i]) << "item " << i;

    box.showList();
    ASSERT_TRUE (opens());
    // A markerY below 1 means no dot is drawn.
    EXPECT_EQ (box.getListContainer().markerY >= 1, c.dotDrawn);
    EXPECT_TRUE (picks.empty());
}

// With duplicate ids, both rows carrying id 2 are marked and the text comes from the later one. An
// unknown id 9 still reads back as 9, but marks no row and leaves the earlier text.
INSTANTIATE_TEST_SUITE_P (CustomComboBox, CustomComboBoxSelectionOnScreen, ::testing::Values (
    SelectionCase { "knownId", 1, "One", { true, false, false }, true },
    SelectionCase { "duplicateIdsShowTheLastText", 2, "Second two", { false, true, true }, true },
    SelectionCase { "unknownIdKeepsTheText", 9, "One", { false, false, false }, false }), CaseName());

TEST_F (CustomComboBoxOnScreen, ItemColoursAndFonts)
{
    // An item takes the box's text colour at the moment it is added; later changes to the box
    // reach the container and the viewport but not items already added.
    box.setColour (juce::ComboBox::textColourId, juce::Colour (0xff112233));
    box.addItem ("Default colour", 1);
    box.addItem ("Own colour", 2, juce::Colour (0xff00ff00));
    box.setColour (juce::ComboBox::textColourId, juce::Colour (0xff445566));

    EXPECT_EQ (box.getItem (0)->findColour (juce::Label::textColourId), juce::Colour (0xff112233)) << "the colour when added";
    EXPECT_EQ (box.getItem (1)->findColour (juce::Label::textColourId), juce::Colour (0xff00ff00));
    EXPECT_EQ (box.getListContainer().findColour (juce::ComboBox::textColourId), juce::Colour (0xff445566));
    EXPECT_EQ (box.getListViewport().findColour (juce::ComboBox::textColourId), juce::Colour (0xff445566));

    const juce::Font big (22.0f, juce::Font::bold);
    // setFont reaches items that already exist.
    box.setFont (big);
    EXPECT_EQ (box.getItem (0)->getFont(), big);

    box.itemHeight = 36;
    box.showList();
    // With rows 36 px high, the row font is 26 px, 10 less than the row height, whatever font the
    // box has.
    EXPECT_FLOAT_EQ (box.getItem (1)->getFont().getHeight(), 26.0f) << "the list rows take their own font";
}

TEST_F (CustomComboBoxOnScreen, HiddenBoxLeavesItsListAndBoxWithoutParentOpensNothing)
{
    addItems (2);
    box.showList();
    ASSERT_TRUE (opens());

    // A box that is not visible ignores hideList, and its list stays open and attached.
    box.setVisible (false);
    box.hideList();
    pumpMessages (80);
    EXPECT_TRUE (box.isListOpen());
    EXPECT_EQ (box.getListViewport().getParentComponent(), &window);

    // A box with no parent has nowhere to put its list, so showList opens nothing.
    ZelCustomComboBox orphan (20, true);
    orphan.addItem ("Alone", 1);
    orphan.showList();
    orphan.hideList();
    pumpMessages (80);
    EXPECT_FALSE (orphan.isListOpen());
    EXPECT_EQ (orphan.getListViewport().getParentComponent(), nullptr);
}

TEST_F (CustomComboBoxOnScreen, HidingAClosedListGlidesItShutAgain)
{
    addItems (2);
    // Even a list that was never opened is sent gliding toward a zero-height strip just under the
    // box, then detached.
    box.hideList();

    auto& animator = juce::Desktop::getInstance().getAnimator();
    EXPECT_TRUE (animator.isAnimating (&box.getListViewport()));
    EXPECT_EQ (animator.getComponentDestination (&box.getListViewport()),
               juce::Rectangle<int> (box.getX(), box.getBottom(), box.getWidth(), 0));
    ASSERT_TRUE (closes());
    EXPECT_EQ (box.getListViewport().getParentComponent(), nullptr);
}

TEST_F (CustomComboBoxOnScreen, PaintingSetsTheFontHeightFromTheBoxHeight)
{
    // Painting overrides the font set here: the height becomes the box height minus 8, so 30 gives
    // 22.
    box.setFont (juce::Font (30.0f));
    striptest::snapshot (box);
    EXPECT_FLOAT_EQ (box.getFont().getHeight(), (float) juce::jmax (boxHeight - 8, 8));

    // At a height of 12, the rule would give 4, which is raised to the minimum of 8.
    box.setSize (boxWidth, 12);
    striptest::snapshot (box);
    EXPECT_FLOAT_EQ (box.getFont().getHeight(), 8.0f) << "never below 8";
}

TEST_F (CustomComboBoxOnScreen, ClosingWhileStillOpeningEndsClosed)
{
    addItems (3);
    box.showList();
    // A second showList while the first glide is still running.
    box.showList(); // a second press while opening
    pumpMessages (5);
    // The click goes straight to the row component rather than through the peer, 5 ms into
    // opening.
    layouttest::clickCentre (*box.getItem (0)); // picked as the list grows

    ASSERT_TRUE (closes());
    // The extra wait confirms that no late callback reopens the list.
    pumpMessages (100);
    EXPECT_FALSE (box.isListOpen());
    EXPECT_EQ (picks.size(), 1u);

    // A real click after all this still opens the list, so the box is not stuck in a half state.
    clickCentreOf (window, box);
    EXPECT_TRUE (opens()) << "the box opens again";
}

TEST_F (CustomComboBoxOnScreen, GoingAwayWithTheListOpenLeavesNothingBehind)
{
    // The box is destroyed once while its list is still growing and once after it has opened.
    for (const bool waitUntilOpen : { false, true })
    {
        SCOPED_TRACE (waitUntilOpen ? "open" : "opening");
        auto doomed = std::make_unique<ZelCustomComboBox> (20, true);
        window.addAndMakeVisible (*doomed);
        doomed->setBounds (10, 400, boxWidth, boxHeight);
        doomed->addItem ("Gone", 1);
        doomed->showList();
        if (waitUntilOpen)
        {
            ASSERT_TRUE (pumpUntil ([&doomed] { return doomed->isListOpen(); }, 3000));
        }

        // Destroying the box must take its viewport out of the window, leaving only the fixed box
        // and the neighbour.
        doomed.reset();
        pumpMessages (80);
        // A click on the neighbour after each destruction shows the window still handles clicks;
        // two rounds give two clicks.
        clickCentreOf (window, neighbour);

        EXPECT_EQ (window.getNumChildComponents(), 2) << "the box's list left the window with it";
    }
    EXPECT_EQ (neighbourClicks, 2);
}

TEST_F (CustomComboBoxOnScreen, SnapshotsOfTheBoxAndItsList)
{
    // Label::backgroundColourId fills the box itself, while ComboBox::backgroundColourId fills the
    // open list.
    box.setColour (juce::Label::backgroundColourId, juce::Colour (0xff202020));
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff303040));
    box.setColour (juce::ComboBox::textColourId, juce::Colour (0xffe0e0e0));
    box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff808080));
    addItems (12);
    box.setSelectedId (2);

    const auto closed = striptest::snapshot (box);
    EXPECT_EQ (closed.getPixelAt (0, 0), juce::Colour (0xff808080)) << "outline";
    EXPECT_EQ (closed.getPixelAt (5, 3), juce::Colour (0xff202020)) << "box background";
    // The chevron is sampled 20 px from the right edge and 3 px below the middle, with a tolerance
    // of 80 for antialiasing.
    EXPECT_TRUE (striptest::closeTo (closed.getPixelAt (boxWidth - 20, boxHeight / 2 + 3), juce::Colour (0xffe0e0e0), 80))
        << "chevron";
    striptest::writeSnapshot (box, "ZelCustomComboBoxClosed");

    box.showList();
    ASSERT_TRUE (opens());
    pumpMessages (60);
    const auto list = striptest::snapshot (box.getListViewport());
    EXPECT_EQ (list.getPixelAt (2, 2), juce::Colour (0xff303040)) << "list background";
    // The dot is found in viewport coordinates: markerY plus 5, minus the scroll. With id 2,
    // markerY is 40 and the 12 rows fit below without scrolling, so dotY is 45.
    const auto dotY = box.getListContainer().markerY + 5 - box.getListViewport().getViewPositionY();
    EXPECT_TRUE (striptest::closeTo (list.getPixelAt (11, dotY), juce::Colour (0xffe0e0e0), 40)) << "selection dot";
    striptest::writeSnapshot (window, "ZelCustomComboBoxOpen");
}

TEST (CustomComboBoxLayoutOnScreen, BuiltWithItsAttributesReportsPicksAndIsSetSilently)
{
    using namespace layouttest;
    // Three boxes are built: the first with every attribute, the second with a label on top, the
    // third with no caption at all; Default 2.9 selects id 2.
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"cmb_Mode\" Type=\"CustomComboBox\" Label=\"Mode\" Default=\"2.9\" PosX=\"100\" PosY=\"40\" Width=\"160\" Height=\"28\">"
        "<CustomComboBox BackgroundColor=\"0xFF101820\" LabelBackgroundColor=\"0xFF202830\" TextColor=\"0xFFF0E0D0\""
        " OutlineColor=\"0xFF405060\" AnimationTime=\"30\" ItemWidth=\"220\" ItemHeight=\"24\" ForceOpenBelow=\"yes\">"
        "<Item ID=\"1\" Text=\"Poly\"/><Item ID=\"2\" Text=\"Mono\"/><Item ID=\"3\" Text=\"Legato\"/></CustomComboBox></Parameter>"
        "<Parameter ID=\"cmb_Top\" Type=\"CustomComboBox\" Label=\"Above\" PosX=\"300\" PosY=\"40\" Width=\"100\" Height=\"10\">"
        "<CustomComboBox LabelPosition=\"Top\" DrawArrow=\"false\"/></Parameter>"
        "<Parameter ID=\"cmb_Bare\" Type=\"CustomComboBox\" PosX=\"300\" PosY=\"100\" Width=\"100\" Height=\"30\"/>"));
    // Collects the values the UI reports, so the test can check that picks report and that
    // setParameterValue does not.
    ReportLog log (*ui);

    ASSERT_EQ (ui->customComboBoxes.size(), 3);
    auto& box = *ui->customComboBoxes[0];
    EXPECT_EQ (box.getComponentID(), "cmb_Mode");
    EXPECT_EQ (box.getName(), "Mode");
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (100, 40, 160, 28));
    EXPECT_EQ (box.findColour (juce::ComboBox::backgroundColourId), juce::Colour (0xff101820));
    EXPECT_EQ (box.findColour (juce::Label::backgroundColourId), juce::Colour (0xff202830));
    EXPECT_EQ (box.findColour (juce::ComboBox::outlineColourId), juce::Colour (0xff405060));
    EXPECT_EQ (box.getItem (0)->findColour (juce::Label::textColourId), juce::Colour (0xfff0e0d0)) << "the box's text colour";
    EXPECT_EQ (box.itemWidth, 220);
    EXPECT_EQ (box.itemHeight, 24);
    EXPECT_TRUE (box.forceOpenBelow);
    EXPECT_FLOAT_EQ (box.getFont().getHeight(), 24.0f) << "the layout font, height - 4";
    EXPECT_EQ (box.getNumItems(), 3);
    EXPECT_EQ (box.getSelectedId(), 2);
    EXPECT_EQ (box.getText(), "Mono");

    auto* label = attachedLabel (*ui, &box);
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getText(), "Mode");
    EXPECT_TRUE (label->isAttachedOnLeft()) << "on the left when no position is given";
    auto* topLabel = attachedLabel (*ui, ui->customComboBoxes[1]);
    ASSERT_NE (topLabel, nullptr);
    EXPECT_FALSE (topLabel->isAttachedOnLeft());
    EXPECT_EQ (attachedLabel (*ui, ui->customComboBoxes[2]), nullptr) << "no caption, no label";
    EXPECT_FALSE (ui->customComboBoxes[2]->forceOpenBelow);

    // A pick reports the picked id.
    ui->setBounds (0, 0, 800, 600);
    // The UI needs a desktop peer before peer-driven clicks can reach its rows.
    ui->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    box.showList();
    ASSERT_TRUE (pumpUntil ([&box] { return box.isListOpen() && ! isAnimating (box.getListViewport()); }, 3000));
    clickCentreOf (*ui, *box.getItem (2));
    // Picking row 2 reports id 3 as the value 3.0 under the box's parameter id.
    EXPECT_EQ (log.reports, (std::vector<Report> { { "Test", "cmb_Mode", 3.0 } }));
    log.reports.clear();

    // Fractional values select the id below: 1.7 gives 1. NaN and 1e12 both select 0; none of
    // these calls reports.
    ui->setParameterValue ("cmb_Mode", 1.7);
    EXPECT_EQ (box.getSelectedId(), 1);
    EXPECT_EQ (box.getText(), "Poly");
    ui->setParameterValue ("cmb_Mode", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (box.getSelectedId(), 0);
    ui->setParameterValue ("cmb_Mode", 1e12);
    EXPECT_EQ (box.getSelectedId(), 0);
    pumpMessages (60);
    EXPECT_TRUE (log.reports.empty());

    // The chevron spot of the third box is compared with the same spot on the first; the two
    // pixels must differ.
    const auto arrowless = striptest::snapshot (*ui->customComboBoxes[2]);
    EXPECT_NE (arrowless.getPixelAt (100 - 20, 15 + 3), striptest::snapshot (box).getPixelAt (160 - 20, 14 + 3));
}
} // namespace
