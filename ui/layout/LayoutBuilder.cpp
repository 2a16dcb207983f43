/*
 * Builds the plugin's panels and controls from the layout document into PluginUI, whose arrays own
 * every part created here. build() parses the text, sizes the UI from the root element and walks
 * the Panel children of MainWindow. buildPanel() adds a tab and its background, and
 * buildParameter() checks each Parameter's numbers and range. It then hands the Parameter, through
 * the table in controlTypeFor(), to one build function, which makes the control, puts it on the
 * panel and wires it to the UI. Parameters that cannot be built add a line to refusals, which
 * build() clears at its start and returns.
 */
#include "ui/layout/LayoutBuilder.h"

#include "base/OutsideXml.h"
#include "ui/layout/EmbeddedResources.h"
#include "ui/layout/LayoutAttributes.h"
#include "ui/layout/LayoutRestriction.h"
#include "ui/layout/PluginUI.h"
#include "ui/widgets/InstalledFonts.h"
#include "ui/widgets/ZelRockerSwitch.h"

#include <cstring>

namespace
{
// Only the first match is returned; later children with the same name are ignored.
const juce::XmlElement* firstChildNamedIgnoringCase (const juce::XmlElement& parent, const juce::String& name)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (name))
            return child;

    return nullptr;
}

/** The children named exactly so; the framework's own tag search ignores letter case. */
juce::Array<const juce::XmlElement*> childrenNamedExactly (const juce::XmlElement& parent, const juce::String& name)
{
    juce::Array<const juce::XmlElement*> children;
    for (auto* child : parent.getChildIterator())
        if (child->getTagName() == name)
            children.add (child);

    return children;
}

/** FreeType takes any bytes as a font and crashes on some that are not one (a PNG picture), so
    only data that starts like a TrueType or OpenType font or collection is made into a typeface. */
bool isFontData (const char* data, int size)
{
    // Fewer than 12 bytes cannot hold a font header, and the four-byte comparison below needs at
    // least four.
    if (size < 12)
        return false;

    for (const char* signature : { "\x00\x01\x00\x00", "OTTO", "true", "ttcf" })
        if (std::memcmp (data, signature, 4) == 0)
            return true;

    return false;
}
} // namespace

LayoutBuilder::LayoutBuilder (PluginUI& pluginUI)
    : ui (pluginUI)
{
}

// An empty resource is treated as a missing one: size 0 gives a null pointer, so callers need to
// test only the pointer.
const char* LayoutBuilder::findResource (const juce::String& fileName, int& size)
{
    const auto resource = EmbeddedResources::find (LayoutAttributes::resourceNameForFile (fileName));
    size = resource.size;
    return size > 0 ? resource.data : nullptr;
}

// The picture is decoded through the framework's image cache, so a file used by several controls
// is decoded once.
std::optional<juce::Image> LayoutBuilder::findImage (const juce::String& fileName)
{
    int size = 0;
    if (auto* data = findResource (fileName, size))
        return juce::ImageCache::getFromMemory (data, size);

    return std::nullopt;
}

// The table is built on the first call and kept. Lookup uses the exact type text, so "vuMeter"
// matches but "VuMeter" does not. The third and fourth fields name a list child and its numeric
// attributes; for a ComboBox, for example, each Item has its ID checked.
const LayoutBuilder::ControlType* LayoutBuilder::controlTypeFor (const juce::String& type)
{
    // One entry per type whose control exists; any other type builds nothing. Beside each builder
    // stand the attributes it reads as integers or numbers, which must lie in the usable range.
    static const std::map<juce::String, ControlType> types {
        { "ImgKnob",          { &LayoutBuilder::buildImgKnob, { "Frames" } } },
        { "ImgButton",        { &LayoutBuilder::buildImgButton, { "Frames" } } },
        { "SingleImgButton",  { &LayoutBuilder::buildSingleImgButton, { "Opacity" } } },
        { "ImgSlider",        { &LayoutBuilder::buildImgSlider, {} } },
        { "NeedleVuMeter",    { &LayoutBuilder::buildNeedleVuMeter, { "Frames" } } },
        { "ImgAnimation",     { &LayoutBuilder::buildImgAnimation, { "Frames" } } },
        { "Slider",           { &LayoutBuilder::buildSlider, { "LabelWidth" } } },
        { "ComboBox",         { &LayoutBuilder::buildComboBox, {}, "Item", { "ID" } } },
        { "CustomComboBox",   { &LayoutBuilder::buildCustomComboBox, { "AnimationTime", "ItemWidth", "ItemHeight" }, "Item", { "ID" } } },
        { "ToggleButton",     { &LayoutBuilder::buildToggleButton, {} } },
        { "TextButton",       { &LayoutBuilder::buildTextButton, {} } },
        { "Label",            { &LayoutBuilder::buildLabel, {} } },
        { "HtmlView",         { &LayoutBuilder::buildHtmlView, {} } },
        { "TableList",        { &LayoutBuilder::buildTableList, { "HeaderHeight", "RowHeight" }, "Column", { "Width" } } },
        { "TextEditor",       { &LayoutBuilder::buildTextEditor, {} } },
        { "PadXY",            { &LayoutBuilder::buildPadXY, { "MarginX", "MarginY" } } },
        { "vuMeter",          { &LayoutBuilder::buildVuMeter, { "Green", "Yellow", "Red", "HoldTime", "dbMin", "dbMax" } } },
        { "RockerSwitch",     { &LayoutBuilder::buildRockerSwitch, {} } },
        { "Keyboard",         { &LayoutBuilder::buildKeyboard, { "StartNote", "EndNote", "Channel", "VisibleNotes" } } },
        { "SlideMenu",        { &LayoutBuilder::buildSlideMenu, { "ItemHeight", "ItemSpacing", "AnimationTime" }, "Item", { "ID" } } },
        { "ImgSlideSelector", { &LayoutBuilder::buildImgSlideSelector, { "Frames" } } },
        { "TextField",        { &LayoutBuilder::buildTextField, { "LabelWidth" } } },
    };

    const auto found = types.find (type);
    return found != types.end() ? &found->second : nullptr;
}

