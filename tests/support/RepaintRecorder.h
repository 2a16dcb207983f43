#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testing_support
{
/** Stands where an attached OpenGL context stands: the component's cached image, told of every area
    to be repainted in it or its children, which is all the renderer learns before it draws a frame.
    The component owns it (juce::Component::setCachedComponentImage). It draws nothing itself:
    it is meant for a window's content or a lone widget, which are painted whole, never through it. */
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    /** Sets a new recorder as the component's cached image and returns it. */
    static RepaintRecorder& attachTo (juce::Component& component)
    {
        auto* recorder = new RepaintRecorder (component);
        component.setCachedComponentImage (recorder);
        recorder->areas.clear(); // the framework repaints a component whose cached image changes
        return *recorder;
    }

    void paint (juce::Graphics&) override {}

    bool invalidateAll() override
    {
        areas.add (owner.getLocalBounds());
        return true;
    }

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }

    void releaseResources() override {}

    /** Whether everything of a child's area (in the child's coordinates) was asked to be repainted. */
    bool covers (juce::Component& child, juce::Rectangle<int> areaInChild) const
    {
        return areas.containsRectangle (owner.getLocalArea (&child, areaInChild));
    }

    bool covers (juce::Component& child) const { return covers (child, child.getLocalBounds()); }

    juce::RectangleList<int> areas;

private:
    explicit RepaintRecorder (juce::Component& component) : owner (component) {}

    juce::Component& owner;
};
} // namespace testing_support
