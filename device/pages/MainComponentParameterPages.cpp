/*
 * Builds the Edit Engine and Edit Effects pages from the downloaded parameter list. ParameterPage
 * carries what differs between the two pages. buildParameterPage lays one range of parameters out
 * in a grid, with a header at each category change and one slider per parameter, inside a
 * drag-scrolled viewport. Each slider sends its value when moved and opens the value editor when
 * its value box is clicked. showParameterValue writes values reported by the module into the
 * matching sliders, and repaintVisibleSliders repaints the sliders of the tab being shown.
 */
#include "device/MainComponent.h"

#include "device/protocol/SysExBuilder.h"
#include "device/pages/PageControls.h"
#include "device/pages/ParameterGridLayout.h"

namespace
{
constexpr int rowPitch = 65;
constexpr int headerHeight = 55;
constexpr float headerFontHeight = 22.0f;
constexpr int valueEditorWidth = 200;
constexpr int valueEditorRowHeight = 36;
const juce::Colour engineHeaderText { 0xfffbd67d };
const juce::Colour engineHeaderBackground { 0xff555555 };
} // namespace

/** What differs between the Edit Engine and the Edit Effects page. */
struct MainComponent::ParameterPage
{
    const char* tabName;
    int first, last; // positions in parameters, both inclusive; nothing when first > last
    juce::OwnedArray<ZelQuorixParamSlider>& sliders;
    juce::OwnedArray<juce::Label>& headers;
    juce::Component& content;
    juce::Viewport& viewport;
    ParameterGridLayout::BandRule bandRule;
    // When set, headers and slider bars take the effect colour of each parameter; otherwise
    // headers use the fixed engine colours and bars keep their own.
    bool colouredByEffect;
    // The viewport starts viewportTop pixels down the panel and is the panel's height minus
    // viewportHeightReduction tall.
    int viewportTop, viewportHeightReduction;
};

MainComponent::ParameterPage MainComponent::enginePage()
{
    return { "Edit Engine", engineParameterRange.first, engineParameterRange.last,
             engineSliders, engineGroupLabels, engineContent, engineViewport,
             ParameterGridLayout::BandRule::belowEverything, false, 60, 160 };
}

MainComponent::ParameterPage MainComponent::effectsPage()
{
    return { "Edit Effects", effectParameterRange.first, effectParameterRange.last,
             effectSliders, effectGroupLabels, effectsContent, effectsViewport,
             ParameterGridLayout::BandRule::belowFirstColumn, true, 10, 120 };
}

void MainComponent::buildEnginePage()
{
    // A current sound missing from the list reads as a default entry, engine 0.
    const auto engine = soundWithNumber (currentSound).engineIndex;

    if (engineNameLabel != nullptr)
        engineNameLabel->setText (engineTables.nameOfEngine (engine), juce::dontSendNotification);

    buildParameterPage (enginePage());
    // Records the range this page was built for; deletePageControls resets it to { -1, -1 }.
    engineRangeOnPage = engineParameterRange;
}

void MainComponent::buildEffectsPage()
{
    buildParameterPage (effectsPage());
}

