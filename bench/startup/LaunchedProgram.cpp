/*
 * Starts a program with fork and execl, with its standard streams going to /dev/null or, for
 * lineByLine, to two pipes, and lets the parent talk to it, watch it and stop it. The constructor
 * keeps the child's pid and the parent's pipe ends, which sendLine and readLine use. readLine
 * keeps any bytes after the last newline in received for its next call. isRunning reaps the child
 * and latches ended, which quit and the destructor rely on. cpuSeconds and residentMegabytes read
 * the child's /proc files and give 0 when the expected field is absent.
 */
#include "LaunchedProgram.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
// Puts the child in its own mount namespace and makes every mount private, so that the bind of
// homeFolder/var-tmp over /var/tmp stays out of the host's mounts. The private remount must come
// between unshare and the bind. Any failure is silent, and the child then shares the host's
// /var/tmp.
void usePrivateLockFolder (const std::string& homeFolder)
{
    const auto lockFolder = homeFolder + "/var-tmp";
    std::error_code ignored;
    std::filesystem::create_directories (lockFolder, ignored);

    if (unshare (CLONE_NEWNS) == 0 && mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
        mount (lockFolder.c_str(), "/var/tmp", nullptr, MS_BIND, nullptr);
}
} // namespace

LaunchedProgram::LaunchedProgram (const std::string& executable, const std::string& homeFolder, Commands commands)
{
    int input[2] = { -1, -1 }, output[2] = { -1, -1 };

    // On failure pid stays -1, so isRunning reports false and quit returns true at once.
    if (commands == Commands::lineByLine && (pipe (input) != 0 || pipe (output) != 0))
        return;

    pid = fork();

    if (pid == 0)
    {
        const auto devNull = open ("/dev/null", O_RDWR);
        // With Commands::none both pipe arrays hold -1, so stdin and stdout go to /dev/null;
        // stderr always does.
        dup2 (input[0] >= 0 ? input[0] : devNull, STDIN_FILENO);
        dup2 (output[1] >= 0 ? output[1] : devNull, STDOUT_FILENO);
        dup2 (devNull, STDERR_FILENO);

        // Only the duplicated descriptors stay open in the child, so it sees end of input once the
        // parent closes toProgram.
        for (const auto fd : { input[0], input[1], output[0], output[1] })
            if (fd >= 0)
                close (fd);

        setenv ("HOME", homeFolder.c_str(), 1);
        usePrivateLockFolder (homeFolder);
        execl (executable.c_str(), executable.c_str(), static_cast<char*> (nullptr));
        // _exit skips the atexit handlers and stdio buffers copied from the parent; 127 marks a
        // failed exec.
        _exit (127);
    }

    if (commands == Commands::lineByLine)
    {
        // Without closing its copy of the write end, the parent's read would never see end of file
        // after the child exits.
        close (input[0]);
        close (output[1]);
        toProgram = input[1];
        fromProgram = output[0];
    }
}

LaunchedProgram::~LaunchedProgram()
{
    quit (10.0);

    for (const auto fd : { toProgram, fromProgram })
        if (fd >= 0)
            close (fd);
}

bool LaunchedProgram::sendLine (const std::string& line)
{
    const auto text = line + "\n";
    return toProgram >= 0 && write (toProgram, text.data(), text.size()) == (ssize_t) text.size();
}

std::optional<std::string> LaunchedProgram::readLine (std::chrono::steady_clock::time_point deadline)
{
    using namespace std::chrono;

    // For example, received "ready\ntab" gives "ready" and keeps "tab" for the next call.
    while (fromProgram >= 0)
    {
        if (const auto end = received.find ('\n'); end != std::string::npos)
        {
            auto line = received.substr (0, end);
            received.erase (0, end + 1);
            return line;
        }

        // Less than 1 ms left rounds down to 0 and counts as the deadline.
        const auto left = duration_cast<milliseconds> (deadline - steady_clock::now()).count();

        if (left <= 0)
            return std::nullopt;

        pollfd fd { fromProgram, POLLIN, 0 };

        // A timeout or an interrupted poll goes back to check the deadline again.
        if (poll (&fd, 1, (int) left) <= 0)
            continue;

        char buffer[256];
        const auto count = read (fromProgram, buffer, sizeof buffer);

        // 0 is end of file: the child closed its output, and a partial line stays in received.
        if (count <= 0)
            return std::nullopt;

        received.append (buffer, (size_t) count);
    }

    return std::nullopt;
}

bool LaunchedProgram::isRunning()
{
    // After the child has been reaped, its pid is not passed to waitpid again.
    if (pid <= 0 || ended)
        return false;

    int status = 0;

    if (waitpid (pid, &status, WNOHANG) == pid)
        ended = true;

    return ! ended;
}

double LaunchedProgram::cpuSeconds() const
{
    std::ifstream stat ("/proc/" + std::to_string (pid) + "/stat");
    std::string text;
    std::getline (stat, text);

    // The command name may hold blanks; the fields we want follow its closing parenthesis:
    // state is field 3, utime field 14 and stime field 15.
    const auto afterName = text.rfind (')');

    if (afterName == std::string::npos)
        return 0.0;

    // The + 2 skips ") ", so the first token read is field 3.
    std::istringstream fields (text.substr (afterName + 2));
    std::string field;
    unsigned long long userTicks = 0, systemTicks = 0;

    for (int number = 3; number <= 15 && fields >> field; ++number)
    {
        if (number == 14)
            userTicks = std::stoull (field);
        else if (number == 15)
            systemTicks = std::stoull (field);
    }

    // For example, 250 ticks at 100 ticks per second give 2.5 s.
    return (double) (userTicks + systemTicks) / (double) sysconf (_SC_CLK_TCK);
}

double LaunchedProgram::residentMegabytes() const
{
    std::ifstream status ("/proc/" + std::to_string (pid) + "/status");

    for (std::string line; std::getline (status, line);)
        if (line.rfind ("VmRSS:", 0) == 0)
            return std::stod (line.substr (6)) / 1024.0;

    return 0.0;
}

bool LaunchedProgram::quit (double timeoutSeconds)
{
    if (! isRunning())
        return true;

    kill (pid, SIGINT);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double> (timeoutSeconds);

    while (std::chrono::steady_clock::now() < deadline)
    {
        if (! isRunning())
            return true;

        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    // The blocking waitpid reaps the killed child, so ended can be set without a further check.
    kill (pid, SIGKILL);
    waitpid (pid, nullptr, 0);
    ended = true;
    return false;
}
