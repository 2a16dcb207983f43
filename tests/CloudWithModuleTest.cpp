#include <algorithm>
#include <gtest/gtest.h>

#include "cloud/HttpTextRequest.h"
#include "tests/support/CaseName.h"
#include "tests/support/CloudTestServer.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/ModuleMessages.h"
#include "tests/support/PeerMouse.h"
#include "tests/support/SimulatedSession.h"

namespace
{
using namespace module_messages;
using testing_support::clickOn;
using testing_support::pumpUntil;
using testing_support::SimulatedSession;

constexpr auto moduleId = "QX2/5F2A81C7==";

/** The editor linked to a simulated module, its Cloud pointed at the local Cloud test server. */
class CloudWithModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (server.isRunning());
        session.connectAndDownload();
        // The device texts have come by now; the next tick hands the module's id to the Cloud.
        session.tick();
        ASSERT_TRUE (pumpUntil ([this] { return ! cloud().isAskingForUserName(); }, 15000));
        awaitProgressWindowClosed();
        session.sim.clearReceivedMessages();
    }

    /** The progress window closes itself; until then it holds the mouse, as it does a user's. */
    void awaitProgressWindowClosed()
    {
        auto& dialog = session.access.progressDialog();
        EXPECT_TRUE (pumpUntil ([&dialog] { return ! dialog.isThreadRunning() && ! dialog.getAlertWindow()->isVisible(); }, 15000));
    }

    void TearDown() override
    {
        pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
    }

    static QuorixFixture fixture()
    {
        auto f = QuorixFixture::make (6, 8);
        f.sounds.getReference (3).name = "Warm Pad";
        f.sounds.getReference (3).number = 300;
        f.currentSound = 300;
        f.parameters.getReference (2).name = "zz1_vol";
        f.parameters.getReference (5).name = "zz2_p00";
        f.parameters.getReference (5).maxValue = 10;
        f.presets.getReference (0).name = "My Pad";
        // Sent with a line break, as a module's text may end.
        f.deviceTexts[2] = juce::String (moduleId) + "\r\n";
        return f;
    }

    CloudManager& cloud() { return session.access.getCloudManager(); }

    SingleFrameImgButton& layoutButton (const juce::String& id)
    {
        for (auto* button : session.access.getPluginUI()->singleImgButtons)
            if (button->getComponentID() == id)
                return *button;

        ADD_FAILURE() << id;
        return *session.access.getPluginUI()->singleImgButtons.getFirst();
    }

    juce::String awaitOverlay()
    {
        pumpUntil ([this] { return cloud().confirmDialog.isVisible(); }, 15000);
        return cloud().confirmDialog.isVisible() ? cloud().confirmDialog.getMessage() : juce::String();
    }

    void answerOverlay (bool yes)
    {
        auto& overlay = cloud().confirmDialog;
        clickOn (overlay, (yes ? overlay.getYesBox() : overlay.getLeftBox()).getCentre());
    }

    /** The upload button, then the module answers every value request; progress values seen on the
        way. The form opens at the next tick; with awaitProgressWindow false the message loop does
        not run meanwhile, and the progress window is still up. */
    std::vector<double> pressUploadAndRefresh (bool awaitProgressWindow = true)
    {
        clickOn (layoutButton ("btn_cloudupload_program"));
        EXPECT_EQ (session.access.getCloudUploadStage(), 1);

        std::vector<double> progress;

        while (session.sim.getPendingCount() > 0 && session.exchangeOne())
            progress.push_back (session.access.getProgress());

        if (awaitProgressWindow)
            awaitProgressWindowClosed();

        session.tick();
        return progress;
    }

    juce::Array<testing_support::CloudTestServer::LoggedRequest> requestsOf (const juce::String& action) const
    {
        juce::Array<testing_support::CloudTestServer::LoggedRequest> found;

        for (const auto& request : server.requests())
            if (request.params["a"] == action)
                found.add (request);

        return found;
    }

    static Bytes programValue (int number, int value)
    {
        return { 0xf0, 0x75, 0x26, 0x10, 0x46, 0x02, (juce::uint8) (number >> 7), (juce::uint8) (number & 0x7f),
                 0x00, (juce::uint8) value, 0xf7 };
    }

    testing_support::CloudTestServer server;
    SimulatedSession session { fixture(), server.baseUrl() };
};

