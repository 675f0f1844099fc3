#include "documents/DxfCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "documents/BuiltinTextMetrics.h"

namespace {

const CTBuiltinTextMetrics kDxfBuiltinMetrics;
constexpr int kDxfCornerSegments = 8;

}  // namespace

CTDxfCanvas::CTDxfCanvas(TsgDXFExport& writer, int width, int height, const CTTextMetrics* metrics)
    : writer_(writer), height_(height), metrics_(metrics ? metrics : &kDxfBuiltinMetrics) {
  writer_.SetExtent({0, 0}, {static_cast<double>(width), static_cast<double>(height)});
}

void CTDxfCanvas::LineTo(LTCanvasPoint p) {
  if (pen_.style != TPenStyle::kNone) {
    writer_.AddLine(At(position_.x, position_.y), At(p.x, p.y), pen_.color, pen_.style);
  }
  position_ = p;
}

void CTDxfCanvas::Shape(const std::vector<LTDxfPoint>& outline) {
  // A fill in the paper's white is left out: readers that draw white as the foreground colour
  // (black on paper) would cover the texts on it with a black block, and paper is white anyway.
  const bool paperWhite = (brush_.color & 0xFFFFFF) == kCanvasWhite;
  if (brush_.style == TBrushStyle::kSolid && !paperWhite) {
    writer_.AddSolidFill(outline, brush_.color);
  }
  if (pen_.style != TPenStyle::kNone) writer_.AddPolyline(outline, true, pen_.color, pen_.style);
}

void CTDxfCanvas::Rectangle(int left, int top, int right, int bottom) {
  const double l = std::min(left, right), r = std::max(left, right) - 1;
  const double t = std::min(top, bottom), b = std::max(top, bottom) - 1;
  Shape({At(l, t), At(r, t), At(r, b), At(l, b)});
}

void CTDxfCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                            int cornerHeight) {
  const double l = std::min(left, right), r = std::max(left, right) - 1;
  const double t = std::min(top, bottom), b = std::max(top, bottom) - 1;
  const double rx = std::min(std::abs(cornerWidth) / 2.0, (r - l) / 2);
  const double ry = std::min(std::abs(cornerHeight) / 2.0, (b - t) / 2);
  if (rx <= 0 || ry <= 0) {
    Rectangle(left, top, right, bottom);
    return;
  }
  // Corners clockwise on the device from the top right; each quarter from its start angle.
  const double centres[4][2] = {
      {r - rx, t + ry}, {r - rx, b - ry}, {l + rx, b - ry}, {l + rx, t + ry}};
  const double starts[4] = {-90, 0, 90, 180};
  std::vector<LTDxfPoint> outline;
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= kDxfCornerSegments; ++i) {
      const double angle = (starts[c] + 90.0 * i / kDxfCornerSegments) * std::numbers::pi / 180;
      outline.push_back(
          At(centres[c][0] + rx * std::cos(angle), centres[c][1] + ry * std::sin(angle)));
    }
  }
  Shape(outline);
}

void CTDxfCanvas::Polygon(const std::vector<LTCanvasPoint>& points) {
  std::vector<LTDxfPoint> outline;
  for (const LTCanvasPoint& p : points) outline.push_back(At(p.x, p.y));
  Shape(outline);
}

void CTDxfCanvas::Polyline(const std::vector<LTCanvasPoint>& points) {
  if (points.empty()) return;
  if (pen_.style != TPenStyle::kNone) {
    std::vector<LTDxfPoint> line;
    for (const LTCanvasPoint& p : points) line.push_back(At(p.x, p.y));
    writer_.AddPolyline(line, false, pen_.color, pen_.style);
  }
  position_ = points.back();
}

void CTDxfCanvas::TextOut(int x, int y, const std::string& text, int charset) {
  // The text's top is the top of its character cell; MTEXT's is the top of the capitals.
  const double capHeight = CTBuiltinTextMetrics::CapHeightPixels(font_);
  const double capTop = y + CTBuiltinTextMetrics::AscentPixels(font_) - capHeight;
  writer_.AddText(At(x, capTop), capHeight, text, charset, font_);
}

int CTDxfCanvas::TextWidth(const std::string& text) const {
  return metrics_->TextWidth(font_, text);
}

int CTDxfCanvas::TextHeight(const std::string& text) const {
  return metrics_->TextHeight(font_, text);
}
