// A program downloaded from the Cloud: its document, and each value as the byte that would be sent.
#include "fuzz/support/FuzzTarget.h"
#include "device/pages/ProgramXml.h"
#include "fuzz/support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto program = ProgramXml::read (FuzzEnvironment::textOf (data, size));

    if (! program)
        return 0;

    for (const auto& entry : program->entries)
        if (entry.value)
            for (const auto maxValue : { -1, 0, 1, 127, 16383 })
                ProgramXml::dataByteFor (*entry.value, maxValue);

    return 0;
}
