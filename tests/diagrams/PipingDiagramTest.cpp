// The piping diagram on a small system of the shipped catalogue: the positions of both
// arrangements, the key lines of a drawing, the reduced scale and the labels' edge cases.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/OutdoorUnits.h"
#include "design/PipingSystemFixture.h"
#include "design/piping/PipeSizing.h"
#include "design/piping/SystemPiping.h"
#include "diagrams/DesignFixture.h"
#include "diagrams/PipingDiagram.h"
#include "documents/RecordingCanvas.h"
#include "documents/VirtualCanvas.h"
#include "platform/CodePage.h"

namespace {

class PipingDiagram : public PipingSystemOn<DesignFixture> {
 protected:
  struct Place {
    const char* what;
    int x, y, width, height;
  };

  std::vector<Place> Expected(bool vertical, int outdoorHeight) const {
    // Column width 246: a = 82; vertical b = 246, rows of 48; horizontal b = 123, c = 40, and
    // the units 10 further right.
    if (vertical) {
      return {{"root", 10, 16, 76, outdoorHeight},
              {"J1", 174, 16, 0, 0},
              {"U1", 256, 16, 76, 42},
              {"J2", 174, 64, 0, 0},
              {"U2", 256, 64, 76, 42},
              {"U3", 256, 112, 76, 42}};
    }
    return {{"root", 10, 16, 76, outdoorHeight},
            {"J1", 174, 16, 0, 0},
            {"U1", 184, 56, 76, 42},
            {"J2", 297, 16, 0, 0},
            {"U2", 307, 56, 76, 42},
            {"U3", 430, 56, 76, 42}};
  }

  std::vector<Cls_QsPipingNode*> Nodes() {
    Cls_QsPipingNode* root = GetRootNode(*system);
    Cls_QsPipingNode* j1 = root->ChildAt(0);
    Cls_QsPipingNode* j2 = j1->ChildAt(1);
    return {root, j1, j1->ChildAt(0), j2, j2->ChildAt(0), j2->ChildAt(1)};
  }

  std::vector<std::string> Record(const LTPipingDrawFlags& flags, double scale = 1) {
    CTRecordingCanvas recording;
    CTVirtualCanvas canvas(recording);
    canvas.SetScale(scale, scale);
    CTPipingDiagram diagram(*system, range());
    diagram.Draw(canvas, flags);
    return recording.Lines();
  }

  LTOutdoorBoxScale range() const { return OutdoorBoxScaleOf(DesignOutdoorUnits()); }
};

TEST_F(PipingDiagram, TheLayoutOfBothArrangements) {
  auto* model = dynamic_cast<Cls_OutdoorUnit*>(system->GetModel());
  ASSERT_FALSE(model->IsMultiModule());
  const LTOutdoorBoxScale widths = range();
  ASSERT_LT(widths.widthMin, widths.widthMax);
  const int outdoorHeight = OutdoorBoxHeight(model, widths);
  EXPECT_GE(outdoorHeight, 42);
  EXPECT_LE(outdoorHeight, 168);

  for (const bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    CTPipingDiagram diagram(*system, widths);
    const LTDiagramSize size = diagram.Layout(vertical);
    EXPECT_EQ(diagram.ColumnWidth(), 246);
    const std::vector<Cls_QsPipingNode*> nodes = Nodes();
    ASSERT_EQ(nodes[2]->GetPlacement(), units[0]);
    ASSERT_EQ(nodes[5]->GetPlacement(), units[2]);
    const std::vector<Place> expected = Expected(vertical, outdoorHeight);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const LTPipingDiagramPlace& p = nodes[i]->DiagramPlace();
      EXPECT_EQ(p.x, expected[i].x) << expected[i].what;
      EXPECT_EQ(p.y, expected[i].y) << expected[i].what;
      EXPECT_EQ(p.width, expected[i].width) << expected[i].what;
      EXPECT_EQ(p.height, expected[i].height) << expected[i].what;
    }
    if (vertical) {
      EXPECT_EQ(size.width, 332 + 82);
      EXPECT_EQ(size.height, std::max(112, 16 + outdoorHeight) + 48);
    } else {
      EXPECT_EQ(size.width, 506 + 82);
      EXPECT_EQ(size.height, std::max(98, 16 + outdoorHeight) + 40);
    }
    // The hit test finds the boxes, the joint symbols and the pipes.
    EXPECT_EQ(diagram.HitTest(expected[5].x + 1, expected[5].y + 1), nodes[5]);
    EXPECT_EQ(diagram.HitTest(expected[1].x, expected[1].y + 21), nodes[1]);
    EXPECT_EQ(diagram.HitTest(0, 0), nullptr);
  }
  // The pipe of U3 in the vertical arrangement runs left to its joint's column, then up.
  CTPipingDiagram diagram(*system, widths);
  diagram.Layout(true);
  EXPECT_EQ(diagram.HitTest(200, 133), Nodes()[5]);
}

