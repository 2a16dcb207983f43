/*
 * Turns a small subset of HTML into styled text in a read-only juce::TextEditor and makes its
 * links clickable. appendHtml scans the input one character at a time: it gathers plain characters
 * into a run and tag or entity text into buffers. Before a tag or entity takes effect, the run is
 * inserted, because the editor gives each insert the font and colour in force at that moment.
 * Every inserted character is counted in charCount, so the link ranges recorded between a and /a
 * are editor text indexes, which the mouse handlers look up to set the cursor, show a hover box or
 * report a click.
 */
#include "ui/widgets/ZelHtmlTextEdit.h"

#include "base/DecimalReader.h"
#include "ui/widgets/InstalledFonts.h"

namespace
{
// The fixed height of the link hover box, also used to keep the box inside the view.
constexpr int hoverBoxHeight = 25;

/** The framework draws fonts 0.1 to this high. Sizes are held to 0 up to this before they are cast,
    so no cast of a huge number is undefined, and they are drawn as the framework draws them. */
constexpr int largestFontSize = 10000;

/** A colour written as hexadecimal RRGGBB ("#" and other non-hex characters skipped) made opaque. */
juce::Colour opaqueColourFromHex (const juce::String& value)
{
    // Subtracting 0x01000000 from the 24-bit value wraps round and leaves FF in the alpha byte:
    // "#336699" reads as 0x00336699 and gives 0xFF336699.
    return juce::Colour ((juce::uint32) value.getHexValue32() - 0x01000000u);
}

/** The value after the first name= (exact case): the text inside the double quotes that follow,
    or, written without quotes, the text up to the next space. */
juce::String attributeValue (const juce::String& tag, const juce::String& nameWithEquals)
{
    // For the tag font size="14" color=ff0000, "size=" gives 14 and "color=" gives ff0000; a name
    // that is not in the tag gives an empty string.
    const auto rest = tag.fromFirstOccurrenceOf (nameWithEquals, false, false);

    if (rest.startsWithChar ('"'))
        return rest.substring (1).upToFirstOccurrenceOf ("\"", false, false);

    return rest.upToFirstOccurrenceOf (" ", false, false);
}

/** The character of a decimal reference such as "#65", or 0 when the digits name no character
    that text can hold (0, a surrogate half, beyond Unicode, or no digits at all). */
juce::juce_wchar characterOfReference (const juce::String& digits)
{
    juce::int64 code = 0;

    // Reading stops at the first non-digit, so "65x" gives 65. Returning as soon as the code
    // passes 0x10ffff keeps the int64 far from overflow.
    for (auto p = digits.getCharPointer(); juce::CharacterFunctions::isDigit (*p); ++p)
    {
        code = code * 10 + (*p - '0');
        if (code > 0x10ffff)
            return 0;
    }

    const auto isSurrogateHalf = code >= 0xd800 && code <= 0xdfff;
    return isSurrogateHalf ? 0 : (juce::juce_wchar) code;
}

juce::juce_wchar characterOfEntity (const juce::String& name)
{
    // nbsp becomes a plain space. Any name not listed here and not starting with # gives 0, and
    // such an entity is dropped.
    if (name == "nbsp")  return ' ';
    if (name == "amp")   return '&';
    if (name == "quot")  return '"';
    if (name == "lt")    return '<';
    if (name == "gt")    return '>';
    if (name == "laquo") return 0xab;
    if (name == "raquo") return 0xbb;

    return name.startsWithChar ('#') ? characterOfReference (name.substring (1)) : 0;
}
} // namespace

ZelHtmlTextEdit::ZelHtmlTextEdit()
    : editor (std::make_unique<juce::TextEditor>())
{
    editor->setScrollbarsShown (false);
    editor->setMultiLine (true, true);
    editor->setReadOnly (true);
    editor->setPopupMenuEnabled (false);
    editor->setLineSpacing (1.1f);
    editor->setIndents (5, 20);
    editor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (*editor);

    // reset sets the default face, size and colours, and applies them before any text arrives.
    reset (true);
    resized();

    // The editor and its parts take the mouse; the view still needs the moves and releases.
    addMouseListener (this, true);
}

ZelHtmlTextEdit::~ZelHtmlTextEdit() = default;

