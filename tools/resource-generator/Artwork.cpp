/*
 * Paints the large raster pictures from JUCE primitives and PaintKit helpers: a brushed dark panel
 * background, the application icon on a rounded plate, and the splash with its emblem, keyboard
 * silhouette and lettering. The three public painters share darkSurface for the base and emblem
 * for the ring-and-wave mark. applicationIcon scales a 1024 design to the requested size.
 * panelBackground fills the given size row by row, while splash uses the size only for its surface
 * and keyboard width and places everything else at fixed coordinates.
 */
#include "Artwork.h"

#include "PaintKit.h"

using namespace PaintKit;
using juce::Colour;
using juce::Path;
using juce::Point;

namespace
{
// The emblem's metal runs from amberLight to amberDeep; amber on its own tints the emblem's glow
// and the panel's top edge.
const Colour amberLight { 0xffffc15a };
const Colour amber { 0xffff8a2a };
const Colour amberDeep { 0xffd9481c };

/** The dark, slightly cool panel surface that the pages sit on. */
void darkSurface (juce::Graphics& g, Rect area)
{
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff1d2024), area.getY(), Colour (0xff0d0e10), area.getBottom()));
    g.fillRect (area);

    // The radial glow's centre lies a quarter of the height above the top edge, and its radius
    // equals the height. On a 400 high area the centre sits at y -100 with radius 400, so only its
    // lower part falls on the area and the top reads lighter.
    juce::ColourGradient glow (Colour (0xff2c323b).withAlpha (0.7f), area.getCentreX(), area.getY() - area.getHeight() * 0.25f,
                               Colour (0xff2c323b).withAlpha (0.0f), area.getCentreX(), area.getY() + area.getHeight() * 0.75f, true);
    g.setGradientFill (glow);
    g.fillRect (area);
}

/** The product emblem: a Q drawn as a ring with a sine wave inside and a tail cut into the ring. */
void emblem (juce::Graphics& g, Point<float> centre, float radius)
{
    // The ring's stroke is centred on ringRadius, so its outer edge falls exactly at radius. With
    // radius 100, ringWidth is 18 and ringRadius is 91.
    const auto ringWidth = radius * 0.18f;
    const auto ringRadius = radius - ringWidth * 0.5f;
    // A unit vector at 45 degrees, each component √2/2, pointing down and right in screen
    // coordinates, which is the direction the tail takes.
    const auto diagonal = Point<float> (1.0f, 1.0f) * juce::MathConstants<float>::sqrt2 * 0.5f;

    // Drawn on a layer of its own so that the gap around the tail shows whatever lies below.
    const auto size = juce::roundToInt (radius * 3.0f);
    const Point<float> mid ((float) size * 0.5f, (float) size * 0.5f);
    juce::Image layer (juce::Image::ARGB, size, size, true);

    Path ring;
    ring.addEllipse (Rect (ringRadius * 2.0f, ringRadius * 2.0f).withCentre (mid));

    Path tail;
    // The tail starts at 0.64 radii, inside the ring's hole (its inner edge is at 0.82), and runs
    // to 1.18, past the outer edge, so it crosses the ring stroke.
    tail.startNewSubPath (mid + diagonal * (radius * 0.64f));
    tail.lineTo (mid + diagonal * (radius * 1.18f));

    // One diagonal gradient, light at the upper left and deep at the lower right, serves both the
    // ring and the tail.
    const juce::ColourGradient metal (amberLight, mid.x - radius, mid.y - radius, amberDeep, mid.x + radius, mid.y + radius, false);
    {
        juce::Graphics lg (layer);
        Path glowShape;
        // The glow is cast from the ring's stroked outline rather than its centre line, so it
        // follows the ring's full width.
        juce::PathStrokeType (ringWidth).createStrokedPath (glowShape, ring);
        juce::DropShadow (amber.withAlpha (0.5f), juce::roundToInt (radius * 0.3f), {}).drawForPath (lg, glowShape);
        lg.setGradientFill (metal);
        lg.strokePath (ring, juce::PathStrokeType (ringWidth));
    }

    // The mask stroke is 1.9 ring widths wide, and the tail is then drawn 1 ring width wide along
    // the same line, so a gap of about 0.45 ring widths stays on each side of it.
    punchOut (layer, [&] (juce::Graphics& mask) { mask.strokePath (tail, roundStroke (ringWidth * 1.9f)); });

    {
        juce::Graphics lg (layer);
        lg.setGradientFill (metal);
        lg.strokePath (tail, roundStroke (ringWidth));

        Path wave;
        const auto halfSpan = ringRadius * 0.62f;
        // 121 points spread across 1.24 ring radii trace one full sine period with an amplitude of
        // 0.3 ring radii. The minus sign puts the first half above the centre, since y grows
        // downward.
        for (int i = 0; i <= 120; ++i)
        {
            const auto t = (float) i / 120.0f;
            const Point<float> p (mid.x - halfSpan + t * halfSpan * 2.0f,
                                  mid.y - std::sin (t * juce::MathConstants<float>::twoPi) * ringRadius * 0.3f);
            if (i == 0)
                wave.startNewSubPath (p);
            else
                wave.lineTo (p);
        }
        // A wide, faint stroke under a thin opaque one gives the wave a soft halo.
        lg.setColour (juce::Colours::white.withAlpha (0.15f));
        lg.strokePath (wave, roundStroke (ringWidth * 0.6f));
        lg.setColour (juce::Colours::white);
        lg.strokePath (wave, roundStroke (ringWidth * 0.26f));
    }

    // Offsets by mid, so the layer's middle lands on the requested centre, rounded to whole
    // pixels.
    g.drawImageAt (layer, juce::roundToInt (centre.x - mid.x), juce::roundToInt (centre.y - mid.y));
}

