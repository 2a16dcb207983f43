#include "ui/widgets/BlinkWhileFocusedCaret.h"

BlinkWhileFocusedCaret::BlinkWhileFocusedCaret (juce::Component* keyFocusOwner)
    : juce::CaretComponent (keyFocusOwner), owner (keyFocusOwner)
{
}

void BlinkWhileFocusedCaret::setCaretPosition (const juce::Rectangle<int>& characterArea)
{
    setVisible (shouldBeShown());
    setBounds (characterArea.withWidth (2));

    if (ownerHasFocus())
        blinkTimer.startTimer (blinkIntervalMs);
    else
        blinkTimer.stopTimer();
}

bool BlinkWhileFocusedCaret::isBlinking() const
{
    return blinkTimer.isTimerRunning();
}

bool BlinkWhileFocusedCaret::ownerHasFocus() const
{
    return owner == nullptr || owner->hasKeyboardFocus (false);
}

bool BlinkWhileFocusedCaret::shouldBeShown() const
{
    // A focused editor under a modal dialog keeps blinking unseen, so its caret is back at once
    // when the dialog goes.
    return ownerHasFocus() && (owner == nullptr || ! owner->isCurrentlyBlockedByAnotherModalComponent());
}

void BlinkWhileFocusedCaret::blinkOnce()
{
    if (! ownerHasFocus())
        blinkTimer.stopTimer();

    setVisible (shouldBeShown() && ! isVisible());
}
