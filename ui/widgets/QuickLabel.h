#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A label that sizes itself to its text, placed at x 220. */
class QuickLabel : public juce::Label
{
public:
    QuickLabel (const juce::String& text, int y, juce::Colour textColour);

    static constexpr int leftEdge = 220;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuickLabel)
};
