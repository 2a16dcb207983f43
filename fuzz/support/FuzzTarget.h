#pragma once

#include <cstddef>
#include <cstdint>

// The entry points libFuzzer calls; each fuzz/<name>.cpp defines the first, GUI targets the second.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
