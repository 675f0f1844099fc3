// A project file as the program opens it: the text object form (plain or compressed) loaded by
// the memory engine into the project database of the program's factory. Loading must end with a
// result for every input, never an exception. A project that loads must save, and what it saves
// must load again and save to the same bytes.
#include <memory>
#include <string>
#include <string_view>

#include "FuzzTarget.h"
#include "design/model/ProgramFactory.h"
#include "objectstore/MemDbEngine.h"
#include "platform/MemoryStream.h"

namespace {

// The program's schema, built once per process; each input gets an engine of its own.
CTFactory& Factory() {
  static CTFactory factory;
  return factory;
}

std::unique_ptr<CTMemDbEngine> NewProject() {
  return std::make_unique<CTMemDbEngine>(Factory(), "QRN_Solvo_Project", std::string(), false,
                                         CTFactory::kProject);
}

std::string Saved(CTMemDbEngine& engine) {
  CTMemoryStream out;
  engine.SaveToStream(out);
  return out.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CTMemoryStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto project = NewProject();
  const LTDbIoResult result = project->Load(stream);
  FUZZ_CHECK(result.status == LTDbIoResult::kOk || result.status == LTDbIoResult::kInvalid);
  if (!result) return 0;

  const std::string saved = Saved(*project);
  CTMemoryStream again(saved);
  const auto reloaded = NewProject();
  FUZZ_CHECK(reloaded->Load(again).IsOk());
  FUZZ_CHECK(Saved(*reloaded) == saved);
  return 0;
}