void MainComponent::buildParameterPage (const ParameterPage& page)
{
    auto* panel = pluginUI->tabs->findPanel (page.tabName);

    if (panel == nullptr)
        return;

    // For example, if a panel were 1060 pixels wide with four columns, each column would be 250
    // wide and the columns would start at x = 10, 270, 530 and 790.
    const auto columnWidth = (panel->getWidth() - 60) / ParameterGridLayout::columnCount;
    const auto columnPitch = columnWidth + 10;
    const auto placeAt = [columnPitch] (ParameterGridLayout::Cell cell)
    {
        // Rows are rowPitch (65) pixels apart, so row 3 sits at y = 195.
        return juce::Point<int> (cell.column * columnPitch + 10, cell.row * rowPitch);
    };

    // Taken off the content in one go: deleting them one by one would search the content's children each time.
    page.content.removeAllChildren();
    page.sliders.clear();
    page.headers.clear();

    ParameterGridLayout grid (page.bandRule);
    // The range is clipped to the list: a range reaching past a shorter download builds only the
    // parameters that exist, and a negative first starts at 0.
    const auto last = juce::jmin (page.last, parameters.size() - 1);

    for (int position = juce::jmax (0, page.first); position <= last; ++position)
    {
        // position - 1 below is read only once a slider exists, so it always lies inside the
        // clipped range.
        const auto& parameter = parameters.getReference (position);
        const auto colour = page.colouredByEffect ? engineTables.effectColourOfParameter (parameter.name)
                                                  : juce::Colour();

        // Parameters before the first category change still get a (nameless) group of their own.
        if (page.sliders.isEmpty() || parameter.category != parameters.getReference (position - 1).category)
        {
            auto* header = page.headers.add (std::make_unique<juce::Label> (juce::String(),
                                                                            engineTables.groupNameOfCategory (parameter.category)));
            header->setFont (juce::Font (headerFontHeight, juce::Font::plain));
            header->setJustificationType (juce::Justification::centred);
            // Effect headers use black text with the alpha of the effect colour on a background of
            // that colour.
            header->setColour (juce::Label::textColourId, page.colouredByEffect ? juce::Colour (0xff000000).withAlpha (colour.getAlpha())
                                                                                : engineHeaderText);
            header->setColour (juce::Label::backgroundColourId, page.colouredByEffect ? colour : engineHeaderBackground);
            header->setBounds (juce::Rectangle<int> (columnWidth, headerHeight).withPosition (placeAt (grid.startGroup())));
            page.content.addAndMakeVisible (header);
        }

        auto* slider = page.sliders.add (std::make_unique<ZelQuorixParamSlider> (columnWidth, parameter.maxValue, parameter.number,
                                                                                 parameter.name, parameter.label));
        slider->setIntValue (parameter.value);
        slider->setValueText (parameter.valueText);
        installSliderHooks (*slider, parameter.number);
        slider->setTopLeftPosition (placeAt (grid.nextParameter()));

        if (page.colouredByEffect)
            slider->barColour = colour;

        page.content.addAndMakeVisible (slider);
    }

    // The content is the grid's bottom row times rowPitch tall; for example, 10 rows give 650
    // pixels.
    page.content.setBounds (0, 0, panel->getWidth(), grid.getBottomRow() * rowPitch);
    pages::attachDragScrolledViewport (page.viewport, page.content, *panel,
                                       { 0, page.viewportTop, panel->getWidth(), panel->getHeight() - page.viewportHeightReduction });
}

void MainComponent::installSliderHooks (ZelQuorixParamSlider& slider, int parameterNumber)
{
    // Each move sends the slider's value as a whole number in setFromSlider mode. The slider owns
    // this callback, so the callback cannot outlive the slider it refers to.
    slider.onValueChange = [this, &slider, parameterNumber]
    {
        sendModuleMessage (SysExBuilder::parameterValue (SysExBuilder::ParameterValueMode::setFromSlider,
                                                         parameterNumber, (int) slider.getValue()));
    };

    slider.onValueBoxClicked = [this, &slider] (int value, const juce::String& label)
    {
        // The overlay drops the entry if this slider is deleted meanwhile (a page rebuild, a disconnect).
        valueEditor->showEditor (true, label, juce::String (value), valueEditorWidth, valueEditorRowHeight, &slider);
        // onTextEntered is replaced on every click, so typed text goes only to the slider clicked
        // last.
        valueEditor->onTextEntered = [target = juce::Component::SafePointer<ZelQuorixParamSlider> (&slider)] (const juce::String& text)
        {
            if (target != nullptr)
                target->applyTypedValue (text);
        };
    };
}

void MainComponent::showParameterValue (int parameterNumber, int value, const juce::String& valueText)
{
    // The same parameter number may be on both pages. The break stops at the first match within
    // each page, and both pages are searched.
    for (auto* sliders : { &effectSliders, &engineSliders })
    {
        for (auto* slider : *sliders)
        {
            if (slider->parameterId == parameterNumber)
            {
                slider->setValueText (valueText);
                slider->setIntValue (value);
                break;
            }
        }
    }
}

void MainComponent::repaintVisibleSliders()
{
    // An empty parameter list means no pages have been built.
    if (parameters.isEmpty())
        return;

    // Only the sliders of the tab being shown are repainted; the other page's sliders are not
    // repainted here.
    if (currentTab == editEngineTab)
        for (auto* slider : engineSliders)
            slider->repaintIfChanged();

    if (currentTab == editEffectsTab)
        for (auto* slider : effectSliders)
            slider->repaintIfChanged();
}
