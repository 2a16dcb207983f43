#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/widgets/WebLink.h"

/** Formatted text from a small subset of HTML in a read-only, word-wrapping text editor, with
    clickable links.

    Understood: headings h1 to h4, p, br, b/strong, i/em, u, font (size, color, face), span with
    a style attribute, li (as a "- " bullet line), pre, links with href, and the entities nbsp,
    amp, quot, lt, gt, laquo, raquo and decimal character references. Anything else is ignored.

    appendHtml only adds to the end: font, colour, style and an open link carry over from one call
    to the next until reset. A web link (http/https) opens in the browser; any other link target
    goes to onLinkClicked. In mobile style a transparent cover keeps the pointer from selecting
    text and the whole text scrolls by dragging. Message thread only.
*/
class ZelHtmlTextEdit : public juce::Component
{
public:
    /** A link's target and the character range start <= index < end that it covers. */
    struct Link
    {
        juce::String target;
        int start = 0, end = 0;
    };

    ZelHtmlTextEdit();
    ~ZelHtmlTextEdit() override;

    /** Clears the text and its links. resetStyle also restores Verdana 18, plain, white on black. */
    void reset (bool resetStyle);

    /** Parses html and appends it to the text. */
    void appendHtml (const juce::String& html);

    /** On: the text scrolls by dragging and cannot be selected. Switching off keeps that arrangement. */
    void setMobileStyle (bool on);

    const juce::Array<Link>& getLinks() const noexcept { return links; }
    /** The first link that covers the character under a point of this view, or null. */
    const Link* findLinkAt (juce::Point<int> positionInView) const;
    /** Height of the laid-out text, top indent included. */
    int getContentHeight() const noexcept { return contentHeight; }
    bool isHoverBoxVisible() const noexcept { return hoverVisible; }
    const juce::String& getHoverText() const noexcept { return hoverText; }

    /** Called for a click on a link that is not a web link. */
    std::function<void (const juce::String& target)> onLinkClicked;

    /** Opens a web link; replaceable so that tests open nothing. */
    std::function<bool (const juce::String& address)> openInBrowser = WebLink::openInBrowser;

    /** Owners set its background colour, show its scroll bars and move its caret. */
    std::unique_ptr<juce::TextEditor> editor;

    /** Shows a web link's address in a box beside the pointer. */
    bool showLinkBox = true;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

private:
    /** What the parser has read so far of one appendHtml input. */
    struct ParseState
    {
        juce::String pendingRun, tagText, entityText;
        bool inTag = false, inEntity = false, inPre = false;
        juce::juce_wchar last = 0;
    };

    void applyCurrentFont();
    void setTextColourForNewText (juce::Colour);
    void insertText (const juce::String& text);
    void insertLineBreaks (ParseState&, const juce::String& lineFeeds);
    void flushRun (ParseState&);
    void appendPlainCharacter (ParseState&, juce::juce_wchar);
    void applyEntity (const juce::String& name);
    void applyTag (ParseState&, const juce::String& tag);
    void startLink (const juce::String& tag);
    void endLink();
    void applyFontAttributes (const juce::String& tag);
    void applyStyleAttribute (const juce::String& tag);

    const Link* findLinkAtEditorPosition (juce::Point<int> positionInEditor) const;

    std::unique_ptr<juce::Component> cover;
    juce::Viewport viewport;

    int charCount = 0;
    juce::String fontFace, savedFontFace;
    float fontSize = 18.0f, savedFontSize = 18.0f;
    int styleFlags = juce::Font::plain;
    juce::Colour textColour, savedTextColour;
    const juce::Colour linkColour { 0xffffff00 };
    bool mobileStyle = false;
    int contentHeight = 0;

    bool hoverVisible = false;
    juce::String hoverText;
    juce::Point<int> hoverPosition;
    const juce::Font hoverFont { "Arial", 14.0f, juce::Font::plain };
    int hoverBoxWidth = 100;

    juce::String currentLinkTarget;
    int linkStart = 0, linkEnd = 0;
    juce::Array<Link> links;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelHtmlTextEdit)
};
