#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The device-independent drawing primitives the diagrams are drawn with. One diagram is drawn
// through the same calls on screen (QPainter), into the report's vector pictures (EMF), into
// drawing exchange files (DXF) and into SVG pictures; each of those is a backend.
//
// Colours are 0x00BBGGRR, the form the preferences store them in. Coordinates are device units
// of the backend (pixels on screen, logical units of a picture), integers.

using TCanvasColor = std::uint32_t;

inline constexpr TCanvasColor kCanvasBlack = 0x000000;
inline constexpr TCanvasColor kCanvasWhite = 0xFFFFFF;
inline constexpr TCanvasColor kCanvasRed = 0x0000FF;

inline constexpr TCanvasColor CanvasRgb(int r, int g, int b) {
  return static_cast<TCanvasColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

struct LTCanvasPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const LTCanvasPoint&, const LTCanvasPoint&) = default;
};

enum class TPenStyle { kSolid, kDash, kDot, kDashDot, kDashDotDot, kNone };

// A pen: width 0 draws one device pixel wide whatever the scale.
struct LTCanvasPen {
  TCanvasColor color = kCanvasBlack;
  int width = 1;
  TPenStyle style = TPenStyle::kSolid;
  friend bool operator==(const LTCanvasPen&, const LTCanvasPen&) = default;
};

enum class TBrushStyle { kSolid, kClear };

struct LTCanvasBrush {
  TCanvasColor color = kCanvasWhite;
  TBrushStyle style = TBrushStyle::kSolid;
  friend bool operator==(const LTCanvasBrush&, const LTCanvasBrush&) = default;
};

// A font: height as the desktop's font height (negative: the character height in device
// pixels without the internal leading; positive: the cell height), the text colour and style.
// Texts are the program's 8-bit texts in the character set given with them (0 and 204 both mean
// CP1251 here; the backends convert to Unicode).
struct LTCanvasFont {
  std::string name = "DejaVu Sans";
  int height = -9;
  TCanvasColor color = kCanvasBlack;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int charset = 204;
  friend bool operator==(const LTCanvasFont&, const LTCanvasFont&) = default;
};

// A picture drawn into a rectangle: width × height pixels, rows from the top, 0xAARRGGBB.
struct LTCanvasImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// How wide and high texts are in a font, in device units: the screen asks its fonts; pictures
// and files drawn without a screen use a built-in table for the drawing font.
class CTTextMetrics {
 public:
  virtual ~CTTextMetrics() = default;
  virtual int TextWidth(const LTCanvasFont& font, const std::string& text) const = 0;
  virtual int TextHeight(const LTCanvasFont& font, const std::string& text) const = 0;
};

// A drawing canvas of one backend. The current pen, brush and font apply to what is drawn after
// they are set. Text is placed with its top left corner at the point, in the font's colour, on a
// transparent background.
class CTCanvasBackend {
 public:
  virtual ~CTCanvasBackend() = default;

  virtual void SetPen(const LTCanvasPen& pen) = 0;
  virtual void SetBrush(const LTCanvasBrush& brush) = 0;
  virtual void SetFont(const LTCanvasFont& font) = 0;
  virtual const LTCanvasPen& Pen() const = 0;
  virtual const LTCanvasBrush& Brush() const = 0;
  virtual const LTCanvasFont& Font() const = 0;

  // The pen's current position; LineTo draws from it with the pen and moves it.
  virtual void MoveTo(LTCanvasPoint p) = 0;
  virtual void LineTo(LTCanvasPoint p) = 0;
  // Outlined with the pen and filled with the brush; right and bottom are exclusive, as the
  // desktop's rectangles are.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                         int cornerHeight) = 0;
  virtual void Polygon(const std::vector<LTCanvasPoint>& points) = 0;
  virtual void Polyline(const std::vector<LTCanvasPoint>& points) = 0;
  virtual void TextOut(int x, int y, const std::string& text, int charset) = 0;
  virtual void DrawImage(int left, int top, int right, int bottom, const LTCanvasImage& image) = 0;

  // Text metrics in device units for the current font.
  virtual int TextWidth(const std::string& text) const = 0;
  virtual int TextHeight(const std::string& text) const = 0;
  // Whether texts are written whole even where they are wider than the room drawn for them (a
  // drawing a CAD user edits and reads, not a picture at a fixed size).
  virtual bool KeepsWholeTexts() const { return false; }
};
