#include "report/ReportWriter.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>

#include "catalogue/Pictures.h"
#include "catalogue/VersionInfo.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "diagrams/CentralSolution.h"
#include "diagrams/DesignContext.h"
#include "diagrams/DiagramBoxes.h"
#include "diagrams/DiagramPictures.h"
#include "diagrams/PipingDiagram.h"
#include "documents/BuiltinTextMetrics.h"
#include "documents/DocGridFit.h"
#include "documents/EmfCanvas.h"
#include "documents/PageDecorations.h"
#include "documents/RtfOutput.h"
#include "documents/VirtualCanvas.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/NumberText.h"
#include "i18n/ProgramIdentity.h"
#include "i18n/ProgramLanguage.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextTrim.h"
#include "preferences/Preferences.h"
#include "report/IndoorDetails.h"
#include "report/MaterialList.h"
#include "report/OptionsTables.h"
#include "report/OutdoorTables.h"
#include "report/PrintParameters.h"
#include "report/ReportTables.h"
#include "report/ReportValues.h"
#include "report/RoomTables.h"

namespace {

// Every text the report writes is the program's 8-bit text: the normal style's character set.
constexpr int kText = kDocDefaultCharset;

// The captions of the report in one language.
struct LTReportCaptions {
  explicit LTReportCaptions(int language) : language_(language) {}

  int language_;
  const std::string& Text(TTextId id) const { return UiText(id, language_); }

  std::string selectionIndoor = Text(TTextId::kReportSelectionIndoor);
  std::string selectionOutdoor = Text(TTextId::kReportSelectionOutdoor);
  std::string databookReference = Text(TTextId::kReportDatabook);
  std::string materialList = Text(TTextId::kReportMaterialList);
  std::string indoorDetails = Text(TTextId::kReportIndoorDetails);
  std::string outdoorDetails = Text(TTextId::kReportOutdoorDetails);
  std::string outdoorDetails2 = Text(TTextId::kReportOutdoorUnits);
  std::string abbreviations = Text(TTextId::kReportAbbreviations);
  std::string pipingDiagrams = Text(TTextId::kReportPipingDiagrams);
  std::string pipingTab = Text(TTextId::kTabPiping);
  std::string wiringDiagrams = Text(TTextId::kReportWiringDiagrams);
  // The cables of the lines the wiring diagrams label with the catalogue's terminal labels: the
  // remote-controller line and the control line. Each legend line starts with the label the
  // diagrams print, so that the legend and the lines name the terminals alike.
  std::string remoteCable = Text(TTextId::kReportRemoteCable);
  std::string controlCable = Text(TTextId::kReportControlCable);
  // The labels when the catalogue has none.
  std::string remoteLabel = "R1 R2";
  std::string controlLabel = "F1 F2";
  std::string wiringTab = Text(TTextId::kTabWiring);
  // A diagram printed over several pages: the heading of a part and the note below a part.
  std::string continued = Text(TTextId::kReportContinued);
  std::string continuedNext = Text(TTextId::kReportContinuedNext);
  std::string centralTab = Text(TTextId::kTabCentral);
  std::string options = Text(TTextId::kReportOptions);
  std::string outdoorOptions = Text(TTextId::kReportOutdoorOptions);
  std::string boxOptions = Text(TTextId::kReportBoxOptions);
  std::string indoorOptions = Text(TTextId::kReportIndoorOptions);
};

// The captions in the program language.
const LTReportCaptions& Captions() {
  static const LTReportCaptions russian(kLanguageRussian);
  static const LTReportCaptions english(kLanguageEnglish);
  return ProgramLanguage() == kLanguageEnglish ? english : russian;
}

// The junction-box symbol below a diagram's legend: an indoor unit's box with the shaded strip
// along its left side that marks a unit with a junction box on the diagrams.
LTDocPicture JunctionBoxSymbol() {
  constexpr int kWidth = 84;
  constexpr int kHeight = 42;
  constexpr int kStrip = 8;
  const CTPreferences& preferences = CTPreferences::Current();
  const std::uint32_t outline = preferences.shapeDrawColour;
  const std::uint32_t fill = preferences.shapeFillColour;
  std::uint32_t strip = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const auto o = static_cast<int>((outline >> shift) & 0xFF);
    const auto f = static_cast<int>((fill >> shift) & 0xFF);
    strip |= static_cast<std::uint32_t>(o / 3 + 2 * f / 3) << shift;
  }
  CTEmfCanvas canvas(kWidth + 2, kHeight + 2);
  canvas.SetPen({outline, 1, TPenStyle::kSolid});
  canvas.SetBrush({fill, TBrushStyle::kSolid});
  canvas.Rectangle(0, 0, kWidth, kHeight);
  canvas.SetBrush({strip, TBrushStyle::kSolid});
  canvas.Rectangle(0, 0, kStrip, kHeight);
  return LTDocPicture::Metafile(canvas);
}

