#include <gtest/gtest.h>

#include "support/LocalHttpServer.h"
#include "support/MainComponentTestAccess.h"
#include "support/MessageLoop.h"
#include "support/SimulatedSession.h"

namespace
{
using testing_support::LocalHttpServer;
using testing_support::SimulatedSession;

TEST (EditorUpdateCheckOnScreen, ANewerVersionShowsTheUpdateMessage)
{
    LocalHttpServer server ([] (auto&) { return LocalHttpServer::Reply { 200, "1.1.10\r\n" }; });
    SimulatedSession session;
    session.access.startEditorUpdateCheck (server.url ("/products/quorix/editorappversion.txt"));

    auto& dialog = session.access.getDialogWindow();
    ASSERT_TRUE (testing_support::pumpUntil ([&] { return dialog.getTitle() == "EDITOR UPDATE"; }, 3000));
    EXPECT_EQ (dialog.getDialogType(), ZelDialogWindow::messageType);
    EXPECT_EQ (dialog.getMessage(), "New update available (version: 1.1.10) for Quorix Editor.\n\n"
                                    "Please visit www.tarnowell.com to learn more.");
    EXPECT_EQ (server.requests()[0].target, "/products/quorix/editorappversion.txt");
}

TEST (EditorUpdateCheckOnScreen, TheRunningVersionShowsNothing)
{
    LocalHttpServer server ([] (auto&) { return LocalHttpServer::Reply { 200, "1.1.2" }; });
    SimulatedSession session;
    session.access.startEditorUpdateCheck (server.url());

    ASSERT_TRUE (testing_support::pumpUntil ([&] { return server.requests().size() == 1; }));
    testing_support::pumpMessages (800);
    EXPECT_EQ (session.access.getDialogWindow().getTitle(), "");
}
} // namespace