juce::StringArray LayoutBuilder::build (const juce::String& layoutText)
{
    // Refusals from an earlier build are dropped, so the returned list covers this document only.
    refusals.clear();

    // The framework's own parser loops or reads past its buffer on some damaged documents; the
    // checked reader refuses them, and the layout stays well inside its limits.
    const auto root = OutsideXml::parse (layoutText);
    // A document that cannot be parsed, or whose root is not Product in any letter case, builds
    // nothing and adds no refusal.
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("Product"))
        return refusals;

    // Width and Height are checked before they size the UI. An out-of-range value refuses the
    // whole layout before the product code is read.
    if (const auto fault = LayoutAttributes::findOutOfRangeNumber (*root, { "Width", "Height" }); fault.isNotEmpty())
        return refuse ("Layout", fault);

    ui.productCode = LayoutAttributes::text (*root, "Code");
    ui.setSize (LayoutAttributes::integer (*root, "Width"), LayoutAttributes::integer (*root, "Height"));

    // MainWindow is found in any letter case, but Panel children only with the exact case.
    auto* mainWindow = firstChildNamedIgnoringCase (*root, "MainWindow");
    if (mainWindow == nullptr)
        return refusals;

    int panelsBuilt = 0;
    for (auto* panelElement : childrenNamedExactly (*mainWindow, "Panel"))
        if (buildPanel (*panelElement))
            ++panelsBuilt;

    // With exactly one panel built, the tab bar gets no depth, so no tabs are shown.
    if (panelsBuilt == 1)
        ui.tabs->setTabBarDepth (0);

    return refusals;
}

// Each line reads like: Panel "p1" not built: it has no Name. Returning the list lets build()
// refuse and return in one statement.
const juce::StringArray& LayoutBuilder::refuse (const juce::String& what, const juce::String& reason)
{
    refusals.add (what + " not built: " + reason);
    return refusals;
}

juce::String LayoutBuilder::findOutOfRangeNumber (const juce::XmlElement& parameterElement, const juce::String& type,
                                                 const juce::XmlElement* typeChild)
{
    // A Group is checked on its geometry only, because it reads no Min, Max, Step or Default.
    if (type == "Group")
        return LayoutAttributes::findOutOfRangeNumber (parameterElement, { "PosX", "PosY", "Width", "Height" });

    const auto* controlType = controlTypeFor (type);

    // An unknown type has nothing to check here; buildParameter() later builds nothing for it.
    if (controlType == nullptr)
        return {};

    // The parameter's own numbers are checked first. When they fail, or there is no type child to
    // look into, that result is final.
    if (auto fault = LayoutAttributes::findOutOfRangeNumber (parameterElement, { "PosX", "PosY", "Width", "Height",
                                                                                 "Min", "Max", "Step", "Default" });
        fault.isNotEmpty() || typeChild == nullptr)
        return fault;

    if (auto fault = LayoutAttributes::findOutOfRangeNumber (*typeChild, controlType->numbers); fault.isNotEmpty())
        return fault;

    // Example: a SlideMenu Item with ID "6E6222222222" yields: ID "6E6222222222" is out of range.
    if (controlType->listTag.isNotEmpty())
        for (auto* listChild : childrenNamedExactly (*typeChild, controlType->listTag))
            if (auto fault = LayoutAttributes::findOutOfRangeNumber (*listChild, controlType->listNumbers); fault.isNotEmpty())
                return fault;

    return {};
}

bool LayoutBuilder::buildPanel (const juce::XmlElement& panelElement)
{
    // The audio and MIDI settings panel is built only in the standalone app. Elsewhere it is
    // skipped without a refusal and is not counted as a panel.
    if (LayoutAttributes::text (panelElement, "SpecialFunction") == "AudioMidiSettings"
        && ! juce::JUCEApplicationBase::isStandaloneApp())
        return false;

    const auto id = LayoutAttributes::text (panelElement, "ID");
    const auto name = LayoutAttributes::text (panelElement, "Name");

    // The framework's tab bar needs a name on every tab, and code finds panels by it.
    if (name.isEmpty())
    {
        refuse ("Panel \"" + id + "\"", "it has no Name");
        return false;
    }

    // The layout ID becomes the component's name here; Name goes only to the description and the
    // tab.
    auto* panel = ui.panels.add (new juce::Component (id));
    panel->setDescription ("Panel: " + name);

    // Marked for the tab component to delete; it holds its contents weakly, and the panels list,
    // which goes first, deletes each panel once.
    ui.tabs->addTab (name, LayoutAttributes::colour (panelElement, "Color"), panel, true);

    const auto background = LayoutAttributes::text (panelElement, "Background");
    if (background.isNotEmpty())
        addPanelBackground (*panel, background);

    // Parameters are built in document order, so where two overlap, the later one is drawn above
    // the earlier.
    for (auto* parameterElement : childrenNamedExactly (panelElement, "Parameter"))
        buildParameter (*parameterElement, *panel);

    return true;
}

