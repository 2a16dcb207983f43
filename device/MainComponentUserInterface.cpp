/*
 * Builds the editor's surface once the component has its size. It loads the layout, creates the
 * one dialog shared by every message and the notices posted through it, and places the fixed
 * bottom row of buttons and the keyboard input chooser. It then looks up the labels and the MIDI
 * map table by their ids from the layout, and adds the preset store form to the Presets panel. The
 * value editor is created last, and resized() lays everything out.
 */
#include "device/MainComponent.h"

#include "device/protocol/SysExBuilder.h"
#include "ui/layout/EmbeddedResources.h"

void MainComponent::createUserInterface()
{
    const auto w = getWidth();
    const auto h = getHeight();

    pluginUI = std::make_unique<PluginUI>();
    addAndMakeVisible (*pluginUI);
    pluginUI->tabs->setTabBarDepth (50);
    // Everything the code below finds by id comes from this layout, so it must be loaded before
    // those lookups.
    pluginUI->loadLayout (EmbeddedResources::text (EmbeddedResources::resourceNameOf ("QuorixEditor.xml")));

    // One dialog for every message, drawn half as large again as its own 400 x 200.
    dialogWindow = std::make_unique<ZelDialogWindow>();
    dialogWindow->setTransform (juce::AffineTransform::scale (1.5f));
    dialogWindow->setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0xfa303030));
    pluginUI->addChildComponent (*dialogWindow);
    updateNotices = std::make_unique<DeferredNotices> (*dialogWindow);

    // Each button is added to the surface but returned to the caller, whose member owns it. A
    // button gets an image only when a picture name is given, and a click calls the given member
    // function on this component.
    const auto addFixedButton = [this] (const juce::String& text, const juce::String& pictureFile,
                                        juce::Rectangle<int> bounds, void (MainComponent::*onClick)())
    {
        auto button = std::make_unique<SquareButton> (text);

        if (pictureFile.isNotEmpty())
            button->setImage (getResourceImage (pictureFile));

        button->setBounds (bounds);
        button->onMouseClick = [this, onClick] (const juce::MouseEvent&) { (this->*onClick)(); };
        pluginUI->addAndMakeVisible (*button);
        return button;
    };

    // The row sits 90 px above the bottom edge: with h = 600 the 80 px DSP buttons span y 510 to
    // 590, and Connect ends 10 px from the right edge (w - 130 + 120).
    dsp1Button = addFixedButton ({}, "dsp1_80.png", { 10, h - 90, 80, 80 }, &MainComponent::onDsp1ButtonClick);
    dsp2Button = addFixedButton ({}, "dsp2_80.png", { 110, h - 90, 80, 80 }, &MainComponent::onDsp2ButtonClick);
    connectButton = addFixedButton ("Connect", {}, { w - 130, h - 90, 120, 50 }, &MainComponent::onConnectButtonClick);

    pluginUI->addAndMakeVisible (fixedLabels.add (new QuickLabel ("Optional MIDI Keyboard Input:", h - 90,
                                                                  juce::Colour (0xffffffff))));

    keyboardInputBox = std::make_unique<juce::ComboBox> (juce::String());
    keyboardInputBox->setBounds (220, h - 65, 300, 25);
    pluginUI->addAndMakeVisible (*keyboardInputBox);
    // Must follow the box's creation, since filling dereferences keyboardInputBox.
    fillKeyboardInputBox();

    fileExplorer = std::make_unique<ZelQuorixFileExplorer>();
    // Hidden at first, and covering the whole surface once shown.
    pluginUI->addChildComponent (*fileExplorer);
    fileExplorer->setBounds (pluginUI->getLocalBounds());

    engineNameLabel = pluginUI->findLabel ("lbl_EngineName");
    versionLabel = pluginUI->findLabel ("lbl_VersionString");
    information1Label = pluginUI->findLabel ("lbl_Information1");
    information2Label = pluginUI->findLabel ("lbl_Information2");

    // The first table with that id wins; with none, midiMapTable is left as it stood.
    for (auto* table : pluginUI->tableLists)
    {
        if (table->getComponentID() == "table_MidiMap")
        {
            midiMapTable = table;
            break;
        }
    }

    // Without a Presets panel neither the store form nor the cloud manager is created here.
    if (auto* presetsPanel = pluginUI->tabs->findPanel ("Presets"))
    {
        presetStoreForm = std::make_unique<MobileTextForm>();
        presetStoreForm->addTextField ("Name", "Name:");
        presetStoreForm->addTextField ("Desc", "Description:");
        presetStoreForm->addComboBox ("Location", "Preset Destination #:", {});
        // The panel's own position within its parent, as on the layout's page.
        presetStoreForm->setBounds (presetsPanel->getX(), presetsPanel->getY(), presetsPanel->getWidth(),
                                    juce::jmax (0, presetsPanel->getHeight() - 160));
        presetStoreForm->onCancel = [this] { onPresetStoreFormCancel(); };
        presetStoreForm->onResult = [this] (const juce::HashMap<juce::String, juce::String>& values)
        {
            onPresetStoreFormResult (values);
        };
        presetsPanel->addChildComponent (*presetStoreForm);
        createCloudManager (*presetsPanel);
    }

    pluginUI->onParameterChanged = [this] (const juce::String& productCode, const juce::String& id, double value)
    {
        layoutParameterChanged (productCode, id, value);
    };
    pluginUI->onTabChanged = [this] (int tabIndex, const juce::String& tabName) { tabChanged (tabIndex, tabName); };

    // Not scaled with the surface: it covers the window as the window was made.
    valueEditor = std::make_unique<MobileStyleTextEditor> (0, juce::String());
    valueEditor->setBounds (0, 0, w, h);
    addChildComponent (*valueEditor);

    resized();
}

void MainComponent::fillKeyboardInputBox()
{
    // Cleared without notification, so refilling does not run keyboardInputChanged.
    keyboardInputBox->clear (juce::dontSendNotification);
    keyboardInputBox->addItem ("OFF", 1);
    keyboardInputBox->setSelectedId (1, juce::dontSendNotification);
    keyboardInputBox->onChange = [this] { keyboardInputChanged(); };

    // Every input is listed, the module's own too; a nameless port keeps its id but shows no item.
    const auto inputs = midiBackend->getAvailableInputs();

    for (int i = 0; i < inputs.size(); ++i)
        if (const auto& name = inputs.getReference (i).name; name.isNotEmpty())
            keyboardInputBox->addItem (name, i + 2);
}

void MainComponent::onDsp1ButtonClick()
{
    // The DSP 1 button selects index 0 and the DSP 2 button index 1.
    sendModuleMessage (SysExBuilder::selectDsp (0));
}

void MainComponent::onDsp2ButtonClick()
{
    sendModuleMessage (SysExBuilder::selectDsp (1));
}
