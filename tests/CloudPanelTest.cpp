/*
 * Exercises the cloud panel through CloudPanelFixture, which supplies a panel, a CloudTestServer,
 * and helpers that type, click, read and answer the confirmDialog overlay. The server logs each
 * request by its action (find for the user name, save, list, load and del) with decoded params.
 * setFault makes the next count requests fail in a named way. Each case follows a request from the
 * form or list through the server to the notice shown and the panel's state afterwards: what is
 * sent, when the panel closes, what is kept for another try, and how overlapping requests and
 * notices are ordered.
 */
#include <gtest/gtest.h>

#include "cloud/HttpTextRequest.h"
#include "tests/support/CaseName.h"
#include "tests/support/CloudPanelFixture.h"
#include "tests/support/ThreadCpuTime.h"

namespace
{
using testing_support::clickOn;
using testing_support::CloudTestServer;

class CloudPanel : public testing_support::CloudPanelFixture
{
};

// Notice shared by the list failures and by a show after a failed user name query.
constexpr auto unavailable = "The Cloud service is temporarily unavailable.\nPlease retry later.";

//==============================================================================
// Upload

TEST_F (CloudPanel, AnUploadSendsEveryFieldEscapedShowsTheReplyAndLocksTheUserNameAfterwards)
{
    makePanel();
    // CRLF line ends, quotes, an ampersand and angle brackets make the program data show the
    // body's escaping.
    const juce::String program ("<?xml version=\"1.0\"?>\r\n<P a=\"1 & 2\"/>\r\n");
    openUploadForm (program);
    auto& form = *panel->uploadForm;
    EXPECT_TRUE (form.fldUserName->editor.isEnabled()) << "no user name is known yet";

    type (form.fldUserName->editor, "ann");
    type (form.fldFileName->editor, "Warm Pad_1.0");
    type (form.fldFileDesc->editor, "it's 1/2 * ok?");
    clickOn (*form.okButton);

    EXPECT_EQ (awaitOverlay(), "File uploaded.");
    EXPECT_FALSE (panel->confirmDialog.isYesNo());

    const auto saves = requestsOf ("save");
    ASSERT_EQ (saves.size(), 1);
    EXPECT_EQ (saves[0].method, "POST");
    EXPECT_EQ (saves[0].params["did"], ownId);
    EXPECT_EQ (saves[0].params["unm"], "ann");
    EXPECT_EQ (saves[0].params["ftp"], "1");
    EXPECT_EQ (saves[0].params["fnm"], "Warm Pad_1.0");
    EXPECT_EQ (saves[0].params["fnt"], "it's 1/2 * ok?");
    EXPECT_EQ (saves[0].params["fdt"], program);
    // The body is form-encoded in a fixed field order, led by a=save. Reserved characters are
    // percent-escaped: space %20, apostrophe %27, slash %2F, asterisk %2A, question mark %3F. The
    // program data follows as fdt. ownId is DEV1 here.
    EXPECT_TRUE (saves[0].body.startsWith ("a=save&did=DEV1&unm=ann&ftp=1&fnm=Warm%20Pad_1.0&fnt=it%27s%201%2F2%20%2A%20ok%3F&fdt=%3C%3Fxml"))
        << saves[0].body;

    // The notice is not a yes/no question, so answering false only dismisses it, and an accepted
    // upload then closes the panel and clears the upload state.
    answerOverlay (false);
    EXPECT_FALSE (panel->isVisible()) << "an accepted upload closes the panel";
    EXPECT_EQ (form.fldFileName->editor.getText(), "");
    EXPECT_EQ (form.fldFileDesc->editor.getText(), "");
    EXPECT_EQ (panel->uploadData, "");
    EXPECT_EQ (panel->fileType, (int) CloudFileType::None);

    // Reopening after a success shows no overlay. The name just used is filled in, read-only and
    // disabled, so it cannot be changed.
    openUploadForm();
    EXPECT_FALSE (overlayShown());
    EXPECT_EQ (form.fldUserName->editor.getText(), "ann");
    EXPECT_TRUE (form.fldUserName->editor.isReadOnly());
    EXPECT_FALSE (form.fldUserName->editor.isEnabled());
}

TEST_F (CloudPanel, FieldsTakeOnlyTheirOwnCharactersUpToTheirLength)
{
    makePanel();
    auto& form = *panel->uploadForm;

    // Each row types a string and expects what the field keeps. The user name drops underscore,
    // dot and punctuation and keeps 32 characters. The file name keeps underscore, hyphen and dot
    // but not a slash or quote. The description drops quote, ampersand and a two-byte UTF-8
    // character, and keeps 64 characters.
    struct Case { TextFieldWithLabel* field; juce::String typed, kept; };
    const Case cases[] = {
        { form.fldUserName.get(), "ann_b.c Z9!", "annbc Z9" },
        { form.fldFileName.get(), "Pad_1-2.x y/z\"", "Pad_1-2.x yz" },
        { form.fldFileDesc.get(), "a\"b&c\xc3\xa9;:!?'/*,", "abc;:!?'/*," },
        { form.fldUserName.get(), juce::String::repeatedString ("x", 40), juce::String::repeatedString ("x", 32) },
        { form.fldFileDesc.get(), juce::String::repeatedString ("y", 70), juce::String::repeatedString ("y", 64) },
    };

    for (const auto& c : cases)
    {
        c.field->editor.clear();
        // Rebuilding from raw UTF-8 turns the escaped byte pair into one character before it is
        // typed.
        type (c.field->editor, juce::String::fromUTF8 (c.typed.toRawUTF8()));
        EXPECT_EQ (c.field->editor.getText(), c.kept) << c.field->getComponentID();
    }
}

struct UploadCheckCase
{
    const char* name;
    const char* user;
    const char* file;
    int fileType;
    const char* data;
    const char* message;
};

class CloudUploadChecks : public testing_support::CloudPanelFixture,
                          public ::testing::WithParamInterface<UploadCheckCase>
{
};

// Each refusal is read with overlayText rather than awaited, because the check answers before any
// request. The form, the file name and the upload data must survive, and no save may leave even
// after 100 ms of pumping.
TEST_P (CloudUploadChecks, RefuseWithTheirMessageSendNothingAndKeepTheForm)
{
    const auto& c = GetParam();
    makePanel();
    openUploadForm (c.data);
    panel->fileType = c.fileType;
    auto& form = *panel->uploadForm;
    form.fldUserName->editor.setText (c.user);
    form.fldFileName->editor.setText (c.file);

    clickOn (*form.okButton);

    EXPECT_EQ (overlayText(), c.message) << "the check answers at once";
    answerOverlay (true);
    EXPECT_TRUE (panel->isVisible());
    EXPECT_EQ (form.fldFileName->editor.getText(), c.file);
    EXPECT_EQ (panel->uploadData, c.data);
    testing_support::pumpMessages (100);
    EXPECT_TRUE (requestsOf ("save").isEmpty());
}

// Whitespace-only names count as empty. A missing file type or empty upload data gives a service
// message whose wording differs from the shared unavailable notice.
INSTANTIATE_TEST_SUITE_P (Cases, CloudUploadChecks, ::testing::Values (
    UploadCheckCase { "noNames", "", "", 1, "<P/>", "Please insert a User Name" },
    UploadCheckCase { "blankUser", "   ", "Pad", 1, "<P/>", "Please insert a User Name" },
    UploadCheckCase { "blankFile", "ann", "  ", 1, "<P/>", "Please insert a File Name" },
    UploadCheckCase { "noFileType", "ann", "Pad", 0, "<P/>", "The Cloud service is momentarily unavailable." },
    UploadCheckCase { "noData", "ann", "Pad", 1, "", "The Cloud service is momentarily unavailable." }),
    CaseName());

struct FaultCase
{
    const char* name;
    const char* kind;
    int status;
    int ms;
    int count = 1; // -1: every request from then on
};

// Leaves status and ms out of the options when they are zero, so only the fields a case sets reach
// setFault.
juce::NamedValueSet faultOptions (const FaultCase& c)
{
    juce::NamedValueSet options;

    if (c.status != 0)
        options.set ("status", c.status);

    if (c.ms != 0)
        options.set ("ms", c.ms);

    return options;
}

class CloudUploadFailures : public testing_support::CloudPanelFixture,
                            public ::testing::WithParamInterface<FaultCase>
{
};

// After any upload failure the form, the data and the description stay as typed. userName stays
// empty, so a name is only taken from a successful save. Clearing the fault lets the same form
// succeed.
TEST_P (CloudUploadFailures, ShowTheUploadErrorAndKeepEverythingForAnotherTry)
{
    const auto& c = GetParam();
    makePanel();
    openUploadForm ("<P/>");
    auto& form = *panel->uploadForm;
    type (form.fldUserName->editor, "ann");
    type (form.fldFileName->editor, "Pad");
    type (form.fldFileDesc->editor, "soft");

    server.setFault (c.kind, faultOptions (c), c.count);
    clickOn (*form.okButton);

    EXPECT_EQ (awaitOverlay(), "There was an error while uploading your file. Please retry later.");
    answerOverlay (false);
    EXPECT_TRUE (panel->isVisible());
    EXPECT_EQ (form.fldFileName->editor.getText(), "Pad");
    EXPECT_EQ (form.fldFileDesc->editor.getText(), "soft");
    EXPECT_EQ (panel->uploadData, "<P/>");
    EXPECT_TRUE (panel->userName.isEmpty());

    server.clearFault();
    clickOn (*form.okButton);
    EXPECT_EQ (awaitOverlay(), "File uploaded.") << "the same form uploads once the service answers";
}

// redirectLoop uses a count of -1 so that every request in the loop is redirected. timeOut delays
// 8 s, and silence keeps the connection open for 60 s after the headers.
INSTANTIATE_TEST_SUITE_P (Faults, CloudUploadFailures, ::testing::Values (
    FaultCase { "notFound", "status", 404, 0 },
    FaultCase { "htmlErrorPage", "html", 500, 0 },
    FaultCase { "redirectLoop", "redirectLoop", 0, 0, -1 },
    FaultCase { "redirectWithoutBody", "redirect", 302, 0 },
    FaultCase { "timeOut", "delay", 0, 8000 },
    FaultCase { "truncatedReply", "truncated", 0, 0 },
    FaultCase { "headersThenSilence", "silence", 0, 60000 }),
    CaseName());

// Uploads answered after their opening ended, then a list that fails: every notice is shown, one
// after the other, and only the list's own closes the panel.
TEST_F (CloudPanel, NoticesThatMeetOnTheOverlayAreShownInTurn)
{
    // Two uploads finish while the form is open or closed, and a failed list follows. Their
    // notices must queue rather than replace one another. The list's notice, answered last, is the
    // one that closes the panel.
    makePanel();
    auto& form = *panel->uploadForm;
    const auto upload = [this, &form] (const juce::String& user)
    {
        form.fldUserName->editor.setText (user);
        form.fldFileName->editor.setText ("Pad");
        clickOn (*form.okButton);
    };

    openUploadForm();
    upload ("ann");
    // Reopening the form while the first save is pending keeps its notice off the overlay, even
    // after userName has taken the new name.
    openUploadForm(); // the UPLOAD button again, before the answer
    ASSERT_TRUE (waitFor ([this] { return panel->userName == "ann"; }));
    EXPECT_FALSE (overlayShown());

    upload ("bob");
    clickOn (*form.cancelButton);
    ASSERT_TRUE (waitFor ([this] { return panel->userName == "bob"; }));

    server.setFault ("status", { { "status", 500 } }, 1);
    startDownloadList();
    // Waits until the list was requested and no HttpTextRequest worker is still running, so all
    // three replies are in before the notices are read.
    ASSERT_TRUE (waitFor ([this] { return requestsOf ("list").size() == 1 && HttpTextRequest::getNumWorkersRunning() == 0; }));

    for (const auto* expected : { "File uploaded.", "File uploaded.", unavailable })
    {
        EXPECT_TRUE (panel->isVisible());
        EXPECT_EQ (awaitOverlay(), expected);
        answerOverlay (false);
    }

    EXPECT_FALSE (overlayShown());
    EXPECT_FALSE (panel->isVisible());
}

TEST_F (CloudPanel, AnUploadToARefusedPortFailsAndTheFormStays)
{
    makePanel();
    openUploadForm ("<P/>");
    auto& form = *panel->uploadForm;
    form.fldUserName->editor.setText ("ann");
    form.fldFileName->editor.setText ("Pad");
    // refuse makes the connection itself fail rather than returning an error reply.
    server.setFault ("refuse");

    clickOn (*form.okButton);

    EXPECT_EQ (awaitOverlay(), "There was an error while uploading your file. Please retry later.");
    EXPECT_EQ (form.fldFileName->editor.getText(), "Pad");
}

TEST_F (CloudPanel, AFailedUserNameQueryLeavesAnUploadAlreadyHandedOver)
{
    // Only the first request fails, so the user name query fails and the later save succeeds.
    server.setFault ("status", { { "status", 500 } }, 1);
    makePanel (ownId, false);

    // Handed over while the query is still on its way.
    openUploadForm ("<P/>");
    // The upload form was handed over while the query ran. The failed query must not undo its file
    // type, so the upload still goes through.
    ASSERT_TRUE (waitFor ([this] { return ! panel->isAskingForUserName(); }));
    EXPECT_TRUE (panel->serviceUnavailable);
    EXPECT_EQ (panel->fileType, (int) CloudFileType::Program);

    panel->uploadForm->fldUserName->editor.setText ("ann");
    panel->uploadForm->fldFileName->editor.setText ("Pad");
    clickOn (*panel->uploadForm->okButton);
    EXPECT_EQ (awaitOverlay(), "File uploaded.");
}

TEST_F (CloudPanel, AnIdWithPlusSlashAndEqualsReachesEveryRequestAsTheSameId)
{
    // The service holds this id with a space where the panel's id has a plus. Every action below
    // must reach the service as that same form of the id.
    const juce::String id ("ab+c/d==");
    const juce::String idTheServiceKnows ("ab c/d==");
    server.setUser (idTheServiceKnows, "ann");
    makePanel (id);
    EXPECT_EQ (panel->userName, "ann");

    openUploadForm ("<P/>");
    type (panel->uploadForm->fldFileName->editor, "Pad");
    clickOn (*panel->uploadForm->okButton);
    EXPECT_EQ (awaitOverlay(), "File uploaded.");
    answerOverlay (false);

    openDownloadList();
    ASSERT_EQ (rowOfFile ("Pad"), 0);
    clickRow (0);
    // The delete button shows only for a file whose owner id matched this device, which proves the
    // save and the list agree on the id.
    EXPECT_TRUE (panel->downloadList->deleteButton->isVisible()) << "the file is this device's own";
    clickOn (*panel->downloadList->downloadButton);
    answerOverlay (true);
    ASSERT_TRUE (waitFor ([this] { return ! downloads.empty(); }));

    openDownloadList();
    clickRow (0);
    clickOn (*panel->downloadList->deleteButton);
    answerOverlay (true);
    EXPECT_EQ (awaitOverlay(), "File deleted.");

    for (const auto* action : { "find", "save", "load", "del" })
    {
        const auto sent = requestsOf (action);
        ASSERT_FALSE (sent.isEmpty()) << action;
        EXPECT_EQ (sent[0].params["did"], idTheServiceKnows) << action;
    }
}

//==============================================================================
// User name query

TEST_F (CloudPanel, AShowAfterAFailedQueryReportsTheServiceAndAsksAgain)
{
    // One html fault spoils the first find, so the panel starts with the service unavailable.
    server.setUser (ownId, "ann");
    server.setFault ("html", {}, 1);
    makePanel();
    ASSERT_TRUE (panel->serviceUnavailable);

    // Showing the panel in that state gives the unavailable notice and closes the panel. It also
    // sends a second find, which succeeds and fills in the user name.
    openUploadForm();
    EXPECT_EQ (overlayText(), "The Cloud service is temporarily unavailable.\nPlease retry later.");
    EXPECT_FALSE (panel->confirmDialog.isYesNo());
    answerOverlay (false);
    EXPECT_FALSE (panel->isVisible());

    ASSERT_TRUE (waitFor ([this] { return ! panel->isAskingForUserName(); }));
    EXPECT_EQ (requestsOf ("find").size(), 2);
    EXPECT_FALSE (panel->serviceUnavailable);
    EXPECT_EQ (panel->userName, "ann");

    openUploadForm();
    EXPECT_FALSE (overlayShown());
    EXPECT_EQ (panel->uploadForm->fldUserName->editor.getText(), "ann");
}

TEST_F (CloudPanel, UserNameRepliesAreUsableOnlyAsShortPlainText)
{
    // An empty reply or one of up to 32 plain characters is taken as the name, even an empty name.
    // A 33-character reply or markup is refused and marks the service unavailable.
    struct Case { juce::String reply; bool usable; };
    const Case cases[] = {
        { "", true },
        { juce::String::repeatedString ("n", 32), true },
        { juce::String::repeatedString ("n", 33), false },
        { "<b>ann</b>", false },
    };

    for (const auto& c : cases)
    {
        // A 200 reply with this body replaces the normal find answer once. makePanel then starts a
        // fresh panel and query for each row.
        server.setFault ("status", { { "status", 200 }, { "body", c.reply } }, 1);
        makePanel();
        EXPECT_EQ (panel->serviceUnavailable, ! c.usable) << c.reply;
        EXPECT_EQ (panel->userName, c.usable ? c.reply : juce::String()) << c.reply;
    }
}

TEST_F (CloudPanel, AQueryForAnotherIdAskedWhileOneRunsRunsOnceItEnds)
{
    server.setUser ("DEV1", "ann");
    server.setUser ("DEV2", "bob");
    // The 500 ms delay keeps the DEV1 query running while the id changes and createForms asks
    // again.
    server.setFault ("delay", { { "ms", 500 } }, 1);
    makePanel ("DEV1", false);
    ASSERT_TRUE (panel->isAskingForUserName());

    panel->deviceId = "DEV2";
    panel->createForms();
    ASSERT_TRUE (waitFor ([this] { return ! panel->isAskingForUserName(); }));

    const auto finds = requestsOf ("find");
    ASSERT_EQ (finds.size(), 2);
    EXPECT_EQ (finds[0].params["did"], "DEV1");
    EXPECT_EQ (finds[1].params["did"], "DEV2");
    // The second query runs only after the first ends, and the first answer is dropped because the
    // id no longer matches.
    EXPECT_EQ (panel->userName, "bob") << "the answer for the old id is not taken";
}

TEST_F (CloudPanel, AQueryForTheSameIdAskedWhileOneRunsIsAnsweredByIt)
{
    // A second ask for the same id during the delay must be answered by the running query, so only
    // one find is logged.
    server.setFault ("delay", { { "ms", 300 } }, 1);
    makePanel (ownId, false);
    panel->createForms();
    ASSERT_TRUE (waitFor ([this] { return ! panel->isAskingForUserName(); }));
    EXPECT_EQ (requestsOf ("find").size(), 1);
}

//==============================================================================
// Download list

class CloudPanelWithFiles : public testing_support::CloudPanelFixture
{
protected:
    // Twelve programs named File 0 to File 11. Those with an index divisible by 4 belong to ownId.
    // Each file i is dated day i+1 of month 9. The map has type 2, so it never appears in a
    // program list.
    CloudPanelWithFiles()
    {
        for (int i = 0; i < 12; ++i)
            server.addFile ({ "File " + juce::String (i), "Notes " + juce::String (i), "user" + juce::String (i),
                              i % 4 == 0 ? ownId : "OTHER" + juce::String (i), juce::String (i + 1) + "/9/2022",
                              "<QuorixProgramXML><SND Name=\"S" + juce::String (i) + "\"/></QuorixProgramXML>" });

        server.addFile ({ "A Map", "", "ann", ownId, "1/1/2023", "<MAP/>", 2 });
    }

