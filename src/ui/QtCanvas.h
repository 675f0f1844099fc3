#pragma once

#include <QFont>
#include <QPainter>

#include "documents/DrawingSurface.h"

// The drawing-surface backend of the screen: draws through a QPainter (a widget, an image, a
// printer) and measures texts with the painter's real fonts. Device units are the painter's
// logical pixels, so a diagram scales with the screen's device pixel ratio.
class CTQtCanvas : public CTCanvasBackend {
 public:
  explicit CTQtCanvas(QPainter& painter);

  void SetPen(const LTCanvasPen& pen) override;
  void SetBrush(const LTCanvasBrush& brush) override;
  void SetFont(const LTCanvasFont& font) override;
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

  // The Qt colour of a canvas colour (0x00BBGGRR).
  static QColor ColorOf(TCanvasColor color);
  // The Qt font of a canvas font: a negative height is the character height in pixels, a
  // positive one the cell height (taken as the pixel size here).
  static QFont FontOf(const LTCanvasFont& font);

 private:
  QPainter& painter_;
  LTCanvasPen pen_;
  LTCanvasBrush brush_;
  LTCanvasFont font_;
  QFont qfont_;
  LTCanvasPoint position_;
};

// Text metrics from the screen's fonts, for layouts made before anything is painted.
class CTQtTextMetrics : public CTTextMetrics {
 public:
  int TextWidth(const LTCanvasFont& font, const std::string& text) const override;
  int TextHeight(const LTCanvasFont& font, const std::string& text) const override;
};
