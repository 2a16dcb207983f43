/*
 * Tests an HTML text view: how markup, white space and entities become editor text, which font and
 * colour stay in force, how link ranges and targets are recorded, and how clicks and hovers on
 * links behave. A fixture wraps one view and records what reaches its two link callbacks, and its
 * helpers turn character indices into mouse positions. On Linux, a fake xdg-open placed first on
 * PATH logs each launch, so a test can check that clicks pass the address as one argument and
 * leave no unreaped child. The layout tests build a plugin UI from panel XML or the shipped layout
 * and check placement, attributes and when the help page is loaded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#ifdef __linux__
 #include <unistd.h>
#endif

#include "tests/LayoutTestSupport.h"
#include "tests/WidgetTestSupport.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/TemporaryFolder.h"
#include "ui/widgets/ZelHtmlTextEdit.h"

namespace
{
using namespace WidgetTestSupport;

// Owns one 600 by 300 view and replaces its browser callback, so clicks only record addresses.
// opened collects addresses sent to the browser in call order, and handedOver collects targets
// passed to onLinkClicked.
struct HtmlViewFixture
{
    HtmlViewFixture()
    {
        view.setSize (600, 300);
        // Records the address and returns true, so no real browser is started by any fixture test.
        view.openInBrowser = [this] (const juce::String& address)
        {
            opened.add (address);
            return true;
        };
        view.onLinkClicked = [this] (const juce::String& target) { handedOver.add (target); };
    }

    // These three helpers read the editor's current state, which the font tests treat as the style
    // for the next text appended.
    juce::String text() const { return view.editor->getText(); }
    const juce::Font& font() const { return view.editor->getFont(); }
    juce::Colour colour() const { return view.editor->findColour (juce::TextEditor::textColourId); }

    // Reads the editor characters in the link's half-open range from start to end, so a link that
    // is one character off shows up as a different string.
    juce::String linkText (int index) const
    {
        const auto& link = view.getLinks().getReference (index);
        return view.editor->getTextInRange ({ link.start, link.end });
    }

    /** The middle of a character of the text, in editor coordinates. */
    juce::Point<float> centreOfCharacter (int index) const
    {
        // The range covers the single character at index. The centre of its bounds lies inside
        // that glyph, so hit-testing at that point lands on it.
        return view.editor->getTextBounds ({ index, index + 1 }).getBounds().getCentre().toFloat();
    }

    // Aims at the link's first character, which still gives a point on the link when its text
    // wraps.
    juce::Point<float> centreOfLink (int index) const { return centreOfCharacter (view.getLinks()[index].start); }

    // Only mouseUp is sent, since the view follows a link on release, as the click tests show.
    void clickOn (juce::Component& target, juce::Point<float> position) { view.mouseUp (clickAt (target, position)); }

    void moveTo (juce::Component& target, juce::Point<float> position)
    {
        // A move is sent as a mouse event at one point with no click count, so it only changes the
        // hover state.
        view.mouseMove (mouseEvent (target, { position, position, 0, false, {} }));
    }

    ZelHtmlTextEdit view;
    // Both arrays start empty and grow by one entry for each callback call.
    juce::StringArray opened, handedOver;
};

// One white-space case: the HTML given to appendHtml and the UTF-8 text the editor must then hold.
struct TextCase
{
    const char* html;
    const char* expected;
};

// Gives gtest a readable parameter name, the quoted input HTML.
void PrintTo (const TextCase& c, std::ostream* os) { *os << juce::String (c.html).quoted(); }

class HtmlViewText : public ::testing::TestWithParam<TextCase> {};

// Each input is followed by a link in a second call: whatever the input did, the link must cover
// exactly its own characters, so the view's count of characters never drifts from the editor's.
TEST_P (HtmlViewText, GivesTheTextAndKeepsLinkPositionsExact)
{
    HtmlViewFixture f;
    f.view.appendHtml (GetParam().html);
    EXPECT_EQ (f.text(), juce::String::fromUTF8 (GetParam().expected));

    // The input ends before this call, so any unfinished tag or entity at its end, as in the last
    // cases, must be dropped rather than swallow the link.
    f.view.appendHtml ("<a href=\"https://example.org/\">LINK</a>");
    ASSERT_EQ (f.view.getLinks().size(), 1);
    EXPECT_EQ (f.linkText (0), "LINK");
}

