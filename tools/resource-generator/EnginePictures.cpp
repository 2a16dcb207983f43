/*
 * Paints a set of instrument pictures into a juce::Graphics, one public function per picture, each
 * taking the target width and height. Each function opens by constructing a Tile, which scales a
 * 120 x 120 design space to the target size, calls engineTile with the picture's accent colour and
 * clips to the tile's rounded face. When the Tile goes out of scope at the end of the function, it
 * drops the clip and draws tileSheen over the finished picture. In between, each picture is built
 * from the file-local helpers for tubing, wood, chrome, gold, cabinets and legs, together with
 * PaintKit calls such as keyboard, knob and shadow. Shapes are painted in call order, so later
 * ones cover earlier ones, and several pictures rely on that to hide the ends of parts.
 */
#include "EnginePictures.h"

#include "PaintKit.h"

using namespace PaintKit;
using juce::Colour;
using juce::Path;
using juce::Point;

namespace
{
// Side length of the square design space that all coordinates below use; Tile divides the target
// size by it, so a 60 x 60 image gets a scale of 0.5 on both axes.
constexpr float design = 120.0f;
// Inset 2 units on every side of the design space; the clip in Tile is 1 unit further in, with a
// corner radius of 116 * 0.16 = 18.56.
const Rect tileArea { 2.0f, 2.0f, 116.0f, 116.0f };

// Shared wood, chrome and gold palettes, used by the fill helpers below and passed explicitly by
// several pictures.
const Colour woodLight { 0xffb7773f };
const Colour woodDark { 0xff5a3318 };
const Colour chromeLight { 0xfff4f6f8 };
const Colour chromeDark { 0xff5d636b };
const Colour goldLight { 0xfffbe6a2 };
const Colour goldMid { 0xffd6a640 };
const Colour goldDark { 0xff7d5716 };

/** Every picture is drawn on a tile in a 120 x 120 space; this scales that space to the image. */
class Tile
{
public:
    // The scale is added before saveState, so the restore in the destructor removes only the clip
    // and the sheen is still drawn in design units. The clip keeps every later shape inside the
    // tile's rounded face.
    Tile (juce::Graphics& graphics, int width, int height, Colour accent) : g (graphics)
    {
        g.addTransform (juce::AffineTransform::scale ((float) width / design, (float) height / design));
        engineTile (g, tileArea, accent);
        g.saveState();
        g.reduceClipRegion (rounded (tileArea.reduced (1.0f), tileArea.getWidth() * 0.16f));
    }

    // Runs when the picture function returns. The clip is dropped first so that tileSheen covers
    // the whole tile, on top of everything drawn after the constructor.
    ~Tile()
    {
        g.restoreState();
        tileSheen (g, tileArea);
    }

private:
    // Held by reference, so a Tile must not outlive the Graphics it was built on.
    juce::Graphics& g;
};

/** Metal tubing or a rod along a path: a dark stroke with a lighter core. */
void tube (juce::Graphics& g, const Path& p, float width, Colour light, Colour dark)
{
    // Three nested strokes, from wide to narrow, build the rounded look. For width 3 they are 3,
    // 1.8 and 0.66 units: the dark colour, a blend 35 percent of the way to dark, and a nearly
    // opaque light core. Each stroke covers the middle of the one before it, so the order matters.
    g.setColour (dark);
    g.strokePath (p, roundStroke (width));
    g.setColour (light.interpolatedWith (dark, 0.35f));
    g.strokePath (p, roundStroke (width * 0.6f));
    g.setColour (light.withAlpha (0.9f));
    g.strokePath (p, roundStroke (width * 0.22f));
}

void woodGrain (juce::Graphics& g, Rect r, int lines, float alpha)
{
    // Seeding from the line count makes the grain depend only on that count, so the same panel
    // height gives the same pattern on every render.
    juce::Random random (lines * 7919);
    g.setColour (Colour (0xff2a1608).withAlpha (alpha));

    for (int i = 0; i < lines; ++i)
    {
        // Lines sit at the centres of equal bands. With height 90 and 30 lines, the bands are 3
        // units tall and the first line is at top + 1.5.
        const auto y = r.getY() + r.getHeight() * ((float) i + 0.5f) / (float) lines;
        Path grain;
        grain.startNewSubPath (r.getX(), y);
        // Only the two control points get random offsets, within plus or minus 1.25 units. The end
        // points stay exactly on y, so each line starts and ends level and wobbles only in
        // between.
        grain.cubicTo (r.getX() + r.getWidth() * 0.3f, y + (random.nextFloat() - 0.5f) * 2.5f,
                       r.getX() + r.getWidth() * 0.7f, y + (random.nextFloat() - 0.5f) * 2.5f, r.getRight(), y);
        g.strokePath (grain, juce::PathStrokeType (0.5f));
    }
}

void fillWood (juce::Graphics& g, Rect r, float corner, Colour light = woodLight, Colour dark = woodDark)
{
    // The gradient is painted first. The grain is then drawn inside a clip to the same rounded
    // shape so it does not cross the corners, and restoreState drops that clip again.
    fillVertical (g, r, corner, light, dark);
    g.saveState();
    g.reduceClipRegion (rounded (r, corner));
    // One grain line per 3 units of height, never fewer than 3. A 90-unit panel gets 30 lines, a
    // 14-unit shelf gets 4 (4.67 truncated) and an 8-unit strip gets 3.
    woodGrain (g, r, juce::jmax (3, (int) (r.getHeight() / 3.0f)), 0.35f);
    g.restoreState();
}

void fillChrome (juce::Graphics& g, const Path& p)
{
    const auto b = p.getBounds();
    // The gradient runs from the top to the bottom of the path's bounds. It goes from dark,
    // through a bright band at 30 percent and a mid grey at 55 percent, to a darker shade at the
    // bottom, so any shape reads as polished metal wherever it sits.
    juce::ColourGradient grad (chromeDark, b.getX(), b.getY(), chromeDark.darker (0.3f), b.getX(), b.getBottom(), false);
    grad.addColour (0.3, chromeLight);
    grad.addColour (0.55, Colour (0xffb8bec6));
    g.setGradientFill (grad);
    g.fillPath (p);
}

void fillGold (juce::Graphics& g, const Path& p, bool horizontalLight = false)
{
    const auto b = p.getBounds();
    // With horizontalLight the gradient runs left to right, dark at both edges with the bright
    // band at 40 percent; this suits upright cylinders such as the harp column and the valve
    // casings. Otherwise it runs top to bottom, from mid gold to dark, with the bright band at 20
    // percent.
    auto grad = horizontalLight ? juce::ColourGradient (goldDark, b.getX(), b.getY(), goldDark, b.getRight(), b.getY(), false)
                                : juce::ColourGradient (goldMid, b.getX(), b.getY(), goldDark, b.getX(), b.getBottom(), false);
    grad.addColour (horizontalLight ? 0.4 : 0.2, goldLight);
    grad.addColour (horizontalLight ? 0.7 : 0.6, goldMid);
    g.setGradientFill (grad);
    g.fillPath (p);
}

/** The cabinet front under a keyboard, with a soft shadow on the tile. */
Path cabinet (juce::Graphics& g, Rect r, float corner, Colour top, Colour bottom)
{
    // The shadow is drawn before the fill so the body covers it. The shape is returned so callers
    // can clip to it, as tinePiano does for its speckle texture.
    const auto shape = rounded (r, corner);
    shadow (g, shape, 6.0f, 4.0f);
    fillVertical (g, shape, top, bottom);
    return shape;
}

void legs (juce::Graphics& g, float leftX, float rightX, float top, float bottom, float spread)
{
    // Each leg runs from its top point outward by spread at the bottom: the left leg leans left
    // and the right leg right. A spread of 0, as clavi passes, gives upright legs.
    Path left, right;
    left.startNewSubPath (leftX, top);
    left.lineTo (leftX - spread, bottom);
    right.startNewSubPath (rightX, top);
    right.lineTo (rightX + spread, bottom);
    tube (g, left, 3.0f, chromeLight, chromeDark);
    tube (g, right, 3.0f, chromeLight, chromeDark);
}
} // namespace

