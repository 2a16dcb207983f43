#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <juce_gui_basics/juce_gui_basics.h>

#include "cloud/CloudDownloadList.h"
#include "cloud/CloudGetSlot.h"
#include "cloud/CloudProtocol.h"
#include "cloud/CloudUploadForm.h"
#include "cloud/ThreadedHttp.h"
#include "ui/dialogs/CoveringBigDialog.h"

/** The Cloud panel over the Presets page: the upload form, the download list and a covering
    overlay for their questions and notices.

    Every request runs on a worker and reports on the message thread: the user-name query (when the
    forms are made, and again at a show after a failed one), the upload, the list, and the load and
    delete of a listed file. Deleting the panel cancels them all and no callback comes afterwards.
    The owner sets the device id, the file type and the upload before it shows the panel. Message
    thread only.

    Every show begins an opening, which ends at the next show or when the panel hides. A reply never
    speaks over, or closes, a form of another opening: a list or a load still under way when its
    opening ends is dropped, and the outcome of an upload or a delete, which cannot be taken back,
    is held when it comes after its opening ended and is shown at the next opening, where its OK
    only closes the notice. A failed delete shows nothing. An upload replaces the one still under
    way, whose outcome is then never shown, whichever opening it was asked in. A notice or question
    asked for while the overlay is up waits for it to close. */
class CloudManager : public juce::Component
{
public:
    /** An empty device id stands for the id derived from this machine. */
    explicit CloudManager (const juce::String& deviceId, const juce::String& endpointUrl = cloudEndpointUrl);
    ~CloudManager() override;

    /** Makes a new upload form and download list (their contents are lost) and asks for the user
        name registered for the device id. */
    void createForms();
    /** Brings the panel up: the unavailable notice after a failed query, else the form with the
        known user name locked. */
    void show();
    /** Fades out over 200 ms when showing; hidden at once in every case. */
    void fadeOutAndHide();

    void confirmDownload (int fileId, const juce::String& fileName);
    /** Checks the texts and the upload held, then sends it; the reply is shown in the overlay. */
    void uploadFile (const juce::String& userNameToSend, const juce::String& fileName, const juce::String& description);
    void downloadFile (int fileId, const juce::String& fileName);
    void deleteFile (int fileId);

    /** True while a load or delete is under way: the list is dimmed and further presses do nothing. */
    bool isBusy() const noexcept { return fileRequest.isRunning(); }
    bool isAskingForUserName() const noexcept { return userNameQuery.isRunning(); }

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::function<void (int fileType, juce::String data)> onFileDownloaded;
    const bool onlyOwnFiles = false;
    bool serviceUnavailable = false;
    juce::String deviceId;
    juce::String userName;
    juce::String uploadFileName;
    juce::String uploadData;
    int fileType = (int) CloudFileType::None;
    std::unique_ptr<CloudUploadForm> uploadForm;
    std::unique_ptr<CloudDownloadList> downloadList;
    CoveringBigDialog confirmDialog;

    static constexpr int fadeMilliseconds = 200;

private:
    void startUserNameQuery();
    void handleUserNameReply (const juce::String& reply);
    void handleUploadReply (const juce::String& reply, const juce::String& sentUserName, int sentInOpening);
    void handleLoadReply (const juce::String& reply, const juce::String& fileName);
    void handleDeleteReply (const juce::String& reply, int askedInOpening);
    /** The message with OK; onClose, when given, runs once it is closed. */
    void showNotice (const juce::String& message, std::function<void (bool)> onClose = nullptr);
    /** A notice or question on the overlay, or, while the overlay is up, once it has closed. */
    void showOverlay (const juce::String& message, bool yesNo, std::function<void (bool)> onClose);
    void showWaitingOverlay();
    bool isStillOpen (int opening) const { return opening == openings && isVisible(); }
    /** Shows the outcome now when its opening still shows, else at the next opening. */
    void reportOutcome (int opening, const juce::String& message, std::function<void (bool)> onClose);
    /** Drops the overlay and what the ending opening still waits for: a load, and the list unless
        it is the list that the next opening shows. */
    void endOpening (bool keepList);
    void refreshList();
    void setBusy (bool busy);

    const juce::String endpoint;
    const CloudRequests requests;
    juce::String queriedDeviceId; // the id the running or last query asked for
    bool queryAgain = false;      // a query was asked for while one ran
    int openings = 0;             // counts the shows: the opening a request was asked in
    bool loading = false;         // the file request is a load
    juce::StringArray heldOutcomes; // for the next opening: uploads and deletes answered too late

    struct Overlay
    {
        juce::String message;
        bool yesNo;
        std::function<void (bool)> onClose;
    };

    std::deque<Overlay> waitingOverlays;

    // Last, so that they go first: their callbacks reach everything above.
    std::unique_ptr<ThreadedHttp> uploadRequest;
    CloudGetSlot fileRequest;
    CloudGetSlot userNameQuery;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudManager)
};
