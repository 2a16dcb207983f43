/*
 * Gives each text editor a BlinkWhileFocusedCaret instead of the default caret.
 */
#include "ui/widgets/QuietCaretLookAndFeel.h"

#include "ui/widgets/BlinkWhileFocusedCaret.h"

juce::CaretComponent* QuietCaretLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    return new BlinkWhileFocusedCaret (keyFocusOwner);
}
