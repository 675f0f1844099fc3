// The DXF plan reader: dxflib parses the file and calls the adapter below for each entity; the
// adapter flattens curves, keeps the blocks' own entities apart and unfolds the inserts once
// the whole file is read.

#include "design/plans/DxfPlanReader.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// Curves are flattened to segments of at most 5 degrees of arc.
constexpr double kArcStep = kPi / 36;
constexpr int kMaxArcSegments = 720;
// A spline is evaluated at this many points per span between knots.
constexpr int kSplineStepsPerSpan = 16;
// An insert may repeat its block in an array of at most this many copies.
constexpr long long kMaxArrayCopies = 10000;

// The entities of one block (or of the drawing itself) before inserts are unfolded.
struct LTInsert {
  std::string block;
  int layer = 0;
  LTPlanPoint at;
  double sx = 1, sy = 1;
  double angle = 0;  // radians
  int cols = 1, rows = 1;
  double colSpacing = 0, rowSpacing = 0;
};

struct LTBlock {
  LTPlanPoint base;
  std::vector<LTPlanPath> paths;
  std::vector<LTPlanText> texts;
  std::vector<LTInsert> inserts;
};

// An affine map of the plane.
struct LTTransform {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + c y + e, y' = b x + d y + f
  LTPlanPoint operator()(LTPlanPoint p) const {
    return {a * p.x + c * p.y + e, b * p.x + d * p.y + f};
  }
  LTTransform Then(const LTTransform& outer) const {
    return {outer.a * a + outer.c * b,           outer.b * a + outer.d * b,
            outer.a * c + outer.c * d,           outer.b * c + outer.d * d,
            outer.a * e + outer.c * f + outer.e, outer.b * e + outer.d * f + outer.f};
  }
  double Scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
  double Rotation() const { return std::atan2(b, a); }
};

bool Finite(double v) {
  return std::isfinite(v);
}

bool FiniteText(const LTPlanText& t) {
  return Finite(t.at.x) && Finite(t.at.y) && Finite(t.height) && Finite(t.angle);
}

void AddArc(std::vector<LTPlanPoint>& points, LTPlanPoint centre, double radius, double start,
            double sweep) {
  const int n =
      std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / kArcStep)), 1, kMaxArcSegments);
  for (int i = 0; i <= n; ++i) {
    const double t = start + sweep * i / n;
    points.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
  }
}

class CTPlanAdapter : public DL_CreationAdapter {
 public:
  CTPlanAdapter(LTPlanDrawing& drawing, const LTPlanLimits& limits)
      : drawing_(drawing), limits_(limits) {
    current_ = &model_;
  }

  void setVariableInt(const std::string& key, int value, int) override {
    if (key == "$INSUNITS") drawing_.insUnits = value;
  }
  void addLayer(const DL_LayerData& data) override {
    const int index = drawing_.LayerIndex(data.name);
    // Frozen (flag 1) or switched off: hidden until the user shows it.
    drawing_.layers[index].visible = !(data.flags & 1) && !data.off;
  }
  void addBlock(const DL_BlockData& data) override {
    Flush();
    LTBlock& block = blocks_[data.name];
    block = LTBlock{};
    block.base = {data.bpx, data.bpy};
    current_ = &block;
  }
  void endBlock() override {
    Flush();
    current_ = &model_;
  }

