/*
 * Tests the slide-out menu: a full-size overlay holding a cover and a panel that slides in from
 * the left, with items built from text. SlideMenuFixture puts the menu on a desktop window with
 * two items, a captioned separator and an item of id -1, and records every id passed to
 * onItemSelected. Opening and closing run on the desktop animator, so tests pump the message loop
 * until an outcome is seen instead of waiting a fixed time. A release on an item, the cover or the
 * panel, or an unmodified Escape, closes the menu. Only an item release reports, and only once the
 * panel is out.
 */
#include <gtest/gtest.h>

#include "tests/LayoutTestSupport.h"
#include "tests/WidgetTestSupport.h"
#include "tests/support/MessageLoop.h"
#include "ui/widgets/ZelSlideMenu.h"

namespace
{
using namespace WidgetTestSupport;

/** A menu over a 600 x 400 area with two items, a captioned separator and an item of id -1. */
class SlideMenuFixture : public ::testing::Test
{
protected:
    SlideMenuFixture()
    {
        // Separator line colours are derived from this colour, as
        // ItemsAndSeparatorsAreMadeFromTheirText checks.
        menu.setMenuColour (juce::Colour (0xff203040));
        // A short animation keeps the waits brief; the later fixed waits add 150 ms to it as a
        // margin.
        menu.setAnimationTime (40);
        menu.addItem ("Open", 7, "Ctrl+O");
        menu.addItem ("Save", 8, {});
        // Text starting with dashes makes a separator; what remains after the dashes, Tools,
        // becomes its caption.
        menu.addItem ("--Tools", 0, {});
        // With id -1 the menu reports the item's index, 3, instead of an id.
        menu.addItem ("Unnumbered", -1, {});
        menu.onItemSelected = [this] (int id) { selected.push_back (id); };

        host.setSize (600, 400);
        host.addChildComponent (menu);
        // The host goes on the desktop and is shown, giving the menu a real window to slide
        // inside.
        host.addToDesktop (0);
        host.setVisible (true);
    }

    // Takes the window down before the member components are destroyed.
    ~SlideMenuFixture() override { host.removeFromDesktop(); }

    juce::Label& item (int index) { return *menu.getItems()[index]; }

    // Sends the menu a mouse-up whose event comes from c at c's centre; the menu decides from that
    // component whether an item, the panel or the cover was hit.
    void releaseOn (juce::Component& c) { menu.mouseUp (clickAt (c, c.getLocalBounds().getCentre().toFloat())); }

    /** Opens the menu and waits until the panel has slid in. */
    void openAndSettle()
    {
        menu.open();
        waitUntilPanelIsIn();
    }

    // Waits on the outcome rather than a fixed time: a loaded machine delivers the animation late.
    void waitUntilPanelIsIn()
    {
        auto& animator = juce::Desktop::getInstance().getAnimator();
        ASSERT_TRUE (testing_support::pumpUntil ([&]
        {
            // The panel counts as in only when no animation runs on it and its left edge is at x
            // 0, so a slide that has not yet started, with the panel still at -200, does not pass.
            return ! animator.isAnimating (&menu.getPanel()) && menu.getPanel().getX() == 0;
        }));
    }

    void waitUntilClosed()
    {
        // If the menu is still visible when pumpUntil gives up, ASSERT_TRUE records a fatal
        // failure and the helper returns.
        ASSERT_TRUE (testing_support::pumpUntil ([&] { return ! menu.isVisible(); }));
    }

