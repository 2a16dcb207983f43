#include "app/RunningInstanceLink.h"

#if JUCE_LINUX

RunningInstanceLink::RunningInstanceLink (const juce::String& pipePath, LineCallback callback)
    : Thread ("RunningInstanceLink"), onLineReceived (std::move (callback))
{
    juce::File (pipePath).getParentDirectory().createDirectory();

    if (pipe.createNewPipe (pipePath, false))
        startThread (juce::Thread::Priority::low);
}

RunningInstanceLink::~RunningInstanceLink()
{
    signalThreadShouldExit();
    pipe.close();
    stopThread (2000);
    masterReference.clear();
}

bool RunningInstanceLink::notifyRunningInstance (const juce::String& pipePath, const juce::String& commandLine)
{
    juce::NamedPipe client;

    if (! client.openExisting (pipePath))
        return false;

    const auto line = commandLine.removeCharacters ("\r\n") + "\n";
    const auto utf8 = line.toStdString();
    return client.write (utf8.data(), (int) utf8.size(), 1000) == (int) utf8.size();
}

juce::String RunningInstanceLink::defaultPipePath (const juce::String& applicationName)
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Tarnowell")
        .getChildFile (applicationName)
        .getChildFile ("running-instance")
        .getFullPathName();
}

void RunningInstanceLink::run()
{
    juce::MemoryOutputStream pending;

    while (! threadShouldExit())
    {
        char byte = 0;

        if (pipe.read (&byte, 1, 100) != 1)
            continue;

        if (byte != '\n')
        {
            pending.writeByte (byte);
            continue;
        }

        deliver (pending.toUTF8());
        pending.reset();
    }
}

void RunningInstanceLink::deliver (const juce::String& line)
{
    juce::WeakReference<RunningInstanceLink> weakThis (this);

    juce::MessageManager::callAsync ([weakThis, line]
    {
        if (weakThis != nullptr && weakThis->onLineReceived)
            weakThis->onLineReceived (line);
    });
}

#endif
