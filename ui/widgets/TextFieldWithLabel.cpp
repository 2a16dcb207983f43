/*
 * Lays a caption and a single-line editor side by side at fixed positions, both in one font. The
 * editor's notifications reach the public hooks through lambdas that read the hook members each
 * time they fire, so hooks may be assigned or replaced at any time after construction.
 */
#include "ui/widgets/TextFieldWithLabel.h"

TextFieldWithLabel::TextFieldWithLabel (const juce::String& name, const juce::String& labelText,
                                        const juce::String& initialText, int labelWidth, int editorWidth, int height)
    : label ("lbl_" + name, labelText),
      editor ("txe_" + name, 0)
{
    setSize (labelWidth + editorWidth, height);
    setComponentID (name);

    // The font is 6 less than the row height, but never under 8: a 24-high field gets 18, and a
    // 10-high one gets 8.
    const juce::Font font (juce::Font::getDefaultSansSerifFontName(), (float) juce::jmax (height - 6, 8),
                           juce::Font::plain);

    label.setBounds (0, 0, labelWidth, height);
    label.setFont (font);
    addAndMakeVisible (label);

    editor.setBounds (labelWidth, 0, editorWidth, height);
    editor.setFont (font);
    editor.setScrollbarsShown (false);
    editor.setText (initialText, true);
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff000000));
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xffadd8e6));
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0xffffffff));
    addAndMakeVisible (editor);

    // Connected after the initial text is set, so that text reaches no hook.
    editor.onTextChange = [this]
    {
        if (onTextChange != nullptr)
            onTextChange (editor.getText());
    };
    editor.onReturnKey = forwarderTo (onReturnKey);
    editor.onEscapeKey = forwarderTo (onEscapeKey);
    editor.onFocusLost = forwarderTo (onFocusLost);
}

TextFieldWithLabel::~TextFieldWithLabel() = default;

std::function<void()> TextFieldWithLabel::forwarderTo (const std::function<void()>& hook)
{
    // The callback holds a reference to the hook, not a copy, so it sees later assignments. The
    // hook must therefore outlive the callback, as the member hooks outlive the editor that holds
    // their forwarders.
    return [&hook]
    {
        if (hook != nullptr)
            hook();
    };
}