  void addLine(const DL_LineData& d) override {
    Flush();
    AddPath({{d.x1, d.y1}, {d.x2, d.y2}}, false);
  }
  void addArc(const DL_ArcData& d) override {
    Flush();
    double sweep = d.angle2 - d.angle1;
    while (sweep <= 0) sweep += 360;
    if (!Finite(sweep)) return;
    std::vector<LTPlanPoint> points;
    AddArc(points, {d.cx, d.cy}, d.radius, d.angle1 * kPi / 180, sweep * kPi / 180);
    AddPath(std::move(points), false);
  }
  void addCircle(const DL_CircleData& d) override {
    Flush();
    std::vector<LTPlanPoint> points;
    AddArc(points, {d.cx, d.cy}, d.radius, 0, 2 * kPi);
    points.pop_back();
    AddPath(std::move(points), true);
  }
  void addEllipse(const DL_EllipseData& d) override {
    Flush();
    const double major = std::hypot(d.mx, d.my);
    const double rotation = std::atan2(d.my, d.mx);
    double sweep = d.angle2 - d.angle1;
    while (sweep <= 0) sweep += 2 * kPi;
    if (!Finite(sweep) || !Finite(major)) return;
    const int n = std::clamp(static_cast<int>(std::ceil(sweep / kArcStep)), 1, kMaxArcSegments);
    std::vector<LTPlanPoint> points;
    for (int i = 0; i <= n; ++i) {
      const double t = d.angle1 + sweep * i / n;
      const double x = major * std::cos(t);
      const double y = major * d.ratio * std::sin(t);
      points.push_back({d.cx + x * std::cos(rotation) - y * std::sin(rotation),
                        d.cy + x * std::sin(rotation) + y * std::cos(rotation)});
    }
    AddPath(std::move(points), false);
  }
  void addPolyline(const DL_PolylineData& d) override {
    Flush();
    polyline_ = std::make_unique<LTPolyline>();
    polyline_->closed = (d.flags & 1) != 0;
    polyline_->layer = Layer();
  }
  void addVertex(const DL_VertexData& d) override {
    if (!polyline_) return;
    polyline_->vertices.push_back({{d.x, d.y}, d.bulge});
  }
  void addSpline(const DL_SplineData& d) override {
    Flush();
    spline_ = std::make_unique<LTSpline>();
    spline_->degree = static_cast<int>(d.degree);
    spline_->layer = Layer();
  }
  void addControlPoint(const DL_ControlPointData& d) override {
    if (spline_) spline_->control.push_back({d.x, d.y});
  }
  void addKnot(const DL_KnotData& d) override {
    if (spline_) spline_->knots.push_back(d.k);
  }
  void addText(const DL_TextData& d) override {
    Flush();
    AddText({Layer(), {d.ipx, d.ipy}, d.height, d.angle * 180 / kPi, d.text});
  }
  void addMText(const DL_MTextData& d) override {
    Flush();
    AddText({Layer(), {d.ipx, d.ipy}, d.height, d.angle * 180 / kPi, CleanMText(d.text)});
  }
  void addInsert(const DL_InsertData& d) override {
    Flush();
    LTInsert insert;
    insert.block = d.name;
    insert.layer = Layer();
    insert.at = {d.ipx, d.ipy};
    insert.sx = d.sx;
    insert.sy = d.sy;
    insert.angle = d.angle * kPi / 180;
    insert.cols = std::max(1, d.cols);
    insert.rows = std::max(1, d.rows);
    insert.colSpacing = d.colSp;
    insert.rowSpacing = d.rowSp;
    current_->inserts.push_back(insert);
  }
  // A polyline's vertices and a spline's points come one by one after it: it is complete when
  // anything else begins.
  void endSequence() override { Flush(); }

  // After the file: the open entities closed, the model's inserts unfolded.
  bool Finish() {
    const LTPlanLimits& limits = limits_;
    Flush();
    if (tooComplex_) return false;
    segments_ = 0;
    for (const LTPlanPath& path : model_.paths) segments_ += path.points.size();
    drawing_.paths = std::move(model_.paths);
    drawing_.texts = std::move(model_.texts);
    for (const LTInsert& insert : model_.inserts) {
      if (!Unfold(insert, LTTransform{}, 1, limits)) return false;
    }
    return true;
  }

 private:
  struct LTPolyline {
    int layer = 0;
    bool closed = false;
    std::vector<std::pair<LTPlanPoint, double>> vertices;  // point, bulge
  };
  struct LTSpline {
    int layer = 0;
    int degree = 3;
    std::vector<LTPlanPoint> control;
    std::vector<double> knots;
  };

  int Layer() { return drawing_.LayerIndex(getAttributes().getLayer()); }

  void Flush() {
    FinishPolyline();
    FinishSpline();
  }

  // A text with a place, height and angle that are numbers (a damaged file may give none).
  void AddText(LTPlanText text) {
    if (!FiniteText(text)) return;
    if (stored_ + 1 > limits_.maxSegments) {
      tooComplex_ = true;
      return;
    }
    ++stored_;
    current_->texts.push_back(std::move(text));
  }

  void AddPath(std::vector<LTPlanPoint> points, bool closed, int layer = -1) {
    if (points.size() < 2) return;
    for (const LTPlanPoint& p : points) {
      if (!Finite(p.x) || !Finite(p.y)) return;
    }
    // Every point read counts against the limit, in blocks as in the drawing: a file of small
    // arcs must not grow into more than the limit allows.
    if (stored_ + points.size() > limits_.maxSegments) {
      tooComplex_ = true;
      return;
    }
    stored_ += points.size();
    current_->paths.push_back({layer < 0 ? Layer() : layer, closed, std::move(points)});
  }

