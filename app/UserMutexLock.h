#pragma once

#include <juce_core/juce_core.h>

#if JUCE_WINDOWS

/** Lets one editor run for each user on Windows: a named mutex in the machine-wide namespace whose
    name holds the user's logon name.

    The framework's own lock is one mutex for every user, and when another user holds it the
    framework falls back to a mutex of the session, so after that user quit a second start of this
    user took the free machine-wide one as well. A mutex that cannot be made is reported as such,
    never taken for a free one.
*/
class UserMutexLock
{
public:
    enum class State
    {
        held,           ///< this process holds it: no other editor of this user runs
        heldByAnother,  ///< another editor of this user runs
        unavailable     ///< whether another runs cannot be told; getProblem says why
    };

    /** Global\<applicationName>-<logon name>. */
    explicit UserMutexLock (const juce::String& applicationName);
    ~UserMutexLock();

    State getState() const noexcept { return state; }
    const juce::String& getProblem() const noexcept { return problem; }
    const juce::String& getName() const noexcept { return name; }

private:
    const juce::String name;
    void* handle = nullptr;
    State state = State::unavailable;
    juce::String problem;

    JUCE_DECLARE_NON_COPYABLE (UserMutexLock)
};

#endif
