/*
 * Draws a parameter slider as a caption of label and value text over a rounded bar with a thumb,
 * and keeps its own integer value beside the framework slider's. Setters and gestures update that
 * value, then repaintIfChanged compares it with what was last painted. A drag must first pass a
 * threshold to choose its direction: horizontal moves the value, vertical is left to the enclosing
 * view. A slider with maximum 1 is a switch that a click toggles.
 */
#include "ui/widgets/ZelQuorixParamSlider.h"

#include "ui/widgets/MobileStyleTextEditor.h"

namespace
{
int barWidthFor (int width, int maxValue)
{
    // A maximum of 1 or less is a switch and gets a quarter-width bar: 200 pixels give 50.
    return maxValue <= 1 ? width / 4 : width;
}

// A maximum of 0 or less is drawn like a switch at 0, so nothing here divides by zero.
int thumbWidthFor (int barWidth, int maxValue)
{
    // The thumb is at least an eighth of the bar: a 200-pixel bar with maximum 127 gives max(25,
    // 1) = 25, and with maximum 3 gives max(25, 50) = 50.
    return juce::jmax (barWidth / 8, barWidth / (juce::jmax (1, maxValue) + 1));
}
} // namespace

ZelQuorixParamSlider::ZelQuorixParamSlider (int width, int maxValueToUse, int parameterIdToUse,
                                            juce::String id, juce::String labelToUse)
    // Made without a text box: the framework rebuilds a text box on every style or colour change,
    // which would dominate building a page of several hundred sliders.
    : juce::Slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox),
      parameterId (parameterIdToUse),
      label (std::move (labelToUse)),
      barWidth (barWidthFor (width, maxValueToUse)),
      thumbWidth (thumbWidthFor (barWidth, maxValueToUse)),
      maxValue (juce::jmax (0, maxValueToUse)),
      valueBox (0, 0, width, captionHeight)
{
    setSize (width, height);
    setComponentID (id);
    setDescription ("Slider: " + label);

    // The framework needs a non-empty range; a fixed slider is disabled so it never leaves 0.
    setRange (0.0, (double) juce::jmax (1, maxValue), 0.0);
    setEnabled (maxValue > 0);
    setSliderSnapsToMousePosition (false);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0x00000000));
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, getHeight());
    // A drag across the thumb's free travel covers the whole range, with at least 1 pixel.
    setMouseDragSensitivity (juce::jmax (1, barWidth - thumbWidth));
    setScrollWheelEnabled (false);
}

ZelQuorixParamSlider::~ZelQuorixParamSlider() = default;

void ZelQuorixParamSlider::setIntValue (int v)
{
    JUCE_ASSERT_MESSAGE_THREAD
    value = juce::jlimit (0, maxValue, v);
    // Sends no notification, so a value set from outside does not echo back to listeners.
    setValue ((double) value, juce::dontSendNotification);
    repaintIfChanged();
}

void ZelQuorixParamSlider::setValueText (const juce::String& text)
{
    JUCE_ASSERT_MESSAGE_THREAD
    valueText = text;
    repaintIfChanged();
}

void ZelQuorixParamSlider::repaintIfChanged()
{
    if (value != shownValue || barColour != shownBarColour)
    {
        // A change of value or colour repaints everything; a change of text alone repaints just
        // the caption, and only when a caption is drawn.
        repaint();
    }
    else if (valueText != shownValueText)
    {
        if (label.isNotEmpty())
            repaint (valueBox);
    }
    else
    {
        return;
    }

    shownValue = value;
    shownValueText = valueText;
    shownBarColour = barColour;
}

void ZelQuorixParamSlider::applyTypedValue (const juce::String& typedText)
{
    const auto typed = MobileStyleTextEditor::parseTypedInteger (typedText, 0, maxValue);
    // Listeners hear the typed value asynchronously; setIntValue then keeps value in step and
    // repaints.
    setValue ((double) typed, juce::sendNotificationAsync);
    setIntValue (typed);
    setValueText (juce::String (typed));
}

juce::Rectangle<int> ZelQuorixParamSlider::getThumbBounds() const
{
    // Integer arithmetic: bar 200, thumb 25, maximum 127 and value 127 give 2 + 171 = 173, which
    // leaves 2 pixels to the bar's right edge.
    const auto x = maxValue > 0 ? 2 + (barWidth - thumbWidth - 4) * value / maxValue : 2;
    return { x, captionHeight + 2, thumbWidth, getHeight() - 24 };
}

void ZelQuorixParamSlider::mouseDrag (const juce::MouseEvent& event)
{
    if (dragMode == DragMode::undecided)
    {
        const auto offset = event.getOffsetFromDragStart();

        // The vertical test comes first, so a diagonal move past the threshold on both axes is
        // left to scrolling.
        if (std::abs (offset.y) > dragThreshold)
        {
            dragMode = DragMode::vertical; // the enclosing view scrolls with this gesture
            return;
        }

        if (std::abs (offset.x) <= dragThreshold)
            return;

        // Keeps an enclosing viewport from scrolling while this drag moves the value.
        setViewportIgnoreDragFlag (true);
        dragMode = DragMode::horizontal;
    }

    if (dragMode == DragMode::horizontal)
    {
        if (isEnabled())
            juce::Slider::mouseDrag (event);

        value = (int) getValue();
        repaintIfChanged();
    }
}

void ZelQuorixParamSlider::mouseUp (const juce::MouseEvent& event)
{
    setViewportIgnoreDragFlag (false);
    dragMode = DragMode::undecided;

    if (event.getNumberOfClicks() == 2)
    {
        // Only a slider with maximum 127 answers a double click, and only inside its caption.
        if (maxValue == 127 && valueBox.contains (event.getPosition()) && onValueBoxClicked != nullptr)
            onValueBoxClicked (value, label);

        return;
    }

    if (event.mouseWasDraggedSinceMouseDown() || maxValue != 1)
        return;

    // A plain click on a switch toggles it; any value of 0 or below becomes 1.
    value = value <= 0 ? 1 : 0;
    setValue ((double) value, juce::sendNotificationAsync);
    repaintIfChanged();
}

void ZelQuorixParamSlider::paint (juce::Graphics& g)
{
    if (label.isNotEmpty())
    {
        g.setColour (juce::Colour (0xffffffff));
        g.setFont (captionFontHeight);
        g.drawText (label + ": " + valueText, valueBox, juce::Justification::centredLeft, true);
    }

    const auto bar = juce::Rectangle<int> (0, captionHeight, barWidth, getHeight() - captionHeight).toFloat();
    const auto quarter = [] (juce::uint8 channel) { return (juce::uint8) (channel / 4); };
    // Each colour channel at a quarter with alpha kept: a red of 0x80 becomes 0x20.
    const auto fill = juce::Colour (quarter (barColour.getRed()), quarter (barColour.getGreen()),
                                    quarter (barColour.getBlue()), barColour.getAlpha());
    g.setColour (fill);
    g.fillRoundedRectangle (bar, 5.0f);

    g.setColour (barColour);
    g.fillRoundedRectangle (getThumbBounds().toFloat(), 5.0f);
    g.drawRoundedRectangle (bar, 5.0f, 1.0f);
}
