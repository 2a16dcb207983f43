/*
 * Paints the button pictures as vector drawings in a fixed design space. These are two Cloud
 * pictures (a cloud with an arrow cut out), two DSP chips carrying a number, round OK and cancel
 * faces, and white line icons for upload, download, trash and an outlined cancel. Path builders
 * (cloud, arrows, cross, tray) feed four painting styles: cloudWithArrow, disc, lineIcon and
 * dspChip. Each public painter pairs a path with a style. All but the Cloud pictures scale their
 * design with scaleFrom; the Cloud ones render into a 256 image that is stretched to fit.
 */
#include "ButtonIcons.h"

#include "PaintKit.h"

using namespace PaintKit;
using juce::Colour;
using juce::Path;

namespace
{
/** Icons are drawn in a 128 x 128 space, or 256 x 256 for the Cloud ones, and scaled to fit. */
void scaleFrom (juce::Graphics& g, float design, int width, int height)
{
    // Scales x and y separately, so a 64 by 32 target from a 128 design gives 0.5 by 0.25.
    g.addTransform (juce::AffineTransform::scale ((float) width / design, (float) height / design));
}

Path cloudShape()
{
    Path cloud;
    // Three overlapping circles make the bumps and the rounded bar makes the flat base. In the 256
    // space their union spans x 34 to 228 and y 52 to 188, which puts its middle at (131, 120).
    cloud.addEllipse (34.0f, 104.0f, 84.0f, 84.0f);
    cloud.addEllipse (76.0f, 52.0f, 112.0f, 112.0f);
    cloud.addEllipse (146.0f, 92.0f, 82.0f, 82.0f);
    cloud.addRoundedRectangle (34.0f, 130.0f, 194.0f, 58.0f, 29.0f);
    return cloud;
}

Path verticalArrow (bool up, float centreX, float top, float bottom, float headWidth, float shaftWidth)
{
    // The head's length is 0.55 of its width, and tip and tail swap ends with the direction. Up
    // from 92 to 170 with width 62 puts the tip at 92 and the head's base at 126.1.
    const auto headLength = headWidth * 0.55f;
    const auto tipY = up ? top : bottom;
    const auto baseY = up ? top + headLength : bottom - headLength;
    const auto tailY = up ? bottom : top;

    Path arrow;
    // Traces the outline clockwise from the tip: out to the head's right corner, in to the shaft,
    // down to the tail and back up the left side. The corners are then rounded by 3.
    arrow.startNewSubPath (centreX, tipY);
    arrow.lineTo (centreX + headWidth * 0.5f, baseY);
    arrow.lineTo (centreX + shaftWidth * 0.5f, baseY);
    arrow.lineTo (centreX + shaftWidth * 0.5f, tailY);
    arrow.lineTo (centreX - shaftWidth * 0.5f, tailY);
    arrow.lineTo (centreX - shaftWidth * 0.5f, baseY);
    arrow.lineTo (centreX - headWidth * 0.5f, baseY);
    arrow.closeSubPath();
    return arrow.createPathWithRoundedCorners (3.0f);
}

/** A white cloud with the arrow cut out of it, so the panel shows through. */
void cloudWithArrow (juce::Graphics& g, int width, int height, bool up)
{
    // The shapes are laid out around (131, 120); this centres them and lets the cloud fill the picture.
    const auto fit = juce::AffineTransform::translation (-131.0f, -120.0f).scaled (1.18f).translated (128.0f, 130.0f);
    // After fitting, the cloud's 194 wide span becomes about 229 of the image's 256, centred at x
    // 128.
    auto cloud = cloudShape();
    cloud.applyTransform (fit);
    // The arrow takes the same transform as the cloud. A down arrow sits 12 lower than an up one
    // (104 to 182 against 92 to 170), and both are 62 wide at the head with a 22 wide shaft.
    auto arrow = verticalArrow (up, 131.0f, up ? 92.0f : 104.0f, up ? 170.0f : 182.0f, 62.0f, 22.0f);
    arrow.applyTransform (fit);

    // The picture is always built at 256 square, whatever size is asked for. The Graphics is
    // scoped so it is gone before punchOut works on the same image.
    juce::Image art (juce::Image::ARGB, 256, 256, true);
    {
        juce::Graphics ag (art);
        shadow (ag, cloud, 10.0f, 5.0f, 0.45f);
        fillVertical (ag, cloud, Colour (0xffffffff), Colour (0xffd3d9e2));
    }

    // The arrow is masked out after the cloud and its shadow are both drawn, so the cut goes
    // through both.
    punchOut (art, [&arrow] (juce::Graphics& mask) { mask.fillPath (arrow); });

    g.drawImage (art, juce::Rectangle<int> (width, height).toFloat(), juce::RectanglePlacement::stretchToFit);
}

/** A round, domed button face in the given colour with a symbol on it. */
void disc (juce::Graphics& g, int width, int height, Colour colour, const Path& symbol)
{
    scaleFrom (g, 128.0f, width, height);
    const Rect face { 10.0f, 8.0f, 108.0f, 108.0f };

    Path round;
    round.addEllipse (face);
    shadow (g, round, 8.0f, 4.0f, 0.6f);

    // The face is lit from above: 35 percent brighter at its top edge, 45 percent darker at its
    // bottom.
    g.setGradientFill (juce::ColourGradient::vertical (colour.brighter (0.35f), face.getY(), colour.darker (0.45f), face.getBottom()));
    g.fillPath (round);

    // The rim highlight fades out by the face's middle, so only the upper half of the edge catches
    // light.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (0.45f), face.getY(),
                                                       juce::Colours::white.withAlpha (0.0f), face.getCentreY()));
    g.strokePath (round, juce::PathStrokeType (2.0f), juce::AffineTransform());

    // The gloss is an ellipse 80 wide and 42 high: inset 14 from each side and 6 from the top, at
    // y 14.
    const auto gloss = face.reduced (14.0f, 6.0f).withHeight (42.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (0.3f), gloss.getY(),
                                                       juce::Colours::white.withAlpha (0.0f), gloss.getBottom()));
    g.fillEllipse (gloss);

    // The symbol's shadow is 1 unit wider than the white symbol over it and sits 2.5 units lower.
    g.setColour (juce::Colours::black.withAlpha (0.25f));
    g.strokePath (symbol, roundStroke (13.0f), juce::AffineTransform::translation (0.0f, 2.5f));
    g.setColour (juce::Colours::white);
    g.strokePath (symbol, roundStroke (12.0f));
}