// The expected values fix these rules. A run of line break and white space becomes one space,
// while tabs stay. Upper-case BR and "BR />" break the line. Unknown tags, comments and stray end
// tags leave nothing. &nbsp; adds a space next to a real one. Numeric entities that are zero,
// negative, too large or surrogates give nothing. h2 adds a blank line and h5 does not. List items
// become a line break, two spaces and a dash. pre keeps white space and turns "\r\r\n" into
// "\r\n".
INSTANTIATE_TEST_SUITE_P (WhiteSpaceTagsAndEntities, HtmlViewText, ::testing::Values (
    TextCase { "a\n   b", "a b" },
    TextCase { "a \nb", "a  b" },
    TextCase { "a\r\nb  c\td", "a b c\td" },
    TextCase { "a<br>  \n  b", "a\nb" },
    TextCase { "a</p>\n   b<p>c", "a\nb\nc" },
    TextCase { "a<BR>b", "ab" },
    TextCase { "a<BR />b", "a\nb" },
    TextCase { "a<br/>b", "ab" },
    TextCase { "a<unknown attr=\"1\">b<!-- note --></li>c", "abc" },
    TextCase { "<>", ">" },
    TextCase { "&gt;&lt;&amp;&quot;", "><&\"" },
    TextCase { "&laquo;x&raquo;", "\xc2\xab" "x" "\xc2\xbb" },
    TextCase { "a&bogus;b", "ab" },
    TextCase { "&#65;&#x41;&#0;", "A" },
    TextCase { "a&nbsp; b", "a  b" },
    TextCase { "x&#1114112;&#55296;&#99999999999999999999;&#-65;y", "xy" },
    TextCase { "<ul><li>one\n<li>two</ul>after", "\n  - one \n  - two\nafter" },
    TextCase { "<h2>Title</h2>\n  text", "Title\n\ntext" },
    TextCase { "<h5>Title</h5>", "Title" },
    TextCase { "<pre>a  b\n   c</pre>  d", "a  b\n   c d" },
    TextCase { "<pre>a\r\r\nb</pre>", "a\r\nb" },
    TextCase { "a & b <b>c</b>; d", "a d" },
    TextCase { "unfinished <b", "unfinished " },
    TextCase { "a<x<br>b", "ab" },
    TextCase { "unfinished &amp", "unfinished " }));

// One style case: the input HTML and the editor font height, bold, italic, underline and ARGB text
// colour expected after it.
struct FontCase
{
    const char* html;
    float height;
    bool bold, italic, underlined;
    juce::uint32 colour;
};

void PrintTo (const FontCase& c, std::ostream* os) { *os << juce::String (c.html).quoted(); }

class HtmlViewFont : public ::testing::TestWithParam<FontCase> {};

// Font and colour carry over to the next call, so the editor's font for new text shows what the
// markup left in force.
TEST_P (HtmlViewFont, LeavesTheFontAndColourInForce)
{
    HtmlViewFixture f;
    f.view.appendHtml (GetParam().html);

    // A float comparison, since sizes come out of the view's clamping as floats, for example 0.1.
    EXPECT_FLOAT_EQ (f.font().getHeight(), GetParam().height);
    EXPECT_EQ (f.font().isBold(), GetParam().bold);
    EXPECT_EQ (f.font().isItalic(), GetParam().italic);
    EXPECT_EQ (f.font().isUnderlined(), GetParam().underlined);
    EXPECT_EQ (f.colour(), juce::Colour (GetParam().colour));
}

// The default is height 18 with white text. A second b turns bold off and a lone end tag turns it
// on, so bold switches rather than nests. An open link underlines and changes the colour, and
// closing it also ends the bold begun before it. h1 and h2 give 36 and 32, while a closed h3 and
// an h5 leave 18. font and span colours are read with or without a leading '#', and their end tags
// restore the earlier size and colour. pre sets 12. A '<' inside a tag makes the later b part of
// that unknown tag.
INSTANTIATE_TEST_SUITE_P (Markup, HtmlViewFont, ::testing::Values (
    FontCase { "plain", 18.0f, false, false, false, 0xffffffff },
    FontCase { "<b>x</b>y<b>", 18.0f, true, false, false, 0xffffffff },
    FontCase { "<b>x<b>y</b>", 18.0f, false, false, false, 0xffffffff },
    FontCase { "</b>", 18.0f, true, false, false, 0xffffffff },
    FontCase { "<strong><em><u>x", 18.0f, true, true, true, 0xffffffff },
    FontCase { "<i>x</i>", 18.0f, false, false, false, 0xffffffff },
    FontCase { "<b>bold <a href=\"https://example.org/\">link</a> after", 18.0f, false, false, false, 0xffffffff },
    FontCase { "<a href=\"https://example.org/\">link", 18.0f, false, false, true, 0xffffff00 },
    FontCase { "<h1>", 36.0f, false, false, false, 0xffffffff },
    FontCase { "<h2>", 32.0f, false, false, false, 0xffffffff },
    FontCase { "<h3>x</h3>", 18.0f, false, false, false, 0xffffffff },
    FontCase { "<h5>", 18.0f, false, false, false, 0xffffffff },
    FontCase { "<font color=\"FF0000\">", 18.0f, false, false, false, 0xffff0000 },
    FontCase { "<font color=\"#00FF00\" size=\"24\">", 24.0f, false, false, false, 0xff00ff00 },
    FontCase { "<font color=\"#00FF00\" size=\"24\">x</font>", 18.0f, false, false, false, 0xffffffff },
    // The framework draws no font lower than 0.1.
    FontCase { "<font size=\"0\">", 0.1f, false, false, false, 0xffffffff },
    FontCase { "<font size=\"-4\">", 0.1f, false, false, false, 0xffffffff },
    FontCase { "<span style=\"font-size: 0px\">", 0.1f, false, false, false, 0xffffffff },
    // Exponents too long for the framework's reader, which overflows on them; the largest size
    // the framework draws is 10000.
    FontCase { "<font size=\"1e9999999999\">", 10000.0f, false, false, false, 0xffffffff },
    FontCase { "<font size=\"1e3000000000\">", 10000.0f, false, false, false, 0xffffffff },
    FontCase { "<font size=\"1e-3000000000\">", 0.1f, false, false, false, 0xffffffff },
    FontCase { "<span style=\"font-size: 4294967316px\">", 10000.0f, false, false, false, 0xffffffff },
    FontCase { "<span style=\"font-size: 20px; color: #0000FF; font-weight: bold\">", 20.0f, true, false, false, 0xff0000ff },
    FontCase { "<span style=\"font-size: 20px; color: #0000FF\">x</span>", 18.0f, false, false, false, 0xffffffff },
    FontCase { "<pre>", 12.0f, false, false, false, 0xffffffff },
    FontCase { "<x<b>y", 18.0f, false, false, false, 0xffffffff }));

