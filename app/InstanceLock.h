#pragma once

#include <juce_core/juce_core.h>

#if JUCE_LINUX

/** Lets one editor run for each user: a lock on a private folder of the user's own, which also
    holds the running-instance link.

    The folder is made with mode 0700 when missing and used only when it belongs to this user and
    no one else may enter it. A lock that cannot be had for any other reason than another holder is
    reported as such, never taken for a free one.
*/
class InstanceLock
{
public:
    enum class State
    {
        held,           ///< this process holds it: no other editor of this user runs
        heldByAnother,  ///< another editor of this user runs
        unavailable     ///< whether another runs cannot be told; getProblem says why
    };

    explicit InstanceLock (const juce::File& privateFolder);
    ~InstanceLock();

    State getState() const noexcept { return state; }
    const juce::String& getProblem() const noexcept { return problem; }
    const juce::File& getFolder() const noexcept { return folder; }

    /** /tmp/<applicationName>-<uid>. Fixed for each user whatever the environment says, so that
        every start of one user finds the same lock; not in the home folder, which may be read-only. */
    static juce::File defaultFolder (const juce::String& applicationName);

private:
    void fail (const juce::String& what, int errorNumber = 0);

    const juce::File folder;
    int folderHandle = -1;
    State state = State::unavailable;
    juce::String problem;

    JUCE_DECLARE_NON_COPYABLE (InstanceLock)
};

#endif