// Two separate sub-paths, so each stroke has open ends for the round caps.
Path cross (float centreX, float centreY, float halfSize)
{
    Path x;
    x.startNewSubPath (centreX - halfSize, centreY - halfSize);
    x.lineTo (centreX + halfSize, centreY + halfSize);
    x.startNewSubPath (centreX + halfSize, centreY - halfSize);
    x.lineTo (centreX - halfSize, centreY + halfSize);
    return x;
}

/** A line icon in white with a faint shadow, for the dark Cloud panel. */
void lineIcon (juce::Graphics& g, int width, int height, const Path& lines, float strokeWidth)
{
    // The shadow is black at 35 percent, 1 unit wider than the white lines and 2 units lower.
    scaleFrom (g, 128.0f, width, height);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.strokePath (lines, roundStroke (strokeWidth + 1.0f), juce::AffineTransform::translation (0.0f, 2.0f));
    g.setColour (juce::Colours::white);
    g.strokePath (lines, roundStroke (strokeWidth));
}

Path tray()
{
    Path t;
    // An open tray whose sides rise from y 104 to 78 and are joined along the bottom. The arrows
    // are added to this path, so one stroke draws both.
    t.startNewSubPath (20.0f, 78.0f);
    t.lineTo (20.0f, 104.0f);
    t.lineTo (108.0f, 104.0f);
    t.lineTo (108.0f, 78.0f);
    return t;
}

Path strokeArrow (bool up)
{
    Path a;
    // The shaft runs between y 18 and 84 at x 64, and the wings sit 26 to each side and 26 back
    // from the tip: an up arrow's wings are at (38, 44) and (90, 44). A down arrow's tip at 84
    // ends inside the tray, which spans 78 to 104.
    const auto tip = up ? 18.0f : 84.0f;
    const auto tail = up ? 84.0f : 18.0f;
    const auto wing = up ? tip + 26.0f : tip - 26.0f;
    a.startNewSubPath (64.0f, tail);
    a.lineTo (64.0f, tip);
    a.startNewSubPath (38.0f, wing);
    a.lineTo (64.0f, tip);
    a.lineTo (90.0f, wing);
    return a;
}

