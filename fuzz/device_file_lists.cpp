// The module's answers about its drive (file lists, device texts, progress and outcomes) after the
// user asked for a list, shown in the file explorer, and a listed file chosen.
#include "fuzz/support/FuzzTarget.h"
#include "fuzz/support/FuzzSession.h"
#include "device/protocol/SysExReply.h"

namespace
{
/** A file command reply: flag, sub-command, argument, then a text that may lack its closing 00. */
FuzzSession::Bytes makeFileCommandReply (FuzzedDataProvider& input)
{
    std::vector<juce::uint8> data { (juce::uint8) SysExReply::Code::fileCommand };

    for (int field = 0; field < 3; ++field)
        data.push_back (input.ConsumeIntegral<juce::uint8>());

    const auto text = input.ConsumeBytes<juce::uint8> (input.ConsumeIntegralInRange<size_t> (0, 40));
    data.insert (data.end(), text.begin(), text.end());

    if (input.ConsumeBool())
        data.push_back (0);

    return FuzzSession::framed (data);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSession::playOne (data, size, makeFileCommandReply);
    return 0;
}
