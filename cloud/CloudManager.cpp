/*
 * Hosts the Cloud window: an upload form, the download list and a confirm dialog, plus the service
 * requests behind them. Each show counts an opening in openings. Upload and delete replies carry
 * the opening they were asked in, so a reply that arrives after that opening ended is held in
 * heldOutcomes and shown at the next show. Downloads and deletes run one at a time through
 * fileRequest behind isBusy checks; the user-name query has its own slot and sets
 * serviceUnavailable. Dialogs asked for while one is up wait in waitingOverlays.
 */
#include "cloud/CloudManager.h"

#include "cloud/DeviceIdentity.h"

namespace
{
const juce::String unavailableText { "The Cloud service is temporarily unavailable.\nPlease retry later." };
} // namespace

CloudManager::CloudManager (const juce::String& givenDeviceId, const juce::String& endpointUrl)
    : deviceId (givenDeviceId.isNotEmpty() ? givenDeviceId : deriveMachineDeviceId()),
      endpoint (endpointUrl),
      requests (endpointUrl)
{
    addChildComponent (confirmDialog);
    createForms();
}

CloudManager::~CloudManager() = default;

void CloudManager::createForms()
{
    uploadForm = std::make_unique<CloudUploadForm>();
    // The size here may still be zero; resized later sets all three children to the manager's full
    // size.
    uploadForm->setBounds (0, 0, getWidth(), getHeight());
    addChildComponent (*uploadForm);
    uploadForm->onCancel = [this] { fadeOutAndHide(); };
    uploadForm->onSubmit = [this] (juce::String user, juce::String file, juce::String description)
    {
        uploadFile (user, file, description);
    };

    downloadList = std::make_unique<CloudDownloadList> (deviceId, onlyOwnFiles, endpoint);
    downloadList->setBounds (0, 0, getWidth(), getHeight());
    addChildComponent (*downloadList);
    downloadList->onClose = [this] { fadeOutAndHide(); };
    downloadList->onDownload = [this] (int fileId, const juce::String& fileName) { confirmDownload (fileId, fileName); };
    downloadList->onDelete = [this] (int fileId)
    {
        // The question goes through showOverlay, so it waits its turn if another dialog is up.
        if (! isBusy())
            showOverlay ("Are you sure you want to delete this file?", true, [this, fileId] (bool yes)
            {
                if (yes)
                    deleteFile (fileId);
            });
    };
    // A listing failure closes the whole window once its notice is dismissed.
    downloadList->onMessage = [this] (juce::String text) { showNotice (text, [this] (bool) { fadeOutAndHide(); }); };

    startUserNameQuery();
}

void CloudManager::startUserNameQuery()
{
    // The running query answers for the same id; for another id it is asked again when it ends.
    if (userNameQuery.isRunning())
    {
        // handleUserNameReply checks this flag when the running query answers.
        queryAgain = true;
        return;
    }

    queriedDeviceId = deviceId;
    userNameQuery.start (requests.findUrl (queriedDeviceId), HttpLimits::forQuery(), [this] (const juce::String& reply) { handleUserNameReply (reply); });
}

void CloudManager::handleUserNameReply (const juce::String& reply)
{
    // std::exchange always clears the flag; a new query starts only if the device id changed since
    // this one was sent.
    if (std::exchange (queryAgain, false) && queriedDeviceId != deviceId)
    {
        startUserNameQuery();
        return;
    }

    // The file type is left alone: it belongs to the upload or listing already handed over, which
    // a failed query does not undo.
    serviceUnavailable = ! isUsableUserNameReply (reply);
    // userName is only taken from a usable reply and is cleared otherwise.
    userName = serviceUnavailable ? juce::String() : reply;
}