    void selectFile (const juce::String& fileName)
    {
        // Row -1 means the name is not in the table, and the assertion reports the name.
        const auto row = rowOfFile (fileName);
        ASSERT_GE (row, 0) << fileName;
        clickRow (row);
    }
};

TEST_F (CloudPanelWithFiles, ListsTheFilesOfTheTypeWithTheirDates)
{
    makePanel();
    openDownloadList();
    auto& list = *panel->downloadList;

    ASSERT_TRUE (list.table->isVisible());
    EXPECT_EQ (list.detailsLabel.getText(), "Select a file to download.");
    // The list is requested with ftp=1 and must hold exactly the twelve programs, without the map.
    ASSERT_EQ (list.getRecords().size(), 12) << "only programs are listed";
    EXPECT_EQ (requestsOf ("list")[0].params["ftp"], "1");
    EXPECT_EQ (list.table->getNumRows(), 12);

    const auto row = rowOfFile ("File 2");
    // Columns 1, 2 and 3 hold name, user and date. File 2 was added with 3/9/2022, which shows as
    // 3 Sep 2022, so the date is read day first.
    EXPECT_EQ (list.table->getCellText (1, row), "File 2");
    EXPECT_EQ (list.table->getCellText (2, row), "user2");
    EXPECT_EQ (list.table->getCellText (3, row), "3 Sep 2022");
    EXPECT_FALSE (list.downloadButton->isVisible());
    EXPECT_FALSE (list.deleteButton->isVisible());
}

TEST_F (CloudPanelWithFiles, ASelectedFileShowsItsDetailsAndDeleteOnlyWhenItIsOwn)
{
    makePanel();
    openDownloadList();
    auto& list = *panel->downloadList;

    struct Case { const char* file; bool own; };

    // Files 0 and 4 are this device's own (index divisible by 4); files 1 and 7 are not.
    for (const auto& c : { Case { "File 1", false }, Case { "File 4", true }, Case { "File 7", false }, Case { "File 0", true } })
    {
        selectFile (c.file);
        EXPECT_TRUE (list.downloadButton->isVisible()) << c.file;
        EXPECT_EQ (list.deleteButton->isVisible(), c.own) << c.file;
    }

    selectFile ("File 4");
    EXPECT_EQ (list.detailsLabel.getText(), "File Name: File 4\nDescription: Notes 4\nUploaded on: 5 Sep 2022 by user4");
}

TEST_F (CloudPanelWithFiles, ADownloadAsksFirstThenHandsTheFileOverAndClosesThePanel)
{
    makePanel();
    openDownloadList();
    selectFile ("File 3");
    clickOn (*panel->downloadList->downloadButton);

    // Downloading asks first with a yes/no question. Answering no must send no load.
    EXPECT_EQ (overlayText(), "Download this Program to the temporary memory?\nUse Store to keep it locally after download.");
    EXPECT_TRUE (panel->confirmDialog.isYesNo());
    answerOverlay (false);
    testing_support::pumpMessages (50);
    EXPECT_TRUE (requestsOf ("load").isEmpty()) << "NO loads nothing";

    clickOn (*panel->downloadList->downloadButton);
    answerOverlay (true);
    ASSERT_TRUE (waitFor ([this] { return ! downloads.empty(); }));

    EXPECT_EQ (downloads[0].fileType, (int) CloudFileType::Program);
    EXPECT_EQ (downloads[0].data, "<QuorixProgramXML><SND Name=\"S3\"/></QuorixProgramXML>");
    EXPECT_FALSE (panel->isVisible());
    // After a download the panel closes and the file's name is kept as uploadFileName.
    EXPECT_EQ (panel->uploadFileName, "File 3");
    const auto loads = requestsOf ("load");
    ASSERT_EQ (loads.size(), 1);
    EXPECT_EQ (loads[0].params["did"], ownId);
}

TEST_F (CloudPanelWithFiles, DoubleClickingAFileNameAsksToDownloadIt)
{
    makePanel();
    openDownloadList();
    const auto row = rowOfFile ("File 5");
    // Two clicks on the same row count as a double click and raise the same question as the
    // download button.
    clickRow (row);
    clickRow (row);
    EXPECT_TRUE (overlayShown());
    answerOverlay (true);
    ASSERT_TRUE (waitFor ([this] { return ! downloads.empty(); }));
    EXPECT_TRUE (downloads[0].data.contains ("S5"));
}

TEST_F (CloudPanelWithFiles, TheConfirmationNamesTheKindOfFile)
{
    makePanel();
    openDownloadList();

    struct Case { int fileType; const char* text; };
    const Case cases[] = {
        { 1, "Download this Program to the temporary memory?\nUse Store to keep it locally after download." },
        { 2, "Download this Midi Map?\nYour current Midi Map will be replaced immediately." },
        { 0, "Are you sure you want to download this file from the Cloud?\nAny unsaved work will be lost and replaced with this new file." },
    };

    for (const auto& c : cases)
    {
        // The question's text follows the panel's fileType: 1 for a program, 2 for a map, and the
        // general question for 0.
        panel->fileType = c.fileType;
        panel->confirmDownload (1, "x");
        EXPECT_EQ (overlayText(), c.text);
        answerOverlay (false);
    }
}

TEST_F (CloudPanelWithFiles, WhileALoadRunsTheListIsBusyAndASecondPressDoesNothing)
{
    makePanel();
    openDownloadList();
    selectFile ("File 3");
    // The 700 ms delay keeps the load running while further presses and double clicks are tried.
    server.setFault ("delay", { { "ms", 700 } }, 1);
    clickOn (*panel->downloadList->downloadButton);
    answerOverlay (true);

    ASSERT_TRUE (panel->isBusy());
    EXPECT_FALSE (panel->downloadList->isEnabled());
    clickOn (*panel->downloadList->downloadButton);
    clickRow (rowOfFile ("File 3"));
    clickRow (rowOfFile ("File 3"));
    // While busy, the list is disabled, so neither the button nor the double click raises a second
    // question.
    EXPECT_FALSE (overlayShown()) << "no second question";

    ASSERT_TRUE (waitFor ([this] { return ! downloads.empty(); }));
    EXPECT_FALSE (panel->isBusy());
    EXPECT_TRUE (panel->downloadList->isEnabled());
    // Exactly one load was sent, and exactly one file was handed over.
    EXPECT_EQ (requestsOf ("load").size(), 1);
    EXPECT_EQ (downloads.size(), 1u);
}

TEST_F (CloudPanelWithFiles, AFailedLoadSaysSoAndRefreshesTheList)
{
    makePanel();
    openDownloadList();
    selectFile ("File 3");
    server.setFault ("status", { { "status", 404 } }, 1);
    clickOn (*panel->downloadList->downloadButton);
    answerOverlay (true);

    EXPECT_EQ (awaitOverlay(), "There was an error while downloading the file. Please retry later.");
    EXPECT_TRUE (downloads.empty());
    answerOverlay (false);
    EXPECT_TRUE (panel->isVisible());
    // After the failure notice the panel stays open and fetches the list again, so two list
    // requests are logged before the table returns.
    ASSERT_TRUE (waitFor ([this] { return requestsOf ("list").size() == 2 && panel->downloadList->table->isVisible(); }));
}

TEST_F (CloudPanelWithFiles, ALoadReplyThatIsEmptyIsStillTheFile)
{
    server.addFile ({ "Empty", "", "ann", "OTHER", "1/1/2023", "" });
    makePanel();
    openDownloadList();
    selectFile ("Empty");
    clickOn (*panel->downloadList->downloadButton);
    answerOverlay (true);
    ASSERT_TRUE (waitFor ([this] { return ! downloads.empty(); }));
    // An empty load reply still counts as a successful download and hands over empty data.
    EXPECT_EQ (downloads[0].data, "");
}

TEST_F (CloudPanelWithFiles, DeletingAnOwnFileAsksShowsTheReplyAndRefreshesTheList)
{
    makePanel();
    openDownloadList();
    selectFile ("File 4");
    clickOn (*panel->downloadList->deleteButton);

    EXPECT_EQ (overlayText(), "Are you sure you want to delete this file?");
    EXPECT_TRUE (panel->confirmDialog.isYesNo());
    answerOverlay (false);
    testing_support::pumpMessages (50);
    // Answering no to the delete question sends no del.
    EXPECT_TRUE (requestsOf ("del").isEmpty());

    clickOn (*panel->downloadList->deleteButton);
    answerOverlay (true);
    EXPECT_EQ (awaitOverlay(), "File deleted.");
    EXPECT_EQ (requestsOf ("del")[0].params["did"], ownId);

    answerOverlay (false);
    // After the notice the list is fetched again, and File 4 is gone, leaving 11 rows.
    ASSERT_TRUE (waitFor ([this] { return requestsOf ("list").size() == 2 && panel->downloadList->table->isVisible(); }));
    EXPECT_EQ (rowOfFile ("File 4"), -1);
    EXPECT_EQ (panel->downloadList->getRecords().size(), 11);
}

TEST_F (CloudPanelWithFiles, AFailedDeleteShowsNothingAndLeavesTheList)
{
    makePanel();
    openDownloadList();
    selectFile ("File 4");
    server.setFault ("html", {}, 1);
    clickOn (*panel->downloadList->deleteButton);
    answerOverlay (true);

    // The reply is handled as the list stops being busy.
    ASSERT_TRUE (waitFor ([this] { return ! panel->isBusy(); }));
    EXPECT_FALSE (overlayShown());
    EXPECT_EQ (requestsOf ("del").size(), 1);
    EXPECT_EQ (requestsOf ("list").size(), 1);
    EXPECT_EQ (panel->downloadList->getRecords().size(), 12);
    EXPECT_TRUE (panel->downloadList->table->isVisible());
    EXPECT_TRUE (panel->isVisible());
}

TEST_F (CloudPanelWithFiles, ARefreshHidesTheTableAndButtonsAtOnce)
{
    makePanel();
    openDownloadList();
    selectFile ("File 0");
    auto& list = *panel->downloadList;
    ASSERT_TRUE (list.deleteButton->isVisible());

    // refresh hides the table, both action buttons and the details text at once, before any reply
    // arrives. Only cancel stays usable.
    list.refresh (1);
    EXPECT_FALSE (list.table->isVisible());
    EXPECT_FALSE (list.deleteButton->isVisible());
    EXPECT_FALSE (list.downloadButton->isVisible());
    EXPECT_EQ (list.detailsLabel.getText(), "");
    EXPECT_TRUE (list.cancelButton->isVisible());
    ASSERT_TRUE (waitFor ([&list] { return list.table->isVisible(); }));
}

TEST_F (CloudPanelWithFiles, ARefreshAskedWhileOneRunsIsAnsweredByTheRunningRequest)
{
    makePanel();
    server.setFault ("delay", { { "ms", 400 } }, 1);
    auto& list = *panel->downloadList;
    // refresh (2) arrives while the delayed refresh (1) is running. Only one list request is sent,
    // for type 1, and its twelve programs are shown.
    list.refresh (1);
    list.refresh (2);
    ASSERT_TRUE (waitFor ([&list] { return list.table->isVisible(); }));

    const auto lists = requestsOf ("list");
    ASSERT_EQ (lists.size(), 1);
    EXPECT_EQ (lists[0].params["ftp"], "1");
    EXPECT_EQ (list.getRecords().size(), 12);
}

// The service may send a list up to its cap. The message thread only takes the finished records;
// its time is counted on the thread itself, so a loaded machine does not count against it.
TEST_F (CloudPanel, AListAtItsSizeCapArrivesWhileTheWindowKeepsAnswering)
{
    makePanel();
    // FILE elements of 84 bytes between <FILELIST> and </FILELIST>, as many as the cap takes.
    constexpr int cap = 4 * 1024 * 1024;
    // 21 is the length of the opening and closing FILELIST tags, so fileCount is (4194304 - 21) /
    // 84 = 49931 files.
    constexpr int fileCount = (cap - 21) / 84;
    // Opened first, so that the panel's fade-in is not counted.
    panel->uploadForm->setVisible (false);
    panel->downloadList->setVisible (true);
    panel->show();
    // Waits for the fade-in animation to finish so that its work does not count as holding the
    // message thread.
    ASSERT_TRUE (waitFor ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));