// pre switches to the monospaced face. Its end tag restores the earlier face and the default
// height 18, not pre's 12.
TEST (ZelHtmlTextEdit, PreUsesTheMonospacedFaceAndGivesItBack)
{
    HtmlViewFixture f;
    f.view.appendHtml ("<pre>");
    EXPECT_EQ (f.font().getTypefaceName(), juce::Font::getDefaultMonospacedFontName());

    f.view.appendHtml ("</pre>");
    EXPECT_NE (f.font().getTypefaceName(), juce::Font::getDefaultMonospacedFontName());
    EXPECT_FLOAT_EQ (f.font().getHeight(), 18.0f);
}

TEST (ZelHtmlTextEdit, EveryEndTagMakesALinkFromTheLastTargetsStart)
{
    HtmlViewFixture f;
    // Four end tags appear in order: the first link's end, the end of the name-only anchor, a
    // stray end, and one that arrives only in the next call.
    f.view.appendHtml ("Go <a href=\"https://example.org/a\">here</a> or "
                       "<a name=\"anchor\">anchor</a> and a stray </a> end, "
                       "<a href=\"#split\">across");
    // The link opened in the first call closes here, and its range counts characters from both
    // calls.
    f.view.appendHtml (" calls</a>.");

    // An opening tag without href starts no link of its own: its end tag, and a stray one, close
    // the last target's link again, now reaching further.
    const juce::StringArray targets { "https://example.org/a", "https://example.org/a", "https://example.org/a", "#split" };
    // Each text starts at "here", the last target's start, and runs to the end tag that closed it.
    const juce::StringArray texts { "here", "here or anchor", "here or anchor and a stray ", "across calls" };
    ASSERT_EQ (f.view.getLinks().size(), 4);

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (f.view.getLinks()[i].target, targets[i]) << i;
        EXPECT_EQ (f.linkText (i), texts[i]) << i;
    }
}

TEST (ZelHtmlTextEdit, ResetClearsTextAndLinksAndKeepsTheStyleUnlessAsked)
{
    HtmlViewFixture f;
    f.view.appendHtml ("<h2><font color=\"FF0000\">x <a href=\"https://example.org/\">open");

    // reset(false) empties text and links but keeps the h2 height, the red colour and the link
    // still open.
    f.view.reset (false);
    EXPECT_TRUE (f.text().isEmpty());
    EXPECT_TRUE (f.view.getLinks().isEmpty());
    EXPECT_FLOAT_EQ (f.font().getHeight(), 32.0f);

    // The link opened before the reset started beyond the text now there: it covers nothing.
    f.view.appendHtml ("y</a>");
    ASSERT_EQ (f.view.getLinks().size(), 1);
    // The old start was 2, after "x ". Against the one-character text, the link is recorded as the
    // empty range 1 to 1.
    EXPECT_EQ (f.view.getLinks()[0].start, 1);
    EXPECT_EQ (f.view.getLinks()[0].end, 1);

    // reset(true) also returns the style to its defaults: height 18, no underline, white text on a
    // black background.
    f.view.reset (true);
    EXPECT_FLOAT_EQ (f.font().getHeight(), 18.0f);
    EXPECT_FALSE (f.font().isUnderlined());
    EXPECT_EQ (f.colour(), juce::Colour (0xffffffff));
    EXPECT_EQ (f.view.editor->findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xff000000));
}