  void FinishPolyline() {
    if (!polyline_) return;
    const LTPolyline line = std::move(*polyline_);
    polyline_.reset();
    std::vector<LTPlanPoint> points;
    const std::size_t n = line.vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
      const auto& [p, bulge] = line.vertices[i];
      points.push_back(p);
      const bool last = i + 1 == n;
      if (last && !line.closed) break;
      const LTPlanPoint q = line.vertices[last ? 0 : i + 1].first;
      if (bulge == 0 || !Finite(bulge)) continue;
      // A bulge is the tangent of a quarter of the arc's angle from this vertex to the next.
      const double sweep = 4 * std::atan(bulge);
      const double chord = std::hypot(q.x - p.x, q.y - p.y);
      if (!(chord > 0)) continue;
      const double radius = chord / (2 * std::sin(std::fabs(sweep) / 2));
      const double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
      const double h = radius * std::cos(sweep / 2);  // from the chord's middle to the centre
      const double nx = -(q.y - p.y) / chord, ny = (q.x - p.x) / chord;
      const double side = sweep > 0 ? 1 : -1;
      const LTPlanPoint centre{mx + side * nx * h, my + side * ny * h};
      const double start = std::atan2(p.y - centre.y, p.x - centre.x);
      std::vector<LTPlanPoint> arc;
      AddArc(arc, centre, radius, start, sweep);
      // The arc's own ends are the vertices.
      points.insert(points.end(), arc.begin() + 1, arc.end() - 1);
    }
    AddPath(std::move(points), line.closed, line.layer);
  }

  void FinishSpline() {
    if (!spline_) return;
    const LTSpline s = std::move(*spline_);
    spline_.reset();
    const int p = s.degree;
    const std::size_t n = s.control.size();
    // Knots that fit the control points: evaluated; otherwise the control polygon is drawn.
    if (p < 1 || p > 10 || n < static_cast<std::size_t>(p + 1) || s.knots.size() != n + p + 1 ||
        !std::is_sorted(s.knots.begin(), s.knots.end())) {
      AddPath(s.control, false, s.layer);
      return;
    }
    std::vector<LTPlanPoint> points;
    for (std::size_t span = p; span < n; ++span) {
      const double u0 = s.knots[span], u1 = s.knots[span + 1];
      if (!(u1 > u0)) continue;
      for (int step = 0; step < kSplineStepsPerSpan; ++step) {
        points.push_back(DeBoor(s, span, u0 + (u1 - u0) * step / kSplineStepsPerSpan));
      }
    }
    points.push_back(s.control.back());
    AddPath(std::move(points), false, s.layer);
  }

  // The point of the spline at u in knot span k (de Boor's algorithm).
  static LTPlanPoint DeBoor(const LTSpline& s, std::size_t k, double u) {
    const int p = s.degree;
    std::vector<LTPlanPoint> d(s.control.begin() + (k - p), s.control.begin() + (k + 1));
    for (int r = 1; r <= p; ++r) {
      for (int j = p; j >= r; --j) {
        const double left = s.knots[j + k - p], right = s.knots[j + 1 + k - r];
        const double alpha = right > left ? (u - left) / (right - left) : 0;
        d[j] = {(1 - alpha) * d[j - 1].x + alpha * d[j].x,
                (1 - alpha) * d[j - 1].y + alpha * d[j].y};
      }
    }
    return d[p];
  }

  // MTEXT carries formatting codes; the plan shows the plain words.
  static std::string CleanMText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '{' || c == '}') continue;
      if (c == '\\' && i + 1 < text.size()) {
        const char code = text[i + 1];
        if (code == 'P') {
          out += ' ';
          ++i;
          continue;
        }
        if (code == '\\' || code == '{' || code == '}') {
          out += code;
          ++i;
          continue;
        }
        // \A1; \H2.5; \fArial|b0; and the like run to the next ';'.
        const std::size_t end = text.find(';', i);
        if (end == std::string::npos) break;
        i = end;
        continue;
      }
      out += c;
    }
    return out;
  }

  bool Unfold(const LTInsert& insert, const LTTransform& outer, int depth,
              const LTPlanLimits& limits) {
    const auto found = blocks_.find(insert.block);
    if (found == blocks_.end() || !Finite(insert.sx) || !Finite(insert.sy) || !Finite(insert.angle))
      return true;
    if (depth > limits.maxInsertDepth) return true;
    const LTBlock& block = found->second;
    const long long copies = static_cast<long long>(insert.cols) * insert.rows;
    if (copies > kMaxArrayCopies) {
      tooComplex_ = true;
      return false;
    }
    for (int row = 0; row < insert.rows; ++row) {
      for (int col = 0; col < insert.cols; ++col) {
        // Each copy is work, whether it draws anything or not: nested inserts of empty blocks
        // must not run on for ever either.
        if (++segments_ > limits.maxSegments) {
          tooComplex_ = true;
          return false;
        }
        // Base point to the origin, scale, rotate, to the insertion point (with the array's
        // offset along the rotated axes), then the outer inserts' transform.
        const double cosA = std::cos(insert.angle), sinA = std::sin(insert.angle);
        const double ox = col * insert.colSpacing, oy = row * insert.rowSpacing;
        LTTransform local;
        local.a = insert.sx * cosA;
        local.b = insert.sx * sinA;
        local.c = -insert.sy * sinA;
        local.d = insert.sy * cosA;
        local.e =
            insert.at.x + ox * cosA - oy * sinA - (local.a * block.base.x + local.c * block.base.y);
        local.f =
            insert.at.y + ox * sinA + oy * cosA - (local.b * block.base.x + local.d * block.base.y);
        const LTTransform t = local.Then(outer);
        for (const LTPlanPath& path : block.paths) {
          segments_ += path.points.size();
          if (segments_ > limits.maxSegments) {
            tooComplex_ = true;
            return false;
          }
          LTPlanPath placed{path.layer, path.closed, {}};
          placed.points.reserve(path.points.size());
          bool finite = true;
          for (const LTPlanPoint& p : path.points) {
            placed.points.push_back(t(p));
            finite = finite && Finite(placed.points.back().x) && Finite(placed.points.back().y);
          }
          // A transform that overflows (huge scales) leaves nothing drawable.
          if (finite) drawing_.paths.push_back(std::move(placed));
        }
        for (const LTPlanText& text : block.texts) {
          if (++segments_ > limits.maxSegments) {
            tooComplex_ = true;
            return false;
          }
          LTPlanText placed = text;
          placed.at = t(text.at);
          placed.height = text.height * t.Scale();
          placed.angle = text.angle + t.Rotation() * 180 / kPi;
          if (FiniteText(placed)) drawing_.texts.push_back(std::move(placed));
        }
        for (const LTInsert& inner : block.inserts) {
          if (!Unfold(inner, t, depth + 1, limits)) return false;
        }
      }
    }
    return true;
  }

 public:
  bool TooComplex() const { return tooComplex_; }
  std::size_t Segments() const { return segments_; }

 private:
  LTPlanDrawing& drawing_;
  const LTPlanLimits& limits_;
  std::size_t stored_ = 0;
  LTBlock model_;
  LTBlock* current_;
  std::map<std::string, LTBlock> blocks_;
  std::unique_ptr<LTPolyline> polyline_;
  std::unique_ptr<LTSpline> spline_;
  std::size_t segments_ = 0;
  bool tooComplex_ = false;
};