void ZelHtmlTextEdit::reset (bool resetStyle)
{
    // Link ranges are counted from the start of the text, so the text, the links and the count are
    // cleared together.
    editor->clear();
    editor->setCaretPosition (0);
    links.clear();
    charCount = 0;

    if (resetStyle)
    {
        fontFace = savedFontFace = "Verdana";
        fontSize = savedFontSize = 18.0f;
        textColour = savedTextColour = juce::Colour (0xffffffff);
        // Style flags are cleared only with resetStyle; otherwise bold or italic left on by
        // earlier text stays in force.
        styleFlags = juce::Font::plain;
        applyCurrentFont();
        editor->setColour (juce::TextEditor::textColourId, textColour);
        editor->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff000000));
    }
}

void ZelHtmlTextEdit::setMobileStyle (bool on)
{
    mobileStyle = on;

    if (on)
    {
        // A transparent cover over the text keeps the pointer from selecting it; drags scroll the page.
        cover = std::make_unique<juce::Component>();
        // The cover is a child of the editor, and resized makes it as large as the whole text, so
        // it scrolls with the text.
        editor->addAndMakeVisible (*cover);

        viewport.setViewedComponent (editor.get(), false);
        viewport.setScrollBarsShown (false, false, true, false);
        viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
        addAndMakeVisible (viewport);
    }

    resized();
}

void ZelHtmlTextEdit::resized()
{
    // In mobile style the editor holds the whole text, as high as it was laid out by the last
    // appendHtml, and the viewport scrolls it.
    editor->setBounds (0, 0, getWidth(), mobileStyle ? contentHeight : getHeight());

    if (cover != nullptr)
        cover->setBounds (editor->getLocalBounds());

    viewport.setBounds (getLocalBounds());
}

//==============================================================================
void ZelHtmlTextEdit::appendHtml (const juce::String& html)
{
    // Parse state lasts for one call only. A tag or entity still open at the end of html is
    // dropped, and blank collapsing starts afresh.
    ParseState state;
    // CR LF pairs become single line feeds before anything is counted.
    const auto input = html.replace ("\r\n", "\n");

    for (auto p = input.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (state.inTag)
        {
            if (c != '>')
            {
                state.tagText += c;
            }
            else if (state.inEntity)
            {
                // A tag inside an unfinished entity is swallowed with it.
                state.entityText += c;
                state.inTag = false;
            }
            else
            {
                state.inTag = false;
                applyTag (state, state.tagText);
            }
        }
        else if (c == '<')
        {
            // The pending run is inserted before the tag changes the font or colour, so it keeps
            // the style it was written in.
            flushRun (state);
            state.tagText.clear();
            state.inTag = true;
        }
        else if (state.inEntity)
        {
            if (c == ';')
            {
                state.inEntity = false;
                applyEntity (state.entityText);
            }
            else
            {
                state.entityText += c;
            }
        }
        else if (c == '&')
        {
            // applyEntity inserts its character directly, so the text before it goes in first to
            // keep the order.
            flushRun (state);
            state.entityText.clear();
            state.inEntity = true;
        }
        else
        {
            appendPlainCharacter (state, c);
        }
    }

    flushRun (state);
    // The laid-out height is what resized gives the editor in mobile style, so the viewport can
    // scroll all of it.
    contentHeight = editor->getTextHeight();

    if (mobileStyle)
        resized();
}

void ZelHtmlTextEdit::applyCurrentFont()
{
    const juce::Font font (fontFace, fontSize, styleFlags);
    editor->setFont (InstalledFonts::withAvailableSlantedFace (InstalledFonts::withInstalledFamily (font)));
}

void ZelHtmlTextEdit::setTextColourForNewText (juce::Colour colour)
{
    editor->setColour (juce::TextEditor::textColourId, colour);
}

void ZelHtmlTextEdit::insertText (const juce::String& text)
{
    // Moving the caret to the end each time keeps every insert appended, wherever the caret was.
    editor->moveCaretToEnd();
    editor->insertTextAtCaret (text);
}

void ZelHtmlTextEdit::insertLineBreaks (ParseState& state, const juce::String& lineFeeds)
{
    insertText (lineFeeds);
    // Line feeds go straight to the editor rather than through the run, so they are counted here.
    // last becomes a line feed, so blanks that follow are dropped.
    charCount += lineFeeds.length();
    state.last = '\n';
}

void ZelHtmlTextEdit::flushRun (ParseState& state)
{
    if (state.pendingRun.isEmpty())
        return;

    insertText (state.pendingRun);
    state.pendingRun.clear();
}

