#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Chooses one picture of a horizontal strip of equal frames by swiping it through a window one
    frame wide. When the strip stops, it glides to the nearest whole frame.

    A frame change made by the user is reported through onIndexChanged (after the finger lifts,
    only the first change of a momentum run); setCurrentIndex moves the strip without a report.
    Without a valid picture the selector has no content. Message thread only.
*/
class ZelImageSlideSelector : public juce::Viewport,
                              public juce::Timer
{
public:
    /** A frame count below 1 is taken as 1. */
    ZelImageSlideSelector (const juce::Image& strip, int frameCount);
    ~ZelImageSlideSelector() override;

    /** Glides to a frame (clamped to the strip) without reporting it; the index in view changes
        nothing. */
    void setCurrentIndex (int index);
    int getCurrentIndex() const noexcept    { return currentIndex; }
    int getFrameCount() const noexcept      { return frameCount; }

    /** The frame of a value 0..1, truncated and clamped to the strip (not-a-number gives 0). */
    int indexForValue (double value) const noexcept;
    /** index / (frames - 1); a one-frame strip gives 0. */
    double valueForIndex (int index) const noexcept;

    std::function<void (int index)> onIndexChanged;
    bool showArrows = false;
    juce::Colour arrowColour { 0xffffffff };

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paintOverChildren (juce::Graphics&) override;
    void visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea) override;
    void timerCallback() override;

private:
    int clampedIndex (int index) const noexcept;

    static constexpr int settleDelayMs = 200; // the glide waits until the strip has been still this long
    static constexpr int glideMs = 200;

    int snapX = 0;
    int currentIndex = 0;
    int frameCount;
    int frameWidth = 0, frameHeight = 0;
    bool reportChange = true;
    juce::ImageComponent strip;
    juce::ComponentAnimator animator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelImageSlideSelector)
};
