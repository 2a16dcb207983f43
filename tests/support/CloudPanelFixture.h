#pragma once

#include <gtest/gtest.h>

#include "cloud/CloudManager.h"
#include "tests/support/CloudTestServer.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/PeerMouse.h"

namespace testing_support
{
/** A Cloud panel in a window of its own, talking to the local Cloud test server, with the answers
    and downloads it gives recorded. Every wait is for an outcome, bounded generously. */
class CloudPanelFixture : public ::testing::Test
{
protected:
    static constexpr auto ownId = "DEV1";

    CloudPanelFixture()
    {
        window.setBounds (0, 0, 1440, 760);
        window.addToDesktop (0);
        window.setVisible (true);
    }

    ~CloudPanelFixture() override
    {
        panel.reset();
        pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
        window.removeFromDesktop();
    }

    /** Makes the panel, which asks for its user name at once; waits for the answer when asked. */
    void makePanel (const juce::String& deviceId = ownId, bool waitForUserName = true)
    {
        panel = std::make_unique<CloudManager> (deviceId, server.endpointUrl());
        panel->setBounds (window.getLocalBounds());
        window.addChildComponent (*panel);
        panel->onFileDownloaded = [this] (int fileType, juce::String data) { downloads.push_back ({ fileType, data }); };

        if (waitForUserName)
        {
            ASSERT_TRUE (waitFor ([this] { return ! panel->isAskingForUserName(); }));
        }
    }

    static bool waitFor (const std::function<bool()>& condition, int timeoutMs = 15000)
    {
        return pumpUntil (condition, timeoutMs);
    }

    /** Opens the upload form with a program handed over, as the editor does. */
    void openUploadForm (const juce::String& data = "<P/>")
    {
        panel->fileType = (int) CloudFileType::Program;
        panel->uploadData = data;
        panel->downloadList->setVisible (false);
        panel->uploadForm->setVisible (true);
        panel->show();
    }

    /** Opens the list of programs, as the editor does. */
    void startDownloadList()
    {
        panel->fileType = (int) CloudFileType::Program;
        panel->uploadForm->setVisible (false);
        panel->downloadList->setVisible (true);
        panel->downloadList->refresh ((int) CloudFileType::Program);
        panel->show();
    }

    bool listAnswered() const { return panel->downloadList->table->isVisible() || overlayShown(); }

    /** Opens the list of programs and waits until it has been answered. */
    void openDownloadList()
    {
        startDownloadList();
        ASSERT_TRUE (waitFor ([this] { return listAnswered(); }));
    }

    /** Types into an editor as a user would: the editor's input rules apply. */
    static void type (juce::TextEditor& editor, const juce::String& text)
    {
        editor.insertTextAtCaret (text);
    }

    bool overlayShown() const { return panel->confirmDialog.isVisible(); }
    juce::String overlayText() const { return overlayShown() ? panel->confirmDialog.getMessage() : juce::String(); }

    /** Waits for the overlay and returns its message (empty when none came). */
    juce::String awaitOverlay()
    {
        waitFor ([this] { return overlayShown(); });
        return overlayText();
    }

    void answerOverlay (bool yes)
    {
        auto& overlay = panel->confirmDialog;
        clickOn (overlay, (yes ? overlay.getYesBox() : overlay.getLeftBox()).getCentre());
    }

    /** Clicks a cell of the download list's table. */
    void clickRow (int row, int columnId = 1)
    {
        auto& table = panel->downloadList->table->table;
        clickOn (table, table.getCellPosition (columnId, row, true).getCentre());
    }

    int rowOfFile (const juce::String& fileName) const
    {
        const auto& records = panel->downloadList->getRecords();

        for (int i = 0; i < records.size(); ++i)
            if (records[i]->fileName == fileName)
                return i;

        return -1;
    }

    /** The logged service requests of one action ("find", "list", "load", "del", "save"). */
    juce::Array<CloudTestServer::LoggedRequest> requestsOf (const juce::String& action) const
    {
        juce::Array<CloudTestServer::LoggedRequest> found;

        for (const auto& request : server.requests())
            if (request.params["a"] == action)
                found.add (request);

        return found;
    }

    struct Download
    {
        int fileType;
        juce::String data;
    };

    CloudTestServer server;
    juce::Component window;
    std::vector<Download> downloads;
    std::unique_ptr<CloudManager> panel;
};
} // namespace testing_support
