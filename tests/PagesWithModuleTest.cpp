/*
 * Drives the editor against a simulated module whose download has already built every page. Each
 * test clicks, drags or types on widgets reached through the access object, moves messages with
 * exchange or exchangeOne, and then runs tick so the editor acts on the answers. Checks compare
 * the widgets with the simulator's state and with the bytes the editor sent. Several tests depend
 * on that order: a widget changes only after its reply has been exchanged and a tick has run. The
 * fixture's helpers press buttons at their centre, drain the sent log into command bytes and find
 * the one lit button.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/WidgetTestSupport.h"
#include "tests/support/SimulatedSession.h"

namespace
{
using testing_support::SimulatedSession;
using Bytes = QuorixSimulator::Bytes;

/** The editor connected to a simulated module with its pages built by the download. */
class PagesWithModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clearing after the connection settles leaves the download's own traffic out of the log,
        // so each test sees only the messages its own steps cause.
        session.connectAndSettle();
        session.sim.clearReceivedMessages();
    }

    static void click (juce::Component& button)
    {
        // Press and release land on the same point, the centre of the local bounds, so the button
        // treats the pair as a click.
        const auto centre = button.getLocalBounds().getCentre().toFloat();
        button.mouseDown (WidgetTestSupport::clickAt (button, centre));
        button.mouseUp (WidgetTestSupport::clickAt (button, centre));
    }

    /** Commands the editor sent since the last look, by command byte. */
    std::vector<int> sentCommands()
    {
        // Only byte 4 of each message is kept. Later tests also call this just to empty the log
        // before the step they check.
        std::vector<int> commands;

        for (const auto& m : session.sentToModule())
            commands.push_back (m[4]);

        // Clearing here means each call returns only the messages sent since the previous call.
        session.sim.clearReceivedMessages();
        return commands;
    }

    static int litIndex (const juce::OwnedArray<SquareButton>& buttons)
    {
        // Stays -1 when no button is lit. If two are lit the test fails, and the later index is
        // returned.
        int lit = -1;

        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isOn != 0)
            {
                EXPECT_EQ (lit, -1) << "two buttons lit";
                lit = i;
            }

        return lit;
    }

    // The engine-range and sound checks below rely on this module's contents, for example the 60
    // sound buttons expected after the download.
    SimulatedSession session { QuorixFixture::make (60, 200) };
    // Declared after session, so the reference binds to an access object that has already been
    // constructed.
    MainComponentTestAccess& access = session.access;
};

TEST_F (PagesWithModule, TheDownloadBuildsEveryPageFromWhatTheModuleHolds)
{
    const auto& module = session.sim.getState();

    EXPECT_EQ (access.presetButtons().size(), 128);
    EXPECT_EQ (access.presetButtons()[3]->getButtonText(), "003: " + module.presets[3].name);
    EXPECT_EQ (access.soundButtons().size(), 60);
    // The effect range is inclusive: a range of 10..19 would give 10 sliders.
    EXPECT_EQ (access.effectSliders().size(), module.effectRange.last - module.effectRange.first + 1);
    EXPECT_EQ (access.getMidiMapTable()->getNumRows(), module.parameters.size());
    // The Tuning slider shows 430 plus the module's first global value.
    EXPECT_EQ (access.getPluginUI()->findSlider ("sld_Tuning")->getValue(), 430 + module.globals[0]);
    EXPECT_TRUE (access.engineSliders().isEmpty()) << "the engine page waits for its tab";

    EXPECT_EQ (litIndex (access.presetButtons()), module.currentPreset);
    EXPECT_EQ (litIndex (access.soundButtons()), module.currentSound);
    EXPECT_EQ (access.getDspButton (0)->isOn, 1);
    EXPECT_EQ (access.getDspButton (1)->isOn, 0);
}

