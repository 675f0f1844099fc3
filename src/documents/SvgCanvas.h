#pragma once

#include <string>

#include "documents/DrawingSurface.h"

// A backend that writes an SVG picture of width × height pixels, for looking at diagrams in a
// browser and putting them into documents. Pens become strokes (width 0 as 1, dashes as the
// desktop's cosmetic pens dash), brushes fills, fonts font-family, font-size (the em size in
// pixels), weight and style; texts are UTF-8, placed on their baseline under the top given (the
// built-in metrics' ascent). Everything is shifted by half a pixel so that one pixel wide lines
// cover whole pixels, as on the desktop. Images are embedded as BMP data.
class CTSvgCanvas : public CTCanvasBackend {
 public:
  CTSvgCanvas(int width, int height, const CTTextMetrics* metrics = nullptr);

  // The whole document so far.
  std::string Text() const;

  void SetPen(const LTCanvasPen& pen) override { pen_ = pen; }
  void SetBrush(const LTCanvasBrush& brush) override { brush_ = brush; }
  void SetFont(const LTCanvasFont& font) override { font_ = font; }
  const LTCanvasPen& Pen() const override { return pen_; }
  const LTCanvasBrush& Brush() const override { return brush_; }
  const LTCanvasFont& Font() const override { return font_; }

  void MoveTo(LTCanvasPoint p) override { position_ = p; }
  void LineTo(LTCanvasPoint p) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                 int cornerHeight) override;
  void Polygon(const std::vector<LTCanvasPoint>& points) override;
  void Polyline(const std::vector<LTCanvasPoint>& points) override;
  void TextOut(int x, int y, const std::string& text, int charset) override;
  void DrawImage(int left, int top, int right, int bottom, const LTCanvasImage& image) override;

  int TextWidth(const std::string& text) const override;
  int TextHeight(const std::string& text) const override;

 private:
  std::string Stroke() const;
  std::string Fill() const;

  int width_;
  int height_;
  const CTTextMetrics* metrics_;
  LTCanvasPen pen_;
  LTCanvasBrush brush_;
  LTCanvasFont font_;
  LTCanvasPoint position_;
  std::string body_;
};
