/*
 * Converts between numbers and the text users type and read. A process-wide decimal separator is
 * read by parsing, formatting and the typing filter; a scoped object swaps it and puts the old one
 * back. Parsing maps every separator to ".", checks the shape of the number, and only then calls
 * std::from_chars. Formatting starts from the shortest digits that read back as the double and
 * rounds those decimal digits half away from zero, so it rounds the digits printed, not the binary
 * value.
 */
#include "i18n/NumberText.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

#include "i18n/ProgramLanguage.h"
#include "i18n/TextTrim.h"

namespace {

// Relaxed atomic: a separator change is seen whole but is not ordered with any other memory.
std::atomic<char> gDecimalSeparator{'.'};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsSign(char c) {
  return c == '+' || c == '-';
}

bool IsExponentLetter(char c) {
  return c == 'D' || c == 'E' || c == 'd' || c == 'e';
}

// Checks that a number written with "." as its decimal point has the shape
// [sign] digits [. digits] [E [sign] digits] with at least one mantissa digit and at least one
// exponent digit; std::from_chars alone would also take "inf", "nan" and hexadecimal forms.
bool IsPlainNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && IsSign(text[i])) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // A lone sign or "." has no mantissa digit and is refused.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && IsSign(text[i])) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

// The shortest decimal digits that read back as the magnitude, without leading zeros (just "0"
// for zero), and the number of them that stand before the decimal point: |value| = 0.digits ×
// 10^point.
struct LTDecimalDigits {
  std::string digits;
  int point = 0;
};

// For example, 1234.5 prints as "1.2345e+03", which gives digits "12345" and point 4; 0.05 gives
// "5" and point -1; zero gives "0" and point 1.
LTDecimalDigits ShortestDigits(double magnitude) {
  char buffer[40];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  // "d[.ddd]e±XX"
  const std::size_t e = text.find('e');
  LTDecimalDigits shortest;
  for (char c : text.substr(0, e))
    if (c != '.') shortest.digits += c;
  std::string_view exponentText = text.substr(e + 1);
  // std::from_chars for int refuses a leading "+", so it is stripped here.
  if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  shortest.point = exponent + 1;
  return shortest;
}

// The first `keep` digits, rounded half away from zero on the digits dropped; missing digits are
// zeros. A carry out of the first digit makes the result one digit longer ("96" kept to 1 gives
// "10"); keeping none or fewer gives "" or "1".
std::string RoundDigits(const std::string& digits, int keep) {
  // Keeping 0 digits looks only at the first dropped digit: "4" gives "" and "5" gives "1".
  if (keep < 0) return "";
  const auto count = static_cast<std::size_t>(keep);
  if (count >= digits.size()) return digits + std::string(count - digits.size(), '0');
  std::string kept = digits.substr(0, count);
  if (digits[count] < '5') return kept;
  std::size_t i = kept.size();
  while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
  if (i == 0)
    kept.insert(kept.begin(), '1');
  else
    ++kept[i - 1];
  return kept;
}

// For example, 2.675 with 2 decimals: the digits are "2675" with point 1; keeping 3 rounds on the
// '5' to "268", which gives "2.68". -0.004 with 2 decimals rounds to nothing and gives "0.00" with
// no minus sign.
std::string FixedText(double value, int decimals, char separator) {
  const LTDecimalDigits shortest = ShortestDigits(std::fabs(value));
  // The digits of round(|value| × 10^decimals).
  std::string digits = RoundDigits(shortest.digits, shortest.point + decimals);
  const auto fraction = static_cast<std::size_t>(decimals);
  // Leading zeros are stripped before padding. Padding back to fraction+1 digits leaves at least
  // one digit before the separator.
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
  digits.erase(0, first);
  const bool zero = digits.empty();
  if (digits.size() < fraction + 1) digits.insert(0, fraction + 1 - digits.size(), '0');
  if (fraction > 0) digits.insert(digits.size() - fraction, 1, separator);
  return std::signbit(value) && !zero ? "-" + digits : digits;
}

// For example, 9.96 with 2 significant digits rounds "996" to "100", which is cut to "10" with the
// exponent raised to 1: "1,0E+01" with a comma separator. Zero gives all zeros and E+00; one digit
// gives no separator.
std::string ExponentText(double value, int significant, char separator) {
  std::string digits(static_cast<std::size_t>(significant), '0');
  int exponent = 0;
  if (value != 0.0) {
    const LTDecimalDigits shortest = ShortestDigits(std::fabs(value));
    digits = RoundDigits(shortest.digits, significant);
    exponent = shortest.point - 1;
    if (digits.size() > static_cast<std::size_t>(significant)) {  // 9.96 to 2 digits is 1.0E+01
      digits.pop_back();
      ++exponent;
    }
  }
  std::string text = value < 0.0 ? "-" : "";
  text += digits.front();
  if (digits.size() > 1) text += separator + digits.substr(1);
  text += exponent < 0 ? "E-" : "E+";
  const std::string exponentDigits = std::to_string(std::abs(exponent));
  // The exponent always has at least two digits.
  if (exponentDigits.size() < 2) text += '0';
  return text + exponentDigits;
}

}  // namespace

