// Every reader of a module reply, on any bytes that arrive at a MIDI input.
#include "fuzz/support/FuzzTarget.h"
#include "device/protocol/SysExReply.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto reply = SysExReply::fromBytes (data, (int) size);

    // fromBytes gives no reply for bytes it rejects, so the readers only ever see bytes it
    // accepted as a reply.
    if (! reply)
        return 0;

    // Every reader runs on the same reply whatever its code, so each must cope with a body shaped
    // for another reader; the results are discarded.
    reply->getCode();
    reply->readCurrentDsp();
    reply->readGlobal();
    reply->readCurrentPreset();
    reply->readWideText();
    reply->readResultText();
    reply->readLastSoundIndex();
    reply->readSoundInfo();
    reply->readCurrentSound();
    reply->readParameterRange();
    reply->readParameterInfo();
    reply->readParameterValue();
    reply->readLastParameterPosition();
    reply->readFileCommand();

    // Start offsets run from one before the data to one past its end; with size 0 they are -1, 0
    // and 1.
    for (int start = -1; start <= (int) size + 1; ++start)
        reply->readZeroTerminatedText (start);

    return 0;
}