void LayoutBuilder::addPanelBackground (juce::Component& panel, const juce::String& fileName)
{
    // A missing picture leaves the panel without a background and adds no refusal.
    const auto image = findImage (fileName);
    if (! image.has_value())
        return;

    // The picture is added before any parameter of the panel, so it stays behind every control. It
    // takes the picture's own size, not the panel's.
    auto* imageComponent = ui.panelImages.add (new juce::ImageComponent());
    imageComponent->setBounds (0, 0, image->getWidth(), image->getHeight());
    imageComponent->setImage (*image);
    panel.addAndMakeVisible (imageComponent);
}

void LayoutBuilder::buildParameter (const juce::XmlElement& element, juce::Component& panel)
{
    // Only the first Restriction child, found in any letter case, decides. A parameter it forbids
    // is skipped without a refusal.
    if (auto* restriction = firstChildNamedIgnoringCase (element, "Restriction"))
        if (! LayoutRestriction::allowsBuilding (*restriction))
            return;

    const auto type = LayoutAttributes::text (element, "Type");
    const auto what = "Parameter \"" + LayoutAttributes::text (element, "ID") + "\" (" + type + ")";
    // The type child is the child named like the Type text in any letter case, so Type "Slider"
    // finds <slider>. When it is absent, builders read from emptyTypeChild and get their defaults.
    auto* typeChild = firstChildNamedIgnoringCase (element, type);

    if (const auto fault = findOutOfRangeNumber (element, type, typeChild); fault.isNotEmpty())
    {
        refuse (what, fault);
        return;
    }

    Parameter parameter { typeChild != nullptr ? *typeChild : emptyTypeChild,
                          panel,
                          LayoutAttributes::text (element, "ID"),
                          LayoutAttributes::text (element, "Label"),
                          type,
                          { LayoutAttributes::integer (element, "PosX"), LayoutAttributes::integer (element, "PosY"),
                            LayoutAttributes::integer (element, "Width"), LayoutAttributes::integer (element, "Height") } };

    // Groups are built before Min, Max, Step and Default are read, because they use none of them.
    if (type == "Group")
    {
        buildGroup (parameter);
        return;
    }

    // Missing values read as 0, so a Slider with neither Min nor Max is refused below as an empty
    // range.
    parameter.minimum = LayoutAttributes::number (element, "Min");
    parameter.maximum = LayoutAttributes::number (element, "Max");
    parameter.step = LayoutAttributes::number (element, "Step");
    parameter.defaultValue = LayoutAttributes::number (element, "Default");

    if (const auto fault = findRangeFault (parameter); fault.isNotEmpty())
    {
        refuse (what, fault);
        return;
    }

    // A type with no table entry builds nothing and is not refused.
    if (const auto* controlType = controlTypeFor (type))
        (this->*controlType->build) (parameter);
}

juce::String LayoutBuilder::findRangeFault (const Parameter& p)
{
    // The framework's sliders need a range that is not empty and a step that is not negative.
    if (p.type != "Slider" && p.type != "ImgKnob" && p.type != "ImgSlider")
        return {};

    // Only Slider, ImgKnob and ImgSlider reach these checks. For them, Min 5 with Max 5 gives: Max
    // (5) must be greater than Min (5).
    for (const auto value : { p.minimum, p.maximum, p.step, p.defaultValue })
        if (! std::isfinite (value))
            return "Min, Max, Step and Default must be numbers";

    if (! (p.maximum > p.minimum))
        return "Max (" + juce::String (p.maximum) + ") must be greater than Min (" + juce::String (p.minimum) + ")";

    // Step 0 is allowed.
    if (p.step < 0.0)
        return "Step (" + juce::String (p.step) + ") must not be negative";

    return {};
}

void LayoutBuilder::place (juce::Component& control, const Parameter& p, bool nameFromLabel)
{
    // The control joins the panel first and gets its bounds last. With nameFromLabel false, it
    // keeps the name it was made with.
    p.panel.addAndMakeVisible (control);
    control.setComponentID (p.id);
    if (nameFromLabel)
        control.setName (p.label);
    control.setBounds (p.bounds);
}

std::function<void()> LayoutBuilder::reporterOf (const juce::String& id, double value) const
{
    // The UI is captured by reference and the value is fixed now, so every call reports the same
    // id and value. The UI must outlive the control that holds the function.
    return [&pluginUI = ui, id, value] { pluginUI.reportParameterChange (id, value); };
}

void LayoutBuilder::attachLabel (juce::Component& control, const Parameter& p, bool above)
{
    // The label is owned by ui.labels and shows the parameter's Label text. It follows the
    // control, attached above it when above is true and on its left otherwise.
    auto* label = ui.labels.add (new juce::Label ({}, p.label));
    p.panel.addAndMakeVisible (label);
    label->attachToComponent (&control, ! above);
}

juce::Font LayoutBuilder::fontFor (const juce::XmlElement& typeChild, int controlHeight)
{
    juce::Font font;

    int size = 0;
    const auto fontFace = LayoutAttributes::text (typeChild, "FontFace");
    // A face is taken only from an embedded file that starts like a font; otherwise the default
    // face is kept. Each call makes a new typeface from the data.
    if (fontFace.isNotEmpty())
        if (auto* data = findResource (fontFace, size); data != nullptr && isFontData (data, size))
            font = juce::Font (juce::Typeface::createSystemTypefaceFor (data, (size_t) size));

    // The height is the control's height less 4, and at least 8: 30 gives 26, and 10 gives 8.
    return font.withHeight ((float) juce::jmax (controlHeight - 4, 8));
}

