/*
 * Builds a full-screen form of labelled text rows and combo boxes, each found again by component
 * ID, with OK and Cancel image buttons at the right. OK collects each row's current text into a
 * map keyed by ID for onResult, while Cancel only calls onCancel. resized stacks the rows in the
 * upper half of the height so that all inputs start at the same x.
 */
#include "ui/dialogs/MobileTextForm.h"

#include "ui/layout/EmbeddedResources.h"
#include "ui/widgets/TextFieldWithLabel.h"
#include "ui/widgets/ZelCustomComboBox.h"

const juce::String MobileTextForm::allowedCharacters {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.,;:!?'/* "
};

namespace
{
constexpr int labelWidth = 100;
constexpr int editorWidth = 200;
constexpr int rowHeight = 25;
constexpr int maxRowHeight = 40;
constexpr int rowGap = 10;
constexpr int buttonSize = 64;
constexpr int comboAnimationMs = 150;
const juce::Colour background { 0xfa000000 };

std::unique_ptr<SingleFrameImgButton> makeButton (const char* fileName)
{
    return std::make_unique<SingleFrameImgButton> (EmbeddedResources::image (EmbeddedResources::resourceNameOf (fileName)),
                                                   1.0f);
}
} // namespace

MobileTextForm::MobileTextForm()
    : okButton (makeButton ("ok.png")),
      cancelButton (makeButton ("cancel.png"))
{
    okButton->onClick = [this] { submit(); };
    cancelButton->onClick = [this]
    {
        if (onCancel != nullptr)
            onCancel();
    };

    addAndMakeVisible (*okButton);
    addAndMakeVisible (*cancelButton);
}

MobileTextForm::~MobileTextForm() = default;

template <typename RowType>
RowType* MobileTextForm::findRow (const juce::String& name) const
{
    // Both type and component ID must match, so a text row and a combo box with one name are told
    // apart by RowType.
    for (auto* field : fields)
        if (auto* row = dynamic_cast<RowType*> (field); row != nullptr && row->getComponentID() == name)
            return row;

    return nullptr;
}

void MobileTextForm::addTextField (const juce::String& name, const juce::String& label)
{
    auto* row = new TextFieldWithLabel (name, label, {}, labelWidth, editorWidth, rowHeight);
    addAndMakeVisible (row);
    // Typing is held to maxTextLength characters drawn from allowedCharacters.
    row->editor.setInputRestrictions (maxTextLength, allowedCharacters);
    // The caption follows the editor, which resized() moves and stretches.
    row->label.attachToComponent (&row->editor, true);
    fields.add (row);
}

void MobileTextForm::addComboBox (const juce::String& name, const juce::String& label, const juce::StringArray& items)
{
    auto* box = new ZelCustomComboBox (comboAnimationMs, true);
    box->setComponentID (name);
    addAndMakeVisible (box);
    fields.add (box);

    auto* caption = comboLabels.add (new juce::Label (label, label));
    caption->attachToComponent (box, true);
    addAndMakeVisible (caption);

    // Item IDs start at 1, so item i gets ID i + 1, the numbering setComboItems also uses.
    for (int i = 0; i < items.size(); ++i)
        box->addItem (items[i], i + 1);
}

void MobileTextForm::setFieldText (const juce::String& name, const juce::String& text)
{
    // Kept as given: only typing is held to the row's alphabet and length, so a preset whose name
    // holds other characters is offered, and stored again, unchanged.
    if (auto* row = findRow<TextFieldWithLabel> (name))
        row->editor.setText (text, true);
}

void MobileTextForm::setComboItems (const juce::String& name, const juce::StringArray& items, int selectedId)
{
    auto* box = findRow<ZelCustomComboBox> (name);

    if (box == nullptr)
        return;

    box->hideList();
    box->clearItems();

    for (int i = 0; i < items.size(); ++i)
        box->addItem (items[i], i + 1);

    // A selectedId of 0 or less leaves the box as clearItems left it.
    if (selectedId > 0)
        box->setSelectedId (selectedId);
}

void MobileTextForm::submit()
{
    if (onResult == nullptr)
        return;

    juce::HashMap<juce::String, juce::String> values;

    for (auto* field : fields)
    {
        // Combo boxes report the visible item text, not the item ID.
        if (auto* row = dynamic_cast<TextFieldWithLabel*> (field))
            values.set (row->getComponentID(), row->editor.getText());
        else if (auto* box = dynamic_cast<ZelCustomComboBox*> (field))
            values.set (box->getComponentID(), box->getText());
    }

    onResult (values);
}

void MobileTextForm::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void MobileTextForm::resized()
{
    const auto w = getWidth();
    const auto half = w / 2;

    // Both buttons sit 80 pixels in from the right edge, with OK at the top and Cancel below.
    okButton->setBounds (w - 80, 10, buttonSize, buttonSize);
    cancelButton->setBounds (w - 80, 100, buttonSize, buttonSize);

    if (fields.isEmpty())
        return;

    // In a form too low for its rows r is negative: the rows overlap, each no higher than 0.
    const auto r = juce::jmin ((getHeight() / 2) / fields.size() - rowGap, maxRowHeight);

    for (int i = 0; i < fields.size(); ++i)
    {
        const auto y = (r + rowGap) * i + rowGap;

        if (auto* row = dynamic_cast<TextFieldWithLabel*> (fields[i]))
        {
            row->setBounds (10, y, half, r);
            row->editor.setBounds (half / 2, 0, half / 2, r);
            // Only text typed from now on takes the new height.
            row->editor.setFont (row->editor.getFont().withHeight (juce::jmax ((float) r * 0.75f, 18.0f)));
        }
        else
        {
            // Combos start at half / 2 + 10, where a text row's editor begins (row at 10, editor
            // at half / 2 inside it), so the inputs line up.
            fields[i]->setBounds (half / 2 + 10, y, half, r);
        }
    }
}
