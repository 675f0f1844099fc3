// The texts of every diagram stay clear of each other and of the device pictures: every text
// box (its width in the drawing font's real advances, its height the font's) and every picture
// drawn is collected, and no two of them may overlap. Checked on the documentation's office and
// on the 1,000-unit design, for the piping diagram in both arrangements, the wiring diagrams and
// the central-control diagram.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include <string>
#include <vector>

#include "design/MixedDesign.h"
#include "design/model/QsPipingNodes.h"
#include "design/piping/SystemPiping.h"
#include "designfile/Design.h"
#include "designfile/DesignBuilder.h"
#include "designfile/DesignCatalogue.h"
#include "designfile/DesignReader.h"
#include "diagrams/DesignFixture.h"
#include "diagrams/DiagramPictures.h"
#include "documents/BuiltinTextMetrics.h"
#include "documents/RecordingCanvas.h"
#include "platform/CodePage.h"
#include "support/TestSupport.h"

namespace {

// A recording canvas that keeps the rectangle of every text and picture drawn.
class CTBoxCollector : public CTRecordingCanvas {
 public:
  struct LTItem {
    std::string what;
    bool picture = false;
    int left, top, right, bottom;
  };

  CTBoxCollector() : CTRecordingCanvas(&metrics_) {}

  void TextOut(int x, int y, const std::string& text, int charset) override {
    CTRecordingCanvas::TextOut(x, y, text, charset);
    if (text.empty()) return;
    items_.push_back({Utf8FromCp1251(text), false, x, y, x + metrics_.TextWidth(Font(), text),
                      y + metrics_.TextHeight(Font(), text)});
  }
  void DrawImage(int left, int top, int right, int bottom, const LTCanvasImage& image) override {
    CTRecordingCanvas::DrawImage(left, top, right, bottom, image);
    items_.push_back({"picture", true, left, top, right, bottom});
  }
  void MoveTo(LTCanvasPoint p) override {
    CTRecordingCanvas::MoveTo(p);
    at_ = p;
  }
  void LineTo(LTCanvasPoint p) override {
    CTRecordingCanvas::LineTo(p);
    segments_.push_back({at_, p});
    at_ = p;
  }
  void Polyline(const std::vector<LTCanvasPoint>& points) override {
    CTRecordingCanvas::Polyline(points);
    for (std::size_t i = 1; i < points.size(); ++i) segments_.push_back({points[i - 1], points[i]});
  }

  // Every line drawn across the inside of a picture (its edge aside).
  std::vector<std::string> LinesOverPictures() const {
    std::vector<std::string> found;
    for (const LTItem& picture : items_) {
      if (!picture.picture) continue;
      for (const auto& [from, to] : segments_) {
        const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        for (int i = 0; i <= steps; ++i) {
          const double f = steps == 0 ? 0 : static_cast<double>(i) / steps;
          const double x = from.x + (to.x - from.x) * f;
          const double y = from.y + (to.y - from.y) * f;
          if (x > picture.left + 1 && x < picture.right - 1 && y > picture.top + 1 &&
              y < picture.bottom - 1) {
            found.push_back("line " + std::to_string(from.x) + "," + std::to_string(from.y) +
                            " -> " + std::to_string(to.x) + "," + std::to_string(to.y) +
                            " over the picture at " + std::to_string(picture.left) + "," +
                            std::to_string(picture.top));
            break;
          }
        }
      }
    }
    return found;
  }

