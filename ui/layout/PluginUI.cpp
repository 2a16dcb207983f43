/*
 * Hosts a layout-built editor: a tab component whose pages are panels, plus typed lists of
 * controls that LayoutBuilder fills through loadLayout. Control listeners turn user edits into
 * onParameterChanged calls tagged with productCode, and keyboard notes into onMidiMessage.
 * setParameterValue silently pushes device values into every control with a matching id. Work for
 * hidden panels waits in firstShowWork until its tab is shown, or until handleAsyncUpdate runs it
 * one panel per message-loop turn after the first paint and a delay.
 */
#include "ui/layout/PluginUI.h"

#include "ui/layout/LayoutBuilder.h"
#include "base/DelayedCall.h"

#include <cmath>
#include <limits>
#include <vector>

PluginUI::ZelTabbedComponent::ZelTabbedComponent()
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop)
{
    // The outline is one pixel wide, and the constructor below makes it invisible with a
    // transparent outline colour.
    setOutline (1);
}

PluginUI::ZelTabbedComponent::~ZelTabbedComponent() = default;

juce::Component* PluginUI::ZelTabbedComponent::findPanel (const juce::String& tabName) const
{
    // indexOf compares exactly and case-sensitively, so "Main" does not find a tab named "main".
    const auto index = getTabNames().indexOf (tabName);
    return index >= 0 ? getTabContentComponent (index) : nullptr;
}

void PluginUI::ZelTabbedComponent::currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName)
{
    if (onCurrentTabChanged != nullptr)
        onCurrentTabChanged (newCurrentTabIndex, newCurrentTabName);
}

PluginUI::ClickableLabel::ClickableLabel (const juce::String& name, const juce::String& labelText)
    : juce::Label (name, labelText)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

PluginUI::ClickableLabel::~ClickableLabel() = default;

void PluginUI::ClickableLabel::mouseUp (const juce::MouseEvent& e)
{
    if (onClick != nullptr)
        onClick (e);
}

PluginUI::PluginUI()
    : tabs (std::make_unique<ZelTabbedComponent>())
{
    addAndMakeVisible (*tabs);
    tabs->setColour (juce::TabbedComponent::outlineColourId, juce::Colour (0x00000000));
    // Waiting first-show work of the newly current page runs before onTabChanged, so the listener
    // sees the controls that work sets up.
    tabs->onCurrentTabChanged = [this] (int index, const juce::String& name)
    {
        runFirstShowWork (tabs->getTabContentComponent (index));

        if (onTabChanged != nullptr)
            onTabChanged (index, name);
    };

    lookAndFeel.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffa0a0a8));
    lookAndFeel.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff000000));
    lookAndFeel.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xfa101010));
    lookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xfa101010));
    setLookAndFeel (&lookAndFeel);

    lookAndFeel.setColour (juce::TooltipWindow::outlineColourId, juce::Colour (0xff2d0f02));
    lookAndFeel.setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (0xffe2dd20));
    lookAndFeel.setColour (juce::TooltipWindow::textColourId, juce::Colour (0xff101010));
}

PluginUI::~PluginUI()
{
    // Drops a queued handleAsyncUpdate so it cannot run against a surface that is being torn down.
    cancelPendingUpdate();

    // The look-and-feel is a member, so nothing may still point at it when it goes.
    if (tooltipWindow != nullptr)
        tooltipWindow->setLookAndFeel (nullptr);

    for (auto* slider : sliders)
        slider->setLookAndFeel (nullptr);
    for (auto* comboBox : comboBoxes)
        comboBox->setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

juce::StringArray PluginUI::loadLayout (const juce::String& layoutText)
{
    return LayoutBuilder (*this).build (layoutText);
}

void PluginUI::showTooltips()
{
    // Only one tooltip window is ever made; later calls do nothing.
    if (tooltipWindow != nullptr)
        return;

    // With no parent, the tooltip window lives on the desktop; 700 is the hover delay in
    // milliseconds.
    tooltipWindow = std::make_unique<juce::TooltipWindow> (nullptr, 700);
    tooltipWindow->setLookAndFeel (&lookAndFeel);
}

void PluginUI::whenPanelFirstShown (juce::Component& panel, std::function<void()> work)
{
    // Panels of the tabs not shown have no parent and are hidden.
    if (panel.isVisible())
        work();
    else
        firstShowWork.emplace (&panel, std::move (work));
}

void PluginUI::runFirstShowWork (juce::Component* panel)
{
    // The work is moved out and its entries erased before any step runs. This way a step that
    // queues more work or changes the tab does not walk a map that is being changed.
    const auto [first, last] = firstShowWork.equal_range (panel);
    std::vector<std::function<void()>> work;

    for (auto entry = first; entry != last; ++entry)
        work.push_back (std::move (entry->second));

    firstShowWork.erase (first, last);

    for (auto& step : work)
        step();
}

void PluginUI::handleAsyncUpdate()
{
    // With nothing waiting, neither the delay nor another turn is scheduled.
    if (firstShowWork.empty())
        return;

    // The first frame painted may not be the last of start-up: the waiting work keeps off the
    // message thread until start-up is over.
    if (! idleWorkDue)
    {
        idleWorkDue = true;
        // The first call after the first paint only schedules a second call idleWorkDelayMs later.
        // The SafePointer drops that call if the surface is gone by then.
        DelayedCall::after (idleWorkDelayMs, [safeThis = juce::Component::SafePointer<PluginUI> (this)]
        {
            if (safeThis != nullptr)
                safeThis->triggerAsyncUpdate();
        });
        return;
    }

    // The panels in the order of their tabs.
    auto* panel = firstShowWork.begin()->first;

    // Walking down from the last tab leaves the lowest-index tab that has waiting work: with work
    // for tabs 1 and 3, tab 1 runs first. If no tab page has work, the first key of the map is
    // used.
    for (int tab = tabs->getNumTabs(); --tab >= 0;)
        if (auto* content = tabs->getTabContentComponent (tab); firstShowWork.count (content) > 0)
            panel = content;

    runFirstShowWork (panel);

    // A turn of the message loop between panels, so that input is not kept waiting.
    if (! firstShowWork.empty())
        triggerAsyncUpdate();
}

void PluginUI::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));

    // exchange lets only the first paint trigger the update, even when paints come from a renderer
    // thread; triggerAsyncUpdate may be called from any thread.
    if (! firstFramePainted.exchange (true))
        triggerAsyncUpdate();
}

