#include "designfile/PlainText.h"

#include <charconv>
#include <cmath>

#include "objectstore/FloatText.h"

std::string FixedText(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  char text[400];  // room for the largest double in fixed notation
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return "-";
  std::string shown(text, result.ptr);
  // A negative value that rounds to zero is shown as zero.
  if (shown.front() == '-' && shown.find_first_not_of("-0.") == std::string::npos)
    shown.erase(0, 1);
  return shown;
}

std::string GeneralText(double value) {
  if (!std::isfinite(value)) return "-";
  return FormatStoreFloat(value);
}