void CloudManager::show()
{
    // Leftovers of the previous opening are cleared before the count goes up; the list's running
    // request is kept only if the list is visible.
    endOpening (downloadList->isVisible());
    // Upload replies tagged with an earlier count no longer clear the form in handleUploadReply.
    ++openings;
    toFront (true);
    juce::Desktop::getInstance().getAnimator().fadeIn (this, fadeMilliseconds);

    if (serviceUnavailable)
    {
        // While unavailable, the form is not filled, and the query is retried for the next show.
        showNotice (unavailableText, [this] (bool) { fadeOutAndHide(); });
        startUserNameQuery();
        return;
    }

    if (userName.isNotEmpty())
    {
        // A known user name locks the field, so uploads go out under that name.
        auto& editor = uploadForm->fldUserName->editor;
        editor.setText (userName, true);
        editor.setReadOnly (true);
        editor.setEnabled (false);
    }

    // After the first notice the dialog is visible, so the rest queue in waitingOverlays and show
    // one after another.
    for (const auto& outcome : heldOutcomes)
        showNotice (outcome);

    heldOutcomes.clear();
}

void CloudManager::fadeOutAndHide()
{
    if (isShowing())
        juce::Desktop::getInstance().getAnimator().fadeOut (this, fadeMilliseconds);

    // The component is hidden even when no fade was started.
    setVisible (false);
    // Passing false always cancels the list's running request.
    endOpening (false);
}

void CloudManager::endOpening (bool keepList)
{
    waitingOverlays.clear();
    confirmDialog.dismiss();

    if (! keepList)
        downloadList->cancelRequest();

    // Only a download sets loading; a delete still in flight is not cancelled here, and its reply
    // goes through reportOutcome.
    if (std::exchange (loading, false))
    {
        fileRequest.cancel();
        setBusy (false);
    }
}

void CloudManager::showNotice (const juce::String& message, std::function<void (bool)> onClose)
{
    showOverlay (message, false, std::move (onClose));
}

void CloudManager::showOverlay (const juce::String& message, bool yesNo, std::function<void (bool)> onClose)
{
    // One dialog at a time; the others wait in arrival order.
    if (confirmDialog.isVisible())
    {
        waitingOverlays.push_back ({ message, yesNo, std::move (onClose) });
        return;
    }

    confirmDialog.show (message, yesNo, [this, onClose = std::move (onClose)] (bool yes)
    {
        if (onClose != nullptr)
            onClose (yes);

        // The callback runs first, so a dialog it opens itself comes before the queued ones.
        showWaitingOverlay();
    });
}

void CloudManager::showWaitingOverlay()
{
    if (waitingOverlays.empty() || confirmDialog.isVisible())
        return;

    auto next = std::move (waitingOverlays.front());
    waitingOverlays.pop_front();
    showOverlay (next.message, next.yesNo, std::move (next.onClose));
}

void CloudManager::reportOutcome (int opening, const juce::String& message, std::function<void (bool)> onClose)
{
    // A held outcome keeps only its text; its onClose action is dropped.
    if (isStillOpen (opening))
        showNotice (message, std::move (onClose));
    else
        heldOutcomes.add (message);
}

void CloudManager::confirmDownload (int fileId, const juce::String& fileName)
{
    if (isBusy())
        return;

    juce::String question;

    // The question depends on the file type handed over for this opening.
    if (fileType == (int) CloudFileType::Program)
        question = "Download this Program to the temporary memory?\nUse Store to keep it locally after download.";
    else if (fileType == (int) CloudFileType::MidiMap)
        question = "Download this Midi Map?\nYour current Midi Map will be replaced immediately.";
    else
        question = "Are you sure you want to download this file from the Cloud?\nAny unsaved work will be lost and replaced with this new file.";

    showOverlay (question, true, [this, fileId, fileName] (bool yes)
    {
        if (yes)
            downloadFile (fileId, fileName);
    });
}

