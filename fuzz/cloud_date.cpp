// The date of a Cloud file, as it is read and shown.
#include "fuzz/support/FuzzTarget.h"
#include "cloud/CloudProtocol.h"
#include "fuzz/support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto text = FuzzEnvironment::textOf (data, size);
    parseCloudDate (text);
    formatCloudDate (text);
    return 0;
}
