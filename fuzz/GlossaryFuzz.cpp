// The translation glossary (the "GLS" form, plain or compressed behind the program's magic) on
// arbitrary bytes. A glossary that loads must write a file that loads to the same glossary.
#include <string>
#include <string_view>

#include "FuzzTarget.h"
#include "i18n/Glossary.h"
#include "platform/CompressedWrapper.h"
#include "platform/MemoryStream.h"

namespace {

std::string Written(const CTGlossary& glossary) {
  CTMemoryStream out;
  glossary.Write(out);
  return out.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool compressionSet = [] {
    CTGlossary::SetCompression(true, kCompressedMagic);  // as the program loads its glossary
    return true;
  }();
  (void)compressionSet;

  CTMemoryStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
  CTGlossary glossary;
  // Half the inputs allow empty translations, as the glossary tools do.
  const bool allowEmpty = size > 0 && (data[size - 1] & 1) != 0;
  if (!glossary.Load(stream, true, "fuzz", allowEmpty)) return 0;

  const std::string written = Written(glossary);
  CTMemoryStream again(written);
  CTGlossary reloaded;
  FUZZ_CHECK(reloaded.Load(again, true, "fuzz", true));
  FUZZ_CHECK(reloaded.TermCount() == glossary.TermCount());
  FUZZ_CHECK(Written(reloaded) == written);
  return 0;
}