namespace EnginePictures
{
void tonewheelOrgan (juce::Graphics& g, int width, int height)
{
    // Declared first so it is destroyed last. Its scale and clip cover every shape below, and the
    // sheen lands over the finished picture.
    const Tile tile (g, width, height, Colour (0xff8a3b1e));

    // cabinet supplies the shadow; fillWood then repaints the same rectangle with the wood
    // gradient and grain, covering cabinet's own fill.
    cabinet (g, { 10.0f, 16.0f, 100.0f, 90.0f }, 6.0f, woodLight, woodDark);
    fillWood (g, { 10.0f, 16.0f, 100.0f, 90.0f }, 6.0f);

    // Drawbar housing and the nine bars, pulled out to a typical registration.
    fillVertical (g, { 17.0f, 22.0f, 86.0f, 8.0f }, 2.0f, Colour (0xff2b2b2e), Colour (0xff0e0e10));
    // How far each of the nine rods reaches below the housing, in design units. Index i also picks
    // heads[i] and the bar at x = 22 + 9.3 i, so the ninth bar sits at 96.4.
    static constexpr float pulled[] = { 16.0f, 12.0f, 22.0f, 8.0f, 4.0f, 14.0f, 3.0f, 2.0f, 10.0f };
    const Colour heads[] = { Colour (0xff5b2f17), Colour (0xff5b2f17), Colour (0xfff2eee4), Colour (0xfff2eee4),
                             Colour (0xff151517), Colour (0xfff2eee4), Colour (0xff151517), Colour (0xff151517),
                             Colour (0xfff2eee4) };

    for (int i = 0; i < 9; ++i)
    {
        // Rods start at y 28, inside the housing that ends at y 30. So bar 2, with pulled 22, has
        // its head hanging from y 50 to 63.
        const auto x = 22.0f + (float) i * 9.3f;
        const auto rodBottom = 28.0f + pulled[i];
        g.setGradientFill (juce::ColourGradient::horizontal (chromeDark, x - 1.3f, chromeLight, x + 1.3f));
        g.fillRect (Rect (x - 1.3f, 28.0f, 2.6f, pulled[i]));

        const Rect head (x - 3.8f, rodBottom, 7.6f, 13.0f);
        const auto headShape = rounded (head, 1.6f);
        shadow (g, headShape, 2.0f, 1.5f, 0.6f);
        fillVertical (g, headShape, heads[i].brighter (0.35f), heads[i].darker (0.25f));
        // The marking lines take a dark colour on heads with perceived brightness above 0.5 and a
        // light colour otherwise, so they stay visible on every head.
        g.setColour (heads[i].getPerceivedBrightness() > 0.5f ? Colour (0xff3a3a3a) : Colour (0xffd8d2c4));
        g.fillRect (head.reduced (2.0f, 0.0f).withY (head.getY() + 3.0f).withHeight (0.8f));
        g.fillRect (head.reduced (2.0f, 0.0f).withY (head.getY() + 5.5f).withHeight (0.8f));
    }

    // Two manuals, the upper one set back.
    fillVertical (g, { 14.0f, 62.0f, 92.0f, 3.0f }, 0.5f, Colour (0xff1b1b1d), Colour (0xff050505));
    // The upper manual is narrower (88 against 92 units) and higher than the lower one at y 83.
    // Each manual is preceded by its own dark strip.
    keyboard (g, { 16.0f, 65.0f, 88.0f, 14.0f }, 15);
    fillVertical (g, { 13.0f, 80.0f, 94.0f, 3.0f }, 0.5f, Colour (0xff1b1b1d), Colour (0xff050505));
    keyboard (g, { 14.0f, 83.0f, 92.0f, 16.0f }, 15);
}

void comboOrganF (juce::Graphics& g, int width, int height)
{
    const Tile tile (g, width, height, Colour (0xffb3262c));

    // The legs are drawn before the cabinet, so the body, which reaches y 82, covers their tops at
    // y 80.
    legs (g, 24.0f, 96.0f, 80.0f, 112.0f, 6.0f);

    const Rect body (10.0f, 30.0f, 100.0f, 52.0f);
    cabinet (g, body, 5.0f, Colour (0xffe2353b), Colour (0xff7e1216));

    // Glossy red top panel with a chrome trim.
    fillVertical (g, { 12.0f, 32.0f, 96.0f, 22.0f }, 4.0f, Colour (0xffff5a5e), Colour (0xffb81d23));
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    g.fillRoundedRectangle ({ 16.0f, 33.5f, 88.0f, 3.0f }, 1.5f);
    // fillChrome takes a Path, hence the rounded call even for this thin trim.
    fillChrome (g, rounded ({ 10.0f, 54.0f, 100.0f, 3.5f }, 1.0f));

    // The voice tabs: rockers in white, black and grey.
    const Colour tabs[] = { Colour (0xfff5f2ea), Colour (0xfff5f2ea), Colour (0xff1a1a1c), Colour (0xff1a1a1c),
                            Colour (0xfff5f2ea), Colour (0xff8a8d92), Colour (0xff8a8d92), Colour (0xfff5f2ea),
                            Colour (0xff1a1a1c), Colour (0xfff5f2ea) };
    for (int i = 0; i < 10; ++i)
    {
        const Rect tab (17.0f + (float) i * 8.8f, 39.0f, 6.6f, 12.0f);
        const auto shape = rounded (tab, 1.5f);
        shadow (g, shape, 2.0f, 1.5f, 0.5f);
        // Every third tab starting at index 1 (tabs 1, 4 and 7) is shown pressed by swapping the
        // gradient, darker at the top and lighter at the bottom.
        const auto down = i % 3 == 1;
        fillVertical (g, shape, down ? tabs[i].darker (0.3f) : tabs[i].brighter (0.3f),
                      down ? tabs[i].brighter (0.1f) : tabs[i].darker (0.35f));
    }

    // The keys span y 58 to 80, over the lower part of the body and the chrome trim's lower edge.
    keyboard (g, { 13.0f, 58.0f, 94.0f, 22.0f }, 15);
}

void comboOrganV (juce::Graphics& g, int width, int height)
{
    const Tile tile (g, width, height, Colour (0xffc8561a));

    // Chrome Z-stand under each end, on rubber feet.
    for (auto x : { 20.0f, 78.0f })
    {
        // Each Z runs along the top at y 74 from x to x + 20, diagonally down to x + 2 at y 105,
        // then along the floor to x + 22. The 6-wide feet at x - 1 and x + 19 are centred on the
        // floor run's two ends.
        Path z;
        z.startNewSubPath (x, 74.0f);
        z.lineTo (x + 20.0f, 74.0f);
        z.lineTo (x + 2.0f, 105.0f);
        z.lineTo (x + 22.0f, 105.0f);
        tube (g, z, 4.2f, chromeLight, chromeDark);
        g.setColour (Colour (0xff0c0c0d));
        g.fillRoundedRectangle (x - 1.0f, 105.5f, 6.0f, 3.0f, 1.2f);
        g.fillRoundedRectangle (x + 19.0f, 105.5f, 6.0f, 3.0f, 1.2f);
    }

    const Rect body (10.0f, 30.0f, 100.0f, 46.0f);
    // The stands come first, so this body, spanning y 30 to 76, hides their top runs at y 74.
    cabinet (g, body, 4.0f, Colour (0xff2b2b2e), Colour (0xff121214));

    // Vivid lid with a white piping.
    fillVertical (g, { 10.0f, 28.0f, 100.0f, 16.0f }, 4.0f, Colour (0xffff8a3c), Colour (0xffc9410e));
    // The lid from y 28 to 44 rises 2 units above the body. A translucent highlight near its top
    // and an opaque line at y 43 finish it.
    g.setColour (juce::Colours::white.withAlpha (0.3f));
    g.fillRoundedRectangle ({ 14.0f, 29.5f, 92.0f, 2.5f }, 1.2f);
    g.setColour (Colour (0xffefe6d6));
    g.fillRect (Rect (10.0f, 43.0f, 100.0f, 1.2f));

    // Reverse-coloured keys: dark naturals, light sharps.
    keyboard (g, { 14.0f, 46.0f, 92.0f, 24.0f }, 15, { Colour (0xff2e2c2a), Colour (0xfff2eee6) });
    // The chrome rail runs directly under the keys, from y 70 to 74.
    fillChrome (g, rounded ({ 10.0f, 70.0f, 100.0f, 4.0f }, 1.0f));
}

void stringMachine (juce::Graphics& g, int width, int height)
{
    const Tile tile (g, width, height, Colour (0xffa36418));

    // The outline is built in its own coordinates, centred on x = 0, from y 0 at the top to y 70
    // at the bottom. The right half is traced first and mirrored exactly for the left, and the
    // f-holes, neck and strings below use the same local space.
    Path body;
    body.startNewSubPath (0.0f, 0.0f);
    body.cubicTo (8.0f, 0.0f, 17.0f, 4.0f, 17.0f, 14.0f);
    body.cubicTo (17.0f, 20.0f, 17.0f, 24.0f, 14.0f, 26.0f);
    body.quadraticTo (10.0f, 28.0f, 11.0f, 34.0f);
    body.quadraticTo (10.0f, 40.0f, 15.0f, 42.0f);
    body.cubicTo (20.0f, 44.0f, 21.0f, 50.0f, 20.0f, 56.0f);
    body.cubicTo (19.0f, 66.0f, 10.0f, 70.0f, 0.0f, 70.0f);
    body.cubicTo (-10.0f, 70.0f, -19.0f, 66.0f, -20.0f, 56.0f);
    body.cubicTo (-21.0f, 50.0f, -20.0f, 44.0f, -15.0f, 42.0f);
    body.quadraticTo (-10.0f, 40.0f, -11.0f, 34.0f);
    body.quadraticTo (-10.0f, 28.0f, -14.0f, 26.0f);
    body.cubicTo (-17.0f, 24.0f, -17.0f, 20.0f, -17.0f, 14.0f);
    body.cubicTo (-17.0f, 4.0f, -8.0f, 0.0f, 0.0f, 0.0f);
    body.closeSubPath();

    // The steps apply left to right: lift by 16, rotate 0.62 radians, scale to 0.95, then move the
    // origin to (60, 62). So the local point (0, 16) lands at tile point (60, 62), near the middle
    // of the drawing's span from y -40 at the scroll to y 70 at the tail.
    const auto place = juce::AffineTransform::translation (0.0f, -16.0f).rotated (0.62f).scaled (0.95f).translated (60.0f, 62.0f);
    g.saveState();

    // The shadow gets a transformed copy of the outline and is drawn before addTransform, so its
    // offsets apply in the tile's own axes rather than rotating with the body.
    shadow (g, [&] { auto p = body; p.applyTransform (place); return p; }(), 6.0f, 4.0f, 0.7f);
    g.addTransform (place);

    // The final true makes this gradient radial, centred at (-6, 40) in local space and reaching
    // the dark colour at (22, 64).
    juce::ColourGradient varnish (Colour (0xffe39a3c), -6.0f, 40.0f, Colour (0xff5c1d08), 22.0f, 64.0f, true);
    varnish.addColour (0.6, Colour (0xffa9511a));
    g.setGradientFill (varnish);
    g.fillPath (body);
    g.setColour (Colour (0xff2a0f04));
    g.strokePath (body, juce::PathStrokeType (1.4f));
    g.setColour (Colour (0xfff2c27a).withAlpha (0.5f));
    // A thin light stroke of the outline, shrunk to 93 percent and moved 2.5 units down, gives an
    // inner edge highlight.
    g.strokePath (body, juce::PathStrokeType (0.5f), juce::AffineTransform::scale (0.93f).translated (0.0f, 2.5f));

    // f-holes
    for (auto side : { -1.0f, 1.0f })
    {
        // side is -1 or 1, so the same code draws the left hole and its mirror on the right, each
        // a curve with a dot at both ends.
        Path f;
        f.startNewSubPath (side * 8.0f, 37.0f);
        f.cubicTo (side * 12.0f, 41.0f, side * 6.0f, 48.0f, side * 10.0f, 53.0f);
        g.setColour (Colour (0xff1c0a03));
        g.strokePath (f, roundStroke (1.3f));
        g.fillEllipse (side * 8.0f - 1.1f, 35.9f, 2.2f, 2.2f);
        g.fillEllipse (side * 10.0f - 1.1f, 52.0f, 2.2f, 2.2f);
    }

    // Neck, pegbox and scroll.
    fillHorizontal (g, rounded ({ -3.2f, -31.0f, 6.4f, 34.0f }, 1.5f), Colour (0xff7a3410), Colour (0xffc9793a));
    g.setColour (Colour (0xff6b2c0d));
    g.fillEllipse (-5.0f, -40.0f, 10.0f, 10.0f);
    g.setColour (Colour (0xffd28a46));
    // The arc covers 0.5 to 5.5 radians, leaving a gap of about 1.28 radians around the top of the
    // circle.
    g.strokePath ([] { Path s; s.addCentredArc (0.0f, -35.0f, 3.0f, 3.0f, 0.0f, 0.5f, 5.5f, true); return s; }(),
                  juce::PathStrokeType (1.2f));
    for (auto side : { -1.0f, 1.0f })
    {
        g.setColour (Colour (0xff1a0c05));
        // Pegs are 4 units wide, at x 3 on the right and x -7 on the left, so both sit 3 units
        // from the centre line.
        g.fillRoundedRectangle (side > 0 ? 3.0f : -7.0f, -27.0f, 4.0f, 1.8f, 0.8f);
        g.fillRoundedRectangle (side > 0 ? 3.0f : -7.0f, -22.0f, 4.0f, 1.8f, 0.8f);
    }

    // The fingerboard is drawn over the neck. It widens from 4.8 units at y -27 to 8.4 at y 34, on
    // top of the body.
    Path board;
    board.startNewSubPath (-2.4f, -27.0f);
    board.lineTo (2.4f, -27.0f);
    board.lineTo (4.2f, 34.0f);
    board.lineTo (-4.2f, 34.0f);
    board.closeSubPath();
    fillHorizontal (g, board, Colour (0xff0c0c0c), Colour (0xff2d2d2f));

    // Tailpiece and bridge.
    Path tail;
    tail.startNewSubPath (-4.5f, 51.0f);
    tail.lineTo (4.5f, 51.0f);
    tail.lineTo (3.0f, 67.0f);
    tail.lineTo (-3.0f, 67.0f);
    tail.closeSubPath();
    fillHorizontal (g, tail, Colour (0xff101010), Colour (0xff3a3a3c));
    g.setColour (Colour (0xfff0dcb4));
    g.fillRoundedRectangle (-7.0f, 44.5f, 14.0f, 2.0f, 0.8f);

    // The strings come last so they lie over the fingerboard, bridge and tailpiece.
    g.setColour (Colour (0xfff5f0e6).withAlpha (0.85f));
    for (int s = 0; s < 4; ++s)
    {
        // t takes the values -1, -1/3, 1/3 and 1, spreading the four strings symmetrically. The
        // outer strings are 3.6 units apart at y -27, 9.6 at the bridge (y 45) and 6.4 at the
        // tailpiece (y 52).
        const auto t = ((float) s - 1.5f) / 1.5f;
        g.drawLine (t * 1.8f, -27.0f, t * 4.8f, 45.0f, 0.45f);
        g.drawLine (t * 4.8f, 45.0f, t * 3.2f, 52.0f, 0.45f);
    }

    // Undoes the placement transform; the Tile's scale and clip stay in force until its
    // destructor.
    g.restoreState();
}

void pipeOrgan (juce::Graphics& g, int width, int height)
{
    const Tile tile (g, width, height, Colour (0xff3b3f86));

    // Case with an arched crown.
    Path casing;
    // The case rises straight from the bottom corners to y 34, then closes with two quadratic arcs
    // that meet at (60, 8).
    casing.startNewSubPath (12.0f, 108.0f);
    casing.lineTo (12.0f, 34.0f);
    casing.quadraticTo (12.0f, 10.0f, 60.0f, 8.0f);
    casing.quadraticTo (108.0f, 10.0f, 108.0f, 34.0f);
    casing.lineTo (108.0f, 108.0f);
    casing.closeSubPath();
    shadow (g, casing, 6.0f, 4.0f);
    fillVertical (g, casing, Colour (0xff7b4a26), Colour (0xff3a1f0d));
    g.setColour (goldMid.withAlpha (0.9f));
    g.strokePath (casing, juce::PathStrokeType (1.2f));

    auto recess = casing;
    // Scaling about (60, 108) keeps the bottom edge fixed and pulls the rest inward. The crown
    // moves from y 8 to 108 - 100 * 0.9 = 18, and the left side from x 12 to 60 - 48 * 0.86 =
    // 18.72.
    recess.applyTransform (juce::AffineTransform::scale (0.86f, 0.9f, 60.0f, 108.0f));
    fillVertical (g, recess, Colour (0xff140c08), Colour (0xff2a1a10));

    // Façade pipes, the longest in the middle.
    constexpr int count = 11;
    const auto pipeWidth = 6.6f;
    for (int i = 0; i < count; ++i)
    {
        // Pipe centres are spaced 7.4 apart around x 60, and half the width is subtracted to get
        // each left edge. Pipe 0 starts at 60 - 5 * 7.4 - 3.3 = 19.7 and pipe 10 at 93.7.
        const auto x = 60.0f + ((float) i - (float) (count - 1) * 0.5f) * 7.4f - pipeWidth * 0.5f;
        // The 5.0 is the middle index for count 11, so the middle pipe tops out at y 22 and the
        // outer ones at 22 + 5 * 5.6 = 50. Changing count means changing this value as well.
        const auto top = 22.0f + std::abs ((float) i - 5.0f) * 5.6f;
        const auto mouth = 76.0f;

        juce::ColourGradient metal (Colour (0xff55524c), x, 0.0f, Colour (0xff3c3a35), x + pipeWidth, 0.0f, false);
        metal.addColour (0.35, Colour (0xfff7f3e8));
        metal.addColour (0.6, Colour (0xffb4afa3));

        Path pipe;
        // The body extends 4 units past the mouth to y 80. There the foot starts, tapering from
        // the full width to the middle 24 percent at y 94, where the console shelf begins.
        pipe.addRoundedRectangle (x, top, pipeWidth, mouth - top + 4.0f, 1.0f);
        Path foot;
        foot.startNewSubPath (x, mouth + 4.0f);
        foot.lineTo (x + pipeWidth, mouth + 4.0f);
        foot.lineTo (x + pipeWidth * 0.62f, 94.0f);
        foot.lineTo (x + pipeWidth * 0.38f, 94.0f);
        foot.closeSubPath();
        pipe.addPath (foot);

        g.setGradientFill (metal);
        g.fillPath (pipe);

        // The mouth is a dark arch rising from 2 units below the mouth line to above it, painted
        // over the pipe's gradient.
        Path lip;
        lip.startNewSubPath (x + 1.2f, mouth + 2.0f);
        lip.lineTo (x + 1.2f, mouth - 2.0f);
        lip.quadraticTo (x + pipeWidth * 0.5f, mouth - 5.0f, x + pipeWidth - 1.2f, mouth - 2.0f);
        lip.lineTo (x + pipeWidth - 1.2f, mouth + 2.0f);
        lip.closeSubPath();
        g.setColour (Colour (0xff1b1917));
        g.fillPath (lip);
    }

    // Console shelf with a small manual.
    fillWood (g, { 12.0f, 94.0f, 96.0f, 14.0f }, 2.0f);
    keyboard (g, { 24.0f, 97.0f, 72.0f, 8.0f }, 14);
}

void orchestra (juce::Graphics& g, int width, int height)
{
    const Tile tile (g, width, height, Colour (0xff7a1f3d));

    // A concert harp: column on the left, soundbox on the diagonal, the neck curving over the top.
    const Point<float> neckStart { 30.0f, 24.0f }, neckC1 { 50.0f, 2.0f }, neckC2 { 74.0f, 46.0f }, neckEnd { 96.0f, 26.0f };
    // Evaluates the cubic Bezier at t with the Bernstein weights: t = 0 gives neckStart and t = 1
    // gives neckEnd. The control x values 30, 50, 74 and 96 increase, so x grows steadily with t,
    // which the string search relies on.
    const auto neckAt = [&] (float t)
    {
        const auto u = 1.0f - t;
        return neckStart * (u * u * u) + neckC1 * (3.0f * u * u * t) + neckC2 * (3.0f * u * t * t) + neckEnd * (t * t * t);
    };
    const Point<float> boxTop { 94.0f, 32.0f }, boxBottom { 40.0f, 102.0f };

    Path neck;
    neck.startNewSubPath (neckStart);
    neck.cubicTo (neckC1, neckC2, neckEnd);

    Path soundbox;
    soundbox.startNewSubPath (boxTop.translated (-3.0f, -2.0f));
    soundbox.lineTo (boxTop.translated (4.0f, 2.0f));
    soundbox.lineTo (boxBottom.translated (9.0f, 5.0f));
    soundbox.lineTo (boxBottom.translated (-8.0f, -3.0f));
    soundbox.closeSubPath();

    Path column;
    column.addRoundedRectangle (26.0f, 22.0f, 8.0f, 82.0f, 2.0f);

    // The soundbox and column share a single shadow call; the neck, drawn later with tube, gets
    // none.
    Path all;
    all.addPath (soundbox);
    all.addPath (column);
    shadow (g, all, 6.0f, 4.0f, 0.7f);

    // Strings between neck and soundbox; C strings red, F strings dark blue.
    for (int s = 0; s < 16; ++s)
    {
        // Sixteen strings, 3.5 apart from x 38 to 90.5, all inside the neck's x range, which ends
        // at 96.
        const auto x = 38.0f + (float) s * 3.5f;
        // Steps t by 0.002, at most 500 times, until the curve reaches the string's x. The top is
        // then set 2.5 below the curve so the string starts under the 6-unit neck stroke.
        float t = 0.0f;
        while (t < 1.0f && neckAt (t).x < x)
            t += 0.002f;
        const auto top = neckAt (t).y + 2.5f;
        // The bottom is where the line from boxTop to boxBottom crosses x. For x = 40 this gives
        // 32 + 54 * 70 / 54 = 102, boxBottom's y; for x = 94 it gives 32.
        const auto bottom = boxTop.y + (boxTop.x - x) * (boxBottom.y - boxTop.y) / (boxTop.x - boxBottom.x);
        // s % 7 picks strings 0, 7 and 14 for the first colour and strings 3 and 10 for the
        // second; all others use the plain colour.
        const auto colour = s % 7 == 0 ? Colour (0xffe5393a) : s % 7 == 3 ? Colour (0xff3a5fd0) : Colour (0xfff3ead6);
        g.setColour (colour);
        g.drawLine (x, top, x, bottom, 0.7f);
    }

    // The strings are drawn before the soundbox and neck, so both cover the string ends.
    juce::ColourGradient maple (Colour (0xffc0652c), boxBottom.x, boxBottom.y, Colour (0xff6a2a0c), boxTop.x, boxTop.y, false);
    maple.addColour (0.5, Colour (0xffe08a45));
    g.setGradientFill (maple);
    g.fillPath (soundbox);
    g.setColour (goldMid);
    g.strokePath (soundbox, juce::PathStrokeType (1.0f));
    g.setColour (Colour (0xff3a1406).withAlpha (0.7f));
    for (int hole = 0; hole < 3; ++hole)
    {
        // The holes sit 25, 45 and 65 percent of the way from boxBottom to boxTop.
        const auto p = boxBottom + (boxTop - boxBottom) * (0.25f + 0.2f * (float) hole);
        g.fillEllipse (p.x - 1.5f, p.y - 2.2f, 3.0f, 4.4f);
    }

    // The neck goes over the strings' upper ends, and the two ellipses after it finish the neck at
    // neckEnd.
    tube (g, neck, 6.0f, goldLight, goldDark);
    g.setColour (goldDark);
    g.fillEllipse (neckEnd.x - 1.0f, neckEnd.y - 5.0f, 8.0f, 8.0f);
    g.setColour (goldLight);
    g.fillEllipse (neckEnd.x + 0.5f, neckEnd.y - 3.5f, 5.0f, 5.0f);

    // The column uses the left-to-right gold for a rounded look; the crown and pedestal use the
    // top-to-bottom gradient.
    fillGold (g, column, true);
    // Crown and pedestal.
    fillGold (g, rounded ({ 22.0f, 16.0f, 16.0f, 9.0f }, 3.0f));
    fillGold (g, rounded ({ 20.0f, 100.0f, 36.0f, 8.0f }, 2.5f));
    g.setColour (goldDark);
    // Four bands 2.5 apart, from y 30 to 37.5, just below the crown.
    for (int ring = 0; ring < 4; ++ring)
        g.fillRect (Rect (26.0f, 30.0f + (float) ring * 2.5f, 8.0f, 0.8f));
}

void tinePiano (juce::Graphics& g, int width, int height)
{
    const Tile tile (g, width, height, Colour (0xff2c5a86));

    // The case is drawn after the legs and reaches y 88, covering their tops at y 84.
    legs (g, 22.0f, 98.0f, 84.0f, 112.0f, 3.0f);

    // Black tolex case with rounded ends.
    const auto lid = cabinet (g, { 8.0f, 26.0f, 104.0f, 62.0f }, 12.0f, Colour (0xff2c2c2f), Colour (0xff0b0b0c));
    // The returned outline is reused as a clip so the speckles stay inside the rounded case.
    g.saveState();
    g.reduceClipRegion (lid);
    // The fixed seed gives the same 900 speckles on every render. Each speckle is 0.8 units with
    // alpha up to 0.06, scattered over the case's 104 x 62 bounds and trimmed by the clip.
    juce::Random random (7);
    for (int i = 0; i < 900; ++i)
    {
        g.setColour (juce::Colours::white.withAlpha (random.nextFloat() * 0.06f));
        g.fillRect (Rect (8.0f + random.nextFloat() * 104.0f, 26.0f + random.nextFloat() * 62.0f, 0.8f, 0.8f));
    }
    g.restoreState();
    // Drawn after restoreState, 1 unit inside the case with a smaller radius, as an unclipped edge
    // highlight.
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.strokePath (rounded ({ 9.0f, 27.0f, 102.0f, 60.0f }, 11.0f), juce::PathStrokeType (0.8f));

    // Brushed-steel name rail with a small badge.
    fillChrome (g, rounded ({ 10.0f, 46.0f, 100.0f, 7.0f }, 1.5f));
    g.setColour (Colour (0xffc0262c));
    // The badge is centred on the rail, from x 50 to 70 around the tile centre.
    g.fillRoundedRectangle (50.0f, 47.5f, 20.0f, 4.0f, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.9f));
    g.fillRect (Rect (53.0f, 49.2f, 14.0f, 0.7f));