void ZelHtmlTextEdit::appendPlainCharacter (ParseState& state, juce::juce_wchar c)
{
    if (! state.inPre)
    {
        const auto blank = c == ' ' || c == '\n';
        // Outside pre, a space or line feed right after a line break is dropped, as is a space
        // right after a space; a line feed that remains becomes a space. For example, after br, "
        // x" adds only x.
        if ((state.last == '\n' && blank) || (state.last == ' ' && c == ' '))
            return;

        if (c == '\n')
            c = ' ';
    }
    else if (c == '\n' && state.pendingRun.endsWithChar ('\r'))
    {
        // The editor would merge CR LF into one character and every later link would be off by one.
        flushRun (state);
    }

    state.pendingRun += c;
    state.last = c;
    ++charCount;
}

void ZelHtmlTextEdit::applyEntity (const juce::String& name)
{
    if (const auto character = characterOfEntity (name); character != 0)
    {
        insertText (juce::String::charToString (character));
        ++charCount;
    }
}

void ZelHtmlTextEdit::applyTag (ParseState& state, const juce::String& tag)
{
    const auto is = [&tag] (const char* text) { return tag == text; };
    const auto startsWith = [&tag] (const char* prefix) { return tag.startsWithIgnoreCase (prefix); };
    // Heading tags are told apart from other tags starting with h by a digit from 1 to 4 anywhere
    // in the tag.
    const auto namesHeading = tag.containsAnyOf ("1234");

    const auto changeStyle = [this] (int newFlags)
    {
        styleFlags = newFlags;
        applyCurrentFont();
    };

    // An empty tag, written <>, is output as a plain >. Bold, italic and underline tags set their
    // flag, and their closing tags change it with exclusive or. Tags not matched below change
    // nothing.
    if (tag.isEmpty())                         appendPlainCharacter (state, '>');
    else if (startsWith ("br ") || is ("br"))  insertLineBreaks (state, "\n");
    else if (is ("i") || is ("em"))            changeStyle (styleFlags | juce::Font::italic);
    else if (is ("/i") || is ("/em"))          changeStyle (styleFlags ^ juce::Font::italic);
    else if (is ("b") || is ("strong"))        changeStyle (styleFlags | juce::Font::bold);
    else if (is ("/b") || is ("/strong"))      changeStyle (styleFlags ^ juce::Font::bold);
    else if (is ("u"))                         changeStyle (styleFlags | juce::Font::underlined);
    else if (is ("/u"))                        changeStyle (styleFlags ^ juce::Font::underlined);
    else if (startsWith ("a "))                startLink (tag);
    else if (is ("/a"))                        endLink();
    else if (startsWith ("font "))             applyFontAttributes (tag);
    else if (is ("/font"))
    {
        fontFace = savedFontFace;
        fontSize = savedFontSize;
        textColour = savedTextColour;
        applyCurrentFont();
        setTextColourForNewText (textColour);
    }
    else if (startsWith ("li"))
    {
        insertText ("\n  - ");
        // Five characters are counted: a line feed, two spaces, a dash and a space.
        charCount += 5;
    }
    else if (startsWith ("/ul") || startsWith ("/ol"))
    {
        insertLineBreaks (state, "\n");
    }
    else if (startsWith ("h") && namesHeading)
    {
        const auto lastCharacter = tag.getLastCharacter();
        // The size is 4 times (10 - level): h1 gives 36, h4 gives 24, and a tag whose last
        // character is not a digit gives 40.
        const auto level = juce::CharacterFunctions::isDigit (lastCharacter) ? (int) (lastCharacter - '0') : 0;
        savedFontSize = fontSize;
        fontSize = (float) ((10 - level) * 4);
        applyCurrentFont();
    }
    else if (startsWith ("/h") && namesHeading)
    {
        fontSize = savedFontSize;
        applyCurrentFont();
        // Closing a heading restores the size saved when it opened and leaves a blank line.
        insertLineBreaks (state, "\n\n");
    }
    else if (startsWith ("p ") || is ("p") || is ("/p"))
    {
        insertLineBreaks (state, "\n");
    }
    else if (startsWith ("span "))
    {
        // Only a span with a style attribute saves and changes the style; a bare span leaves it as
        // it is.
        if (tag.containsIgnoreCase ("style"))
            applyStyleAttribute (tag);
    }
    else if (startsWith ("/span"))
    {
        fontSize = savedFontSize;
        textColour = savedTextColour;
        fontFace = savedFontFace;
        setTextColourForNewText (textColour);
        // Closing a span restores the saved face, size and colour, and clears bold, italic and
        // underline together.
        changeStyle (juce::Font::plain);
    }
    else if (is ("pre"))
    {
        // From pre onwards, blanks and line feeds are kept as written, in the default monospaced
        // face at size 12.
        state.inPre = true;
        savedFontFace = fontFace;
        fontFace = juce::Font::getDefaultMonospacedFontName();
        fontSize = 12.0f;
        changeStyle (juce::Font::plain);
    }
    else if (is ("/pre"))
    {
        state.inPre = false;
        fontSize = savedFontSize;
        fontFace = savedFontFace;
        applyCurrentFont();
    }
}

