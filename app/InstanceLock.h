#pragma once

#include <juce_core/juce_core.h>

#if JUCE_LINUX || JUCE_WINDOWS

/** Lets one editor run for each user.

    On Linux it is a lock on a private folder of the user's own, which also holds the running-instance
    link. The folder is made with mode 0700 when missing and used only when it belongs to this user and
    no one else may enter it.

    On Windows it is a mutex in the machine-wide namespace whose name holds the user's logon name. The
    framework's own lock is one mutex for every user, and while another user held it the framework fell
    back to a mutex of the session, so once that user quit, a second start took the free one as well.

    A lock that cannot be had for any other reason than another holder is reported as such, never taken
    for a free one.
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

   #if JUCE_LINUX
    explicit InstanceLock (const juce::File& privateFolder);

    const juce::File& getFolder() const noexcept { return folder; }

    /** /tmp/<applicationName>-<uid>. Fixed for each user whatever the environment says, so that
        every start of one user finds the same lock; not in the home folder, which may be read-only. */
    static juce::File defaultFolder (const juce::String& applicationName);
   #else
    explicit InstanceLock (const juce::String& mutexName);

    const juce::String& getMutexName() const noexcept { return mutexName; }

    /** Global\<applicationName>-<logon name>. */
    static juce::String defaultMutexName (const juce::String& applicationName);
   #endif

    ~InstanceLock();

    State getState() const noexcept { return state; }
    const juce::String& getProblem() const noexcept { return problem; }

private:
   #if JUCE_LINUX
    void fail (const juce::String& what, int errorNumber = 0);

    const juce::File folder;
    int folderHandle = -1;
   #else
    const juce::String mutexName;
    void* mutexHandle = nullptr;
   #endif
    State state = State::unavailable;
    juce::String problem;

    JUCE_DECLARE_NON_COPYABLE (InstanceLock)
};

#endif
