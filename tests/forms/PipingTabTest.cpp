// The piping tab's logic on a small system of the shipped catalogue: the systems offered, the
// mouse rules, the context menu, the branch move, the reset, the length entry and renaming, the
// zoom and the summary of lengths and charge.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "app/PipingFixture.h"
#include "design/model/CircuitCharge.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/RefrigerantCharge.h"
#include "design/piping/SystemPiping.h"
#include "documents/RecordingCanvas.h"
#include "forms/PipingTab.h"
#include "i18n/HeadlessMessageUi.h"
#include "i18n/Units.h"
#include "platform/CodePage.h"

namespace {

class PipingTab : public PipingSystemFixture {
 protected:
  void SetUp() override {
    PipingSystemFixture::SetUp();
    tab.Fill(units[1]);
  }

  // The mouse position of a point inside a node's box at the tab's scale.
  std::pair<int, int> Inside(Cls_QsDevicePlacement* placement) {
    tab.ElementAt(0, 0);  // lays the diagram out
    const LTPipingDiagramPlace& p = NodeOf(placement)->DiagramPlace();
    return {static_cast<int>(std::lround((p.x + 5) * tab.Scale())),
            static_cast<int>(std::lround((p.y + 5) * tab.Scale()))};
  }

  std::string Description(Cls_QsDevicePlacement* placement) {
    int charset = 0;
    std::string text;
    NodeOf(placement)->GetDisplayText(charset, text);
    return text;
  }

