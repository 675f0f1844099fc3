// Project files whose trees cannot be walked as they are stored: piping nodes below their own
// descendants, placements in a loop of parents, chains of a hundred thousand levels (twenty
// thousand in the sanitizer build). Opening, recalculating, the piping trees, the diagrams and
// the report all end, and the trees they walk are sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/ReportFixture.h"
#include "design/PipingTree.h"
#include "design/QsPipingNodes.h"
#include "diagrams/DiagramBoxes.h"
#include "diagrams/DiagramPictures.h"
#include "diagrams/PipingDiagram.h"
#include "diagrams/WiringDiagram.h"
#include "documents/RecordingCanvas.h"
#include "documents/VirtualCanvas.h"
#include "platform/CompressedWrapper.h"
#include "platform/MemoryStream.h"
#include "report/CsvExport.h"
#include "report/ReportWriter.h"

namespace {

// A project's plain text taken apart into what a test edits: the declarations as written, each
// table's field names, and each table's records as their value tokens ("2 17", "5 3 abc").
class LTProjectText {
 public:
  explicit LTProjectText(const std::string& text) : text_(text) {
    Line();  // the header
    while (Token() != "0") {
      const int table = std::stoi(Declaration().second);
      std::vector<std::string>& names = fields_[table];
      while (Token() != "0") names.push_back(Declaration().first);
    }
    declarations_ = text_.substr(0, pos_);
    while (Token() != "0") {
      const int table = std::stoi(Token());
      Token();
      const int count = std::stoi(Token());
      auto& rows = records_[table];
      for (int r = 0; r < count; ++r) {
        std::vector<std::string>& values = rows.emplace_back();
        for (std::size_t f = 0; f < fields_[table].size(); ++f) values.push_back(Value());
      }
    }
  }

  std::string Text() const {
    std::string text = declarations_ + "\r\n";
    for (const auto& [table, rows] : records_) {
      text += "2 " + std::to_string(table) + " 2 " + std::to_string(rows.size()) + "\r\n";
      for (const auto& values : rows) {
        for (const std::string& value : values) text += value + " ";
        text += "\r\n";
      }
    }
    return text + "0\r\n";
  }

  std::vector<std::vector<std::string>>& Records(int table) { return records_[table]; }
  std::size_t Field(int table, const std::string& name) const {
    const auto& names = fields_.at(table);
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) throw std::runtime_error("no field " + name);
    return static_cast<std::size_t>(it - names.begin());
  }
  // A record's integer value ("2 n") of a field, and setting one.
  int Int(int table, std::size_t record, const std::string& field) const {
    return std::stoi(records_.at(table)[record][Field(table, field)].substr(2));
  }
  void SetInt(int table, std::size_t record, const std::string& field, int value) {
    records_[table][record][Field(table, field)] = "2 " + std::to_string(value);
  }
  // The record of a table with that id.
  std::size_t IndexOf(int table, int id) const {
    const auto& rows = records_.at(table);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (Int(table, i, FirstField(table)) == id) return i;
    }
    throw std::runtime_error("no record " + std::to_string(id));
  }
  const std::string& FirstField(int table) const { return fields_.at(table).front(); }
  int HighestId(int table) const {
    int highest = 0;
    for (std::size_t i = 0; i < records_.at(table).size(); ++i) {
      highest = std::max(highest, Int(table, i, FirstField(table)));
    }
    return highest;
  }

 private:
  void SkipSpace() {
    while (pos_ < text_.size() && std::string_view(" \r\n").find(text_[pos_]) != std::string::npos)
      ++pos_;
  }
  std::string Token() {
    SkipSpace();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && std::string_view(" \r\n").find(text_[pos_]) == std::string::npos)
      ++pos_;
    return text_.substr(start, pos_ - start);
  }
  void Line() { pos_ = text_.find('\n') + 1; }
  // A declaration after its "5": the length-prefixed name and the number after it.
  std::pair<std::string, std::string> Declaration() {
    const std::size_t length = std::stoul(Token());
    const std::string name = text_.substr(pos_ + 1, length);
    pos_ += 1 + length;
    return {name, Token()};
  }
  std::string Value() {
    const std::string type = Token();
    if (type != "5" && type != "8" && type != "9") return type + " " + Token();
    const std::string length = Token();
    const std::string bytes = text_.substr(pos_ + 1, std::stoul(length));
    pos_ += 1 + bytes.size();
    return type + " " + length + " " + bytes;
  }

  std::string text_;
  std::size_t pos_ = 0;
  std::string declarations_;
  std::map<int, std::vector<std::string>> fields_;
  std::map<int, std::vector<std::vector<std::string>>> records_;
};

// The length of the deep chains: enough for a recursive walk to overflow the stack. Frames of the
// sanitizer build are several times larger, and its run several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kHostileChain = 20000;
#else
constexpr int kHostileChain = 100000;
#endif

constexpr char kPlacementParent[] = "Fld_QsDevicePlacement";
constexpr char kNodeParent[] = "Fld_QsPipingNode";

