// Damaged project files are repaired when they are read, and never silently: each damage of the
// table gives its repairs (the messages), the repaired project passes the integrity check, is
// marked modified, saves, opens again without repairs and computes the same results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ProjectTextTables.h"
#include "ReportFixture.h"
#include "catalogue/OutdoorUnits.h"
#include "design/MixedDesign.h"
#include "design/integrity/ProjectIntegrity.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/piping/PipingTree.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/RefrigerantCharge.h"
#include "design/piping/SystemPiping.h"
#include "support/ProjectText.h"

namespace {

using testsupport::LTProjectText;
using testsupport::SetRef;

// Column by which a piping record refers to its outdoor placement; the cases point it at S2, at id
// 9999 or at 0 to give nodes of the wrong system, of a missing system or of none.
constexpr char kNodeSystem[] = "Fld_QsOutPlacement";

// The catalogue's longest piping, as the core bounds lengths with it.
double LongestPiping(CTQRNSolvoMainImpl& core) {
  // Starts at 0 and keeps the largest MaxActualLength, so a catalogue without outdoor units gives
  // a bound of 0.
  double longest = 0;
  for (Cls_OutdoorUnit* unit : core.OutdoorUnits()) {
    longest = std::max(longest, unit->MaxActualLength());
  }
  return longest;
}

// SetUp builds two sound systems, saves them and keeps the plain text with the record ids; each
// case damages a fresh copy of that text and reopens it through Open, comparing against baseline.
class ProjectIntegrity : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    // S1: four units on the system, every pipe's length entered (7.5 m). S2: a header with two
    // units, and one unit on the system.
    Cls_QsOutPlacement* s1 = System("S1");
    for (const char* name : {"A", "B", "C", "D"}) Unit(name, "CF", 4, s1);
    s1->SetLocked(true);
    s1->Post();
    Cls_QsOutPlacement* s2 = System("S2");
    Cls_QsHeaderPlacement* header = AddHeaderPlacement(core.Project(), *s2, *s2, nullptr, 4);
    for (const char* name : {"E", "F"}) {
      Cls_QsIndPlacement* unit = Unit(name, "CF", 3, nullptr);
      ConnectPlacement(*s2, unit, header, nullptr);
    }
    Unit("G", "CF", 4, s2);
    // The root is skipped; every other S1 node gets 7.5 m, the exact value the cases later test to
    // tell whether entered lengths survived a repair.
    for (Cls_QsPipingNode* node : PipingTree(*s1).Nodes()) {
      if (node->IsRoot()) continue;
      node->SetBranchLength(7.5);
      node->Post();
    }
    // Recalculated before the error checks and the save, so the saved file and the plain text hold
    // computed values of a project without errors.
    core.RecalculateProject();
    ASSERT_FALSE(s1->HasError()) << s1->GetErrorText();
    ASSERT_FALSE(s2->HasError()) << s2->GetErrorText();
    const std::string file = dir.File("base.qrn");
    ASSERT_TRUE(core.SaveProjectTo(file));
    // The uncompressed text of the saved file; cases edit it through LTProjectText rather than the
    // compressed bytes.
    plain = testsupport::PlainProjectText(file);
    ASSERT_FALSE(plain.empty());
    // Keyed by placement name: A to G, S1 and S2 are all different here, so no entry overwrites
    // another.
    for (const auto& p : core.Project().GetPlacements()) ids[p->Name()] = p->RecordId();
    headerId = header->RecordId();
    // S1's joints go to joints and S2's to otherJoints; device nodes are keyed by their
    // placement's name, which includes the systems' own records, as nodeIds["S1"] below relies on.
    for (Cls_QsOutPlacement* s : {s1, s2}) {
      for (Cls_QsPipingNode* node : PipingTree(*s).Nodes()) {
        if (node->IsJoint()) {
          (s == s1 ? joints : otherJoints).push_back(node->RecordId());
        } else if (node->IsDevice()) {
          nodeIds[node->GetPlacement()->Name()] = node->RecordId();
        }
      }
    }
    // Four units on S1 give three joints, and the cases index joints[0] to joints[2].
    ASSERT_EQ(joints.size(), 3u);
    baseline = Results();
  }

  // What an engineer signs, per system: the model, the capacity index, the charge, and per unit
  // where it hangs and its piping length.
  std::string Results() {
    // Recalculates first so the text reflects the project as loaded or repaired, not values left
    // from an earlier state.
    core.RecalculateProject();
    std::ostringstream out;
    for (Cls_QsDevicePlacement* top : core.Project().GetTopLevelPlacements()) {
      auto* system = dynamic_cast<Cls_QsOutPlacement*>(top);
      // A top-level placement that is not an outdoor system is written as connected nowhere, so a
      // unit that lost its system changes the text.
      if (!system) {
        out << top->Name() << " connected nowhere\n";
        continue;
      }
      int charset = 0;
      std::string model;
      system->GetModelName(charset, model);
      out << system->Name() << " " << model << " index " << system->GetCapacityIndexSum(true)
          << " charge " << GetAdditionalCharge(*system) << "\n";
      std::vector<std::string> units;
      for (Cls_QsPipingNode* node : GetPipingNodes(*system)) {
        // Every branch length must be finite, which catches a 1e308 length or its product that the
        // repair left in place.
        EXPECT_TRUE(std::isfinite(node->GetBranchLength()));
        auto* unit = dynamic_cast<Cls_QsIndPlacement*>(node->GetPlacement());
        if (!unit) continue;
        std::ostringstream line;
        line << "  " << unit->Name() << " below " << unit->GetParent()->Name() << " "
             << unit->ActualLength() << "\n";
        units.push_back(line.str());
      }
      // Sorted so the text does not depend on node order, which a relaid piping tree may change.
      std::sort(units.begin(), units.end());
      for (const std::string& line : units) out << line;
    }
    return out.str();
  }

  // Opens the text as a project file; returns the message numbers of the repairs, sorted.
  std::vector<int> Open(const std::string& text) {
    const std::string file = dir.File("damaged.qrn");
    testsupport::WriteFile(file, text);
    // Cleared before loading, so the case sees only the messages of this load.
    programtest::Ui().ClearShown();
    EXPECT_TRUE(core.LoadProject(file, false));
    std::vector<int> numbers;
    // One number per repair; a message can repeat, as the two 1e308 branch lengths give
    // kMsgRepairBranchLength twice.
    for (const LTProjectRepair& repair : core.LoadRepairs()) numbers.push_back(repair.message);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
  }

  std::string plain;
  std::map<std::string, int> ids;
  std::map<std::string, int> nodeIds;
  std::vector<int> joints;
  std::vector<int> otherJoints;
  int headerId = 0;
  std::string baseline;
};

