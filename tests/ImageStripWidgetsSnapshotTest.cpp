/*
 * Builds picture strips in code that look like real control art, puts one of each image-strip
 * widget on a dark panel, and checks that every widget draws something. Each helper returns one
 * image whose frames are stacked top to bottom, and the widgets are told how many frames to cut it
 * into. Every widget, and then the whole panel, is also written to a PNG through writeSnapshot for
 * inspection by eye.
 */
#include <gtest/gtest.h>

#include "tests/StripTestSupport.h"
#include "ui/widgets/ImgAnimation.h"
#include "ui/widgets/ImgRotaryKnob.h"
#include "ui/widgets/ImgToggleButton.h"
#include "ui/widgets/ImgVerticalSlider.h"
#include "ui/widgets/NeedleVuMeter.h"
#include "ui/widgets/SingleFrameImgButton.h"

// Draws each widget with pictures like the real ones (a knob strip with a pointer, an LED
// button, a needle over a scale) and writes PNGs to look at.

using namespace striptest;

namespace
{
using juce::Colour;

// Each frame is size × size, with frame k starting at row k × size. The pointer turns evenly from
// −135° in the first frame to +135° in the last, dividing by frames − 1 so that both ends are
// reached.
juce::Image makeKnobStrip (int frames, int size)
{
    juce::Image strip (juce::Image::ARGB, size, size * frames, true);
    juce::Graphics g (strip);
    const auto radius = size * 0.42f;

    for (int k = 0; k < frames; ++k)
    {
        const juce::Point<float> centre { size * 0.5f, k * size + size * 0.5f };
        g.setColour (Colour (0xff2a2a2e));
        g.fillEllipse (juce::Rectangle<float> (radius * 2, radius * 2).withCentre (centre));
        g.setColour (Colour (0xff8a8a90));
        g.drawEllipse (juce::Rectangle<float> (radius * 2, radius * 2).withCentre (centre), 2.0f);

        const auto angle = juce::degreesToRadians (-135.0f + 270.0f * k / (frames - 1));
        const auto tip = centre.getPointOnCircumference (radius * 0.85f, angle);
        g.setColour (Colour (0xffffa020));
        g.drawLine ({ centre.getPointOnCircumference (radius * 0.3f, angle), tip }, 3.0f);
    }

    return strip;
}

juce::Image makeThumb (int width, int height)
{
    juce::Image thumb (juce::Image::ARGB, width, height, true);
    juce::Graphics g (thumb);
    g.setColour (Colour (0xffd0d0d8));
    g.fillRoundedRectangle (thumb.getBounds().toFloat().reduced (1.0f), 3.0f);
    g.setColour (Colour (0xff303030));
    g.drawHorizontalLine (height / 2, 3.0f, width - 3.0f);
    return thumb;
}

// Three frames of width × height, with frame k drawn in bodies[k] and leds[k] and an 8-pixel LED
// at its centre.
juce::Image makeLedButtonStrip (int width, int height)
{
    const Colour bodies[] { Colour (0xff3a3a3a), Colour (0xff505050), Colour (0xff3a3a3a) };
    const Colour leds[] { Colour (0xff204020), Colour (0xff306030), Colour (0xff40ff60) };
    juce::Image strip (juce::Image::ARGB, width, height * 3, true);
    juce::Graphics g (strip);

    for (int k = 0; k < 3; ++k)
    {
        const auto frame = juce::Rectangle<float> (0.0f, (float) (k * height), (float) width, (float) height).reduced (1.0f);
        g.setColour (bodies[k]);
        g.fillRoundedRectangle (frame, 4.0f);
        g.setColour (leds[k]);
        g.fillEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre (frame.getCentre()));
    }

    return strip;
}

juce::Image makeLabelButton (int width, int height, const juce::String& text)
{
    juce::Image picture (juce::Image::ARGB, width, height, true);
    juce::Graphics g (picture);
    g.setColour (Colour (0xff2060c0));
    g.fillRoundedRectangle (picture.getBounds().toFloat(), 5.0f);
    g.setColour (juce::Colours::white);
    g.setFont (height * 0.6f);
    g.drawText (text, picture.getBounds(), juce::Justification::centred);
    return picture;
}

// Shared by the meter background and the needle strip, so that every needle frame turns about the
// point the scale's ticks are laid out around.
const juce::Point<float> needlePivot { 60.0f, 66.0f };

juce::Image makeMeterBackground (int width, int height)
{
    juce::Image background (juce::Image::ARGB, width, height, true);
    juce::Graphics g (background);
    g.fillAll (Colour (0xfff0e8c8));

    // Eleven ticks from −50° to +50° in 10° steps. Ticks 8 to 10 take the second colour.
    for (int tick = 0; tick <= 10; ++tick)
    {
        const auto angle = juce::degreesToRadians (-50.0f + 10.0f * tick);
        g.setColour (tick >= 8 ? Colour (0xffd02020) : Colour (0xff202020));
        g.drawLine ({ needlePivot.getPointOnCircumference (48.0f, angle),
                      needlePivot.getPointOnCircumference (56.0f, angle) }, 1.5f);
    }

    return background;
}

