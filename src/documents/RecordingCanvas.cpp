/*
 * Draws nothing. Each drawing call appends one text line to lines_, naming the shape, its
 * coordinates and the current pen, brush or font. MoveTo, LineTo and Polyline share position_ as
 * the current point. Text is measured through the given metrics, or a fixed estimate derived from
 * the font height when none is given.
 */
#include "documents/RecordingCanvas.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Any value outside the listed styles is written as "?".
const char* PenStyleName(TPenStyle style) {
  switch (style) {
    case TPenStyle::kSolid:
      return "solid";
    case TPenStyle::kDash:
      return "dash";
    case TPenStyle::kDot:
      return "dot";
    case TPenStyle::kDashDot:
      return "dashdot";
    case TPenStyle::kDashDotDot:
      return "dashdotdot";
    case TPenStyle::kNone:
      return "none";
  }
  return "?";
}

// Only the low 24 bits are written, as six zero-padded lowercase hex digits, so 0x12FF0000 gives
// "ff0000".
std::string Hex(TCanvasColor color) {
  char text[16];
  std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(color & 0xFFFFFF));
  return text;
}

std::string PointText(LTCanvasPoint p) {
  return std::to_string(p.x) + "," + std::to_string(p.y);
}

// Points are joined as "x,y" pairs separated by spaces. An empty vector gives an empty string,
// leaving a double space in the recorded line.
std::string PointsText(const std::vector<LTCanvasPoint>& points) {
  std::string text;
  for (const LTCanvasPoint& p : points) {
    if (!text.empty()) text += " ";
    text += PointText(p);
  }
  return text;
}

// A height of 0 counts as 9 pixels, and a negative height counts by its size, so -12 gives 12.
int FontPixels(const LTCanvasFont& font) {
  return font.height == 0 ? 9 : std::abs(font.height);
}

// Has static storage, so the pointer kept by every canvas built without metrics stays valid.
const CTFixedTextMetrics kFixedMetrics;

}  // namespace

CTRecordingCanvas::CTRecordingCanvas(const CTTextMetrics* metrics)
    : metrics_(metrics ? metrics : &kFixedMetrics) {}

std::string CTRecordingCanvas::PenText() const {
  return "pen " + Hex(pen_.color) + "/" + std::to_string(pen_.width) + "/" +
         PenStyleName(pen_.style);
}

std::string CTRecordingCanvas::BrushText() const {
  return brush_.style == TBrushStyle::kClear ? "brush clear" : "brush " + Hex(brush_.color);
}

void CTRecordingCanvas::MoveTo(LTCanvasPoint p) {
  position_ = p;
}

// The line starts at the current point, which then moves to p, so successive LineTo calls chain.
void CTRecordingCanvas::LineTo(LTCanvasPoint p) {
  lines_.push_back("line " + PointText(position_) + " -> " + PointText(p) + " " + PenText());
  position_ = p;
}

void CTRecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
  lines_.push_back("rect " + PointText({left, top}) + " " + PointText({right, bottom}) + " " +
                   PenText() + " " + BrushText());
}

void CTRecordingCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                  int cornerHeight) {
  lines_.push_back("roundrect " + PointText({left, top}) + " " + PointText({right, bottom}) +
                   " corner " + PointText({cornerWidth, cornerHeight}) + " " + PenText() + " " +
                   BrushText());
}

void CTRecordingCanvas::Polygon(const std::vector<LTCanvasPoint>& points) {
  lines_.push_back("polygon " + PointsText(points) + " " + PenText() + " " + BrushText());
}

// Unlike Polygon, this moves the current point to the last vertex; an empty list leaves it
// unchanged.
void CTRecordingCanvas::Polyline(const std::vector<LTCanvasPoint>& points) {
  lines_.push_back("polyline " + PointsText(points) + " " + PenText());
  if (!points.empty()) position_ = points.back();
}

// The font height is recorded as stored, 0 or negative included. "/bold" is appended only for a
// bold font.
void CTRecordingCanvas::TextOut(int x, int y, const std::string& text, int /*charset*/) {
  lines_.push_back("text " + PointText({x, y}) + " \"" + text + "\" font " +
                   std::to_string(font_.height) + "/" + Hex(font_.color) +
                   (font_.bold ? "/bold" : ""));
}

// Only the image's size is recorded, not its pixels.
void CTRecordingCanvas::DrawImage(int left, int top, int right, int bottom,
                                  const LTCanvasImage& image) {
  lines_.push_back("image " + PointText({left, top}) + " " + PointText({right, bottom}) + " " +
                   std::to_string(image.width) + "x" + std::to_string(image.height));
}

int CTRecordingCanvas::TextWidth(const std::string& text) const {
  return metrics_->TextWidth(font_, text);
}

int CTRecordingCanvas::TextHeight(const std::string& text) const {
  return metrics_->TextHeight(font_, text);
}

// Every byte counts as one character of three fifths of the pixel height, rounded to nearest. At
// 12 pixels that is (36 + 4) / 5 = 8, so "abc" is 24 wide; a multibyte character counts once per
// byte.
int CTFixedTextMetrics::TextWidth(const LTCanvasFont& font, const std::string& text) const {
  const int pixels = FontPixels(font);
  return static_cast<int>(text.size()) * ((pixels * 3 + 4) / 5);
}

// The height depends only on the font, never on the text.
int CTFixedTextMetrics::TextHeight(const LTCanvasFont& font, const std::string& /*text*/) const {
  return FontPixels(font);
}