// Draws nothing and keeps the extent of every text, box, picture and symbol drawn (lines are
// left out: a cut may cross them), to find where a diagram can be cut into parts.
class CTDiagramItemCollector : public CTCanvasBackend {
 public:
  explicit CTDiagramItemCollector(const CTTextMetrics* metrics) : metrics_(metrics) {}

  // The items as intervals across the x axis (columns) or the y axis.
  std::vector<std::pair<int, int>> Across(bool xAxis) const {
    std::vector<std::pair<int, int>> intervals;
    for (const LTDiagramRect& r : items_) {
      intervals.emplace_back(xAxis ? r.left : r.top, xAxis ? r.right : r.bottom);
    }
    return intervals;
  }

  void SetPen(const LTCanvasPen& pen) override { pen_ = pen; }
  void SetBrush(const LTCanvasBrush& brush) override { brush_ = brush; }
  void SetFont(const LTCanvasFont& font) override { font_ = font; }
  const LTCanvasPen& Pen() const override { return pen_; }
  const LTCanvasBrush& Brush() const override { return brush_; }
  const LTCanvasFont& Font() const override { return font_; }
  void MoveTo(LTCanvasPoint) override {}
  void LineTo(LTCanvasPoint) override {}
  void Rectangle(int left, int top, int right, int bottom) override {
    items_.push_back({left, top, right, bottom});
  }
  void RoundRect(int left, int top, int right, int bottom, int, int) override {
    items_.push_back({left, top, right, bottom});
  }
  void Polygon(const std::vector<LTCanvasPoint>& points) override {
    if (points.empty()) return;
    LTDiagramRect r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const LTCanvasPoint& p : points) {
      r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x + 1),
           std::max(r.bottom, p.y + 1)};
    }
    items_.push_back(r);
  }
  void Polyline(const std::vector<LTCanvasPoint>&) override {}
  void TextOut(int x, int y, const std::string& text, int) override {
    items_.push_back({x, y, x + TextWidth(text), y + TextHeight(text)});
  }
  void DrawImage(int left, int top, int right, int bottom, const LTCanvasImage&) override {
    items_.push_back({left, top, right, bottom});
  }
  int TextWidth(const std::string& text) const override { return metrics_->TextWidth(font_, text); }
  int TextHeight(const std::string& text) const override {
    return metrics_->TextHeight(font_, text);
  }

 private:
  const CTTextMetrics* metrics_;
  LTCanvasPen pen_;
  LTCanvasBrush brush_;
  LTCanvasFont font_;
  std::vector<LTDiagramRect> items_;
};

// Draws the part of a diagram within a rectangle onto a backend whose origin is the
// rectangle's top left corner: lines are cut at the rectangle's edges, texts, pictures and
// symbols are drawn when their middle lies within it, boxes are cut to it.
class CTDiagramTile : public CTCanvasBackend {
 public:
  CTDiagramTile(CTCanvasBackend& target, const LTDiagramRect& tile)
      : target_(target), tile_(tile) {}

  void SetPen(const LTCanvasPen& pen) override { target_.SetPen(pen); }
  void SetBrush(const LTCanvasBrush& brush) override { target_.SetBrush(brush); }
  void SetFont(const LTCanvasFont& font) override { target_.SetFont(font); }
  const LTCanvasPen& Pen() const override { return target_.Pen(); }
  const LTCanvasBrush& Brush() const override { return target_.Brush(); }
  const LTCanvasFont& Font() const override { return target_.Font(); }

