#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>

/** A program started for one measurement: its output goes nowhere (or, for a program that takes
    commands, its standard input and output are pipes to this one), its HOME is the given folder
    (so that the editor's settings of earlier launches are the only ones it sees), and it is asked
    to quit with SIGINT, as a user's Ctrl-C would.

    The editor lets one copy run per machine through a lock file in /var/tmp. Where the process may
    (as root), it gets a private /var/tmp inside the home folder, so that measuring neither waits for
    nor stops a copy that someone else runs at the same time. */
class LaunchedProgram
{
public:
    enum class Commands { none, lineByLine };

    LaunchedProgram (const std::string& executable, const std::string& homeFolder, Commands commands = Commands::none);
    ~LaunchedProgram();

    /** With Commands::lineByLine: writes one line to its standard input. */
    bool sendLine (const std::string& line);
    /** With Commands::lineByLine: the next line of its standard output, or nothing at the deadline or its end. */
    std::optional<std::string> readLine (std::chrono::steady_clock::time_point deadline);

    bool isRunning();
    /** CPU time of all its threads so far, in seconds. */
    double cpuSeconds() const;
    /** Its resident memory in MB. */
    double residentMegabytes() const;
    /** SIGINT, then SIGKILL after timeoutSeconds; true when it ended by itself. */
    bool quit (double timeoutSeconds);

private:
    pid_t pid = -1;
    bool ended = false;
    int toProgram = -1, fromProgram = -1;
    std::string received;
};
