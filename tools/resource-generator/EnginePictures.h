#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The picture of each synthesis engine, shown on the Sounds page buttons.
    Each is drawn in a 120 x 120 design space and scaled to the size asked for. */
namespace EnginePictures
{
void tonewheelOrgan (juce::Graphics&, int width, int height);
void comboOrganF (juce::Graphics&, int width, int height);
void comboOrganV (juce::Graphics&, int width, int height);
void stringMachine (juce::Graphics&, int width, int height);
void pipeOrgan (juce::Graphics&, int width, int height);
void orchestra (juce::Graphics&, int width, int height);
void tinePiano (juce::Graphics&, int width, int height);
void reedPiano (juce::Graphics&, int width, int height);
void electricGrand (juce::Graphics&, int width, int height);
void clavi (juce::Graphics&, int width, int height);
void phaseModulationPiano (juce::Graphics&, int width, int height);
void rackPiano (juce::Graphics&, int width, int height);
void brass (juce::Graphics&, int width, int height);
void analogSynth (juce::Graphics&, int width, int height);
void samplePlayer (juce::Graphics&, int width, int height);
} // namespace EnginePictures