  // "A" over "B" for every two overlapping items of which at least one is a text.
  std::vector<std::string> Overlaps() const {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      for (std::size_t j = i + 1; j < items_.size(); ++j) {
        const LTItem& a = items_[i];
        const LTItem& b = items_[j];
        if (a.picture && b.picture) continue;
        if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
          found.push_back("\"" + a.what + "\" at " + std::to_string(a.left) + "," +
                          std::to_string(a.top) + " over \"" + b.what + "\" at " +
                          std::to_string(b.left) + "," + std::to_string(b.top));
        }
      }
    }
    return found;
  }
  // Every shortened text ("head…tail") that stands for more than one of the names given.
  std::vector<std::string> AmbiguousTexts(const std::set<std::string>& names) const {
    std::vector<std::string> found;
    const std::string ellipsis = "\u2026";
    for (const LTItem& item : items_) {
      const std::size_t at = item.what.find(ellipsis);
      if (item.picture || at == std::string::npos) continue;
      const std::string head = item.what.substr(0, at);
      const std::string tail = item.what.substr(at + ellipsis.size());
      std::vector<std::string> matching;
      for (const std::string& name : names) {
        if (name.size() >= head.size() + tail.size() && name.starts_with(head) &&
            name.ends_with(tail)) {
          matching.push_back(name);
        }
      }
      if (matching.size() > 1) {
        found.push_back("\"" + item.what + "\" stands for \"" + matching[0] + "\" and \"" +
                        matching[1] + "\"");
      }
    }
    return found;
  }
  std::size_t Texts() const {
    std::size_t n = 0;
    for (const LTItem& item : items_) n += item.picture ? 0 : 1;
    return n;
  }

 private:
  CTBuiltinTextMetrics metrics_;
  std::vector<LTItem> items_;
  LTCanvasPoint at_;
  std::vector<std::pair<LTCanvasPoint, LTCanvasPoint>> segments_;
};

class DiagramTextLayout : public DesignFixture {
 protected:
  // Draws a diagram as the report and the pictures do and returns what overlaps: texts over texts
  // or pictures, lines across pictures.
  std::vector<std::string> Overlaps(const LTDiagramRequest& request, std::size_t& texts) {
    const LTDiagramContext context = MakeDiagramContext(design.DesignContext());
    const LTDiagramSize size = LayoutDiagramPicture(design.DesignContext(), context, request);
    CTBoxCollector canvas;
    std::vector<std::string> found;
    if (request.kind == TDiagramKind::kPiping && request.system) {
      // Every element box where the layout put it: no two share any space.
      std::vector<Cls_QsPipingNode*> boxes;
      for (Cls_QsPipingNode* node : GetPipingNodes(*request.system)) {
        if (node->IsDevice() && node->GetPlacement()) boxes.push_back(node);
      }
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
          const LTPipingDiagramPlace& a = boxes[i]->DiagramPlace();
          const LTPipingDiagramPlace& b = boxes[j]->DiagramPlace();
          if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
              b.y < a.y + a.height) {
            found.push_back("the box of " + Utf8FromCp1251(boxes[i]->GetPlacement()->Name()) +
                            " over that of " + Utf8FromCp1251(boxes[j]->GetPlacement()->Name()));
          }
        }
      }
    }
    DrawDiagramPicture(design.DesignContext(), context, request, size, canvas);
    texts += canvas.Texts();
    for (const std::string& overlap : canvas.Overlaps()) found.push_back(overlap);
    // A name too long for its box is shortened, never to what another name is shortened to.
    std::set<std::string> names;
    for (const auto& placement : design.Project().GetPlacements()) {
      names.insert(Utf8FromCp1251(placement->Name()));
    }
    for (const std::string& text : canvas.AmbiguousTexts(names)) found.push_back(text);
    for (const std::string& line : canvas.LinesOverPictures()) found.push_back(line);
    return found;
  }

  // Every diagram of every complete system, and the central-control diagram when there is one.
  void ExpectNoOverlaps() {
    const std::vector<Cls_QsOutPlacement*> systems = CompleteSystems(design.DesignContext());
    ASSERT_FALSE(systems.empty());
    std::size_t texts = 0;
    for (Cls_QsOutPlacement* system : systems) {
      const std::string name = Utf8FromCp1251(system->Name());
      for (const LTDiagramRequest& request :
           {LTDiagramRequest{TDiagramKind::kPiping, system, true},
            LTDiagramRequest{TDiagramKind::kPiping, system, false},
            LTDiagramRequest{TDiagramKind::kWiring, system}}) {
        const char* kind = request.kind == TDiagramKind::kWiring ? "wiring"
                           : request.vertical                    ? "piping vertical"
                                                                 : "piping horizontal";
        EXPECT_EQ(Overlaps(request, texts), std::vector<std::string>{}) << name << ", " << kind;
      }
    }
    if (CentralDiagramAvailable(design.DesignContext())) {
      EXPECT_EQ(Overlaps({TDiagramKind::kCentral}, texts), std::vector<std::string>{});
    }
    // The diagrams did write their labels.
    EXPECT_GT(texts, systems.size() * 20);
  }
};

