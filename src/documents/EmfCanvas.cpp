/*
 * Builds an enhanced metafile in memory: every drawing call appends a record (type, byte size,
 * body) to records_. Pens, brushes and fonts are created only when a call needs them and they
 * differ from the last one made. Each kind of object alternates between two handle numbers, so a
 * new object is created and selected before the old one is deleted, and stock objects get no
 * handle and are never deleted. Every drawing record widens an inclusive bounding box, and Bytes()
 * works on a copy to add the closing records, then puts the fixed-size header with bounds, frame
 * and device size in front.
 */
#include "documents/EmfCanvas.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "documents/BuiltinTextMetrics.h"
#include "platform/CodePage.h"

namespace {

// Record types.
constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrPolygon = 3;
constexpr std::uint32_t kEmrPolyline = 4;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmrSetMapMode = 17;
constexpr std::uint32_t kEmrSetBkMode = 18;
constexpr std::uint32_t kEmrSetTextAlign = 22;
constexpr std::uint32_t kEmrSetTextColor = 24;
constexpr std::uint32_t kEmrMoveToEx = 27;
constexpr std::uint32_t kEmrSelectObject = 37;
constexpr std::uint32_t kEmrCreatePen = 38;
constexpr std::uint32_t kEmrCreateBrushIndirect = 39;
constexpr std::uint32_t kEmrDeleteObject = 40;
constexpr std::uint32_t kEmrRectangle = 43;
constexpr std::uint32_t kEmrRoundRect = 44;
constexpr std::uint32_t kEmrLineTo = 54;
constexpr std::uint32_t kEmrStretchDiBits = 81;
constexpr std::uint32_t kEmrExtCreateFontIndirectW = 82;
constexpr std::uint32_t kEmrExtTextOutW = 84;
constexpr std::uint32_t kEmrPolygon16 = 86;
constexpr std::uint32_t kEmrPolyline16 = 87;

// Stock object handles have the top bit set; Replace stores 0 for them so they are never deleted.
constexpr std::uint32_t kEmfStockNullBrush = 0x80000005;
constexpr std::uint32_t kEmfStockNullPen = 0x80000008;
constexpr std::uint32_t kEmfPenHandles = 1;    // pens alternate between 1 and 2
constexpr std::uint32_t kEmfBrushHandles = 3;  // brushes between 3 and 4
constexpr std::uint32_t kEmfFontHandles = 5;   // fonts between 5 and 6
// Handles 1 to 6 cover the two numbers of each kind, and index 0 is counted as well.
constexpr std::uint16_t kEmfHandleCount = 7;   // the table's size, index 0 included

// The reference device: 96 pixels per inch.
constexpr int kEmfDevicePixelsX = 1920;
// 1920 pixels over 508 mm and 1440 over 381 mm both come to 96 per inch (1920 ÷ 508 × 25.4 = 96).
constexpr int kEmfDevicePixelsY = 1440;
constexpr int kEmfDeviceMmX = 508;
constexpr int kEmfDeviceMmY = 381;
constexpr int kEmfPixelsPerInch = 96;

// A little-endian byte writer for record bodies; every field is appended at the end.
class LTEmfBytes {
 public:
  std::vector<std::uint8_t>& Data() { return data_; }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) data_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void I32(int v) { U32(static_cast<std::uint32_t>(v)); }
  void U16(std::uint16_t v) {
    data_.push_back(static_cast<std::uint8_t>(v));
    data_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  // Values are cut to 16 bits; callers check the range first with EmfFits16.
  void I16(int v) { U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))); }
  void U8(std::uint8_t v) { data_.push_back(v); }
  void Rect(int left, int top, int right, int bottom) {
    I32(left);
    I32(top);
    I32(right);
    I32(bottom);
  }
  // Pads with zeros up to a multiple of 4, as needed after a UTF-16 string.
  void Pad4() {
    while (data_.size() % 4 != 0) data_.push_back(0);
  }

 private:
  std::vector<std::uint8_t> data_;
};