// One click case: a link target and whether a click must reach the browser, onLinkClicked, or
// neither.
struct ClickCase
{
    const char* target;
    bool opensBrowser, handedOver;
};

void PrintTo (const ClickCase& c, std::ostream* os) { *os << c.target; }

class HtmlViewLinkClick : public ::testing::TestWithParam<ClickCase> {};

// Only a real web address reaches the browser; other targets are the owner's to handle, and a
// target that only looks like one goes nowhere.
TEST_P (HtmlViewLinkClick, OpensOnlyWebAddressesInTheBrowser)
{
    HtmlViewFixture f;
    // The link text "this page" follows "Read ", so centreOfLink aims at its 't'.
    f.view.appendHtml (juce::String ("Read <a href=\"") + GetParam().target + "\">this page</a> first.");

    f.clickOn (*f.view.editor, f.centreOfLink (0));

    EXPECT_EQ (f.opened, GetParam().opensBrowser ? juce::StringArray (GetParam().target) : juce::StringArray());
    EXPECT_EQ (f.handedOver, GetParam().handedOver ? juce::StringArray (GetParam().target) : juce::StringArray());
}

// A scheme in any case works, and characters such as '$', '(', ';' and quotes in the path still
// open. A wrong scheme, no "//", no host, or a space sends the click nowhere. Other kinds of
// target go to onLinkClicked unchanged.
INSTANTIATE_TEST_SUITE_P (Targets, HtmlViewLinkClick, ::testing::Values (
    ClickCase { "https://www.example.org/products/quorix/", true, false },
    ClickCase { "HTTP://example.org/a?b=1&c=2#d", true, false },
    ClickCase { "http://example.org/$(touch%20x);'x'", true, false },
    ClickCase { "httpx://example.org/", false, false },
    ClickCase { "http:example.org", false, false },
    ClickCase { "https://", false, false },
    ClickCase { "https://example.org/a b", false, false },
    ClickCase { "#presets", false, true },
    ClickCase { "file:///etc/passwd", false, true },
    ClickCase { "javascript:alert(1)", false, true }));

// Clicks on the link are not deduplicated: each release there opens the address once more.
TEST (ZelHtmlTextEdit, EveryReleaseOnALinkFollowsItAfterADragToo)
{
    HtmlViewFixture f;
    f.view.appendHtml ("Plain words, then <a href=\"https://example.org/\">a link</a>.");
    const auto onLink = f.centreOfLink (0);

    // Character 2 lies inside "Plain", well before the link.
    f.clickOn (*f.view.editor, f.centreOfCharacter (2));
    EXPECT_TRUE (f.opened.isEmpty()) << "a click on plain text";

    // Here the press was 200 pixels below the link, but the release is on it, and that alone
    // decides.
    f.view.mouseUp (mouseEvent (*f.view.editor, { onLink, onLink.translated (0, 200), 1, true }));
    EXPECT_EQ (f.opened.size(), 1) << "a drag that ends on the link";

    f.clickOn (*f.view.editor, onLink);
    f.clickOn (*f.view.editor, onLink);
    // One open from the drag plus two from the clicks gives 3.
    EXPECT_EQ (f.opened.size(), 3);
}

// The box shows only for targets starting with http, even "http:example.org", which a click will
// not open. Every link gets the hand cursor. showLinkBox turns the box off.
TEST (ZelHtmlTextEdit, HoverShowsTheWebAddressAndAHandOverEveryLink)
{
    HtmlViewFixture f;
    f.view.appendHtml ("<a href=\"https://example.org/help\">web</a> and <a href=\"#top\">local</a> "
                       "and <a href=\"http:example.org\">odd</a>");
    auto& editor = *f.view.editor;

    f.moveTo (editor, f.centreOfLink (0));
    EXPECT_TRUE (f.view.isHoverBoxVisible());
    EXPECT_EQ (f.view.getHoverText(), "https://example.org/help");
    EXPECT_EQ (editor.getMouseCursor(), juce::MouseCursor::PointingHandCursor);

    f.moveTo (editor, f.centreOfLink (1));
    EXPECT_FALSE (f.view.isHoverBoxVisible()) << "no box for a target that does not start with http";
    EXPECT_EQ (editor.getMouseCursor(), juce::MouseCursor::PointingHandCursor);

    // Any target that starts with http shows its box, even one the click will not open.
    f.moveTo (editor, f.centreOfLink (2));
    EXPECT_TRUE (f.view.isHoverBoxVisible());
    EXPECT_EQ (f.view.getHoverText(), "http:example.org");

    // This point lies below the single line of links in the 300-pixel-high view, so it is over no
    // link.
    f.moveTo (editor, { 300.0f, 250.0f });
    EXPECT_FALSE (f.view.isHoverBoxVisible());
    EXPECT_EQ (editor.getMouseCursor(), juce::MouseCursor::NormalCursor);

    f.view.showLinkBox = false;
    f.moveTo (editor, f.centreOfLink (0));
    EXPECT_FALSE (f.view.isHoverBoxVisible());
}