    server.setFault ("oversized", { { "size", cap } }, 1);
    panel->fileType = (int) CloudFileType::Program;
    panel->downloadList->refresh ((int) CloudFileType::Program);

    auto& list = *panel->downloadList;
    double longestHoldMs = 0.0;
    const auto end = juce::Time::getMillisecondCounter() + 60000;

    // Pumps in 5 ms slices for at most 60 s and records the largest CPU time the message thread
    // spends in any one slice. Processing the large list must never hold the thread for 100 ms or
    // more.
    while (! listAnswered() && juce::Time::getMillisecondCounter() < end)
    {
        const auto before = testing_support::threadCpuMilliseconds();
        testing_support::pumpMessages (5);
        longestHoldMs = juce::jmax (longestHoldMs, testing_support::threadCpuMilliseconds() - before);
    }

    ASSERT_TRUE (list.table->isVisible()) << overlayText();
    EXPECT_EQ (list.getRecords().size(), fileCount);
    // The last row, index fileCount - 1, is the one named Big.
    EXPECT_EQ (list.table->getCellText (1, fileCount - 1), "Big");
    EXPECT_EQ (list.detailsLabel.getText(), "Select a file to download.");
    EXPECT_LT (longestHoldMs, 100.0);
}

TEST_F (CloudPanelWithFiles, CancelClosesThePanel)
{
    makePanel();
    openDownloadList();
    clickOn (*panel->downloadList->cancelButton);
    EXPECT_FALSE (panel->isVisible());

    openUploadForm();
    clickOn (*panel->uploadForm->cancelButton);
    EXPECT_FALSE (panel->isVisible());
}

