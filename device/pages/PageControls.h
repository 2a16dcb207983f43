#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace pages
{
/** Shows content in a viewport on a page panel that scrolls vertically by dragging, without scroll
    bars; the viewport does not own the content. */
inline void attachDragScrolledViewport (juce::Viewport& viewport, juce::Component& content, juce::Component& panel,
                                        juce::Rectangle<int> bounds)
{
    viewport.setBounds (bounds);
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (false, false, true, false);
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    panel.addAndMakeVisible (viewport);
}

/** Lights the button at index and darkens the others; only the buttons that change are repainted. */
template <typename ButtonArray>
void lightOnly (ButtonArray& buttons, int index)
{
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setOn (i == index);
}
} // namespace pages
