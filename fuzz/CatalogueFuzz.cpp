// A catalogue as the program connects it: the bytes served as the program resource of the
// catalogue database and loaded by the resource engine into the catalogue tables of the
// program's factory (plain or compressed). Connecting must end with a result, never an
// exception.
#include <string>

#include "FuzzTarget.h"
#include "design/model/ProgramFactory.h"
#include "objectstore/ResDbEngine.h"
#include "platform/Resources.h"

namespace {

constexpr char kDatabase[] = "Device_Database";

CTFactory& Factory() {
  static CTFactory factory;
  return factory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CTResources::Register(LTResource{kDatabase, data, size});
  CTResDbEngine catalogue(Factory(), kDatabase, std::string(), true, CTFactory::kCatalogue);
  const LTDbIoResult result = catalogue.Connect(std::string(), std::string(), false);
  CTResources::Unregister(kDatabase);
  FUZZ_CHECK(result.status == LTDbIoResult::kOk || result.status == LTDbIoResult::kInvalid);
  return 0;
}
