/*
 * Draws the overlay and its boxes and turns one mouse release into a yes-or-no answer. show stores
 * the mode and callback and lays the boxes out again through resized before anything else, so a
 * mode change reaches a dialog already on screen. Only a hidden dialog takes the new message and
 * fades in. mouseUp hides it and reports whether the release fell in yesBox, which resized places
 * in both modes.
 */
#include "ui/dialogs/CoveringBigDialog.h"

namespace
{
const juce::Colour overlayColour { 0xf7101010 };
const juce::Colour okColour { 0xf0e0e0e0 };
const juce::Colour noColour { 0xf0ff1010 };
const juce::Colour yesColour { 0xf010ff10 };
const juce::Colour messageColour { 0xf0fafafa };
const juce::Colour captionColour { 0xf00a0a0a };
constexpr float cornerRadius = 5.0f;
} // namespace

CoveringBigDialog::CoveringBigDialog() = default;

CoveringBigDialog::~CoveringBigDialog() = default;

void CoveringBigDialog::show (const juce::String& messageToShow, bool showYesNo, std::function<void (bool)> callback)
{
    yesNo = showYesNo;
    onClose = std::move (callback);
    resized();

    // A question still open keeps its text, and the screen stays as it is: only the program itself
    // can show again meanwhile.
    if (isVisible())
        return;

    message = messageToShow;
    repaint();
    toFront (true);
    juce::Desktop::getInstance().getAnimator().fadeIn (this, fadeMilliseconds);
}

void CoveringBigDialog::mouseUp (const juce::MouseEvent& event)
{
    if (isShowing())
        juce::Desktop::getInstance().getAnimator().fadeOut (this, fadeMilliseconds);

    setVisible (false);

    // A copy is called: the callback may show the dialog again with a callback of its own.
    if (const auto callback = onClose)
        callback (yesBox.contains (event.getPosition()));
}

void CoveringBigDialog::dismiss()
{
    setVisible (false);
    onClose = nullptr;
}

void CoveringBigDialog::paint (juce::Graphics& g)
{
    g.fillAll (overlayColour);

    g.setColour (yesNo ? noColour : okColour);
    g.fillRoundedRectangle (leftBox.toFloat(), cornerRadius);

    if (yesNo)
    {
        g.setColour (yesColour);
        g.fillRoundedRectangle (yesBox.toFloat(), cornerRadius);
    }

    // The text is a quarter of a box high, so with a 400-pixel-high dialog the boxes are 100 and
    // the font is 25.
    g.setFont ((float) (boxSize / 4));
    g.setColour (messageColour);

    // The message starts one box height above the middle, so it sits clear of the vertically
    // centred boxes.
    g.drawMultiLineText (message, 10, getHeight() / 2 - boxSize, getWidth() - 20,
                         juce::Justification::horizontallyCentred, 0.0f);

    g.setColour (captionColour);

    if (yesNo)
    {
        g.drawFittedText (juce::translate ("NO"), leftBox, juce::Justification::centred, 1);
        g.drawFittedText (juce::translate ("YES"), yesBox, juce::Justification::centred, 1);
    }
    else
    {
        g.drawFittedText ("OK", leftBox, juce::Justification::centred, 1);
    }
}

void CoveringBigDialog::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The boxes are squares a quarter of the height high. At 800 by 400, s is 100, the left box
    // lands at (0, 150) for yes/no or (350, 150) for OK, and yesBox lands at (700, 150).
    boxSize = h / 4;
    const auto s = boxSize;

    leftBox = yesNo ? juce::Rectangle<int> (0, h / 2 - s / 2, s, s)
                    : juce::Rectangle<int> (w / 2 - s / 2, h / 2 - s / 2, s, s);
    yesBox = { w - s, h / 2 - s / 2, s, s };
}