void LayoutBuilder::buildGroup (const Parameter& p)
{
    // A group only draws a frame with its label; it reports nothing and has no listener.
    auto* group = ui.groups.add (new juce::GroupComponent (p.id, p.label));
    p.panel.addAndMakeVisible (group);
    group->setBounds (p.bounds);
}

void LayoutBuilder::buildImgKnob (const Parameter& p)
{
    const auto image = findImage (LayoutAttributes::text (p.typeChild, "KnobImage"));
    // Without its picture the knob is skipped and nothing is refused. The same holds in every
    // builder that needs an image.
    if (! image.has_value())
        return;

    auto* knob = ui.imgKnobs.add (new ImgRotaryKnob (*image, LayoutAttributes::integer (p.typeChild, "Frames")));
    place (*knob, p, true);
    knob->setLayoutRange (p.minimum, p.maximum, p.step, p.defaultValue);
    knob->setDragSensitivityForSize (p.bounds.getWidth(), p.bounds.getHeight());
    knob->addListener (&ui);
    // A true Disabled flag leaves the knob on screen but turns off its input.
    knob->setEnabled (! LayoutAttributes::flag (p.typeChild, "Disabled"));
}

void LayoutBuilder::buildImgButton (const Parameter& p)
{
    const auto image = findImage (LayoutAttributes::text (p.typeChild, "ButtonImage"));
    if (! image.has_value())
        return;

    const auto latching = LayoutAttributes::text (p.typeChild, "ButtonType") == "Latch";
    const auto reversed = LayoutAttributes::text (p.typeChild, "Action") == "Reversed";
    auto* button = ui.imgButtons.add (new ImgToggleButton (*image, LayoutAttributes::integer (p.typeChild, "Frames"),
                                                           latching, reversed));
    place (*button, p, true);

    // A latching button reports through the UI's button listener; a momentary one reports its id
    // with value 0 on each click.
    if (latching)
        button->addListener (&ui);
    else
        button->onClick = reporterOf (p.id, 0.0);
}

void LayoutBuilder::buildSingleImgButton (const Parameter& p)
{
    const auto image = findImage (LayoutAttributes::text (p.typeChild, "ButtonImage"));
    if (! image.has_value())
        return;

    // Opacity defaults to 1 when missing, and it is range-checked through this type's number list.
    const auto opacity = (float) LayoutAttributes::number (p.typeChild, "Opacity", 1.0);
    auto* button = ui.singleImgButtons.add (new SingleFrameImgButton (*image, opacity));
    place (*button, p, true);
    button->onClick = reporterOf (p.id, 0.0);

    // Mouse defaults to true; false lets clicks pass to whatever lies beneath the button.
    if (! LayoutAttributes::flag (p.typeChild, "Mouse", true))
        button->setInterceptsMouseClicks (false, false);
}

void LayoutBuilder::buildImgSlider (const Parameter& p)
{
    // SliderBackground is part of the format but nothing draws it.
    const auto thumb = findImage (LayoutAttributes::text (p.typeChild, "SliderImage"));
    if (! thumb.has_value())
        return;

    auto* slider = ui.imgSliders.add (new ImgVerticalSlider());
    place (*slider, p, true);
    slider->setThumbImage (*thumb, p.bounds.getHeight());
    slider->setLayoutRange (p.minimum, p.maximum, p.step, p.defaultValue);
    slider->setDragSensitivityForSize (p.bounds.getWidth(), p.bounds.getHeight());
    slider->addListener (&ui);
}

void LayoutBuilder::buildNeedleVuMeter (const Parameter& p)
{
    const auto needle = findImage (LayoutAttributes::text (p.typeChild, "NeedleImage"));
    if (! needle.has_value())
        return;

    // The background is optional and a missing one passes a null image; only a missing needle
    // skips the meter.
    const auto background = findImage (LayoutAttributes::text (p.typeChild, "BackgroundImage")).value_or (juce::Image());
    auto* meter = ui.needleVuMeters.add (new NeedleVuMeter (background, *needle, LayoutAttributes::integer (p.typeChild, "Frames")));
    place (*meter, p, true);
    meter->setLevel (0.0f);
}

void LayoutBuilder::buildImgAnimation (const Parameter& p)
{
    const auto image = findImage (LayoutAttributes::text (p.typeChild, "AnimationImage"));
    if (! image.has_value())
        return;

    auto* animation = ui.imgAnimations.add (new ImgAnimation (*image, LayoutAttributes::integer (p.typeChild, "Frames")));
    place (*animation, p, true);
    animation->setPosition (0.0f);
}

