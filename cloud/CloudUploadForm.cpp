/*
 * Builds the upload form's three text fields and two image buttons and places them. The upload
 * button calls submit, and the cancel button forwards to onCancel. submit reads the editors at the
 * moment of the press, so whatever the owner filled in or locked there is what goes out.
 */
#include "cloud/CloudUploadForm.h"

#include "ui/dialogs/MobileTextForm.h"
#include "ui/layout/EmbeddedResources.h"

namespace
{
const juce::String lettersAndDigits { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789" };

std::unique_ptr<TextFieldWithLabel> makeField (const juce::String& name, const juce::String& caption,
                                               int maximumLength, const juce::String& allowedCharacters)
{
    auto field = std::make_unique<TextFieldWithLabel> (name, caption, juce::String(), 120, 360, 32);
    // The editor refuses characters outside the given set and stops at the maximum length, so the
    // user name holds only letters, digits and blanks.
    field->editor.setInputRestrictions (maximumLength, allowedCharacters);
    return field;
}

std::unique_ptr<SingleFrameImgButton> makeButton (const char* fileName)
{
    return std::make_unique<SingleFrameImgButton> (EmbeddedResources::image (EmbeddedResources::resourceNameOf (fileName)),
                                                   1.0f);
}
} // namespace

CloudUploadForm::CloudUploadForm()
{
    // The blank is allowed here, so a user name may hold spaces between words.
    fldUserName = makeField ("fldUserName", "User Name:", 32, lettersAndDigits + " ");
    addAndMakeVisible (*fldUserName);
    fldFileName = makeField ("fldFileName", "File Name:", 32, lettersAndDigits + "_-. ");
    addAndMakeVisible (*fldFileName);
    // The description takes the same characters as the module's own preset texts.
    fldFileDesc = makeField ("fldFileDesc", "Description:", 64, MobileTextForm::allowedCharacters);
    addAndMakeVisible (*fldFileDesc);

    okButton = makeButton ("upload_w128.png");
    addAndMakeVisible (*okButton);
    okButton->onClick = [this] { submit(); };

    cancelButton = makeButton ("cancel_w128.png");
    addAndMakeVisible (*cancelButton);
    cancelButton->onClick = TextFieldWithLabel::forwarderTo (onCancel);
}

CloudUploadForm::~CloudUploadForm() = default;

void CloudUploadForm::submit()
{
    // With no handler set, a press does nothing. Trimming means a field of blanks only arrives as
    // an empty text.
    if (onSubmit != nullptr)
        onSubmit (fldUserName->editor.getText().trim(), fldFileName->editor.getText().trim(),
                  fldFileDesc->editor.getText().trim());
}

void CloudUploadForm::resized()
{
    const auto w = getWidth();
    // The fields stretch with the width and leave 10 px on each side; a form 640 wide gives fields
    // 620 wide. The buttons keep fixed places whatever the width.
    fldUserName->setBounds (10, 10, w - 20, 40);
    fldFileName->setBounds (10, 50, w - 20, 40);
    fldFileDesc->setBounds (10, 90, w - 20, 40);
    okButton->setBounds (510, 70, 50, 50);
    cancelButton->setBounds (580, 70, 50, 50);
}
