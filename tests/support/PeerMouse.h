#pragma once

#include <gtest/gtest.h>
#include <optional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace testing_support
{
/** A left click sent through the window's peer at a point of the window, so that it reaches the
    component under the mouse as a user's would: hit-testing, disabled and blocked components
    included. */
inline void clickThroughPeer (juce::Component& window, juce::Point<int> position)
{
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);

    for (const auto mods : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
}

/** A click at a point of target, given in target's own coordinates (its centre by default). */
inline void clickOn (juce::Component& target, std::optional<juce::Point<int>> at = {})
{
    auto* window = target.getTopLevelComponent();
    ASSERT_NE (window, nullptr);
    clickThroughPeer (*window, window->getLocalPoint (&target, at.value_or (target.getLocalBounds().getCentre())));
}
} // namespace testing_support
