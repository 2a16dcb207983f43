/*
 * Tests of InstanceLock, which lets one process per user hold a lock at a time. On Linux the lock
 * is a folder. The tests check that the first holder makes the folder private to this user, and
 * that later locks see heldByAnother until the holder is destroyed. They also check that folders
 * not private to this user, links, plain files and folders that cannot be made are reported
 * unavailable, with a problem text that starts with the path. On Windows the lock is a named mutex
 * whose name ends with the logon name.
 */
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include "app/InstanceLock.h"
#include "tests/support/CaseName.h"
#include "tests/support/FilePermissionsEnforced.h"
#include "tests/support/TemporaryFolder.h"

#if JUCE_LINUX

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using State = InstanceLock::State;

// folder is a child of a fresh temporary folder that does not exist yet, so each test starts
// without a lock folder.
struct InstanceLockTest : ::testing::Test
{
    testing_support::TemporaryFolder parent;
    const juce::File folder = parent.get().getChildFile ("lock");
};

TEST_F (InstanceLockTest, OneHolderAtATimeInAPrivateFolderItMakes)
{
    {
        InstanceLock first (folder);
        ASSERT_EQ (first.getState(), State::held) << first.getProblem();

        struct stat info {};
        ASSERT_EQ (stat (folder.getFullPathName().toRawUTF8(), &info), 0);
        // Only the owner's permission bits may be set: 0700 once the file-type bits are masked
        // off.
        EXPECT_EQ (info.st_mode & 0777, 0700u);
        EXPECT_EQ (info.st_uid, geteuid());

        InstanceLock second (folder);
        EXPECT_EQ (second.getState(), State::heldByAnother);
        // A temporary lock is refused too while the first one lives.
        EXPECT_EQ (InstanceLock (folder).getState(), State::heldByAnother);
    }

    EXPECT_EQ (InstanceLock (folder).getState(), State::held) << "free again once its holder is gone";
}

TEST_F (InstanceLockTest, EachUserHasAFolderOfTheirOwn)
{
    // Expects the folder to sit in /tmp, named from the given app name and the effective uid, so
    // that different users never share a lock.
    EXPECT_EQ (InstanceLock::defaultFolder ("QuorixEditor").getFullPathName(),
               "/tmp/QuorixEditor-" + juce::String ((juce::uint64) geteuid()));
}

struct UnusableFolder
{
    const char* name;
    std::function<bool (const juce::File& folder)> make; // false: this machine cannot make it
    // Set for the case that depends on file permissions being honoured. The test then holds a
    // FilePermissionsEnforced for its whole run.
    bool withFilePermissions = false;
};

void PrintTo (const UnusableFolder& c, std::ostream* os)
{
    *os << c.name;
}

// Makes the folder with owner-only access and returns false if mkdir fails, including when the
// path already exists.
bool privateFolder (const juce::File& folder)
{
    return mkdir (folder.getFullPathName().toRawUTF8(), 0700) == 0;
}

// mkdir's mode is reduced by the umask, so the wanted mode is applied afterwards with chmod.
bool folderWithMode (const juce::File& folder, mode_t mode)
{
    return privateFolder (folder) && chmod (folder.getFullPathName().toRawUTF8(), mode) == 0;
}

struct InstanceLockRefused : InstanceLockTest, ::testing::WithParamInterface<UnusableFolder> {};

// A folder that is not this user's alone could be read or filled by someone else, and one that
// cannot be had tells nothing: either way no start takes it for a free lock.
TEST_P (InstanceLockRefused, NoStartTakesItAndTheProblemNamesTheFolder)
{
    if (! GetParam().make (folder))
        GTEST_SKIP() << "this machine cannot make the case (needs root)";

    std::optional<testing_support::FilePermissionsEnforced> asAnyUser;
    if (GetParam().withFilePermissions)
        asAnyUser.emplace();

    // Two starts in a row: a refused start must leave nothing behind that would let the next start
    // take the lock.
    for (int start = 0; start < 2; ++start)
    {
        InstanceLock lock (folder);
        EXPECT_EQ (lock.getState(), State::unavailable);
        EXPECT_TRUE (lock.getProblem().startsWith (folder.getFullPathName())) << lock.getProblem();
    }
}

INSTANTIATE_TEST_SUITE_P (InstanceLock, InstanceLockRefused, ::testing::Values (
    UnusableFolder { "OfAnotherUser", [] (const juce::File& f) { return privateFolder (f) && chown (f.getFullPathName().toRawUTF8(), 65534, 65534) == 0; } },
    UnusableFolder { "OpenToOthers", [] (const juce::File& f) { return folderWithMode (f, 0755); } },
    UnusableFolder { "ReachableByOthers", [] (const juce::File& f) { return folderWithMode (f, 0701); } },
    UnusableFolder { "OpenToTheGroup", [] (const juce::File& f) { return folderWithMode (f, 0770); } },
    UnusableFolder { "LinkToAPrivateFolder", [] (const juce::File& f)
    {
        const auto target = f.getSiblingFile ("elsewhere");
        return privateFolder (target) && symlink (target.getFullPathName().toRawUTF8(), f.getFullPathName().toRawUTF8()) == 0;
    } },
    UnusableFolder { "PlainFile", [] (const juce::File& f) { return f.replaceWithText ("not a folder"); } },
    UnusableFolder { "InAReadOnlyFolder", [] (const juce::File& f)
    {
        // The lock folder itself is never made here. Its parent becomes read-only, so creating the
        // lock folder fails.
        return chmod (f.getParentDirectory().getFullPathName().toRawUTF8(), 0555) == 0;
    }, true }),
    CaseName());
} // namespace

#endif

#if JUCE_WINDOWS

namespace
{
using State = InstanceLock::State;

// Each editor takes its user's lock; a second start of that user finds it taken, and once the first
// editor has ended a start takes it again.
TEST (InstanceLock, OneHolderForEachUserAndFreeAgainOnceReleased)
{
    // A random suffix keeps this test's mutex apart from any other run.
    const auto name = InstanceLock::defaultMutexName ("QuorixEditorTest" + juce::String (juce::Random::getSystemRandom().nextInt64()));
    EXPECT_TRUE (name.startsWith ("Global\\QuorixEditorTest"));
    // Backslashes in the logon name are expected to appear as slashes in the mutex name.
    EXPECT_TRUE (name.endsWith ("-" + juce::SystemStats::getLogonName().replaceCharacter ('\\', '/')));

    auto first = std::make_unique<InstanceLock> (name);
    ASSERT_EQ (first->getState(), State::held) << first->getProblem();
    EXPECT_EQ (InstanceLock (name).getState(), State::heldByAnother);

    // Destroying the holder frees the name for the next lock.
    first.reset();
    EXPECT_EQ (InstanceLock (name).getState(), State::held);
}
} // namespace

#endif