    keyboard (g, { 14.0f, 54.0f, 92.0f, 24.0f }, 15);
    fillVertical (g, { 10.0f, 78.0f, 100.0f, 8.0f }, 3.0f, Colour (0xff1c1c1e), Colour (0xff050505));
}

void reedPiano (juce::Graphics& g, int width, int height)
{
    const Tile tile (g, width, height, Colour (0xff1f7468));

    // The legs are plain strokes drawn first; the front strip at y 82 to 88 later covers their
    // tops at y 84.
    for (auto x : { 24.0f, 96.0f })
    {
        Path leg;
        leg.startNewSubPath (x, 84.0f);
        leg.lineTo (x, 110.0f);
        g.setColour (Colour (0xff141414));
        g.strokePath (leg, roundStroke (4.0f));
    }

    // Cream lid, narrower at the back.
    Path lid;
    // The lid is 76 units wide along the top (22 to 98) and 104 along its bottom edge (8 to 112),
    // with rounded top corners.
    lid.startNewSubPath (22.0f, 24.0f);
    lid.lineTo (98.0f, 24.0f);
    lid.quadraticTo (104.0f, 24.0f, 106.0f, 30.0f);
    lid.lineTo (112.0f, 58.0f);
    lid.lineTo (8.0f, 58.0f);
    lid.lineTo (14.0f, 30.0f);
    lid.quadraticTo (16.0f, 24.0f, 22.0f, 24.0f);
    lid.closeSubPath();
    shadow (g, lid, 6.0f, 4.0f);
    fillVertical (g, lid, Colour (0xfff7efdc), Colour (0xffcbbd9c));
    g.setColour (juce::Colours::white.withAlpha (0.6f));
    g.drawLine (24.0f, 25.5f, 96.0f, 25.5f, 1.0f);

    // Speaker grilles in the lid.
    for (auto cx : { 30.0f, 90.0f })
    {
        g.setColour (Colour (0xff8f8168));
        // Each grille is a ring of radius 11 around a dark disc of radius 10, centred at (cx, 41).
        g.fillEllipse (cx - 11.0f, 30.0f, 22.0f, 22.0f);
        g.setColour (Colour (0xff3a342a));
        g.fillEllipse (cx - 10.0f, 31.0f, 20.0f, 20.0f);
        g.setColour (Colour (0xffb5a888));
        // The 7 x 7 grid keeps only points with gx squared plus gy squared at most 10. That gives
        // 37 dots in a rough circle whose farthest dot edge is 8.9 units from the centre, inside
        // the 10-unit disc.
        for (int gy = -3; gy <= 3; ++gy)
            for (int gx = -3; gx <= 3; ++gx)
                if (gx * gx + gy * gy <= 10)
                    g.fillEllipse (cx + (float) gx * 2.6f - 0.7f, 41.0f + (float) gy * 2.6f - 0.7f, 1.4f, 1.4f);
    }

    // Controls between the grilles.
    knob (g, { 53.0f, 42.0f }, 3.6f, Colour (0xff2a2a2a), -0.8f);
    knob (g, { 67.0f, 42.0f }, 3.6f, Colour (0xff2a2a2a), 0.5f);

    // Below the lid, the dark strip, the keys and the front strip stack from y 58 to 88 with no
    // overlap.
    fillVertical (g, { 8.0f, 58.0f, 104.0f, 3.0f }, 0.5f, Colour (0xff8a7d62), Colour (0xff5d523e));
    keyboard (g, { 12.0f, 61.0f, 96.0f, 21.0f }, 15);
    fillVertical (g, { 8.0f, 82.0f, 104.0f, 6.0f }, 2.0f, Colour (0xffe8ddc4), Colour (0xffb5a684));
}

