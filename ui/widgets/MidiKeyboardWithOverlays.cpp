/*
 * Extends the framework keyboard by filtering mouse events and painting after the framework's own
 * key drawing. Left-button events pass through unchanged, and a right-button release becomes a
 * note report instead. Mouse moves can pop up a velocity bubble. Each key is filled by the
 * framework, then tinted by its first matching overlay, and white keys can also get their note
 * number.
 */
#include "ui/widgets/MidiKeyboardWithOverlays.h"

MidiKeyboardWithOverlays::MidiKeyboardWithOverlays (juce::MidiKeyboardState& keyboardState)
    : juce::MidiKeyboardComponent (keyboardState, juce::KeyboardComponentBase::horizontalKeyboard)
{
    addChildComponent (bubble);
    bubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xffffffff));
}

MidiKeyboardWithOverlays::~MidiKeyboardWithOverlays() = default;

// The framework's handlers play, track and release the note under the mouse; the right button is
// kept away from them so that it never sounds a note.
void MidiKeyboardWithOverlays::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        juce::MidiKeyboardComponent::mouseDown (e);
}

void MidiKeyboardWithOverlays::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        juce::MidiKeyboardComponent::mouseDrag (e);
}

void MidiKeyboardWithOverlays::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
    {
        juce::MidiKeyboardComponent::mouseUp (e);
        return;
    }

    // Nothing is reported when no callback is set.
    if (onNoteRightClicked != nullptr)
        onNoteRightClicked (getNoteAndVelocityAtPosition (e.getPosition().toFloat()).note);
}

void MidiKeyboardWithOverlays::mouseMove (const juce::MouseEvent& e)
{
    // The bubble is updated first; the framework's handler still runs afterwards to track the
    // hovered key.
    if (showVelocityBubble)
        showVelocityAt (e.getPosition());

    juce::MidiKeyboardComponent::mouseMove (e);
}

void MidiKeyboardWithOverlays::showVelocityAt (juce::Point<int> position)
{
    // Between the keys, or off the range, there is no key to point at.
    const auto note = getNoteAndVelocityAtPosition (position.toFloat()).note;
    if (note < 0)
        return;

    const auto key = getRectangleForKey (note);
    // With a key 100 pixels high the divisor is 99, so y 0 gives 0, y 50 gives 50 * 127 / 99 = 64
    // (integer division) and y 99 gives 127.
    const auto divisor = juce::jmax (1, (int) (key.getHeight() - 1.0f)); // a key 1 pixel high would divide by 0
    const auto clickVelocity = position.y * 127 / divisor;

    // The bubble stays for 1000 ms, goes early on a click, and is kept rather than deleted so it
    // can be shown again.
    bubble.showAt (key.toNearestInt(), juce::AttributedString (juce::String (clickVelocity)), 1000, true, false);
}

void MidiKeyboardWithOverlays::paintOverlay (juce::Graphics& g, int midiNoteNumber, juce::Colour defaultColour) const
{
    // A linear search over every overlay, done each time a key is painted.
    const auto overlay = std::find_if (keyOverlays.begin(), keyOverlays.end(),
                                       [midiNoteNumber] (const KeyOverlay& o) { return o.noteNumber == midiNoteNumber; });
    if (overlay == keyOverlays.end())
        return;

    // Only an all-zero ARGB (transparent black) takes the default. Any other colour is used as
    // given, even a fully transparent one.
    g.setColour (overlay->colour.getARGB() == 0 ? defaultColour : overlay->colour);
    g.fillRect (overlay->area);
}

void MidiKeyboardWithOverlays::drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                                              bool isDown, bool isOver, juce::Colour lineColour, juce::Colour textColour)
{
    juce::MidiKeyboardComponent::drawWhiteNote (midiNoteNumber, g, area, isDown, isOver, lineColour, textColour);
    // Painted straight after the framework's fill of this key, so it sits over that fill.
    paintOverlay (g, midiNoteNumber, whiteKeyOverlayColour);

    if (! showNoteNumbers)
        return;

    // Just above the bottom 16 pixels, where the framework writes its octave names.
    g.setColour (textColour);
    // The text height is 80% of the key's width, capped at 10: a 10-pixel key gets 8-pixel text
    // and a 20-pixel key gets 10. The text is then narrowed to 80%.
    g.setFont (juce::Font (juce::jmin (area.getWidth() * 0.8f, 10.0f)).withHorizontalScale (0.8f));
    // Width and height are clamped at 0, so a very small key gets an empty box rather than a
    // negative one.
    g.drawText (juce::String (midiNoteNumber),
                juce::Rectangle<float> (area.getX() + 1.0f, area.getY(),
                                        juce::jmax (area.getWidth() - 1.0f, 0.0f), juce::jmax (area.getHeight() - 16.0f, 0.0f)),
                juce::Justification::centredBottom, false);
}

void MidiKeyboardWithOverlays::drawBlackNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                                              bool isDown, bool isOver, juce::Colour noteFillColour)
{
    juce::MidiKeyboardComponent::drawBlackNote (midiNoteNumber, g, area, isDown, isOver, noteFillColour);
    // Black keys get overlays but never note numbers.
    paintOverlay (g, midiNoteNumber, blackKeyOverlayColour);
}
