#pragma once

#include <string>
#include <vector>

#include "documents/DrawingSurface.h"
#include "documents/DxfWriter.h"

// A backend that draws into a DXF writer. The picture is width × height device units with y
// going down; the file's y goes up, so a device point (x, y) becomes (x, height − y) and the
// picture's top left corner lands at (0, height). One device unit is one drawing unit. The
// writer's extent is set to the picture (0, 0 to width, height).
//
// Lines and outlines use the pen's colour and line type (an invisible pen draws none); fills are
// solid hatches in the brush colour (a clear brush, or one in the paper's pure white, fills
// nothing), written before their outline.
// Rectangles are outlined through the corners' pixels (right and bottom exclusive, as drawn on
// the desktop); rounded corners are quarter ellipses of 8 segments. Texts are MTEXT attached at the
// top left of their capital letters, as high as those (the built-in metrics of the font). Images
// are left out: drawing exchange files carry no bitmaps here.
class CTDxfCanvas : public CTCanvasBackend {
 public:
  CTDxfCanvas(TsgDXFExport& writer, int width, int height, const CTTextMetrics* metrics = nullptr);

  void SetPen(const LTCanvasPen& pen) override { pen_ = pen; }
  void SetBrush(const LTCanvasBrush& brush) override { brush_ = brush; }
  void SetFont(const LTCanvasFont& font) override { font_ = font; }
  const LTCanvasPen& Pen() const override { return pen_; }
  const LTCanvasBrush& Brush() const override { return brush_; }
  const LTCanvasFont& Font() const override { return font_; }
  // A CAD user reads every name whole (and may move it).
  bool KeepsWholeTexts() const override { return true; }

  void MoveTo(LTCanvasPoint p) override { position_ = p; }
  void LineTo(LTCanvasPoint p) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                 int cornerHeight) override;
  void Polygon(const std::vector<LTCanvasPoint>& points) override;
  void Polyline(const std::vector<LTCanvasPoint>& points) override;
  void TextOut(int x, int y, const std::string& text, int charset) override;
  void DrawImage(int, int, int, int, const LTCanvasImage&) override {}

  int TextWidth(const std::string& text) const override;
  int TextHeight(const std::string& text) const override;

 private:
  LTDxfPoint At(double x, double y) const { return {x, height_ - y}; }
  void Shape(const std::vector<LTDxfPoint>& outline);

  TsgDXFExport& writer_;
  int height_;
  const CTTextMetrics* metrics_;
  LTCanvasPen pen_;
  LTCanvasBrush brush_;
  LTCanvasFont font_;
  LTCanvasPoint position_;
};
