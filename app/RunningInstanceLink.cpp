/*
 * Links a second start to the running instance through a named FIFO on Linux. The running
 * instance's constructor makes the FIFO, opens it, and creates a wake-up pipe before it starts the
 * listener thread. That thread's run polls both descriptors and cuts the incoming bytes into
 * newline-ended lines. deliver posts each line to the message thread behind a weak reference. The
 * destructor writes to the pipe to end the thread, waits for it and then closes the descriptors. A
 * second start calls only the static notifyRunningInstance.
 */
#include "app/RunningInstanceLink.h"

#if JUCE_LINUX

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool isFifo (int fd)
{
    struct stat info {};
    return fstat (fd, &info) == 0 && S_ISFIFO (info.st_mode);
}

void closeIfOpen (int& fd)
{
    if (fd >= 0)
        close (fd);

    fd = -1;
}
} // namespace

RunningInstanceLink::RunningInstanceLink (const juce::String& fifoPath, LineCallback callback)
    : Thread ("InstanceLink"), onLineReceived (std::move (callback))
{
    const juce::File fifoFile (fifoPath);
    fifoFile.getParentDirectory().createDirectory();

    // An existing path is accepted; the check after opening decides whether it is really a FIFO.
    if (mkfifo (fifoPath.toRawUTF8(), 0600) != 0 && errno != EEXIST)
        return;

    // Opened for reading and writing, the FIFO always has a writer: a second start closing its end
    // leaves nothing for poll to report, so the listener sleeps until the next line.
    fifo = open (fifoPath.toRawUTF8(), O_RDWR | O_NONBLOCK | O_CLOEXEC);

    // A regular file left at the path is closed again, so no thread starts on it.
    if (fifo >= 0 && ! isFifo (fifo))
        closeIfOpen (fifo);

    int wakeUp[2];

    // On either failure the object starts no thread and delivers nothing.
    if (fifo < 0 || pipe2 (wakeUp, O_NONBLOCK | O_CLOEXEC) != 0)
    {
        closeIfOpen (fifo);
        return;
    }

    wakeUpRead = wakeUp[0];
    wakeUpWrite = wakeUp[1];
    startThread (juce::Thread::Priority::low);
}

RunningInstanceLink::~RunningInstanceLink()
{
    signalThreadShouldExit();

    if (wakeUpWrite >= 0)
    {
        const char stop = 0;
        // This byte makes poll report the wake-up pipe readable, and run returns on that even
        // while the FIFO still holds unread lines.
        [[maybe_unused]] const auto written = write (wakeUpWrite, &stop, 1);
    }

    // Woken through its pipe, the listener ends by itself; it is never stopped by force.
    stopThread (-1);
    // The thread has ended by now, so no descriptor is closed while poll still waits on it.
    closeIfOpen (fifo);
    closeIfOpen (wakeUpRead);
    closeIfOpen (wakeUpWrite);
    // Deliveries still queued on the message thread then find a null reference and skip the
    // callback.
    masterReference.clear();
}

bool RunningInstanceLink::notifyRunningInstance (const juce::String& fifoPath, const juce::String& commandLine)
{
    // Without a running instance nobody has the FIFO open for reading and this open fails at once.
    auto fd = open (fifoPath.toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);

    // Returning false lets the caller retry until the running instance has opened its end.
    if (fd < 0)
        return false;

    if (! isFifo (fd))
    {
        closeIfOpen (fd);
        return false;
    }

    // Line breaks are removed so that the whole command line stays one line: "a\nb" is sent as
    // "ab\n".
    const auto line = (commandLine.removeCharacters ("\r\n") + "\n").toStdString();
    // One second covers the whole line, however many partial writes it takes.
    const auto deadline = juce::Time::getMillisecondCounter() + 1000;
    size_t sent = 0;

    while (sent < line.size())
    {
        const auto written = write (fd, line.data() + sent, line.size() - sent);

        if (written > 0)
        {
            sent += (size_t) written;
            continue;
        }

        const auto now = juce::Time::getMillisecondCounter();

        // A full pipe (EAGAIN) waits below for room; any other error, or the passed deadline,
        // gives up.
        if ((written < 0 && errno != EAGAIN && errno != EINTR) || now >= deadline)
            break;

        pollfd writable { fd, POLLOUT, 0 };
        poll (&writable, 1, (int) (deadline - now));
    }

    closeIfOpen (fd);
    // A line only partly sent counts as not delivered.
    return sent == line.size();
}

void RunningInstanceLink::run()
{
    juce::MemoryOutputStream pending;

    while (! threadShouldExit())
    {
        pollfd watched[] = { { fifo, POLLIN, 0 }, { wakeUpRead, POLLIN, 0 } };

        if (poll (watched, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;

            return;
        }

        // Any event on the wake-up pipe ends the listener.
        if (watched[1].revents != 0)
            return;

        char received[512];
        ssize_t count;

        // The FIFO is non-blocking and has a writer of its own, so reading ends with EAGAIN once
        // it is empty. Bytes after the last newline stay in pending for the next round.
        while ((count = read (fifo, received, sizeof (received))) > 0)
        {
            for (ssize_t i = 0; i < count; ++i)
            {
                if (received[i] != '\n')
                {
                    pending.writeByte (received[i]);
                    continue;
                }

                deliver (pending.toUTF8());
                pending.reset();
            }
        }
    }
}

void RunningInstanceLink::deliver (const juce::String& line)
{
    // The weak reference lets a post that runs after destruction do nothing.
    juce::WeakReference<RunningInstanceLink> weakThis (this);

    juce::MessageManager::callAsync ([weakThis, line]
    {
        if (weakThis != nullptr && weakThis->onLineReceived)
            weakThis->onLineReceived (line);
    });
}

#endif