TEST_F(ProjectIntegrity, ASoundProjectOpensWithoutRepairs) {
  EXPECT_TRUE(Open(plain).empty());
  EXPECT_FALSE(core.IsModified());
  EXPECT_TRUE(programtest::Ui().Shown().empty());
  EXPECT_EQ(Results(), baseline);
}

TEST_F(ProjectIntegrity, EveryDamageIsRepairedAndSaid) {
  struct LTCase {
    const char* name;
    std::function<void(LTProjectText&)> damage;
    std::vector<int> repairs;  // sorted
    // Expected result of the 7.5 m check on S1 after repair; cases that relay piping lose the
    // entered lengths.
    bool lengthsKept;          // S1's entered lengths survive the repair
  };
  const LTCase cases[] = {
      {"two joints that are each other's parent",
       [&](LTProjectText& t) {
         // Making joints[1] and joints[2] each other's parent forms a cycle, which cannot stand as
         // a tree, so S1's piping is relaid and its lengths are lost.
         SetRef(t, kJoint, t.IndexOf(kJoint, joints[1]), kNodeParent, kJoint, joints[2]);
         SetRef(t, kJoint, t.IndexOf(kJoint, joints[2]), kNodeParent, kJoint, joints[1]);
       },
       {kMsgRepairPipingRelaid},
       false},
      {"a piping node that is its own parent",
       [&](LTProjectText& t) {
         SetRef(t, kDeviceNode, t.IndexOf(kDeviceNode, nodeIds["C"]), kNodeParent, kDeviceNode,
                nodeIds["C"]);
       },
       {kMsgRepairPipingRelaid},
       false},
      {"a piping node that names the other system",
       [&](LTProjectText& t) {
         SetRef(t, kDeviceNode, t.IndexOf(kDeviceNode, nodeIds["B"]), kNodeSystem, kOut, ids["S2"]);
       },
       {kMsgRepairNodesReturned},
       true},
      {"a piping node that names a system that is not there",
       [&](LTProjectText& t) {
         SetRef(t, kDeviceNode, t.IndexOf(kDeviceNode, nodeIds["B"]), kNodeSystem, kOut, 9999);
       },
       {kMsgRepairNodesReturned},
       true},
      {"a piping record of a system that is not there, of no placement",
       [&](LTProjectText& t) {
         // Appends a copy of the first joint's row as a new record.
         auto& rows = t.Records(kJoint);
         rows.push_back(rows[t.IndexOf(kJoint, joints[0])]);
         // The copy gets the id one above the highest joint id, so it does not clash with the row
         // it was copied from.
         t.SetInt(kJoint, rows.size() - 1, t.FirstField(kJoint), t.HighestId(kJoint) + 1);
         SetRef(t, kJoint, rows.size() - 1, kNodeSystem, kOut, 9999);
         // With system 9999 and no parent the copy belongs to neither system nor any placement,
         // giving the orphan repair.
         SetRef(t, kJoint, rows.size() - 1, kNodeParent, 0, 0);
       },
       {kMsgRepairOrphanNodes},
       true},
      {"a joint that names the other system",
       [&](LTProjectText& t) {
         SetRef(t, kJoint, t.IndexOf(kJoint, joints[1]), kNodeSystem, kOut, ids["S2"]);
       },
       {kMsgRepairNodesReturned},
       true},
      {"a unit whose parent is another unit",
       [&](LTProjectText& t) {
         SetRef(t, kInd, t.IndexOf(kInd, ids["B"]), kPlacementParent, kInd, ids["A"]);
       },
       {kMsgRepairParentKind, kMsgRepairPipingRelaid},
       false},
      {"a unit on the other system's header",
       [&](LTProjectText& t) {
         // Moving B onto S2's header touches both systems, hence two relaid pipings and the
         // returned nodes.
         SetRef(t, kInd, t.IndexOf(kInd, ids["B"]), kPlacementParent, kHeader, headerId);
       },
       {kMsgRepairPipingRelaid, kMsgRepairPipingRelaid, kMsgRepairNodesReturned},
       false},
      {"a parent that does not exist",
       [&](LTProjectText& t) {
         SetRef(t, kInd, t.IndexOf(kInd, ids["D"]), kPlacementParent, kInd, 99999);
       },
       {kMsgRepairParentMissing, kMsgRepairPipingRelaid},
       false},
      {"two branch lengths of 1e308",
       [&](LTProjectText& t) {
         t.SetNumber(kDeviceNode, t.IndexOf(kDeviceNode, nodeIds["D"]), "Fld_BranchLength",
                     "1e308");
         t.SetNumber(kJoint, t.IndexOf(kJoint, joints[2]), "Fld_BranchLength", "1e308");
       },
       {kMsgRepairBranchLength, kMsgRepairBranchLength},
       false},
      {"impossible room and outdoor conditions",
       [&](LTProjectText& t) {
         t.SetNumber(kInd, t.IndexOf(kInd, ids["A"]), "Fld_CoolIndoorTemp", "1e308");
         t.SetNumber(kOut, t.IndexOf(kOut, ids["S2"]), "Fld_PipingHeightDiff", "-1e300");
       },
       {kMsgRepairValue, kMsgRepairValue},
       true},
      {"a model the catalogue does not have",
       [&](LTProjectText& t) {
         t.SetInt(kInd, t.IndexOf(kInd, ids["G"]), "Fld_Device_OBJ_REF", 999999);
       },
       {kMsgRepairModel},
       true},
      {"a system's own piping record below a joint of the other system",
       [&](LTProjectText& t) {
         // An ASSERT inside the lambda ends only the lambda, leaving the text undamaged if S2 has
         // no joint.
         ASSERT_FALSE(otherJoints.empty());
         SetRef(t, kDeviceNode, t.IndexOf(kDeviceNode, nodeIds["S1"]), kNodeParent, kJoint,
                otherJoints[0]);
       },
       {kMsgRepairRootParent},
       true},
      {"a piping record of no system",
       [&](LTProjectText& t) {
         auto& rows = t.Records(kJoint);
         rows.push_back(rows[t.IndexOf(kJoint, joints[0])]);
         t.SetInt(kJoint, rows.size() - 1, t.FirstField(kJoint), t.HighestId(kJoint) + 1);
         SetRef(t, kJoint, rows.size() - 1, kNodeSystem, 0, 0);
         SetRef(t, kJoint, rows.size() - 1, kNodeParent, 0, 0);
       },
       {kMsgRepairOrphanNodes},
       true},
      {"a second piping tree below the system",
       [&](LTProjectText& t) {
         auto& rows = t.Records(kJoint);
         rows.push_back(rows[t.IndexOf(kJoint, joints[0])]);
         t.SetInt(kJoint, rows.size() - 1, t.FirstField(kJoint), t.HighestId(kJoint) + 1);
         // Unlike the orphan cases the copy still names S1's system but has no parent, so S1 ends
         // with two roots.
         SetRef(t, kJoint, rows.size() - 1, kNodeParent, 0, 0);
       },
       {kMsgRepairStrayNodes},
       true},
  };
  // Taken once from the catalogue, which the cases do not change; it bounds the lengths the
  // integrity check accepts.
  const double longest = LongestPiping(core);
  for (const LTCase& c : cases) {
    SCOPED_TRACE(c.name);
    LTProjectText text(plain);
    c.damage(text);
    EXPECT_EQ(Open(text.Text()), c.repairs);
    // Said once, in one warning naming every repair, and the project is to be saved.
    ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
    const std::string& shown = programtest::Ui().Shown()[0].text;
    for (const LTProjectRepair& repair : core.LoadRepairs()) {
      EXPECT_NE(shown.find(repair.text), std::string::npos) << repair.text;
    }
    EXPECT_TRUE(core.IsModified());
    // The repaired project is sound.
    EXPECT_TRUE(RepairProjectIntegrity(core.Project(), longest).empty());
    const std::string repaired = Results();
    bool kept = true;
    for (const auto& p : core.Project().GetPlacements()) {
      auto* system = dynamic_cast<Cls_QsOutPlacement*>(p.get());
      if (!system || system->Name() != "S1") continue;
      // Any non-root S1 node whose length is not exactly 7.5 marks the lengths as lost.
      for (Cls_QsPipingNode* node : PipingTree(*system).Nodes()) {
        if (!node->IsRoot() && node->GetBranchLength() != 7.5) kept = false;
      }
    }
    EXPECT_EQ(kept, c.lengthsKept);
    // A changed model or room and outdoor value alters the computed results even with lengths
    // kept, so only the other keeping cases must match the baseline.
    if (c.lengthsKept && c.repairs != std::vector<int>{kMsgRepairModel} &&
        c.repairs != std::vector<int>{kMsgRepairValue, kMsgRepairValue}) {
      EXPECT_EQ(repaired, baseline);
    }
    // Saved and opened again: nothing to repair, the same results.
    const std::string file = dir.File("repaired.qrn");
    // Saving then loading checks that the repairs were written: the reopened file needs none,
    // shows nothing and is not modified.
    ASSERT_TRUE(core.SaveProjectTo(file));
    programtest::Ui().ClearShown();
    ASSERT_TRUE(core.LoadProject(file, false));
    EXPECT_TRUE(core.LoadRepairs().empty());
    EXPECT_TRUE(programtest::Ui().Shown().empty());
    EXPECT_FALSE(core.IsModified());
    EXPECT_EQ(Results(), repaired);
  }
}

}  // namespace

namespace {

// No false alarms: a design with heat recovery, BS boxes and systems loaded above 100 % opens
// without a repair.
TEST_F(ProjectIntegrity, TheMixedDesignOpensWithoutRepairs) {
  core.LoadProject("", true);
  ASSERT_TRUE(BuildMixedDesign(core.Project(), core.OutdoorUnits(), {6, 20}));
  core.RecalculateProject();
  const std::string file = dir.File("mixed.qrn");
  ASSERT_TRUE(core.SaveProjectTo(file));
  programtest::Ui().ClearShown();
  ASSERT_TRUE(core.LoadProject(file, false));
  // Each repair fails with its own text, so a false alarm names what the check objected to.
  for (const LTProjectRepair& repair : core.LoadRepairs()) ADD_FAILURE() << repair.text;
  EXPECT_FALSE(core.IsModified());
}

}  // namespace
