#pragma once

#include <string>

#include "documents/DrawingSurface.h"

// Text metrics of the drawing font (DejaVu Sans, regular and bold) without a screen, for the
// pictures and files drawn in the background: a table of the font's advance widths for every
// character of code page 1251 (tools/fonts/dejavu_widths.py reads it from the installed font's
// hmtx table), scaled to the font's size. Any font name is measured with that table; italic and
// underline do not change widths.
//
// Sizes: a negative font height is the em size in pixels (the desktop's character height), so a
// text is |height| high; a positive height is the character cell (ascent + descent), so a text is
// height high and the em size is height × units per em ÷ cell units. Height 0 is the default
// size, 9 pixels. A text's width is the sum of its characters' advances scaled to the em size,
// rounded once to the nearest pixel; control characters and bytes the code page leaves undefined
// are zero wide.
class CTBuiltinTextMetrics : public CTTextMetrics {
 public:
  int TextWidth(const LTCanvasFont& font, const std::string& text) const override;
  int TextHeight(const LTCanvasFont& font, const std::string& text) const override;

  // The em size of a font in pixels, as above.
  static double EmPixels(const LTCanvasFont& font);
  // The distance from a text's top to its baseline and the height of its capital letters, in
  // pixels.
  static double AscentPixels(const LTCanvasFont& font);
  static double CapHeightPixels(const LTCanvasFont& font);
  // A text's width in font units (units per em: 2048).
  static long FontUnits(bool bold, const std::string& text);
};