// Points a record's reference (the _CLS_REF/_OBJ_REF pair) at a record.
void SetRef(LTProjectText& text, int table, std::size_t record, const std::string& reference,
            int targetTable, int targetId) {
  text.SetInt(table, record, reference + "_CLS_REF", targetTable);
  text.SetInt(table, record, reference + "_OBJ_REF", targetId);
}

// Appends count copies of a record, each referring to the one before through the reference; the
// first refers to the record given. Returns the id of the last.
int AppendChain(LTProjectText& text, int table, std::size_t model, const std::string& reference,
                int firstParentTable, int firstParentId, int count) {
  auto& rows = text.Records(table);
  rows.reserve(rows.size() + static_cast<std::size_t>(count));
  int id = text.HighestId(table);
  int parentTable = firstParentTable;
  int parentId = firstParentId;
  for (int i = 0; i < count; ++i) {
    rows.push_back(rows[model]);
    const std::size_t at = rows.size() - 1;
    text.SetInt(table, at, text.FirstField(table), ++id);
    SetRef(text, table, at, reference, parentTable, parentId);
    parentTable = table;
    parentId = id;
  }
  return id;
}

// The depth of the deepest node of a piping tree, and how many nodes it reaches.
std::pair<int, int> DepthAndSize(const Cls_QsPipingNode* root) {
  if (!root) return {0, 0};
  int deepest = 0;
  int count = 0;
  std::vector<std::pair<const Cls_QsPipingNode*, int>> stack{{root, 0}};
  while (!stack.empty()) {
    const auto [node, depth] = stack.back();
    stack.pop_back();
    ++count;
    deepest = std::max(deepest, depth);
    for (const Cls_QsPipingNode* child : node->Children()) stack.emplace_back(child, depth + 1);
  }
  return {deepest, count};
}

class HostileProject : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    // One system with three units (a piping tree of two joints), and a unit connected nowhere.
    Cls_QsOutPlacement* system = System("S");
    for (const char* name : {"A", "B", "C"}) Unit(name, "CF", 5, system);
    Unit("D", "CF", 5, nullptr);
    core.RecalculateProject();
    ASSERT_FALSE(system->HasError()) << system->GetErrorText();
    systemId = system->RecordId();
    const std::string file = dir.File("base.qrn");
    ASSERT_TRUE(core.SaveProjectTo(file));
    CTMemoryStream source(testsupport::ReadFile(file));
    CTCompressedTextReader reader;
    ASSERT_TRUE(reader.Open(source, "Q3T"));
    ASSERT_TRUE(ReadRest(reader.Text(), plain));
    for (const auto& p : core.Project().GetPlacements()) ids[p->Name()] = p->RecordId();
    Cls_QsPipingNode* root = system->GetRootNode();
    ASSERT_NE(root, nullptr);
    for (Cls_QsPipingNode* node : system->GetPipingNodes()) {
      if (node->IsDevice() && node->GetPlacement()) {
        nodeIds[node->GetPlacement()->Name()] = node->RecordId();
      } else if (node->IsJoint()) {
        joints.push_back(node->RecordId());
      }
    }
    ASSERT_EQ(joints.size(), 2u);
  }

  // Opens the text as a project file and runs what walks the trees: recalculation, the piping
  // trees, the diagrams of every system in both arrangements, and the report with every section.
  void OpenAndUse(const std::string& text) {
    const std::string file = dir.File("hostile.qrn");
    testsupport::WriteFile(file, text);
    programtest::Ui().ClearShown();
    ASSERT_TRUE(core.LoadProject(file, false));
    ASSERT_EQ(core.Project().Name(), "");
    core.RecalculateProject();
    const LTDiagramContext context = MakeDiagramContext(core);
    for (Cls_QsDevicePlacement* top : core.Project().GetTopLevelPlacements()) {
      auto* system = dynamic_cast<Cls_QsOutPlacement*>(top);
      if (!system) continue;
      system->GetPipingNodes();
      for (const bool vertical : {true, false}) {
        CTRecordingCanvas recording;
        CTVirtualCanvas canvas(recording);
        CTPipingDiagram piping(*system, context.scale);
        LTPipingDrawFlags flags;
        flags.vertical = vertical;
        piping.Draw(canvas, flags);
        piping.HitTest(0, 0);
        const LTDiagramRequest request{TDiagramKind::kPiping, system, vertical};
        const LTDiagramSize size = LayoutDiagramPicture(core, context, request);
        CTRecordingCanvas picture;
        DrawDiagramPicture(core, context, request, size, picture);
      }
      const LTDiagramRequest wiring{TDiagramKind::kWiring, system, true};
      const LTDiagramSize size = LayoutDiagramPicture(core, context, wiring);
      CTRecordingCanvas picture;
      DrawDiagramPicture(core, context, wiring, size, picture);
    }
    LTReportRequest request;
    request.sections = {true, true, true, true, true, true};
    request.systems = CompleteSystems(core);
    CTMemoryStream report;
    WriteReportDocument(core, report, request);
    EXPECT_FALSE(report.Text().empty());
    CsvReportText(core, request.systems, preferences, {}, ";");
    // The project is usable: it saves.
    EXPECT_TRUE(core.SaveProjectTo(dir.File("saved.qrn")));
  }

  Cls_QsOutPlacement* OpenedSystem() {
    for (Cls_QsDevicePlacement* top : core.Project().GetTopLevelPlacements()) {
      if (top->RecordId() == systemId) return dynamic_cast<Cls_QsOutPlacement*>(top);
    }
    return nullptr;
  }

  std::string plain;
  int systemId = 0;
  std::map<std::string, int> ids;      // placements by name
  std::map<std::string, int> nodeIds;  // device nodes by placement name
  std::vector<int> joints;
};

