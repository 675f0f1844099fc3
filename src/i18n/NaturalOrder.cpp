#include "i18n/NaturalOrder.h"

#include <cstddef>

#include "i18n/TextCase.h"

namespace {

bool IsNaturalDigit(char c) {
  return c >= '0' && c <= '9';
}

// The weight of a character: its lower-case code-page byte, with "ё" (0xB8) placed between "е"
// (0xE5) and "ж" (0xE6) as the alphabet has it.
int LetterWeight(char c) {
  const auto lower = static_cast<unsigned char>(LowerCp1251(c));
  constexpr unsigned char kSmallIo = 0xB8;
  constexpr unsigned char kSmallIe = 0xE5;
  return lower == kSmallIo ? kSmallIe * 2 + 1 : lower * 2;
}

std::size_t SkipNaturalZeros(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == '0') ++at;
  return at;
}

std::size_t SkipNaturalDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsNaturalDigit(text[at])) ++at;
  return at;
}

int SignOf(std::ptrdiff_t value) {
  return value < 0 ? -1 : value > 0 ? 1 : 0;
}

}  // namespace

int CompareNatural(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  int zerosDecide = 0;  // the first difference in leading zeros, used only when all else is equal
  while (i < a.size() && j < b.size()) {
    if (IsNaturalDigit(a[i]) && IsNaturalDigit(b[j])) {
      // Two numbers: the one with more significant digits is larger, else the digits decide.
      const std::size_t aStart = SkipNaturalZeros(a, i);
      const std::size_t bStart = SkipNaturalZeros(b, j);
      const std::size_t aEnd = SkipNaturalDigits(a, aStart);
      const std::size_t bEnd = SkipNaturalDigits(b, bStart);
      const std::size_t aLength = aEnd - aStart;
      const std::size_t bLength = bEnd - bStart;
      if (aLength != bLength) return aLength < bLength ? -1 : 1;
      const int digits = a.substr(aStart, aLength).compare(b.substr(bStart, bLength));
      if (digits != 0) return SignOf(digits);
      if (zerosDecide == 0) {
        zerosDecide = SignOf(static_cast<std::ptrdiff_t>(aStart - i) -
                             static_cast<std::ptrdiff_t>(bStart - j));
      }
      i = aEnd;
      j = bEnd;
      continue;
    }
    const int difference = LetterWeight(a[i]) - LetterWeight(b[j]);
    if (difference != 0) return SignOf(difference);
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return zerosDecide;
}
