#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A single-line text entry with a caption on its left, addressed by its component id.

    The two children keep the places given at construction: the caption at (0, 0, labelWidth,
    height), the entry beside it. Owners read and write the text, limit the input and enable the
    entry through the public children; the hooks forward the entry's own notifications.
*/
class TextFieldWithLabel : public juce::Component
{
public:
    TextFieldWithLabel (const juce::String& name, const juce::String& labelText, const juce::String& initialText,
                        int labelWidth, int editorWidth, int height);
    ~TextFieldWithLabel() override;

    /** A callback that calls hook when it is set at that moment, and does nothing otherwise. Shared
        by every argument-less forwarding of a child's notification to an owner's hook. */
    static std::function<void()> forwarderTo (const std::function<void()>& hook);

    std::function<void (const juce::String&)> onTextChange; // the whole text, after every change
    std::function<void()> onReturnKey;
    std::function<void()> onEscapeKey;
    std::function<void()> onFocusLost;

    juce::Label label;        // named "lbl_" + name
    juce::TextEditor editor;  // named "txe_" + name

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextFieldWithLabel)
};
