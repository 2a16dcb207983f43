// Starts the real executable under the test's X display and watches it from outside, as a user would.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <juce_core/juce_core.h>

#include "app/InstanceLock.h"
#include "cloud/CloudProtocol.h"
#include "tests/support/CaseName.h"
#include "tests/support/TemporaryFolder.h"

// Last: Xlib defines None, a name the program's own headers use.
#include <X11/Xlib.h>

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

/** The user's single-instance lock: a second editor started while it is held hands its command line
    to the running one and quits at once, without a window of its own. */
const juce::File instanceLockFolder = InstanceLock::defaultFolder ("QuorixEditor");

const char* const anotherEditorRuns =
    "Another QuorixEditor of this user is running and holds the single-instance lock (/tmp/QuorixEditor-<uid>): "
    "an editor started by this test only hands over to it and quits. Close the other editor, or wait for another "
    "test run to finish, and run again.";

/** Whether no other editor holds the lock, waiting a while for one that is quitting; the probe lets go at once. */
bool noOtherEditorRuns()
{
    return waitFor ([] { return InstanceLock (instanceLockFolder).getState() == InstanceLock::State::held; }, 20000);
}

/** A network of the editor's own, made in the child between fork and exec (system calls only), in
    which the maker's web server is a listener on 127.0.0.1 that takes connections and never
    answers: every request the editor sends hangs until its own time-out, and none leaves the
    machine. Needs the right to make network and mount namespaces (root). */
class SilentMakerServer
{
public:
    SilentMakerServer()
    {
        const juce::URL server (makerWebServer);
        port = server.getScheme() == "https" ? 443 : 80;
        hostsFile.replaceWithText ("127.0.0.1 localhost\n127.0.0.1 " + server.getDomain() + "\n");
        hostsPath = hostsFile.getFullPathName().toStdString();
    }

    ~SilentMakerServer() { hostsFile.deleteFile(); }

    /** In the child: false when the namespaces cannot be made. The listener is left open for the
        program that the child becomes. */
    bool enter() const
    {
        if (unshare (CLONE_NEWNET | CLONE_NEWNS) != 0
            || mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount (hostsPath.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) != 0)
            return false;

        const auto control = socket (AF_INET, SOCK_DGRAM, 0);
        ifreq loopback {};
        std::strcpy (loopback.ifr_name, "lo");
        loopback.ifr_flags = IFF_UP | IFF_RUNNING;
        const auto up = ioctl (control, SIOCSIFFLAGS, &loopback) == 0;
        close (control);

        const auto listener = socket (AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons ((uint16_t) port);
        address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);

        return up && bind (listener, (sockaddr*) &address, sizeof (address)) == 0 && listen (listener, 16) == 0;
    }

    /** Whether this machine lets a test make them. */
    bool canBeMade() const
    {
        const auto probe = fork();

        if (probe == 0)
            _exit (enter() ? 0 : 1);

        int status = 1;
        waitpid (probe, &status, 0);
        return WIFEXITED (status) && WEXITSTATUS (status) == 0;
    }

    /** Whether the process has a connection open to the silent server, waiting for its answer. */
    bool isHeldBy (pid_t pid) const
    {
        // The table of the process's own network; the remote address is the fourth field's port.
        const auto rows = juce::StringArray::fromLines (juce::File ("/proc/" + juce::String (pid) + "/net/tcp").loadFileAsString());
        const auto remote = ":" + juce::String::toHexString (port).toUpperCase().paddedLeft ('0', 4);

        for (const auto& row : rows)
        {
            auto fields = juce::StringArray::fromTokens (row, " ", {});
            fields.removeEmptyStrings();

            if (fields.size() > 3 && fields[2].endsWith (remote) && fields[3] == "01")
                return true;
        }

        return false;
    }

private:
    juce::TemporaryFile hostsTemp { ".hosts" };
    juce::File hostsFile { hostsTemp.getFile() };
    std::string hostsPath;
    int port = 443;
};

/** The ordinary user nobody, for a test run as root: a home folder of its own, the right to open
    windows on the test's display while it lives, and the environment the editor gets. */
class OrdinaryUser
{
public:
    static constexpr uid_t id = 65534;

