// The JSON design of the command-line tool on arbitrary bytes: reading gives a design or a
// bounded list of errors, never an exception.
#include <string>

#include "FuzzTarget.h"
#include "designfile/DesignReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LTDesign design;
  const LTDesignErrors errors =
      ReadDesign(std::string(reinterpret_cast<const char*>(data), size), design);
  FUZZ_CHECK(errors.size() <= kDesignMaxErrors);
  return 0;
}
