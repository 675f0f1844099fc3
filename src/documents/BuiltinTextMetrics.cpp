/*
 * Measures text without a screen: EmPixels turns a font height into an em size, FontUnits sums the
 * table's advances, and TextWidth, AscentPixels and CapHeightPixels scale font units by that em
 * size.
 */
#include "documents/BuiltinTextMetrics.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

#include "documents/DejaVuSansWidths.inc"

constexpr int kBuiltinDefaultFontPixels = 9;

}  // namespace

double CTBuiltinTextMetrics::EmPixels(const LTCanvasFont& font) {
  if (font.height == 0) return kBuiltinDefaultFontPixels;
  // A negative height is the em size itself, so -12 gives 12 pixels.
  if (font.height < 0) return -static_cast<double>(font.height);
  return static_cast<double>(font.height) * kDejaVuUnitsPerEm / kDejaVuCellUnits;
}

double CTBuiltinTextMetrics::AscentPixels(const LTCanvasFont& font) {
  return EmPixels(font) * kDejaVuAscentUnits / kDejaVuUnitsPerEm;
}

double CTBuiltinTextMetrics::CapHeightPixels(const LTCanvasFont& font) {
  return EmPixels(font) * kDejaVuCapUnits / kDejaVuUnitsPerEm;
}

long CTBuiltinTextMetrics::FontUnits(bool bold, const std::string& text) {
  const std::uint16_t* widths = bold ? kDejaVuSansBoldWidths : kDejaVuSansWidths;
  long units = 0;
  // The unsigned char cast makes bytes above 127 index entries 128 to 255 instead of negative
  // positions.
  for (const char c : text) units += widths[static_cast<unsigned char>(c)];
  return units;
}

int CTBuiltinTextMetrics::TextWidth(const LTCanvasFont& font, const std::string& text) const {
  const double width =
      static_cast<double>(FontUnits(font.bold, text)) * EmPixels(font) / kDejaVuUnitsPerEm;
  // Scaling the whole sum before rounding keeps per-character fractions from accumulating.
  return static_cast<int>(std::lround(width));
}

int CTBuiltinTextMetrics::TextHeight(const LTCanvasFont& font, const std::string& /*text*/) const {
  // Height 0 matches EmPixels' default size.
  if (font.height == 0) return kBuiltinDefaultFontPixels;
  return std::abs(font.height);
}
