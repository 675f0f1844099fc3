/*
 * Checks how the virtual canvas maps drawing coordinates onto a recording backend: per-axis scale
 * and offset with rounding, text metrics reported in drawing units, and the backend's pen and font
 * restored when the virtual canvas goes out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/RecordingCanvas.h"
#include "documents/VirtualCanvas.h"

namespace {

using CanvasLines = std::vector<std::string>;

TEST(VirtualCanvas, MapsDrawingToDeviceUnitsPerAxisAndRounds) {
  CTRecordingCanvas backend;
  CTVirtualCanvas canvas(backend);
  canvas.SetScale(0.35, 0.5);
  canvas.SetOffset(10, -3);
  // 21 × 0.35 + 10 = 17.35 → 17; 42 × 0.5 − 3 = 18; 3 × 0.35 + 10 = 11.05 → 11; 5 × 0.5 − 3 =
  // −0.5 → −1 (halves round away from zero).
  canvas.MoveTo(21, 42);
  canvas.LineTo(3, 5);
  // The far corner maps to 76 * 0.35 + 10 = 36.6, rounded to 37, and 42 * 0.5 - 3 = 18.
  canvas.Rectangle(0, 0, 76, 42);
  // The corner size 6 scales per axis to 2.1, rounded to 2, and to 3; the far point maps to 10 *
  // 0.35 + 10 = 13.5, rounded to 14, and 10 * 0.5 - 3 = 2.
  canvas.RoundRect(0, 0, 10, 10, 6, 6);
  canvas.Polygon({{0, 0}, {10, 4}});
  EXPECT_EQ(backend.Lines(),
            (CanvasLines{"line 17,18 -> 11,-1 pen 000000/1/solid",
                         "rect 10,-3 37,18 pen 000000/1/solid brush ffffff",
                         "roundrect 10,-3 14,2 corner 2,3 pen 000000/1/solid brush ffffff",
                         "polygon 10,-3 14,-1 pen 000000/1/solid brush ffffff"}));
}

TEST(VirtualCanvas, TextMetricsInDrawingUnitsAndTheToolsComeBack) {
  CTRecordingCanvas backend;
  LTCanvasFont font;
  font.height = -10;
  backend.SetFont(font);
  {
    CTVirtualCanvas canvas(backend);
    canvas.SetScale(0.5, 0.5);
    // The fixed metrics: 6 per character and 10 high for a 10-pixel font; fonts do not scale.
    EXPECT_DOUBLE_EQ(canvas.TextWidth("AB"), 24);
    EXPECT_DOUBLE_EQ(canvas.TextHeight(), 20);
    canvas.SetPen({kCanvasRed, 3, TPenStyle::kDot});
    LTCanvasFont big = font;
    big.height = -20;
    canvas.SetFont(big);
    // The point 4,4 maps to 2,2, but the font keeps height -20, unscaled.
    canvas.TextOut(4, 4, "x");
    EXPECT_EQ(backend.Lines().back(), "text 2,2 \"x\" font -20/000000");
  }
  // Leaving the scope restores the default pen and the earlier font height of -10.
  EXPECT_EQ(backend.Pen(), LTCanvasPen{});
  EXPECT_EQ(backend.Font().height, -10);
}

}  // namespace
