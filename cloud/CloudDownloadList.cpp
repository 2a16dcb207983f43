/*
 * Shows the Cloud file browser: a read-only table of records, a details label and three image
 * buttons whose actions are forwarded to hooks the owner sets. refresh hides the table and
 * buttons, leaving the painted waiting text, and starts one list request through listRequest. The
 * worker parses the reply into a shared Listing, and handleReply swaps it into records on the
 * message thread or reports a message instead. A selection calls showDetails, which stores the
 * file id and name that the download and delete hooks later receive.
 */
#include "cloud/CloudDownloadList.h"

#include "ui/layout/EmbeddedResources.h"
#include "ui/widgets/TextFieldWithLabel.h"

namespace
{
std::unique_ptr<SingleFrameImgButton> makeButton (const char* fileName)
{
    return std::make_unique<SingleFrameImgButton> (EmbeddedResources::image (EmbeddedResources::resourceNameOf (fileName)),
                                                   1.0f);
}

enum Column
{
    // cellText switches on these ids for the three columns added in the constructor, in the same
    // order.
    fileNameColumn = 1,
    userColumn = 2,
    dateColumn = 3
};
} // namespace

CloudDownloadList::CloudDownloadList (const juce::String& ownDeviceId, bool onlyOwn, const juce::String& endpointUrl)
    : onlyOwnFiles (onlyOwn),
      table (std::make_unique<ZelTableList>()),
      downloadButton (makeButton ("download_w128.png")),
      cancelButton (makeButton ("cancel_w128.png")),
      deleteButton (makeButton ("delete_w128.png")),
      deviceId (ownDeviceId),
      requests (endpointUrl)
{
    // Opaque is true because paint fills the whole bounds with black.
    setOpaque (true);

    table->setMobileStyle (true);
    table->setRowHeight (40);
    table->setHeaderHeight (40);
    table->setSelectionMode (1);
    table->setReadOnly (true);
    table->addColumn ("File Name", 650, false, {});
    table->addColumn ("User", 400, false, {});
    table->addColumn ("Date", 300, false, {});
    // Added hidden: the table appears only once handleReply has a listing.
    addChildComponent (*table);
    table->getCellText = [this] (int columnId, int row) { return cellText (columnId, row); };
    table->onSelectionChanged = [this] (int row) { showDetails (row); };
    table->onCellDoubleClicked = [this] (int) { download(); };

    detailsLabel.setFont (juce::Font (14.0f));
    detailsLabel.setColour (juce::Label::textColourId, juce::Colour (0xffd0d0d0));
    addAndMakeVisible (detailsLabel);

    // Download and delete start hidden and are shown by showDetails; cancel is always visible.
    addChildComponent (*downloadButton);
    downloadButton->onClick = [this] { download(); };
    addAndMakeVisible (*cancelButton);
    cancelButton->onClick = TextFieldWithLabel::forwarderTo (onClose);
    addChildComponent (*deleteButton);
    deleteButton->onClick = [this]
    {
        if (onDelete != nullptr)
            onDelete (selectedFileId);
    };
}

CloudDownloadList::~CloudDownloadList() = default;

void CloudDownloadList::refresh (int fileTypeToList)
{
    // selectedFileId and selectedFileName keep their old values, but the buttons that use them
    // stay hidden until a new row is selected.
    detailsLabel.setText ({}, juce::dontSendNotification);
    table->setVisible (false);
    deleteButton->setVisible (false);
    downloadButton->setVisible (false);
    // fileType is stored even while a request runs, but that request keeps the type it was started
    // with.
    fileType = fileTypeToList;

    // A request still running fills the list.
    if (! listRequest.isRunning())
        startRequest();
}

void CloudDownloadList::cancelRequest()
{
    listRequest.cancel();
}

