// Messages from the module through the editor's MIDI input and reply handler, in every session
// state, between the simulated module's own replies, ticks and user actions. A message is either
// any bytes (the frame test decides) or data bytes in the module's frame, which reach the handler.
#include "fuzz/support/FuzzTarget.h"
#include "fuzz/support/FuzzSession.h"

namespace
{
/** Whether a port could hand these bytes over: the framework's input parses a message of up to
    three bytes from its status byte, so it starts with one and has the length that byte gives. */
bool isDeliverable (const FuzzSession::Bytes& bytes)
{
    if (bytes.empty())
        return false;

    if (bytes.size() > 3 || bytes[0] >= 0xf0)
        return true;

    return bytes[0] >= 0x80 && juce::MidiMessage::getMessageLengthFromFirstByte (bytes[0]) == (int) bytes.size();
}

FuzzSession::Bytes makeMessage (FuzzedDataProvider& input)
{
    const auto raw = input.ConsumeBool();
    const auto bytes = input.ConsumeBytes<juce::uint8> (input.ConsumeIntegralInRange<size_t> (0, 80));

    if (raw)
        return isDeliverable (bytes) ? bytes : FuzzSession::Bytes { 0xf0, 0xf7 };

    return FuzzSession::framed (bytes);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSession::playOne (data, size, makeMessage);
    return 0;
}