TEST_F (CloudWithModule, TheModulesIdWithoutItsLineBreakNamesThisDeviceToTheCloud)
{
    EXPECT_EQ (cloud().deviceId, moduleId);
    const auto finds = requestsOf ("find");
    ASSERT_FALSE (finds.isEmpty());
    EXPECT_EQ (finds.getLast().params["did"], moduleId);
}

// The service keeps a file under the id the upload named, and lists it under that id.
TEST_F (CloudWithModule, AProgramUploadedFromThisModuleIsListedAsItsOwnAndCanBeDeleted)
{
    pressUploadAndRefresh();
    auto& form = *cloud().uploadForm;
    form.fldUserName->editor.insertTextAtCaret ("ann");
    clickOn (*form.okButton);
    EXPECT_EQ (awaitOverlay(), "File uploaded.");
    answerOverlay (false);

    clickOn (layoutButton ("btn_clouddownload_program"));
    auto& list = *cloud().downloadList;
    ASSERT_TRUE (pumpUntil ([&list] { return list.table->isVisible(); }, 15000));
    ASSERT_EQ (list.table->getCellText (1, 0), "My Pad");
    clickOn (list.table->table, list.table->table.getCellPosition (1, 0, true).getCentre());
    ASSERT_TRUE (list.deleteButton->isVisible());

    clickOn (*list.deleteButton);
    answerOverlay (true);
    EXPECT_EQ (awaitOverlay(), "File deleted.");
}

TEST_F (CloudWithModule, UploadRefreshesEveryValueThenSendsTheProgramFromTheForm)
{
    session.sim.updateState ([] (QuorixFixture& f) { f.parameters.getReference (2).value = 99; });

    const auto progress = pressUploadAndRefresh();

    std::vector<Bytes> expectedRequests;

    for (int position = 0; position < 8; ++position)
        expectedRequests.push_back (valueRequest (position));

    EXPECT_EQ (session.sentToModule(), expectedRequests);
    ASSERT_FALSE (progress.empty());
    EXPECT_TRUE (std::is_sorted (progress.begin(), progress.end()));
    EXPECT_EQ (progress.back(), 1.0);

    auto& form = *cloud().uploadForm;
    ASSERT_TRUE (cloud().isVisible());
    EXPECT_TRUE (form.isVisible());
    EXPECT_FALSE (cloud().downloadList->isVisible());
    EXPECT_EQ (form.fldFileName->editor.getText(), "My Pad");
    EXPECT_EQ (session.access.getCloudUploadStage(), 0);

    form.fldUserName->editor.insertTextAtCaret ("ann");
    form.fldFileDesc->editor.insertTextAtCaret ("soft one");
    clickOn (*form.okButton);
    EXPECT_EQ (awaitOverlay(), "File uploaded.");

    juce::String expectedProgram ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<QuorixProgramXML>\r\n"
                                  "  <SND Name=\"Warm Pad\"/>\r\n");
    const auto f = fixture();

    for (int i = 0; i < f.parameters.size(); ++i)
        expectedProgram << "  <PRM Name=\"" << f.parameters[i].name << "\" Value=\""
                        << (i == 2 ? 99 : f.parameters[i].value) << "\"/>\r\n";

    expectedProgram << "</QuorixProgramXML>\r\n";

    const auto saves = requestsOf ("save");
    ASSERT_EQ (saves.size(), 1);
    EXPECT_EQ (saves[0].params["fdt"], expectedProgram);
    EXPECT_EQ (saves[0].params["did"], moduleId);
    EXPECT_EQ (saves[0].params["unm"], "ann");
    EXPECT_EQ (saves[0].params["fnm"], "My Pad");
    EXPECT_EQ (saves[0].params["fnt"], "soft one");
    EXPECT_EQ (saves[0].params["ftp"], "1");

    answerOverlay (false);
    EXPECT_FALSE (cloud().isVisible());

    pressUploadAndRefresh();
    ASSERT_TRUE (cloud().isVisible());
    EXPECT_EQ (form.fldUserName->editor.getText(), "ann");
    EXPECT_FALSE (form.fldUserName->editor.isEnabled()) << "the name used is locked at the next upload";
}

