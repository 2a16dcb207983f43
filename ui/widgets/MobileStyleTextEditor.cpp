/*
 * Runs the entry overlay. showEditor lays out the caption, the editor and a freshly made OK button
 * relative to the overlay's current size, fades the overlay in, and focuses the editor after a
 * delay. Return and OK go through commit, which reports the text unless the target the entry was
 * opened for has been deleted, then closes. Escape and background clicks go straight to close,
 * which is showEditor with show false. The nested editor paints and handles its own clear button.
 */
#include "ui/widgets/MobileStyleTextEditor.h"

#include "base/DelayedCall.h"

MobileStyleTextEditor::MobileStyleTextEditor (int, const juce::String& allowedCharactersToUse)
    : allowedCharacters (allowedCharactersToUse)
{
    // This colour is set on the component itself, and paint fills the whole overlay with it.
    setColour (juce::Label::backgroundColourId, juce::Colour (0xff000000));
    addChildComponent (captionLabel);
    addChildComponent (textEditor);
}

MobileStyleTextEditor::~MobileStyleTextEditor() = default;

void MobileStyleTextEditor::showEditor (bool show, const juce::String& caption, const juce::String& initialText,
                                        int editorWidth, int rowHeight, juce::Component* entryTarget)
{
    if (! show)
    {
        // The fade starts first, then the overlay is hidden at once. An overlay that is not
        // showing is simply hidden.
        if (isShowing())
            juce::Desktop::getInstance().getAnimator().fadeOut (this, fadeMilliseconds);

        setVisible (false);
        return;
    }

    target = entryTarget;
    // A SafePointer reads null both when no target was given and when the target was deleted. This
    // flag lets commit tell those two cases apart.
    entryNeedsTarget = entryTarget != nullptr;

    // The text is 85% of the row height: 36-pixel rows give 30.6-pixel text.
    const juce::Font font (juce::Font::getDefaultSansSerifFontName(), (float) rowHeight * 0.85f, juce::Font::plain);

    captionLabel.setVisible (true);
    captionLabel.setText (caption, juce::dontSendNotification);
    // The caption is exactly as wide as its text in this font, so long captions are not clipped.
    captionLabel.setSize ((int) std::ceil (font.getStringWidthFloat (caption)), rowHeight);
    captionLabel.setFont (font);
    // Positions are relative to the overlay's size, so the overlay must already cover its area.
    // The caption's centre sits at 5% of the height and the editor's at 16%, slightly left of
    // centre to leave room for OK.
    captionLabel.setCentreRelative (0.5f, 0.05f);
    captionLabel.setInterceptsMouseClicks (false, false);

    textEditor.setVisible (true);
    textEditor.setInputRestrictions (maxLength, allowedCharacters);
    textEditor.setSize (editorWidth, rowHeight);
    textEditor.setFont (font);
    textEditor.setCentreRelative (0.46f, 0.16f);

    const auto lookAndFeelBackground = getLookAndFeel().findColour (juce::Label::backgroundColourId);
    textEditor.setColour (juce::TextEditor::backgroundColourId, lookAndFeelBackground);
    textEditor.setColour (juce::TextEditor::textColourId, lookAndFeelBackground.contrasting (1.0f));
    // setColour alone leaves text already in the editor unchanged; this call recolours it too.
    textEditor.applyColourToAllText (lookAndFeelBackground.contrasting (1.0f));

    textEditor.onReturnKey = [this] { commit(); };
    textEditor.onEscapeKey = [this] { close(); };
    textEditor.setText (initialText, false);

    // Captures a SafePointer rather than this, because the overlay may be deleted before the 250
    // ms pass.
    DelayedCall::after (focusDelayMilliseconds, [safeThis = SafePointer<MobileStyleTextEditor> (this)]
    {
        if (safeThis == nullptr)
            return;

        safeThis->textEditor.setVisible (true);

        if (safeThis->isShowing()) // not when it was closed again meanwhile
            safeThis->textEditor.grabKeyboardFocus();
    });

    // A new button on every opening. Replacing the unique_ptr deletes the previous button, so
    // buttons never pile up. It sits 5 pixels right of the editor, 80 wide and as tall.
    okButton = std::make_unique<juce::TextButton> ("OK");
    addAndMakeVisible (*okButton);
    okButton->setBounds (textEditor.getRight() + 5, textEditor.getY(), 80, textEditor.getHeight());
    okButton->onClick = [this] { commit(); };
    okButton->setColour (juce::TextButton::buttonColourId, lookAndFeelBackground);

    juce::Desktop::getInstance().getAnimator().fadeIn (this, fadeMilliseconds);
}