TEST_F (PagesWithModule, APresetClickLightsThePresetOnceTheModuleAnswers)
{
    // The current DSP is set before the click so that the expected bytes below match it. The 0x0c
    // in them is preset 12.
    access.setCurrentDsp (1);
    click (*access.presetButtons()[12]);

    EXPECT_EQ (session.sentToModule().front(), (Bytes { 0xf0, 0x75, 0x26, 0x10, 0x06, 0x01, 0x0c, 0xf7 }));
    // The editor lights a preset only from the module's reply, so the old preset 0 stays lit after
    // the click.
    EXPECT_EQ (litIndex (access.presetButtons()), 0) << "not before the module's answer";

    // exchange carries the request to the simulator and its reply back, and tick lets the editor
    // apply the reply.
    session.exchange();
    session.tick();

    EXPECT_EQ (litIndex (access.presetButtons()), 12);
    EXPECT_EQ (session.sim.getState().currentPreset, 12);
}

TEST_F (PagesWithModule, ASoundClickLightsTheSoundOnceItsEngineRangeHasCome)
{
    const auto& module = session.sim.getState();
    // The last entry is the user sound. Its number is not its index, so lighting it needs a lookup
    // by number.
    const auto userSound = module.sounds.size() - 1;
    const auto number = module.sounds[userSound].number;

    click (*access.soundButtons()[userSound]);
    // The sound number goes out as two 7-bit bytes, high byte first. For example, 200 is sent as
    // 0x01, 0x48.
    EXPECT_EQ (session.sentToModule().front(), (Bytes { 0xf0, 0x75, 0x26, 0x10, 0x36, (juce::uint8) (number >> 7),
                                                        (juce::uint8) (number & 0x7f), 0xf7 }));
    session.exchange();
    session.tick();

    EXPECT_EQ (session.sim.getState().currentSound, number);
    EXPECT_EQ (access.getCurrentSound(), number);
    EXPECT_EQ (litIndex (access.soundButtons()), userSound) << "a user sound is found by its number";
}

TEST_F (PagesWithModule, AModuleValueReportMovesItsSliderAndNothingGoesBack)
{
    const auto& module = session.sim.getState();
    // Effect slider 2 stands for the parameter at list position effectRange.first + 2, and the
    // assertion below confirms this by its id.
    const auto position = module.effectRange.first + 2;
    auto* slider = access.effectSliders()[2];
    ASSERT_EQ (slider->parameterId, module.parameters[position].number);

    // Choosing a value the slider does not already hold makes the move visible.
    const juce::uint8 value = slider->getIntValue() == 5 ? 6 : 5;
    // The report carries the value, the list position as two 7-bit bytes, and the display text
    // "Five" between zero bytes.
    session.sim.sendFromModule ({ 0xf0, 0x75, 0x26, 0x10, 0x47, value, (juce::uint8) (position >> 7),
                                  (juce::uint8) (position & 0x7f), 0x00, 'F', 'i', 'v', 'e', 0x00, 0xf7 });
    session.exchange();
    session.tick();

    EXPECT_EQ (slider->getIntValue(), value);
    EXPECT_EQ (slider->getValueText(), "Five");
    // Pumping lets any asynchronous send happen before the log is checked, so an empty log means
    // the report was not echoed back.
    WidgetTestSupport::pumpMessages (30);
    EXPECT_TRUE (sentCommands().empty());
}