// Unlisted styles fall back to 0, solid; kNone maps to 5, although UsePen selects the stock null
// pen for it instead.
std::uint32_t EmfPenStyle(TPenStyle style) {
  switch (style) {
    case TPenStyle::kSolid:
      return 0;
    case TPenStyle::kDash:
      return 1;
    case TPenStyle::kDot:
      return 2;
    case TPenStyle::kDashDot:
      return 3;
    case TPenStyle::kDashDotDot:
      return 4;
    case TPenStyle::kNone:
      return 5;
  }
  return 0;
}

// Rounded to the nearest unit with long long arithmetic: 100 pixels give (254000 + 48) ÷ 96 =
// 2646.
int EmfFrameUnits(int pixels) {
  // 0.01 mm: pixels ÷ 96 inch × 2540.
  return static_cast<int>((static_cast<long long>(pixels) * 2540 + kEmfPixelsPerInch / 2) /
                          kEmfPixelsPerInch);
}

// True when every point fits a signed 16-bit pair, which lets PolyRecord use the smaller record;
// an empty list counts as fitting.
bool EmfFits16(const std::vector<LTCanvasPoint>& points) {
  return std::all_of(points.begin(), points.end(), [](const LTCanvasPoint& p) {
    return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
  });
}

// The metrics used when the constructor is given none.
const CTBuiltinTextMetrics kEmfBuiltinMetrics;

}  // namespace

// Writes a 40-byte bitmap header, then 32-bit pixels bottom row first, each blended onto white by
// its alpha, with a zero fourth byte. If the pixel list is shorter than width × height, every
// pixel is written as opaque white, and negative sizes count as 0.
std::vector<std::uint8_t> CanvasImageDib(const LTCanvasImage& image) {
  LTEmfBytes out;
  const int width = std::max(image.width, 0);
  const int height = std::max(image.height, 0);
  const bool complete =
      image.pixels.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  out.U32(40);
  out.I32(width);
  out.I32(height);  // positive: rows from the bottom
  out.U16(1);
  out.U16(32);
  out.U32(0);  // uncompressed
  out.U32(static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height) * 4);
  out.I32(3780);  // 96 pixels per inch in pixels per metre
  out.I32(3780);
  out.U32(0);
  out.U32(0);
  for (int row = height - 1; row >= 0; --row) {
    for (int col = 0; col < width; ++col) {
      const std::uint32_t argb =
          complete ? image.pixels[static_cast<std::size_t>(row) * width + col] : 0xFFFFFFFF;
      // The blend with white: alpha 255 keeps the channel, alpha 0 gives 255, and 128 over a
      // channel of 0 gives (0 + 255 × 127 + 127) ÷ 255 = 127.
      const unsigned alpha = argb >> 24;
      auto blend = [alpha](unsigned channel) {
        return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
      };
      out.U8(blend(argb & 0xFF));
      out.U8(blend((argb >> 8) & 0xFF));
      out.U8(blend((argb >> 16) & 0xFF));
      out.U8(0);
    }
  }
  return out.Data();
}

// Negative sizes are clamped to 0, and a 0 × 0 canvas takes its size from what is drawn (see
// Width); these three state records begin every metafile.
CTEmfCanvas::CTEmfCanvas(int width, int height, const CTTextMetrics* metrics)
    : metrics_(metrics ? metrics : &kEmfBuiltinMetrics),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)) {
  LTEmfBytes mode;
  mode.U32(1);  // text mode: one logical unit per device pixel
  Record(kEmrSetMapMode, mode.Data());
  LTEmfBytes background;
  background.U32(1);  // transparent
  Record(kEmrSetBkMode, background.Data());
  LTEmfBytes align;
  align.U32(0);  // top left, the current position not updated
  Record(kEmrSetTextAlign, align.Data());
}