void LayoutBuilder::buildSlider (const Parameter& p)
{
    auto* slider = ui.sliders.add (new juce::Slider());
    // The slider is not placed through place(): its bounds depend on the orientation and are set
    // at the end.
    p.panel.addAndMakeVisible (slider);

    const auto orientation = LayoutAttributes::text (p.typeChild, "Orientation");
    // Orientation is matched exactly. "IncDec" gives increment buttons, "Vertical" a vertical bar,
    // and anything else, a missing value included, a horizontal bar.
    const auto vertical = orientation == "Vertical";
    slider->setSliderStyle (orientation == "IncDec" ? juce::Slider::IncDecButtons
                            : vertical              ? juce::Slider::LinearVertical
                                                    : juce::Slider::LinearHorizontal);

    slider->setComponentID (p.id);
    slider->setName (p.label);
    // An Alt-double-click returns the slider to Default.
    slider->setDoubleClickReturnValue (true, p.defaultValue, juce::ModifierKeys::altModifier);
    // The range is set before the value, so Default is kept within the layout's range rather than
    // the slider's earlier one.
    slider->setRange (p.minimum, p.maximum, p.step);
    slider->setValue (p.defaultValue, juce::dontSendNotification);
    // Dragging across the full range takes at least 128 pixels, and more on a larger slider: a 300
    // x 20 slider takes 300.
    slider->setMouseDragSensitivity (juce::jmax (p.bounds.getWidth(), p.bounds.getHeight(), 128));
    // With Step 0 the value has no set precision, so two decimals are shown.
    if (p.step == 0.0)
        slider->setNumDecimalPlacesToDisplay (2);
    slider->addListener (&ui);

    // These colours and the UI's look and feel are the same for every Slider; the layout sets none
    // of them.
    slider->setColour (juce::Slider::thumbColourId, juce::Colour (0xffffffff));
    slider->setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
    slider->setColour (juce::Slider::trackColourId, juce::Colour (0xff555555));
    slider->setColour (juce::Slider::backgroundColourId, juce::Colour (0xff555555));
    slider->setLookAndFeel (&ui.lookAndFeel);

    if (vertical)
    {
        // A vertical slider fills its layout bounds, shows no text box and gets its label above.
        slider->setBounds (p.bounds);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        attachLabel (*slider, p, true);
        return;
    }

    const auto labelWidth = LayoutAttributes::integer (p.typeChild, "LabelWidth");
    // Example: bounds 300 wide with LabelWidth 80 give a 220-wide slider starting 80 pixels in,
    // with a 40-pixel text box at its right. The label sits to its left unless ShowLabel is "Top".
    slider->setBounds (p.bounds.withTrimmedLeft (labelWidth));
    slider->setTextBoxStyle (juce::Slider::TextBoxRight, false, 40, p.bounds.getHeight());
    attachLabel (*slider, p, LayoutAttributes::text (p.typeChild, "ShowLabel") == "Top");
}

void LayoutBuilder::buildComboBox (const Parameter& p)
{
    auto* comboBox = ui.comboBoxes.add (new juce::ComboBox());
    place (*comboBox, p, true);

    // Editable counts as set when its text contains "true" in any letter case, so "True" and
    // "TRUE" both count.
    comboBox->setEditableText (LayoutAttributes::text (p.typeChild, "Editable").containsIgnoreCase ("true"));
    comboBox->setLookAndFeel (&ui.lookAndFeel);
    comboBox->addListener (&ui);

    for (auto* item : childrenNamedExactly (p.typeChild, "Item"))
    {
        const auto itemId = LayoutAttributes::integer (*item, "ID");
        const auto itemText = LayoutAttributes::text (*item, "Text");
        // Id 0 and blank text are skipped without a refusal; the framework's combo box reports 0
        // when nothing is selected.
        if (itemId == 0 || itemText.isEmpty())
            continue;

        // The framework's combo box finds its items by id, so an id may stand once; the first keeps it.
        if (comboBox->indexOfItemId (itemId) >= 0)
            refuse ("Item \"" + itemText + "\" of " + p.id, "its ID " + juce::String (itemId) + " is taken by an earlier item");
        else
            comboBox->addItem (itemText, itemId);
    }

    // The default is selected silently, so the UI is not told of a change at build time. A missing
    // LabelPosition puts the label above.
    comboBox->setSelectedId (PluginUI::comboItemIdOf (p.defaultValue), juce::dontSendNotification);
    attachLabel (*comboBox, p, LayoutAttributes::text (p.typeChild, "LabelPosition", "Top") == "Top");
}

void LayoutBuilder::buildCustomComboBox (const Parameter& p)
{
    const auto& child = p.typeChild;
    // AnimationTime and DrawArrow go to the constructor; DrawArrow defaults to true.
    auto* comboBox = ui.customComboBoxes.add (new ZelCustomComboBox (LayoutAttributes::integer (child, "AnimationTime"),
                                                                     LayoutAttributes::flag (child, "DrawArrow", true)));
    place (*comboBox, p, true);

    // Before the items: an item without a colour of its own takes the box's text colour.
    const std::pair<const char*, int> colours[] { { "BackgroundColor", juce::ComboBox::backgroundColourId },
                                                  { "LabelBackgroundColor", juce::Label::backgroundColourId },
                                                  { "TextColor", juce::ComboBox::textColourId },
                                                  { "OutlineColor", juce::ComboBox::outlineColourId } };
    // Only the colours the layout gives are set; the others keep the box's own defaults.
    for (const auto& [attribute, colourId] : colours)
        if (LayoutAttributes::text (child, attribute).isNotEmpty())
            comboBox->setColour (colourId, LayoutAttributes::colour (child, attribute));

    // A negative ItemWidth or ItemHeight becomes 0.
    comboBox->itemWidth = juce::jmax (0, LayoutAttributes::integer (child, "ItemWidth"));
    comboBox->itemHeight = juce::jmax (0, LayoutAttributes::integer (child, "ItemHeight"));
    comboBox->forceOpenBelow = LayoutAttributes::flag (child, "ForceOpenBelow");
    comboBox->setFont (fontFor (child, p.bounds.getHeight()));
    // Each change reports the selected item id. comboBox points into ui.customComboBoxes, which
    // owns it.
    comboBox->onChange = [&pluginUI = ui, comboBox, id = p.id] { pluginUI.reportParameterChange (id, comboBox->getSelectedId()); };

    // Items are added as written, in document order.
    for (auto* item : childrenNamedExactly (child, "Item"))
        comboBox->addItem (LayoutAttributes::text (*item, "Text"), LayoutAttributes::integer (*item, "ID"));

    // Unlike in buildComboBox, the default is selected with the default notification, after
    // onChange has been set.
    comboBox->setSelectedId (PluginUI::comboItemIdOf (p.defaultValue));

    // A label is added only when Label is given. Here a missing LabelPosition puts it on the left.
    if (p.label.isNotEmpty())
        attachLabel (*comboBox, p, LayoutAttributes::text (child, "LabelPosition") == "Top");
}

