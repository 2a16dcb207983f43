#include "LaunchedProgram.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
void usePrivateLockFolder (const std::string& homeFolder)
{
    const auto lockFolder = homeFolder + "/var-tmp";
    std::error_code ignored;
    std::filesystem::create_directories (lockFolder, ignored);

    if (unshare (CLONE_NEWNS) == 0 && mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
        mount (lockFolder.c_str(), "/var/tmp", nullptr, MS_BIND, nullptr);
}
} // namespace

LaunchedProgram::LaunchedProgram (const std::string& executable, const std::string& homeFolder)
{
    pid = fork();

    if (pid == 0)
    {
        const auto devNull = open ("/dev/null", O_RDWR);
        dup2 (devNull, STDIN_FILENO);
        dup2 (devNull, STDOUT_FILENO);
        dup2 (devNull, STDERR_FILENO);
        setenv ("HOME", homeFolder.c_str(), 1);
        usePrivateLockFolder (homeFolder);
        execl (executable.c_str(), executable.c_str(), static_cast<char*> (nullptr));
        _exit (127);
    }
}

LaunchedProgram::~LaunchedProgram()
{
    quit (10.0);
}

bool LaunchedProgram::isRunning()
{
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

    kill (pid, SIGKILL);
    waitpid (pid, nullptr, 0);
    ended = true;
    return false;
}
