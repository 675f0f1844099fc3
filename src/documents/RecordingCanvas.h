#pragma once

#include <string>
#include <vector>

#include "documents/DrawingSurface.h"

// A backend that draws nothing and writes down what it is asked to draw, one line per call with
// the device coordinates and the pen, brush or font in force ("line 10,21 -> 86,21 pen
// ff0000/1/solid"), for tests and for looking at a diagram as text. Text metrics come from the
// metrics given (the built-in fixed metrics without).
class CTRecordingCanvas : public CTCanvasBackend {
 public:
  explicit CTRecordingCanvas(const CTTextMetrics* metrics = nullptr);

  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

  void SetPen(const LTCanvasPen& pen) override { pen_ = pen; }
  void SetBrush(const LTCanvasBrush& brush) override { brush_ = brush; }
  void SetFont(const LTCanvasFont& font) override { font_ = font; }
  const LTCanvasPen& Pen() const override { return pen_; }
  const LTCanvasBrush& Brush() const override { return brush_; }
  const LTCanvasFont& Font() const override { return font_; }

  void MoveTo(LTCanvasPoint p) override;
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
  std::string PenText() const;
  std::string BrushText() const;

  const CTTextMetrics* metrics_;
  LTCanvasPen pen_;
  LTCanvasBrush brush_;
  LTCanvasFont font_;
  LTCanvasPoint position_;
  std::vector<std::string> lines_;
};

// Metrics that give every character the same width, 3/5 of the font's pixel height (rounded
// up), and every text that height: simple enough to check layouts by hand.
class CTFixedTextMetrics : public CTTextMetrics {
 public:
  int TextWidth(const LTCanvasFont& font, const std::string& text) const override;
  int TextHeight(const LTCanvasFont& font, const std::string& text) const override;
};