  std::int64_t now = 10000;
  int dialogs = 0;
  CTHeadlessMessageUi ui;
  CTScopedMessageUi scopedUi{ui};
  CTPipingTab tab{core, [this] { return now; },
                  [this](Cls_QsPipingNode& node) {
                    ++dialogs;
                    node.SetBranchLength(10);
                    node.Post();
                    return true;
                  }};
};

TEST_F(PipingTab, TheSystemOfTheTreeSelectionIsChosen) {
  ASSERT_EQ(tab.Systems().size(), 1u);
  EXPECT_EQ(tab.Selected(), system);
  EXPECT_TRUE(tab.ResetVisible());
  EXPECT_FALSE(tab.ErrorsVisible());
  EXPECT_TRUE(tab.SelectedNodeText().empty());
  CTRecordingCanvas recording;
  const LTDiagramSize full = tab.Paint(recording);
  EXPECT_EQ(recording.Font().height, -9);
  tab.SetFullSize(false);
  const LTDiagramSize reduced = tab.Paint(recording);
  // The font scales with the drawing, but not below 6 pixels.
  EXPECT_EQ(recording.Font().height, -6);
  EXPECT_EQ(reduced.width, std::lround(full.width * 0.35));

  // Lengths entered by hand: no reset, and the check's findings are listed.
  system->SetLocked(true);
  system->Post();
  tab.SelectSystem(system);
  EXPECT_FALSE(tab.ResetVisible());
  EXPECT_TRUE(tab.ErrorsVisible());
  ASSERT_FALSE(tab.Errors().Lines().empty());
  EXPECT_EQ(tab.Errors().Lines()[0].number, 10033);
}

TEST_F(PipingTab, ZoomStepsFitAndTheFontThatGoesWithTheScale) {
  EXPECT_DOUBLE_EQ(tab.Scale(), 1.0);
  tab.ZoomIn();
  EXPECT_DOUBLE_EQ(tab.Scale(), 1.25);
  tab.ZoomOut();
  tab.ZoomOut();
  EXPECT_DOUBLE_EQ(tab.Scale(), 0.8);
  EXPECT_FALSE(tab.FullSize());
  for (int i = 0; i < 20; ++i) tab.ZoomOut();
  EXPECT_DOUBLE_EQ(tab.Scale(), 0.25);
  for (int i = 0; i < 20; ++i) tab.ZoomIn();
  EXPECT_DOUBLE_EQ(tab.Scale(), 3.0);

  // Fit: the largest scale up to full size at which the whole diagram is in view.
  tab.SetZoom(1);
  const LTDiagramSize full = tab.DiagramSize();
  tab.Fit(full.width / 2, full.height * 4);
  EXPECT_DOUBLE_EQ(tab.Scale(), static_cast<double>(full.width / 2) / full.width);
  tab.Fit(full.width * 4, full.height * 4);
  EXPECT_DOUBLE_EQ(tab.Scale(), 1.0);
  tab.Fit(1, 1);
  EXPECT_DOUBLE_EQ(tab.Scale(), 0.25);

  // The labels need a font of 6 pixels: from two thirds of full size on.
  struct LTCase {
    double scale;
    int font;
    bool labels;
  };
  const LTCase cases[] = {{1, -9, true},    {2, -18, true},   {0.8, -7, true},
                          {0.67, -6, true}, {0.5, -6, false}, {0.25, -6, false}};
  for (const LTCase& c : cases) {
    tab.SetZoom(c.scale);
    EXPECT_EQ(tab.FontHeight(), c.font) << c.scale;
    EXPECT_EQ(tab.ShowsLabels(), c.labels) << c.scale;
    CTRecordingCanvas recording;
    tab.Paint(recording);
    EXPECT_EQ(!Matching(recording.Lines(), "text ").empty(), true) << c.scale;
    // Pipe labels (diameters: a digit, "x", a digit) only with labels.
    bool diameters = false;
    for (const std::string& line : Matching(recording.Lines(), "text ")) {
      const std::string text = line.substr(line.find('"'), line.rfind('"') - line.find('"'));
      for (std::size_t x = text.find('x'); x != std::string::npos; x = text.find('x', x + 1)) {
        diameters = diameters || (x > 0 && x + 1 < text.size() && std::isdigit(text[x - 1]) &&
                                  std::isdigit(text[x + 1]));
      }
    }
    EXPECT_EQ(diameters, c.labels) << c.scale;
  }
}

TEST_F(PipingTab, TheSummaryGivesTheTotalLengthAndTheAdditionalCharge) {
  // Estimated lengths: neither is known; the charge's estimate (the one the room check uses)
  // is shown as one.
  const LTCircuitCharge& estimate = system->CircuitCharge();
  ASSERT_TRUE(estimate.estimated && estimate.known);
  EXPECT_EQ(tab.SummaryText(),
            Cp1251FromUtf8("Общая длина труб: не задано   Дополнительная заправка: не задано "
                           "(оценка ") +
                CTUnitData::FormatValue(U_Mass, 0, estimate.additional) + Cp1251FromUtf8(" кг)"));
  // Lengths entered per pipe: their sum, and the charge they make.
  system->SetLocked(true);
  system->Post();
  double length = 0;
  for (Cls_QsPipingNode* node : GetPipingNodes(*system)) {
    if (node->IsRoot()) continue;
    node->SetBranchLength(7.5);
    node->Post();
    length += 7.5;
  }
  tab.SelectSystem(system);
  const double charge = GetAdditionalCharge(*system);
  ASSERT_GT(charge, 0);
  EXPECT_EQ(
      tab.SummaryText(),
      Cp1251FromUtf8("Общая длина труб: ") + CTUnitData::FormatValue(U_Length, 0, length) + " " +
          CTUnitData::CurrentUnitName(U_Length) + Cp1251FromUtf8("   Дополнительная заправка: ") +
          CTUnitData::FormatValue(U_Mass, 0, charge) + " " + CTUnitData::CurrentUnitName(U_Mass));
  tab.Clear();
  EXPECT_EQ(tab.SummaryText(), "");
}

TEST_F(PipingTab, MouseDownsWithin500MillisecondsCountOnce) {
  const auto [x1, y1] = Inside(units[0]);
  const auto [x3, y3] = Inside(units[2]);
  EXPECT_TRUE(tab.PointAt(x1, y1));
  EXPECT_EQ(tab.SelectedNodeText(), Description(units[0]));
  now += 300;
  EXPECT_FALSE(tab.PointAt(x3, y3));
  EXPECT_EQ(tab.SelectedNodeText(), Description(units[0]));
  now += 500;
  EXPECT_TRUE(tab.PointAt(x3, y3));
  EXPECT_EQ(tab.SelectedNodeText(), Description(units[2]));
  // Nothing there clears the label.
  now += 500;
  EXPECT_TRUE(tab.PointAt(1, 1));
  EXPECT_TRUE(tab.SelectedNodeText().empty());
}

TEST_F(PipingTab, ClicksAtReducedSizeAreMappedThroughTheScale) {
  tab.SetFullSize(false);
  const auto [x, y] = Inside(units[2]);
  EXPECT_EQ(tab.ElementAt(x, y), NodeOf(units[2]));
  // The same device position at full size is elsewhere.
  tab.SetFullSize(true);
  EXPECT_NE(tab.ElementAt(x, y), NodeOf(units[2]));
}

TEST_F(PipingTab, TheContextMenuByElementAndMode) {
  const auto [ux, uy] = Inside(units[0]);
  const auto [sx, sy] = Inside(system);
  LTPipingMenu menu = tab.ContextMenu(ux, uy);
  EXPECT_TRUE(menu.open);
  EXPECT_EQ(menu.element, NodeOf(units[0]));
  EXPECT_TRUE(menu.rename);
  EXPECT_FALSE(menu.enterLength);
  EXPECT_FALSE(tab.ContextMenu(1, 1).open);

  system->SetLocked(true);
  system->Post();
  tab.SelectSystem(system);
  menu = tab.ContextMenu(ux, uy);
  EXPECT_TRUE(menu.enterLength);
  menu = tab.ContextMenu(sx, sy);
  EXPECT_TRUE(menu.rename);
  EXPECT_FALSE(menu.enterLength);
}

TEST_F(PipingTab, DoubleClickMovesTheBranchLeft) {
  Cls_QsIndPlacement* u4 = AddUnit();
  core.RecalculateProject();
  tab.Fill(system);
  tab.SetVertical(true);
  // root -> J1(U1, J2(U2, J3(U3, U4))): U3 is the main child of J3, so J3 moves.
  const auto [x, y] = Inside(units[2]);
  const int repaints = tab.RepaintRequests();
  tab.DoubleClick(x, y);
  EXPECT_EQ(tab.SelectedNodeText(), Description(units[2]));
  EXPECT_GT(tab.RepaintRequests(), repaints);
  Cls_QsPipingNode* j2 = GetRootNode(*system)->ChildAt(0);
  ASSERT_TRUE(j2->IsJoint());
  Cls_QsPipingNode* j1 = j2->ChildAt(0);
  Cls_QsPipingNode* j3 = j2->ChildAt(1);
  ASSERT_TRUE(j1->IsJoint() && j3->IsJoint());
  EXPECT_EQ(j1->ChildAt(0), NodeOf(units[0]));
  EXPECT_EQ(j1->ChildAt(1), NodeOf(units[1]));
  EXPECT_EQ(j3->ChildAt(0), NodeOf(units[2]));
  EXPECT_EQ(j3->ChildAt(1), NodeOf(u4));

  // In the horizontal arrangement a double click only identifies.
  tab.SetVertical(false);
  const auto [hx, hy] = Inside(u4);
  tab.DoubleClick(hx, hy);
  EXPECT_EQ(GetRootNode(*system)->ChildAt(0), j2);

  // Reset asks first; No keeps the arrangement, Yes grows the initial one again.
  ui.ScriptButton(kBtnNo);
  tab.ResetLayout();
  EXPECT_EQ(GetRootNode(*system)->ChildAt(0), j2);
  ui.ScriptButton(kBtnYes);
  tab.ResetLayout();
  EXPECT_EQ(ui.Shown().back().kind, TShownKind::Question);
  Cls_QsPipingNode* first = GetRootNode(*system)->ChildAt(0);
  EXPECT_EQ(first->ChildAt(0), NodeOf(units[0]));
}

TEST_F(PipingTab, BelowAHeaderTheMoveIsRefused) {
  Cls_QsHeaderPlacement* header = AddHeaderPlacement(core.Project(), *system, *system, nullptr, 4);
  header->SetNbConnections(4);
  header->Post();
  Cls_QsIndPlacement* below = AddUnit();
  ConnectPlacement(*system, below, header, nullptr);
  core.RecalculateProject();
  tab.Fill(system);
  tab.SetVertical(true);
  ASSERT_TRUE(NodeOf(below)->GetParent()->IsHeader());
  const auto [x, y] = Inside(below);
  tab.DoubleClick(x, y);
  EXPECT_EQ(tab.SelectedNodeText(), CTPipingTab::CannotMoveText());
  EXPECT_EQ(Utf8FromCp1251(CTPipingTab::CannotMoveText()),
            "Это соединение не возможно перемещать влево");
  // A header is named through the context menu like a device.
  Cls_QsPipingNode* headerNode = nullptr;
  for (Cls_QsPipingNode* node : GetPipingNodes(*system)) {
    if (node->IsHeader() && node->GetPlacement() == header) headerNode = node;
  }
  ASSERT_NE(headerNode, nullptr);
  const LTPipingDiagramPlace& place = headerNode->DiagramPlace();
  const LTPipingMenu menu =
      tab.ContextMenu(static_cast<int>(std::lround((place.x + 5) * tab.Scale())),
                      static_cast<int>(std::lround((place.y + 5) * tab.Scale())));
  EXPECT_EQ(menu.element, headerNode);
  EXPECT_TRUE(menu.rename);
}

TEST_F(PipingTab, LengthsByHandAreEnteredAndChecked) {
  // The tab was made before the core started: its bound comes from the catalogue all the same
  // (with none, any length would pass).
  EXPECT_GT(tab.LargestActualLength(), 100);
  system->SetLocked(true);
  system->Post();
  tab.SelectSystem(system);
  ASSERT_TRUE(tab.ErrorsVisible());
  const auto [sx, sy] = Inside(system);
  tab.DoubleClick(sx, sy);
  EXPECT_EQ(dialogs, 0);  // not for the outdoor unit
  for (Cls_QsPipingNode* node : GetPipingNodes(*system)) {
    if (!node->IsRoot()) tab.EnterLength(*node);
  }
  EXPECT_EQ(dialogs, 5);
  EXPECT_FALSE(tab.ErrorsVisible());
  EXPECT_TRUE(tab.Errors().Empty());
  const auto [ux, uy] = Inside(units[0]);
  tab.DoubleClick(ux, uy);
  EXPECT_EQ(dialogs, 6);
}

// The length window confirmed with the length as it was leaves the project unmodified.
TEST_F(PipingTab, OnlyAnotherLengthMarksTheProjectModified) {
  system->SetLocked(true);
  system->Post();
  tab.SelectSystem(system);
  Cls_QsPipingNode* node = NodeOf(units[0]);
  core.SetModified(false);
  tab.EnterLength(*node);  // 10 m, a new length
  EXPECT_TRUE(core.IsModified());
  core.SetModified(false);
  tab.EnterLength(*node);  // 10 m again
  EXPECT_EQ(dialogs, 2);
  EXPECT_FALSE(core.IsModified());
}

TEST_F(PipingTab, RenamingADeviceRetitlesTheSystem) {
  ui.ScriptInputOk("Main");
  tab.RenameElement(*GetRootNode(*system));
  ASSERT_FALSE(ui.Shown().empty());
  EXPECT_EQ(ui.Shown().back().kind, TShownKind::Input);
  EXPECT_EQ(tab.SystemNames().at(0), "Main");
  ui.ScriptInputCancel();
  tab.RenameElement(*NodeOf(units[0]));
  int charset = 0;
  std::string name;
  units[0]->GetName(charset, name);
  EXPECT_NE(name, "Main");
}

}  // namespace