  void MoveTo(LTCanvasPoint p) override { position_ = p; }
  void LineTo(LTCanvasPoint p) override {
    Segment(position_, p);
    position_ = p;
  }
  void Rectangle(int left, int top, int right, int bottom) override {
    const int l = std::max(left, tile_.left);
    const int t = std::max(top, tile_.top);
    const int r = std::min(right, tile_.right);
    const int b = std::min(bottom, tile_.bottom);
    if (l < r && t < b) target_.Rectangle(X(l), Y(t), X(r), Y(b));
  }
  void RoundRect(int left, int top, int right, int bottom, int cw, int ch) override {
    if (Inside((left + right) / 2, (top + bottom) / 2)) {
      target_.RoundRect(X(left), Y(top), X(right), Y(bottom), cw, ch);
    }
  }
  void Polygon(const std::vector<LTCanvasPoint>& points) override {
    if (points.empty()) return;
    long sx = 0, sy = 0;
    for (const LTCanvasPoint& p : points) sx += p.x, sy += p.y;
    const auto n = static_cast<long>(points.size());
    if (!Inside(static_cast<int>(sx / n), static_cast<int>(sy / n))) return;
    std::vector<LTCanvasPoint> moved;
    for (const LTCanvasPoint& p : points) moved.push_back({X(p.x), Y(p.y)});
    target_.Polygon(moved);
  }
  void Polyline(const std::vector<LTCanvasPoint>& points) override {
    for (std::size_t i = 1; i < points.size(); ++i) Segment(points[i - 1], points[i]);
  }
  void TextOut(int x, int y, const std::string& text, int charset) override {
    if (Inside(x + TextWidth(text) / 2, y + TextHeight(text) / 2)) {
      target_.TextOut(X(x), Y(y), text, charset);
    }
  }
  void DrawImage(int left, int top, int right, int bottom, const LTCanvasImage& image) override {
    if (Inside((left + right) / 2, (top + bottom) / 2)) {
      target_.DrawImage(X(left), Y(top), X(right), Y(bottom), image);
    }
  }
  int TextWidth(const std::string& text) const override { return target_.TextWidth(text); }
  int TextHeight(const std::string& text) const override { return target_.TextHeight(text); }

 private:
  int X(int x) const { return x - tile_.left; }
  int Y(int y) const { return y - tile_.top; }
  bool Inside(int x, int y) const {
    return x >= tile_.left && x < tile_.right && y >= tile_.top && y < tile_.bottom;
  }
  // The part of a line within the rectangle (Liang-Barsky).
  void Segment(LTCanvasPoint a, LTCanvasPoint b) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const auto clip = [&](double p, double q) {
      if (p == 0) return q >= 0;
      const double r = q / p;
      if (p < 0) {
        if (r > t1) return false;
        t0 = std::max(t0, r);
      } else {
        if (r < t0) return false;
        t1 = std::min(t1, r);
      }
      return true;
    };
    if (!clip(-dx, a.x - tile_.left) || !clip(dx, tile_.right - a.x) ||
        !clip(-dy, a.y - tile_.top) || !clip(dy, tile_.bottom - a.y)) {
      return;
    }
    const LTCanvasPoint from{static_cast<int>(std::lround(a.x + t0 * dx)),
                             static_cast<int>(std::lround(a.y + t0 * dy))};
    const LTCanvasPoint to{static_cast<int>(std::lround(a.x + t1 * dx)),
                           static_cast<int>(std::lround(a.y + t1 * dy))};
    target_.MoveTo({X(from.x), Y(from.y)});
    target_.LineTo({X(to.x), Y(to.y)});
  }

  CTCanvasBackend& target_;
  LTDiagramRect tile_;
  LTCanvasPoint position_;
};

// Writes the report through the document, keeping track of the sections written.
class CTReportComposer {
 public:
  CTReportComposer(const CTDesignContext& design, CTDocOutput& document,
                   const LTReportRequest& request)
      : design_(design),
        document_(document),
        request_(request),
        preferences_(CTPreferences::Current()),
        context_(MakeDiagramContext(design)) {}