// Examples: "  -42abc" with -100..100 gives -42. "" or "abc" reads 0, so a range of 5..10 returns
// 5. "99999999999" saturates at 2147483648 and becomes maxValue.
int MobileStyleTextEditor::parseTypedInteger (const juce::String& text, int minValue, int maxValue)
{
    auto p = text.getCharPointer();

    while (p.isWhitespace())
        ++p;

    const bool negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    // Accumulated far enough to pass any int limit; further digits cannot bring it back.
    constexpr juce::int64 saturation = (juce::int64) std::numeric_limits<int>::max() + 1;
    juce::int64 magnitude = 0;

    for (; p.isDigit(); ++p)
        magnitude = juce::jmin (saturation, magnitude * 10 + (*p - '0'));

    const auto number = negative ? -magnitude : magnitude;
    // An inverted range raises the upper bound to minValue: a range of 10..5 always gives 10.
    return (int) juce::jlimit ((juce::int64) minValue, (juce::int64) juce::jmax (minValue, maxValue), number);
}

void MobileStyleTextEditor::commit()
{
    // An entry whose target was deleted meanwhile has nothing left to write into.
    if (onTextEntered != nullptr && ! (entryNeedsTarget && target == nullptr))
        onTextEntered (textEditor.getText());

    close();
}

void MobileStyleTextEditor::close()
{
    showEditor (false, "Enter: ", {}, 200, 36);
}

void MobileStyleTextEditor::mouseUp (const juce::MouseEvent& event)
{
    // Only events on the overlay itself count. A click on the caption, which passes clicks
    // through, closes the overlay, but a click on OK does not reach here.
    if (event.eventComponent == this && ! textEditor.getBounds().contains (event.getPosition()))
        close();
}

void MobileStyleTextEditor::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::Label::backgroundColourId));
}

//==============================================================================
MobileStyleTextEditor::TextEditorWithClearButton::TextEditorWithClearButton() = default;

MobileStyleTextEditor::TextEditorWithClearButton::~TextEditorWithClearButton() = default;

void MobileStyleTextEditor::TextEditorWithClearButton::resized()
{
    // Example: an editor 200 by 36 gets a 24-pixel disc at x 170, y 6, which leaves 6 pixels to
    // the right and below.
    const auto side = (float) juce::jmax (getHeight() - 12, 0);
    clearButtonArea = { (float) (getWidth() - getHeight() + 6), 6.0f, side, side };
    juce::TextEditor::resized();
}

void MobileStyleTextEditor::TextEditorWithClearButton::paint (juce::Graphics& g)
{
    // The disc contrasts with the editor background, at alpha 0x59 (about 35%).
    const auto disc = findColour (juce::TextEditor::backgroundColourId).contrasting (1.0f).withAlpha ((juce::uint8) 0x59);
    g.setColour (disc);
    g.fillEllipse (clearButtonArea);

    // A 24-pixel disc gives a 14-pixel cross, drawn in the disc's contrasting colour.
    const auto cross = clearButtonArea.reduced (5.0f);
    g.setColour (disc.contrasting (1.0f));
    g.drawLine ({ cross.getTopLeft(), cross.getBottomRight() }, 1.5f);
    g.drawLine ({ cross.getTopRight(), cross.getBottomLeft() }, 1.5f);

    juce::TextEditor::paint (g);
}

void MobileStyleTextEditor::TextEditorWithClearButton::mouseUp (const juce::MouseEvent& event)
{
    // The text is cleared on a release inside the disc, and the framework's handler still runs
    // afterwards.
    if (clearButtonArea.contains (event.getPosition().toFloat()))
        setText ({}, false);

    juce::TextEditor::mouseUp (event);
}
