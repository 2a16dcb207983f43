#include "ui/widgets/ZelPadXY.h"

#include <cmath>
#include <limits>

namespace
{
/** Where the knob's corner may go along one axis. The limits are worked out in 64 bits and
    saturated, so margins from a malformed layout cannot overflow. */
struct KnobTravel
{
    KnobTravel (int padSize, int margin, int knobSize)
        : nearLimit (margin),
          farLimit (saturate ((juce::int64) padSize - 2 * (juce::int64) margin - knobSize / 2))
    {
    }

    int cornerForValue (float value, float minValue, float maxValue) const
    {
        const auto corner = span() * (value - minValue) / (maxValue - minValue) + (float) nearLimit;

        // Not-a-number and far-off values would make the cast undefined; a million pixels is off
        // any screen and keeps later pixel arithmetic in range.
        constexpr float farOff = 1.0e6f;
        return std::isnan (corner) ? nearLimit : (int) juce::jlimit (-farOff, farOff, corner);
    }

    int cornerUnder (int pointerCorner) const
    {
        return pointerCorner < nearLimit ? nearLimit : juce::jmin (pointerCorner, farLimit);
    }

    float valueForCorner (int corner, float minValue, float maxValue) const
    {
        // A pad too small for its knob and margins has no travel: the axis stays at its minimum
        // instead of dividing zero by zero.
        if (farLimit == nearLimit)
            return minValue;

        return (float) ((juce::int64) corner - nearLimit) * (maxValue - minValue) / span() + minValue;
    }

    float span() const  { return (float) ((juce::int64) farLimit - nearLimit); }

    static int saturate (juce::int64 value)
    {
        return (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
    }

    int nearLimit, farLimit;
};
} // namespace

ZelPadXY::ZelPadXY (juce::Image background, juce::Image knob, int marginXToUse, int marginYToUse)
    : backgroundImage (background),
      knobImage (knob),
      knobWidth (knob.isValid() ? knob.getWidth() : 0),
      knobHeight (knob.isValid() ? knob.getHeight() : 0),
      marginX (marginXToUse),
      marginY (marginYToUse)
{
    setValues (0.0f, 0.0f);
}

ZelPadXY::~ZelPadXY() = default;

void ZelPadXY::setValues (float x, float y)
{
    valueX = x;
    valueY = y;
    knobX = KnobTravel (getWidth(), marginX, knobWidth).cornerForValue (x, minValue, maxValue);
    knobY = KnobTravel (getHeight(), marginY, knobHeight).cornerForValue (y, minValue, maxValue);
    repaint();
}

void ZelPadXY::moveKnobTo (juce::Point<int> pointer)
{
    const KnobTravel horizontal (getWidth(), marginX, knobWidth);
    const KnobTravel vertical (getHeight(), marginY, knobHeight);

    knobX = horizontal.cornerUnder (pointer.x - knobWidth / 2);
    knobY = vertical.cornerUnder (pointer.y - knobHeight / 2);
    repaint();

    valueX = horizontal.valueForCorner (knobX, minValue, maxValue);
    valueY = vertical.valueForCorner (knobY, minValue, maxValue);

    if (onValuesChanged != nullptr)
        onValuesChanged (valueX, valueY);
}

void ZelPadXY::mouseDown (const juce::MouseEvent& e)
{
    moveKnobTo (e.getPosition());

    if (onMouseButton != nullptr)
        onMouseButton (e);
}

void ZelPadXY::mouseDrag (const juce::MouseEvent& e)
{
    moveKnobTo (e.getPosition());
}

void ZelPadXY::mouseUp (const juce::MouseEvent& e)
{
    moveKnobTo (e.getPosition());

    if (onMouseButton != nullptr)
        onMouseButton (e);
}

void ZelPadXY::paint (juce::Graphics& g)
{
    if (backgroundImage.isValid())
        g.drawImageAt (backgroundImage, 0, 0);

    if (knobImage.isValid())
        g.drawImageAt (knobImage, knobX, knobY);
}