void CloudDownloadList::startRequest()
{
    // Filled on the worker, which may outlive this list: it holds its own share and copies. It is
    // the worker's until a reply comes: after a failure it may still be reading.
    auto listed = std::make_shared<Listing>();
    // Only in own-files mode does the parser get a device id to filter by.
    const auto ownId = onlyOwnFiles ? std::optional<juce::String> (deviceId) : std::nullopt;

    listRequest.start (
        requests.listUrl ((CloudFileType) fileType), HttpLimits::forFileList(),
        [this, listed] (const juce::String& reply)
        {
            // handleReply tests for the marker before it looks at the Listing, so the empty
            // Listing passed here is never taken for a broken document.
            handleReply (reply, reply == cloudErrorMarker ? Listing() : std::move (*listed));
        },
        [listed, ownId] (const juce::String& reply) { *listed = CloudFileRecord::parseFileList (reply, ownId); });
}

void CloudDownloadList::handleReply (const juce::String& reply, Listing listed)
{
    // An empty reply is treated the same as the error marker.
    if (reply.isEmpty() || reply == cloudErrorMarker)
    {
        report ("The Cloud service is temporarily unavailable.\nPlease retry later.");
        return;
    }

    // An error page or a broken document is no listing, not an empty one.
    if (! listed)
    {
        report ("There was an error while downloading the file list.\nPlease retry later.");
        return;
    }

    // The parsed records are swapped in without copying; the previous ones end up in listed and
    // are deleted when it goes out of scope.
    records.swapWith (*listed);
    table->setNumRows (records.size());
    detailsLabel.setText ("Select a file to download.", juce::dontSendNotification);
    table->setVisible (true);
}

void CloudDownloadList::report (const juce::String& message)
{
    // Clearing records and rows keeps stale rows from returning once the table is shown again.
    records.clear();
    table->setNumRows (0);

    if (onMessage != nullptr)
        onMessage (message);
}

juce::String CloudDownloadList::cellText (int columnId, int row) const
{
    // OwnedArray returns nullptr for an index out of range, so such a row shows empty text.
    const auto* record = records[row];

    if (record == nullptr)
        return {};

    switch (columnId)
    {
        case fileNameColumn: return record->fileName;
        case userColumn:     return record->userName;
        case dateColumn:     return formatCloudDate (record->date);
        default:             return {};
    }
}

void CloudDownloadList::showDetails (int row)
{
    const auto* record = records[row];

    // A cleared selection keeps the last details and buttons.
    if (record == nullptr)
        return;

    // Own files are those the service keeps under this device's id.
    deleteButton->setVisible (cloudServiceDeviceId (record->deviceId) == cloudServiceDeviceId (deviceId));
    // Download is offered for every listed file; the id and name stored below are what download()
    // and the delete button pass on.
    downloadButton->setVisible (true);
    selectedFileId = record->id;
    selectedFileName = record->fileName;
    detailsLabel.setText ("File Name: " + record->fileName + "\nDescription: " + record->fileNotes + "\nUploaded on: "
                              + formatCloudDate (record->date) + " by " + record->userName,
                          juce::dontSendNotification);
}

void CloudDownloadList::download()
{
    if (onDownload != nullptr)
        onDownload (selectedFileId, selectedFileName);
}

void CloudDownloadList::setBusy (bool busy)
{
    // Disabling the component also blocks clicks on its child buttons and table.
    setEnabled (! busy);
    setAlpha (busy ? 0.5f : 1.0f);
    setMouseCursor (busy ? juce::MouseCursor::WaitCursor : juce::MouseCursor::NormalCursor);
}

void CloudDownloadList::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
    g.setColour (juce::Colour (0xffffffff));
    g.setFont (26.0f);
    // Drawn behind the children, so this text is only seen while the table is hidden.
    g.drawFittedText ("Contacting the server, please wait...", getLocalBounds(), juce::Justification::centred, 1);
}

void CloudDownloadList::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // The table keeps its position and takes the full width and all but the bottom 60 px. The
    // bottom strip holds the label and three 50 px buttons spaced 60 px apart from the right edge:
    // at width 800, cancel sits at x 740, download at 680, delete at 620, and the label spans 5 to
    // 615.
    table->setBounds (table->getX(), table->getY(), w, h - 60);
    detailsLabel.setBounds (5, h - 55, w - 190, 50);
    deleteButton->setBounds (w - 180, h - 55, 50, 50);
    downloadButton->setBounds (w - 120, h - 55, 50, 50);
    cancelButton->setBounds (w - 60, h - 55, 50, 50);
}