    juce::Component host;
    ZelSlideMenu menu { 600, 400, "Menu" };
    std::vector<int> selected;
};

TEST_F (SlideMenuFixture, StartsHiddenWithThePanelOffTheLeftEdge)
{
    EXPECT_FALSE (menu.isVisible());
    // The panel is parked fully off screen with its right edge at x 0, so opening slides it in by
    // its own width.
    EXPECT_EQ (menu.getPanel().getBounds(), juce::Rectangle<int> (-200, 0, 200, 400));
    EXPECT_FALSE (menu.getCover().isVisible());
    EXPECT_EQ (menu.getCover().getBounds(), juce::Rectangle<int> (0, 0, 600, 400));
    EXPECT_EQ (menu.getItemHeight(), 30);
    EXPECT_EQ (menu.getItemSpacing(), 0);
}

// The cases fix the spacing as height times percent over 100, rounded down and held between 0 and
// half the height. At height 30, 20% gives 6, 80% gives 24 but is held at 15, and -10% gives 0.
// Height 25 at 10% gives 2.5, which comes out as 2.
TEST (SlideMenu, ItemSpacingIsAClampedPercentageOfTheItemHeight)
{
    const struct { int height, percent, spacing; } cases[] {
        { 30, 0, 0 }, { 30, 20, 6 }, { 30, 80, 15 }, { 30, -10, 0 }, { 25, 10, 2 },
    };

    for (const auto& c : cases)
    {
        ZelSlideMenu menu { 300, 200, {} };
        menu.setItemMetrics (c.height, c.percent);
        EXPECT_EQ (menu.getItemHeight(), c.height);
        // The panel keeps its own copy of the item height, and that copy must follow the menu's.
        EXPECT_EQ (menu.getPanel().itemHeight, c.height);
        EXPECT_EQ (menu.getItemSpacing(), c.spacing) << c.height << " " << c.percent;
    }
}

TEST_F (SlideMenuFixture, ItemsAndSeparatorsAreMadeFromTheirText)
{
    ASSERT_EQ (menu.getItems().size(), 4);

    auto* open = dynamic_cast<ZelSlideMenu::MenuLabel*> (&item (0));
    ASSERT_NE (open, nullptr);
    EXPECT_EQ (open->getText(), "Open");
    EXPECT_EQ (open->getName(), "Open");
    EXPECT_EQ (open->shortcut, "Ctrl+O");
    // An item's numeric id is stored as its component ID text.
    EXPECT_EQ (open->getComponentID(), "7");
    EXPECT_EQ (open->getParentComponent(), &menu.getPanel());

    auto* tools = dynamic_cast<ZelSlideMenu::MenuSeparator*> (&item (2));
    ASSERT_NE (tools, nullptr);
    EXPECT_EQ (tools->getText(), "Tools");
    EXPECT_EQ (tools->getName(), "-");
    // A separator is named "-" and its component ID reads "-2" from its index, not the id 0 it was
    // added with.
    EXPECT_EQ (tools->getComponentID(), "-2");
    // The line colour contrasts with the menu colour by 0.25, and the caption text uses that same
    // colour.
    EXPECT_EQ (tools->lineColour, juce::Colour (0xff203040).contrasting (0.25f));
    EXPECT_EQ (tools->findColour (juce::Label::textColourId), tools->lineColour);

    // Text made only of dashes gives a separator with an empty caption, whatever id is passed.
    menu.addItem ("---", 3, {});
    auto* plain = dynamic_cast<ZelSlideMenu::MenuSeparator*> (menu.getItems().getLast());
    ASSERT_NE (plain, nullptr);
    EXPECT_TRUE (plain->getText().isEmpty());
}

/** The rows of a separator's snapshot that its line covers. */
juce::Range<int> lineRows (ZelSlideMenu::MenuSeparator& separator)
{
    // Paints the separator at 100 by 30. It collects the rows where both column 50 and column 2
    // show the exact line colour, so caption pixels in one column alone do not count. The rows
    // found are joined into one range.
    separator.setSize (100, 30);
    const auto image = separator.createComponentSnapshot (separator.getLocalBounds());
    juce::Range<int> rows;
    for (int y = 0; y < image.getHeight(); ++y)
        if (image.getPixelAt (50, y) == separator.lineColour && image.getPixelAt (2, y) == separator.lineColour)
            rows = rows.isEmpty() ? juce::Range<int> (y, y + 1) : rows.getUnionWith ({ y, y + 1 });
    return rows;
}

TEST_F (SlideMenuFixture, APlainSeparatorIsAMiddleLineACaptionedOneUnderlinesItsCaption)
{
    menu.addItem ("-", 0, {});
    auto& plain = dynamic_cast<ZelSlideMenu::MenuSeparator&> (*menu.getItems().getLast());
    auto& captioned = dynamic_cast<ZelSlideMenu::MenuSeparator&> (item (2));

    // A line 3 pixels thick (a tenth of the height).
    const auto middle = lineRows (plain);
    EXPECT_TRUE (middle.contains (15));
    EXPECT_GE (middle.getStart(), 13);
    EXPECT_LE (middle.getEnd(), 17);

    const auto bottom = lineRows (captioned);
    // A captioned separator's line ends at the bottom row, leaving the space above it for the
    // caption.
    EXPECT_EQ (bottom.getEnd(), 30);
    EXPECT_GE (bottom.getStart(), 27);
}

TEST_F (SlideMenuFixture, OpenSlidesThePanelInAndStacksTheItemsUnderTheTitle)
{
    // Height 30 with 20% spacing leaves 6 pixels between items, so item 1 starts 30 + 6 below item
    // 0: 41 then 77.
    menu.setItemMetrics (30, 20);
    openAndSettle();

    EXPECT_TRUE (menu.isVisible());
    EXPECT_TRUE (menu.getCover().isVisible());
    EXPECT_EQ (menu.getPanel().getBounds(), juce::Rectangle<int> (0, 0, 200, 400));
    EXPECT_EQ (item (0).getBounds(), juce::Rectangle<int> (0, 41, 200, 30));
    EXPECT_EQ (item (1).getBounds(), juce::Rectangle<int> (0, 77, 200, 30));

    // Hovering item 1 before the snapshot puts its highlight into the saved image.
    menu.mouseMove (clickAt (item (1), { 5.0f, 5.0f }, 1, {}));
    snapshot (host, "slide-menu-open");
}

TEST_F (SlideMenuFixture, HoverBrightensTheItemUnderTheMouseOnly)
{
    openAndSettle();
    menu.mouseMove (clickAt (item (0), { 5.0f, 5.0f }, 1, {}));
    menu.mouseMove (clickAt (item (1), { 5.0f, 5.0f }, 1, {}));

    // Each channel's distance to white shrinks by 1.4: 0x20 -> 0x5f, 0x30 -> 0x6b, 0x40 -> 0x76.
    EXPECT_EQ (item (1).findColour (juce::Label::backgroundColourId), juce::Colour (0xff5f6b76));
    EXPECT_EQ (item (0).findColour (juce::Label::backgroundColourId), juce::Colour (0x00ffffff));

    // A move over the cover, outside the panel, clears the highlight.
    menu.mouseMove (clickAt (menu.getCover(), { 400.0f, 5.0f }, 1, {}));
    EXPECT_EQ (item (1).findColour (juce::Label::backgroundColourId), juce::Colour (0x00ffffff));
}

TEST_F (SlideMenuFixture, ClickingAnItemClosesAndReportsItsIdOnceThePanelIsOut)
{
    const struct { int index; int reported; } cases[] { { 0, 7 }, { 1, 8 }, { 3, 3 } }; // -1 reports its index

    for (const auto& c : cases)
    {
        selected.clear();
        openAndSettle();
        // The cover hides at the release, but the menu stays visible and silent until the panel
        // has slid out.
        releaseOn (item (c.index));

        EXPECT_FALSE (menu.getCover().isVisible());
        EXPECT_TRUE (menu.isVisible()) << "stays up while the panel slides out";
        EXPECT_TRUE (selected.empty()) << "no report before the panel is out";

        // The report and the hiding are both due when the slide ends; either may come first.
        waitUntilClosed();
        ASSERT_TRUE (testing_support::pumpUntil ([&] { return ! selected.empty(); }));
        EXPECT_EQ (selected, std::vector<int> { c.reported });
    }
}

TEST_F (SlideMenuFixture, ClickingElsewhereOrEscapeClosesWithoutAReport)
{
    // Three ways to close: a release on the cover, a release on the panel away from any item, and
    // an unmodified Escape, which keyPressed must claim as handled.
    const std::function<void()> closers[] {
        [this] { releaseOn (menu.getCover()); },
        [this] { releaseOn (menu.getPanel()); },
        [this] { EXPECT_TRUE (menu.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), &menu)); },
    };

    for (const auto& closeMenu : closers)
    {
        openAndSettle();
        closeMenu();
        waitUntilClosed();
    }

    EXPECT_TRUE (selected.empty());
}

