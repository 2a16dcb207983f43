// A Cloud FILELIST reply, read for every device and for one device's own files.
#include "fuzz/support/FuzzTarget.h"
#include "cloud/CloudFileRecord.h"
#include "fuzz/support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto text = FuzzEnvironment::textOf (data, size);
    const auto records = CloudFileRecord::parseFileList (text);

    if (records && ! records->isEmpty())
        CloudFileRecord::parseFileList (text, records->getFirst()->deviceId);

    return 0;
}