void electricGrand (juce::Graphics& g, int width, int height)
{
    const Tile tile (g, width, height, Colour (0xff5a4a2a));

    // Seen from above: straight bass side on the left, curved bentside on the right, keys at the bottom.
    Path outline;
    // The outline runs from the bottom left up the straight side, round the top-left corner, down
    // the curved side on the right, then back along y 90, where the keys start.
    outline.startNewSubPath (24.0f, 90.0f);
    outline.lineTo (24.0f, 22.0f);
    outline.quadraticTo (24.0f, 10.0f, 38.0f, 10.0f);
    outline.cubicTo (62.0f, 10.0f, 70.0f, 42.0f, 86.0f, 52.0f);
    outline.quadraticTo (96.0f, 58.0f, 96.0f, 70.0f);
    outline.lineTo (96.0f, 90.0f);
    outline.closeSubPath();
    shadow (g, outline, 7.0f, 4.0f, 0.75f);
    fillVertical (g, outline, Colour (0xff3a3a3e), Colour (0xff0a0a0b));

    auto inner = outline;
    // Scaling about (60, 90) keeps the bottom centre in place, and the 1-unit lift leaves a sliver
    // of the dark case showing along the bottom as well as the sides.
    inner.applyTransform (juce::AffineTransform::scale (0.88f, 0.92f, 60.0f, 90.0f).translated (0.0f, -1.0f));
    // Gold frame and the strings fanning towards the tail.
    fillGold (g, inner);
    g.saveState();
    g.reduceClipRegion (inner);
    for (int s = 0; s < 30; ++s)
    {
        // Thirty strings from x 28.5 to 92.3. Each top end shifts by -3 + 0.1 s, from -3 for the
        // first string to -0.1 for the last, so they fan out. They run to y 0, and the clip cuts
        // them at the frame's edge.
        const auto x = 28.5f + (float) s * 2.2f;
        // The first ten strings get their own colour and a thicker line (0.9 against 0.55).
        g.setColour (s < 10 ? Colour (0xff8a5a24) : Colour (0xffe8e4da));
        g.drawLine (x, 88.0f, x - 3.0f + (float) s * 0.1f, 0.0f, s < 10 ? 0.9f : 0.55f);
    }
    g.setColour (Colour (0xff6a4a18).withAlpha (0.7f));
    g.fillEllipse (48.0f, 30.0f, 8.0f, 8.0f);
    g.fillEllipse (64.0f, 54.0f, 8.0f, 8.0f);
    g.restoreState();
    // Drawn after restoreState so the inner clip does not cut this outline highlight.
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.strokePath (outline, juce::PathStrokeType (0.9f));

    // The pickup bar across the strings.
    fillVertical (g, { 26.0f, 70.0f, 68.0f, 5.0f }, 1.5f, Colour (0xff3a3a3c), Colour (0xff111112));
    // Twelve dots, 5.4 apart from x 28.5, sit across the middle of the bar: 71.7 to 73.3 within
    // its span of 70 to 75.
    for (int i = 0; i < 12; ++i)
    {
        g.setColour (chromeLight.withAlpha (0.8f));
        g.fillEllipse (28.5f + (float) i * 5.4f, 71.7f, 1.6f, 1.6f);
    }

    keyboard (g, { 24.0f, 90.0f, 72.0f, 16.0f }, 14);
    // Two 4-unit blocks at x 20 and 96 flank the 72-unit keyboard, closing it off from 20 to 100.
    fillVertical (g, { 20.0f, 88.0f, 4.0f, 20.0f }, 1.0f, Colour (0xff303034), Colour (0xff0a0a0b));
    fillVertical (g, { 96.0f, 88.0f, 4.0f, 20.0f }, 1.0f, Colour (0xff303034), Colour (0xff0a0a0b));
}

