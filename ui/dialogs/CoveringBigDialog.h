#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

/** A dark overlay over its owner's whole area with a centred message and either a red NO box at
    the left edge and a green YES box at the right edge, or one OK box in the middle.

    Any mouse release on it closes it; the answer is true exactly when the release lies inside the
    YES box (which is laid out, but not drawn, in the OK mode too). The callback may show it again. The owner adds it hidden and
    keeps it at its own full size. Message thread only.
*/
class CoveringBigDialog : public juce::Component
{
public:
    CoveringBigDialog();
    ~CoveringBigDialog() override;

    /** Shows the message with NO and YES (yesNo) or with OK. While already shown, the message on
        screen stays but the mode and the callback become the new ones; a replaced callback is
        never called. */
    void show (const juce::String& message, bool yesNo, std::function<void (bool)> onClose);

    /** Hides it at once without calling back: what it asked belongs to something that is gone. */
    void dismiss();

    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    const juce::String& getMessage() const noexcept    { return message; }
    bool isYesNo() const noexcept                      { return yesNo; }
    juce::Rectangle<int> getLeftBox() const noexcept   { return leftBox; }
    juce::Rectangle<int> getYesBox() const noexcept    { return yesBox; }

    static constexpr int fadeMilliseconds = 100;

private:
    std::function<void (bool)> onClose;
    juce::Rectangle<int> leftBox;
    juce::Rectangle<int> yesBox;
    juce::String message;
    int boxSize = 0;
    bool yesNo = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CoveringBigDialog)
};