// The size written is the body plus the 8-byte type and size head, so bodies must already be
// padded where the format needs it; recordCount_ feeds the header's record count.
void CTEmfCanvas::Record(std::uint32_t type, const std::vector<std::uint8_t>& body) {
  LTEmfBytes head;
  head.U32(type);
  head.U32(static_cast<std::uint32_t>(8 + body.size()));
  records_.insert(records_.end(), head.Data().begin(), head.Data().end());
  records_.insert(records_.end(), body.begin(), body.end());
  ++recordCount_;
}

// Corners are sorted, then merged into the box; the first call sets the box outright. The box
// includes its right and bottom.
void CTEmfCanvas::Include(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (empty_) {
    boundsLeft_ = left;
    boundsTop_ = top;
    boundsRight_ = right;
    boundsBottom_ = bottom;
    empty_ = false;
    return;
  }
  boundsLeft_ = std::min(boundsLeft_, left);
  boundsTop_ = std::min(boundsTop_, top);
  boundsRight_ = std::max(boundsRight_, right);
  boundsBottom_ = std::max(boundsBottom_, bottom);
}

// Picks whichever of first and first + 1 no slot holds: with the pen slot on 1 a new pen gets 2,
// and the pen after that gets 1 again.
std::uint32_t CTEmfCanvas::FreeHandle(std::uint32_t first) const {
  for (const LTEmfSlot* slot : {&penSlot_, &brushSlot_, &fontSlot_}) {
    if (slot->handle == first) return first + 1;
  }
  return first;
}

// Selects the new object first and only then deletes the old one, so the object being deleted is
// no longer selected.
void CTEmfCanvas::Replace(LTEmfSlot& slot, std::uint32_t handle) {
  LTEmfBytes select;
  select.U32(handle);
  Record(kEmrSelectObject, select.Data());
  if (slot.handle != 0) {
    LTEmfBytes remove;
    remove.U32(slot.handle);
    Record(kEmrDeleteObject, remove.Data());
  }
  // Stock handles are stored as 0 so that a later Replace does not delete them.
  slot.handle = (handle & 0x80000000u) ? 0 : handle;
  slot.valid = true;
}

void CTEmfCanvas::UsePen() {
  // A pen equal to the one last made is not recreated.
  if (penSlot_.valid && madePen_ == pen_) return;
  madePen_ = pen_;
  if (pen_.style == TPenStyle::kNone) {
    Replace(penSlot_, kEmfStockNullPen);
    return;
  }
  const std::uint32_t handle = FreeHandle(kEmfPenHandles);
  LTEmfBytes pen;
  pen.U32(handle);
  pen.U32(EmfPenStyle(pen_.style));
  // A negative width is written as 0.
  pen.I32(std::max(pen_.width, 0));
  pen.I32(0);
  pen.U32(pen_.color & 0xFFFFFF);
  Record(kEmrCreatePen, pen.Data());
  Replace(penSlot_, handle);
}

void CTEmfCanvas::UseBrush() {
  if (brushSlot_.valid && madeBrush_ == brush_) return;
  madeBrush_ = brush_;
  if (brush_.style == TBrushStyle::kClear) {
    Replace(brushSlot_, kEmfStockNullBrush);
    return;
  }
  const std::uint32_t handle = FreeHandle(kEmfBrushHandles);
  LTEmfBytes brush;
  brush.U32(handle);
  brush.U32(0);  // solid
  brush.U32(brush_.color & 0xFFFFFF);
  brush.U32(0);
  Record(kEmrCreateBrushIndirect, brush.Data());
  Replace(brushSlot_, handle);
}