void LayoutBuilder::buildToggleButton (const Parameter& p)
{
    auto* button = ui.toggleButtons.add (new juce::ToggleButton (p.label));
    place (*button, p, true);
    button->addListener (&ui);
    // Any Default above 0 turns the button on; 0, a negative value or a missing Default leaves it
    // off.
    button->setToggleState (p.defaultValue > 0.0, juce::dontSendNotification);
}

void LayoutBuilder::buildTextButton (const Parameter& p)
{
    auto* button = ui.textButtons.add (new juce::TextButton (p.label));
    place (*button, p, true);
    button->addListener (&ui);
    // A missing Color reads as fully transparent.
    button->setColour (juce::TextButton::buttonColourId, LayoutAttributes::colour (p.typeChild, "Color"));
}

void LayoutBuilder::buildLabel (const Parameter& p)
{
    const auto& child = p.typeChild;
    // The label's text is all the text inside the type child, trimmed, with tabs removed.
    const auto text = child.getAllSubText().trim().removeCharacters ("\t");
    // A label without an ID gets one made from the count of labels so far, which includes labels
    // attached to other controls. The fourth label made, for example, gets "_unnamed_label_3".
    const auto id = p.id.isNotEmpty() ? p.id : "_unnamed_label_" + juce::String (ui.labels.size());

    juce::Label* label = nullptr;
    // With Mouse true the label reports its id with value 0 on a click; otherwise clicks pass
    // through it.
    if (LayoutAttributes::flag (child, "Mouse"))
    {
        auto* clickable = new PluginUI::ClickableLabel (id, text);
        clickable->onClick = [report = reporterOf (id, 0.0)] (const juce::MouseEvent&) { report(); };
        label = clickable;
    }
    else
    {
        label = new juce::Label (id, text);
        label->setInterceptsMouseClicks (false, false);
    }

    // The id serves as both the label's name, given to its constructor, and its component id.
    label->setComponentID (id);
    ui.labels.add (label);
    p.panel.addAndMakeVisible (label);
    label->setBounds (p.bounds);

    auto font = fontFor (child, p.bounds.getHeight());
    const auto style = LayoutAttributes::text (child, "Style");
    // A given Style replaces the font's style: "Bold Italic" sets both, and text naming neither
    // sets neither.
    if (style.isNotEmpty())
        font.setStyleFlags ((style.containsIgnoreCase ("Bold") ? juce::Font::bold : 0)
                            | (style.containsIgnoreCase ("Italic") ? juce::Font::italic : 0));
    label->setFont (InstalledFonts::withAvailableSlantedFace (font));

    // A missing Color gives fully transparent text.
    label->setColour (juce::Label::textColourId, LayoutAttributes::colour (child, "Color"));

    // Any other Justify leaves the label's own justification.
    if (LayoutAttributes::text (child, "Justify").containsIgnoreCase ("Centered"))
        label->setJustificationType (juce::Justification::centred);
}

void LayoutBuilder::buildHtmlView (const Parameter& p)
{
    const auto& child = p.typeChild;
    auto* view = ui.htmlViews.add (new ZelHtmlTextEdit());
    // The view keeps its own name; Label is not used for it.
    place (*view, p, false);

    const auto mobileStyle = LayoutAttributes::flag (child, "MobileStyle");
    // The background defaults to opaque black, and MobileStyle turns the link box off.
    view->editor->setColour (juce::TextEditor::backgroundColourId, LayoutAttributes::colour (child, "Color", "0xFF000000"));
    view->showLinkBox = ! mobileStyle;
    view->editor->setScrollbarsShown (LayoutAttributes::flag (child, "Scroll", true));
    view->setMobileStyle (mobileStyle);

    // The page file name is turned into a resource name the layout way: "help-page.html" becomes
    // "helppage_html".
    const auto pageName = LayoutAttributes::resourceNameForFile (LayoutAttributes::text (child, "src"));

    // Laying out a long page takes a while; a page on a hidden tab is laid out when it is first shown.
    ui.whenPanelFirstShown (p.panel, [view, pageName]
    {
        // A missing or empty page leaves the view as it was. view points into ui.htmlViews, which
        // owns it.
        const auto page = EmbeddedResources::text (pageName);
        if (page.isEmpty())
            return;

        view->reset (false);
        view->appendHtml (page);
        view->editor->moveCaretToTop (false);
    });
}