void ZelHtmlTextEdit::startLink (const juce::String& tag)
{
    savedTextColour = textColour;
    // A link replaces all style flags with underline alone and takes linkColour; the colour in
    // force is saved for endLink.
    styleFlags = juce::Font::underlined;
    applyCurrentFont();
    setTextColourForNewText (linkColour);

    if (tag.containsIgnoreCase ("href"))
    {
        // The target is everything after href= (in any case) with all double quotes removed, and
        // the link starts at the current character count.
        currentLinkTarget = tag.fromFirstOccurrenceOf ("href=", false, true).removeCharacters ("\"");
        linkStart = charCount;
        linkEnd = juce::jmax (linkEnd, charCount);
    }
}

void ZelHtmlTextEdit::endLink()
{
    styleFlags ^= juce::Font::underlined;
    applyCurrentFont();
    setTextColourForNewText (savedTextColour);

    // Every end tag makes a link, from the last target's start; after a reset that start may lie
    // beyond the text, and the link then covers nothing.
    linkEnd = charCount;
    if (linkEnd < linkStart)
        linkStart = linkEnd;

    // Links are kept in the order they end, and a lookup returns the first one that covers the
    // position.
    links.add ({ currentLinkTarget, linkStart, linkEnd });
}

void ZelHtmlTextEdit::applyFontAttributes (const juce::String& tag)
{
    if (tag.containsIgnoreCase ("size"))
    {
        // A size value with no leading number gives 0. The value is held to 0..largestFontSize
        // before it becomes a float.
        const auto size = DecimalReader::leadingNumber (attributeValue (tag, "size=")).value_or (0.0);
        savedFontSize = fontSize;
        fontSize = (float) juce::jlimit (0.0, (double) largestFontSize, size);
    }

    if (tag.containsIgnoreCase ("color"))
    {
        savedTextColour = textColour;
        textColour = opaqueColourFromHex (attributeValue (tag, "color="));
        setTextColourForNewText (textColour);
    }

    if (tag.containsIgnoreCase ("face"))
    {
        savedFontFace = fontFace;
        fontFace = attributeValue (tag, "face=");
    }

    applyCurrentFont();
}

void ZelHtmlTextEdit::applyStyleAttribute (const juce::String& tag)
{
    // All three values are saved before the declarations are read, so /span can restore them
    // whatever the style changed.
    savedFontSize = fontSize;
    savedTextColour = textColour;
    savedFontFace = fontFace;

    // Only a double-quoted style value is read: style="color:#ff0000; font-size:14px" yields the
    // declarations color and font-size.
    const auto style = tag.fromFirstOccurrenceOf ("style=", false, false)
                          .fromFirstOccurrenceOf ("\"", false, false)
                          .upToFirstOccurrenceOf ("\"", false, false);

    for (const auto& declaration : juce::StringArray::fromTokens (style, ";", {}))
    {
        // Each declaration is split at colons, and only the name and the first value part are
        // used; a declaration without a colon is skipped.
        const auto parts = juce::StringArray::fromTokens (declaration, ":", {});
        if (parts.size() < 2)
            continue;

        const auto name = parts[0].trim();
        const auto value = parts[1].trim();

        if (name == "text-decoration" && value.contains ("underline"))
            styleFlags |= juce::Font::underlined;
        else if (name == "font-weight" && value.contains ("bold"))
            styleFlags |= juce::Font::bold;
        else if (name == "font-size" && value.contains ("px"))
            fontSize = (float) DecimalReader::leadingInteger (value.upToFirstOccurrenceOf ("px", false, false), largestFontSize);
        else if (name == "font-family")
            fontFace = value.removeCharacters ("'");
        else if (name == "color")
        {
            textColour = opaqueColourFromHex (value);
            setTextColourForNewText (textColour);
        }
    }

    applyCurrentFont();
}

