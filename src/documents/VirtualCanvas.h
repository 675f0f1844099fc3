#pragma once

#include <string>
#include <vector>

#include "documents/DrawingSurface.h"

// The drawing surface the diagrams draw on: drawing coordinates map to the backend's device
// coordinates as device = drawing × scale + offset, rounded to the nearest integer, with one
// scale and one offset per axis (1 and 0 unless set). Text metrics come back in drawing units
// (divided by the scale); fonts are not scaled. The pen, brush and font the backend had when the
// surface was made are remembered and put back by Restore (and when the surface ends).
class CTVirtualCanvas {
 public:
  explicit CTVirtualCanvas(CTCanvasBackend& backend);
  ~CTVirtualCanvas();
  CTVirtualCanvas(const CTVirtualCanvas&) = delete;
  CTVirtualCanvas& operator=(const CTVirtualCanvas&) = delete;

  CTCanvasBackend& Backend() { return backend_; }
  bool KeepsWholeTexts() const { return backend_.KeepsWholeTexts(); }

  void SetScale(double x, double y);
  void SetOffset(double x, double y);
  double ScaleX() const { return scaleX_; }
  double ScaleY() const { return scaleY_; }
  int DeviceX(double x) const;
  int DeviceY(double y) const;

  void SetPen(const LTCanvasPen& pen) { backend_.SetPen(pen); }
  void SetBrush(const LTCanvasBrush& brush) { backend_.SetBrush(brush); }
  void SetFont(const LTCanvasFont& font) { backend_.SetFont(font); }
  const LTCanvasPen& Pen() const { return backend_.Pen(); }
  const LTCanvasBrush& Brush() const { return backend_.Brush(); }
  const LTCanvasFont& Font() const { return backend_.Font(); }

  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void Rectangle(double left, double top, double right, double bottom);
  void RoundRect(double left, double top, double right, double bottom, double cornerWidth,
                 double cornerHeight);
  // Points as (x, y) pairs in drawing units.
  void Polygon(const std::vector<LTCanvasPoint>& points);
  void Polyline(const std::vector<LTCanvasPoint>& points);
  void TextOut(double x, double y, const std::string& text, int charset = 204);
  void DrawImage(double left, double top, double right, double bottom, const LTCanvasImage& image);

  // The height of "A" and the width of a text in the current font, in drawing units.
  double TextHeight() const;
  double TextWidth(const std::string& text) const;

  // Puts back the pen, brush and font the backend had when the surface was made.
  void Restore();

 private:
  std::vector<LTCanvasPoint> DevicePoints(const std::vector<LTCanvasPoint>& points) const;

  CTCanvasBackend& backend_;
  double scaleX_ = 1;
  double scaleY_ = 1;
  double offsetX_ = 0;
  double offsetY_ = 0;
  LTCanvasPen savedPen_;
  LTCanvasBrush savedBrush_;
  LTCanvasFont savedFont_;
};