TEST_F (CloudWithModule, DownloadAppliesTheChosenProgramToTheModule)
{
    server.addFile ({ "Shared Pad", "from bob", "bob", "OTHER", "3/9/2022",
                      "<QuorixProgramXML><SND Name=\"Warm Pad\"/><PRM Name=\"zz2_p00\" Value=\"7\"/>"
                      "<PRM Name=\"zz1_vol\" Value=\"64\"/></QuorixProgramXML>" });

    clickOn (layoutButton ("btn_clouddownload_program"));
    auto& list = *cloud().downloadList;
    ASSERT_TRUE (cloud().isVisible());
    EXPECT_FALSE (cloud().uploadForm->isVisible());
    ASSERT_TRUE (pumpUntil ([&list] { return list.table->isVisible(); }, 15000));
    EXPECT_EQ (list.table->getCellText (3, 0), "3 Sep 2022");

    clickOn (list.table->table, list.table->table.getCellPosition (1, 0, true).getCentre());
    clickOn (*list.downloadButton);
    EXPECT_EQ (awaitOverlay(), "Download this Program to the temporary memory?\nUse Store to keep it locally after download.");
    answerOverlay (true);
    ASSERT_TRUE (pumpUntil ([this] { return ! cloud().isBusy(); }, 15000));

    EXPECT_FALSE (cloud().isVisible());
    EXPECT_EQ (session.sentToModule(), (std::vector<Bytes> { command (0x36, 300 >> 7, 300 & 0x7f), programValue (5, 7),
                                                             programValue (2, 64) }));
    EXPECT_EQ (session.access.getProgress(), 1.0);
}

enum class CloudForm
{
    list,
    upload
};

enum class CloudRequest
{
    list,
    upload,
    load,
    del
};

enum class Answered
{
    whileClosed,            // the panel is closed, then the answer comes, then the next form opens
    inTheNextOpening,       // the panel is closed, the next form opens, then the answer comes
    inAnOpeningWithoutClose // the other Presets button opens the next form at once
};

struct LateReplyCase
{
    const char* name;
    CloudRequest asked; // answered late
    CloudForm opened;   // opened after it was asked
    Answered answered;
};

// An answer comes after the user has left the form that asked for it, as on a slow connection.
// Replies reach the panel only through the message loop, so the clicks between a request and its
// answer are made without running it: the order is the test's, whatever the machine's speed.
class CloudLateReplies : public CloudWithModule,
                         public ::testing::WithParamInterface<LateReplyCase>
{
protected:
    void SetUp() override
    {
        CloudWithModule::SetUp();
        server.addFile ({ "Own Pad", "", "ann", moduleId, "1/1/2023", "<QuorixProgramXML><PRM Name=\"zz1_vol\" Value=\"64\"/></QuorixProgramXML>" });
    }

    /** Opens the form through its button; with runLoop false no reply is delivered meanwhile. */
    void open (CloudForm form, bool runLoop = true)
    {
        if (form == CloudForm::upload)
            pressUploadAndRefresh (runLoop);
        else
            clickOn (layoutButton ("btn_clouddownload_program"));

        ASSERT_TRUE (cloud().isVisible());
        ASSERT_TRUE (shownForm (form).isVisible());
    }

    juce::Component& shownForm (CloudForm form)
    {
        return form == CloudForm::upload ? static_cast<juce::Component&> (*cloud().uploadForm) : *cloud().downloadList;
    }

    void close()
    {
        clickOn (cloud().uploadForm->isVisible() ? *cloud().uploadForm->cancelButton : *cloud().downloadList->cancelButton);
        ASSERT_FALSE (cloud().isVisible());
    }

    static const char* actionOf (CloudRequest request)
    {
        switch (request)
        {
            case CloudRequest::list:   return "list";
            case CloudRequest::upload: return "save";
            case CloudRequest::load:   return "load";
            case CloudRequest::del:    return "del";
        }

        return "";
    }

    /** Sends the request through the user's clicks and waits, without running the message loop
        from the last click on, until the service has it. */
    void ask (CloudRequest request)
    {
        if (request == CloudRequest::upload)
        {
            open (CloudForm::upload);
            cloud().uploadForm->fldUserName->editor.insertTextAtCaret ("ann");
            clickOn (*cloud().uploadForm->okButton);
        }
        else if (request == CloudRequest::list)
        {
            // The list's failure is what spoke over the next form.
            server.setFault ("status", { { "status", 500 } }, 1);
            open (CloudForm::list);
        }
        else
        {
            open (CloudForm::list);
            auto& list = *cloud().downloadList;
            ASSERT_TRUE (pumpUntil ([&list] { return list.table->isVisible(); }, 15000));
            clickOn (list.table->table, list.table->table.getCellPosition (1, 0, true).getCentre());
            clickOn (request == CloudRequest::load ? *list.downloadButton : *list.deleteButton);
            ASSERT_TRUE (cloud().confirmDialog.isVisible());
            answerOverlay (true);
            ASSERT_TRUE (cloud().isBusy());
        }

        const auto end = juce::Time::getMillisecondCounter() + 15000;

        while (requestsOf (actionOf (request)).isEmpty())
            ASSERT_LT (juce::Time::getMillisecondCounter(), end) << "the service never had the request";
    }

    /** Runs the message loop until the answer has come, or can no longer come. */
    void awaitAnswer (CloudRequest asked)
    {
        if (asked == CloudRequest::upload)
            ASSERT_TRUE (pumpUntil ([this] { return cloud().userName == "ann"; }, 15000));
        else if (asked == CloudRequest::del)
            ASSERT_TRUE (pumpUntil ([this] { return ! cloud().isBusy(); }, 15000));
        else
            ASSERT_TRUE (pumpUntil ([] { return HttpTextRequest::getNumWorkersRunning() == 0; }, 15000));

        awaitProgressWindowClosed();
    }

    /** What cannot be taken back is reported once, at the opening after the one it was answered in. */
    static juce::String outcomeOf (CloudRequest request)
    {
        return request == CloudRequest::upload ? "File uploaded." : request == CloudRequest::del ? "File deleted." : "";
    }
};

