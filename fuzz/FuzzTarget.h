#pragma once

#include <cstddef>
#include <cstdint>

// The entry point every fuzz target defines: libFuzzer calls it with each input it tries, the
// replay driver (ReplayMain.cpp) with each file of a corpus. It returns 0; anything that goes
// wrong with an input (a crash, a sanitizer report, an exception that escapes, a failed
// FUZZ_CHECK) ends the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Stops the process when a property that must hold for every input does not: libFuzzer and the
// replay driver both report the input that broke it.
#define FUZZ_CHECK(condition)                                          \
  do {                                                                 \
    if (!(condition)) FuzzCheckFailed(#condition, __FILE__, __LINE__); \
  } while (false)

[[noreturn]] void FuzzCheckFailed(const char* condition, const char* file, int line);