  void Write() {
    Project& project = design_.Project();
    const int normalSize = document_.GetNormalFont().size;
    const CTMsgList title = {request_.date, ProgramVersionText(),
                             TrimText(CatalogueDataVersion(&design_.Factory()))};
    document_.WriteSubheading(TBaseMsg::GetText(kMsgReportMadeWith, title), kText);
    document_.EndParagraph();
    if (!design_.AwardText().empty()) {
      LTDocStyle bold;
      bold.bold = true;
      document_.WriteText(TBaseMsg::GetText(kMsgAward, {}), bold, 0, kDocWindowTextColor, kText);
      document_.EndParagraph();
      document_.EndParagraph();
    }
    CTDocGrid identity = IdentityTable(project, normalSize);
    WriteSizedTable(identity);
    document_.EndParagraph();
    const LTReportSections& sections = request_.sections;
    if (sections.indoorDetails) PlainLine(Captions().selectionIndoor);
    if (sections.outdoorDetails) PlainLine(Captions().selectionOutdoor);
    PlainLine(Captions().databookReference);

    if (sections.materialList) MaterialList();
    if (sections.indoorDetails) IndoorDetails();
    if (sections.outdoorDetails) OutdoorDetails();
    if (sections.outdoorDetails) RoomSafety();
    if (sections.piping) PipingDiagrams();
    if (sections.wiring) WiringDiagrams();
    if (sections.options) Options();
  }

 private:
  using Project = Cls_QsProject;

  void PlainLine(const std::string& text) {
    document_.WritePlainText(text, kText);
    document_.EndParagraph();
  }

  void ConditionalPageBreak() {
    if (sectionWritten_) {
      document_.NewPage();
      turned_ = false;
    }
  }

  // Sizes the table and writes it. The abbreviation tables (pairs side by side) get their
  // explanation columns 10 pixels wider; a table wider than the page's text is written in parts
  // that fit: pairs one below the other, other tables in groups of columns that repeat the first.
  void WriteSizedTable(CTDocGrid& grid, bool pairs = false) {
    document_.AutoSizeTable(grid, kText);
    const int textWidth =
        static_cast<int>((kReportPaperWidth - kReportMarginLeft - kReportMarginRight) / 2.54 *
                         document_.PixelsPerInch());
    if (pairs) {
      for (std::size_t column = 1; column < grid.colWidths.size(); column += 2) {
        grid.colWidths[column] += 10;
      }
      if (GridWidth(grid) > textWidth) grid = StackColumnPairs(grid);
    }
    // A long text column (a description) rather wraps than splits the table.
    constexpr int kNarrowestTextColumn = 160;
    NarrowWidestColumn(grid, textWidth, kNarrowestTextColumn);
    bool first = true;
    for (const CTDocGrid& part : SplitGridColumns(grid, textWidth)) {
      if (!first) document_.EndParagraph();
      first = false;
      document_.WriteTable(part, kText);
    }
  }

  // How a diagram is printed: its arrangement, whether on turned (landscape) pages, its scale and
  // where it is cut into parts (columns and rows of cut positions; one part when it fits).
  struct LTDiagramPlan {
    LTDiagramRequest request;
    LTDiagramSize size;
    LTDiagramSize extent;
    bool turned = false;
    double scale = 1;
    std::vector<int> columns;
    std::vector<int> rows;
    int Parts() const { return static_cast<int>((columns.size() - 1) * (rows.size() - 1)); }
  };