/** A chip that carries the DSP number; around it the button face shows whether it is selected. */
void dspChip (juce::Graphics& g, int width, int height, const juce::String& number)
{
    scaleFrom (g, 80.0f, width, height);
    const Rect body { 15.0f, 15.0f, 50.0f, 50.0f };

    // Five pins a side, 9.5 apart from 21 to 59, centred on the body's middle at 40. The four
    // Rects place the same pin on the top, bottom, left and right edges.
    for (int i = 0; i < 5; ++i)
    {
        const auto offset = 21.0f + (float) i * 9.5f;
        for (const auto& pin : { Rect (offset - 1.8f, 7.0f, 3.6f, 9.0f), Rect (offset - 1.8f, 64.0f, 3.6f, 9.0f),
                                 Rect (7.0f, offset - 1.8f, 9.0f, 3.6f), Rect (64.0f, offset - 1.8f, 9.0f, 3.6f) })
        {
            // Each pin is shaded diagonally, light at its top-left and grey at its bottom-right.
            g.setGradientFill (juce::ColourGradient (Colour (0xffe9edf2), pin.getX(), pin.getY(), Colour (0xff7d848e),
                                                     pin.getRight(), pin.getBottom(), false));
            g.fillRoundedRectangle (pin, 1.0f);
        }
    }

    const auto chip = rounded (body, 5.0f);
    shadow (g, chip, 4.0f, 2.0f, 0.6f);
    fillVertical (g, chip, Colour (0xff34363c), Colour (0xff131417));
    g.setColour (juce::Colours::white.withAlpha (0.2f));
    g.strokePath (rounded (body.reduced (0.5f), 4.5f), juce::PathStrokeType (1.0f));
    g.setColour (Colour (0xffff9a2e).withAlpha (0.9f));
    g.strokePath (rounded (body.reduced (3.5f), 3.0f), juce::PathStrokeType (1.0f));

    // The label takes the top 22 units moved down 5. The number fills the body below its top 18
    // units, nudged up 1.
    text (g, "DSP", body.withHeight (22.0f).translated (0.0f, 5.0f), LetteringFonts::nimbusSansBold, 13.0f,
          Colour (0xffdfe3e8), juce::Justification::centred, 0.08f);
    text (g, number, body.withTrimmedTop (18.0f).translated (0.0f, -1.0f), LetteringFonts::nimbusSansBold, 30.0f,
          Colour (0xffffa23a));
}
} // namespace

namespace ButtonIcons
{
void cloudUpload (juce::Graphics& g, int width, int height)
{
    cloudWithArrow (g, width, height, true);
}

void cloudDownload (juce::Graphics& g, int width, int height)
{
    cloudWithArrow (g, width, height, false);
}

void dsp1 (juce::Graphics& g, int width, int height)
{
    dspChip (g, width, height, "1");
}

void dsp2 (juce::Graphics& g, int width, int height)
{
    dspChip (g, width, height, "2");
}

void ok (juce::Graphics& g, int width, int height)
{
    // A check mark in the 128 design: a short stroke down to (57, 81), then a long one up to (89,
    // 46).
    Path tick;
    tick.startNewSubPath (40.0f, 64.0f);
    tick.lineTo (57.0f, 81.0f);
    tick.lineTo (89.0f, 46.0f);
    disc (g, width, height, Colour (0xff2fb45a), tick);
}

void cancel (juce::Graphics& g, int width, int height)
{
    // The cross is centred 2 units above the design's middle, with half size 21.
    disc (g, width, height, Colour (0xffd83a3f), cross (64.0f, 62.0f, 21.0f));
}

void upload (juce::Graphics& g, int width, int height)
{
    auto lines = tray();
    lines.addPath (strokeArrow (true));
    lineIcon (g, width, height, lines, 10.0f);
}

void download (juce::Graphics& g, int width, int height)
{
    auto lines = tray();
    lines.addPath (strokeArrow (false));
    lineIcon (g, width, height, lines, 10.0f);
}

void trash (juce::Graphics& g, int width, int height)
{
    Path can;
    // Lid with its handle.
    can.startNewSubPath (18.0f, 30.0f);
    can.lineTo (110.0f, 30.0f);
    can.startNewSubPath (48.0f, 30.0f);
    can.lineTo (48.0f, 18.0f);
    can.lineTo (80.0f, 18.0f);
    can.lineTo (80.0f, 30.0f);
    // Bin, slightly tapered.
    can.startNewSubPath (28.0f, 42.0f);
    can.lineTo (34.0f, 110.0f);
    can.lineTo (94.0f, 110.0f);
    can.lineTo (100.0f, 42.0f);
    // Ribs.
    for (auto x : { 50.0f, 64.0f, 78.0f })
    {
        // Three ribs at x 50, 64 and 78, inside the bin, which narrows from 28 to 100 at its top
        // to 34 to 94 at its bottom.
        can.startNewSubPath (x, 56.0f);
        can.lineTo (x, 94.0f);
    }
    lineIcon (g, width, height, can, 9.0f);
}

void cancelOutline (juce::Graphics& g, int width, int height)
{
    Path ring;
    // A ring 100 wide centred at (64, 64), around a cross of half size 20, all stroked 9 wide.
    ring.addEllipse (14.0f, 14.0f, 100.0f, 100.0f);
    ring.addPath (cross (64.0f, 64.0f, 20.0f));
    lineIcon (g, width, height, ring, 9.0f);
}
} // namespace ButtonIcons
