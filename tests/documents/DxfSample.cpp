// Writes a small drawing through the DXF backend and the writer's other entities to the file
// named on the command line, for checking with an independent DXF reader.
#include <cstdio>

#include "documents/DxfCanvas.h"
#include "documents/DxfWriter.h"
#include "platform/CodePage.h"

// Takes exactly one argument, the output path. A wrong count exits with 2, and a failed save exits
// with 1 after printing the writer's error text.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dxf_sample FILE.dxf\n");
    return 2;
  }
  TsgDXFExport dxf;
  CTDxfCanvas canvas(dxf, 210, 110);
  // A stroke with a pen style of none, which the writer leaves out of the file.
  canvas.SetPen({kCanvasWhite, 1, TPenStyle::kNone});
  canvas.MoveTo({0, 0});
  canvas.LineTo({1, 1});
  // DxfExportFillColor turns this near-white fill into pure white, so the box below gets an
  // outline only.
  canvas.SetBrush({DxfExportFillColor(CanvasRgb(255, 255, 225)), TBrushStyle::kSolid});
  canvas.SetPen({kCanvasBlack, 1, TPenStyle::kSolid});
  canvas.Rectangle(10, 10, 80, 40);
  canvas.RoundRect(100, 10, 170, 40, 10, 10);
  canvas.SetPen({kCanvasRed, 1, TPenStyle::kDash});
  canvas.MoveTo({10, 60});
  canvas.LineTo({200, 60});
  canvas.SetPen({CanvasRgb(0, 0, 255), 1, TPenStyle::kDot});
  canvas.Polyline({{10, 70}, {60, 90}, {110, 70}});
  canvas.SetPen({CanvasRgb(0, 128, 0), 1, TPenStyle::kDashDot});
  canvas.SetBrush({CanvasRgb(0, 200, 0), TBrushStyle::kSolid});
  canvas.Polygon({{150, 70}, {190, 70}, {170, 100}});
  canvas.SetPen({kCanvasBlack, 1, TPenStyle::kDashDotDot});
  canvas.MoveTo({10, 105});
  canvas.LineTo({200, 105});
  LTCanvasFont font;
  canvas.SetFont(font);
  // The text goes through the code page and is passed with charset 204; braces, the backslash and
  // the percent sign below exercise the writer's escaping.
  canvas.TextOut(14, 14, Cp1251FromUtf8("Трубопровод 1_Система {A}"), 204);
  font.bold = true;
  canvas.SetFont(font);
  canvas.TextOut(104, 14, Cp1251FromUtf8("Блок №2 \\ 50%"), 204);
  dxf.AddCircle({30, 80}, 5, kCanvasBlack, TPenStyle::kSolid);
  dxf.AddArc({30, 80}, 8, 30, 150, kCanvasBlack, TPenStyle::kSolid);
  // A full turn of 2π radians.
  dxf.AddEllipse({60, 20}, {10, 0}, 0.5, 0, 6.283185307179586, kCanvasBlack, TPenStyle::kSolid);
  dxf.AddSpline({{120, 80}, {130, 95}, {140, 65}, {150, 85}, {160, 80}}, kCanvasBlack,
                TPenStyle::kSolid);
  dxf.AddPoint({5, 5}, kCanvasBlack);
  if (!dxf.SaveToFile(argv[1])) {
    std::fprintf(stderr, "dxf_sample: %s\n", dxf.ErrorText().c_str());
    return 1;
  }
  return 0;
}
