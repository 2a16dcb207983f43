/*
 * Paints a flat rounded button whose face colour and caption follow isOn. It handles the mouse
 * release itself and does not pass the event on to juce::Button, so clicks reach the owner through
 * onMouseClick. The owner sets the lit state through setOn.
 */
#include "ui/widgets/SquareButton.h"

SquareButton::SquareButton (juce::String buttonText)
    : juce::Button (buttonText), onText (buttonText), offText (buttonText)
{
    setButtonText (buttonText);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

SquareButton::~SquareButton() = default;

void SquareButton::setTexts (juce::String newText, juce::String toggledText)
{
    offText = newText;
    // An empty toggled text makes both states show the same caption.
    onText = toggledText.isEmpty() ? newText : toggledText;
    // The framework's own text follows, for accessibility and for anyone reading the caption.
    setButtonText (offText);
    repaint();
}

void SquareButton::setImage (const juce::Image& newImage)
{
    image = newImage;
    repaint();
}

void SquareButton::setOn (bool on)
{
    if ((isOn != 0) == on)
        return;

    isOn = on ? 1 : 0;
    repaint();
}

void SquareButton::mouseUp (const juce::MouseEvent& event)
{
    if (! isEnabled() || event.mouseWasDraggedSinceMouseDown())
        return;

    // With momentary at 0, isOn flips before onMouseClick runs, so the callback already sees the
    // new state.
    if (momentary == 0)
        isOn = isOn != 0 ? 0 : 1;

    if (onMouseClick)
        onMouseClick (event);

    repaint();
}

void SquareButton::paintButton (juce::Graphics& g, bool, bool)
{
    const bool on = isOn != 0;

    g.setColour (juce::Colour (on ? onFaceColour : offFaceColour));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 2.0f);

    if (image.isValid())
    {
        const auto side = juce::jmin (getWidth(), getHeight());
        // The picture is scaled into a square at the top-left corner, with sides as long as the
        // button's shorter side; an 80 by 24 button gives a 24 by 24 square.
        g.drawImage (image, 0, 0, side, side, 0, 0, image.getWidth(), image.getHeight());
    }

    // The font height is 60% of the button height, capped at 14: a 20-high button gets 12, and a
    // 30-high one gets 14.
    g.setFont (juce::jmin ((float) getHeight() * 0.6f, 14.0f));
    g.setColour (juce::Colour (isEnabled() ? (on ? onTextColour : offTextColour) : disabledTextColour));
    g.drawFittedText (on ? onText : offText, getLocalBounds(), juce::Justification::centred, 1);
}
