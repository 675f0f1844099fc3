/*
 * Converts the program's texts from code page 1251 into the UTF-8 the command line writes, fills
 * numbered placeholders, and aligns labelled lines by character count rather than byte count.
 */
#include "cli/CliTexts.h"

#include <algorithm>
#include <ostream>

#include "i18n/ProgramTexts.h"
#include "platform/CodePage.h"

std::string CliText(TTextId id) {
  return Utf8FromCp1251(UiText(id));
}

std::string CliText(TTextId id, std::initializer_list<std::string> strings) {
  const std::string text = CliText(id);
  std::string filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The character after text[i], or NUL at the end, so a "$" at the very end is copied as it is.
    const char digit = i + 1 < text.size() ? text[i + 1] : '\0';
    // A "$" whose digit has no string, such as "$3" with two strings, stays in the text unchanged.
    if (text[i] == '$' && digit >= '1' && digit <= '9' &&
        static_cast<std::size_t>(digit - '1') < strings.size()) {
      filled += strings.begin()[digit - '1'];
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}

std::size_t CharacterCount(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    // Only UTF-8 continuation bytes (10xxxxxx) are left out, so "é" (two bytes) counts as one
    // character.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void WriteLabelledLines(std::ostream& out,
                        const std::vector<std::pair<std::string, std::string>>& lines,
                        std::size_t minLabelWidth) {
  std::size_t width = minLabelWidth;
  for (const auto& line : lines) width = std::max(width, CharacterCount(line.first));
  for (const auto& [label, value] : lines) {
    // width is at least every label's count, so the subtraction cannot go below zero.
    out << label << std::string(width - CharacterCount(label) + 2, ' ') << value << '\n';
  }
}