juce::Image makeNeedleStrip (int frames, int width, int height)
{
    juce::Image strip (juce::Image::ARGB, width, height * frames, true);
    juce::Graphics g (strip);
    g.setColour (Colour (0xff101010));

    for (int k = 0; k < frames; ++k)
    {
        const auto pivot = needlePivot.translated (0.0f, (float) (k * height));
        // The needle sweeps the same −50° to +50° as the ticks. With 21 frames that is 5° per
        // frame.
        const auto angle = juce::degreesToRadians (-50.0f + 100.0f * k / (frames - 1));
        g.drawLine ({ pivot, pivot.getPointOnCircumference (54.0f, angle) }, 1.5f);
    }

    return strip;
}

// Four bars per frame, each at a height that cycles with the frame. With 8 frames, frame 0 and bar
// 1 give (0 + 3) % 8 + 1 = 4, so level 4 / 8 = 0.5. The hue moves with the level.
juce::Image makeBarsAnimation (int frames, int size)
{
    juce::Image strip (juce::Image::ARGB, size, size * frames, true);
    juce::Graphics g (strip);

    for (int k = 0; k < frames; ++k)
    {
        g.setColour (Colour (0xff101018));
        g.fillRect (0, k * size, size, size);

        for (int bar = 0; bar < 4; ++bar)
        {
            const auto level = (float) ((k + bar * 3) % frames + 1) / (float) frames;
            const auto barHeight = (int) (level * (size - 4));
            g.setColour (Colour::fromHSV (0.3f - 0.3f * level, 0.8f, 0.9f, 1.0f));
            g.fillRect (2 + bar * (size - 4) / 4, k * size + size - 2 - barHeight, (size - 4) / 4 - 2, barHeight);
        }
    }

    return strip;
}

// Opaque backing for the combined snapshot, so that the widgets' transparent areas still give a
// readable PNG.
class DarkPanel : public juce::Component
{
public:
    void paint (juce::Graphics& g) override { g.fillAll (Colour (0xff181818)); }
};

// Returns at the first pixel with any alpha, so a fully transparent image is scanned in full and
// gives false.
bool hasVisiblePixels (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                return true;

    return false;
}

TEST (ImageStripWidgetsSnapshot, EveryWidgetDrawsItsPictures)
{
    DarkPanel panel;
    panel.setBounds (0, 0, 500, 150);

    // A 0.7 value and the disabled knob at 0.2 show different frames. The disabled one also shows
    // the faded drawing.
    ImgRotaryKnob knob (makeKnobStrip (31, 48), 31);
    knob.setBounds (10, 10, 48, 48);
    knob.setValue (0.7, juce::dontSendNotification);

    ImgRotaryKnob disabledKnob (makeKnobStrip (31, 48), 31);
    disabledKnob.setBounds (10, 80, 48, 48);
    disabledKnob.setValue (0.2, juce::dontSendNotification);
    disabledKnob.setEnabled (false);

    ImgVerticalSlider slider;
    slider.setBounds (80, 10, 24, 120);
    slider.setThumbImage (makeThumb (24, 14), 120);
    slider.setValue (0.6, juce::dontSendNotification);

    ImgToggleButton ledOff (makeLedButtonStrip (48, 24), 3, true, false);
    ImgToggleButton ledOn (makeLedButtonStrip (48, 24), 3, true, false);
    ledOff.setBounds (125, 10, 48, 24);
    ledOn.setBounds (125, 44, 48, 24);
    ledOn.setToggleState (true, juce::dontSendNotification);

    SingleFrameImgButton okButton (makeLabelButton (64, 24, "OK"), 1.0f);
    SingleFrameImgButton fadedButton (makeLabelButton (64, 24, "Upload"), 0.5f);
    okButton.setBounds (190, 10, 64, 24);
    // Bounds larger than the 64 × 24 picture check how a single-frame button fills a bigger area.
    fadedButton.setBounds (190, 44, 96, 36);

    NeedleVuMeter meter (makeMeterBackground (120, 70), makeNeedleStrip (21, 120, 70), 21);
    meter.setBounds (300, 10, 120, 70);
    meter.setLevel (0.65f);

    ImgAnimation animation (makeBarsAnimation (8, 48), 8);
    // Built with an empty image, yet still expected to show visible pixels, because an animation
    // without a picture paints itself black.
    ImgAnimation blank ({}, 8);
    animation.setBounds (435, 10, 48, 48);
    blank.setBounds (435, 80, 48, 48);
    animation.setPosition (0.5f);

    std::vector<std::pair<juce::Component*, const char*>> widgets {
        { &knob, "ImgRotaryKnob" }, { &disabledKnob, "ImgRotaryKnob-disabled" },
        { &slider, "ImgVerticalSlider" }, { &ledOff, "ImgToggleButton-off" }, { &ledOn, "ImgToggleButton-on" },
        { &okButton, "SingleFrameImgButton" }, { &fadedButton, "SingleFrameImgButton-faded" },
        { &meter, "NeedleVuMeter" }, { &animation, "ImgAnimation" }, { &blank, "ImgAnimation-without-picture" }
    };

    for (auto [widget, name] : widgets)
    {
        // Each widget is added to the panel before its snapshot, so that the panel PNG at the end
        // shows them all.
        panel.addAndMakeVisible (widget);
        EXPECT_TRUE (hasVisiblePixels (snapshot (*widget))) << name;
        EXPECT_GT (writeSnapshot (*widget, name).getSize(), 0) << name;
    }

    EXPECT_GT (writeSnapshot (panel, "image-strip-widgets").getSize(), 0);
}
}
