/*
 * Draws a dashed line, a filled rounded rectangle, a polygon with neither fill nor stroke, and a
 * bold label with XML-special characters on a 40 by 20 SVG canvas, then compares the whole
 * document text.
 */
#include <gtest/gtest.h>

#include <string>

#include "documents/SvgCanvas.h"
#include "platform/CodePage.h"

namespace {

TEST(SvgCanvas, SmallPictureGolden) {
  CTSvgCanvas svg(40, 20);
  // The dash pen of width 0 appears in the expected output as stroke-dasharray 18 6 with no
  // stroke-width.
  svg.SetPen({kCanvasRed, 0, TPenStyle::kDash});
  svg.MoveTo({0, 0});
  svg.LineTo({39, 0});
  svg.SetPen({kCanvasBlack, 2, TPenStyle::kSolid});
  svg.SetBrush({CanvasRgb(0, 128, 255), TBrushStyle::kSolid});
  // The expected rect is 11 - 1 - 1 = 9 wide and 12 - 2 - 1 = 9 high, and the corner size 4
  // becomes rx and ry 2.
  svg.RoundRect(1, 2, 11, 12, 4, 4);
  svg.SetBrush({kCanvasWhite, TBrushStyle::kClear});
  svg.SetPen({kCanvasBlack, 1, TPenStyle::kNone});
  svg.Polygon({{0, 0}, {5, 5}, {0, 5}});
  LTCanvasFont font;
  font.height = -10;
  font.bold = true;
  font.color = CanvasRgb(0, 0, 255);
  svg.SetFont(font);
  // The label is given in code page 1251 and comes out as UTF-8, with <, > and & escaped as
  // entities.
  svg.TextOut(12, 3, Cp1251FromUtf8("Ток <1> & №"), 204);
  EXPECT_EQ(svg.Text(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" "
            "viewBox=\"0 0 40 20\">\n"
            "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
            "<g transform=\"translate(0.5 0.5)\" stroke-linecap=\"square\">\n"
            "<line x1=\"0\" y1=\"0\" x2=\"39\" y2=\"0\" stroke=\"#ff0000\" "
            "stroke-dasharray=\"18 6\"/>\n"
            "<rect x=\"1\" y=\"2\" width=\"9\" height=\"9\" rx=\"2\" ry=\"2\" fill=\"#0080ff\" "
            "stroke=\"#000000\" stroke-width=\"2\"/>\n"
            "<polygon points=\"0,0 5,5 0,5\" fill=\"none\" stroke=\"none\"/>\n"
            "<text x=\"12\" y=\"12.28\" font-family=\"DejaVu Sans\" font-size=\"10\" "
            "font-weight=\"bold\" fill=\"#0000ff\">Ток &lt;1&gt; &amp; №</text>\n"
            "</g>\n</svg>\n");
}

}  // namespace
