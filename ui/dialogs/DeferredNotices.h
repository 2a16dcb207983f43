#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/dialogs/ZelDialogWindow.h"

/** Plain messages for the dialog window that never take its place from another dialog.

    A posted notice waits while the screen is taken (the dialog window showing, or anything modal:
    the progress window, a menu) and is shown as a message once it is free. It stays due until the
    user has closed it: a dialog that replaces it on screen, a connection error say, does not lose
    it, and it comes back once the screen is free again. A notice posted under the title of one
    still due replaces it. While none is due nothing runs. Message thread only. */
class DeferredNotices : private juce::Timer
{
public:
    explicit DeferredNotices (ZelDialogWindow& dialogToUse);
    ~DeferredNotices() override;

    void post (const juce::String& title, const juce::String& message);

    static constexpr int checkIntervalMs = 100;

private:
    void timerCallback() override;
    void showNextIfFree();
    bool isScreenFree() const;
    void closedByUser (const juce::String& title, const juce::String& message);

    ZelDialogWindow& dialog;
    juce::StringPairArray due { false }; // title -> message, in the order posted

    JUCE_DECLARE_NON_COPYABLE (DeferredNotices)
};
