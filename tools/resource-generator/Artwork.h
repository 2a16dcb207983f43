#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The large pictures: the page background, the application icon and the splash artwork. */
namespace Artwork
{
void panelBackground (juce::Graphics&, int width, int height);
void applicationIcon (juce::Graphics&, int width, int height);
void splash (juce::Graphics&, int width, int height);
} // namespace Artwork
