/*
 * Builds a label with a transparent background, sized to its text in the label's current font and
 * placed at leftEdge and the given y. The text also serves as its description.
 */
#include "ui/widgets/QuickLabel.h"

QuickLabel::QuickLabel (const juce::String& text, int y, juce::Colour textColour)
{
    setColour (juce::Label::textColourId, textColour);
    setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
    setText (text, juce::dontSendNotification);

    const auto labelFont = getFont();
    const auto width = (int) std::ceil (labelFont.getStringWidthFloat (text));
    // The font height plus 2, truncated.
    const auto height = (int) (labelFont.getHeight() + 2.0f);
    setBounds (leftEdge, y, width, height);
    setDescription (text);
}