void LayoutBuilder::buildTableList (const Parameter& p)
{
    const auto& child = p.typeChild;
    auto* table = ui.tableLists.add (new ZelTableList());
    place (*table, p, false);

    const auto selection = LayoutAttributes::text (child, "AllowSelection");
    table->setHeaderHeight (LayoutAttributes::integer (child, "HeaderHeight"));
    table->setRowHeight (LayoutAttributes::integer (child, "RowHeight"));
    // The selection mode is 1 for Single and 2 for Multi, in any letter case, and 0 for anything
    // else.
    table->setSelectionMode (selection.equalsIgnoreCase ("Single") ? 1 : selection.equalsIgnoreCase ("Multi") ? 2 : 0);
    table->setMobileStyle (LayoutAttributes::flag (child, "MobileStyle"));
    // The background defaults to opaque black.
    table->table.setColour (juce::ListBox::backgroundColourId, LayoutAttributes::colour (child, "BackgroundColor", "0xFF000000"));
    table->setReadOnly (LayoutAttributes::flag (child, "ReadOnly"));

    for (auto* column : childrenNamedExactly (child, "Column"))
    {
        const auto title = LayoutAttributes::text (*column, "Title");
        const auto width = LayoutAttributes::integer (*column, "Width");
        const auto tooltip = LayoutAttributes::text (*column, "ToolTip");

        // A column narrower than 1 is refused on its own; the table and its other columns are
        // still built.
        if (width < 1)
        {
            refuse ("Column \"" + title + "\" of " + p.id, "its Width must be at least 1");
            continue;
        }

        table->addColumn (title, width, LayoutAttributes::flag (*column, "Sortable"), tooltip);

        // Any column with a tooltip turns tooltips on for the whole UI; the call is made once per
        // such column.
        if (tooltip.isNotEmpty())
            ui.showTooltips();
    }
}

void LayoutBuilder::buildTextEditor (const Parameter& p)
{
    auto* editor = ui.textEditors.add (new juce::TextEditor (p.id));
    place (*editor, p, false);

    const auto readOnly = LayoutAttributes::flag (p.typeChild, "ReadOnly");
    editor->setColour (juce::TextEditor::backgroundColourId, LayoutAttributes::colour (p.typeChild, "Color"));
    // The editor is multi-line with word wrap. Return starts a new line only when the editor can
    // be edited.
    editor->setMultiLine (true, true);
    editor->setReturnKeyStartsNewLine (! readOnly);
    editor->setReadOnly (readOnly);
}

void LayoutBuilder::buildPadXY (const Parameter& p)
{
    // The knob picture is required and the background is optional, as for NeedleVuMeter.
    const auto knob = findImage (LayoutAttributes::text (p.typeChild, "KnobImage"));
    if (! knob.has_value())
        return;

    const auto background = findImage (LayoutAttributes::text (p.typeChild, "BackgroundImage")).value_or (juce::Image());
    auto* pad = ui.padsXY.add (new ZelPadXY (background, *knob, LayoutAttributes::integer (p.typeChild, "MarginX"),
                                             LayoutAttributes::integer (p.typeChild, "MarginY")));
    place (*pad, p, true);

    // Each move reports X and Y as two changes, under ParameterID_X and ParameterID_Y rather than
    // the parameter's own ID.
    pad->onValuesChanged = [&pluginUI = ui,
                            idX = LayoutAttributes::text (p.typeChild, "ParameterID_X"),
                            idY = LayoutAttributes::text (p.typeChild, "ParameterID_Y")] (float x, float y)
    {
        pluginUI.reportParameterChange (idX, x);
        pluginUI.reportParameterChange (idY, y);
    };
    // The pad starts at its centre.
    pad->setValues (0.5f, 0.5f);
}

void LayoutBuilder::buildVuMeter (const Parameter& p)
{
    const auto& child = p.typeChild;
    auto* meter = ui.vuMeters.add (new ZelVuMeter2());
    place (*meter, p, true);

    // A missing Color gives a transparent colour, and a missing dbMin or dbMax reads 0.
    meter->colour = LayoutAttributes::colour (child, "Color");
    meter->setSegments (LayoutAttributes::integer (child, "Green"), LayoutAttributes::integer (child, "Yellow"),
                        LayoutAttributes::integer (child, "Red"));
    meter->linearScale = LayoutAttributes::flag (child, "LinearScale");
    meter->reversed = LayoutAttributes::flag (child, "Reversed");
    meter->holdPeak = LayoutAttributes::flag (child, "HoldPeak");
    meter->setHoldTime (LayoutAttributes::integer (child, "HoldTime"));
    // The dB limits are read as integers, so "-60.5" gives -60.
    meter->dbMin = (float) LayoutAttributes::integer (child, "dbMin");
    meter->dbMax = (float) LayoutAttributes::integer (child, "dbMax");
}

void LayoutBuilder::buildRockerSwitch (const Parameter& p)
{
    // The rocker switch is kept in ui.toggleButtons and, like a toggle button, reports through the
    // UI's button listener.
    auto* rocker = new ZelRockerSwitch (p.label);
    ui.toggleButtons.add (rocker);
    place (*rocker, p, true);
    rocker->addListener (&ui);
    rocker->setToggleState (p.defaultValue > 0.0, juce::dontSendNotification);
    // OffLabel and OnLabel default to OFF and ON. The label goes above unless LabelPosition names
    // something other than Top.
    rocker->setLabels (LayoutAttributes::text (p.typeChild, "OffLabel", "OFF"), LayoutAttributes::text (p.typeChild, "OnLabel", "ON"));

    if (p.label.isNotEmpty())
        attachLabel (*rocker, p, LayoutAttributes::text (p.typeChild, "LabelPosition", "Top") == "Top");
}