// A 300 by 60 view with an address far wider than the view, so the hover box cannot fit.
TEST (ZelHtmlTextEdit, HoverBoxEndsAtTheViewsRightEdgeAndMayReachPastItsLeft)
{
    HtmlViewFixture f;
    f.view.setSize (300, 60);
    f.view.appendHtml ("<a href=\"https://www.example.org/a/very/long/address/that/is/wider/than/the/view\">long link</a>");

    f.moveTo (*f.view.editor, f.centreOfLink (0));
    ASSERT_TRUE (f.view.isHoverBoxVisible());

    // Wider than the view: the box ends at the view's right edge and begins left of the view, so
    // its rounded left corners lie outside it.
    const auto image = snapshot (f.view, "html-view-hover-box");
    // The fill colour the hover box is drawn with.
    const juce::Colour boxColour (0xfff5f5dc);
    // The top-left corner still shows the black background, so the box is not drawn there.
    EXPECT_EQ (image.getPixelAt (2, 2), juce::Colours::black);
    // The box colour reaches both the left and right ends of the bottom row inside the view.
    EXPECT_EQ (image.getPixelAt (0, 58), boxColour);
    EXPECT_EQ (image.getPixelAt (295, 58), boxColour);
}

// In mobile style a viewport covering the whole view scrolls the editor, which is sized to the
// full text height at the view's width.
TEST (ZelHtmlTextEdit, MobileStyleScrollsTheWholeTextAndStillFollowsLinks)
{
    HtmlViewFixture f;
    f.view.setMobileStyle (true);

    juce::String html;
    // Forty broken lines make the text taller than the 300-pixel view.
    for (int i = 0; i < 40; ++i)
        html << "Line " << i << "<br>";
    f.view.appendHtml (html + "<a href=\"https://example.org/end\">last</a>");

    auto* viewport = findChild<juce::Viewport> (f.view);
    ASSERT_NE (viewport, nullptr);
    EXPECT_EQ (viewport->getBounds(), f.view.getLocalBounds());
    EXPECT_EQ (viewport->getViewedComponent(), f.view.editor.get());
    EXPECT_GT (f.view.getContentHeight(), f.view.getHeight());
    EXPECT_EQ (f.view.editor->getBounds(), juce::Rectangle<int> (0, 0, 600, f.view.getContentHeight()));

    // The cover over the text takes the pointer; a click on it still finds the link underneath,
    // wherever the page is scrolled to.
    auto* cover = f.view.editor->getChildren().getLast();
    EXPECT_EQ (cover->getBounds(), f.view.editor->getLocalBounds());
    // Scrolls to the bottom, where the last link sits. centreOfLink stays in editor coordinates,
    // so it still hits the link.
    viewport->setViewPosition (0, f.view.getContentHeight() - f.view.getHeight());
    f.clickOn (*cover, f.centreOfLink (0));
    EXPECT_EQ (f.opened, juce::StringArray ("https://example.org/end"));

    // Over a link the editor takes the hand cursor; the cover over it keeps its own.
    f.moveTo (*cover, f.centreOfLink (0));
    EXPECT_EQ (f.view.editor->getMouseCursor(), juce::MouseCursor::PointingHandCursor);
    EXPECT_EQ (cover->getMouseCursor(), juce::MouseCursor::NormalCursor);

    // The text's height is taken when text is appended: a narrower view keeps it until then.
    const auto wideHeight = f.view.getContentHeight();
    f.view.setSize (150, 300);
    EXPECT_EQ (f.view.getContentHeight(), wideHeight);
    EXPECT_EQ (f.view.editor->getBounds(), juce::Rectangle<int> (0, 0, 150, wideHeight));

    f.view.appendHtml ("A closing sentence.");
    // The new text is measured at the narrower width of 150, which wraps more lines, so the height
    // grows.
    EXPECT_GT (f.view.getContentHeight(), wideHeight);
    EXPECT_EQ (f.view.editor->getHeight(), f.view.getContentHeight());
}

