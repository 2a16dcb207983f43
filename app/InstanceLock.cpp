/*
 * Decides whether this process is the only running editor of its user and keeps that claim for as
 * long as the object lives. On Linux it makes or opens a private folder, checks the open handle's
 * owner and mode, then takes a non-blocking exclusive flock on it. On Windows it creates a named
 * mutex and asks it to be owned, then reads whether the mutex existed already. Every outcome ends
 * as one of held, heldByAnother or unavailable; unavailable comes with a problem text. The
 * destructor closes the folder handle or releases and closes the mutex.
 */
#include "app/InstanceLock.h"

#if JUCE_LINUX

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

InstanceLock::InstanceLock (const juce::File& privateFolder)
    : folder (privateFolder)
{
    const auto path = folder.getFullPathName();

    // An existing folder passes here; whose it is and who may enter it are judged only after it is
    // opened.
    if (mkdir (path.toRawUTF8(), 0700) != 0 && errno != EEXIST)
    {
        fail ("cannot be made", errno);
        return;
    }

    // Checked on the open folder itself: whatever the name points to later, this is what is locked.
    folderHandle = open (path.toRawUTF8(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);

    if (folderHandle < 0)
    {
        fail ("cannot be opened as a folder", errno);
        return;
    }

    struct stat info {};

    if (fstat (folderHandle, &info) != 0)
    {
        fail ("cannot be examined", errno);
        return;
    }

    // A folder of the same name made by another user is refused instead of shared.
    if (info.st_uid != geteuid())
    {
        fail ("belongs to another user");
        return;
    }

    // The mask keeps only the group and other bits: mode 0750 leaves 050 and is refused, while
    // 0700 leaves 0.
    if ((info.st_mode & 077) != 0)
    {
        fail ("may be entered by other users (its mode must be 0700)");
        return;
    }

    // A lock on the folder, not on a file in it: it ends with the process, and a folder held so is
    // also one that the system's clean-up of old temporary files leaves alone.
    int result;

    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting. Only
    // an interrupted call is retried, so errno below belongs to the last attempt.
    while ((result = flock (folderHandle, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR)
    {}

    if (result == 0)
        state = State::held;
    else if (errno == EWOULDBLOCK)
        state = State::heldByAnother;
    else
        fail ("cannot be locked", errno);
}

InstanceLock::~InstanceLock()
{
    if (folderHandle >= 0)
        close (folderHandle);
}

juce::File InstanceLock::defaultFolder (const juce::String& applicationName)
{
    // For the name App and effective uid 1000 this gives /tmp/App-1000.
    return juce::File ("/tmp").getChildFile (applicationName + "-" + juce::String ((juce::uint64) geteuid()));
}

// The handle may already be open here; it stays open until the destructor closes it.
void InstanceLock::fail (const juce::String& what, int errorNumber)
{
    problem = folder.getFullPathName() + " " + what;

    if (errorNumber != 0)
        problem << " (" << std::strerror (errorNumber) << ")";

    state = State::unavailable;
}

#elif JUCE_WINDOWS

#include <windows.h>

InstanceLock::InstanceLock (const juce::String& name)
    : mutexName (name)
{
    // When the mutex exists already, the call still returns a handle but does not give ownership,
    // so GetLastError is read at once before another call can overwrite it.
    mutexHandle = CreateMutexW (nullptr, TRUE, mutexName.toWideCharPointer());
    const auto error = GetLastError();

    if (mutexHandle == nullptr)
    {
        problem = "the lock " + mutexName + " cannot be made (error " + juce::String ((int) error) + ")";
        return;
    }

    if (error == ERROR_ALREADY_EXISTS)
    {
        // A handle kept here would keep the other instance's mutex alive after it quits.
        CloseHandle (mutexHandle);
        mutexHandle = nullptr;
        state = State::heldByAnother;
        return;
    }

    state = State::held;
}

InstanceLock::~InstanceLock()
{
    if (mutexHandle != nullptr)
    {
        // This thread became the owner when the mutex was created, so it releases the mutex before
        // closing the handle.
        ReleaseMutex (mutexHandle);
        CloseHandle (mutexHandle);
    }
}

juce::String InstanceLock::defaultMutexName (const juce::String& applicationName)
{
    return "Global\\" + applicationName + "-" + juce::SystemStats::getLogonName().replaceCharacter ('\\', '/');
}

#endif
