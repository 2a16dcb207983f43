/*
 * A button drawn from an image strip. A latching button toggles on release and shows the last
 * frame when on; a momentary button calls onClick. A right click goes only to onRightClick. paint
 * re-reads the toggle state, so values set silently still show.
 */
#include "ui/widgets/ImgToggleButton.h"

ImgToggleButton::ImgToggleButton (const juce::Image& image, int frames, bool isLatching, bool isReversed)
    : latching (isLatching),
      reversed (isReversed),
      strip (image, isLatching ? frames : 2)
{
    setSize (strip.getFrameWidth(), strip.getFrameHeight());
}

ImgToggleButton::~ImgToggleButton() = default;

int ImgToggleButton::frameForToggleState() const noexcept
{
    return getToggleState() ? strip.getNumFrames() - 1 : 0;
}

int ImgToggleButton::getShownFrame() const noexcept
{
    // A reversed strip is read from the bottom: with 4 frames, frame 1 is drawn as frame 2.
    return reversed ? strip.getNumFrames() - 1 - currentFrame : currentFrame;
}

void ImgToggleButton::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;

    mouseIsDown = true;

    // A 2-frame latching strip has no pressed picture: it changes on release only.
    if (latching && strip.getNumFrames() < 3)
        return;

    // Frame 1 is the pressed picture for momentary buttons and for latching strips of three or
    // more frames.
    currentFrame = 1;
    repaint();
}

void ImgToggleButton::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        if (onRightClick)
            onRightClick (e);
        return;
    }

    mouseIsDown = false;
    // Listeners or onClick may delete this button, so the SafePointer is checked before any member
    // is touched.
    juce::Component::SafePointer<ImgToggleButton> self (this);

    if (latching)
    {
        setToggleState (! getToggleState(), juce::sendNotification);

        if (self == nullptr)
            return;

        currentFrame = frameForToggleState();
    }
    else
    {
        currentFrame = 0;

        if (onClick)
            onClick();

        if (self == nullptr)
            return;
    }

    repaint();
}

void ImgToggleButton::paint (juce::Graphics& g)
{
    // The toggle state may have been set from outside (without notification) since the last paint.
    if (latching && ! mouseIsDown)
        currentFrame = frameForToggleState();

    strip.drawFrame (g, getShownFrame(), getLocalBounds());
}
