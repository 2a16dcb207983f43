#pragma once

#include <BinaryData.h>
#include <gtest/gtest.h>

#include "tests/StripTestSupport.h"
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

/** What a click on a column's header title does (a real click needs a window); true when that made
    the column the sort column. */
inline bool clickSortsColumn (ZelTableList& list, int columnId)
{
    auto& header = list.table.getHeader();
    header.columnClicked (columnId, juce::ModifierKeys::leftButtonModifier);
    return header.getSortColumnId() == columnId;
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

/** A left click in the middle of the component. */
inline void clickCentre (juce::Component& c)
{
    striptest::click (c, c.getLocalBounds().getCentre().toFloat());
}
} // namespace layouttest