struct ListFailureCase
{
    const char* name;
    const char* kind;
    int status;
    const char* body;
    const char* message;
    int count = 1;
    int size = 0;
};

class CloudListFailures : public testing_support::CloudPanelFixture,
                          public ::testing::WithParamInterface<ListFailureCase>
{
};

// Each fault ends with a notice, an empty list with the table hidden, and a closed panel once the
// notice is answered.
TEST_P (CloudListFailures, EndInTheirMessageAndThePanelCloses)
{
    const auto& c = GetParam();
    server.addFile ({ "Pad", "", "ann", ownId, "1/1/2023", "<P/>" });
    makePanel();

    juce::NamedValueSet options;

    if (c.status != 0)
        options.set ("status", c.status);

    options.set ("body", c.body);

    if (c.size != 0)
        options.set ("size", c.size);
    server.setFault (c.kind, options, c.count);
    openDownloadList();

    EXPECT_EQ (overlayText(), c.message);
    EXPECT_FALSE (panel->downloadList->table->isVisible());
    EXPECT_TRUE (panel->downloadList->getRecords().isEmpty());
    answerOverlay (false);
    EXPECT_FALSE (panel->isVisible());
}

constexpr auto listError = "There was an error while downloading the file list.\nPlease retry later.";

// Failed transport, a non-200 status, an empty body, a refused port and a 5 MiB body all give the
// unavailable notice. A 200 reply whose body is a page, an unclosed list or ten levels of nesting
// gives the list error instead.
INSTANTIATE_TEST_SUITE_P (Faults, CloudListFailures, ::testing::Values (
    ListFailureCase { "notFound", "status", 404, "Not found.", unavailable },
    ListFailureCase { "htmlErrorPage", "html", 500, "", unavailable },
    ListFailureCase { "redirectLoop", "redirectLoop", 0, "", unavailable, -1 },
    ListFailureCase { "emptyReply", "status", 200, "", unavailable },
    ListFailureCase { "truncatedReply", "truncated", 0, "", unavailable },
    ListFailureCase { "headersThenSilence", "silence", 0, "", unavailable },
    ListFailureCase { "oversizedReply", "oversized", 0, "", unavailable, 1, 5 * 1024 * 1024 },
    ListFailureCase { "refusedPort", "refuse", 0, "", unavailable },
    ListFailureCase { "htmlPageWithStatus200", "status", 200, "<html><body>Maintenance</body></html>", listError },
    ListFailureCase { "unclosedFileList", "status", 200, "<FILELIST><FILE ID=\"1\"", listError },
    ListFailureCase { "tooDeepFileList", "status", 200, "<FILELIST><a><a><a><a><a><a><a><a><a><a></a></a></a></a></a></a></a></a></a></a></FILELIST>", listError }),
    CaseName());
} // namespace

namespace
{
TEST (CloudWithoutServer, NoRequestLeavesAndTheServiceCountsAsUnavailable)
{
    // The panel is built without a fixture or server, with the endpoint made from an empty value.
    // Within 2 s its user name query must end and the service must count as unavailable.
    CloudManager panel ("DEV1", cloudEndpointOn ({}));
    ASSERT_TRUE (testing_support::pumpUntil ([&panel] { return ! panel.isAskingForUserName(); }, 2000));
    EXPECT_TRUE (panel.serviceUnavailable);
}
} // namespace
