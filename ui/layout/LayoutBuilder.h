#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

class PluginUI;

/** Turns a layout document into the tabs, panels and controls of a PluginUI.

    Each Panel becomes a tab with its panel component; each Parameter becomes one control of its
    Type, registered in the PluginUI's typed list and wired to its change report. A type this
    builder does not know, and a picture control whose picture is not embedded, build nothing.
*/
class LayoutBuilder
{
public:
    explicit LayoutBuilder (PluginUI&);

    /** Unparsable text or a root other than Product builds nothing and changes nothing.

        Parts the framework's controls cannot take are refused, each with a message that is returned,
        not logged: a slider or knob whose Max is not above its Min, a panel without a Name, a table
        column without a Width, a combo-box item whose ID an earlier item has, and an attribute read
        as an integer or a number beyond LayoutAttributes::largestMagnitude (which refuses the
        parameter that reads it, or the whole layout when it is the Product's). */
    juce::StringArray build (const juce::String& layoutText);

    /** The embedded picture for a layout file name; nothing when the file is not embedded. A file
        that is embedded but does not decode gives an invalid image. */
    static std::optional<juce::Image> findImage (const juce::String& fileName);

    /** The embedded bytes for a layout file name; null with size 0 when the file is not embedded. */
    static const char* findResource (const juce::String& fileName, int& size);

private:
    /** One Parameter element with its common attributes read. */
    struct Parameter
    {
        const juce::XmlElement& typeChild; // an empty element when the layout gives none
        juce::Component& panel;
        juce::String id, label, type;
        juce::Rectangle<int> bounds;
        double minimum = 0.0, maximum = 0.0, step = 0.0, defaultValue = 0.0;
    };

    using ControlFactory = void (LayoutBuilder::*) (const Parameter&);

    /** How the controls of one Type are built, and which attributes they read as integers or
        numbers: of the type child, and of its list children (Item or Column) where they read them. */
    struct ControlType
    {
        ControlFactory build;
        juce::StringArray numbers;
        juce::String listTag {};
        juce::StringArray listNumbers {};
    };

    /** Null for a Type that builds nothing. */
    static const ControlType* controlTypeFor (const juce::String& type);

    /** Notes that something of the layout is not built, and why; returns every refusal so far. */
    const juce::StringArray& refuse (const juce::String& what, const juce::String& reason);
    /** LayoutAttributes::findOutOfRangeNumber for every attribute that building the parameter
        reads as an integer or a number. */
    static juce::String findOutOfRangeNumber (const juce::XmlElement& parameterElement, const juce::String& type,
                                              const juce::XmlElement* typeChild);
    /** Why a ranged control cannot take its range; empty for a usable range or another type. */
    static juce::String findRangeFault (const Parameter&);

    bool buildPanel (const juce::XmlElement& panelElement);
    void addPanelBackground (juce::Component& panel, const juce::String& fileName);
    void buildParameter (const juce::XmlElement& parameterElement, juce::Component& panel);

    void buildGroup (const Parameter&);
    void buildImgKnob (const Parameter&);
    void buildImgButton (const Parameter&);
    void buildSingleImgButton (const Parameter&);
    void buildImgSlider (const Parameter&);
    void buildNeedleVuMeter (const Parameter&);
    void buildImgAnimation (const Parameter&);
    void buildSlider (const Parameter&);
    void buildComboBox (const Parameter&);
    void buildCustomComboBox (const Parameter&);
    void buildToggleButton (const Parameter&);
    void buildTextButton (const Parameter&);
    void buildLabel (const Parameter&);
    void buildHtmlView (const Parameter&);
    void buildTableList (const Parameter&);
    void buildTextEditor (const Parameter&);
    void buildPadXY (const Parameter&);
    void buildVuMeter (const Parameter&);
    void buildRockerSwitch (const Parameter&);
    void buildKeyboard (const Parameter&);
    void buildSlideMenu (const Parameter&);
    void buildImgSlideSelector (const Parameter&);
    void buildTextField (const Parameter&);

    /** Adds the control to its panel, sets its id (and name), then its layout bounds. */
    static void place (juce::Component& control, const Parameter&, bool nameFromLabel);
    std::function<void()> reporterOf (const juce::String& id, double value) const;
    /** A label with the parameter's Label text, beside or above the control, moving with it. */
    void attachLabel (juce::Component& control, const Parameter&, bool above);
    static juce::Font fontFor (const juce::XmlElement& typeChild, int controlHeight);

    PluginUI& ui;
    const juce::XmlElement emptyTypeChild { "None" };
    juce::StringArray refusals;

    JUCE_DECLARE_NON_COPYABLE (LayoutBuilder)
};
