#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "documents/DrawingSurface.h"

// A backend that records an enhanced metafile: the report's vector pictures.
//
// Logical units are pixels of a reference screen of 96 pixels per inch (the mapping mode is the
// plain text mode, one logical unit per device pixel). The header's reference device is
// 1920 × 1440 pixels on 508 × 381 mm, which is exactly 96 pixels per inch, so a reader that maps
// through the reference device and one that maps through the frame agree. The frame is the
// picture's size (given, or the drawn extent when none was given) in 0.01 mm at that
// resolution; the bounds are the inclusive extent of everything drawn, invisible strokes
// included (an invisible stroke is how a picture's extent is fixed).
//
// Pens, brushes and fonts are created when a drawing first needs them and deleted once replaced;
// an invisible pen and a clear brush are the stock null objects. Text is written as Unicode with
// the character advances of the text metrics (the built-in ones unless given), so that a reader
// places every character where the layout measured it. Images are 32-bit device-independent
// bitmaps, partly transparent pixels blended onto white.
class CTEmfCanvas : public CTCanvasBackend {
 public:
  // A picture of width × height logical units; 0 × 0 takes the drawn extent.
  explicit CTEmfCanvas(int width = 0, int height = 0, const CTTextMetrics* metrics = nullptr);

  // The finished picture: header, the records so far, the closing records and the end record.
  // Drawing may go on afterwards; the next call gives the longer picture.
  std::vector<std::uint8_t> Bytes() const;

  int Width() const;
  int Height() const;
  // The frame's size in 0.01 mm.
  int FrameWidth() const;
  int FrameHeight() const;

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
  struct LTEmfSlot {
    std::uint32_t handle = 0;  // 0: nothing created (a stock object or nothing selected)
    bool valid = false;        // the selection matches the wanted object
  };

  void Record(std::uint32_t type, const std::vector<std::uint8_t>& body);
  void Include(int left, int top, int right, int bottom);
  void UsePen();
  void UseBrush();
  void UseFont();
  std::uint32_t FreeHandle(std::uint32_t first) const;
  void Replace(LTEmfSlot& slot, std::uint32_t handle);
  void PolyRecord(bool closed, const std::vector<LTCanvasPoint>& points);

  const CTTextMetrics* metrics_;
  int width_;
  int height_;
  LTCanvasPen pen_;
  LTCanvasBrush brush_;
  LTCanvasFont font_;
  LTCanvasPen madePen_;
  LTCanvasBrush madeBrush_;
  LTCanvasFont madeFont_;
  LTCanvasPoint position_;
  TCanvasColor textColor_ = 0;
  bool textColorSet_ = false;
  LTEmfSlot penSlot_;
  LTEmfSlot brushSlot_;
  LTEmfSlot fontSlot_;
  std::vector<std::uint8_t> records_;
  std::uint32_t recordCount_ = 0;
  bool empty_ = true;
  int boundsLeft_ = 0;
  int boundsTop_ = 0;
  int boundsRight_ = -1;
  int boundsBottom_ = -1;
};

// An image as a device-independent bitmap: the 40-byte information header and 32-bit rows from
// the bottom (blue, green, red, 0), partly transparent pixels blended onto white.
std::vector<std::uint8_t> CanvasImageDib(const LTCanvasImage& image);