void clavi (juce::Graphics& g, int width, int height)
{
    const Tile tile (g, width, height, Colour (0xffa2541a));

    // A spread of 0 makes both legs upright.
    legs (g, 22.0f, 98.0f, 86.0f, 112.0f, 0.0f);

    cabinet (g, { 8.0f, 22.0f, 104.0f, 66.0f }, 4.0f, woodLight, woodDark);
    // Only the top 34 units are repainted in the lighter wood. The rest of the 66-unit cabinet
    // keeps cabinet's fill and is mostly covered by the control strip and keys.
    fillWood (g, { 8.0f, 22.0f, 104.0f, 34.0f }, 4.0f, Colour (0xffe0a866), Colour (0xff9c6330));

    // Lid lifted off the strings: a dark well with the strings running across.
    fillVertical (g, { 16.0f, 28.0f, 88.0f, 20.0f }, 2.0f, Colour (0xff1a120c), Colour (0xff2e2218));
    for (int s = 0; s < 12; ++s)
    {
        // Twelve strings, 1.5 apart from y 30 to 46.5. Each slopes down 2 units across the well,
        // and the colours alternate between even and odd indices.
        const auto y = 30.0f + (float) s * 1.5f;
        g.setColour (s % 2 == 0 ? Colour (0xffd8d4c8) : Colour (0xffb89a5a));
        g.drawLine (18.0f, y, 102.0f, y + 2.0f, 0.5f);
    }
    // Yarn damper strip.
    g.setGradientFill (juce::ColourGradient::horizontal (Colour (0xffc0392b), 18.0f, Colour (0xff8a2a9a), 102.0f));
    g.fillRect (Rect (86.0f, 28.5f, 4.0f, 19.0f));

    // Black control strip with the pickup rockers and two sliders.
    fillVertical (g, { 8.0f, 56.0f, 104.0f, 8.0f }, 1.0f, Colour (0xff2a2a2c), Colour (0xff0c0c0d));
    const Colour rockers[] = { Colour (0xfff2efe4), Colour (0xfff2efe4), Colour (0xffd73a2e), Colour (0xffd73a2e),
                               Colour (0xff2f6fd0), Colour (0xff2f6fd0) };
    // Six rockers, 6 units apart from x 14, coloured in pairs.
    for (int i = 0; i < 6; ++i)
        fillVertical (g, { 14.0f + (float) i * 6.0f, 57.5f, 4.4f, 5.0f }, 1.0f, rockers[i].brighter (0.3f), rockers[i].darker (0.3f));
    // Each slider is a black slot (x 74 to 86, then 90 to 102) with a chrome cap at x 77 or 97, so
    // the two caps sit at different points along their slots.
    for (int i = 0; i < 2; ++i)
    {
        g.setColour (Colour (0xff000000));
        g.fillRect (Rect (74.0f + (float) i * 16.0f, 59.5f, 12.0f, 1.2f));
        fillChrome (g, rounded ({ 77.0f + (float) i * 20.0f, 57.5f, 3.0f, 5.0f }, 0.8f));
    }

    keyboard (g, { 12.0f, 64.0f, 96.0f, 22.0f }, 15);
}