TEST_F (PagesWithModule, ASliderDragAndAMidiMapEditChangeTheModule)
{
    auto* slider = access.effectSliders()[1];
    const auto number = slider->parameterId;
    const juce::Point<float> press { 50, 40 };
    slider->mouseDown (WidgetTestSupport::clickAt (*slider, press));
    // A 5-pixel horizontal move first starts the drag. The -1000-pixel move then pushes the value
    // down to 0, which is checked at the end.
    slider->mouseDrag (WidgetTestSupport::mouseEvent (*slider, { press + juce::Point<float> (5, 0), press, 1, true }));
    slider->mouseDrag (WidgetTestSupport::mouseEvent (*slider, { press + juce::Point<float> (-1000, 0), press, 1, true }));
    slider->mouseUp (WidgetTestSupport::mouseEvent (*slider, { press + juce::Point<float> (-1000, 0), press, 1, true }));
    session.exchange();

    // Editing row 2, column 3 is expected to end as MIDI CC 99 on module parameter 3.
    access.getMidiMapTable()->onCellEdited (2, 3, "99");
    session.exchange();

    // The state is copied only after both exchanges, so it holds both changes.
    auto module = session.sim.getState();
    EXPECT_EQ (module.findParameter (number)->value, 0);
    EXPECT_EQ (module.parameters[3].midiCc, 99);
}

TEST_F (PagesWithModule, OnTheEngineTabANewEnginesPageIsBuiltAndFilledWithTheModulesValues)
{
    // Opening tab 2, the engine tab, starts its requests. Exchange, tick and exchange let the
    // range and the value reads complete.
    access.getPluginUI()->tabs->setCurrentTabIndex (2);
    session.exchange();
    session.tick();
    session.exchange();

    // The module's orchestra parameters move on their own, as after a preset change on the module.
    const auto orchestra = session.sim.getState().engineRanges[5];
    // updateState changes values on the module without sending anything. maxValue - position % 2
    // makes neighbouring sliders differ, so position 41 gets maxValue - 1.
    session.sim.updateState ([&orchestra] (QuorixFixture& module)
    {
        for (int position = orchestra.first; position <= orchestra.last; ++position)
        {
            auto& p = module.parameters.getReference (position);
            p.value = p.maxValue - position % 2;
        }
    });
    // Empties the log so that the check at the end sees only traffic from the sound change.
    sentCommands();

    click (*access.soundButtons()[5]); // engine 5, the orchestra
    session.exchange();
    session.tick();
    session.exchange();

    const auto module = session.sim.getState();
    EXPECT_EQ (access.getEngineNameLabel()->getText(), "Orchestra");
    ASSERT_EQ (access.engineSliders().size(), orchestra.last - orchestra.first + 1);

    for (int i = 0; i < access.engineSliders().size(); ++i)
    {
        const auto& p = module.parameters.getReference (orchestra.first + i);
        EXPECT_EQ (access.engineSliders()[i]->getIntValue(), p.value) << p.name;
        EXPECT_EQ (access.engineSliders()[i]->getValueText(), QuorixFixture::valueText (p)) << p.name;
    }

    WidgetTestSupport::pumpMessages (30);

    // The log was last emptied before the click, so it holds everything the sound change caused.
    const auto sent = session.sentToModule();
    ASSERT_FALSE (sent.empty());

    for (const auto& m : sent)
    {
        EXPECT_TRUE (m[4] == 0x36 || m[4] == 0x40 || m[4] == 0x46) << "nothing but the selection and the reads";

        if (m[4] == 0x46)
        {
            EXPECT_EQ (m[5], 0x00) << "values are only read, never set back";
        }
    }
}

TEST_F (PagesWithModule, TwoSoundChangesInFlightEndOnTheNewestSoundsEnginePage)
{
    access.getPluginUI()->tabs->setCurrentTabIndex (2);
    session.exchange();
    session.tick();
    session.exchange();

    // The module reports sounds 3 and 5 so fast that the second report comes before the range of
    // the first: a tick sees the first range, the next one the second.
    session.sim.sendFromModule ({ 0xf0, 0x75, 0x26, 0x10, 0x35, 0x00, 0x00, 0x03, 0xf7 });
    session.sim.sendFromModule ({ 0xf0, 0x75, 0x26, 0x10, 0x35, 0x00, 0x00, 0x05, 0xf7 });
    // One exchangeOne moves a single step, which lets the test decide which range each tick sees.
    session.exchangeOne();
    session.exchangeOne();
    session.exchangeOne(); // the range of engine 3
    session.tick();
    session.exchangeOne(); // the range of engine 5
    session.tick();

    const auto orchestra = session.sim.getState().engineRanges[5];
    EXPECT_EQ (access.getEngineNameLabel()->getText(), "Orchestra");
    ASSERT_EQ (access.engineSliders().size(), orchestra.last - orchestra.first + 1);
    // The page belongs to engine 5 and not to engine 3, whose range arrived first.
    EXPECT_EQ (access.engineSliders().getFirst()->parameterId, orchestra.first);
}