constexpr int kInd = Cls_QsIndPlacement::kTableId;
constexpr int kJoint = Cls_QsJointPipingNode::kTableId;
constexpr int kDeviceNode = Cls_QsDevicePipingNode::kTableId;

TEST_F(HostileProject, PlacementsInALoopOfParentsAreOpenedUnconnected) {
  LTProjectText text(plain);
  // A is below B and B below A; C below itself.
  SetRef(text, kInd, text.IndexOf(kInd, ids["A"]), kPlacementParent, kInd, ids["B"]);
  SetRef(text, kInd, text.IndexOf(kInd, ids["B"]), kPlacementParent, kInd, ids["A"]);
  SetRef(text, kInd, text.IndexOf(kInd, ids["C"]), kPlacementParent, kInd, ids["C"]);
  ASSERT_NO_FATAL_FAILURE(OpenAndUse(text.Text()));
  for (const auto& p : core.Project().GetPlacements()) {
    if (p->TableId() != kInd) continue;
    EXPECT_EQ(p->GetParent(), nullptr) << p->Name();
    EXPECT_EQ(p->GetErrorNumber(), 10042) << p->Name();
  }
}

// The piping text edits: a joint below its own descendant, a node below itself, and a chain of a
// hundred thousand joints below a unit's node.
TEST_F(HostileProject, PipingTreesThatCannotBeWalkedAreBuiltSound) {
  struct LTCase {
    const char* name;
    std::function<void(LTProjectText&)> edit;
    int deepest;  // the deepest level the tree keeps at most
  };
  const LTCase cases[] = {
      {"a joint below its own descendant",
       [&](LTProjectText& t) {
         SetRef(t, kJoint, t.IndexOf(kJoint, joints[0]), kNodeParent, kJoint, joints[1]);
       },
       1},
      {"a unit's node below itself",
       [&](LTProjectText& t) {
         SetRef(t, kDeviceNode, t.IndexOf(kDeviceNode, nodeIds["C"]), kNodeParent, kDeviceNode,
                nodeIds["C"]);
       },
       4},
      {"a chain of joints below a unit",
       [&](LTProjectText& t) {
         AppendChain(t, kJoint, t.IndexOf(kJoint, joints[0]), kNodeParent, kDeviceNode,
                     nodeIds["C"], kHostileChain);
       },
       1000},
  };
  for (const LTCase& c : cases) {
    SCOPED_TRACE(c.name);
    LTProjectText text(plain);
    c.edit(text);
    ASSERT_NO_FATAL_FAILURE(OpenAndUse(text.Text()));
    Cls_QsOutPlacement* system = OpenedSystem();
    ASSERT_NE(system, nullptr);
    const auto [deepest, reached] = DepthAndSize(system->GetRootNode());
    EXPECT_LE(deepest, c.deepest);
    EXPECT_EQ(static_cast<std::size_t>(reached), system->PipingTree().Nodes().size());
    EXPECT_FALSE(system->PipingTree().LeftOut().empty());
    // Resetting the layout repairs the tree: it is the default tree again.
    system->ResetPipingLayout();
    EXPECT_TRUE(system->PipingTree().LeftOut().empty());
    EXPECT_EQ(DepthAndSize(system->GetRootNode()), (std::pair<int, int>{3, 6}));
  }
}

TEST_F(HostileProject, AVeryDeepChainOfPlacementsOpens) {
  LTProjectText text(plain);
  // Below unit C, a chain of copies of D.
  AppendChain(text, kInd, text.IndexOf(kInd, ids["D"]), kPlacementParent, kInd, ids["C"],
              kHostileChain);
  ASSERT_NO_FATAL_FAILURE(OpenAndUse(text.Text()));
  std::size_t deepest = 0;
  for (const auto& p : core.Project().GetPlacements()) {
    std::size_t depth = 0;
    for (Cls_QsDevicePlacement* up = p->GetParent(); up && depth <= 100; up = up->GetParent()) {
      ++depth;
    }
    deepest = std::max(deepest, depth);
  }
  EXPECT_EQ(core.Project().GetPlacements().size(), 5u + kHostileChain);
  EXPECT_EQ(deepest, 100u);
}

}  // namespace
