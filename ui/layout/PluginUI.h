#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <map>

#include "ui/widgets/ImgAnimation.h"
#include "ui/widgets/ImgRotaryKnob.h"
#include "ui/widgets/ImgToggleButton.h"
#include "ui/widgets/ImgVerticalSlider.h"
#include "ui/widgets/MidiKeyboardWithOverlays.h"
#include "ui/widgets/NeedleVuMeter.h"
#include "ui/widgets/QuietCaretLookAndFeel.h"
#include "ui/widgets/SingleFrameImgButton.h"
#include "ui/widgets/TextFieldWithLabel.h"
#include "ui/widgets/ZelCustomComboBox.h"
#include "ui/widgets/ZelHtmlTextEdit.h"
#include "ui/widgets/ZelImageSlideSelector.h"
#include "ui/widgets/ZelPadXY.h"
#include "ui/widgets/ZelSlideMenu.h"
#include "ui/widgets/ZelTableList.h"
#include "ui/widgets/ZelVuMeter2.h"

/** The layout-built editor surface: one tab per layout panel and every control of the layout,
    kept in typed lists.

    User changes are reported through onParameterChanged as (product code, control id, value);
    setParameterValue moves controls without reporting anything, so device values written here are
    never echoed back. Message thread only.
*/
class PluginUI : public juce::Component,
                 public juce::Slider::Listener,
                 public juce::Button::Listener,
                 public juce::ComboBox::Listener,
                 public juce::MidiKeyboardState::Listener,
                 private juce::AsyncUpdater
{
public:
    /** The page tabs; reports every change of the current tab. */
    class ZelTabbedComponent : public juce::TabbedComponent
    {
    public:
        ZelTabbedComponent();
        ~ZelTabbedComponent() override;

        /** The content of the first tab whose text equals tabName exactly, else null. */
        juce::Component* findPanel (const juce::String& tabName) const;

        std::function<void (int, const juce::String&)> onCurrentTabChanged;

    private:
        void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelTabbedComponent)
    };

    /** A layout label that reports its mouse releases. */
    class ClickableLabel : public juce::Label
    {
    public:
        ClickableLabel (const juce::String& name, const juce::String& labelText);
        ~ClickableLabel() override;

        void mouseUp (const juce::MouseEvent&) override;

        std::function<void (const juce::MouseEvent&)> onClick;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClickableLabel)
    };

    PluginUI();
    ~PluginUI() override;

    /** Builds the tabs, panels and controls described by a layout document. Adds to what is there.
        Returns why parts were not built (LayoutBuilder::build). */
    juce::StringArray loadLayout (const juce::String& layoutText);

    /** Sets every control with that id, reporting nothing. */
    void setParameterValue (const juce::String& id, double value);

    /** A value as the combo-box item id it selects: truncated toward zero; a value beyond the ids,
        or not a number, selects nothing (0) rather than an undefined id. */
    static int comboItemIdOf (double value);

    /** The first framework slider, else image knob, with that id; null when none. */
    juce::Slider* findSlider (const juce::String& id) const;

    /** The first label with that id; null when none. */
    juce::Label* findLabel (const juce::String& id) const;

    /** Runs work now when panel is the page shown; else idleWorkDelayMs after the surface's first
        frame has been painted (one panel's work a turn of the message loop, in the order of the
        tabs), or when its tab is first shown if that comes sooner: what a hidden page holds need not
        be laid out before the window's first frames, nor make its first showing wait. */
    void whenPanelFirstShown (juce::Component& panel, std::function<void()> work);

    static constexpr int idleWorkDelayMs = 500;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Members in this order: the controls must go before the panels, and all of them before the
    // look-and-feel they use.
    std::function<void (int tabIndex, const juce::String& tabName)> onTabChanged;
    std::function<void (const juce::String& productCode, const juce::String& id, double value)> onParameterChanged;
    std::function<void (const juce::MidiMessage&)> onMidiMessage;

    juce::String productCode;
    std::unique_ptr<ZelTabbedComponent> tabs;
    QuietCaretLookAndFeel lookAndFeel;
    juce::MidiKeyboardState keyboardState;

    juce::OwnedArray<juce::Component> panels;
    juce::OwnedArray<juce::GroupComponent> groups;
    juce::OwnedArray<ImgRotaryKnob> imgKnobs;
    juce::OwnedArray<ImgToggleButton> imgButtons;
    juce::OwnedArray<SingleFrameImgButton> singleImgButtons;
    juce::OwnedArray<ImgVerticalSlider> imgSliders;
    juce::OwnedArray<juce::Slider> sliders;
    juce::OwnedArray<juce::ComboBox> comboBoxes;
    juce::OwnedArray<ZelCustomComboBox> customComboBoxes;
    juce::OwnedArray<juce::ToggleButton> toggleButtons;
    juce::OwnedArray<juce::TextButton> textButtons;
    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<juce::ImageComponent> panelImages;
    juce::OwnedArray<ZelPadXY> padsXY;
    juce::OwnedArray<NeedleVuMeter> needleVuMeters;
    juce::OwnedArray<ZelHtmlTextEdit> htmlViews;
    juce::OwnedArray<ZelTableList> tableLists;
    juce::OwnedArray<ZelImageSlideSelector> imgSlideSelectors;
    juce::OwnedArray<TextFieldWithLabel> textFields;
    juce::OwnedArray<juce::TextEditor> textEditors;
    juce::OwnedArray<MidiKeyboardWithOverlays> keyboards;
    juce::OwnedArray<ZelVuMeter2> vuMeters;
    juce::OwnedArray<ImgAnimation> imgAnimations;
    juce::OwnedArray<ZelSlideMenu> slideMenus;

    /** Shows the tooltips of the tree after the pointer rests 700 ms. Made by showTooltips, the
        first time something in the tree has a tooltip: until then it would only poll the pointer. */
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    void showTooltips();

private:
    friend class LayoutBuilder;

    void reportParameterChange (const juce::String& id, double value);
    void runFirstShowWork (juce::Component* panel);
    /** Runs the waiting work of one panel and asks for another turn while more waits. */
    void handleAsyncUpdate() override;

    // Set by the first paint, which runs on the OpenGL renderer's thread when one renders the window.
    std::atomic<bool> firstFramePainted { false };
    bool idleWorkDue = false;

    // Declared last, so that it goes first: its work refers to the controls above.
    std::multimap<juce::Component*, std::function<void()>> firstShowWork;

    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void handleNoteOn (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginUI)
};
