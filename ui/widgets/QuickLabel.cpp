#include "ui/widgets/QuickLabel.h"

QuickLabel::QuickLabel (const juce::String& text, int y, juce::Colour textColour)
{
    setColour (juce::Label::textColourId, textColour);
    setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
    setText (text, juce::dontSendNotification);

    const auto font = getFont();
    const auto width = (int) std::ceil (font.getStringWidthFloat (text));
    const auto height = (int) (font.getHeight() + 2.0f);
    setBounds (leftEdge, y, width, height);
    setDescription (text);
}