void CloudManager::uploadFile (const juce::String& userNameToSend, const juce::String& fileName, const juce::String& description)
{
    juce::Component::unfocusAllComponents();

    // The checks run in order: user name, then file name, then whether there is an upload to send.
    if (userNameToSend.isEmpty())
        showNotice ("Please insert a User Name");
    else if (fileName.isEmpty())
        showNotice ("Please insert a File Name");
    else if (fileType == (int) CloudFileType::None || uploadData.isEmpty())
        showNotice ("The Cloud service is momentarily unavailable.");
    else
        uploadRequest = std::make_unique<ThreadedHttp> (
            CloudRequests::saveBody (deviceId, userNameToSend, (CloudFileType) fileType, fileName, description, uploadData),
            [this, userNameToSend, sentInOpening = openings] (juce::String reply)
            {
                handleUploadReply (reply, userNameToSend, sentInOpening);
            },
            endpoint);
}

void CloudManager::handleUploadReply (const juce::String& reply, const juce::String& sentUserName, int sentInOpening)
{
    if (reply == cloudErrorMarker)
    {
        reportOutcome (sentInOpening, "There was an error while uploading your file. Please retry later.", nullptr);
        return;
    }

    // Any reply other than the error marker makes the sent name the remembered user name.
    userName = sentUserName;

    // A later opening has handed over its own upload and filled the form for it.
    if (sentInOpening == openings)
    {
        // The handed-over data and the form fields are cleared only when no later opening has
        // replaced them.
        fileType = (int) CloudFileType::None;
        uploadData = {};
        uploadForm->fldFileName->editor.setText ({}, true);
        uploadForm->fldFileDesc->editor.setText ({}, true);
    }

    // The service's reply text itself is shown as the outcome.
    reportOutcome (sentInOpening, reply, [this] (bool) { fadeOutAndHide(); });
}

void CloudManager::downloadFile (int fileId, const juce::String& fileName)
{
    if (isBusy())
        return;

    setBusy (true);
    // loading tells endOpening that closing the window must cancel this download.
    loading = true;
    fileRequest.start (requests.loadUrl (deviceId, fileId), HttpLimits::forQuery(), [this, fileName] (const juce::String& reply)
    {
        // Cleared before handleLoadReply, whose fadeOutAndHide reaches endOpening; otherwise
        // endOpening would cancel and unbusy again from inside this callback.
        loading = false;
        setBusy (false);
        handleLoadReply (reply, fileName);
    });
}

void CloudManager::handleLoadReply (const juce::String& reply, const juce::String& fileName)
{
    if (reply == cloudErrorMarker)
    {
        // Dismissing this notice lists the files again.
        showNotice ("There was an error while downloading the file. Please retry later.", [this] (bool) { refreshList(); });
        return;
    }

    uploadFileName = fileName;
    // The window is hidden before onFileDownloaded gets the file type and the reply text.
    fadeOutAndHide();

    if (onFileDownloaded != nullptr)
        onFileDownloaded (fileType, reply);
}

void CloudManager::deleteFile (int fileId)
{
    if (isBusy())
        return;

    setBusy (true);
    // A delete does not set loading, so closing the window does not cancel it.
    fileRequest.start (requests.deleteUrl (deviceId, fileId), HttpLimits::forQuery(), [this, askedInOpening = openings] (const juce::String& reply)
    {
        setBusy (false);
        handleDeleteReply (reply, askedInOpening);
    });
}

void CloudManager::handleDeleteReply (const juce::String& reply, int askedInOpening)
{
    // A failed delete leaves the file listed: that is all it shows.
    if (reply != cloudErrorMarker)
        reportOutcome (askedInOpening, reply, [this] (bool) { refreshList(); });
}

void CloudManager::refreshList()
{
    // The list shows files of the type currently handed to the manager.
    downloadList->refresh (fileType);
}

void CloudManager::setBusy (bool busy)
{
    downloadList->setBusy (busy);
}

void CloudManager::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void CloudManager::resized()
{
    // All three children always fill the whole manager.
    for (auto* child : { static_cast<juce::Component*> (uploadForm.get()), static_cast<juce::Component*> (downloadList.get()),
                         static_cast<juce::Component*> (&confirmDialog) })
        child->setSize (getWidth(), getHeight());
}
