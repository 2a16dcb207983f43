/*
 * Checks where the editor's fixed controls sit on the plugin surface, how they scale with the
 * window, and how the hidden dialog and the value-entry overlay are set up. Each test builds a
 * simulator with stepped delivery, gives its backend to a manually started MainComponent, and
 * reaches the editor's internals through MainComponentTestAccess. The later tests cover the
 * keyboard-input chooser: its items for different port lists, and how each selection opens, starts
 * or closes simulator inputs. They also check the order of port events when connecting takes over
 * the module's port, and which choice is kept in the settings.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"
#include "tests/support/MainComponentTestAccess.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/sim/QuorixSimulator.h"

namespace
{
using Port = QuorixSimulator::Port;

// Every simulator in this file is built from these options, so all tests run with the same stepped
// delivery.
QuorixSimulator::Options stepped()
{
    QuorixSimulator::Options options;
    options.delivery = QuorixSimulator::Delivery::stepped;
    return options;
}

// The members are initialised in declaration order. The editor needs the simulator's backend,
// access wraps the editor, and ui refers into it, so reordering them would use a member before it
// exists.
class FixedUserInterface : public ::testing::Test
{
protected:
    QuorixSimulator sim { stepped() };
    MainComponent editor { sim.createBackend(), MainComponent::Startup::manual };
    MainComponentTestAccess access { editor };
    // The reference is taken once, when the fixture is built, and stays bound to the editor's
    // surface for the whole test.
    PluginUI& ui = *access.getPluginUI();
};

TEST_F (FixedUserInterface, FixedControlsSitAlongTheBottomOfTheSurface)
{
    // These are bounds in the surface's own, unscaled coordinates (1440 × 920, the overlay size
    // checked below). The two DSP buttons are 80 wide and start 100 apart.
    EXPECT_EQ (access.getDspButton (0)->getBounds(), juce::Rectangle<int> (10, 830, 80, 80));
    EXPECT_EQ (access.getDspButton (1)->getBounds(), juce::Rectangle<int> (110, 830, 80, 80));
    EXPECT_EQ (access.getConnectButton().getBounds(), juce::Rectangle<int> (1310, 830, 120, 50));
    EXPECT_EQ (access.getKeyboardInputBox().getBounds(), juce::Rectangle<int> (220, 855, 300, 25));

    ASSERT_EQ (access.getFixedLabels().size(), 1);
    const auto& caption = *access.getFixedLabels()[0];
    EXPECT_EQ (caption.getText(), "Optional MIDI Keyboard Input:");
    EXPECT_EQ (caption.getPosition(), juce::Point<int> (220, 830));
    EXPECT_EQ (caption.findColour (juce::Label::textColourId), juce::Colour (0xffffffff));

    // Each control is cast to juce::Component* so that the different control types can share one
    // initializer list.
    for (juce::Component* c : { (juce::Component*) access.getDspButton (0), (juce::Component*) access.getDspButton (1),
                                (juce::Component*) &access.getConnectButton(), (juce::Component*) &access.getKeyboardInputBox(),
                                (juce::Component*) &caption })
    {
        EXPECT_EQ (c->getParentComponent(), &ui) << "scales with the surface";
        EXPECT_TRUE (c->isVisible());
    }

    // The DSP button shows no text because it draws a picture instead, as the last test of the
    // fixture checks.
    EXPECT_EQ (access.getDspButton (0)->getButtonText(), "");
    EXPECT_EQ (access.getConnectButton().getButtonText(), "Connect");
}

TEST_F (FixedUserInterface, FixedControlsScaleWithTheWindow)
{
    // Half the unscaled 1440 × 920 makes the surface draw at 0.5. DSP button 1 at (110, 830, 80,
    // 80) becomes (55, 415, 40, 40), and Connect at (1310, 830, 120, 50) becomes (655, 415, 60,
    // 25).
    editor.setSize (720, 460);

    EXPECT_EQ (editor.getLocalArea (&ui, access.getDspButton (1)->getBounds()), juce::Rectangle<int> (55, 415, 40, 40));
    EXPECT_EQ (editor.getLocalArea (&ui, access.getConnectButton().getBounds()), juce::Rectangle<int> (655, 415, 60, 25));
}

TEST_F (FixedUserInterface, DialogIsAHiddenChildOfTheSurfaceHalfAsLargeAgain)
{
    auto& dialog = access.getDialogWindow();

    EXPECT_EQ (dialog.getParentComponent(), &ui);
    EXPECT_FALSE (dialog.isVisible());
    // The dialog is scaled 1.5 on top of the surface's own scale. A local width of 400 therefore
    // measures 400 × 1.5 = 600 in surface coordinates, which is what the last check expects.
    EXPECT_EQ (dialog.getTransform(), juce::AffineTransform::scale (1.5f));
    EXPECT_TRUE (dialog.isColourSpecified (juce::AlertWindow::backgroundColourId));
    EXPECT_EQ (dialog.findColour (juce::AlertWindow::backgroundColourId), juce::Colour (0xfa303030));
    EXPECT_EQ (ui.getLocalArea (&dialog, dialog.getLocalBounds()).getWidth(), 600);
}

TEST_F (FixedUserInterface, ValueEntryOverlayCoversTheWindowUnscaled)
{
    auto& overlay = *access.getValueEditor();

    // The overlay is a child of the editor rather than the surface, so it is not scaled with the
    // surface.
    EXPECT_EQ (overlay.getParentComponent(), &editor);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (overlay.getBounds(), juce::Rectangle<int> (0, 0, 1440, 920));
    // Being the last child puts the overlay in front of the surface, so it covers everything when
    // shown.
    EXPECT_EQ (editor.getIndexOfChildComponent (&overlay), editor.getNumChildComponents() - 1) << "above the surface";

    // After a resize the overlay keeps its first bounds; it is not laid out again.
    editor.setSize (2000, 460);
    EXPECT_EQ (overlay.getBounds(), juce::Rectangle<int> (0, 0, 1440, 920)) << "set once";
}

TEST_F (FixedUserInterface, DeviceTextLabelsAndTheMidiMapTableAreTheLayouts)
{
    // The device text labels are not separate controls: they are the layout's labels, looked up by
    // component ID.
    EXPECT_EQ (access.getEngineNameLabel(), ui.findLabel ("lbl_EngineName"));
    EXPECT_EQ (access.getVersionLabel(), ui.findLabel ("lbl_VersionString"));
    EXPECT_EQ (access.getInformation1Label(), ui.findLabel ("lbl_Information1"));
    EXPECT_EQ (access.getInformation2Label(), ui.findLabel ("lbl_Information2"));

    for (auto* label : { access.getEngineNameLabel(), access.getVersionLabel(), access.getInformation1Label(), access.getInformation2Label() })
        EXPECT_NE (label, nullptr);

    ASSERT_NE (access.getMidiMapTable(), nullptr);
    EXPECT_EQ (access.getMidiMapTable()->getComponentID(), "table_MidiMap");
}

TEST_F (FixedUserInterface, DspButtonsShowTheirEmbeddedPictures)
{
    auto& button = *access.getDspButton (0);
    const auto drawn = button.createComponentSnapshot (button.getLocalBounds());

    int differing = 0;
    // Sampling every fourth pixel of the 80 × 80 face gives 20 × 20 = 400 samples. More than 40 of
    // them (10 %) must differ from the plain off colour.
    for (int y = 0; y < 80; y += 4)
        for (int x = 0; x < 80; x += 4)
            if (drawn.getPixelAt (x, y) != juce::Colour (SquareButton::offFaceColour))
                ++differing;

    EXPECT_GT (differing, 40) << "more than the plain face is drawn";
}

//==============================================================================
struct ChooserCase
{
    const char* name;
    std::vector<Port> inputs;
    // Each pair is an item ID and its text, in the order the chooser lists them.
    std::vector<std::pair<int, juce::String>> expectedItems; // after "OFF" with id 1
};

// Makes gtest print the case's name instead of a byte dump when a parameterised case fails.
void PrintTo (const ChooserCase& c, std::ostream* os) { *os << c.name; }

class KeyboardInputChooserItems : public ::testing::TestWithParam<ChooserCase> {};

// An item's ID is its port's place in the input list plus 2, so index 0 gets 2 and index 1 gets 3.
// In the nameless case the port at index 0 is left out of the list, yet the keyboard at index 1
// still gets 3. Item 0 is always OFF, so the loop starts at index 1.
TEST_P (KeyboardInputChooserItems, ListsOffThenEveryInputPortByItsPlace)
{
    QuorixSimulator sim (stepped());
    sim.setInputPorts (GetParam().inputs);
    MainComponent editor (sim.createBackend(), MainComponent::Startup::manual);
    auto& box = MainComponentTestAccess (editor).getKeyboardInputBox();

    std::vector<std::pair<int, juce::String>> items;
    for (int i = 1; i < box.getNumItems(); ++i)
        items.emplace_back (box.getItemId (i), box.getItemText (i));

    ASSERT_GE (box.getNumItems(), 1);
    EXPECT_EQ (box.getItemText (0), "OFF");
    EXPECT_EQ (box.getItemId (0), 1);
    // OFF is selected right after construction, so no keyboard port is chosen until the user picks
    // one.
    EXPECT_EQ (box.getSelectedId(), 1);
    EXPECT_EQ (items, GetParam().expectedItems);
}

INSTANTIATE_TEST_SUITE_P (Ports, KeyboardInputChooserItems, ::testing::Values (
    ChooserCase { "ModuleInputListedToo",
                  { QuorixSimulator::moduleInput, QuorixSimulator::keyboardInput },
                  { { 2, "Zel QUORIX MIDI 1" }, { 3, "Sim Keyboard" } } },
    ChooserCase { "NamelessPortKeepsItsId",
                  { { "", "in-nameless" }, QuorixSimulator::keyboardInput },
                  { { 3, "Sim Keyboard" } } },
    ChooserCase { "NoInputPorts", {}, {} }),
    CaseName());

//==============================================================================
/** Whether one input port is open, and how often. */
int timesOpen (const QuorixSimulator& sim, const juce::String& identifier)
{
    // Counts open entries for one identifier; a result above 1 means the same port was opened more
    // than once.
    const auto open = sim.getOpenInputs();
    return (int) std::count (open.begin(), open.end(), identifier);
}

