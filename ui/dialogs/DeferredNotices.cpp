/*
 * Keeps notices in due, keyed by title, and shows the earliest through the dialog whenever neither
 * it nor any modal component holds the screen. The timer retries every checkIntervalMs until due
 * is empty. A notice leaves due only in closedByUser, so one pushed off screen is shown again.
 */
#include "ui/dialogs/DeferredNotices.h"

DeferredNotices::DeferredNotices (ZelDialogWindow& dialogToUse)
    : dialog (dialogToUse)
{
}

DeferredNotices::~DeferredNotices()
{
    stopTimer();
}

void DeferredNotices::post (const juce::String& title, const juce::String& message)
{
    due.set (title, message);
    showNextIfFree();
    startTimer (checkIntervalMs);
}

void DeferredNotices::timerCallback()
{
    if (due.size() == 0)
        stopTimer();
    else
        showNextIfFree();
}

void DeferredNotices::showNextIfFree()
{
    if (due.size() == 0 || ! isScreenFree())
        return;

    // Index 0 is the earliest title still due, because set keeps a replaced title in its place.
    const auto title = due.getAllKeys()[0];
    const auto message = due.getAllValues()[0];

    dialog.show (ZelDialogWindow::messageType, title, message,
                 [this, title, message] (bool) { closedByUser (title, message); });
}

bool DeferredNotices::isScreenFree() const
{
    return ! dialog.isVisible() && juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0;
}

void DeferredNotices::closedByUser (const juce::String& title, const juce::String& message)
{
    // A newer notice posted under the same title while this one showed is still to be read.
    if (due.containsKey (title) && due[title] == message)
        due.remove (juce::StringRef (title));

    showNextIfFree();
}
