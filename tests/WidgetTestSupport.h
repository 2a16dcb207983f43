#pragma once

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** Helpers for widget tests: synthetic mouse events, child look-up, the message loop and snapshots. */
namespace WidgetTestSupport
{
struct Click
{
    juce::Point<float> position;
    juce::Point<float> downPosition;
    int clicks = 1;
    bool dragged = false;
    juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier;
};

/** A mouse event on component, as the framework would deliver it to that component. */
inline juce::MouseEvent mouseEvent (juce::Component& component, const Click& click)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), click.position, click.mods,
             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
             now, click.downPosition, now, click.clicks, click.dragged };
}

/** A press-and-release without movement at position. */
inline juce::MouseEvent clickAt (juce::Component& component, juce::Point<float> position, int clicks = 1,
                                 juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    return mouseEvent (component, { position, position, clicks, false, mods });
}

/** The first direct child of type T, or nullptr. */
template <typename T>
T* findChild (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<T*> (child))
            return typed;

    return nullptr;
}

/** Whether component itself takes mouse clicks. */
inline bool interceptsClicks (const juce::Component& component)
{
    bool self = false, children = false;
    component.getInterceptsMouseClicks (self, children);
    return self;
}

/** Runs the message loop so timers, async updates and delayed calls get delivered. */
inline void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Whether two components draw the same pixels, each at its own size. */
inline bool drawsTheSame (juce::Component& a, juce::Component& b)
{
    const auto imageA = a.createComponentSnapshot (a.getLocalBounds(), true, 1.0f);
    const auto imageB = b.createComponentSnapshot (b.getLocalBounds(), true, 1.0f);

    if (imageA.getBounds() != imageB.getBounds())
        return false;

    for (int y = 0; y < imageA.getHeight(); ++y)
        for (int x = 0; x < imageA.getWidth(); ++x)
            if (imageA.getPixelAt (x, y) != imageB.getPixelAt (x, y))
                return false;

    return true;
}

/** Renders component and writes it to /tmp/quorix-snapshots/<name>.png for a human to look at. */
inline juce::Image snapshot (juce::Component& component, const juce::String& name)
{
    auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("quorix-snapshots").getChildFile (name + ".png");
    file.getParentDirectory().createDirectory();
    file.deleteFile();

    if (juce::FileOutputStream stream (file); stream.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, stream);

    return image;
}
} // namespace WidgetTestSupport