TEST_F(PipingDiagram, TheKeyLinesOfADrawing) {
  const std::vector<std::string> vertical = Record({true, true, true, false});
  // The pipe of U3: to the joint's column, then up to its joint J2 (pen of two-pipe systems).
  EXPECT_EQ(Matching(vertical, "line 256,133 -> 174,133 pen ff0000/1/solid").size(), 1u);
  EXPECT_EQ(Matching(vertical, "line 174,133 -> 174,85 pen ff0000/1/solid").size(), 1u);
  // The joint J1's triangle: the tip on the pipe, filled in the pipe colour.
  EXPECT_EQ(
      Matching(vertical, "polygon 170,37 178,29 178,45 pen ff0000/1/solid brush ff0000").size(),
      1u);
  // The horizontal arrangement: U3 hangs below the line of joints and is fed from the left.
  const std::vector<std::string> horizontal = Record({true, false, true, false});
  EXPECT_EQ(Matching(horizontal, "line 430,77 -> 420,77").size(), 1u);
  EXPECT_EQ(Matching(horizontal, "line 420,77 -> 420,37").size(), 1u);
  EXPECT_EQ(Matching(horizontal, "line 420,37 -> 297,37").size(), 1u);
  // Every unit's name is written in its box.
  for (Cls_QsIndPlacement* unit : units) {
    int charset = 0;
    std::string name;
    unit->GetName(charset, name);
    EXPECT_EQ(Matching(vertical, "\"" + name + "\"").size(), 1u) << name;
  }
}

TEST_F(PipingDiagram, AUnitDirectlyOnTheSystemCarriesTheReducerMark) {
  for (Cls_QsIndPlacement* unit : {units[1], units[2]}) {
    DisconnectPlacement(*system, unit);
    std::erase(system->Children(), unit);
    unit->SetParentPointer(nullptr);
  }
  system->DropPipingTree();
  Cls_QsPipingNode* node = NodeOf(units[0]);
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(node->GetParent(), GetRootNode(*system));
  ASSERT_TRUE(node->PipeSizes().reducer);
  const std::vector<std::string> lines = Record({true, true, true, false});
  const std::vector<std::string> marked = Matching(lines, " *\" font -9/ff0000");
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_NE(marked[0].find("x"), std::string::npos);
}

TEST_F(PipingDiagram, ManualLengthsShowRedPipesAndTheLengths) {
  system->SetLocked(true);
  system->Post();
  Cls_QsPipingNode* u3 = NodeOf(units[2]);
  u3->SetBranchLength(12.5);
  u3->Post();
  const std::vector<std::string> lines = Record({true, true, true, true});
  // U3's pipe has its length; every other pipe is still red.
  EXPECT_EQ(Matching(lines, "line 256,133 -> 174,133 pen ff0000").size(), 1u);
  EXPECT_EQ(Matching(lines, "line 174,133 -> 174,85 pen 0000ff").size(), 0u);
  EXPECT_EQ(Matching(lines, "line 174,85 -> 174,37 pen 0000ff").size(), 1u);
  EXPECT_EQ(Matching(lines, "\"" + Cls_QsProject::FormatLength(true, 12.5) + "\"").size(), 1u);
  // Without the manual flag nothing is red.
  EXPECT_TRUE(Matching(Record({true, true, true, false}), "pen 0000ff").empty());
}

TEST_F(PipingDiagram, TheReducedScaleDrawsNoLabelsPicturesOrLengths) {
  system->SetLocked(true);
  system->Post();
  NodeOf(units[2])->SetBranchLength(12.5);
  const std::vector<std::string> lines = Record({true, true, false, false}, 0.35);
  std::vector<std::string> texts = Matching(lines, "text ");
  // Only the three units' and the system's names.
  EXPECT_EQ(texts.size(), 4u);
  EXPECT_TRUE(Matching(lines, "image ").empty());
  // The joint symbol is larger at reduced size: e = 6, d = 4, mapped through 0.35.
  EXPECT_EQ(Matching(lines, "polygon 59,13 63,9 63,17 ").size(), 1u);
}

TEST_F(PipingDiagram, DiameterLabels) {
  Cls_QsJointPipingNode node(1);
  LTPipeSizes& sizes = node.PipeSizes();
  const std::string liquid = FormatDiameter(9.52);
  const std::string gas = FormatDiameter(15.88);
  const std::string discharge = FormatDiameter(12.7);
  struct Case {
    LTPipeSizes sizes;
    std::string label;
  } cases[] = {
      {{2, 9.52, 15.88, 0, false}, liquid + "x" + gas},
      {{2, 9.52, 15.88, 0, true}, liquid + "x" + gas + " *"},
      {{3, 9.52, 15.88, 12.7, false}, liquid + "x" + gas + "x" + discharge},
      // Three pipes without a discharge size: no diameters, but the mark stays.
      {{3, 9.52, 15.88, 0, true}, " *"},
      {{3, 9.52, 15.88, 0, false}, ""},
      {{2, 0, 15.88, 0, false}, ""},
      {{0, 9.52, 15.88, 0, false}, ""},
  };
  for (const Case& c : cases) {
    sizes = c.sizes;
    EXPECT_EQ(PipingDiameterLabel(node), c.label) << c.sizes.pipeCount << " " << c.sizes.reducer;
  }
}

// For looking at: the demo-like system's recording, written when QRN_PIPING_RECORDING names a
// file.
TEST_F(PipingDiagram, WritesTheRecordingForLooking) {
  const char* path = std::getenv("QRN_PIPING_RECORDING");
  if (!path) GTEST_SKIP() << "QRN_PIPING_RECORDING not set";
  std::ofstream out(path);
  for (const bool vertical : {true, false}) {
    out << (vertical ? "# vertical\n" : "# horizontal\n");
    for (const std::string& line : Record({true, vertical, true, false})) {
      out << Utf8FromCp1251(line) << "\n";
    }
  }
}

}  // namespace
