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

#include "ProjectTextTables.h"
#include "app/ReportFixture.h"
#include "design/model/QsPipingNodes.h"
#include "design/piping/PipingTree.h"
#include "design/piping/SystemPiping.h"
#include "diagrams/DiagramBoxes.h"
#include "diagrams/DiagramPictures.h"
#include "diagrams/PipingDiagram.h"
#include "diagrams/WiringDiagram.h"
#include "documents/RecordingCanvas.h"
#include "documents/VirtualCanvas.h"
#include "platform/MemoryStream.h"
#include "report/CsvExport.h"
#include "report/ReportWriter.h"
#include "support/ProjectText.h"

namespace {

using testsupport::LTProjectText;
using testsupport::SetRef;

// The length of the deep chains: enough for a recursive walk to overflow the stack. Frames of the
// sanitizer build are several times larger, and its run several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kHostileChain = 20000;
#else
constexpr int kHostileChain = 100000;
#endif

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
    plain = testsupport::PlainProjectText(file);
    ASSERT_FALSE(plain.empty());
    for (const auto& p : core.Project().GetPlacements()) ids[p->Name()] = p->RecordId();
    Cls_QsPipingNode* root = GetRootNode(*system);
    ASSERT_NE(root, nullptr);
    for (Cls_QsPipingNode* node : GetPipingNodes(*system)) {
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
    const LTDiagramContext context = MakeDiagramContext(core.DesignContext());
    for (Cls_QsDevicePlacement* top : core.Project().GetTopLevelPlacements()) {
      auto* system = dynamic_cast<Cls_QsOutPlacement*>(top);
      if (!system) continue;
      GetPipingNodes(*system);
      for (const bool vertical : {true, false}) {
        CTRecordingCanvas recording;
        CTVirtualCanvas canvas(recording);
        CTPipingDiagram piping(*system, context.scale);
        LTPipingDrawFlags flags;
        flags.vertical = vertical;
        piping.Draw(canvas, flags);
        piping.HitTest(0, 0);
        const LTDiagramRequest request{TDiagramKind::kPiping, system, vertical};
        const LTDiagramSize size = LayoutDiagramPicture(core.DesignContext(), context, request);
        CTRecordingCanvas picture;
        DrawDiagramPicture(core.DesignContext(), context, request, size, picture);
      }
      const LTDiagramRequest wiring{TDiagramKind::kWiring, system, true};
      const LTDiagramSize size = LayoutDiagramPicture(core.DesignContext(), context, wiring);
      CTRecordingCanvas picture;
      DrawDiagramPicture(core.DesignContext(), context, wiring, size, picture);
    }
    LTReportRequest request;
    request.sections = {true, true, true, true, true, true};
    request.systems = CompleteSystems(core.DesignContext());
    CTMemoryStream report;
    WriteReportDocument(core.DesignContext(), report, request);
    EXPECT_FALSE(report.Text().empty());
    CsvReportText(core.DesignContext(), request.systems, preferences, {}, LTCsvFormat{});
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
// hundred thousand joints below a unit's node. Reading the file lays the tree anew, and says so.
TEST_F(HostileProject, PipingTreesThatCannotBeWalkedAreBuiltSound) {
  struct LTCase {
    const char* name;
    std::function<void(LTProjectText&)> edit;
  };
  const LTCase cases[] = {
      {"a joint below its own descendant",
       [&](LTProjectText& t) {
         SetRef(t, kJoint, t.IndexOf(kJoint, joints[0]), kNodeParent, kJoint, joints[1]);
       }},
      {"a unit's node below itself",
       [&](LTProjectText& t) {
         SetRef(t, kDeviceNode, t.IndexOf(kDeviceNode, nodeIds["C"]), kNodeParent, kDeviceNode,
                nodeIds["C"]);
       }},
      {"a chain of joints below a unit",
       [&](LTProjectText& t) {
         AppendChain(t, kJoint, t.IndexOf(kJoint, joints[0]), kNodeParent, kDeviceNode,
                     nodeIds["C"], kHostileChain);
       }},
  };
  for (const LTCase& c : cases) {
    SCOPED_TRACE(c.name);
    LTProjectText text(plain);
    c.edit(text);
    ASSERT_NO_FATAL_FAILURE(OpenAndUse(text.Text()));
    ASSERT_EQ(core.LoadRepairs().size(), 1u);
    EXPECT_EQ(core.LoadRepairs()[0].message, kMsgRepairPipingRelaid);
    Cls_QsOutPlacement* system = OpenedSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(PipingTree(*system).LeftOut().empty());
    EXPECT_EQ(DepthAndSize(GetRootNode(*system)), (std::pair<int, int>{3, 6}));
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
  // A unit may not hang below a unit: every copy is read as not connected, and each is said.
  EXPECT_EQ(core.Project().GetPlacements().size(), 5u + kHostileChain);
  EXPECT_EQ(deepest, 1u);
  EXPECT_EQ(core.LoadRepairs().size(), static_cast<std::size_t>(kHostileChain));
}

}  // namespace