void CTEmfCanvas::UseFont() {
  // The text colour is a device setting rather than part of the font, so it is tracked and written
  // on its own, even when the font object is reused.
  if (!textColorSet_ || textColor_ != font_.color) {
    LTEmfBytes color;
    color.U32(font_.color & 0xFFFFFF);
    Record(kEmrSetTextColor, color.Data());
    textColor_ = font_.color;
    textColorSet_ = true;
  }
  if (fontSlot_.valid && madeFont_ == font_) return;
  madeFont_ = font_;
  const std::uint32_t handle = FreeHandle(kEmfFontHandles);
  LTEmfBytes font;
  font.U32(handle);
  font.I32(font_.height);
  font.I32(0);  // width: the font's own
  font.I32(0);  // escapement
  font.I32(0);  // orientation
  font.I32(font_.bold ? 700 : 400);
  font.U8(font_.italic ? 1 : 0);
  font.U8(font_.underline ? 1 : 0);
  font.U8(0);  // strike-out
  font.U8(static_cast<std::uint8_t>(font_.charset));
  font.U8(0);  // output precision: default
  font.U8(0);  // clip precision: default
  font.U8(0);  // quality: default
  font.U8(0);  // pitch and family: default
  // The face name takes 32 UTF-16 units: longer names are cut at 31, shorter ones are padded with
  // zeros by resize, and the last unit is always 0.
  std::u16string face = Utf16FromCp1251(font_.name);
  face.resize(31);  // 32 characters with the terminating zero
  for (int i = 0; i < 32; ++i) font.U16(i < 31 ? face[i] : 0);
  Record(kEmrExtCreateFontIndirectW, font.Data());
  Replace(fontSlot_, handle);
}

// Records the move and keeps the position for LineTo's bounds; a move draws nothing, so the box is
// not widened.
void CTEmfCanvas::MoveTo(LTCanvasPoint p) {
  LTEmfBytes body;
  body.I32(p.x);
  body.I32(p.y);
  Record(kEmrMoveToEx, body.Data());
  position_ = p;
}

void CTEmfCanvas::LineTo(LTCanvasPoint p) {
  UsePen();
  LTEmfBytes body;
  body.I32(p.x);
  body.I32(p.y);
  Record(kEmrLineTo, body.Data());
  // The bounds cover both ends of the segment, starting from the position kept by MoveTo or the
  // last LineTo.
  Include(position_.x, position_.y, p.x, p.y);
  position_ = p;
}

void CTEmfCanvas::Rectangle(int left, int top, int right, int bottom) {
  UsePen();
  UseBrush();
  LTEmfBytes body;
  body.Rect(left, top, right, bottom);
  Record(kEmrRectangle, body.Data());
  // Right and bottom are exclusive, as drawn on the desktop, so the box stops one pixel short: (0,
  // 0, 10, 5) adds 0 to 9 by 0 to 4.
  Include(left, top, right - 1, bottom - 1);
}

void CTEmfCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                            int cornerHeight) {
  UsePen();
  UseBrush();
  LTEmfBytes body;
  body.Rect(left, top, right, bottom);
  body.I32(cornerWidth);
  body.I32(cornerHeight);
  Record(kEmrRoundRect, body.Data());
  Include(left, top, right - 1, bottom - 1);
}

