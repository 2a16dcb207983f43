#pragma once

#include <juce_core/juce_core.h>

#if JUCE_LINUX
 #include <linux/capability.h>
 #include <sys/syscall.h>
 #include <unistd.h>

namespace testing_support
{
/** While it lives, file permissions hold for the calling thread as they do for any user.

    A process run as root (as the tests are in CI) reads, writes and renames past them. This drops,
    for the calling thread only, the two capabilities that let it (overriding read, write and
    search permissions), and gives them back at the end; for any other user it changes nothing.
    The code under test makes its file calls on the message thread, which is the test's. */
class FilePermissionsEnforced
{
public:
    FilePermissionsEnforced()
    {
        if (syscall (SYS_capget, &header, saved) != 0)
            return;

        __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
        std::copy (std::begin (saved), std::end (saved), std::begin (lowered));
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped = syscall (SYS_capset, &header, lowered) == 0;
    }

    ~FilePermissionsEnforced()
    {
        if (dropped)
            syscall (SYS_capset, &header, saved);
    }

private:
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct saved[_LINUX_CAPABILITY_U32S_3] {};
    bool dropped = false;

    JUCE_DECLARE_NON_COPYABLE (FilePermissionsEnforced)
};
} // namespace testing_support
#endif
