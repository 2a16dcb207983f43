/*
 * Gradient fills, shadows and small drawn parts (tiles, keyboards, knobs, lit pads) that the
 * pictures are built from, plus text in the lettering fonts and a pass that erases pixels through
 * a mask. Every helper draws straight into the Graphics it is given and leaves its last colour or
 * gradient set there, so a caller sets its own fill before drawing again. The vertical and
 * horizontal fills lay their gradient over the path's own bounds, so the two colours land on the
 * shape's edges wherever it sits.
 */
#include "PaintKit.h"

namespace PaintKit
{
void fillVertical (juce::Graphics& g, const juce::Path& p, juce::Colour top, juce::Colour bottom)
{
    // The gradient runs from the path's top edge to its bottom edge, so the top colour shows
    // exactly at the shape's top and the bottom colour at its bottom.
    const auto b = p.getBounds();
    g.setGradientFill (juce::ColourGradient::vertical (top, b.getY(), bottom, b.getBottom()));
    g.fillPath (p);
}

void fillVertical (juce::Graphics& g, Rect r, float cornerSize, juce::Colour top, juce::Colour bottom)
{
    fillVertical (g, rounded (r, cornerSize), top, bottom);
}

void fillHorizontal (juce::Graphics& g, const juce::Path& p, juce::Colour left, juce::Colour right)
{
    const auto b = p.getBounds();
    g.setGradientFill (juce::ColourGradient::horizontal (left, b.getX(), right, b.getRight()));
    g.fillPath (p);
}

void shadow (juce::Graphics& g, const juce::Path& p, float radius, float dy, float opacity)
{
    // DropShadow takes whole pixels, so the radius and the offset are rounded: a radius of 2.6
    // becomes 3.
    juce::DropShadow (juce::Colours::black.withAlpha (opacity), juce::roundToInt (radius),
                      { 0, juce::roundToInt (dy) })
        .drawForPath (g, p);
}

juce::Path rounded (Rect r, float cornerSize)
{
    juce::Path p;
    p.addRoundedRectangle (r, cornerSize);
    return p;
}

void engineTile (juce::Graphics& g, Rect tile, juce::Colour accent)
{
    // The corner is 16% of the width: a 100-wide tile gets corners of radius 16.
    const auto corner = tile.getWidth() * 0.16f;
    const auto shape = rounded (tile, corner);

    // An opaque base goes down first, so the translucent start of the gradient above it does not
    // let the background through.
    g.setColour (juce::Colour (0xff0d0e10));
    g.fillPath (shape);

    // The gradient is radial, centred 30% across and 20% down, and its radius reaches the
    // bottom-right corner, where it fades to the same near-black as the base; at 0.55 of the way
    // out it passes the accent at 35% brightness.
    juce::ColourGradient light (accent.withMultipliedBrightness (0.95f).withAlpha (0.95f), tile.getX() + tile.getWidth() * 0.3f,
                                tile.getY() + tile.getHeight() * 0.2f, juce::Colour (0xff0d0e10),
                                tile.getRight(), tile.getBottom(), true);
    light.addColour (0.55, accent.withMultipliedBrightness (0.35f));
    g.setGradientFill (light);
    g.fillPath (shape);

    // Rim: bright at the top edge, dark at the bottom, as if lit from above.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (0.35f), tile.getY(),
                                                       juce::Colours::black.withAlpha (0.5f), tile.getBottom()));
    // Inset by half a pixel, the 1-pixel stroke lies wholly inside the tile; the corner shrinks by
    // the same half pixel to stay concentric with the fill.
    g.strokePath (rounded (tile.reduced (0.5f), corner - 0.5f), juce::PathStrokeType (1.0f));
}

