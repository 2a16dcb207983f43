/*
 * Starts two update checks and posts a notice only when a check reports state 1 (updateAvailable).
 * The editor check runs once, with the fixed version string. The firmware check starts from the
 * version text the module reported into deviceInfo[1], one check per report.
 */
#include "device/MainComponent.h"

namespace
{
constexpr auto editorVersion = "1.1.2";
constexpr int updateAvailable = 1;
} // namespace

void MainComponent::startEditorUpdateCheck()
{
    editorUpdateCheck = std::make_unique<AsyncCheckUpdate> (editorCheckUrl, editorVersion, "Quorix Editor");
    editorUpdateCheck->onResult = [this] (int state, juce::String message) { onEditorUpdateResult (state, message); };
}

void MainComponent::onEditorUpdateResult (int state, const juce::String& message)
{
    if (state == updateAvailable)
        updateNotices->post ("EDITOR UPDATE", message);
}

void MainComponent::checkReportedFirmware()
{
    if (deviceInfo[1].isEmpty())
        return;

    // Replacing a check still under way deletes it; it never reports.
    firmwareUpdateCheck = std::make_unique<AsyncCheckUpdate> (firmwareCheckUrl, deviceInfo[1], "Quorix Firmware");
    firmwareUpdateCheck->onResult = [this] (int state, juce::String message) { onFirmwareUpdateResult (state, message); };
    // Cleared so the next tick, which calls this again, starts no second check until the module
    // reports a version anew.
    deviceInfo[1].clear();
}

void MainComponent::onFirmwareUpdateResult (int state, const juce::String& message)
{
    if (state == updateAvailable)
        updateNotices->post ("FIRMWARE UPDATE", message);
}