TEST_F (SlideMenuFixture, ModifiedEscapeAndOtherKeysAreSwallowedWithoutClosing)
{
    openAndSettle();
    // Escape with shift, ctrl or alt, and an ordinary key, are all claimed as handled so they go
    // no further, yet none of them closes the menu.
    for (const auto& key : { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0),
                             juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0),
                             juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::altModifier, 0),
                             juce::KeyPress ('a') })
        EXPECT_TRUE (menu.keyPressed (key, &menu));

    // Waits longer than a close animation takes, so a close started by any of these keys would
    // already have finished.
    pumpMessages (menu.getAnimationTime() + 150);
    EXPECT_TRUE (menu.isVisible());
    EXPECT_TRUE (menu.getCover().isVisible());
}

TEST_F (SlideMenuFixture, WithoutAnimationTimeTheCoverGoesAtOnceAndTheReportFollowsAtOnce)
{
    // With zero animation time the cover is hidden with no fade on the animator, but the report
    // and the hide still need the message loop to be pumped.
    menu.setAnimationTime (0);
    openAndSettle();
    releaseOn (item (0));

    EXPECT_FALSE (menu.getCover().isVisible());
    EXPECT_FALSE (juce::Desktop::getInstance().getAnimator().isAnimating (&menu.getCover()));
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return ! selected.empty() && ! menu.isVisible(); }, 1000));
    EXPECT_EQ (selected, std::vector<int> { 7 });
}