void phaseModulationPiano (juce::Graphics& g, int width, int height)
{
    const Tile tile (g, width, height, Colour (0xff1c5a58));

    // The upper 40 units are repainted in lighter tones as the control panel. The darker lower
    // part runs to y 96 and is mostly covered by the keys from y 66.
    cabinet (g, { 6.0f, 26.0f, 108.0f, 70.0f }, 4.0f, Colour (0xff4a403a), Colour (0xff1a1613));
    fillVertical (g, { 6.0f, 26.0f, 108.0f, 40.0f }, 4.0f, Colour (0xff5a4e46), Colour (0xff2e2723));

    // Backlit display and the data slider.
    glowingRect (g, { 12.0f, 32.0f, 34.0f, 12.0f }, 1.0f, Colour (0xff9ed36a), true);
    g.setColour (Colour (0xff1f3a12).withAlpha (0.85f));
    // Eight character blocks on the top line and five on the second, 3.6 units apart inside the
    // display.
    for (int c = 0; c < 8; ++c)
    {
        g.fillRect (Rect (15.0f + (float) c * 3.6f, 35.0f, 2.4f, 2.2f));
        if (c < 5)
            g.fillRect (Rect (15.0f + (float) c * 3.6f, 39.0f, 2.4f, 2.2f));
    }
    g.setColour (Colour (0xff0e0c0a));
    // A slot from x 51 to 53, with a 6-unit cap centred on it at x 52.
    g.fillRect (Rect (51.0f, 31.0f, 2.0f, 16.0f));
    fillVertical (g, { 49.0f, 36.0f, 6.0f, 4.0f }, 0.8f, Colour (0xffd8d2c4), Colour (0xff8c857a));

    // Rows of membrane buttons in the familiar colour groups.
    for (int row = 0; row < 2; ++row)
    {
        for (int i = 0; i < 8; ++i)
        {
            // Each row has eight buttons in three colour groups: indices 0 to 2, 3 to 5, and 6 to
            // 7.
            const auto colour = i < 3 ? Colour (0xff3bb4a4) : i < 6 ? Colour (0xffc8567a) : Colour (0xffeadfc4);
            fillVertical (g, { 60.0f + (float) i * 6.2f, 32.0f + (float) row * 8.0f, 4.8f, 5.6f }, 0.8f, colour.brighter (0.2f), colour.darker (0.2f));
        }
    }
    g.setColour (Colour (0xffd8c8b0).withAlpha (0.6f));
    g.fillRect (Rect (12.0f, 52.0f, 96.0f, 0.8f));
    g.setColour (Colour (0xffc8567a));
    // The two 20-unit stripes beneath reuse the first two button colours.
    g.fillRect (Rect (12.0f, 56.0f, 20.0f, 1.2f));
    g.setColour (Colour (0xff3bb4a4));
    g.fillRect (Rect (34.0f, 56.0f, 20.0f, 1.2f));

    keyboard (g, { 10.0f, 66.0f, 100.0f, 26.0f }, 15);
}