  // The plan of a diagram: of the arrangements (a piping diagram's both, the one asked for
  // first) and the page orientations (the paper's first), the one that prints it at the largest
  // scale; when that is below kDiagramMinScale, the one that needs the fewest parts at that scale.
  // With firstReserve the first row of parts leaves that much of a page's room free (for a
  // section's heading and legend above it).
  LTDiagramPlan PlanDiagram(TDiagramKind kind, Cls_QsOutPlacement* system, int firstReserve = 0) {
    std::vector<LTDiagramRequest> requests{{kind, system, request_.vertical}};
    if (kind == TDiagramKind::kPiping) requests.push_back({kind, system, !request_.vertical});
    std::vector<LTDiagramPlan> plans;
    for (const LTDiagramRequest& request : requests) {
      const LTDiagramSize size = LayoutDiagramPicture(design_, context_, request);
      for (const bool turned : {false, true}) {
        LTDiagramPlan plan;
        plan.request = request;
        plan.size = size;
        plan.extent = PictureSize(size);
        plan.turned = turned;
        plan.scale = DiagramPictureScale(plan.extent.width, plan.extent.height, turned);
        plan.columns = {0, plan.extent.width};
        plan.rows = {0, plan.extent.height};
        plans.push_back(plan);
      }
    }
    const LTDiagramPlan* best = &plans.front();
    for (const LTDiagramPlan& plan : plans) {
      if (plan.scale > best->scale + 1e-9) best = &plan;
    }
    if (best->scale >= kDiagramMinScale) return *best;
    // In parts: the items a cut should not cross, per arrangement.
    best = nullptr;
    for (LTDiagramPlan& plan : plans) {
      plan.scale = kDiagramMinScale;
      CTDiagramItemCollector items(&metrics_);
      DrawDiagramPicture(design_, context_, plan.request, plan.size, items);
      const LTDiagramSize room = DiagramPageRoom(plan.turned);
      plan.columns = DiagramCuts(plan.extent.width, static_cast<int>(room.width / kDiagramMinScale),
                                 items.Across(true));
      plan.rows = DiagramCuts(plan.extent.height, static_cast<int>(room.height / kDiagramMinScale),
                              items.Across(false),
                              static_cast<int>((room.height - firstReserve) / kDiagramMinScale));
      if (!best || plan.Parts() < best->Parts()) best = &plan;
    }
    return *best;
  }

  // A page break to a page of the plan's orientation.
  void DiagramPage(const LTDiagramPlan& plan) {
    if (plan.turned) {
      document_.NewTurnedPage(true);
    } else {
      document_.NewPage();
    }
    turned_ = plan.turned;
  }

  // Writes a planned diagram: one picture at its scale, or its parts page by page, each but the
  // last followed by a continuation note and each but the first headed by the heading with the
  // part's number.
  void WriteDiagram(const LTDiagramPlan& plan, const std::string& heading) {
    const LTDiagramRequest& picture = plan.request;
    if (plan.Parts() == 1) {
      CTEmfCanvas canvas(plan.extent.width, plan.extent.height, &metrics_);
      DrawDiagramPicture(design_, context_, picture, plan.size, canvas);
      document_.WritePicture(LTDocPicture::Metafile(canvas), plan.scale);
      return;
    }
    const int parts = plan.Parts();
    int part = 0;
    for (std::size_t row = 0; row + 1 < plan.rows.size(); ++row) {
      for (std::size_t column = 0; column + 1 < plan.columns.size(); ++column) {
        ++part;
        if (part > 1) {
          DiagramPage(plan);
          // A bold line rather than a heading: the part is no section of its own.
          document_.WriteBoldLine(heading + PartText(Captions().continued, part, parts), kText);
        }
        const LTDiagramRect tile{plan.columns[column], plan.rows[row], plan.columns[column + 1],
                                 plan.rows[row + 1]};
        CTEmfCanvas canvas(tile.right - tile.left, tile.bottom - tile.top, &metrics_);
        {
          CTDiagramTile clipped(canvas, tile);
          DrawDiagramPicture(design_, context_, picture, plan.size, clipped);
        }
        MarkCuts(canvas, tile, plan.extent);
        document_.WritePicture(LTDocPicture::Metafile(canvas), plan.scale);
        if (part < parts) PlainLine(PartText(Captions().continuedNext, part, parts));
      }
    }
  }

  // " (продолжение, лист 2 из 3)" and the like.
  static std::string PartText(const std::string& pattern, int part, int parts) {
    std::string text = pattern;
    const auto put = [&text](const std::string& mark, int value) {
      const std::size_t at = text.find(mark);
      if (at != std::string::npos) text.replace(at, mark.size(), std::to_string(value));
    };
    put("%1", part);
    put("%2", parts);
    return text;
  }

