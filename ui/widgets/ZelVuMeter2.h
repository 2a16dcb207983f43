#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A vertical LED-style level meter: a column of equal segments, green at the lit end, then yellow,
    then red, lit in proportion to `level` (0..1), with an optional peak-hold segment.

    The peak hold is counted in repaints, not in time. It reports nothing.
*/
class ZelVuMeter2 : public juce::Component
{
public:
    ZelVuMeter2();
    ~ZelVuMeter2() override;

    /** Rebuilds the segment colours: green ones first, then yellow, then red. A count of 0 or less
        adds none of that colour; a count above maxSegmentsPerColour adds that many. */
    void setSegments (int green, int yellow, int red);

    /** 1..10 holds a peak for 25 repaints per unit, more than 10 for 250, 0 or less for 25. */
    void setHoldTime (int holdTime);

    const juce::Array<juce::Colour>& getSegmentColours() const noexcept  { return segmentColours; }
    int getHoldTicks() const noexcept                                    { return holdTicks; }

    void paint (juce::Graphics&) override;

    /** More segments than this of one colour would be thinner than a pixel on any screen, and a
        malformed count could otherwise exhaust memory. */
    static constexpr int maxSegmentsPerColour = 1024;

    // Set by the layout. Only `level`, `reversed` and `colour` change the drawing.
    bool linearScale = false;
    bool reversed = false;   // lit from the top down instead of from the bottom up
    bool holdPeak = false;
    float level = 0.0f;      // fraction lit; drawn limited to 0..1, not-a-number as 0
    float dbMin = -60.0f, dbMax = 0.0f;
    juce::Colour colour { 0xff000000 }; // background, separators and the base of the outline

private:
    /** Lit, partly lit and held segments; also counts the peak hold down, once per repaint. */
    void drawSegments (juce::Graphics&);
    void drawSegment (juce::Graphics&, float top, float segmentHeight, juce::Colour fill) const;

    juce::Array<juce::Colour> segmentColours;
    float peakLevel = 0.0f;
    float peakY = 0.0f;
    juce::Colour peakColour;
    int holdCounter = 0;
    int holdTicks = 25;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelVuMeter2)
};
