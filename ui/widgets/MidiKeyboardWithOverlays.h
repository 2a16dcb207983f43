#pragma once

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

/** The framework's horizontal on-screen keyboard with a few additions: the right mouse button plays
    nothing and reports the key under the pointer instead; keys can be tinted with overlays; white
    keys can show their note numbers; and a bubble can show the velocity a click would give at the
    pointer's height. Everything but the right-button rule is off until an owner turns it on.
*/
class MidiKeyboardWithOverlays : public juce::MidiKeyboardComponent
{
public:
    /** A tint over part of the keyboard; a colour of 0 takes the default of the key's kind. */
    struct KeyOverlay
    {
        int noteNumber = 0;
        juce::Rectangle<float> area;
        juce::Colour colour;
    };

    explicit MidiKeyboardWithOverlays (juce::MidiKeyboardState& keyboardState);
    ~MidiKeyboardWithOverlays() override;

    /** A right-button release over the keyboard, with the note under it (-1 for none). */
    std::function<void (int noteNumber)> onNoteRightClicked;

    /** In the keyboard's coordinates; only the first entry for a note is painted. */
    std::vector<KeyOverlay> keyOverlays;
    juce::Colour whiteKeyOverlayColour { 0x80ff0000 };
    juce::Colour blackKeyOverlayColour { 0x80ffff00 };
    bool showNoteNumbers = false;
    bool showVelocityBubble = false;

    juce::BubbleMessageComponent bubble { 150 };

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    void drawWhiteNote (int midiNoteNumber, juce::Graphics&, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote (int midiNoteNumber, juce::Graphics&, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour noteFillColour) override;

private:
    void paintOverlay (juce::Graphics&, int midiNoteNumber, juce::Colour defaultColour) const;
    void showVelocityAt (juce::Point<int> position);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiKeyboardWithOverlays)
};
