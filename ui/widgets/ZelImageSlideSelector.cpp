/*
 * Lets the user swipe a picture strip through a viewport one frame wide and settles it on whole
 * frames. Every scroll, from a drag or its momentum, reaches visibleAreaChanged, which tracks the
 * frame in view and restarts a settle timer. When the timer fires, timerCallback glides the strip
 * to that frame with a component animator. reportChange, which a drag sets and which one report or
 * setCurrentIndex clears, decides whether a frame change reaches onIndexChanged.
 */
#include "ui/widgets/ZelImageSlideSelector.h"

#include <cmath>

ZelImageSlideSelector::ZelImageSlideSelector (const juce::Image& image, int frames)
    : frameCount (juce::jmax (1, frames))
{
    strip.setImagePlacement (juce::RectanglePlacement::centred);

    if (! image.isValid())
        return;

    // Integer division: a 600-pixel strip of 4 frames gives 150-pixel frames, and any remainder
    // pixels lie past the last frame.
    frameWidth = image.getWidth() / frameCount;
    frameHeight = image.getHeight();
    setSize (frameWidth, frameHeight);

    strip.setImage (image);
    strip.setSize (image.getWidth(), image.getHeight());
    setViewedComponent (&strip, false);
    setScrollBarsShown (false, false, true, true);
    setScrollOnDragMode (ScrollOnDragMode::all);
    // Listening to the children as well lets presses and drags on the strip reach the handlers
    // below.
    addMouseListener (this, true);
}

ZelImageSlideSelector::~ZelImageSlideSelector()
{
    stopTimer();
}

int ZelImageSlideSelector::clampedIndex (int index) const noexcept
{
    return juce::jlimit (0, frameCount - 1, index);
}

// Truncates: with 5 frames, 0.6 gives 4 × 0.6 = 2.4 and so frame 2.
int ZelImageSlideSelector::indexForValue (double value) const noexcept
{
    if (std::isnan (value))
        return 0;

    // Clamped while still a double: a huge value would not fit an int.
    return (int) juce::jlimit (0.0, (double) (frameCount - 1), (double) (frameCount - 1) * value);
}

double ZelImageSlideSelector::valueForIndex (int index) const noexcept
{
    return frameCount > 1 ? (double) index / (double) (frameCount - 1) : 0.0;
}

void ZelImageSlideSelector::setCurrentIndex (int index)
{
    index = clampedIndex (index);
    if (index == currentIndex)
        return;

    currentIndex = index;
    // Cleared so that the glide that follows, seen through visibleAreaChanged, is not reported as
    // a user change.
    reportChange = false;
    snapX = index * getWidth();
    startTimer (settleDelayMs);
}

void ZelImageSlideSelector::mouseDown (const juce::MouseEvent&)
{
    // A press stops a gliding strip where it is.
    animator.cancelAllAnimations (false);
}

void ZelImageSlideSelector::mouseDrag (const juce::MouseEvent&)
{
    reportChange = true;
}

void ZelImageSlideSelector::mouseUp (const juce::MouseEvent& e)
{
    if (e.mouseWasDraggedSinceMouseDown())
    {
        reportChange = true;
        startTimer (settleDelayMs);
    }
}

void ZelImageSlideSelector::visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea)
{
    if (getWidth() <= 0)
        return;

    // Halfway between two frames goes to the even one. A window wider than a frame can see past
    // the last frame, which still counts as the last.
    const auto index = clampedIndex ((int) std::nearbyint ((float) newVisibleArea.getX() / (float) getWidth()));

    // Example: frames 100 wide and a window at x 250 give 2.5, which rounds to 2.
    if (index != currentIndex)
    {
        currentIndex = index;

        if (reportChange && onIndexChanged != nullptr)
        {
            // Cleared after one report, so later frames passed in a momentum run stay silent until
            // the next drag sets it again.
            reportChange = false;
            onIndexChanged (index);
        }
    }

    // The glide waits until the strip has been still for a moment.
    stopTimer();
    // While a finger still drags, no glide is scheduled; mouseUp starts the timer instead.
    if (! isCurrentlyScrollingOnDrag())
        startTimer (settleDelayMs);
}

void ZelImageSlideSelector::timerCallback()
{
    stopTimer();
    if (animator.isAnimating())
        return;

    snapX = currentIndex * getWidth();
    // Moving the viewed strip to minus snapX puts frame currentIndex at the window's left edge.
    animator.animateComponent (&strip, { -snapX, 0, strip.getWidth(), strip.getHeight() }, 1.0f, glideMs, false, 0.0, 0.0);
}

void ZelImageSlideSelector::paintOverChildren (juce::Graphics& g)
{
    if (! showArrows)
        return;

    const auto width = (float) getWidth();
    const auto middle = (float) getHeight() * 0.5f;
    const auto headWidth = (float) getHeight() * 0.25f;
    constexpr float headLength = 10.0f;

    g.setColour (arrowColour);

    if (currentIndex < frameCount - 1)
        g.drawArrow ({ width - headLength, middle, width, middle }, 0.0f, headWidth, headLength);

    if (currentIndex > 0)
        g.drawArrow ({ headLength, middle, 0.0f, middle }, 0.0f, headWidth, headLength);
}
