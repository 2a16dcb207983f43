#include "device/MainComponent.h"

MainComponent::MainComponent()
    : firmwareCheckUrl ("https://www.tarnowell.com/verifyversion.asp?PID=0010"),
      editorCheckUrl ("https://www.tarnowell.com/products/quorix/editorappversion.txt")
{
    presetsViewport.setName ({});
    soundsViewport.setName ({});
    engineViewport.setName ({});
    effectsViewport.setName ({});

    settingsFolder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                         .getChildFile ("Tarnowell")
                         .getChildFile ("QuorixEditor")
                         .getFullPathName()
                     + juce::File::getSeparatorString();

    openGLContext.attachTo (*this);

    addKeyListener (this);
    setWantsKeyboardFocus (true);
    setSize (designWidth, designHeight);
}

MainComponent::~MainComponent()
{
    stopTimer();
    openGLContext.detach();
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void MainComponent::resized()
{
}

void MainComponent::fitSurface (juce::Component& surface, int width, int height)
{
    const auto scale = juce::jmin ((float) height / (float) designHeight, (float) width / (float) designWidth);
    surface.setTransform (juce::AffineTransform::scale (scale));
    surface.centreWithSize (surface.getWidth(), surface.getHeight());
}

void MainComponent::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&)
{
}

void MainComponent::timerCallback()
{
}

bool MainComponent::keyPressed (const juce::KeyPress&, juce::Component*)
{
    return true;
}
