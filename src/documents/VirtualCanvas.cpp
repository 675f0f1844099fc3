/*
 * Maps drawing coordinates to a backend's integer device coordinates and forwards every drawing
 * call. Positions go through DeviceX and DeviceY, corner sizes only through the scale, and text
 * metrics come back divided by the scale. The pen, brush and font copied from the backend at
 * construction are put back by Restore and again by the destructor.
 */
#include "documents/VirtualCanvas.h"

#include <cmath>

// The copies are taken before any caller changes the backend.
CTVirtualCanvas::CTVirtualCanvas(CTCanvasBackend& backend)
    : backend_(backend),
      savedPen_(backend.Pen()),
      savedBrush_(backend.Brush()),
      savedFont_(backend.Font()) {}

CTVirtualCanvas::~CTVirtualCanvas() {
  Restore();
}

void CTVirtualCanvas::SetScale(double x, double y) {
  scaleX_ = x;
  scaleY_ = y;
}

void CTVirtualCanvas::SetOffset(double x, double y) {
  offsetX_ = x;
  offsetY_ = y;
}

int CTVirtualCanvas::DeviceX(double x) const {
  // std::lround rounds halves away from zero: 1.25 at scale 2 and offset 0 gives 2.5, then 3,
  // while -1.25 gives -3.
  return static_cast<int>(std::lround(x * scaleX_ + offsetX_));
}

int CTVirtualCanvas::DeviceY(double y) const {
  return static_cast<int>(std::lround(y * scaleY_ + offsetY_));
}

void CTVirtualCanvas::MoveTo(double x, double y) {
  backend_.MoveTo({DeviceX(x), DeviceY(y)});
}

void CTVirtualCanvas::LineTo(double x, double y) {
  backend_.LineTo({DeviceX(x), DeviceY(y)});
}

void CTVirtualCanvas::Rectangle(double left, double top, double right, double bottom) {
  backend_.Rectangle(DeviceX(left), DeviceY(top), DeviceX(right), DeviceY(bottom));
}

void CTVirtualCanvas::RoundRect(double left, double top, double right, double bottom,
                                double cornerWidth, double cornerHeight) {
  // Corner sizes are lengths, so they are scaled but not offset: 10 at scale 1.5 gives 15.
  backend_.RoundRect(DeviceX(left), DeviceY(top), DeviceX(right), DeviceY(bottom),
                     static_cast<int>(std::lround(cornerWidth * scaleX_)),
                     static_cast<int>(std::lround(cornerHeight * scaleY_)));
}

std::vector<LTCanvasPoint> CTVirtualCanvas::DevicePoints(
    const std::vector<LTCanvasPoint>& points) const {
  std::vector<LTCanvasPoint> device;
  device.reserve(points.size());
  for (const LTCanvasPoint& p : points) device.push_back({DeviceX(p.x), DeviceY(p.y)});
  return device;
}

void CTVirtualCanvas::Polygon(const std::vector<LTCanvasPoint>& points) {
  backend_.Polygon(DevicePoints(points));
}

void CTVirtualCanvas::Polyline(const std::vector<LTCanvasPoint>& points) {
  backend_.Polyline(DevicePoints(points));
}

void CTVirtualCanvas::TextOut(double x, double y, const std::string& text, int charset) {
  backend_.TextOut(DeviceX(x), DeviceY(y), text, charset);
}

void CTVirtualCanvas::DrawImage(double left, double top, double right, double bottom,
                                const LTCanvasImage& image) {
  backend_.DrawImage(DeviceX(left), DeviceY(top), DeviceX(right), DeviceY(bottom), image);
}

double CTVirtualCanvas::TextHeight() const {
  // Measured in device pixels with the current font, then converted: 12 pixels at scale 2 gives 6.
  return backend_.TextHeight("A") / scaleY_;
}

double CTVirtualCanvas::TextWidth(const std::string& text) const {
  return backend_.TextWidth(text) / scaleX_;
}

void CTVirtualCanvas::Restore() {
  backend_.SetPen(savedPen_);
  backend_.SetBrush(savedBrush_);
  backend_.SetFont(savedFont_);
}
