/*
 * Prints a failed FUZZ_CHECK's file, line and condition to stderr, then aborts the process.
 */
#include <cstdio>
#include <cstdlib>

#include "FuzzTarget.h"

void FuzzCheckFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
  // Must not return, since the header declares it [[noreturn]].
  std::abort();
}