void tileSheen (juce::Graphics& g, Rect tile)
{
    const auto corner = tile.getWidth() * 0.16f;
    juce::Path sheen;
    // Only the top two corners are rounded. The sheen covers the top 42% of the tile, inset one
    // pixel, and fades from 12% white to clear.
    sheen.addRoundedRectangle (tile.getX() + 1.0f, tile.getY() + 1.0f, tile.getWidth() - 2.0f, tile.getHeight() * 0.42f,
                               corner - 1.0f, corner - 1.0f, true, true, false, false);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (0.12f), tile.getY(),
                                                       juce::Colours::white.withAlpha (0.0f), tile.getY() + tile.getHeight() * 0.42f));
    g.fillPath (sheen);
}

void keyboard (juce::Graphics& g, Rect r, int whiteKeys, KeyColours colours)
{
    // The naturals share the width evenly. The gap between them is 8% of a key but never under 0.6
    // px, so narrow keyboards still show separate keys: 60 wide with 10 keys gives 6-wide keys and
    // a 0.6 gap.
    const auto keyWidth = r.getWidth() / (float) whiteKeys;
    const auto gap = juce::jmax (0.6f, keyWidth * 0.08f);

    // This dark fill is what shows through the gaps between the naturals.
    g.setColour (juce::Colour (0xff0b0b0c));
    g.fillRect (r);

    for (int i = 0; i < whiteKeys; ++i)
    {
        // Each natural is centred in its slot, with half a gap on either side, and stops half a
        // pixel short of the bottom.
        const Rect key (r.getX() + (float) i * keyWidth + gap * 0.5f, r.getY(), keyWidth - gap, r.getHeight() - 0.5f);
        fillVertical (g, key, keyWidth * 0.12f, colours.natural.withMultipliedBrightness (0.82f), colours.natural);
        g.setColour (colours.natural.withMultipliedBrightness (0.6f));
        // A darker strip at the bottom, 6% of the height but at least 1 pixel, gives the key a
        // front edge.
        g.fillRect (key.withTop (key.getBottom() - juce::jmax (1.0f, r.getHeight() * 0.06f)));
    }

    // Whether a sharp follows each natural, counting from C: none after E and none after B. The i
    // % 7 below repeats the pattern each octave.
    static constexpr bool hasSharpAfter[] = { true, true, false, true, true, true, false };
    const auto sharpWidth = keyWidth * 0.6f;
    const auto sharpHeight = r.getHeight() * 0.6f;

    // The loop stops before the last natural, so no sharp hangs past the keyboard's right edge.
    for (int i = 0; i < whiteKeys - 1; ++i)
    {
        if (! hasSharpAfter[i % 7])
            continue;

        // The sharp is centred on the line between natural i and natural i + 1, and is 60% of a
        // key wide and 60% of the height tall.
        const Rect key (r.getX() + (float) (i + 1) * keyWidth - sharpWidth * 0.5f, r.getY(), sharpWidth, sharpHeight);
        fillVertical (g, key, sharpWidth * 0.15f, colours.sharp.withMultipliedBrightness (1.6f), colours.sharp);
        g.setColour (colours.sharp.brighter (0.6f).withAlpha (0.7f));
        // A highlight strip near the front of the sharp, inset 22% of its width on each side.
        g.fillRect (key.reduced (sharpWidth * 0.22f, 0.0f).withTop (key.getBottom() - sharpHeight * 0.14f).withHeight (sharpHeight * 0.08f));
    }

    // The lid's shadow falls across the top of the keys.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.55f), r.getY(),
                                                       juce::Colours::black.withAlpha (0.0f), r.getY() + r.getHeight() * 0.25f));
    g.fillRect (r.withHeight (r.getHeight() * 0.25f));
}

