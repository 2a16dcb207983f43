// Messages from the module through the editor's MIDI input and reply handler, in every session
// state, between the simulated module's own replies, ticks and user actions. A message is either
// any bytes (the frame test decides) or data bytes in the module's frame, which reach the handler.
#include "fuzz/support/FuzzTarget.h"
#include "fuzz/support/FuzzSession.h"

namespace
{
FuzzSession::Bytes makeMessage (FuzzedDataProvider& input)
{
    const auto raw = input.ConsumeBool();
    const auto bytes = input.ConsumeBytes<juce::uint8> (input.ConsumeIntegralInRange<size_t> (0, 80));

    if (raw)
        return bytes.empty() ? FuzzSession::Bytes { 0xf0, 0xf7 } : bytes;

    return FuzzSession::framed (bytes);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSession::playOne (data, size, makeMessage);
    return 0;
}