void keyboardSilhouette (juce::Graphics& g, Rect area, int whiteKeys)
{
    // The overlay fades from opaque panel colour at the top to 20 percent at the bottom, so the
    // keys show mostly at their lower end.
    keyboard (g, area, whiteKeys, { Colour (0xff23262b), Colour (0xff0a0b0c) });
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff0d0e10), area.getY(), Colour (0xff0d0e10).withAlpha (0.2f), area.getBottom()));
    g.fillRect (area);
}
} // namespace

namespace Artwork
{
void panelBackground (juce::Graphics& g, int width, int height)
{
    const auto area = juce::Rectangle<int> (width, height).toFloat();
    darkSurface (g, area);

    // Faint horizontal brushing gives the surface a machined look.
    juce::Random random (1440);
    // The seed is fixed, so every run gives the same rows. Each row takes one random shade: below
    // 0.5 it darkens by up to 6 percent black, and above it lightens by up to 1.75 percent white.
    // A shade of 0.1, for example, gives black at 0.048 alpha.
    for (int y = 0; y < height; ++y)
    {
        const auto shade = random.nextFloat();
        g.setColour (shade < 0.5f ? juce::Colours::black.withAlpha ((0.5f - shade) * 0.12f)
                                  : juce::Colours::white.withAlpha ((shade - 0.5f) * 0.035f));
        g.fillRect (0, y, width, 1);
    }

    // A soft diagonal sheen, as if lit from the upper left.
    juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.0f), 0.0f, 0.0f, juce::Colours::white.withAlpha (0.0f),
                                area.getRight() * 0.6f, area.getBottom(), false);
    // The sheen is transparent at both ends and peaks at 2.5 percent white. It runs from the
    // top-left corner to a point 0.6 widths along the bottom.
    sheen.addColour (0.45, juce::Colours::white.withAlpha (0.025f));
    g.setGradientFill (sheen);
    g.fillRect (area);

    // Darker corners.
    juce::ColourGradient vignette (Colour (0x00000000), area.getCentreX(), area.getCentreY(), Colour (0x66000000), 0.0f, 0.0f, true);
    // The gradient is radial from the centre to the top-left corner, so each corner reaches the
    // full 0x66 alpha, about 40 percent black.
    g.setGradientFill (vignette);
    g.fillRect (area);

    // A thin amber light along the top edge.
    juce::ColourGradient edge (amber.withAlpha (0.0f), 0.0f, 0.0f, amber.withAlpha (0.0f), area.getRight(), 0.0f, false);
    // The light fades in from both ends to 55 percent amber at the middle of a one-pixel row at
    // the top.
    edge.addColour (0.5, amber.withAlpha (0.55f));
    g.setGradientFill (edge);
    g.fillRect (area.withHeight (1.0f));
}