// The lines of the file without their spaces, the first ones and the last ones.
std::string FirstCode(const std::string& bytes, std::size_t& pos) {
  while (pos < bytes.size()) {
    const std::size_t end = bytes.find('\n', pos);
    std::string line = bytes.substr(pos, (end == std::string::npos ? bytes.size() : end) - pos);
    pos = end == std::string::npos ? bytes.size() : end + 1;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
  }
  return {};
}

bool EndsWithEof(const std::string& bytes) {
  std::size_t end = bytes.find_last_not_of(" \t\r\n\x1a");
  if (end == std::string::npos || end < 2) return false;
  return bytes.compare(end - 2, 3, "EOF") == 0;
}

}  // namespace

LTPlanReadResult ReadDxfPlan(const std::string& bytes, const LTPlanLimits& limits) {
  LTPlanReadResult result;
  if (bytes.size() > limits.maxBytes) {
    result.error = TPlanReadError::kTooLarge;
    result.detail = std::to_string(bytes.size()) + " > " + std::to_string(limits.maxBytes);
    return result;
  }
  // An ASCII DXF file starts with a group code 0 and SECTION (a comment group 999 may come
  // first).
  std::size_t pos = 0;
  std::string code = FirstCode(bytes, pos);
  std::string value = FirstCode(bytes, pos);
  while (code == "999") {
    code = FirstCode(bytes, pos);
    value = FirstCode(bytes, pos);
  }
  if (code != "0" || value != "SECTION") {
    result.error = TPlanReadError::kNotDxf;
    return result;
  }
  if (!EndsWithEof(bytes)) {
    result.error = TPlanReadError::kCutShort;
    return result;
  }
  CTPlanAdapter adapter(result.drawing, limits);
  {
    std::istringstream stream(bytes);
    DL_Dxf dxf;
    if (!dxf.in(stream, &adapter)) {
      result.error = TPlanReadError::kNotDxf;
      return result;
    }
  }
  if (!adapter.Finish()) {
    result.error = TPlanReadError::kTooComplex;
    result.detail = "> " + std::to_string(limits.maxSegments);
    result.drawing = LTPlanDrawing{};
    return result;
  }
  if (result.drawing.paths.empty() && result.drawing.texts.empty()) {
    result.error = TPlanReadError::kNothingDrawn;
    return result;
  }
  result.drawing.metresPerUnit = MetresPerInsUnit(result.drawing.insUnits);
  return result;
}
