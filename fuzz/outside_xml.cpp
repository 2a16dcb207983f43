// The checked reader of XML from outside, on raw file bytes and on received text.
#include "fuzz/support/FuzzTarget.h"
#include "base/OutsideXml.h"
#include "fuzz/support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    OutsideXml::parse (juce::MemoryBlock (data, size));
    OutsideXml::parse (FuzzEnvironment::textOf (data, size));
    return 0;
}