TEST_F(DiagramTextLayout, TheOfficeDiagrams) {
  const std::string text =
      testsupport::ReadFile(std::string(QRN_SOURCE_DIR) + "/examples/office.json");
  LTDesign read;
  ASSERT_TRUE(ReadDesign(text, read).empty());
  ASSERT_TRUE(BuildDesign(read, CTDesignCatalogue(design.Factory()), design.Project()).empty());
  design.RecalculateProject();
  ASSERT_TRUE(CentralDiagramAvailable(design.DesignContext()));
  ExpectNoOverlaps();
}

// A unit on a heat-recovery system after its second BS box: the box takes the right, the unit
// the row below, in both arrangements.
TEST_F(DiagramTextLayout, AUnitAfterTheSecondBox) {
  const std::string text = R"({"indoor_units": [
      {"name": "A1", "family": "CF", "cooling": {"total_kW": 4}},
      {"name": "A2", "family": "CF", "cooling": {"total_kW": 4}},
      {"name": "B1", "family": "CF", "cooling": {"total_kW": 4}},
      {"name": "B2", "family": "CF", "cooling": {"total_kW": 4}},
      {"name": "X", "family": "CF", "cooling": {"total_kW": 4}}],
    "systems": [{"name": "HR", "series": "QOR", "connections": [
      {"box": "BS 1", "connections": ["A1", "A2"]},
      {"box": "BS 2", "connections": ["B1", "B2"]}, "X"]}]})";
  LTDesign read;
  ASSERT_TRUE(ReadDesign(text, read).empty());
  ASSERT_TRUE(BuildDesign(read, CTDesignCatalogue(design.Factory()), design.Project()).empty());
  design.RecalculateProject();
  ExpectNoOverlaps();
}

// Long names that differ only at their ends (the copies of a floor, numbered) stay apart.
TEST_F(DiagramTextLayout, LongNamesThatDifferAtTheirEnds) {
  std::string units;
  std::string connections;
  for (int i = 1; i <= 4; ++i) {
    const std::string name = "1.04 Открытый офис бухгалтерии №" + std::to_string(i);
    units += std::string(i > 1 ? "," : "") + R"({"name": ")" + name +
             R"(", "family": "CF", "cooling": {"total_kW": 4}})";
    connections += std::string(i > 1 ? "," : "") + "\"" + name + "\"";
  }
  const std::string text = R"({"indoor_units": [)" + units +
                           R"(], "systems": [{"name": "HP", "series": "QOH", "connections": [)" +
                           connections + "]}]}";
  LTDesign read;
  ASSERT_TRUE(ReadDesign(text, read).empty());
  ASSERT_TRUE(BuildDesign(read, CTDesignCatalogue(design.Factory()), design.Project()).empty());
  design.RecalculateProject();
  ExpectNoOverlaps();
}

TEST_F(DiagramTextLayout, TheDiagramsOfAThousandUnits) {
  ASSERT_TRUE(BuildMixedDesign(design.Project(), design.OutdoorUnits()));
  design.RecalculateProject();
  ExpectNoOverlaps();
}

}  // namespace