// Takes the points' bounding box first, then writes the count and the points, 16-bit when every
// point fits and 32-bit otherwise; the same check picks the record type. Example: one point at x
// 40000 forces the 32-bit form for all of them.
void CTEmfCanvas::PolyRecord(bool closed, const std::vector<LTCanvasPoint>& points) {
  if (points.empty()) return;
  int left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
  for (const LTCanvasPoint& p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const bool small = EmfFits16(points);
  LTEmfBytes body;
  body.Rect(left, top, right, bottom);
  body.U32(static_cast<std::uint32_t>(points.size()));
  for (const LTCanvasPoint& p : points) {
    if (small) {
      body.I16(p.x);
      body.I16(p.y);
    } else {
      body.I32(p.x);
      body.I32(p.y);
    }
  }
  body.Pad4();
  const std::uint32_t type =
      closed ? (small ? kEmrPolygon16 : kEmrPolygon) : (small ? kEmrPolyline16 : kEmrPolyline);
  Record(type, body.Data());
  Include(left, top, right, bottom);
}

void CTEmfCanvas::Polygon(const std::vector<LTCanvasPoint>& points) {
  // An empty list writes nothing and creates no pen or brush.
  if (points.empty()) return;
  UsePen();
  UseBrush();
  PolyRecord(true, points);
}

void CTEmfCanvas::Polyline(const std::vector<LTCanvasPoint>& points) {
  if (points.empty()) return;
  UsePen();
  PolyRecord(false, points);
  // A polyline leaves the pen at its end, as the other backends do; a metafile's does not move.
  MoveTo(points.back());
}

void CTEmfCanvas::TextOut(int x, int y, const std::string& text, int charset) {
  if (text.empty()) return;
  UseFont();
  const std::u16string wide = WideFromCharset(charset, text);
  // Advances: the metrics of the growing prefix, so that rounding does not add up.
  std::vector<int> dx;
  dx.reserve(wide.size());
  // Advances are written only when each input byte became one UTF-16 unit; otherwise none are
  // written and their offset is 0. Example: prefix widths 7, 13, 20 give advances 7, 6, 7.
  if (wide.size() == text.size()) {
    int before = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int after = metrics_->TextWidth(font_, text.substr(0, i + 1));
      dx.push_back(after - before);
      before = after;
    }
  }
  const int width = metrics_->TextWidth(font_, text);
  const int height = metrics_->TextHeight(font_, text);
  // String bytes are rounded up to 4: three characters take 6 bytes and are counted as 8.
  const std::uint32_t stringBytes = static_cast<std::uint32_t>((wide.size() * 2 + 3) / 4 * 4);
  LTEmfBytes body;
  body.Rect(x, y, x + width - 1, y + height - 1);  // bounds
  body.U32(1);                                     // graphics mode: compatible
  body.U32(0);                                     // x scale (a float; unused in that mode)
  body.U32(0);                                     // y scale
  body.I32(x);                                     // reference point
  body.I32(y);
  body.U32(static_cast<std::uint32_t>(wide.size()));
  body.U32(76);  // the string follows the fixed part of the record
  body.U32(0);   // options: no clipping, no opaque background
  body.Rect(0, 0, -1, -1);
  // The advances start right after the padded string, at 76 + 8 = 84 for three characters, and the
  // offset is 0 when there are none.
  body.U32(dx.empty() ? 0 : 76 + stringBytes);
  for (const char16_t c : wide) body.U16(c);
  body.Pad4();
  for (const int d : dx) body.I32(d);
  Record(kEmrExtTextOutW, body.Data());
  // An empty width or height still widens the box by at least one pixel at (x, y).
  Include(x, y, x + std::max(width, 1) - 1, y + std::max(height, 1) - 1);
}

void CTEmfCanvas::DrawImage(int left, int top, int right, int bottom, const LTCanvasImage& image) {
  // An empty image or a zero-size destination writes nothing.
  if (image.width <= 0 || image.height <= 0 || right == left || bottom == top) return;
  const std::vector<std::uint8_t> dib = CanvasImageDib(image);
  constexpr std::uint32_t kHeaderBytes = 40;
  constexpr std::uint32_t kFixedBytes = 80;  // the record's fixed part, type and size included
  LTEmfBytes body;
  // The bounds are sorted and made inclusive, while the destination size below keeps its sign, so
  // right < left passes a negative width.
  body.Rect(std::min(left, right), std::min(top, bottom), std::max(left, right) - 1,
            std::max(top, bottom) - 1);
  body.I32(left);
  body.I32(top);
  body.I32(0);  // source x, y
  body.I32(0);
  body.I32(image.width);
  body.I32(image.height);
  body.U32(kFixedBytes);
  body.U32(kHeaderBytes);
  // The bitmap header sits right after the fixed part at 80, and the pixels follow it at 80 + 40 =
  // 120.
  body.U32(kFixedBytes + kHeaderBytes);
  body.U32(static_cast<std::uint32_t>(dib.size() - kHeaderBytes));
  body.U32(0);           // colours are RGB values
  body.U32(0x00CC0020);  // copy the source
  body.I32(right - left);
  body.I32(bottom - top);
  body.Data().insert(body.Data().end(), dib.begin(), dib.end());
  Record(kEmrStretchDiBits, body.Data());
  Include(left, top, right - 1, bottom - 1);
}

