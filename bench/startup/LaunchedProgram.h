#pragma once

#include <string>
#include <sys/types.h>

/** A program started for one measurement: its output goes nowhere, its HOME is the given folder
    (so that the editor's settings of earlier launches are the only ones it sees), and it is asked
    to quit with SIGINT, as a user's Ctrl-C would.

    The editor lets one copy run per machine through a lock file in /var/tmp. Where the process may
    (as root), it gets a private /var/tmp inside the home folder, so that measuring neither waits for
    nor stops a copy that someone else runs at the same time. */
class LaunchedProgram
{
public:
    LaunchedProgram (const std::string& executable, const std::string& homeFolder);
    ~LaunchedProgram();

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
};
