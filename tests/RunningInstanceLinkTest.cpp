/*
 * Checks the link between a running editor and a second start on Linux. A listener opened on a
 * FIFO path inside a temporary folder hands each line written by notifyRunningInstance to a
 * callback, and the fixture collects those lines in received. The callback runs on the message
 * thread, so the tests pump the message loop until the expected lines are in. The fixture also
 * reads /proc to count the listener thread's voluntary sleeps, which shows whether an idle
 * listener waits or keeps waking.
 */
#include <fstream>
#include <gtest/gtest.h>

#include "app/RunningInstanceLink.h"
#include "support/MessageLoop.h"
#include "support/TemporaryFolder.h"

#if JUCE_LINUX

using testing_support::pumpUntil;

namespace
{
struct RunningInstanceLinkTest : ::testing::Test
{
    // The GUI initialiser provides the message manager that the callback's thread check and
    // pumpUntil rely on.
    juce::ScopedJuceInitialiser_GUI gui;
    testing_support::TemporaryFolder folder;
    // The settings folder does not exist until a listener is made, so a notify sent before that
    // fails.
    const juce::String fifoPath = folder.get().getChildFile ("settings").getChildFile ("running-instance").getFullPathName();
    juce::StringArray received;

    std::unique_ptr<RunningInstanceLink> listen()
    {
        return std::make_unique<RunningInstanceLink> (fifoPath, [this] (const juce::String& line)
        {
            EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
            received.add (line);
        });
    }

    // /proc files report a size of 0, so they are read as streams.
    static juce::String readProcFile (const juce::File& file)
    {
        std::ifstream stream (file.getFullPathName().toStdString());
        return juce::String (std::string (std::istreambuf_iterator<char> (stream), {}));
    }

    // The kernel's count of times the thread of this process named `name` went to sleep.
    static juce::int64 sleepsOfThreadNamed (const juce::String& name)
    {
        // Each entry of /proc/self/task is one thread of this process. Its comm file holds the
        // thread's name followed by a newline, hence the trim.
        for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        {
            if (readProcFile (task.getChildFile ("comm")).trim() != name)
                continue;

            for (const auto& line : juce::StringArray::fromLines (readProcFile (task.getChildFile ("status"))))
                if (line.startsWith ("voluntary_ctxt_switches:"))
                    return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
        }

        return -1;
    }
};
} // namespace

TEST_F (RunningInstanceLinkTest, EachSecondStartArrivesAsOneLineOnTheMessageThread)
{
    auto link = listen();

    EXPECT_TRUE (RunningInstanceLink::notifyRunningInstance (fifoPath, "--first"));
    // Line breaks are removed, not replaced: two, \r\n, lines arrives as twolines.
    EXPECT_TRUE (RunningInstanceLink::notifyRunningInstance (fifoPath, "two\r\nlines folded"));
    // A line of 10000 characters must still arrive whole, as one line.
    EXPECT_TRUE (RunningInstanceLink::notifyRunningInstance (fifoPath, juce::String::repeatedString ("long ", 2000)));

    ASSERT_TRUE (pumpUntil ([&] { return received.size() == 3; }));
    EXPECT_EQ (received[0], "--first");
    EXPECT_EQ (received[1], "twolines folded");
    EXPECT_EQ (received[2], juce::String::repeatedString ("long ", 2000));
}

TEST_F (RunningInstanceLinkTest, NobodyTakesTheLineWithoutARunningInstance)
{
    EXPECT_FALSE (RunningInstanceLink::notifyRunningInstance (fifoPath, "no folder yet"));

    // A listener made and destroyed at once leaves no reader behind, so notifying fails again.
    listen().reset();
    EXPECT_FALSE (RunningInstanceLink::notifyRunningInstance (fifoPath, "the instance has ended"));

    // A plain file where the FIFO belongs is neither listened on nor written to.
    const juce::File fifoFile (fifoPath);
    ASSERT_TRUE (fifoFile.deleteFile());
    ASSERT_TRUE (fifoFile.replaceWithText ("kept"));
    auto link = listen();
    EXPECT_FALSE (RunningInstanceLink::notifyRunningInstance (fifoPath, "into a file"));
    EXPECT_EQ (fifoFile.loadFileAsString(), "kept");
}

TEST_F (RunningInstanceLinkTest, TheListenerSleepsUntilALineComesAndEndsAtOnce)
{
    auto link = listen();
    ASSERT_TRUE (RunningInstanceLink::notifyRunningInstance (fifoPath, "wake"));
    ASSERT_TRUE (pumpUntil ([&] { return received.size() == 1; }));

    const auto sleepsBefore = sleepsOfThreadNamed ("InstanceLink");
    ASSERT_GE (sleepsBefore, 0);
    juce::Thread::sleep (500);
    // At most one sleep is allowed in half a second. A listener that wakes on a timeout would
    // count more.
    EXPECT_LE (sleepsOfThreadNamed ("InstanceLink") - sleepsBefore, 1) << "the idle listener keeps waking up";

    const auto start = juce::Time::getMillisecondCounterHiRes();
    // Destroying the link must end its thread in under 100 ms, so the listener's wait has to be
    // interrupted rather than left to run out.
    link.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 100.0);
}

#endif