//==============================================================================
const ZelHtmlTextEdit::Link* ZelHtmlTextEdit::findLinkAtEditorPosition (juce::Point<int> positionInEditor) const
{
    // With no links there is nothing to find, and the editor is not asked for a text index.
    if (links.isEmpty())
        return nullptr;

    const auto index = editor->getTextIndexAt (positionInEditor);

    // Ranges are half-open: a link from 10 to 15 covers indexes 10 to 14.
    for (auto& link : links)
        if (link.start <= index && index < link.end)
            return &link;

    return nullptr;
}

const ZelHtmlTextEdit::Link* ZelHtmlTextEdit::findLinkAt (juce::Point<int> positionInView) const
{
    // In mobile style the editor is scrolled inside the viewport, so a point in the view is
    // converted into the editor's coordinates first.
    return findLinkAtEditorPosition (editor->getLocalPoint (this, positionInView));
}

void ZelHtmlTextEdit::mouseMove (const juce::MouseEvent& e)
{
    // Any cursor but the normal one is reset, and the hover box hidden, before the link under the
    // pointer is looked up. The hand and the box therefore last only while the pointer stays over
    // a link.
    if (editor->getMouseCursor() != juce::MouseCursor::NormalCursor)
    {
        editor->setMouseCursor (juce::MouseCursor::NormalCursor);
        hoverVisible = false;
        repaint();
    }

    const auto* link = findLinkAt (e.getEventRelativeTo (this).getPosition());
    if (link == nullptr)
        return;

    editor->setMouseCursor (juce::MouseCursor::PointingHandCursor);

    // The hover box appears only for targets starting with http, and only when showLinkBox is set.
    // Its width is the text width plus 10, and it sits 15 pixels right of and below the pointer.
    if (showLinkBox && link->target.startsWithIgnoreCase ("http"))
    {
        hoverVisible = true;
        hoverText = link->target;
        hoverBoxWidth = (int) std::ceil (hoverFont.getStringWidthFloat (hoverText)) + 10;
        hoverPosition = e.getEventRelativeTo (this).getPosition() + juce::Point<int> (15, 15);
        repaint();
    }
}

void ZelHtmlTextEdit::mouseUp (const juce::MouseEvent& e)
{
    const auto* link = findLinkAt (e.getEventRelativeTo (this).getPosition());
    if (link == nullptr)
        return;

    const auto target = link->target; // the callback may reset the text, and the link with it

    // A target starting with http goes to openInBrowser only when WebLink::isWebAddress accepts
    // it, and otherwise goes nowhere; all other targets go to onLinkClicked.
    if (target.startsWithIgnoreCase ("http"))
    {
        if (WebLink::isWebAddress (target) && openInBrowser != nullptr)
            openInBrowser (target);
    }
    else if (onLinkClicked != nullptr)
    {
        onLinkClicked (target);
    }
}

void ZelHtmlTextEdit::paintOverChildren (juce::Graphics& g)
{
    if (! hoverVisible)
        return;

    // A position left of or above the view moves to its edge; otherwise the box ends at the view's
    // right and bottom edges at most, so one wider or higher than the view reaches past its left or top.
    hoverPosition = { hoverPosition.x < 0 ? 0 : juce::jmin (hoverPosition.x, getWidth() - hoverBoxWidth),
                      hoverPosition.y < 0 ? 0 : juce::jmin (hoverPosition.y, getHeight() - hoverBoxHeight) };

    // The clamped position is stored back and holds until the next move. In a 300-wide view, a
    // 120-wide box asked for at x 250 is drawn from x 180.
    const juce::Rectangle<int> box (hoverPosition.x, hoverPosition.y, hoverBoxWidth, hoverBoxHeight);
    g.setColour (juce::Colour (0xfff5f5dc));
    g.fillRoundedRectangle (box.toFloat(), 5.0f);
    g.setColour (juce::Colour (0xff000000));
    g.setFont (hoverFont);
    g.drawText (hoverText, box, juce::Justification::centred, true);
}