    OrdinaryUser (Display* displayToOpen, mode_t homeMode)
        : display (displayToOpen)
    {
        const auto homePath = home.get().getFullPathName();
        made = chown (homePath.toRawUTF8(), id, id) == 0 && chmod (homePath.toRawUTF8(), homeMode) == 0;

        for (auto** variable = environ; *variable != nullptr; ++variable)
            if (! juce::String (*variable).startsWith ("HOME=") && ! juce::String (*variable).startsWith ("XAUTHORITY="))
                variables.emplace_back (*variable);

        variables.push_back ("HOME=" + homePath.toStdString());

        for (auto& variable : variables)
            environment.push_back (variable.data());
        environment.push_back (nullptr);

        allowOnDisplay (XAddHost);
    }

    ~OrdinaryUser()
    {
        allowOnDisplay (XRemoveHost);

        if (! lockFolderExisted)
            lockFolder.deleteRecursively();
    }

    /** Whether the test could set the user up: only root can. */
    bool wasMade() const noexcept { return made; }

    /** In the child, between fork and exec (system calls only): becomes the user. */
    bool enter() const
    {
        return setgroups (0, nullptr) == 0 && setresgid (id, id, id) == 0 && setresuid (id, id, id) == 0;
    }

    char* const* getEnvironment() const noexcept { return environment.data(); }

    /** The user's single-instance lock folder; removed at the end unless it was there before. */
    const juce::File& getLockFolder() const noexcept { return lockFolder; }

private:
    /** The display's own test of the connecting process's user, beside the cookie nobody cannot read. */
    void allowOnDisplay (int (*change) (Display*, XHostAddress*)) const
    {
        XServerInterpretedAddress user { 9, 6, const_cast<char*> ("localuser"), const_cast<char*> ("nobody") };
        XHostAddress host { FamilyServerInterpreted, sizeof (user), reinterpret_cast<char*> (&user) };
        change (display, &host);
        XSync (display, False);
    }

    Display* display;
    testing_support::TemporaryFolder home;
    const juce::File lockFolder { "/tmp/QuorixEditor-" + juce::String ((int) id) };
    const bool lockFolderExisted = lockFolder.exists();
    bool made = false;
    std::vector<std::string> variables;
    std::vector<char*> environment;
};

/** A started copy of the editor: its pid, and its exit code once it ended. */
class EditorProcess
{
public:
    explicit EditorProcess (const OrdinaryUser& user)
    {
        pid = fork();
        if (pid == 0)
        {
            if (! user.enter())
                _exit (126);

            execle (QUORIX_APP_EXECUTABLE, QUORIX_APP_EXECUTABLE, (char*) nullptr, user.getEnvironment());
            _exit (127);
        }
    }

