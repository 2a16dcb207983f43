#pragma once

// Helpers for the picture-drawn widget tests: strips whose frames are told apart by colour,
// snapshots that say which frame was drawn, and synthetic mouse events.

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace striptest
{
inline const std::array<juce::Colour, 8> frameColours {
    juce::Colour (0xffff0000), juce::Colour (0xff00ff00), juce::Colour (0xff0000ff), juce::Colour (0xffffff00),
    juce::Colour (0xffff00ff), juce::Colour (0xff00ffff), juce::Colour (0xffff8000), juce::Colour (0xff8000ff)
};

inline const juce::Colour leftoverRowsColour { 0xffffffff };

// A vertical strip of `frames` solid frames, frame k in frameColours[k], with optional extra rows
// at the bottom that belong to no frame.
inline juce::Image makeStrip (int frames, int frameWidth, int frameHeight, int leftoverRows = 0)
{
    juce::Image strip (juce::Image::ARGB, frameWidth, frames * frameHeight + leftoverRows, true);
    juce::Graphics g (strip);

    for (int k = 0; k < frames; ++k)
    {
        g.setColour (frameColours[(size_t) k % frameColours.size()]);
        g.fillRect (0, k * frameHeight, frameWidth, frameHeight);
    }

    g.setColour (leftoverRowsColour);
    g.fillRect (0, frames * frameHeight, frameWidth, leftoverRows);
    return strip;
}

inline juce::Image makeSolidImage (int width, int height, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), colour);
    return image;
}

inline juce::Image snapshot (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}

inline bool closeTo (juce::Colour a, juce::Colour b, int tolerance = 6)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance
        && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance
        && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

constexpr int noFrame = -1;

// Which strip frame the pixel shows (opaque pixels only), else noFrame.
inline int frameAtPixel (const juce::Image& image, int x, int y)
{
    const auto pixel = image.getPixelAt (x, y);

    for (size_t k = 0; k < frameColours.size(); ++k)
        if (closeTo (pixel, frameColours[k]))
            return (int) k;

    return noFrame;
}

inline int drawnFrameAt (juce::Component& c, int x, int y)
{
    return frameAtPixel (snapshot (c), x, y);
}

inline juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> position, juce::ModifierKeys mods,
                                    juce::Point<float> mouseDownPosition, bool wasDragged = false, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, now, mouseDownPosition, now, clicks, wasDragged };
}

const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };
const juce::ModifierKeys middleButton { juce::ModifierKeys::middleButtonModifier };

// A press and release at the same point, with no drag in between.
inline void click (juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods = leftButton)
{
    c.mouseDown (mouseEvent (c, at, mods, at));
    c.mouseUp (mouseEvent (c, at, mods, at));
}

// A press at one point, a drag to another and a release there.
inline void drag (juce::Component& c, juce::Point<float> from, juce::Point<float> to)
{
    c.mouseDown (mouseEvent (c, from, leftButton, from));
    c.mouseDrag (mouseEvent (c, to, leftButton, from, true));
    c.mouseUp (mouseEvent (c, to, leftButton, from, true));
}

inline void pumpMessages (int milliseconds = 20)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Counts the repaints a component asks for, without a window. Installing it repaints once,
// which is not counted.
class RepaintCounter : public juce::CachedComponentImage
{
public:
    static RepaintCounter& installOn (juce::Component& c)
    {
        auto* counter = new RepaintCounter();
        c.setVisible (true);
        c.setCachedComponentImage (counter);
        counter->count = 0;
        return *counter;
    }

    int count = 0;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override                           { ++count; return true; }
    bool invalidate (const juce::Rectangle<int>&) override  { ++count; return true; }
    void releaseResources() override {}
};

// PNGs of the widgets land in the test's working folder, to be looked at.
inline juce::File writeSnapshot (juce::Component& c, const juce::String& name)
{
    auto file = juce::File::getCurrentWorkingDirectory().getChildFile ("snapshots").getChildFile (name + ".png");
    file.getParentDirectory().createDirectory();
    file.deleteFile();

    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (snapshot (c), out);
    return file;
}
}