  // A dashed line along each edge of a part where the diagram goes on.
  static void MarkCuts(CTEmfCanvas& canvas, const LTDiagramRect& tile,
                       const LTDiagramSize& extent) {
    canvas.SetPen({CanvasRgb(128, 128, 128), 1, TPenStyle::kDash});
    const int w = tile.right - tile.left;
    const int h = tile.bottom - tile.top;
    const auto line = [&canvas](int x1, int y1, int x2, int y2) {
      canvas.MoveTo({x1, y1});
      canvas.LineTo({x2, y2});
    };
    if (tile.left > 0) line(0, 0, 0, h - 1);
    if (tile.right < extent.width) line(w - 1, 0, w - 1, h - 1);
    if (tile.top > 0) line(0, 0, w - 1, 0);
    if (tile.bottom < extent.height) line(0, h - 1, w - 1, h - 1);
  }

  void JunctionBoxLegend(Cls_QsOutPlacement& system) {
    CTDocGrid legend = JunctionBoxLegendTable(system);
    if (legend.Rows() == 0) return;
    WriteSizedTable(legend);
    document_.WritePicture(JunctionBoxSymbol(), 1);
  }

  void MaterialList() {
    LTCentralTab central;
    FillCentralTab(design_, central);
    const LTQtyList list = ComputeMaterialList(design_, central);
    document_.WriteHeading1(Captions().materialList, kText, true);
    CTDocGrid table = MaterialListTable(list);
    WriteSizedTable(table);
    bool aex = false;
    bool axd = false;
    for (const auto& placement : design_.Project().GetPlacements()) {
      aex = aex || dynamic_cast<Cls_QsAEXPlacement*>(placement.get()) != nullptr;
      axd = axd || dynamic_cast<Cls_QsAXDPlacement*>(placement.get()) != nullptr;
    }
    if (aex || axd) document_.EndParagraph();
    if (aex) PlainLine(TBaseMsg::GetText(kMsgAexNote, {}));
    if (axd) PlainLine(TBaseMsg::GetText(kMsgAxdNote, {}));
    sectionWritten_ = true;
  }

  void IndoorDetails() {
    ConditionalPageBreak();
    document_.WriteHeading1(Captions().indoorDetails, kText, true);
    document_.WriteHeading2(Captions().abbreviations, kText, true);
    CTDocGrid abbreviations = IndoorAbbreviationTable(design_, preferences_);
    WriteSizedTable(abbreviations, true);
    bool first = true;
    for (Cls_QsOutPlacement* system : request_.systems) {
      if (!first && preferences_.reportDiversified) document_.NewPage();
      first = false;
      document_.WriteHeading2(SystemTitle(*system), kText, true);
      document_.WriteBoldLine(CombinationRatioLine(*system), kText);
      CTDocGrid details = IndoorDetailsTable(design_, *system, preferences_);
      WriteSizedTable(details);
      if (ReportsDischarge(design_, preferences_)) {
        document_.EndParagraph();
        PlainLine(DischargeNote(preferences_));
      }
      if (preferences_.reportDiversified) {
        document_.WriteBoldLine(TBaseMsg::GetText(kMsgDiversifiedCapacities, {}), kText);
        CTDocGrid at100 = IndoorDetailsTable(design_, *system, preferences_, true);
        WriteSizedTable(at100);
      }
    }
    sectionWritten_ = true;
  }

  void OutdoorDetails() {
    ConditionalPageBreak();
    document_.WriteHeading1(Captions().outdoorDetails, kText, true);
    document_.WriteHeading2(Captions().abbreviations, kText, true);
    CTDocGrid abbreviations = OutdoorAbbreviationTable(request_.systems, preferences_);
    WriteSizedTable(abbreviations, true);
    document_.WriteHeading2(Captions().outdoorDetails2, kText, true);
    CTDocGrid summary = OutdoorSummaryTable(design_, request_.systems, preferences_);
    WriteSizedTable(summary);
    CTDocGrid electrical = OutdoorElectricalTable(request_.systems);
    WriteSizedTable(electrical);
    const std::vector<std::string> recharge = AutoRechargeLines(request_.systems);
    if (!recharge.empty()) document_.EndParagraph();
    for (const std::string& line : recharge) PlainLine(line);
    sectionWritten_ = true;
  }