TEST (KeyboardInputChooser, StartsOnOffAndReportsOnlyLaterSelections)
{
    QuorixSimulator sim (stepped());
    MainComponent editor (sim.createBackend(), MainComponent::Startup::manual);
    auto& box = MainComponentTestAccess (editor).getKeyboardInputBox();

    EXPECT_EQ (timesOpen (sim, QuorixSimulator::keyboardInput.identifier), 0);

    // The synchronous notification runs the chooser's change handler before the next check reads
    // the simulator.
    box.setSelectedId (3, juce::sendNotificationSync);

    EXPECT_EQ (timesOpen (sim, QuorixSimulator::keyboardInput.identifier), 1);
    EXPECT_TRUE (sim.isInputStarted (QuorixSimulator::keyboardInput.identifier));
}

TEST (KeyboardInputChooser, TheModulesOpenInputIsNeverOpenedAgainAsTheKeyboard)
{
    QuorixSimulator sim (stepped());
    MainComponent editor (sim.createBackend(), MainComponent::Startup::manual);
    MainComponentTestAccess access (editor);
    auto& box = access.getKeyboardInputBox();
    // Connecting opens the module's own input, so choosing that port as the keyboard must not open
    // it again.
    ASSERT_TRUE (editor.openDevicePorts());
    box.setSelectedId (3, juce::sendNotificationSync); // a keyboard first, so that leaving it shows

    box.setSelectedId (2, juce::sendNotificationSync); // the module's own input

    EXPECT_EQ (timesOpen (sim, QuorixSimulator::moduleInput.identifier), 1) << "every reply would arrive twice";
    EXPECT_FALSE (sim.isInputStarted (QuorixSimulator::keyboardInput.identifier)) << "the keyboard left is stopped";
    // Because the module's port cannot also be the keyboard, the chooser falls back to OFF rather
    // than showing the rejected choice.
    EXPECT_EQ (box.getSelectedId(), 1) << "the chooser shows what is in effect";
}