void knob (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour cap, float angle)
{
    // The body is a square of side 2 × radius centred on centre.
    const auto body = Rect (radius * 2.0f, radius * 2.0f).withCentre (centre);
    juce::Path round;
    round.addEllipse (body);
    // The shadow's blur is half the radius, and it falls a quarter of the radius down.
    shadow (g, round, radius * 0.5f, radius * 0.25f, 0.6f);

    g.setGradientFill (juce::ColourGradient (cap.brighter (0.5f), body.getX(), body.getY(),
                                             cap.darker (0.7f), body.getRight(), body.getBottom(), false));
    g.fillPath (round);

    // Inset by 20% of the radius, the top face leaves a rim of the diagonal body gradient showing
    // around it.
    const auto top = body.reduced (radius * 0.2f);
    g.setGradientFill (juce::ColourGradient::vertical (cap.brighter (0.25f), top.getY(), cap.darker (0.25f), top.getBottom()));
    g.fillEllipse (top);

    // An angle of 0 points straight up, and positive angles turn clockwise because screen y grows
    // downward: π/2 puts the tip 78% of the radius to the right of the centre.
    const auto tip = centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * radius * 0.78f;
    g.setColour (juce::Colours::white.withAlpha (0.9f));
    // The pointer starts 35% of the way out, leaving the centre clear, and is at least 1 px thick.
    g.drawLine ({ centre + (tip - centre) * 0.35f, tip }, juce::jmax (1.0f, radius * 0.18f));
}

void glowingRect (juce::Graphics& g, Rect r, float cornerSize, juce::Colour c, bool lit)
{
    if (lit)
    {
        // The halo reaches a fifth of the pad's height beyond each side and is drawn translucent
        // beneath the pad.
        const auto halo = rounded (r.expanded (r.getHeight() * 0.2f), cornerSize * 1.5f);
        g.setColour (c.withAlpha (0.25f));
        g.fillPath (halo);
        fillVertical (g, r, cornerSize, c.brighter (0.6f), c);
        g.setColour (juce::Colours::white.withAlpha (0.35f));
        // A small white highlight near the top: inset 20% on each axis and 20% of the pad's height
        // tall.
        g.fillRoundedRectangle (r.reduced (r.getWidth() * 0.2f, r.getHeight() * 0.2f).withHeight (r.getHeight() * 0.2f), cornerSize * 0.5f);
    }
    else
    {
        // An unlit pad keeps its hue but is darkened, to 45% brightness at the top and 30% at the
        // bottom.
        fillVertical (g, r, cornerSize, c.withMultipliedBrightness (0.45f), c.withMultipliedBrightness (0.3f));
    }
}

void text (juce::Graphics& g, const juce::String& s, Rect area, const LetteringFont& font, float height, juce::Colour colour,
           juce::Justification justification, float letterSpacing)
{
    // The extra kerning factor spreads the letters by that fraction of the font height; 0 leaves
    // the font's own spacing.
    g.setFont (font.withHeight (height).withExtraKerningFactor (letterSpacing));
    g.setColour (colour);
    // The final false means no ellipsis is added when the text is too wide for the area.
    g.drawText (s, area, justification, false);
}

void punchOut (juce::Image& image, const std::function<void (juce::Graphics&)>& drawMask)
{
    // The mask starts cleared to zero; whatever drawMask paints in white marks the pixels to
    // erase.
    juce::Image mask (juce::Image::SingleChannel, image.getWidth(), image.getHeight(), true);
    {
        // The scope ends the Graphics before the mask's pixels are read.
        juce::Graphics mg (mask);
        mg.setColour (juce::Colours::white);
        drawMask (mg);
    }

    const juce::Image::BitmapData maskData (mask, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            // In a single-channel image, the coverage is read as the alpha of the pixel colour.
            const auto cover = maskData.getPixelColour (x, y).getAlpha();
            if (cover == 0)
                continue;

            const auto c = pixels.getPixelColour (x, y);
            // Only alpha changes, scaled by what the mask leaves uncovered: full cover erases the
            // pixel, and a cover of 128 over an alpha of 255 leaves 255 × 127 / 255 = 127.
            pixels.setPixelColour (x, y, c.withAlpha ((juce::uint8) (c.getAlpha() * (255 - cover) / 255)));
        }
    }
}

juce::PathStrokeType roundStroke (float width)
{
    // Curved joins and rounded end caps.
    return { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}
} // namespace PaintKit