  // The room refrigerant check beside the outdoor details, when the project has rooms.
  void RoomSafety() {
    LTRoomSafetySection rooms = RoomSafetySection(design_.Project());
    if (rooms.table.Rows() < 3) return;
    document_.WriteHeading1(UiText(TTextId::kReportRoomSafety), kText, true);
    PlainLine(rooms.standards);
    WriteSizedTable(rooms.table);
    if (!rooms.note.empty()) PlainLine(rooms.note);
    if (!rooms.measures.empty()) document_.EndParagraph();
    for (const std::string& line : rooms.measures) PlainLine(line);
    sectionWritten_ = true;
  }

  // Each system's diagram starts a page, turned when its plan is; the section's heading and
  // note go on the first system's page.
  void PipingDiagrams() {
    bool first = true;
    for (Cls_QsOutPlacement* system : request_.systems) {
      const LTDiagramPlan plan = PlanDiagram(TDiagramKind::kPiping, system);
      DiagramPage(plan);
      if (first) PipingSectionStart();
      first = false;
      const std::string heading = Captions().pipingTab + " " + system->Name();
      document_.WriteHeading2(heading, kText, true);
      WriteDiagram(plan, heading);
      JunctionBoxLegend(*system);
    }
    if (first) {
      document_.NewPage();
      PipingSectionStart();
    }
    sectionWritten_ = true;
  }

  void PipingSectionStart() {
    document_.WriteHeading1(Captions().pipingDiagrams, kText, true);
    document_.WritePlainText(PipingReducerNote(), kText);
  }

  // The legend, then the central-control diagram and each system's diagram on a page of its own;
  // the first of them on the legend's page when it fits there (not turned, in one part, short
  // enough to leave room for the legend), so that the section's heading never stands alone.
  void WiringDiagrams() {
    ConditionalPageBreak();
    document_.EndParagraph();
    document_.WriteHeading1(Captions().wiringDiagrams, kText, true);
    document_.EndParagraph();
    PlainLine(CableLine(&CTWiringLabels::GetRemoteControllerLabel, Captions().remoteLabel,
                        Captions().remoteCable));
    PlainLine(CableLine(&CTWiringLabels::GetControlLabel, Captions().controlLabel,
                        Captions().controlCable));
    bool pageTaken = false;  // a diagram stands on the page already
    const auto fitsUnderLegend = [](const LTDiagramPlan& plan) {
      return !plan.turned && plan.Parts() == 1 &&
             plan.extent.height * plan.scale <= kDiagramPageHeight - kWiringLegendHeight;
    };
    if (request_.allSystems && CentralDiagramAvailable(design_)) {
      const LTDiagramPlan plan = PlanDiagram(TDiagramKind::kCentral, nullptr);
      if (!fitsUnderLegend(plan)) DiagramPage(plan);
      document_.WriteHeading2(Captions().centralTab, kText, true);
      WriteDiagram(plan, Captions().centralTab);
      pageTaken = true;
    }
    for (Cls_QsOutPlacement* system : request_.systems) {
      // The first diagram under the legend: one in parts leaves the legend's room in its first.
      const LTDiagramPlan plan =
          PlanDiagram(TDiagramKind::kWiring, system, pageTaken ? 0 : kWiringLegendHeight);
      if (pageTaken || plan.turned != turned_ || (plan.Parts() == 1 && !fitsUnderLegend(plan))) {
        DiagramPage(plan);
      }
      pageTaken = true;
      const std::string heading = Captions().wiringTab + " " + system->Name();
      document_.WriteHeading2(heading, kText, true);
      WriteDiagram(plan, heading);
      JunctionBoxLegend(*system);
    }
    sectionWritten_ = true;
  }

  // A legend line of the wiring diagrams: the terminal label as the diagrams print it, " = " and
  // the cable.
  std::string CableLine(std::string (CTWiringLabels::*reader)(int*), const std::string& fallback,
                        const std::string& cable) const {
    std::string label = context_.labels ? ((*context_.labels).*reader)(nullptr) : std::string();
    if (label.empty()) label = fallback;
    return label + " = " + cable;
  }