TEST_P (CloudLateReplies, NeverSpeakOverOrCloseAFormOpenedAfterThem)
{
    const auto& c = GetParam();
    ask (c.asked);

    if (c.answered != Answered::inAnOpeningWithoutClose)
        close();

    if (c.answered == Answered::whileClosed)
    {
        awaitAnswer (c.asked);
        open (c.opened);
    }
    else
    {
        open (c.opened, false);
        awaitAnswer (c.asked);
        EXPECT_FALSE (cloud().confirmDialog.isVisible()) << cloud().confirmDialog.getMessage();
        EXPECT_TRUE (cloud().isVisible());
        close();
        open (c.opened);
    }

    if (const auto outcome = outcomeOf (c.asked); outcome.isNotEmpty())
    {
        EXPECT_EQ (awaitOverlay(), outcome);
        answerOverlay (false);
    }

    EXPECT_FALSE (cloud().confirmDialog.isVisible()) << cloud().confirmDialog.getMessage();
    EXPECT_TRUE (cloud().isVisible());
    EXPECT_TRUE (shownForm (c.opened).isVisible());

    // The form just opened still does its job.
    if (c.opened == CloudForm::upload)
    {
        auto& form = *cloud().uploadForm;
        EXPECT_EQ (form.fldFileName->editor.getText(), "My Pad");

        if (form.fldUserName->editor.isEmpty())
            form.fldUserName->editor.insertTextAtCaret ("ann");

        clickOn (*form.okButton);
        EXPECT_EQ (awaitOverlay(), "File uploaded.");
        answerOverlay (false);
        EXPECT_EQ (requestsOf ("save").getLast().params["fnm"], "My Pad");
    }
    else
    {
        EXPECT_TRUE (pumpUntil ([this] { return cloud().downloadList->table->isVisible(); }, 15000));
        EXPECT_FALSE (cloud().confirmDialog.isVisible()) << cloud().confirmDialog.getMessage();
        close();
    }

    open (c.opened);
    EXPECT_FALSE (cloud().confirmDialog.isVisible()) << "shown once: " << cloud().confirmDialog.getMessage();

    // A load dropped with its opening sends nothing to the module.
    const auto sent = session.sentToModule();
    EXPECT_EQ (std::find (sent.begin(), sent.end(), programValue (2, 64)), sent.end());
}

