#include <gtest/gtest.h>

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

    editor.setSize (2000, 460);
    EXPECT_EQ (editor.getLocalArea (ui, ui->getLocalBounds()), juce::Rectangle<int> (640, 0, 720, 460));
    EXPECT_EQ (ui->getBounds().getWidth(), 1440) << "the surface keeps its size and is scaled";

    editor.setSize (720, 2000);
    EXPECT_EQ (editor.getLocalArea (ui, ui->getLocalBounds()), juce::Rectangle<int> (0, 770, 720, 460));
}
} // namespace
