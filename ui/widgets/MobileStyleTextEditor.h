#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A covering value-entry overlay in the manner of a phone's text entry: a caption near the top,
    a large single-line editor with a round clear button and an OK button, on an opaque background.

    The owner adds it as an invisible child over the area to hide, sets onTextEntered and calls
    showEditor for each entry. Return and OK confirm; Escape or a click on the background cancel.
    Message thread only.
*/
class MobileStyleTextEditor : public juce::Component
{
public:
    /** allowedCharacters: the characters the editor accepts; empty accepts every character. The
        first argument is not used (the owners pass 0). */
    MobileStyleTextEditor (int, const juce::String& allowedCharacters);
    ~MobileStyleTextEditor() override;

    /** Opens the overlay for one entry (show true) or closes it (show false; the other arguments
        are then ignored).

        target: the component the entry is meant for, or nullptr. When the target is deleted while
        the overlay is open (a page rebuilt, a disconnect), the entry is dropped instead of being
        reported, so onTextEntered never writes into a deleted component.
    */
    void showEditor (bool show, const juce::String& caption, const juce::String& initialText,
                     int editorWidth, int rowHeight, juce::Component* target = nullptr);

    /** Called with the editor's whole text when the entry is confirmed, before the overlay closes. */
    std::function<void (const juce::String&)> onTextEntered;

    /** The leading decimal integer of a typed text (white space and a sign allowed before the
        digits, 0 when there are none), limited to minValue..maxValue. Digits beyond the int range
        saturate instead of wrapping round, so a long number never turns into a small one. */
    static int parseTypedInteger (const juce::String& text, int minValue, int maxValue);

    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** A single-line editor with a round clear button painted at its right end. */
    class TextEditorWithClearButton : public juce::TextEditor
    {
    public:
        TextEditorWithClearButton();
        ~TextEditorWithClearButton() override;

        juce::Rectangle<float> getClearButtonArea() const noexcept { return clearButtonArea; }

        void mouseUp (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;
        void resized() override;

    private:
        juce::Rectangle<float> clearButtonArea;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextEditorWithClearButton)
    };

private:
    void commit();
    void close();

    static constexpr int fadeMilliseconds = 200;
    static constexpr int focusDelayMilliseconds = 250;

    juce::Label captionLabel;
    TextEditorWithClearButton textEditor;
    std::unique_ptr<juce::TextButton> okButton;
    const int maxLength = 0; // no limit
    const juce::String allowedCharacters;

    juce::Component::SafePointer<juce::Component> target;
    bool entryNeedsTarget = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MobileStyleTextEditor)
};
