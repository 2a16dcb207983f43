#include <gtest/gtest.h>

#include "tests/support/ModuleMessages.h"
#include "tests/support/RepaintRecorder.h"
#include "tests/support/ThreadedSession.h"

// The window renders through an OpenGL context, which learns of every repaint of the editor and draws
// a whole frame for it. These tests put a recorder where the context stands and look at what the
// 50 ms timer asks to redraw: nothing while nothing changes, and at once what does.

namespace
{
using namespace module_messages;
using testing_support::RepaintRecorder;
using testing_support::SimulatedSession;

constexpr int helpTab = 5;

class ConnectedIdle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.connectAndSettle();
    }

    void showTab (int tab)
    {
        access.getPluginUI()->tabs->setCurrentTabIndex (tab);

        // The engine page reads its values back from the module, one request a reply.
        for (int round = 0; round < 3; ++round)
        {
            session.exchange();
            session.tick();
        }
    }

    /** Ticks as a module left alone makes them: active sensing between them. */
    void idleTicks (int count)
    {
        for (int i = 0; i < count; ++i)
        {
            session.sendActiveSensing();
            session.tick();
            session.exchange();
        }
    }

    SimulatedSession session { QuorixFixture::make (60, 200) };
    MainComponentTestAccess& access = session.access;
    RepaintRecorder& recorder = RepaintRecorder::attachTo (session.editor);
};

TEST_F (ConnectedIdle, NothingIsRepaintedWhileNothingChangesOnAnyPage)
{
    const auto tabNames = access.getPluginUI()->tabs->getTabNames();
    ASSERT_EQ (tabNames.size(), helpTab + 1);

    for (int tab = 0; tab <= helpTab; ++tab)
    {
        showTab (tab);
        recorder.areas.clear();
        idleTicks (3);

        EXPECT_TRUE (recorder.areas.isEmpty()) << tabNames[tab] << ": " << recorder.areas.getBounds().toString();
    }
}

TEST_F (ConnectedIdle, WhatTheModuleChangesIsRepaintedInTheNextTickAndNothingElse)
{
    showTab (0);
    const auto& presets = access.presetButtons();
    const auto lit = access.getCurrentPreset();
    const auto next = lit == 5 ? 6 : 5;
    ASSERT_TRUE (juce::isPositiveAndBelow (juce::jmax (lit, next), presets.size()));

    // The module reports another DSP; the editor asks for its current preset, another one too.
    session.sim.updateState ([next] (QuorixFixture& module) { module.currentDsp = 1; module.currentPreset = next; });
    recorder.areas.clear();
    session.sim.sendFromModule (fromModule (0x02, { 1 }));
    session.exchange();
    session.tick();

    juce::RectangleList<int> changedAreas;

    for (auto* changed : { access.getDspButton (0), access.getDspButton (1), presets[lit], presets[next] })
    {
        EXPECT_TRUE (recorder.covers (*changed)) << changed->getButtonText();
        changedAreas.add (session.editor.getLocalArea (changed, changed->getLocalBounds()));
    }

    EXPECT_EQ (presets[next]->isOn, 1);
    EXPECT_EQ (access.getDspButton (1)->isOn, 1);

    for (const auto& area : recorder.areas)
        EXPECT_TRUE (changedAreas.containsRectangle (area)) << area.toString() << " holds nothing that changed";
}

TEST_F (ConnectedIdle, AValueTextOfItsOwnRepaintsOnlyTheSlidersCaption)
{
    showTab (3);
    const auto& module = session.sim.getState();
    auto* slider = access.effectSliders()[2];
    const auto position = module.effectRange.first + 2;
    ASSERT_EQ (slider->parameterId, module.parameters[position].number);

    recorder.areas.clear();
    session.sim.sendFromModule (valueReport (position, slider->getIntValue(), slider->getValueText() + " dB"));
    session.exchange();
    session.tick();

    const juce::Rectangle<int> caption (0, 0, slider->getWidth(), ZelQuorixParamSlider::captionHeight);
    EXPECT_TRUE (recorder.covers (*slider, caption));
    EXPECT_FALSE (recorder.covers (*slider)) << "the bar did not change";
}

//==============================================================================
// The module's reports arrive on the MIDI input thread; what they change shows on the screen in the
// timer's next tick at the latest.
TEST (ConnectedIdleThreaded, AValueFromTheMidiThreadReachesTheScreenWithinOneTick)
{
    testing_support::ThreadedSession session { QuorixFixture::make (60, 200) };
    session.editor.setVisible (true); // what is repainted is what this test is after
    auto& access = session.access;
    ASSERT_TRUE (testing_support::connectAndDownload (session));
    // The page reads its values back from the module: a later answer would overwrite the report below.
    access.getPluginUI()->tabs->setCurrentTabIndex (3);
    ASSERT_TRUE (session.pumpUntil ([&]
    {
        return access.getValueRefresh().first < 0 && session.sim.getPendingCount() == 0;
    }));

    const auto& module = session.sim.getState();
    auto* slider = access.effectSliders()[2];
    const auto position = module.effectRange.first + 2;
    ASSERT_EQ (slider->parameterId, module.parameters[position].number);
    const auto newValue = slider->getIntValue() == 100 ? 20 : 100;
    ASSERT_TRUE (slider->barColour.isOpaque());
    auto& recorder = RepaintRecorder::attachTo (session.editor);

    session.sim.sendFromModule (valueReport (position, newValue, "New"));

    // Waits for the module's thread to have handed the report over, without running the message loop:
    // only the tick below may apply it.
    ASSERT_TRUE (session.waitForModule());
    ASSERT_EQ (session.sim.getPendingCount(), 0);
    EXPECT_NE (slider->getIntValue(), newValue);
    EXPECT_TRUE (recorder.areas.isEmpty()) << recorder.areas.getBounds().toString();

    access.tick();

    EXPECT_EQ (slider->getIntValue(), newValue);
    EXPECT_EQ (slider->getValueText(), "New");
    EXPECT_TRUE (recorder.covers (*slider)) << recorder.areas.getBounds().toString() << " "
                                            << session.editor.getLocalArea (slider, slider->getLocalBounds()).toString();

    // What the renderer then draws there: the thumb at the new value.
    const auto thumb = session.editor.getLocalArea (slider, slider->getThumbBounds());
    const auto frame = session.editor.createComponentSnapshot (thumb);
    EXPECT_EQ (frame.getPixelAt (thumb.getWidth() / 2, thumb.getHeight() / 2), slider->barColour);
}
} // namespace