int CTEmfCanvas::TextWidth(const std::string& text) const {
  return metrics_->TextWidth(font_, text);
}

int CTEmfCanvas::TextHeight(const std::string& text) const {
  return metrics_->TextHeight(font_, text);
}

int CTEmfCanvas::Width() const {
  // A canvas made 0 × 0 that has drawn something takes its size from the box, so a right edge of
  // 99 gives 100. If either given size is positive, or nothing was drawn, the given width is
  // returned.
  if (width_ > 0 || height_ > 0 || empty_) return width_;
  return boundsRight_ + 1;
}

int CTEmfCanvas::Height() const {
  if (width_ > 0 || height_ > 0 || empty_) return height_;
  return boundsBottom_ + 1;
}

// The frame size in 0.01 mm, from the pixel size.
int CTEmfCanvas::FrameWidth() const {
  return EmfFrameUnits(Width());
}

int CTEmfCanvas::FrameHeight() const {
  return EmfFrameUnits(Height());
}

// Works on a copy so that Bytes() stays const and can be called again. Each slot holding a created
// object gets a stock object selected, and that Replace also deletes the created one.
std::vector<std::uint8_t> CTEmfCanvas::Bytes() const {
  // The closing records: stock objects back in, the created ones deleted.
  CTEmfCanvas closing(*this);
  if (penSlot_.handle != 0) closing.Replace(closing.penSlot_, kEmfStockNullPen);
  if (brushSlot_.handle != 0) closing.Replace(closing.brushSlot_, kEmfStockNullBrush);
  if (fontSlot_.handle != 0) {
    closing.Replace(closing.fontSlot_, 0x8000000D);  // the stock system font
  }
  LTEmfBytes end;
  end.U32(0);   // no palette entries
  end.U32(16);  // where they would be
  end.U32(20);  // this record's size, repeated at its end
  closing.Record(kEmrEof, end.Data());

  constexpr std::uint32_t kHeaderSize = 108;
  LTEmfBytes out;
  out.U32(kEmrHeader);
  out.U32(kHeaderSize);
  // A picture with nothing drawn gets the empty box 0, 0 to −1, −1.
  if (empty_) {
    out.Rect(0, 0, -1, -1);
  } else {
    out.Rect(boundsLeft_, boundsTop_, boundsRight_, boundsBottom_);
  }
  // The frame is inclusive: its right and bottom are the last 0.01 mm inside the picture.
  out.Rect(0, 0, std::max(FrameWidth() - 1, 0), std::max(FrameHeight() - 1, 0));
  out.U32(0x464D4520);  // " EMF"
  out.U32(0x00010000);
  // The file size and the record count include the header, which is not in records_; hence the +
  // 1.
  out.U32(static_cast<std::uint32_t>(kHeaderSize + closing.records_.size()));
  out.U32(closing.recordCount_ + 1);
  out.U16(kEmfHandleCount);
  out.U16(0);
  out.U32(0);  // no description
  out.U32(0);
  out.U32(0);  // no palette
  out.I32(kEmfDevicePixelsX);
  out.I32(kEmfDevicePixelsY);
  out.I32(kEmfDeviceMmX);
  out.I32(kEmfDeviceMmY);
  out.U32(0);  // no pixel format
  out.U32(0);
  out.U32(0);  // not OpenGL
  // The device size again, in micrometres: 508 mm is 508000.
  out.I32(kEmfDeviceMmX * 1000);
  out.I32(kEmfDeviceMmY * 1000);
  std::vector<std::uint8_t> bytes = std::move(out.Data());
  bytes.insert(bytes.end(), closing.records_.begin(), closing.records_.end());
  return bytes;
}
