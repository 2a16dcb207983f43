// An update server's answer: the version text check, and the comparison with the running version
// and with other texts.
#include "fuzz/support/FuzzTarget.h"
#include "cloud/AsyncCheckUpdate.h"
#include "fuzz/support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto text = FuzzEnvironment::textOf (data, size);
    const auto firstHalf = text.substring (0, text.length() / 2), secondHalf = text.substring (text.length() / 2);

    if (AsyncCheckUpdate::isVersionText (text))
        AsyncCheckUpdate::isNewer (text.trim(), JUCE_APPLICATION_VERSION_STRING);

    AsyncCheckUpdate::isNewer (firstHalf, secondHalf);
    AsyncCheckUpdate::isNewer (secondHalf, firstHalf);
    return 0;
}