    /** With a silent server given, the editor runs in that network of its own. */
    explicit EditorProcess (const SilentMakerServer* silentServer = nullptr)
    {
        pid = fork();
        if (pid == 0)
        {
            if (silentServer != nullptr && ! silentServer->enter())
                _exit (126);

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

/** The framework's machine-wide lock file, as a start of another user left it; put back as it was at the end. */
class FrameworkLockFile
{
public:
    FrameworkLockFile (uid_t owner, mode_t mode)
    {
        // One that was not there stays, as the framework makes it: root's, mode 0644.
        if (stat (path.toRawUTF8(), &original) != 0)
            original.st_mode = 0644;

        ready = file.create() && chown (path.toRawUTF8(), owner, owner) == 0 && chmod (path.toRawUTF8(), mode) == 0;
    }

    // Never deleted: an editor of another build may hold a lock on it, which a new file would not carry.
    ~FrameworkLockFile()
    {
        if (chown (path.toRawUTF8(), original.st_uid, original.st_gid) != 0 || chmod (path.toRawUTF8(), original.st_mode & 07777) != 0)
            ADD_FAILURE() << "could not put back " << path;
    }

    bool isReady() const noexcept { return ready; }

private:
    const juce::File file { juce::File (juce::File ("/var/tmp").isDirectory() ? "/var/tmp" : "/tmp").getChildFile ("juceAppLock_QuorixEditor") };
    const juce::String path = file.getFullPathName();
    struct stat original {};
    bool ready = false;
};

struct OrdinaryUserCase
{
    const char* name;
    mode_t homeMode;
    mode_t frameworkLockFileMode; // root's file
};

void PrintTo (const OrdinaryUserCase& c, std::ostream* os)
{
    *os << c.name;
}

class AppAsOrdinaryUser : public AppExecutable, public ::testing::WithParamInterface<OrdinaryUserCase> {};

// However the system around it is set up, a user's second start gives no second editor on the same
// module and is seen by the running one.
TEST_P (AppAsOrdinaryUser, SecondStartLeavesOneEditorThatShowsIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to run the editors as another user";

    FrameworkLockFile frameworkLock (0, GetParam().frameworkLockFileMode);
    ASSERT_TRUE (frameworkLock.isReady());
    OrdinaryUser nobody (display, GetParam().homeMode);
    ASSERT_TRUE (nobody.wasMade());

    EditorProcess editor (nobody);
    const auto mainWindow = findMainWindow();
    ASSERT_TRUE (mainWindow.isNotEmpty()) << noWindow (editor);

    EditorProcess second (nobody);
    EXPECT_EQ (second.waitForExit (10000), 0) << "the second start handed over and ended";
    EXPECT_EQ (windowsNamed ("QuorixEditor").joinIntoString (" "), mainWindow) << "one editor's window";
    EXPECT_TRUE (waitFor ([] { return windowsNamed ("Zel Quorix Editor").size() == 1; }, 5000))
        << "the running editor shows the second start";
    EXPECT_FALSE (editor.exited());

    editor.interrupt();
    EXPECT_EQ (editor.waitForExit (10000), 0);
}

INSTANTIATE_TEST_SUITE_P (AppAsNobody, AppAsOrdinaryUser, ::testing::Values (
    // A start through sudo left the framework's lock file root's: nobody cannot open it.
    OrdinaryUserCase { "FrameworkLockFileOfAnotherUser", 0700, 0644 },
    // The framework's lock works, but nothing can be made in the home folder.
    OrdinaryUserCase { "ReadOnlyHome", 0500, 0666 }),
    CaseName());

// A lock folder that another user made first is not trusted: with no editor running, the start
// still says why it cannot tell and ends, without a window of its own.
TEST_F (AppExecutable, AStartWhoseLockFolderIsAnotherUsersSaysSoAndEnds)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to run the editor as another user";

    OrdinaryUser nobody (display, 0700);
    ASSERT_TRUE (nobody.wasMade());
    ASSERT_EQ (mkdir (nobody.getLockFolder().getFullPathName().toRawUTF8(), 0700), 0) << "root's, in nobody's place";

    EditorProcess editor (nobody);
    juce::StringArray message;
    ASSERT_TRUE (waitFor ([&] { return (message = windowsNamed ("Zel Quorix Editor")).size() == 1; }, 10000))
        << "a message says why";
    EXPECT_TRUE (windowsNamed ("QuorixEditor").isEmpty()) << "no editor";

    for (int attempt = 0; attempt < 50 && ! editor.exited(); ++attempt)
    {
        requestClose ((unsigned long) message[0].getLargeIntValue());
        waitFor ([&] { return editor.exited(); }, 200);
    }

    EXPECT_EQ (editor.waitForExit (0), 1) << "ends with a failure once the message is closed";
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

/** Whether the window still exists on the display. */
bool windowExists (Display* display, unsigned long window)
{
    const auto previousHandler = XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    XWindowAttributes attributes {};
    const auto exists = XGetWindowAttributes (display, (Window) window, &attributes) != 0;
    XSetErrorHandler (previousHandler);
    return exists;
}

// The editor's update check asks the maker's server at start-up; here that server takes the
// connection and never answers. Closing the window must still end the process at once (the request's
// worker is left inside the network library), and so free the single-instance lock: an editor
// started as soon as the window has gone opens its own window instead of handing over to one that
// is going away and quitting without a word.
TEST_F (AppExecutable, QuitsAtOnceWhileARequestHangsAndAStartRightAfterOpens)
{
    SilentMakerServer silentServer;

    if (! silentServer.canBeMade())
        GTEST_SKIP() << "needs the right to make network and mount namespaces (root)";

    EditorProcess editor (&silentServer);
    ASSERT_TRUE (waitFor ([&] { return silentServer.isHeldBy (editor.id()); }, 10000))
        << "the update check's request waits for the silent server";
    const auto window = findMainWindow();
    ASSERT_TRUE (window.isNotEmpty()) << noWindow (editor);

    // Asked again until seen: a request in the first frames after the window maps goes unseen.
    const auto windowId = (unsigned long) window.getLargeIntValue();

    for (int attempt = 0; attempt < 50 && windowExists (display, windowId); ++attempt)
    {
        requestClose (windowId);
        waitFor ([&] { return ! windowExists (display, windowId); }, 200);
    }

    ASSERT_FALSE (windowExists (display, windowId));
    EditorProcess next (&silentServer);

    // Its request's worker, still inside the network library for seconds, does not keep it.
    EXPECT_EQ (editor.waitForExit (3000), 0) << "the editor ended within 3 s of its window closing, with exit code 0";
    const auto nextWindow = findMainWindow();
    EXPECT_TRUE (nextWindow.isNotEmpty()) << "the start right after the close opened its window";

    next.interrupt();
    EXPECT_EQ (next.waitForExit (10000), 0);
}

struct Finished
{
    int exitCode = -1; // 128 + the signal that ended it; -1 when it could not be started
    juce::String standardError;
};

/** Runs the editor with this environment (DISPLAY changed as given, the rest inherited) until it ends. */
Finished runEditorWithDisplay (const char* display)
{
    std::vector<std::string> variables;

    for (auto** variable = environ; *variable != nullptr; ++variable)
        if (! juce::String (*variable).startsWith ("DISPLAY="))
            variables.emplace_back (*variable);

    if (display != nullptr)
        variables.push_back (std::string ("DISPLAY=") + display);

    std::vector<char*> environment;
    for (auto& variable : variables)
        environment.push_back (variable.data());
    environment.push_back (nullptr);

    int errorPipe[2];
    if (pipe (errorPipe) != 0)
        return {};

    const auto pid = fork();
    if (pid == 0)
    {
        dup2 (errorPipe[1], STDERR_FILENO);
        close (errorPipe[0]);
        execle (QUORIX_APP_EXECUTABLE, QUORIX_APP_EXECUTABLE, (char*) nullptr, environment.data());
        _exit (127);
    }

    close (errorPipe[1]);
    Finished finished;
    char buffer[512];

    // The editor's stderr ends when it does: a hang is caught by the test's own time limit.
    for (ssize_t count; (count = read (errorPipe[0], buffer, sizeof (buffer))) > 0;)
        finished.standardError += juce::String::fromUTF8 (buffer, (int) count);

    close (errorPipe[0]);
    int status = 0;
    waitpid (pid, &status, 0);
    finished.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    return finished;
}

struct NoDisplayCase
{
    const char* name;
    const char* display;   // nullptr: unset
    int displayNumber;     // the local display the editor then tries
};

void PrintTo (const NoDisplayCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoGraphicalSession : public ::testing::TestWithParam<NoDisplayCase> {};

// Started outside a graphical session, the editor says so and fails instead of crashing.
TEST_P (NoGraphicalSession, TheEditorSaysItNeedsOneAndFails)
{
    if (juce::String (QUORIX_APP_EXECUTABLE).isEmpty())
        GTEST_SKIP() << "needs the app";

    // Without DISPLAY the framework tries the first local display.
    const auto number = juce::String (GetParam().displayNumber);
    if (juce::File ("/tmp/.X11-unix/X" + number).exists())
        GTEST_SKIP() << "an X server runs on display :" << number << ", which this editor would open";

    ASSERT_TRUE (noOtherEditorRuns()) << anotherEditorRuns;

    const auto finished = runEditorWithDisplay (GetParam().display);

    EXPECT_NE (finished.exitCode, 0);
    EXPECT_LT (finished.exitCode, 128) << "ended by a signal";
    EXPECT_TRUE (finished.standardError.contains ("QuorixEditor needs a graphical session")) << finished.standardError;
}

INSTANTIATE_TEST_SUITE_P (AppWithoutDisplay, NoGraphicalSession, ::testing::Values (
    NoDisplayCase { "DisplayUnset", nullptr, 0 },
    NoDisplayCase { "DisplayWithNoServer", ":4093", 4093 }),
    CaseName());
} // namespace
