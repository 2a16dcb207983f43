#include <gtest/gtest.h>

#include "app/UserMutexLock.h"

#if JUCE_WINDOWS

namespace
{
// Each editor takes its user's lock; a second start of that user finds it taken, and once the first
// editor has ended a start takes it again.
TEST (UserMutexLock, OneHolderForEachUserAndFreeAgainOnceReleased)
{
    const auto application = "QuorixEditorTest" + juce::String (juce::Random::getSystemRandom().nextInt64());

    auto first = std::make_unique<UserMutexLock> (application);
    ASSERT_EQ (first->getState(), UserMutexLock::State::held) << first->getProblem();
    EXPECT_TRUE (first->getName().startsWith ("Global\\" + application + "-"));
    EXPECT_TRUE (first->getName().endsWith (juce::SystemStats::getLogonName().replaceCharacter ('\\', '/')));

    EXPECT_EQ (UserMutexLock (application).getState(), UserMutexLock::State::heldByAnother);

    first.reset();
    EXPECT_EQ (UserMutexLock (application).getState(), UserMutexLock::State::held);
}
} // namespace

#endif