TEST_F (PagesWithModule, AfterAReconnectTheEngineTabWaitsForTheRangeOfTheReportedSound)
{
    access.getPluginUI()->tabs->setCurrentTabIndex (2);
    session.exchange();
    session.tick();
    session.exchange();

    // The new download is answered up to the module's sound report; its engine range is still on
    // the way when the pages are built.
    session.editor.disconnect();
    session.editor.connect();
    session.sim.clearReceivedMessages();
    // Scans the sent log for command byte 0x40.
    const auto askedForARange = [this]
    {
        for (const auto& m : session.sentToModule())
            if (m[4] == 0x40)
                return true;
        return false;
    };

    // Steps one exchange at a time until the editor asks for a range. The ASSERT stops the test if
    // exchangeOne reports nothing left to move.
    while (! askedForARange())
        ASSERT_TRUE (session.exchangeOne());

    session.tick();
    ASSERT_EQ (access.getSessionState(), MainComponent::SessionState::connected);
    // Empties the log so the check below covers only what happens while the range is still
    // outstanding.
    sentCommands();
    session.tick();

    // No sound is lit before its range arrives.
    EXPECT_EQ (litIndex (access.soundButtons()), -1);
    EXPECT_TRUE (access.engineSliders().isEmpty());
    EXPECT_TRUE (sentCommands().empty()) << "no values are read before the range has come";

    session.exchange();
    session.tick();

    const auto& module = session.sim.getState();
    // Finds the reported sound by its number. Its position in the list is the sound button
    // expected to light.
    const auto sound = std::find_if (module.sounds.begin(), module.sounds.end(),
                                     [&module] (const auto& s) { return s.number == module.currentSound; });
    ASSERT_NE (sound, module.sounds.end());
    const auto range = module.engineRanges[sound->engineIndex];
    EXPECT_EQ (litIndex (access.soundButtons()), (int) std::distance (module.sounds.begin(), sound));
    EXPECT_EQ (access.engineSliders().size(), range.last - range.first + 1);
    // The value refresh starts at the first parameter of the sound's engine range.
    EXPECT_EQ (access.getValueRefresh().first, range.first);
}

TEST_F (PagesWithModule, ALostLinkDeletesThePagesAndAnOpenValueEntryIsDropped)
{
    auto* slider = access.effectSliders()[0];
    // A mouse-up with a click count of 2 opens the value entry overlay.
    slider->mouseUp (WidgetTestSupport::clickAt (*slider, { 10, 10 }, 2));
    ASSERT_TRUE (access.getValueEditor()->isVisible());

    // After 101 ticks without active sensing the session drops to idle and the pages are deleted.
    session.tick (101); // no active sensing
    ASSERT_EQ (access.getSessionState(), MainComponent::SessionState::idle);
    EXPECT_TRUE (access.presetButtons().isEmpty());
    EXPECT_TRUE (access.effectSliders().isEmpty());
    EXPECT_EQ (access.getMidiMapTable()->getNumRows(), 0);

    // The overlay outlives the deleted sliders. Confirming an entry in it afterwards must send
    // nothing.
    auto* entry = WidgetTestSupport::findChild<MobileStyleTextEditor::TextEditorWithClearButton> (*access.getValueEditor());
    entry->setText ("12", false);
    entry->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    WidgetTestSupport::pumpMessages (30);

    EXPECT_TRUE (session.sentToModule().empty());
}
} // namespace