TEST_F (SlideMenuFixture, OpeningAgainBeforeTheCloseEndsKeepsTheMenuUp)
{
    openAndSettle();
    releaseOn (menu.getCover());
    // open is called while the close started by the cover release is still running.
    menu.open();
    waitUntilPanelIsIn();
    pumpMessages (menu.getAnimationTime() + 150); // the first close's delayed hide is long due by now

    // A hide left over from the first close must not take down the reopened menu.
    EXPECT_TRUE (menu.isVisible());
    EXPECT_TRUE (menu.getCover().isVisible());
    EXPECT_EQ (menu.getPanel().getBounds(), juce::Rectangle<int> (0, 0, 200, 400));
}

TEST (SlideMenu, AMenuDestroyedWithAReportPendingReportsNothing)
{
    std::vector<int> selected;
    {
        juce::Component host;
        host.setSize (300, 200);
        ZelSlideMenu menu { 300, 200, "Menu" };
        host.addAndMakeVisible (menu);
        menu.addItem ("Only", 5, {});
        menu.onItemSelected = [&selected] (int id) { selected.push_back (id); };
        menu.open();
        auto& only = *menu.getItems()[0];
        // The release queues a report. Leaving the block destroys the menu before the report
        // fires, and pumping afterwards must not reach the callback, whose captured vector is
        // still alive.
        menu.mouseUp (clickAt (only, { 2.0f, 2.0f }));
    }

    pumpMessages (400);
    EXPECT_TRUE (selected.empty());
}

// ---- built from the layout ----

