#include "ui/widgets/WebLink.h"

#if JUCE_LINUX || JUCE_BSD
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/wait.h>
 #include <unistd.h>

namespace
{
/** Starts a program with its arguments as they are, with no shell in between, and leaves nothing
    behind: a first child starts it and ends at once, and is reaped here, so the program, orphaned,
    is the system's to reap once it ends. Returns whether it could be started. */
bool startDetached (const juce::StringArray& arguments)
{
    // Made before the fork: a child of a threaded process may only make async-signal-safe calls.
    juce::Array<char*> argv;

    for (auto& argument : arguments)
        argv.add (const_cast<char*> (argument.toRawUTF8()));

    argv.add (nullptr);
    const auto nullDevice = open ("/dev/null", O_WRONLY | O_CLOEXEC);
    const auto starter = fork();

    if (starter == 0)
    {
        const auto program = fork();

        if (program == 0)
        {
            dup2 (nullDevice, STDOUT_FILENO);
            dup2 (nullDevice, STDERR_FILENO);
            execvp (argv[0], argv.getRawDataPointer());
            _exit (127);
        }

        _exit (program > 0 ? 0 : 1);
    }

    if (nullDevice >= 0)
        close (nullDevice);

    if (starter < 0)
        return false;

    int status = 0;

    while (waitpid (starter, &status, 0) < 0)
        if (errno != EINTR)
            return false;

    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}
} // namespace
#endif

bool WebLink::isWebAddress (const juce::String& target)
{
    const auto afterScheme = target.startsWithIgnoreCase ("https://") ? target.substring (8)
                           : target.startsWithIgnoreCase ("http://")  ? target.substring (7)
                                                                       : juce::String();

    return afterScheme.initialSectionNotContaining ("/?#").isNotEmpty()
        && afterScheme.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                     "-._~:/?#[]@!$&'()*+,;=%");
}

bool WebLink::openInBrowser (const juce::String& address)
{
    if (! isWebAddress (address))
        return false;

   #if JUCE_LINUX || JUCE_BSD
    // The framework's launcher runs the address through /bin/sh, where a "$(...)" in it would
    // still be executed; xdg-open gets it as one argument with no shell in between.
    return startDetached ({ "xdg-open", address });
   #else
    return juce::URL (address).launchInDefaultBrowser();
   #endif
}