// Accepted: http or https in any case, with a host, and optionally a port, user part or percent
// escapes.
TEST (WebLink, KnowsWebAddresses)
{
    for (auto* address : { "https://example.org", "http://example.org/a/b?c=d&e=f#g", "HTTPS://EXAMPLE.ORG:8080/",
                           "https://user@example.org/%20" })
        EXPECT_TRUE (WebLink::isWebAddress (address)) << address;

    // Rejected: an empty target, no scheme, other schemes, no host, quotes, line breaks,
    // backticks, angle brackets, backslashes and non-ASCII hosts.
    for (auto* target : { "", "example.org", "ftp://example.org", "file:///etc/passwd", "https://", "https:///path",
                          "https://example.org/\"quoted\"", "https://example.org/a\nb", "https://example.org/`id`",
                          "https://example.org/<b>", "https://example.org/\\", "https://ex\xc3\xa4mple.org" })
        EXPECT_FALSE (WebLink::isWebAddress (juce::String::fromUTF8 (target))) << target;

    // openInBrowser refuses a target that is not a web address and reports false.
    EXPECT_FALSE (WebLink::openInBrowser ("file:///etc/passwd"));
}

#if JUCE_LINUX
/** A stand-in for xdg-open, first on PATH while it lives, that notes each start's process id and
    first argument and ends at once. */
class FakeBrowserLauncher
{
public:
    // Keeps the old PATH, or an empty string when none is set, so the destructor can restore it.
    FakeBrowserLauncher() : savedPath (std::getenv ("PATH") != nullptr ? std::getenv ("PATH") : "")
    {
        const auto launcher = folder.get().getChildFile ("xdg-open");
        // The script appends the shell's own process id and its first argument to the calls file,
        // then ends. The file path is quoted in single quotes for the shell.
        launcher.replaceWithText ("#!/bin/sh\nprintf '%s %s\\n' \"$$\" \"$1\" >> '" + calls.getFullPathName() + "'\n",
                                   false, false, "\n");
        launcher.setExecutePermission (true);
        // Putting the folder first makes any search of PATH for xdg-open find this script.
        setenv ("PATH", (folder.get().getFullPathName() + ":" + savedPath).toRawUTF8(), 1);
    }

    ~FakeBrowserLauncher() { setenv ("PATH", savedPath.toRawUTF8(), 1); }

    /** One line a start: "<process id> <address>". */
    juce::StringArray getCalls() const
    {
        // removeEmptyStrings drops the empty line that the final newline leaves.
        auto lines = juce::StringArray::fromLines (calls.loadFileAsString());
        lines.removeEmptyStrings();
        return lines;
    }

private:
    // Declaration order matters: calls is built from folder, so folder must be constructed first.
    testing_support::TemporaryFolder folder;
    const juce::File calls { folder.get().getChildFile ("calls") };
    const juce::String savedPath;
};

/** A process's state letter (R, S, Z...) and its parent, read from /proc; nothing once it is gone. */
std::optional<std::pair<juce::juce_wchar, int>> processStatus (int pid)
{
    // The status file reads as empty once the process is gone, and that empty text is the
    // "nothing" case.
    const auto status = juce::File ("/proc/" + juce::String (pid) + "/status").loadFileAsString();
    const auto field = [&status] (const char* name)
    {
        // Matching "\n" plus the name finds the field at the start of a line, and trimStart drops
        // the tab after the colon.
        return status.fromFirstOccurrenceOf ("\n" + juce::String (name) + ":", false, false).trimStart();
    };

    if (status.isEmpty())
        return std::nullopt;

    // The first character of the State value is the state letter, and PPid is read as an integer.
    return std::make_pair (field ("State")[0], field ("PPid").getIntValue());
}

/** The children of this process that ended and were never reaped. */
juce::SortedSet<int> zombieChildren()
{
    juce::SortedSet<int> zombies;

    // Every directory in /proc is scanned. Names that are not numbers give 0 and are skipped by
    // the pid check below.
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*", juce::File::findDirectories))
    {
        const auto pid = entry.getFile().getFileName().getIntValue();
        const auto status = pid > 0 ? processStatus (pid) : std::nullopt;

        // Only zombies whose parent is this test process count.
        if (status && status->first == 'Z' && status->second == (int) getpid())
            zombies.add (pid);
    }

    return zombies;
}

