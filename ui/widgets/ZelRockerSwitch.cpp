/*
 * Draws the toggle button as a framed switch whose lit half and text follow the toggle state, and
 * flips that state itself when the mouse is released.
 */
#include "ui/widgets/ZelRockerSwitch.h"

ZelRockerSwitch::ZelRockerSwitch (const juce::String& buttonText)
    : juce::ToggleButton (buttonText)
{
}

ZelRockerSwitch::~ZelRockerSwitch() = default;

void ZelRockerSwitch::setLabels (const juce::String& offText, const juce::String& onText)
{
    offLabel = offText;
    onLabel = onText;
    repaint();
}

void ZelRockerSwitch::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;

    // This override does not call the button's own mouseUp, so the framework's click-on-release
    // path does not run and the state changes once, here; sendNotification tells the button's
    // listeners.
    setToggleState (! getToggleState(), juce::sendNotification);
}

void ZelRockerSwitch::paintButton (juce::Graphics& g, bool, bool)
{
    const auto height = getHeight();
    const auto half = switchWidth / 2;
    const auto opacity = isEnabled() ? 1.0f : 0.5f; // also false inside a disabled parent
    const juce::Colour frameColour (0xffa0a0a0), textColour (0xff000000);

    // The font is three quarters of the component's height, capped at 15; a 16-pixel-high switch
    // gets a 12-pixel font.
    g.setFont (juce::jmin ((float) height * 0.75f, 15.0f));

    g.setColour (frameColour.withMultipliedAlpha (opacity));
    g.drawRect (0, 0, switchWidth, height, 1);

    // Each half is half of switchWidth, not half of the component's width, so a wider component
    // leaves the area beyond 80 pixels blank.
    const auto lit = getToggleState() ? juce::Rectangle<int> (half, 0, half, height)
                                      : juce::Rectangle<int> (0, 0, half, height);
    g.fillRect (lit);

    g.setColour (textColour.withMultipliedAlpha (opacity));
    g.drawText (getToggleState() ? onLabel : offLabel, lit, juce::Justification::centred, true);
}
