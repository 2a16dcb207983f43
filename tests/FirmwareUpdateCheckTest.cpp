/*
 * Checks the firmware update check that starts when the module reports its firmware version.
 * CloudTestServer publishes the versions and can inject faults. Each session connects to a module
 * whose device texts carry the version, lets the texts arrive, and ticks the timer once to start
 * the check. The tests require that only a newer published version brings a notice, and that a
 * fresh report replaces a check still waiting. They also require that the firmware notice waits
 * behind the editor's, and that closing the editor does not wait on the network.
 */
#include <gtest/gtest.h>

#include "support/BlackHoleAddress.h"
#include "support/CloudTestServer.h"
#include "support/MainComponentTestAccess.h"
#include "support/MessageLoop.h"
#include "support/ModuleMessages.h"
#include "support/SimulatedSession.h"

namespace
{
using testing_support::CloudTestServer;
using testing_support::SimulatedSession;

QuorixFixture moduleWithFirmware (const juce::String& version)
{
    // Device text 1 is the one read back through getDeviceInfo (1) as the firmware version.
    auto fixture = QuorixFixture::make();
    fixture.deviceTexts[1] = version;
    return fixture;
}

/** Connects, lets the module report its texts, and gives the timer the tick that starts the check. */
void connectAndReportFirmware (SimulatedSession& session)
{
    session.connectAndDownload();
    session.exchange(); // the device texts, ending with the firmware version
    ASSERT_TRUE (session.access.getDeviceInfo (1).isNotEmpty());
    // The tick must come after the texts have arrived, because it takes the reported version and
    // starts the request.
    session.tick();
}

juce::Array<CloudTestServer::LoggedRequest> firmwareRequests (const CloudTestServer& server)
{
    // Keeps only the firmware requests from the server's log, so other requests to the same server
    // are not counted.
    juce::Array<CloudTestServer::LoggedRequest> found;

    for (const auto& request : server.requests())
        if (request.path == "/verifyversion.asp")
            found.add (request);

    return found;
}

struct FirmwareCase
{
    const char* name;
    const char* published;     // the server's firmware version
    const char* fault;         // or a fault instead of the answer
    bool announced;
};

class FirmwareUpdateCheckOnScreen : public ::testing::TestWithParam<FirmwareCase> {};

TEST_P (FirmwareUpdateCheckOnScreen, OnlyANewerPublishedFirmwareIsAnnounced)
{
    const auto& c = GetParam();
    CloudTestServer server;
    ASSERT_TRUE (server.isRunning());
    // The first argument is the editor version and the second the firmware version, as the test
    // that expects editor 1.2.0 and firmware 2.4.10 shows.
    server.setVersions ("1.1.2", c.published);

    if (juce::String (c.fault).isNotEmpty())
        server.setFault (c.fault);

    SimulatedSession session (moduleWithFirmware ("2.4.1"));
    session.access.setFirmwareCheckUrl (server.firmwareVersionUrl());
    connectAndReportFirmware (session);
    // The tick empties device text 1, so later ticks have no report from which to start another
    // check.
    EXPECT_EQ (session.access.getDeviceInfo (1), "") << "the check runs once per report";

    auto& dialog = session.access.getDialogWindow();

    if (c.announced)
    {
        // 5000 ms allows for the round trip plus the half-second before the result is delivered.
        ASSERT_TRUE (testing_support::pumpUntil ([&] { return dialog.getTitle() == "FIRMWARE UPDATE"; }, 5000));
        EXPECT_EQ (dialog.getDialogType(), ZelDialogWindow::messageType);
        EXPECT_EQ (dialog.getMessage(), "New update available (version: " + juce::String (c.published)
                                            + ") for Quorix Firmware.\n\nPlease visit www.tarnowell.com to learn more.");
    }
    else
    {
        ASSERT_TRUE (testing_support::pumpUntil ([&] { return firmwareRequests (server).size() == 1; }));
        testing_support::pumpMessages (1000); // the result comes 500 ms after the answer
        EXPECT_EQ (dialog.getTitle(), "");
    }

    session.tick (3);
    const auto asked = firmwareRequests (server);
    // Three more ticks must not repeat the request, whatever the outcome, and that includes the
    // fault cases.
    ASSERT_EQ (asked.size(), 1) << "later ticks do not ask again";
    EXPECT_EQ (asked[0].method, "GET");
    // The product id travels as a query parameter of a GET request.
    EXPECT_EQ (asked[0].params["PID"], "0010");
}

// 2.4.10 is newer than the module's 2.4.1 only when the parts are compared as numbers. The fault
// cases publish 9.9.9, so a notice there would mean a failed reply was read as a version.
INSTANTIATE_TEST_SUITE_P (
    Cloud, FirmwareUpdateCheckOnScreen,
    ::testing::Values (FirmwareCase { "newer", "2.4.10", "", true },
                       FirmwareCase { "same", "2.4.1", "", false },
                       FirmwareCase { "older", "2.3.9", "", false },
                       FirmwareCase { "errorPage", "9.9.9", "html", false },
                       FirmwareCase { "serverError", "9.9.9", "status", false }),
    [] (const auto& param) { return std::string (param.param.name); });

TEST (FirmwareUpdateCheckOnScreen, ANewReportReplacesTheCheckUnderWay)
{
    CloudTestServer server;
    ASSERT_TRUE (server.isRunning());
    server.setVersions ("1.1.2", "3.0");
    // The 1500 ms delay keeps the first check waiting while the module reports a second time.
    server.setFault ("delay", { { "ms", 1500 } }, 1);

    SimulatedSession session (moduleWithFirmware ("2.4.1"));
    session.access.setFirmwareCheckUrl (server.firmwareVersionUrl());
    connectAndReportFirmware (session);
    ASSERT_TRUE (testing_support::pumpUntil ([&] { return firmwareRequests (server).size() == 1; }));

    // The module reports a version again while the first check still waits for its answer.
    session.sim.sendFromModule (module_messages::fileReply (0, 13, 1, "2.5.0"));
    session.exchange();
    session.tick();

    auto& dialog = session.access.getDialogWindow();
    ASSERT_TRUE (testing_support::pumpUntil ([&] { return dialog.getTitle() == "FIRMWARE UPDATE"; }, 5000));
    EXPECT_TRUE (dialog.getMessage().startsWith ("New update available (version: 3.0) for Quorix Firmware."));
    // One request comes from the waiting first check and one from the check the new report
    // started.
    EXPECT_EQ (firmwareRequests (server).size(), 2);

    // The replaced check, whose late answer would announce the same version, never reports.
    dialog.show (ZelDialogWindow::messageType, "OTHER", "", nullptr);
    // 2200 ms covers the 1500 ms delay plus the 500 ms before a result is delivered. A late result
    // from the replaced check would have changed the title by now.
    testing_support::pumpMessages (2200);
    EXPECT_EQ (dialog.getTitle(), "OTHER");
}

void pressReturn (ZelDialogWindow& dialog)
{
    dialog.keyPressed (juce::KeyPress (juce::KeyPress::returnKey), &dialog);
}

TEST (FirmwareUpdateCheckOnScreen, WithBothUpdatesTheFirmwareNoticeWaitsUntilTheEditorsIsRead)
{
    CloudTestServer server;
    ASSERT_TRUE (server.isRunning());
    server.setVersions ("1.2.0", "2.4.10");

    SimulatedSession session (moduleWithFirmware ("2.4.1"));
    session.access.setFirmwareCheckUrl (server.firmwareVersionUrl());
    session.access.startEditorUpdateCheck (server.editorVersionUrl());
    auto& dialog = session.access.getDialogWindow();
    ASSERT_TRUE (testing_support::pumpUntil ([&] { return dialog.getTitle() == "EDITOR UPDATE"; }, 5000));

    connectAndReportFirmware (session);
    auto* check = session.access.getFirmwareUpdateCheck();
    ASSERT_NE (check, nullptr);
    bool reported = false;
    // The wrapper copies the installed onResult and calls it before setting the flag. The real
    // delivery still runs, and the test learns when it has run.
    check->onResult = [&, deliver = check->onResult] (int state, juce::String message)
    {
        deliver (state, message);
        reported = true;
    };
    ASSERT_TRUE (testing_support::pumpUntil ([&] { return reported; }, 5000));
    testing_support::pumpMessages (300); // a few turns of the waiting notice's check

    EXPECT_TRUE (dialog.isVisible());
    EXPECT_EQ (dialog.getTitle(), "EDITOR UPDATE") << "the first notice stays until it is read";
    EXPECT_TRUE (dialog.getMessage().startsWith ("New update available (version: 1.2.0) for Quorix Editor."));

    pressReturn (dialog);
    ASSERT_TRUE (testing_support::pumpUntil ([&] { return dialog.isVisible() && dialog.getTitle() == "FIRMWARE UPDATE"; }));
    EXPECT_EQ (dialog.getDialogType(), ZelDialogWindow::messageType);
    EXPECT_TRUE (dialog.getMessage().startsWith ("New update available (version: 2.4.10) for Quorix Firmware."));

    pressReturn (dialog);
    testing_support::pumpMessages (300);
    EXPECT_FALSE (dialog.isVisible()) << "each notice is shown until it is read, then no more";
}

// Closing the editor while both checks wait on a server that never answers the connection must
// not wait for the network.
TEST (FirmwareUpdateCheckOnScreen, ClosingTheEditorWhileTheChecksWaitIsPrompt)
{
    testing_support::BlackHoleAddress blackHole;
    // Held in a unique_ptr so the session, and the editor with it, can be destroyed at a chosen
    // moment and timed.
    auto session = std::make_unique<SimulatedSession> (moduleWithFirmware ("2.4.1"));
    session->access.setFirmwareCheckUrl (blackHole.url ("/verifyversion.asp?PID=0010"));
    session->access.startEditorUpdateCheck (blackHole.url ("/products/quorix/editorappversion.txt"));
    connectAndReportFirmware (*session);
    testing_support::pumpMessages (200);

    const auto start = juce::Time::getMillisecondCounter();
    session.reset();
    // One second bounds the teardown, and waiting for a connection attempt to time out would
    // exceed it.
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 1000u);
}
} // namespace