INSTANTIATE_TEST_SUITE_P (Answers, CloudLateReplies, ::testing::Values (
    LateReplyCase { "listThenFormWhileClosed", CloudRequest::list, CloudForm::upload, Answered::whileClosed },
    LateReplyCase { "listThenListWhileClosed", CloudRequest::list, CloudForm::list, Answered::whileClosed },
    LateReplyCase { "listThenFormInIt", CloudRequest::list, CloudForm::upload, Answered::inTheNextOpening },
    LateReplyCase { "listThenListInIt", CloudRequest::list, CloudForm::list, Answered::inTheNextOpening },
    LateReplyCase { "listThenFormWithoutClose", CloudRequest::list, CloudForm::upload, Answered::inAnOpeningWithoutClose },
    LateReplyCase { "uploadThenFormWhileClosed", CloudRequest::upload, CloudForm::upload, Answered::whileClosed },
    LateReplyCase { "uploadThenListWhileClosed", CloudRequest::upload, CloudForm::list, Answered::whileClosed },
    LateReplyCase { "uploadThenFormInIt", CloudRequest::upload, CloudForm::upload, Answered::inTheNextOpening },
    LateReplyCase { "uploadThenListInIt", CloudRequest::upload, CloudForm::list, Answered::inTheNextOpening },
    LateReplyCase { "uploadThenFormWithoutClose", CloudRequest::upload, CloudForm::upload, Answered::inAnOpeningWithoutClose },
    LateReplyCase { "uploadThenListWithoutClose", CloudRequest::upload, CloudForm::list, Answered::inAnOpeningWithoutClose },
    LateReplyCase { "loadThenFormWithoutClose", CloudRequest::load, CloudForm::upload, Answered::inAnOpeningWithoutClose },
    LateReplyCase { "loadThenListWithoutClose", CloudRequest::load, CloudForm::list, Answered::inAnOpeningWithoutClose },
    LateReplyCase { "deleteThenFormWithoutClose", CloudRequest::del, CloudForm::upload, Answered::inAnOpeningWithoutClose },
    LateReplyCase { "deleteThenListWithoutClose", CloudRequest::del, CloudForm::list, Answered::inAnOpeningWithoutClose }),
    CaseName());

#if JUCE_LINUX
// The click and the keys come from the display as a user's do (xdotool, an X11 tool), so that the
// window's own focus events arrive in their true order. The display has one keyboard focus, so
// this suite runs alone.
class CloudWithModuleOnScreen : public CloudWithModule
{
protected:
    /** Runs xdotool while this process goes on handling what the display sends it. */
    static bool xdotool (const juce::StringArray& arguments)
    {
        juce::StringArray command ("xdotool");
        command.addArray (arguments);
        juce::ChildProcess tool;
        return tool.start (command) && pumpUntil ([&tool] { return ! tool.isRunning(); }, 30000) && tool.getExitCode() == 0;
    }
};

TEST_F (CloudWithModuleOnScreen, TheFirstClickIntoTheOpenedFormTakesEveryKeystroke)
{
    // The value refresh's progress window had the keyboard focus; the form opens after it closes.
    pressUploadAndRefresh();
    auto& form = *cloud().uploadForm;
    ASSERT_TRUE (form.isShowing());

    auto& description = form.fldFileDesc->editor;
    const auto field = description.getScreenBounds().getCentre();
    ASSERT_TRUE (xdotool ({ "mousemove", "--sync", juce::String (field.x), juce::String (field.y), "click", "1" }));
    ASSERT_TRUE (xdotool ({ "type", "--delay", "20", "Round jazz organ" }));

    EXPECT_TRUE (pumpUntil ([&description] { return description.getText() == "Round jazz organ"; }))
        << "typed: " << description.getText();
    EXPECT_TRUE (description.hasKeyboardFocus (false));
    EXPECT_EQ (form.fldFileName->editor.getText(), "My Pad");

    form.fldUserName->editor.setText ("ann");
    clickOn (*form.okButton);
    EXPECT_EQ (awaitOverlay(), "File uploaded.");

    const auto saves = requestsOf ("save");
    ASSERT_EQ (saves.size(), 1);
    EXPECT_EQ (saves[0].params["fnt"], "Round jazz organ");
    EXPECT_EQ (saves[0].params["fnm"], "My Pad");
}
#endif
} // namespace
