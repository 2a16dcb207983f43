// Starts the real executable under the test's X display and watches it from outside, as a user would.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <X11/Xlib.h>

#include <juce_core/juce_core.h>

namespace
{
juce::String run (const juce::StringArray& arguments)
{
    juce::ChildProcess process;
    if (! process.start (arguments, juce::ChildProcess::wantStdOut))
        return {};
    return process.readAllProcessOutput().trim();
}

juce::StringArray windowsNamed (const juce::String& name)
{
    auto lines = juce::StringArray::fromLines (run ({ "xdotool", "search", "--onlyvisible", "--name", "^" + name + "$" }));
    lines.removeEmptyStrings();
    return lines;
}

bool waitFor (const std::function<bool()>& condition, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 50)
    {
        if (condition())
            return true;
        juce::Thread::sleep (50);
    }
    return condition();
}

/** The framework's machine-wide single-instance lock: a second editor started while it is held hands
    its command line to the running one and quits at once, without a window of its own. */
const juce::String instanceLockName { "juceAppLock_QuorixEditor" };

const char* const anotherEditorRuns =
    "Another QuorixEditor is running on this machine and holds the single-instance lock (juceAppLock_QuorixEditor, "
    "machine-wide): an editor started by this test only hands over to it and quits. Close the other editor, "
    "or wait for another test run to finish, and run again.";

/** Whether no other editor holds the lock, waiting a while for one that is quitting; the probe lets go at once. */
bool noOtherEditorRuns()
{
    juce::InterProcessLock probe (instanceLockName);
    return probe.enter (20000);
}

/** A started copy of the editor: its pid, and its exit code once it ended. */
class EditorProcess
{
public:
    EditorProcess()
    {
        pid = fork();
        if (pid == 0)
        {
            execl (QUORIX_APP_EXECUTABLE, QUORIX_APP_EXECUTABLE, (char*) nullptr);
            _exit (127);
        }
    }

    ~EditorProcess()
    {
        if (! exited())
        {
            kill (pid, SIGKILL);
            waitForExit (5000);
        }
    }

    bool exited()
    {
        if (exitCode >= 0)
            return true;
        int status = 0;
        if (waitpid (pid, &status, WNOHANG) == pid)
            exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
        return exitCode >= 0;
    }

    int waitForExit (int timeoutMs)
    {
        waitFor ([this] { return exited(); }, timeoutMs);
        return exitCode;
    }

    void interrupt() { kill (pid, SIGINT); }
    pid_t id() const noexcept { return pid; }

private:
    pid_t pid = -1;
    int exitCode = -1;
};

/** Sends the window manager's close request (WM_DELETE_WINDOW), as a title bar's close button does.
    The window may be gone by then (an earlier request closed it): that X error is ignored. */
void requestClose (unsigned long window)
{
    auto* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr);
    const auto previousHandler = XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) XInternAtom (display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent (display, window, False, NoEventMask, &event);
    XSync (display, False);

    XSetErrorHandler (previousHandler);
    XCloseDisplay (display);
}

class AppExecutable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (juce::String (QUORIX_APP_EXECUTABLE).isEmpty() || std::getenv ("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs the app and an X display";

        // A window manager would have created the close-request atoms before any program starts; a bare
        // Xvfb has not, and the framework only looks up atoms that exist when it starts.
        display = XOpenDisplay (nullptr);
        ASSERT_NE (display, nullptr);
        XInternAtom (display, "WM_PROTOCOLS", False);
        XInternAtom (display, "WM_DELETE_WINDOW", False);
        XSync (display, False);

        ASSERT_TRUE (noOtherEditorRuns()) << anotherEditorRuns;
    }

    void TearDown() override
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    Display* display = nullptr;

    /** The editor's top-level window: named after the app, with a 1440 x 920 client area. */
    static juce::String findMainWindow()
    {
        juce::String found;
        waitFor ([&]
        {
            for (const auto& window : windowsNamed ("QuorixEditor"))
                if (run ({ "xdotool", "getwindowgeometry", window }).contains ("Geometry: 1440x920"))
                    found = window;
            return found.isNotEmpty();
        }, 10000);
        return found;
    }

    /** What a missing main window most likely means. */
    static juce::String noWindow (EditorProcess& editor)
    {
        if (editor.exited() && editor.waitForExit (0) == 0)
            return juce::String ("the editor quit at once without a window. ") + anotherEditorRuns;

        return "the editor showed no 1440 x 920 window named QuorixEditor within 10 s";
    }
};

