#pragma once

#include <functional>
#include <memory>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/widgets/SingleFrameImgButton.h"
#include "ui/widgets/TextFieldWithLabel.h"

/** The form that names an upload to the Cloud: user name, file name and description, with an
    upload and a cancel button. It checks nothing itself; its owner reaches the fields' editors to
    fill, lock and empty them. Paints nothing, so its owner's background shows. Message thread only. */
class CloudUploadForm : public juce::Component
{
public:
    CloudUploadForm();
    ~CloudUploadForm() override;

    /** The upload button: hands the three texts over, each trimmed. */
    void submit();

    void resized() override;

    std::function<void (juce::String userName, juce::String fileName, juce::String description)> onSubmit;
    std::function<void()> onCancel;

    std::unique_ptr<TextFieldWithLabel> fldUserName;
    std::unique_ptr<TextFieldWithLabel> fldFileName;
    std::unique_ptr<TextFieldWithLabel> fldFileDesc;
    std::unique_ptr<SingleFrameImgButton> okButton;
    std::unique_ptr<SingleFrameImgButton> cancelButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudUploadForm)
};