TEST (WebLink, ClickedLinksLeaveNoProcessBehind)
{
    FakeBrowserLauncher launcher;
    // Quotes, '&' and "$(" in the address show whether it reaches the launcher unchanged.
    const juce::String address ("https://example.org/a?b='c'&d=$(id)");
    ZelHtmlTextEdit view;
    view.setSize (600, 300);
    view.appendHtml ("<a href=\"" + address + "\">link</a>");
    ASSERT_EQ (view.getLinks().size(), 1);
    const auto linkCentre = view.editor->getTextBounds ({ 0, 1 }).getBounds().getCentre().toFloat();
    // Zombies that were already there are removed from the final count, so only new ones fail the
    // test.
    const auto zombiesBefore = zombieChildren();

    for (int click = 0; click < 4; ++click)
        view.mouseUp (clickAt (*view.editor, linkCentre));

    // Pumps the message loop for up to 60000 ms until the script has logged all four launches.
    ASSERT_TRUE (testing_support::pumpUntil ([&] { return launcher.getCalls().size() == 4; }, 60000)) << launcher.getCalls().joinIntoString ("\n");

    for (const auto& call : launcher.getCalls())
    {
        // Everything after the process id must equal the whole address, so it arrived as one
        // unaltered argument.
        EXPECT_EQ (call.fromFirstOccurrenceOf (" ", false, false), address) << "one argument, no shell";

        // Wait until the launcher has ended: gone, or ended and not yet reaped by whichever parent it has.
        const auto pid = call.getIntValue();
        EXPECT_TRUE (testing_support::pumpUntil ([pid] { const auto status = processStatus (pid); return ! status || status->first == 'Z'; }, 60000));
    }

    // Any zombie child present now but not before the clicks was left behind by a launch.
    auto leftBehind = zombieChildren();
    leftBehind.removeValuesIn (zombiesBefore);
    EXPECT_TRUE (leftBehind.isEmpty()) << leftBehind.size() << " defunct children after four clicks";
}
#endif

//==============================================================================
using namespace layouttest;

// Three views: one with a colour, scrolling off and mobile style; one with defaults; one with a
// file that does not exist.
TEST (LayoutBuilder, HtmlViewShowsItsEmbeddedPage)
{
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"html_Help\" Type=\"HtmlView\" PosX=\"5\" PosY=\"5\" Width=\"700\" Height=\"400\">"
        "  <HtmlView Color=\"0xFF102030\" src=\"help.htm\" Scroll=\"false\" MobileStyle=\"true\"/></Parameter>"
        "<Parameter ID=\"desktop\" Type=\"HtmlView\" Width=\"300\" Height=\"200\"><HtmlView src=\"help.htm\"/></Parameter>"
        "<Parameter ID=\"missing\" Type=\"HtmlView\" Width=\"300\" Height=\"200\"><HtmlView src=\"nothing.htm\"/></Parameter>"));

    ASSERT_EQ (ui->htmlViews.size(), 3);
    auto* help = findById (ui->htmlViews, "html_Help");
    ASSERT_NE (help, nullptr);
    EXPECT_EQ (help->getParentComponent(), ui->panels[0]);
    EXPECT_EQ (help->getBounds(), juce::Rectangle<int> (5, 5, 700, 400));
    // The view's name stays empty, not the parameter ID.
    EXPECT_TRUE (help->getName().isEmpty());
    EXPECT_EQ (help->editor->findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xFF102030));
    EXPECT_FALSE (help->editor->areScrollbarsShown());
    // With mobile style set, the link box is off.
    EXPECT_FALSE (help->showLinkBox);
    EXPECT_NE (findChild<juce::Viewport> (*help), nullptr) << "mobile style";
    EXPECT_TRUE (help->editor->getText().startsWith ("QuorixEditor\n\n"));
    // Caret 0 keeps the page shown from its top.
    EXPECT_EQ (help->editor->getCaretPosition(), 0);
    // A mobile view measures the whole page, which here is taller than its 400-pixel bounds.
    EXPECT_GT (help->getContentHeight(), 400);

    // Every link of the page is a web address and covers its own words.
    ASSERT_FALSE (help->getLinks().isEmpty());
    for (auto& link : help->getLinks())
    {
        EXPECT_TRUE (WebLink::isWebAddress (link.target)) << link.target;
        EXPECT_FALSE (help->editor->getTextInRange ({ link.start, link.end }).containsAnyOf ("<>&\n"));
    }

    auto* desktop = findById (ui->htmlViews, "desktop");
    EXPECT_EQ (desktop->editor->findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xFF000000));
    EXPECT_TRUE (desktop->editor->areScrollbarsShown());
    EXPECT_TRUE (desktop->showLinkBox);
    EXPECT_EQ (findChild<juce::Viewport> (*desktop), nullptr);
    // Both views load the same page and hold the same text.
    EXPECT_EQ (desktop->editor->getText(), help->editor->getText());

    // A file that does not exist leaves the view empty.
    EXPECT_TRUE (findById (ui->htmlViews, "missing")->editor->getText().isEmpty());
}

