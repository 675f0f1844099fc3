#include "platform/DesktopEntry.h"

#include <cstddef>

namespace {

// Characters that make the desktop's command-line parser need the argument quoted.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// Characters escaped with a backslash inside a quoted argument.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

}  // namespace

std::string DesktopExecArgument(std::string_view argument) {
  const bool quote =
      argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
  std::string quoted;
  if (quote) quoted += '"';
  for (const char c : argument) {
    if (quote && kEscapedInQuotes.find(c) != std::string_view::npos) quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  if (quote) quoted += '"';
  // The Exec key is a string value: its own escapes come on top of the quoting's.
  return DesktopStringValue(quoted);
}

std::string DesktopStringValue(std::string_view value) {
  std::string escaped;
  escaped.reserve(value.size());
  for (const char c : value) {
    if (c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string DesktopEntryWithExec(std::string_view entry, std::string_view exec,
                                 std::string_view tryExec) {
  std::string result;
  bool inMainGroup = false;
  std::size_t start = 0;
  while (start < entry.size()) {
    std::size_t end = entry.find('\n', start);
    if (end == std::string_view::npos) end = entry.size();
    const std::string_view line = entry.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.front() == '[') inMainGroup = line == "[Desktop Entry]";
    if (inMainGroup && line.rfind("TryExec=", 0) == 0) continue;
    if (inMainGroup && line.rfind("Exec=", 0) == 0) {
      result.append("Exec=").append(exec).append("\n");
      result.append("TryExec=").append(DesktopStringValue(tryExec)).append("\n");
      continue;
    }
    result.append(line).append("\n");
  }
  return result;
}
