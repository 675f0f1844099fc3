/*
 * Builds an SVG document as text: each drawing call appends one element to a body string, using
 * the pen, brush and font last set. Text wraps that body in the XML header, an svg root sized to
 * the canvas, a white background and a group shifted by half a pixel. The helpers in the anonymous
 * namespace format colours, numbers, escaped text, point lists and base64 for those elements.
 * LineTo and Polyline move the position the next LineTo starts from; shapes and texts leave it
 * where it is.
 */
#include "documents/SvgCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "documents/BuiltinTextMetrics.h"
#include "documents/EmfCanvas.h"
#include "platform/CodePage.h"

namespace {

// Measures texts when the constructor is given no metrics; negative canvas sizes are clamped to 0
// there.
const CTBuiltinTextMetrics kSvgBuiltinMetrics;

// The low byte is red, the next green and the third blue, and higher bits are ignored: 0x00FF8000
// gives "#0080ff".
std::string SvgColor(TCanvasColor color) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                (color >> 16) & 0xFF);
  return text;
}

// At most two decimals, with trailing zeros and a bare point dropped: 7.5 gives "7.5" and 12 gives
// "12". A value such as -0.001 prints as "-0.00", trims to "-0" and becomes "0".
std::string SvgNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string SvgEscape(const std::string& utf8) {
  std::string out;
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      // Bytes of 0x80 and above pass through, so UTF-8 sequences stay whole; newlines and other
      // control bytes are dropped.
      default:
        // Control characters are not allowed in XML text.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
  return out;
}

// Each point is written as "x,y", with one space between points.
std::string SvgPoints(const std::vector<LTCanvasPoint>& points) {
  std::string out;
  for (const LTCanvasPoint& p : points) {
    if (!out.empty()) out += ' ';
    out += std::to_string(p.x) + "," + std::to_string(p.y);
  }
  return out;
}

// Base64 with "=" padding: every three bytes give four characters. A final single byte gives two
// characters and "==", and a final pair gives three characters and "=".
std::string SvgBase64(const std::vector<std::uint8_t>& bytes) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const unsigned b0 = bytes[i];
    // Missing bytes of the last group count as zero, and the checks below turn the characters made
    // only of those zero bits into '='.
    const unsigned b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    const unsigned b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
    const unsigned v = (b0 << 16) | (b1 << 8) | b2;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
  }
  return out;
}

}  // namespace

CTSvgCanvas::CTSvgCanvas(int width, int height, const CTTextMetrics* metrics)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      metrics_(metrics ? metrics : &kSvgBuiltinMetrics) {}

// Returns the attributes with a leading space, ready to append. Widths of 0 and 1 write no
// stroke-width, which leaves SVG's default of 1. Dash lengths are fixed user units and do not grow
// with the width.
std::string CTSvgCanvas::Stroke() const {
  if (pen_.style == TPenStyle::kNone) return " stroke=\"none\"";
  std::string out = " stroke=\"" + SvgColor(pen_.color) + "\"";
  if (pen_.width > 1) out += " stroke-width=\"" + std::to_string(pen_.width) + "\"";
  switch (pen_.style) {
    case TPenStyle::kDash:
      out += " stroke-dasharray=\"18 6\"";
      break;
    case TPenStyle::kDot:
      out += " stroke-dasharray=\"3 3\"";
      break;
    case TPenStyle::kDashDot:
      out += " stroke-dasharray=\"9 6 3 6\"";
      break;
    case TPenStyle::kDashDotDot:
      out += " stroke-dasharray=\"9 3 3 3 3 3\"";
      break;
    default:
      break;
  }
  return out;
}

// A clear brush leaves shapes unfilled; any other style fills solid with the brush colour.
std::string CTSvgCanvas::Fill() const {
  if (brush_.style == TBrushStyle::kClear) return " fill=\"none\"";
  return " fill=\"" + SvgColor(brush_.color) + "\"";
}

// The position moves even when the pen is none, so the next LineTo starts here.
void CTSvgCanvas::LineTo(LTCanvasPoint p) {
  if (pen_.style != TPenStyle::kNone) {
    body_ += "<line x1=\"" + std::to_string(position_.x) + "\" y1=\"" +
             std::to_string(position_.y) + "\" x2=\"" + std::to_string(p.x) + "\" y2=\"" +
             std::to_string(p.y) + "\"" + Stroke() + "/>\n";
  }
  position_ = p;
}

void CTSvgCanvas::Rectangle(int left, int top, int right, int bottom) {
  RoundRect(left, top, right, bottom, 0, 0);
}

void CTSvgCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                            int cornerHeight) {
  // The edges may come in either order, and the outline covers the pixels from left up to, but not
  // including, right. With left 10 and right 20, x is 10 and width 9, so after the half-pixel
  // shift a 1-pixel stroke covers pixels 10 to 19. Equal edges give -1, and nothing is drawn.
  const int l = std::min(left, right), t = std::min(top, bottom);
  const int w = std::abs(right - left) - 1, h = std::abs(bottom - top) - 1;
  if (w < 0 || h < 0) return;
  std::string corners;
  // Corner sizes are ellipse diameters, halved into radii: 8 by 6 gives rx 4 and ry 3. Unless both
  // are positive, the corners stay square.
  if (cornerWidth > 0 && cornerHeight > 0) {
    corners =
        " rx=\"" + SvgNumber(cornerWidth / 2.0) + "\" ry=\"" + SvgNumber(cornerHeight / 2.0) + "\"";
  }
  body_ += "<rect x=\"" + std::to_string(l) + "\" y=\"" + std::to_string(t) + "\" width=\"" +
           std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"" + corners + Fill() +
           Stroke() + "/>\n";
}

void CTSvgCanvas::Polygon(const std::vector<LTCanvasPoint>& points) {
  if (points.empty()) return;
  body_ += "<polygon points=\"" + SvgPoints(points) + "\"" + Fill() + Stroke() + "/>\n";
}

void CTSvgCanvas::Polyline(const std::vector<LTCanvasPoint>& points) {
  if (points.empty()) return;
  if (pen_.style != TPenStyle::kNone) {
    body_ += "<polyline points=\"" + SvgPoints(points) + "\" fill=\"none\"" + Stroke() + "/>\n";
  }
  // The last point becomes the position even when nothing is drawn.
  position_ = points.back();
}

void CTSvgCanvas::TextOut(int x, int y, const std::string& text, int charset) {
  if (text.empty()) return;
  std::string utf8;
  // The bytes are decoded in the given charset, and each UTF-16 unit is re-encoded as UTF-8.
  for (const char16_t c : WideFromCharset(charset, text)) utf8 += Utf8FromCodePoint(c);
  // y is the top of the text, but SVG places text on its baseline, so the built-in ascent is added
  // whatever metrics this canvas measures with.
  const double baseline = y + CTBuiltinTextMetrics::AscentPixels(font_);
  body_ += "<text x=\"" + std::to_string(x) + "\" y=\"" + SvgNumber(baseline) +
           "\" font-family=\"" + SvgEscape(Utf8FromCp1251(font_.name)) + "\" font-size=\"" +
           SvgNumber(CTBuiltinTextMetrics::EmPixels(font_)) + "\"" +
           (font_.bold ? " font-weight=\"bold\"" : "") +
           (font_.italic ? " font-style=\"italic\"" : "") +
           (font_.underline ? " text-decoration=\"underline\"" : "") + " fill=\"" +
           SvgColor(font_.color) + "\">" + SvgEscape(utf8) + "</text>\n";
}

void CTSvgCanvas::DrawImage(int left, int top, int right, int bottom, const LTCanvasImage& image) {
  // Mirrored edges are normalised below, so the picture is not flipped.
  if (image.width <= 0 || image.height <= 0 || right == left || bottom == top) return;
  const std::vector<std::uint8_t> dib = CanvasImageDib(image);
  // A BMP file: the 14-byte file header, then the bitmap.
  std::vector<std::uint8_t> bmp = {'B', 'M'};
  auto put32 = [&bmp](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  // The file size counts the 14-byte header too: a 1000-byte DIB gives 1014.
  put32(static_cast<std::uint32_t>(14 + dib.size()));
  put32(0);
  // The pixel offset is the 14 header bytes plus a 40-byte info header.
  put32(14 + 40);
  bmp.insert(bmp.end(), dib.begin(), dib.end());
  body_ += "<image x=\"" + std::to_string(std::min(left, right)) + "\" y=\"" +
           std::to_string(std::min(top, bottom)) + "\" width=\"" +
           std::to_string(std::abs(right - left)) + "\" height=\"" +
           std::to_string(std::abs(bottom - top)) +
           "\" preserveAspectRatio=\"none\" href=\"data:image/bmp;base64," + SvgBase64(bmp) +
           "\"/>\n";
}

int CTSvgCanvas::TextWidth(const std::string& text) const {
  return metrics_->TextWidth(font_, text);
}

int CTSvgCanvas::TextHeight(const std::string& text) const {
  return metrics_->TextHeight(font_, text);
}

// Drawing may continue after a call. The white rectangle lies outside the shifted group, so it
// covers the whole canvas; square caps make a 1-pixel line reach both end pixels.
std::string CTSvgCanvas::Text() const {
  const std::string w = std::to_string(width_), h = std::to_string(height_);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
         "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
         "<g transform=\"translate(0.5 0.5)\" stroke-linecap=\"square\">\n" +
         body_ + "</g>\n</svg>\n";
}