void rackPiano (juce::Graphics& g, int width, int height)
{
    const Tile tile (g, width, height, Colour (0xff33476e));

    // Blank vented panels above and below place the module in a rack.
    for (auto y : { 6.0f, 96.0f })
    {
        // The panels at y 6 and 96 are 18 tall, covering 6 to 24 and 96 to 114 and leaving 26 to
        // 94 for the module.
        fillVertical (g, { 4.0f, y, 112.0f, 18.0f }, 1.5f, Colour (0xff3a3d42), Colour (0xff22242a));
        // Nine vents, 8.4 apart from x 24 to 95.2, each centred vertically in its panel, from y +
        // 5 to y + 13.
        for (int slot = 0; slot < 9; ++slot)
        {
            g.setColour (Colour (0xff0c0d0f));
            g.fillRoundedRectangle (24.0f + (float) slot * 8.4f, y + 5.0f, 4.0f, 8.0f, 2.0f);
        }
    }

    // The module: 3U with rack ears.
    const Rect front { 4.0f, 26.0f, 112.0f, 68.0f };
    cabinet (g, front, 2.0f, Colour (0xff3a3c40), Colour (0xff16171a));
    // The ears at x 4 and 108 cover the front's outer 8 units on each side, and each gets mounting
    // holes at y 32 and 82.
    for (auto x : { 4.0f, 108.0f })
    {
        fillVertical (g, { x, front.getY(), 8.0f, front.getHeight() }, 1.5f, Colour (0xff686b70), Colour (0xff2a2c30));
        for (auto y : { 32.0f, 82.0f })
        {
            g.setColour (Colour (0xff0a0a0b));
            g.fillRoundedRectangle (x + 1.5f, y, 5.0f, 3.0f, 1.5f);
        }
    }
    // The inner panel, from x 14 to 106, sits between the ears with a 2-unit margin on each side.
    fillVertical (g, { 14.0f, 28.0f, 92.0f, 64.0f }, 1.0f, Colour (0xff26282c), Colour (0xff121316));
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawLine (14.0f, 28.5f, 106.0f, 28.5f, 0.8f);

    // Red LED display, preset buttons with their lamps, and the volume knob.
    fillVertical (g, { 19.0f, 35.0f, 26.0f, 13.0f }, 1.0f, Colour (0xff1a0605), Colour (0xff2a0a08));
    // The display shows the literal text 88 in LetteringFonts::dejaVuSansMonoBold at size 13,
    // inset half a unit inside the display.
    PaintKit::text (g, "88", { 20.0f, 35.5f, 24.0f, 12.0f }, LetteringFonts::dejaVuSansMonoBold, 13.0f, Colour (0xffff4a3a));
    for (int i = 0; i < 4; ++i)
    {
        fillVertical (g, { 51.0f + (float) i * 8.5f, 40.0f, 6.0f, 6.0f }, 1.0f, Colour (0xff8a8d94), Colour (0xff4a4c52));
        g.setColour (i == 1 ? Colour (0xffff5a3a) : Colour (0xff3a1410));
        // Each 2-unit lamp is centred over its 6-wide button (button at 51 + 8.5 i, lamp at 53 +
        // 8.5 i). Only the lamp for i == 1 uses the lit colour.
        g.fillEllipse (53.0f + (float) i * 8.5f, 35.5f, 2.0f, 2.0f);
    }
    knob (g, { 96.0f, 42.0f }, 7.0f, Colour (0xff3a3c42), 1.2f);

    // The piano keys printed across the lower half of the panel.
    keyboard (g, { 19.0f, 56.0f, 82.0f, 30.0f }, 14);
    // A thin outline in the panel colour frames the printed keys.
    g.setColour (Colour (0xff121316));
    g.drawRect (Rect (19.0f, 56.0f, 82.0f, 30.0f), 0.8f);
}

void brass (juce::Graphics& g, int width, int height)
{
    const Tile tile (g, width, height, Colour (0xff1f3c78));

    // Tilts everything by -0.22 radians about the tile centre (60, 60), then shifts it 4 units
    // down. saveState and restoreState keep this transform to this picture.
    const auto place = juce::AffineTransform::rotation (-0.22f, 60.0f, 60.0f).translated (0.0f, 4.0f);
    g.saveState();
    g.addTransform (place);

    // Tuning slide loop in front of the valves.
    Path loop;
    // The loop and the bell pipe are drawn first, so the flare and the valve casings painted later
    // cover their joints.
    loop.startNewSubPath (46.0f, 68.0f);
    loop.lineTo (28.0f, 68.0f);
    loop.quadraticTo (20.0f, 68.0f, 20.0f, 61.0f);
    loop.quadraticTo (20.0f, 54.0f, 28.0f, 54.0f);
    loop.lineTo (44.0f, 54.0f);
    tube (g, loop, 4.0f, goldLight, goldDark);

    // Bell pipe from the valves round the back into the flare.
    Path bellPipe;
    // The bell pipe runs from the valves at x 68 round a bend at x 84 and back along y 74 to x 34.
    // It passes just below the valve casings, which end at 70, with their caps reaching 71.
    bellPipe.startNewSubPath (68.0f, 58.0f);
    bellPipe.lineTo (76.0f, 58.0f);
    bellPipe.quadraticTo (84.0f, 58.0f, 84.0f, 66.0f);
    bellPipe.quadraticTo (84.0f, 74.0f, 74.0f, 74.0f);
    bellPipe.lineTo (34.0f, 74.0f);
    tube (g, bellPipe, 3.6f, goldLight, goldDark);

    // Leadpipe and mouthpiece.
    Path lead;
    // The leadpipe ends at x 66, where the flare starts; the mouthpiece, drawn next, fills from x
    // 4 to 14.
    lead.startNewSubPath (14.0f, 46.0f);
    lead.lineTo (66.0f, 46.0f);
    tube (g, lead, 3.6f, goldLight, goldDark);
    Path mouthpiece;
    mouthpiece.startNewSubPath (4.0f, 42.5f);
    mouthpiece.quadraticTo (8.0f, 44.0f, 14.0f, 44.5f);
    mouthpiece.lineTo (14.0f, 47.5f);
    mouthpiece.quadraticTo (8.0f, 48.0f, 4.0f, 49.5f);
    mouthpiece.closeSubPath();
    fillChrome (g, mouthpiece);

    Path flare;
    // The flare keeps a 4-unit-high pipe from x 66 to 86, then opens to 40 units tall at x 112.
    flare.startNewSubPath (66.0f, 44.0f);
    flare.lineTo (86.0f, 44.0f);
    flare.cubicTo (100.0f, 43.0f, 108.0f, 36.0f, 112.0f, 26.0f);
    flare.lineTo (112.0f, 66.0f);
    flare.cubicTo (108.0f, 56.0f, 100.0f, 49.0f, 86.0f, 48.0f);
    flare.lineTo (66.0f, 48.0f);
    flare.closeSubPath();
    shadow (g, flare, 5.0f, 4.0f, 0.6f);
    fillGold (g, flare);
    g.setColour (goldDark);
    // Two ellipses at the wide end: a dark rim, and a lighter face 1.5 units inside it.
    g.fillEllipse (109.0f, 26.0f, 6.0f, 40.0f);
    g.setGradientFill (juce::ColourGradient::horizontal (goldLight, 110.0f, goldMid, 115.0f));
    g.fillEllipse (110.5f, 28.0f, 4.0f, 36.0f);

    // Three valve casings with pearl finger buttons.
    for (int v = 0; v < 3; ++v)
    {
        // Valves sit at x 46, 53.5 and 61. Each is a 6-wide casing with caps at top and bottom, a
        // chrome stem and a finger button at y 27.
        const auto x = 46.0f + (float) v * 7.5f;
        fillGold (g, rounded ({ x, 40.0f, 6.0f, 30.0f }, 1.5f), true);
        fillGold (g, rounded ({ x - 0.8f, 38.0f, 7.6f, 3.0f }, 1.0f), true);
        fillGold (g, rounded ({ x - 0.8f, 68.0f, 7.6f, 3.0f }, 1.0f), true);
        fillChrome (g, rounded ({ x + 2.0f, 31.0f, 2.0f, 7.0f }, 0.6f));
        g.setGradientFill (juce::ColourGradient (Colour (0xfffffcf4), x, 27.0f, Colour (0xffb8ae9c), x + 6.0f, 31.0f, false));
        g.fillEllipse (x - 0.5f, 27.0f, 7.0f, 4.5f);
    }

    // Undoes the tilt; the Tile's own scale and clip remain.
    g.restoreState();
}

