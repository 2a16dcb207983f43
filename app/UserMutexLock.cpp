/*
 * On Windows, creates and owns a mutex named from the application and logon name, and records
 * whether it is held, held by another or unavailable; the destructor releases it.
 */
#include "app/UserMutexLock.h"

#if JUCE_WINDOWS

#include <windows.h>

UserMutexLock::UserMutexLock (const juce::String& applicationName)
    : name ("Global\\" + applicationName + "-" + juce::SystemStats::getLogonName().replaceCharacter ('\\', '/'))
{
    handle = CreateMutexW (nullptr, TRUE, name.toWideCharPointer());
    const auto error = GetLastError();

    if (handle == nullptr)
    {
        problem = "the lock " + name + " cannot be made (error " + juce::String ((int) error) + ")";
        return;
    }

    // The mutex existed already: this process gets no ownership, so it drops its handle.
    if (error == ERROR_ALREADY_EXISTS)
    {
        CloseHandle (handle);
        handle = nullptr;
        state = State::heldByAnother;
        return;
    }

    state = State::held;
}

UserMutexLock::~UserMutexLock()
{
    if (handle != nullptr)
    {
        ReleaseMutex (handle);
        CloseHandle (handle);
    }
}

#endif
