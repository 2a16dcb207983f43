#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Button pictures: Cloud, form and list buttons and the two DSP buttons. */
namespace ButtonIcons
{
void cloudUpload (juce::Graphics&, int width, int height);
void cloudDownload (juce::Graphics&, int width, int height);
void dsp1 (juce::Graphics&, int width, int height);
void dsp2 (juce::Graphics&, int width, int height);
void ok (juce::Graphics&, int width, int height);
void cancel (juce::Graphics&, int width, int height);
void upload (juce::Graphics&, int width, int height);
void download (juce::Graphics&, int width, int height);
void trash (juce::Graphics&, int width, int height);
void cancelOutline (juce::Graphics&, int width, int height);
} // namespace ButtonIcons
