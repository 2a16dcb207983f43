#pragma once

#include <functional>
#include <memory>
#include <juce_gui_basics/juce_gui_basics.h>

#include "cloud/CloudFileRecord.h"
#include "cloud/CloudGetSlot.h"
#include "cloud/CloudProtocol.h"
#include "ui/widgets/SingleFrameImgButton.h"
#include "ui/widgets/ZelTableList.h"

/** The Cloud browser: lists the files of one type (file name, user, date), shows the selected
    file's details and offers download, delete (only for files uploaded from this device) and
    cancel. It decides nothing: every action goes to its owner through the hooks.

    The list request runs on a worker, which also reads the reply into records, so that a list of
    any allowed size leaves the window painting and answering; the waiting view stays until the
    records are in. A refresh asked for while a request runs is answered by that request. Message
    thread only. */
class CloudDownloadList : public juce::Component
{
public:
    CloudDownloadList (const juce::String& deviceId, bool onlyOwnFiles, const juce::String& endpointUrl = cloudEndpointUrl);
    ~CloudDownloadList() override;

    /** Clears the view and asks the service for the files of that type, unless a request is still
        running, whose reply then fills the list. */
    void refresh (int fileTypeToList);

    /** Drops the list request under way, whose reply then never comes; the next refresh asks again. */
    void cancelRequest();

    /** While busy the list is dimmed and takes no clicks. */
    void setBusy (bool busy);

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::function<void (int fileId)> onDelete;
    std::function<void (int fileId, const juce::String& fileName)> onDownload;
    std::function<void()> onClose;
    std::function<void (juce::String)> onMessage;

    const bool onlyOwnFiles;
    std::unique_ptr<ZelTableList> table;
    std::unique_ptr<SingleFrameImgButton> downloadButton;
    std::unique_ptr<SingleFrameImgButton> cancelButton;
    std::unique_ptr<SingleFrameImgButton> deleteButton;
    juce::Label detailsLabel;

    const juce::OwnedArray<CloudFileRecord>& getRecords() const noexcept { return records; }
    int getSelectedFileId() const noexcept { return selectedFileId; }

private:
    juce::String cellText (int columnId, int row) const;
    void showDetails (int row);
    void download();
    void startRequest();
    using Listing = std::optional<juce::OwnedArray<CloudFileRecord>>;
    void handleReply (const juce::String& reply, Listing listed);
    void report (const juce::String& message);

    int fileType = 0;
    const juce::String deviceId;
    int selectedFileId = 0;
    juce::String selectedFileName;
    juce::OwnedArray<CloudFileRecord> records;
    const CloudRequests requests;
    CloudGetSlot listRequest;  // last: its callback reaches everything above

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudDownloadList)
};