void LayoutBuilder::buildKeyboard (const Parameter& p)
{
    const auto& child = p.typeChild;
    auto* keyboard = ui.keyboards.add (new MidiKeyboardWithOverlays (ui.keyboardState));
    place (*keyboard, p, false);
    // The UI hears note changes through the keyboard state that every keyboard here shares.
    ui.keyboardState.addListener (&ui);

    // The framework keyboard asserts on a range outside 0..127 or upside down.
    const auto first = juce::jlimit (0, 127, LayoutAttributes::integer (child, "StartNote"));
    const auto last = juce::jlimit (0, 127, LayoutAttributes::integer (child, "EndNote"));
    keyboard->setAvailableRange (juce::jmin (first, last), juce::jmax (first, last));
    keyboard->setScrollButtonsVisible (LayoutAttributes::flag (child, "Scroll"));

    const auto white = LayoutAttributes::colour (child, "WhiteColor");
    keyboard->setColour (juce::MidiKeyboardComponent::whiteNoteColourId, white);
    keyboard->setColour (juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId, juce::Colour (0x00ffffff));
    keyboard->setColour (juce::MidiKeyboardComponent::keyDownOverlayColourId, white.darker (0.4f));
    keyboard->setColour (juce::KeyboardComponentBase::upDownButtonBackgroundColourId, white.darker (0.4f).withAlpha (0.75f));

    // A channel outside 1..16 would make the framework's note messages and note state shift by a
    // negative or too large amount. The same number is the mask of the channels shown.
    const auto channel = juce::jlimit (1, 16, LayoutAttributes::integer (child, "Channel"));
    keyboard->setMidiChannel (channel);
    keyboard->setMidiChannelsToDisplay (channel);

    // Fewer than one visible note would make the key width infinite.
    const auto visibleNotes = juce::jmax (1, LayoutAttributes::integer (child, "VisibleNotes", 15));
    const auto keyWidth = juce::jmax (1.0f, (float) p.bounds.getWidth() / (float) visibleNotes);
    keyboard->setKeyWidth (keyWidth);
    keyboard->setScrollButtonWidth (juce::jmax (1, (int) (keyWidth * 0.5f)));
    keyboard->setBlackNoteLengthProportion (0.61f);
    // The view opens at note 60, whatever the available range.
    keyboard->setLowestVisibleKey (60);
}

void LayoutBuilder::buildSlideMenu (const Parameter& p)
{
    const auto& child = p.typeChild;
    // The menu is made from the panel's size, placed with the layout bounds and then stretched
    // over the whole UI. The layout width and height become its panel size.
    auto* menu = ui.slideMenus.add (new ZelSlideMenu (p.panel.getWidth(), p.panel.getHeight(), p.label));
    place (*menu, p, true);
    menu->setBounds (ui.getLocalBounds());

    menu->setMenuColour (LayoutAttributes::colour (child, "Color"));
    // ItemHeight defaults to 30 and AnimationTime to 250.
    menu->setItemMetrics (LayoutAttributes::integer (child, "ItemHeight", 30), LayoutAttributes::integer (child, "ItemSpacing"));
    menu->setAnimationTime (LayoutAttributes::integer (child, "AnimationTime", 250));
    menu->setPanelSize (p.bounds.getWidth(), p.bounds.getHeight());

    // Each Item gives a text, an id and a shortcut, added in document order.
    for (auto* item : childrenNamedExactly (child, "Item"))
        menu->addItem (LayoutAttributes::text (*item, "Text"), LayoutAttributes::integer (*item, "ID"),
                       LayoutAttributes::text (*item, "Shortcut"));
}

void LayoutBuilder::buildImgSlideSelector (const Parameter& p)
{
    const auto& child = p.typeChild;
    const auto image = findImage (LayoutAttributes::text (child, "SlideImage"));
    if (! image.has_value())
        return;

    auto* selector = ui.imgSlideSelectors.add (new ZelImageSlideSelector (*image, LayoutAttributes::integer (child, "Frames")));
    place (*selector, p, true);
    // A new index is reported as the value the selector maps it to. selector is owned by
    // ui.imgSlideSelectors.
    selector->onIndexChanged = [&pluginUI = ui, selector, id = p.id] (int index)
    {
        pluginUI.reportParameterChange (id, selector->valueForIndex (index));
    };

    // As for SingleImgButton, Mouse false lets clicks through.
    if (! LayoutAttributes::flag (child, "Mouse", true))
        selector->setInterceptsMouseClicks (false, false);

    // The arrows and their colour are set only when ShowArrows is true.
    if (LayoutAttributes::flag (child, "ShowArrows"))
    {
        selector->showArrows = true;
        selector->arrowColour = LayoutAttributes::colour (child, "ArrowColor");
    }
}

void LayoutBuilder::buildTextField (const Parameter& p)
{
    // Color is part of the format but nothing uses it. The field sizes itself from the label and
    // editor widths, so only the layout position is taken.
    auto* field = ui.textFields.add (new TextFieldWithLabel (p.id, p.label, {}, LayoutAttributes::integer (p.typeChild, "LabelWidth"),
                                                             p.bounds.getWidth(), p.bounds.getHeight()));
    p.panel.addAndMakeVisible (field);
    field->setComponentID (p.id);
    // Only the top-left corner of the layout bounds is used.
    field->setTopLeftPosition (p.bounds.getPosition());
}