void analogSynth (juce::Graphics& g, int width, int height)
{
    const Tile tile (g, width, height, Colour (0xff4a2c8c));

    cabinet (g, { 6.0f, 20.0f, 108.0f, 80.0f }, 4.0f, Colour (0xff2c2d33), Colour (0xff111216));
    // Wooden cheeks 7 units wide cover both ends of the cabinet, from 6 to 13 and 107 to 114.
    fillWood (g, { 6.0f, 20.0f, 7.0f, 80.0f }, 2.0f);
    fillWood (g, { 107.0f, 20.0f, 7.0f, 80.0f }, 2.0f);

    // Screen with a glowing sawtooth.
    fillVertical (g, { 17.0f, 25.0f, 40.0f, 19.0f }, 2.0f, Colour (0xff04080c), Colour (0xff0a1620));
    Path saw;
    // Starts low at (20, 40). Each tooth rises to y 29 over 11 units and drops straight back, so
    // the three teeth end at x 53, inside the screen's edge at 57.
    saw.startNewSubPath (20.0f, 40.0f);
    for (int i = 0; i < 3; ++i)
    {
        const auto x = 20.0f + (float) i * 11.0f;
        saw.lineTo (x + 11.0f, 29.0f);
        saw.lineTo (x + 11.0f, 40.0f);
    }
    // A wide translucent stroke under a narrow bright one gives the glow.
    g.setColour (Colour (0xff29e0ff).withAlpha (0.25f));
    g.strokePath (saw, roundStroke (3.5f));
    g.setColour (Colour (0xff8ff2ff));
    g.strokePath (saw, roundStroke (1.1f));

    // Knobs with coloured caps.
    const Colour caps[] = { Colour (0xffff6a3d), Colour (0xffffc23d), Colour (0xff3dd6ff), Colour (0xffb46aff) };
    // i % 2 picks the column and i / 2 the row, placing the four small knobs at (66, 29), (82,
    // 29), (66, 41) and (82, 41). Their last arguments are -1.2, -0.4, 0.4 and 1.2, and each cap
    // dot is centred on its knob.
    for (int i = 0; i < 4; ++i)
    {
        knob (g, { 66.0f + (float) (i % 2) * 16.0f + (i >= 2 ? 0.0f : 0.0f), 29.0f + (float) (i / 2) * 12.0f }, 4.8f, Colour (0xff2a2a30), -1.2f + (float) i * 0.8f);
        g.setColour (caps[i]);
        g.fillEllipse (66.0f + (float) (i % 2) * 16.0f - 1.4f, 29.0f + (float) (i / 2) * 12.0f - 1.4f, 2.8f, 2.8f);
    }
    knob (g, { 99.0f, 35.0f }, 6.0f, Colour (0xff3a3a42), 0.9f);

    // Slider row.
    for (int i = 0; i < 6; ++i)
    {
        // Six sliders, 7 apart from x 20. (i * 5) % 9 staggers the caps at offsets 0, 5, 1, 6, 2
        // and 7 below y 50.
        const auto x = 20.0f + (float) i * 7.0f;
        g.setColour (Colour (0xff050505));
        g.fillRect (Rect (x, 49.0f, 1.4f, 14.0f));
        fillVertical (g, { x - 2.3f, 50.0f + (float) ((i * 5) % 9), 6.0f, 3.2f }, 0.8f, Colour (0xffe8e8ec), Colour (0xff8a8a92));
    }
    // Three lamps in a row; the middle one passes false as the last argument and the other two
    // pass true.
    glowingRect (g, { 70.0f, 52.0f, 8.0f, 4.0f }, 1.0f, Colour (0xffff4a6a), true);
    glowingRect (g, { 82.0f, 52.0f, 8.0f, 4.0f }, 1.0f, Colour (0xffff4a6a), false);
    glowingRect (g, { 94.0f, 52.0f, 8.0f, 4.0f }, 1.0f, Colour (0xff3dd6ff), true);

    keyboard (g, { 14.0f, 68.0f, 92.0f, 30.0f }, 14);
}

void samplePlayer (juce::Graphics& g, int width, int height)
{
    const Tile tile (g, width, height, Colour (0xff17664a));

    // The cabinet covers nearly the whole tile, 10 to 110 across and 12 to 108 down.
    cabinet (g, { 10.0f, 12.0f, 100.0f, 96.0f }, 6.0f, Colour (0xff34363c), Colour (0xff15161a));

    // Display with a sample waveform, loop markers and the play position.
    const Rect screen { 16.0f, 18.0f, 88.0f, 34.0f };
    fillVertical (g, screen, 2.5f, Colour (0xff061410), Colour (0xff0c221a));
    // The faint band from x 40 to 80 marks the region between the two markers drawn at the same x
    // values further down.
    g.setColour (Colour (0xff3cf0a0).withAlpha (0.12f));
    g.fillRect (Rect (40.0f, 19.0f, 40.0f, 32.0f));

    Path wave;
    // The fixed seed makes the waveform identical on every render.
    juce::Random random (11);
    const auto centre = screen.getCentreY();
    for (int i = 0; i <= 84; ++i)
    {
        // Eighty-five bars, one unit apart from x 18 to 102 and 0.7 wide, each symmetric about the
        // screen's centre line at y 35.
        const auto x = screen.getX() + 2.0f + (float) i;
        // The envelope decays from 0.93 at i = 0 to about 0.13 at i = 84 (0.85 * e^-2.8 + 0.08).
        // With the random factor between 0.55 and 1, the largest half-height is 0.93 * 14 = 13.02,
        // inside the screen's 17.
        const auto envelope = std::exp (-(float) i / 30.0f) * 0.85f + 0.08f;
        const auto amplitude = envelope * (0.55f + 0.45f * random.nextFloat()) * 14.0f;
        wave.addRectangle (x, centre - amplitude, 0.7f, amplitude * 2.0f);
    }
    g.setColour (Colour (0xff4cffb0));
    g.fillPath (wave);
    g.setColour (Colour (0xffffd23c));
    g.fillRect (Rect (40.0f, 19.0f, 0.9f, 32.0f));
    g.fillRect (Rect (80.0f, 19.0f, 0.9f, 32.0f));
    g.setColour (juce::Colours::white);
    // The white play line at x 58 lies between the markers at 40 and 80.
    g.fillRect (Rect (58.0f, 19.0f, 0.8f, 32.0f));

    // Velocity pads, two of them lit.
    for (int row = 0; row < 2; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            // Four columns 22 apart from x 17 and two rows at y 60 and 82, each pad 20 by 19. The
            // grid ends at 103 across and 101 down, inside the cabinet.
            const Rect pad (17.0f + (float) col * 22.0f, 60.0f + (float) row * 22.0f, 20.0f, 19.0f);
            // Only the pads at row 0, column 1 and row 1, column 3 are lit.
            const auto lit = (row == 0 && col == 1) || (row == 1 && col == 3);
            shadow (g, rounded (pad, 3.0f), 2.0f, 1.5f, 0.6f);
            glowingRect (g, pad, 3.0f, lit ? Colour (0xffff7a2a) : Colour (0xff8a8e96), lit);
        }
    }
}
} // namespace EnginePictures