// Setting a value on the view's parameter and clicking a link must leave the text unchanged and
// produce no reports.
TEST (LayoutBuilder, HtmlViewReportsNothingAndIgnoresValues)
{
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"html_Help\" Type=\"HtmlView\" Width=\"700\" Height=\"400\"><HtmlView src=\"help.htm\"/></Parameter>"));
    ReportLog log (*ui);
    auto* help = ui->htmlViews[0];
    // Replaced so that the click below starts no browser.
    help->openInBrowser = [] (const juce::String&) { return true; };
    const auto text = help->editor->getText();

    ui->setParameterValue ("html_Help", 1.0);
    const auto firstLink = help->editor->getTextBounds ({ help->getLinks()[0].start, help->getLinks()[0].start + 1 });
    help->mouseUp (clickAt (*help->editor, firstLink.getBounds().getCentre().toFloat()));

    EXPECT_EQ (help->editor->getText(), text);
    EXPECT_TRUE (log.reports.empty());
}

TEST (ShippedHelpTab, IsLaidOutWhenShownBeforeAnyFrame)
{
    // In the shipped layout the help page is not loaded until its tab is shown or the loop runs
    // after the first frame.
    auto ui = makePluginUI (shippedLayoutText());
    auto* help = findById (ui->htmlViews, "html_Help");
    ASSERT_NE (help, nullptr);
    EXPECT_TRUE (help->editor->getText().isEmpty()) << "the page of a hidden tab waits";
    EXPECT_TRUE (help->getLinks().isEmpty());

    // Tab index 5 holds the help panel, as ShowsTheHelpPage checks through its parent.
    ui->tabs->setCurrentTabIndex (5);
    const auto text = help->editor->getText();
    const auto linkCount = help->getLinks().size();
    EXPECT_TRUE (text.startsWith ("QuorixEditor\n\n"));
    EXPECT_GT (linkCount, 0);
    EXPECT_EQ (help->editor->getCaretPosition(), 0);

    // Shown again, the page is neither laid out twice nor lost.
    ui->tabs->setCurrentTabIndex (0);
    ui->tabs->setCurrentTabIndex (5);
    EXPECT_EQ (help->editor->getText(), text);
    EXPECT_EQ (help->getLinks().size(), linkCount);
}

// After the first frame is drawn, the page loads from the message loop while tab 0 is still
// current.
TEST (ShippedHelpTab, IsLaidOutAfterTheFirstFrameSoThatItsFirstShowingNeedNotWait)
{
    auto ui = makePluginUI (shippedLayoutText());
    ui->setSize (1440, 920);
    auto* help = findById (ui->htmlViews, "html_Help");
    ASSERT_NE (help, nullptr);

    snapshot (*ui, "shipped-first-frame");
    EXPECT_TRUE (help->editor->getText().isEmpty()) << "not while the first frame is drawn";

    // Pumps the message loop for up to 30000 ms until the text appears.
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return help->editor->getText().isNotEmpty(); }, 30000));
    EXPECT_EQ (ui->tabs->getCurrentTabIndex(), 0);
    const auto text = help->editor->getText();
    const auto linkCount = help->getLinks().size();
    EXPECT_TRUE (text.startsWith ("QuorixEditor\n\n"));
    EXPECT_EQ (help->editor->getCaretPosition(), 0);

    // Showing the tab after the background load must not load the page again.
    ui->tabs->setCurrentTabIndex (5);
    EXPECT_EQ (help->editor->getText(), text) << "not laid out twice";
    EXPECT_EQ (help->getLinks().size(), linkCount);
}

TEST (ShippedHelpTab, ShowsTheHelpPage)
{
    auto ui = makePluginUI (shippedLayoutText());
    ui->setSize (1440, 920);
    ui->tabs->setCurrentTabIndex (5);

    auto* help = findById (ui->htmlViews, "html_Help");
    ASSERT_NE (help, nullptr);
    EXPECT_EQ (help->getParentComponent(), ui->tabs->findPanel ("Help"));
    // The view sits at 5,5 and takes the size that the shipped layout gives it.
    EXPECT_EQ (help->getBounds(), juce::Rectangle<int> (5, 5, 1440, 780));
    EXPECT_TRUE (help->editor->getText().contains ("Connecting the Quorix"));

    const auto image = snapshot (*ui, "shipped-help-tab");
    auto textPixels = 0;
    // Counts bright pixels in a region near the page's top against the dark background. More than
    // 500 means lines of text were drawn there.
    for (int y = 60; y < 200; ++y)
        for (int x = 10; x < 600; ++x)
            textPixels += image.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
    EXPECT_GT (textPixels, 500) << "the page's first lines are drawn";

    // Dragged to its end, the page shows its closing lines.
    auto* viewport = findChild<juce::Viewport> (*help);
    ASSERT_NE (viewport, nullptr);
    // A position past the end is clamped to the content height minus the view height, the last
    // full screen.
    viewport->setViewPosition (0, help->getContentHeight());
    EXPECT_EQ (viewport->getViewPositionY(), help->getContentHeight() - help->getHeight());
    snapshot (*ui, "shipped-help-tab-end");
}
} // namespace
