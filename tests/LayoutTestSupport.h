#pragma once

#include <BinaryData.h>
#include <gtest/gtest.h>

#include "ui/layout/PluginUI.h"

// Helpers shared by the layout and PluginUI tests.
namespace layouttest
{
inline juce::String shippedLayoutText()
{
    return juce::String::fromUTF8 (BinaryData::QuorixEditor_xml, BinaryData::QuorixEditor_xmlSize);
}

/** A document with one Product and the given panels (or any MainWindow content). */
inline juce::String productWith (const juce::String& mainWindowContent)
{
    return "<Product Name=\"Test\" Code=\"Test\" Width=\"800\" Height=\"600\"><MainWindow>"
           + mainWindowContent + "</MainWindow></Product>";
}

/** A document with one panel "Page" holding the given parameters. */
inline juce::String panelWith (const juce::String& parameters)
{
    return productWith ("<Panel ID=\"panel_page\" Name=\"Page\" Color=\"0xFF000000\">" + parameters + "</Panel>");
}

/** A PluginUI as its owner prepares it: visible, tab bar 50 pixels deep, layout loaded. */
inline std::unique_ptr<PluginUI> makePluginUI (const juce::String& layoutText)
{
    auto ui = std::make_unique<PluginUI>();
    ui->setVisible (true);
    ui->tabs->setTabBarDepth (50);
    ui->loadLayout (layoutText);
    return ui;
}

template <typename ControlType>
ControlType* findById (const juce::OwnedArray<ControlType>& list, const juce::String& id)
{
    for (auto* control : list)
        if (control->getComponentID() == id)
            return control;

    return nullptr;
}

/** The label the builder attached to a control, or null. */
inline juce::Label* attachedLabel (const PluginUI& ui, const juce::Component* control)
{
    for (auto* label : ui.labels)
        if (label->getAttachedComponent() == control)
            return label;

    return nullptr;
}

inline bool takesMouseClicks (const juce::Component& component)
{
    bool self = false, children = false;
    component.getInterceptsMouseClicks (self, children);
    return self || children;
}

struct Report
{
    juce::String productCode, id;
    double value;

    bool operator== (const Report& other) const
    {
        return productCode == other.productCode && id == other.id && value == other.value;
    }
};

inline void PrintTo (const Report& r, std::ostream* os)
{
    *os << "(\"" << r.productCode << "\", \"" << r.id << "\", " << r.value << ")";
}

/** Records what a PluginUI reports. */
struct ReportLog
{
    explicit ReportLog (PluginUI& ui)
    {
        ui.onParameterChanged = [this] (const juce::String& code, const juce::String& id, double value)
        {
            reports.push_back ({ code, id, value });
        };
    }

    std::vector<Report> reports;
};

/** Mouse events as the framework would deliver them to one component. */
class MouseScript
{
public:
    explicit MouseScript (juce::Component& target) : component (target) {}

    void press (juce::Point<float> position, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        downPosition = position;
        downTime = juce::Time::getCurrentTime();
        component.mouseDown (event (position, mods, false));
    }

    void dragTo (juce::Point<float> position)
    {
        component.mouseDrag (event (position, juce::ModifierKeys::leftButtonModifier, true));
        lastPosition = position;
        dragged = true;
    }

    void release()
    {
        component.mouseUp (event (dragged ? lastPosition : downPosition, juce::ModifierKeys(), dragged));
        dragged = false;
    }

    void click (juce::Point<float> position)
    {
        press (position);
        release();
    }

    void click() { click (component.getLocalBounds().getCentre().toFloat()); }

private:
    juce::MouseEvent event (juce::Point<float> position, juce::ModifierKeys mods, bool wasDragged) const
    {
        return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &component, &component, juce::Time::getCurrentTime(),
                 downPosition, downTime, 1, wasDragged };
    }

    juce::Component& component;
    juce::Point<float> downPosition, lastPosition;
    juce::Time downTime;
    bool dragged = false;
};
} // namespace layouttest