TEST (KeyboardInputChooser, ConnectingOnTheKeyboardsPortTakesItOverAndShowsOff)
{
    testing_support::TemporaryFolder folder;
    QuorixSimulator sim (stepped());
    // The temporary folder holds the settings this test reads back at the end.
    MainComponent editor (sim.createBackend(), MainComponent::Startup::manual, folder.get());
    MainComponentTestAccess access (editor);
    auto& box = access.getKeyboardInputBox();
    box.setSelectedId (2, juce::sendNotificationSync); // the module's port, chosen while not connected
    ASSERT_EQ (timesOpen (sim, QuorixSimulator::moduleInput.identifier), 1);
    // Counting the events first means only the events caused by connecting are compared below.
    const auto eventsBefore = sim.getPortEvents().size();

    ASSERT_TRUE (editor.openDevicePorts());

    juce::StringArray events;
    events.addArray (sim.getPortEvents(), eventsBefore);
    EXPECT_EQ (events, juce::StringArray ({ "close in sim-quorix-in", "open in sim-quorix-in", "start sim-quorix-in",
                                            "open out sim-quorix-out" }))
        << "the keyboard closes before the module's input opens";
    EXPECT_EQ (timesOpen (sim, QuorixSimulator::moduleInput.identifier), 1);
    EXPECT_EQ (box.getSelectedId(), 1);
    // The settings keep the port's name even though the chooser now shows OFF.
    EXPECT_EQ (access.getSettings()->getValue (MainComponent::keyboardMidiInputKey), "Zel QUORIX MIDI 1")
        << "the user's choice is kept for the next start";
}
} // namespace