TEST_F (AppExecutable, OpensItsWindowAndQuitsOnSigint)
{
    EditorProcess editor;
    const auto window = findMainWindow();
    ASSERT_TRUE (window.isNotEmpty()) << noWindow (editor);

    editor.interrupt();
    EXPECT_EQ (editor.waitForExit (10000), 0);
}

/** The process that made a window, as the framework records it; 0 when the window is gone. */
long windowPid (Display* display, Window window)
{
    const auto pidAtom = XInternAtom (display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    long pid = 0;

    if (XGetWindowProperty (display, window, pidAtom, 0, 1, False, AnyPropertyType, &type, &format, &count,
                            &remaining, &data) == Success && data != nullptr)
    {
        if (count == 1 && format == 32)
            pid = *reinterpret_cast<long*> (data);

        XFree (data);
    }

    return pid;
}

TEST_F (AppExecutable, TheFirstWindowItShowsIsItsFullSizeMainWindow)
{
    // Watched from before the start: a window shown for a moment would be gone by the time a
    // search for windows runs.
    XSelectInput (display, DefaultRootWindow (display), SubstructureNotifyMask);
    XSync (display, False);
    const auto previousHandler = XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

    EditorProcess editor;
    juce::String firstShown;
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;

    while (firstShown.isEmpty() && juce::Time::getMillisecondCounter() < deadline)
    {
        if (XPending (display) == 0)
        {
            juce::Thread::sleep (2);
            continue;
        }

        XEvent event {};
        XNextEvent (display, &event);
        XWindowAttributes attributes {};

        if (event.type == MapNotify && windowPid (display, event.xmap.window) == (long) editor.id()
            && XGetWindowAttributes (display, event.xmap.window, &attributes) != 0)
            firstShown = juce::String (attributes.width) + "x" + juce::String (attributes.height);
    }

    XSetErrorHandler (previousHandler);
    EXPECT_EQ (firstShown, "1440x920") << "no placeholder window before the editor's own";

    editor.interrupt();
    EXPECT_EQ (editor.waitForExit (10000), 0);
}

TEST_F (AppExecutable, SecondStartLeavesOneWindowAndTellsTheRunningOne)
{
    EditorProcess editor;
    const auto mainWindow = findMainWindow();
    ASSERT_TRUE (mainWindow.isNotEmpty()) << noWindow (editor);

    for (int extraStart = 1; extraStart <= 2; ++extraStart)
    {
        EditorProcess second;
        EXPECT_EQ (second.waitForExit (10000), 0);
        EXPECT_EQ (findMainWindow(), mainWindow);
    }

    EXPECT_TRUE (waitFor ([] { return windowsNamed ("Zel Quorix Editor").size() == 2; }, 5000))
        << "one message box per extra start";
    EXPECT_FALSE (editor.exited());

    editor.interrupt();
    EXPECT_EQ (editor.waitForExit (10000), 0);
}

TEST_F (AppExecutable, WindowCloseRequestQuitsWithExitCodeZero)
{
    EditorProcess editor;
    const auto window = findMainWindow();
    ASSERT_TRUE (window.isNotEmpty()) << noWindow (editor);

    // A request in the first frames after the window maps goes unseen by the framework (more so on a
    // loaded machine), so the test asks again each second, as a user would click once more.
    for (int attempt = 0; attempt < 10 && ! editor.exited(); ++attempt)
    {
        juce::Thread::sleep (1000);
        requestClose ((unsigned long) window.getLargeIntValue());
    }

    EXPECT_EQ (editor.waitForExit (10000), 0);
}
} // namespace