using namespace layouttest;

TEST (SlideMenuLayout, BuildsAHiddenMenuOverTheWholeSurface)
{
    // Width 250 and Height 500 size the sliding panel. The menu and its cover take the whole 800
    // by 600 surface at the origin, whatever PosX and PosY say.
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"menu_main\" Label=\"Main Menu\" Type=\"SlideMenu\" PosX=\"40\" PosY=\"50\" Width=\"250\" Height=\"500\">"
        "<SlideMenu Color=\"0xFF336699\" ItemHeight=\"40\" ItemSpacing=\"25\" AnimationTime=\"100\">"
        "<Item Text=\"First\" ID=\"11\" Shortcut=\"F1\"/><Item Text=\"-\"/><Item Text=\"Second\" ID=\"12\"/>"
        "</SlideMenu></Parameter>"));
    ReportLog log { *ui };

    ASSERT_EQ (ui->slideMenus.size(), 1);
    auto& menu = *ui->slideMenus[0];
    EXPECT_EQ (menu.getComponentID(), "menu_main");
    EXPECT_EQ (menu.getName(), "Main Menu");
    EXPECT_EQ (menu.getPanel().title, "Main Menu");
    EXPECT_EQ (menu.getBounds(), juce::Rectangle<int> (0, 0, 800, 600));
    EXPECT_EQ (menu.getCover().getBounds(), juce::Rectangle<int> (0, 0, 800, 600));
    EXPECT_EQ (menu.getParentComponent(), ui->tabs->findPanel ("Page"));
    EXPECT_FALSE (menu.isVisible());
    EXPECT_EQ (menu.getPanel().getBounds(), juce::Rectangle<int> (-250, 0, 250, 500));
    EXPECT_EQ (menu.getMenuColour(), juce::Colour (0xFF336699));
    EXPECT_EQ (menu.getItemHeight(), 40);
    // ItemSpacing is a percentage of ItemHeight: 25% of 40 is 10.
    EXPECT_EQ (menu.getItemSpacing(), 10);
    EXPECT_EQ (menu.getAnimationTime(), 100);
    ASSERT_EQ (menu.getItems().size(), 3);
    EXPECT_EQ (dynamic_cast<ZelSlideMenu::MenuLabel&> (*menu.getItems()[0]).shortcut, "F1");
    EXPECT_NE (dynamic_cast<ZelSlideMenu::MenuSeparator*> (menu.getItems()[1]), nullptr);
    EXPECT_EQ (menu.getItems()[2]->getComponentID(), "12");

    // Menus report nothing through the parameter report, and take no values.
    menu.open();
    menu.mouseUp (clickAt (*menu.getItems()[0], { 2.0f, 2.0f }));
    // Setting a value by the menu's ID must neither report nor leave the menu open.
    ui->setParameterValue ("menu_main", 1.0);
    // Longer than the 100 ms animation, so the close started by the release has finished.
    pumpMessages (250);
    EXPECT_TRUE (log.reports.empty());
    EXPECT_FALSE (menu.isVisible());
}

TEST (SlideMenuLayout, MissingAttributesTakeTheirDefaults)
{
    // Only ID, type and size are given, so every SlideMenu setting falls back to its default,
    // including a fully transparent colour.
    auto ui = makePluginUI (panelWith ("<Parameter ID=\"m\" Type=\"SlideMenu\" Width=\"180\" Height=\"300\"/>"));
    ASSERT_EQ (ui->slideMenus.size(), 1);
    auto& menu = *ui->slideMenus[0];
    EXPECT_EQ (menu.getItemHeight(), 30);
    EXPECT_EQ (menu.getItemSpacing(), 0);
    EXPECT_EQ (menu.getAnimationTime(), 250);
    EXPECT_EQ (menu.getMenuColour(), juce::Colour (0x00000000));
    EXPECT_TRUE (menu.getItems().isEmpty());
}
} // namespace
