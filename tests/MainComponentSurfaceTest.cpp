/*
 * Checks that MainComponent hosts the PluginUI surface built from the simulator's backend, scales
 * that fixed-size surface uniformly to fit the window and centres it, and deletes it while its
 * OpenGL context is still attached. The first test reads bounds through getLocalArea so that the
 * scaling transform is included, and the second watches the surface's deletion with a
 * ComponentListener.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/MainComponentTestAccess.h"
#include "tools/sim/QuorixSimulator.h"

namespace
{
TEST (MainComponentSurface, BuildsTheLayoutWithDeepTabsAndScalesItWithTheWindow)
{
    QuorixSimulator sim;
    MainComponent editor (sim.createBackend());
    auto* ui = MainComponentTestAccess (editor).getPluginUI();

    ASSERT_NE (ui, nullptr);
    EXPECT_EQ (ui->getParentComponent(), &editor);
    EXPECT_TRUE (ui->isVisible());
    EXPECT_EQ (ui->productCode, "Kqrv");
    EXPECT_EQ (ui->tabs->getNumTabs(), 6);
    EXPECT_EQ (ui->tabs->getTabBarDepth(), 50);
    EXPECT_EQ (editor.getLocalArea (ui, ui->getLocalBounds()), editor.getLocalBounds());

    // The tighter side sets the scale: a mapped width of 720 from a 1440-wide surface gives 0.5,
    // so the surface is 920 high (460 / 0.5), and (2000 - 720) / 2 = 640 centres it horizontally.
    editor.setSize (2000, 460);
    EXPECT_EQ (editor.getLocalArea (ui, ui->getLocalBounds()), juce::Rectangle<int> (640, 0, 720, 460));
    EXPECT_EQ (ui->getBounds().getWidth(), 1440) << "the surface keeps its size and is scaled";

    // Now the width limits the scale, at the same 0.5, and the 460-high result is centred
    // vertically: (2000 - 460) / 2 = 770.
    editor.setSize (720, 2000);
    EXPECT_EQ (editor.getLocalArea (ui, ui->getLocalBounds()), juce::Rectangle<int> (0, 770, 720, 460));
}

TEST (MainComponentSurface, TheOpenGLContextIsDetachedLastWhenTheEditorGoes)
{
    struct SurfaceWatch : juce::ComponentListener
    {
        explicit SurfaceWatch (const juce::OpenGLContext& c) : context (c) {}
        // Records whether the context still had a target at the moment the surface was deleted;
        // the optional stays empty if the deletion is never reported.
        void componentBeingDeleted (juce::Component&) override { attachedWhenDeleted = context.getTargetComponent() != nullptr; }

        const juce::OpenGLContext& context;
        std::optional<bool> attachedWhenDeleted;
    };

    QuorixSimulator sim;
    auto editor = std::make_unique<MainComponent> (sim.createBackend());
    MainComponentTestAccess access (*editor);
    SurfaceWatch watch (access.getOpenGLContext());
    access.getPluginUI()->addComponentListener (&watch);
    ASSERT_NE (access.getOpenGLContext().getTargetComponent(), nullptr);

    editor.reset();

    ASSERT_TRUE (watch.attachedWhenDeleted.has_value());
    EXPECT_TRUE (*watch.attachedWhenDeleted) << "the surface went before the context was detached";
}
} // namespace