char UserDecimalSeparator() {
  return gDecimalSeparator.load(std::memory_order_relaxed);
}

void SetUserDecimalSeparator(char separator) {
  gDecimalSeparator.store(separator, std::memory_order_relaxed);
}

// Depends only on the program language, not on the user's separator.
char DocumentDecimalSeparator() {
  return ProgramLanguage() == kLanguageEnglish ? '.' : ',';
}

// The separator is process-wide, so nested scopes must end in reverse order for each one to
// restore the right value.
CTScopedDecimalSeparator::CTScopedDecimalSeparator(char separator)
    : previous_(UserDecimalSeparator()) {
  SetUserDecimalSeparator(separator);
}

CTScopedDecimalSeparator::~CTScopedDecimalSeparator() {
  SetUserDecimalSeparator(previous_);
}

// The text is trimmed. Inner spaces read as zeros ("1 5" is 105), and ",", "." and the user's
// separator all read as the decimal point.
std::optional<double> TryParseValue(std::string_view text) {
  const char separator = UserDecimalSeparator();
  std::string number = TrimText(text);
  for (char& c : number) {
    if (c == ' ')
      c = '0';
    else if (c == ',' || c == '.' || c == separator)
      c = '.';  // every separator reads as the user's one; "." is how it is spelt internally
  }
  // An empty text fails this check, which keeps the front() below in bounds.
  if (!IsPlainNumber(number)) return std::nullopt;
  // std::from_chars takes no leading "+".
  std::string_view digits = number;
  if (digits.front() == '+') digits.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Also refuses values out of the double's range, such as "1e999", which std::from_chars reports
  // as result_out_of_range.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

double ParseValue(std::string_view text) {
  // An invalid text gives 0.0, the same result as "0"; use TryParseValue to tell the two apart.
  return TryParseValue(text).value_or(0.0);
}

// Spaces are dropped. Every other character becomes exactly one output character, and a character
// that is not allowed where it stands becomes '0'. With separator ',', "1.2.3e-4x" gives
// "1,203E-40".
std::string FilterTyping(std::string_view text) {
  const char separator = UserDecimalSeparator();
  std::string result;
  result.reserve(text.size());
  bool separatorSeen = false;
  bool exponentSeen = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (c == separator) c = '.';
    if (IsSign(c)) {
      const bool mantissaStart = result.empty();
      // `exponentSeen` means an 'E' was added, so `result` is not empty here.
      const bool exponentStart = exponentSeen && result.back() == 'E';
      result += mantissaStart || exponentStart ? c : '0';
    } else if (c == ',' || c == '.') {
      if (!separatorSeen && !exponentSeen) {
        result += separator;
        separatorSeen = true;
      } else {
        result += '0';
      }
    } else if (IsDigit(c)) {
      result += c;
    } else if (IsExponentLetter(c)) {
      // An exponent letter at the start, or a second one, becomes '0'.
      if (!exponentSeen && !result.empty()) {
        result += 'E';
        exponentSeen = true;
      } else {
        result += '0';
      }
    } else {
      result += '0';
    }
  }
  return result;
}

// A negative `decimals` asks for scientific notation with -decimals significant digits. Both forms
// are capped at kMaxFormatDecimals. Width only pads with spaces on the left and never cuts a
// longer text.
std::string FormatNumber(int width, int decimals, double value) {
  std::string text;
  if (std::isnan(value))
    text = "nan";
  else if (std::isinf(value))
    text = value < 0.0 ? "-inf" : "inf";
  else if (decimals >= 0)
    text = FixedText(value, std::min(decimals, kMaxFormatDecimals), UserDecimalSeparator());
  else
    text = ExponentText(value, -std::max(decimals, -kMaxFormatDecimals), UserDecimalSeparator());
  if (width > 0 && text.size() < static_cast<std::size_t>(width))
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

// No trimming, separators or exponent are accepted, and an empty text or a sign alone gives
// nullopt.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && IsSign(text[i])) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    magnitude = magnitude * 10 + (text[i] - '0');
    // Checking against max+1 after each digit keeps the int64 from overflowing and lets
    // "-2147483648" through; "+2147483648" is refused below.
    if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}
