// The text form of a settings hive on arbitrary bytes. Parsing never fails; the tree it gives
// must format to a text that parses back to the same tree (the same text again).
#include <string>
#include <string_view>

#include "FuzzTarget.h"
#include "platform/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string formatted = FormatSettingsText(ParseSettingsText(text));
  FUZZ_CHECK(FormatSettingsText(ParseSettingsText(formatted)) == formatted);
  return 0;
}
