#include "ui/widgets/ZelVuMeter2.h"

#include <cmath>

ZelVuMeter2::ZelVuMeter2()
{
    setSegments (7, 2, 1);
}

ZelVuMeter2::~ZelVuMeter2() = default;

void ZelVuMeter2::setSegments (int green, int yellow, int red)
{
    segmentColours.clearQuick();

    const auto add = [this] (int count, juce::Colour base, float brightness)
    {
        // The framework limits brightness to 1, so red stays full red.
        const auto shade = base.withBrightness (brightness);
        for (int i = juce::jmin (count, maxSegmentsPerColour); --i >= 0;)
            segmentColours.add (shade);
    };

    add (green, juce::Colours::green, 0.7f);
    add (yellow, juce::Colours::yellow, 0.8f);
    add (red, juce::Colours::red, 1.1f);
}

void ZelVuMeter2::setHoldTime (int holdTime)
{
    holdTicks = holdTime > 10 ? 250 : 25 * juce::jmax (1, holdTime);
}

void ZelVuMeter2::drawSegment (juce::Graphics& g, float top, float segmentHeight, juce::Colour fill) const
{
    const auto width = (float) getWidth();
    g.setColour (fill);
    g.fillRect (0.0f, top, width, segmentHeight);
    g.setColour (colour);
    g.drawLine (1.0f, top, width - 1.0f, top, 2.0f);
}

void ZelVuMeter2::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (colour);
    g.fillRect (bounds);

    // Without segments there is nothing to light, and a segment height would divide by zero.
    if (! segmentColours.isEmpty())
        drawSegments (g);

    g.setColour (colour.brighter (0.4f));
    g.drawRect (bounds, 1.0f);
}

void ZelVuMeter2::drawSegments (juce::Graphics& g)
{
    const auto height = (float) getHeight();
    const auto segments = segmentColours.size();
    const auto segmentHeight = height / (float) segments;
    const auto topOf = [&] (int index) { return reversed ? (float) index * segmentHeight
                                                         : height - (float) (index + 1) * segmentHeight; };

    // Limited before the cast, so an over-full, huge or not-a-number level lights the whole meter
    // or none of it rather than drawing past its ends or truncating out of range.
    const auto shownLevel = std::isnan (level) ? 0.0f : juce::jlimit (0.0f, 1.0f, level);
    const auto lit = (float) segments * shownLevel;
    const auto fullyLit = juce::jmin ((int) lit, segments);

    for (int i = 0; i < fullyLit; ++i)
        drawSegment (g, topOf (i), segmentHeight, segmentColours[i]);

    if (fullyLit < segments)
        drawSegment (g, topOf (fullyLit), segmentHeight, segmentColours[fullyLit].withMultipliedAlpha (lit - (float) fullyLit));

    if (holdPeak)
    {
        const auto peakIndex = juce::jmin (fullyLit, segments - 1);
        if (shownLevel > peakLevel)
        {
            peakLevel = shownLevel;
            peakY = topOf (peakIndex);
            peakColour = segmentColours[peakIndex];
            holdCounter = 0;
        }

        if (peakLevel > 0.0001f)
            drawSegment (g, peakY, segmentHeight, peakColour);

        if (++holdCounter > holdTicks)
        {
            holdCounter = 0;
            peakLevel = 0.0f;
        }
    }
}
