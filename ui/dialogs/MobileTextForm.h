#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/widgets/SingleFrameImgButton.h"

/** A panel-sized form of labelled rows (one-line text fields or drop-down lists) with an OK and a
    Cancel picture button on its right.

    A row is addressed by its name, which is its component id. OK hands the owner every row's text;
    Cancel only tells the owner. The form checks nothing and never hides itself: the owner judges
    the answer and shows or hides the form. Message thread only.
*/
class MobileTextForm : public juce::Component
{
public:
    MobileTextForm();
    ~MobileTextForm() override;

    /** Appends a text row; rows are added before the form is first sized. */
    void addTextField (const juce::String& name, const juce::String& label);
    /** Appends a drop-down row whose items get the ids 1, 2, ... in order. */
    void addComboBox (const juce::String& name, const juce::String& label, const juce::StringArray& items);

    /** Sets the text of the first text row of that name as given, telling its editor's listeners;
        the row's alphabet and length hold for typing only. */
    void setFieldText (const juce::String& name, const juce::String& text);
    /** Refills the first drop-down row of that name (ids 1, 2, ...) and selects selectedId when it
        is above 0; otherwise the row keeps showing what it showed. */
    void setComboItems (const juce::String& name, const juce::StringArray& items, int selectedId);

    /** What OK does: calls onResult with every row's name and current text (a later row of the
        same name wins). */
    void submit();

    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<void (const juce::HashMap<juce::String, juce::String>&)> onResult;
    std::function<void()> onCancel;

    /** Text rows take at most this many characters, each from allowedCharacters. */
    static constexpr int maxTextLength = 64;
    static const juce::String allowedCharacters;

    SingleFrameImgButton& getOkButton() noexcept      { return *okButton; }
    SingleFrameImgButton& getCancelButton() noexcept  { return *cancelButton; }
    /** The rows in the order they were added: TextFieldWithLabel or ZelCustomComboBox. */
    const juce::OwnedArray<juce::Component>& getFields() const noexcept { return fields; }

private:
    template <typename RowType>
    RowType* findRow (const juce::String& name) const;

    std::unique_ptr<SingleFrameImgButton> okButton;
    std::unique_ptr<SingleFrameImgButton> cancelButton;
    juce::OwnedArray<juce::Component> fields;
    juce::OwnedArray<juce::Label> comboLabels; // destroyed first: each is attached to a row

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MobileTextForm)
};