  void Options() {
    ConditionalPageBreak();
    document_.EndParagraph();
    document_.WriteHeading1(Captions().options, kText, true);
    const std::pair<LTOptionsTableKind, const std::string*> kinds[] = {
        {LTOptionsTableKind::kOutdoorUnits, &Captions().outdoorOptions},
        {LTOptionsTableKind::kBSBoxes, &Captions().boxOptions},
        {LTOptionsTableKind::kIndoorUnits, &Captions().indoorOptions},
    };
    for (const auto& [kind, caption] : kinds) {
      CTDocGrid table = OptionsTable(design_.Project(), kind);
      if (table.Rows() <= 1) continue;
      document_.WriteHeading2(*caption, kText, true);
      WriteSizedTable(table);
    }
    sectionWritten_ = true;
  }

  const CTDesignContext& design_;
  CTDocOutput& document_;
  const LTReportRequest& request_;
  const CTPreferences& preferences_;
  const LTDiagramContext context_;
  const CTBuiltinTextMetrics metrics_;
  bool sectionWritten_ = false;
  // The pages are turned since the last diagram page break.
  bool turned_ = false;
};

}  // namespace

LTDiagramSize DiagramPageRoom(bool turned) {
  return turned ? LTDiagramSize{kDiagramTurnedPageWidth, kDiagramTurnedPageHeight}
                : LTDiagramSize{kDiagramPageWidth, kDiagramPageHeight};
}

double DiagramPictureScale(int width, int height, bool turned) {
  const LTDiagramSize room = DiagramPageRoom(turned);
  double scale = kDiagramMaxScale;
  if (width > 0) scale = std::min(scale, static_cast<double>(room.width) / width);
  if (height > 0) scale = std::min(scale, static_cast<double>(room.height) / height);
  return scale;
}

std::vector<int> DiagramCuts(int extent, int room, const std::vector<std::pair<int, int>>& items,
                             int firstRoom) {
  std::vector<int> cuts{0};
  room = std::max(room, 2);
  firstRoom = firstRoom > 0 ? std::max(std::min(firstRoom, room), 2) : room;
  // Every place some item spans, as a count per position.
  std::vector<int> crossed(static_cast<std::size_t>(std::max(extent, 0)) + 1, 0);
  for (const auto& [from, to] : items) {
    for (int at = std::max(from + 1, 0); at < to && at <= extent; ++at) {
      ++crossed[static_cast<std::size_t>(at)];
    }
  }
  // Parts are made as far as something is drawn: the empty margin after the last item makes no
  // part of its own (a sheet of a cut line alone), and is cut off where the last part is full.
  int contentEnd = items.empty() ? extent : 0;
  for (const auto& [from, to] : items) contentEnd = std::max(contentEnd, std::min(to, extent));
  const auto roomAt = [&] { return cuts.size() == 1 ? firstRoom : room; };
  while (contentEnd - cuts.back() > roomAt()) {
    const int start = cuts.back();
    const int here = roomAt();
    int cut = start + here;
    for (int at = start + here; at > start + here / 2; --at) {
      if (crossed[static_cast<std::size_t>(at)] == 0) {
        cut = at;
        break;
      }
    }
    cuts.push_back(cut);
  }
  cuts.push_back(std::min(extent, cuts.back() + roomAt()));
  return cuts;
}

void WriteReportContent(const CTDesignContext& design, CTDocOutput& document,
                        const LTReportRequest& request) {
  CTReportComposer(design, document, request).Write();
}

void WriteReportDocument(const CTDesignContext& design, CTStream& stream,
                         const LTReportRequest& request) {
  // Numbers as a document of the program's language writes them.
  const CTScopedDecimalSeparator separator(DocumentDecimalSeparator());
  // The central tab's choices as the diagrams and the material list see them.
  LTCentralTab central;
  FillCentralTab(design, central);
  const std::shared_ptr<const CTDecorationDefinition> decorations = GetReportDecorations();
  CTRTFOutput document(stream, kReportPaperWidth, kReportPaperHeight, kReportMarginLeft,
                       kReportMarginRight, kReportMarginTop, kReportMarginBottom, decorations.get(),
                       TBaseMsg::GetText(kMsgReportTitle, {}));
  WriteReportContent(design, document, request);
  document.Close();
}

std::string ReportDateToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%Y", &local);
  return text;
}