void PluginUI::resized()
{
    if (isVisible())
        tabs->setBounds (getLocalBounds());
}

void PluginUI::reportParameterChange (const juce::String& id, double value)
{
    if (onParameterChanged != nullptr)
        onParameterChanged (productCode, id, value);
}

void PluginUI::sliderValueChanged (juce::Slider* slider)
{
    reportParameterChange (slider->getComponentID(), slider->getValue());
}

void PluginUI::buttonClicked (juce::Button* button)
{
    reportParameterChange (button->getComponentID(), button->getToggleState() ? 1.0 : 0.0);
}

void PluginUI::comboBoxChanged (juce::ComboBox* comboBox)
{
    // This reports the selected item id, which is 0 when nothing is selected.
    reportParameterChange (comboBox->getComponentID(), comboBox->getSelectedId());
}

void PluginUI::handleNoteOn (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity)
{
    if (onMidiMessage != nullptr)
        onMidiMessage (juce::MidiMessage (0x90 | (midiChannel - 1), midiNoteNumber, (int) (velocity * 127.0f), 0.0));
}

void PluginUI::handleNoteOff (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity)
{
    if (onMidiMessage != nullptr)
        onMidiMessage (juce::MidiMessage (0x80 | (midiChannel - 1), midiNoteNumber, (int) (velocity * 127.0f), 0.0));
}

int PluginUI::comboItemIdOf (double value)
{
    // The negated comparison is also false for not-a-number. So 3.9 gives 3, -2.7 gives -2, and
    // 1e12 or NaN give 0.
    if (! (std::abs (value) < (double) std::numeric_limits<int>::max()))
        return 0;

    return (int) value;
}

void PluginUI::setParameterValue (const juce::String& id, double value)
{
    // Every list is searched and every match is set, so several controls may share one id.
    const auto matches = [&id] (const juce::Component* c) { return c->getComponentID() == id; };
    const auto setToggle = [&] (juce::Button* button)
    {
        if (matches (button))
            button->setToggleState (value > 0.0, juce::dontSendNotification);
    };
    const auto setSlider = [&] (juce::Slider* slider)
    {
        if (matches (slider))
            slider->setValue (value, juce::dontSendNotification);
    };

    std::for_each (imgButtons.begin(), imgButtons.end(), setToggle);
    std::for_each (toggleButtons.begin(), toggleButtons.end(), setToggle);
    std::for_each (imgKnobs.begin(), imgKnobs.end(), setSlider);
    std::for_each (imgSliders.begin(), imgSliders.end(), setSlider);
    std::for_each (sliders.begin(), sliders.end(), setSlider);

    for (auto* comboBox : comboBoxes)
        if (matches (comboBox))
            comboBox->setSelectedId (comboItemIdOf (value), juce::dontSendNotification);

    for (auto* comboBox : customComboBoxes)
        if (matches (comboBox))
            comboBox->setSelectedId (comboItemIdOf (value));

    for (auto* meter : needleVuMeters)
        if (matches (meter))
            meter->setLevel ((float) value);

    for (auto* selector : imgSlideSelectors)
        if (matches (selector))
            selector->setCurrentIndex (selector->indexForValue (value));

    for (auto* animation : imgAnimations)
        if (matches (animation))
            animation->setPosition ((float) value);
}

juce::Slider* PluginUI::findSlider (const juce::String& id) const
{
    // Framework sliders are searched before image knobs, so a slider wins when both have the id.
    for (auto* slider : sliders)
        if (slider->getComponentID() == id)
            return slider;

    for (auto* knob : imgKnobs)
        if (knob->getComponentID() == id)
            return knob;

    return nullptr;
}

juce::Label* PluginUI::findLabel (const juce::String& id) const
{
    for (auto* label : labels)
        if (label->getComponentID() == id)
            return label;

    return nullptr;
}