void applicationIcon (juce::Graphics& g, int width, int height)
{
    // Everything below is laid out in a 1024 square; a 256 icon, for example, is drawn at scale
    // 0.25.
    g.addTransform (juce::AffineTransform::scale ((float) width / 1024.0f, (float) height / 1024.0f));
    const Rect plate { 64.0f, 64.0f, 896.0f, 896.0f };
    const auto shape = rounded (plate, 200.0f);

    shadow (g, shape, 40.0f, 18.0f, 0.55f);
    // The clip to the rounded plate is held only while the surface is drawn, so the rim, emblem
    // and sheen that follow are not limited by it.
    g.saveState();
    g.reduceClipRegion (shape);
    darkSurface (g, plate);
    g.restoreState();

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (0.28f), plate.getY(),
                                                       juce::Colours::white.withAlpha (0.02f), plate.getBottom()));
    // The rim is inset by 3, with its corner radius cut from 200 to 197 to match, so the 6 wide
    // stroke covers exactly the outer 6 units of the plate.
    g.strokePath (rounded (plate.reduced (3.0f), 197.0f), juce::PathStrokeType (6.0f));

    // The plate's centre is (512, 512), so the emblem sits at (488, 488) with radius 300.
    emblem (g, plate.getCentre().translated (-24.0f, -24.0f), 300.0f);

    Path sheen;
    // Only the two top corners are rounded. The highlight covers the upper 45 percent of the
    // plate, inset by 6, and fades out downward.
    sheen.addRoundedRectangle (plate.getX() + 6.0f, plate.getY() + 6.0f, plate.getWidth() - 12.0f, plate.getHeight() * 0.45f,
                               194.0f, 194.0f, true, true, false, false);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (0.08f), plate.getY(),
                                                       juce::Colours::white.withAlpha (0.0f), plate.getY() + plate.getHeight() * 0.45f));
    g.fillPath (sheen);
}

void splash (juce::Graphics& g, int width, int height)
{
    const auto area = juce::Rectangle<int> (width, height).toFloat();
    darkSurface (g, area);

    // A radial amber glow of radius 260, centred at (190, 170), close to the emblem at (180, 160).
    juce::ColourGradient warm (amber.withAlpha (0.22f), 190.0f, 170.0f, amber.withAlpha (0.0f), 190.0f + 260.0f, 170.0f, true);
    g.setGradientFill (warm);
    g.fillRect (area);

    // The keyboard overhangs by 10 on each side so its ends stay out of view, and it spans y 318
    // to 400 with 36 white keys.
    keyboardSilhouette (g, { -10.0f, 318.0f, area.getWidth() + 20.0f, 82.0f }, 36);

    emblem (g, { 180.0f, 160.0f }, 100.0f);

    text (g, "QUORIX", { 330.0f, 92.0f, 440.0f, 100.0f }, LetteringFonts::urwGothicBook, 92.0f, juce::Colours::white,
          juce::Justification::centredLeft, 0.06f);
    // The rule runs 420 wide and 2 high under the wordmark, fading from light amber at x 334 to
    // transparent deep amber by x 760.
    g.setGradientFill (juce::ColourGradient::horizontal (amberLight, 334.0f, amberDeep.withAlpha (0.0f), 760.0f));
    g.fillRect (Rect (334.0f, 196.0f, 420.0f, 2.0f));
    text (g, "EDITOR  &  LIBRARIAN", { 334.0f, 206.0f, 440.0f, 30.0f }, LetteringFonts::urwGothicBook, 22.0f,
          Colour (0xffd8dce2), juce::Justification::centredLeft, 0.25f);
}
} // namespace Artwork
