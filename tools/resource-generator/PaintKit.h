#pragma once

#include "LetteringFont.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Drawing helpers shared by the pictures of the resource generator. */
namespace PaintKit
{
using Rect = juce::Rectangle<float>;

/** Fills a shape with a vertical gradient. */
void fillVertical (juce::Graphics&, const juce::Path&, juce::Colour top, juce::Colour bottom);
void fillVertical (juce::Graphics&, Rect, float cornerSize, juce::Colour top, juce::Colour bottom);

/** Fills a shape with a horizontal gradient. */
void fillHorizontal (juce::Graphics&, const juce::Path&, juce::Colour left, juce::Colour right);

/** A soft shadow under a shape, offset down by dy. */
void shadow (juce::Graphics&, const juce::Path&, float radius, float dy, float opacity = 0.55f);

/** A rounded rectangle as a path. */
juce::Path rounded (Rect, float cornerSize);

/** The card behind each engine picture: a rounded tile lit from the top-left, tinted by accent. */
void engineTile (juce::Graphics&, Rect tile, juce::Colour accent);

/** Glass sheen over the top part of an engine tile, drawn last. */
void tileSheen (juce::Graphics&, Rect tile);

struct KeyColours
{
    juce::Colour natural { 0xfff4f1ea };
    juce::Colour sharp { 0xff1a1a1c };
};

/** A keyboard of whiteKeys naturals starting at C, seen from the front and above. */
void keyboard (juce::Graphics&, Rect, int whiteKeys, KeyColours = {});

/** A round knob with a pointer, angle in radians from straight up. */
void knob (juce::Graphics&, juce::Point<float> centre, float radius, juce::Colour cap, float angle);

/** A lit or dark LED-style pad or button. */
void glowingRect (juce::Graphics&, Rect, float cornerSize, juce::Colour, bool lit);

/** Text in one of the lettering fonts, fitted into the area. */
void text (juce::Graphics&, const juce::String&, Rect, const LetteringFont&, float height, juce::Colour,
           juce::Justification = juce::Justification::centred, float letterSpacing = 0.0f);

/** Erases from image every pixel that drawMask covers, in proportion to its coverage. */
void punchOut (juce::Image& image, const std::function<void (juce::Graphics&)>& drawMask);

/** A stroke with round ends and joins. */
juce::PathStrokeType roundStroke (float width);
} // namespace PaintKit
