/*
 * Implements the program's drawing surface and text metrics on a QPainter. The canvas keeps the
 * current pen, brush, font and pen position in program terms and mirrors each change into the
 * painter, so Pen, Brush and Font return what was last set; MoveTo, LineTo and Polyline share the
 * pen position. Colours and fonts go through ColorOf and FontOf, which the metrics class uses too,
 * so measured and drawn text agree.
 */
#include "ui/QtCanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPolygon>
#include <algorithm>
#include <cstdlib>

#include "ui/QtText.h"

namespace {

Qt::PenStyle QtPenStyle(TPenStyle style) {
  switch (style) {
    case TPenStyle::kSolid:
      return Qt::SolidLine;
    case TPenStyle::kDash:
      return Qt::DashLine;
    case TPenStyle::kDot:
      return Qt::DotLine;
    case TPenStyle::kDashDot:
      return Qt::DashDotLine;
    case TPenStyle::kDashDotDot:
      return Qt::DashDotDotLine;
    case TPenStyle::kNone:
      return Qt::NoPen;
  }
  // Fallback for a value outside the enumeration.
  return Qt::SolidLine;
}

QPolygon QtPolygon(const std::vector<LTCanvasPoint>& points) {
  QPolygon polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const LTCanvasPoint& p : points) polygon << QPoint(p.x, p.y);
  return polygon;
}

}  // namespace

QColor CTQtCanvas::ColorOf(TCanvasColor color) {
  // The low byte is red: 0x00332211 gives red 0x11, green 0x22, blue 0x33.
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

QFont CTQtCanvas::FontOf(const LTCanvasFont& font) {
  QFont qfont(QString::fromStdString(font.name));
  // Height 0 means 9 pixels; -12 and 12 both give 12, and the size is at least 1.
  qfont.setPixelSize(std::max(1, std::abs(font.height == 0 ? 9 : font.height)));
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  qfont.setUnderline(font.underline);
  return qfont;
}

CTQtCanvas::CTQtCanvas(QPainter& painter) : painter_(painter) {
  // Antialiasing off keeps lines and outlines on whole pixels.
  painter_.setRenderHint(QPainter::Antialiasing, false);
  // Pushes the default pen, brush and font into the painter, so it starts in the state the getters
  // report.
  SetPen(pen_);
  SetBrush(brush_);
  SetFont(font_);
}

void CTQtCanvas::SetPen(const LTCanvasPen& pen) {
  pen_ = pen;
  QPen qpen(ColorOf(pen.color));
  // Width 0 is a cosmetic pen: one device pixel at any scale.
  qpen.setWidth(pen.width <= 1 ? 0 : pen.width);
  qpen.setStyle(QtPenStyle(pen.style));
  qpen.setCapStyle(Qt::FlatCap);
  qpen.setJoinStyle(Qt::MiterJoin);
  painter_.setPen(qpen);
}

void CTQtCanvas::SetBrush(const LTCanvasBrush& brush) {
  brush_ = brush;
  painter_.setBrush(brush.style == TBrushStyle::kClear ? QBrush(Qt::NoBrush)
                                                       : QBrush(ColorOf(brush.color)));
}

void CTQtCanvas::SetFont(const LTCanvasFont& font) {
  font_ = font;
  qfont_ = FontOf(font);
  painter_.setFont(qfont_);
}

void CTQtCanvas::LineTo(LTCanvasPoint p) {
  painter_.drawLine(position_.x, position_.y, p.x, p.y);
  position_ = p;
}

void CTQtCanvas::Rectangle(int left, int top, int right, int bottom) {
  // Right and bottom are exclusive: the outline covers left … right − 1.
  painter_.drawRect(left, top, right - left - 1, bottom - top - 1);
}

void CTQtCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                           int cornerHeight) {
  // Corner width and height are full ellipse sizes, while Qt takes radii, hence halved: a corner
  // width of 8 gives a radius of 4.
  painter_.drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1), cornerWidth / 2.0,
                           cornerHeight / 2.0, Qt::AbsoluteSize);
}

void CTQtCanvas::Polygon(const std::vector<LTCanvasPoint>& points) {
  painter_.drawPolygon(QtPolygon(points));
}

void CTQtCanvas::Polyline(const std::vector<LTCanvasPoint>& points) {
  painter_.drawPolyline(QtPolygon(points));
  // Like LineTo, the polyline leaves the pen at its last point; an empty list leaves it where it
  // was.
  if (!points.empty()) position_ = points.back();
}

void CTQtCanvas::TextOut(int x, int y, const std::string& text, int /*charset*/) {
  painter_.save();
  // Text takes the font's colour, not the pen's; save and restore put the pen back.
  painter_.setPen(ColorOf(font_.color));
  const QFontMetrics metrics(qfont_);
  // y is the top of the text while Qt draws at the baseline, so the ascent is added.
  painter_.drawText(QPoint(x, y + metrics.ascent()), FromProgramText(text));
  painter_.restore();
}

void CTQtCanvas::DrawImage(int left, int top, int right, int bottom, const LTCanvasImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * image.height) {
    return;
  }
  // The QImage wraps the pixel buffer without copying it, four bytes per pixel, and is used only
  // within this call; it is stretched over the target, whose right and bottom are not reduced
  // here, unlike Rectangle.
  const QImage picture(reinterpret_cast<const uchar*>(image.pixels.data()), image.width,
                       image.height, image.width * 4, QImage::Format_ARGB32);
  painter_.drawImage(QRect(left, top, right - left, bottom - top), picture);
}

int CTQtCanvas::TextWidth(const std::string& text) const {
  return QFontMetrics(qfont_).horizontalAdvance(FromProgramText(text));
}

// The text height is the font's line height (ascent and descent), whatever the text, as a
// desktop canvas measures it.
int CTQtCanvas::TextHeight(const std::string& /*text*/) const {
  return QFontMetrics(qfont_).height();
}

int CTQtTextMetrics::TextWidth(const LTCanvasFont& font, const std::string& text) const {
  return QFontMetrics(CTQtCanvas::FontOf(font)).horizontalAdvance(FromProgramText(text));
}

int CTQtTextMetrics::TextHeight(const LTCanvasFont& font, const std::string& /*text*/) const {
  return QFontMetrics(CTQtCanvas::FontOf(font)).height();
}
