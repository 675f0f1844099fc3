// The reports tab's logic: the enabled states, the system lists as systems become complete or
// incomplete, including systems, the validation list and pointing the user at its rows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/FrontEnd.h"
#include "app/ReportFixture.h"
#include "design/piping/PlacementNodes.h"
#include "forms/ReportsTab.h"
#include "i18n/MessageCatalog.h"

namespace {

using testsupport::Ansi;

TEST(UpdateReportButtons, FollowTheBoxesAndLists) {
  // Each case packs its ticks into one unsigned: kAll to kTables set boxes, while kIncluded
  // instead puts one system in the included list, since the subset cases depend on that list not
  // being empty.
  enum Box : unsigned { kAll = 1, kPiping = 2, kWiring = 4, kTables = 8, kIncluded = 16 };
  // The expected states for each case. For example, "all systems, tables only" is kAll | kTables =
  // 9: the tables are enabled and ticked, so go and export are on, while vertical and dxf stay off
  // with neither piping nor wiring ticked.
  const struct {
    const char* name;
    unsigned boxes;
    bool tablesEnabled, verticalEnabled, go, exportCsv, dxf;
  } cases[] = {
      // The tables cover the whole project: a subset of systems gets only diagrams.
      {"subset, everything ticked", kPiping | kWiring | kTables | kIncluded, false, true, true,
       false, true},
      {"subset of no system, piping only", kPiping, false, true, false, false, true},
      {"all systems, tables only", kAll | kTables, true, false, true, true, false},
      {"all systems, wiring only", kAll | kWiring, true, false, true, false, true},
      {"all systems, nothing ticked", kAll, true, false, false, false, false},
      {"subset, tables ticked but disabled", kTables | kIncluded, false, false, false, false,
       false},
  };
  // A fresh tab for each case, so enabled states left by one case cannot carry into the next.
  for (const auto& c : cases) {
    LTReportsTab tab;
    tab.allSystems = c.boxes & kAll;
    tab.piping = c.boxes & kPiping;
    tab.wiring = c.boxes & kWiring;
    tab.materialList = tab.indoorDetails = tab.outdoorDetails = tab.options = c.boxes & kTables;
    // The item has no real system behind it; only its presence in the included list matters to
    // UpdateReportButtons here.
    if (c.boxes & kIncluded) tab.included.push_back({1, nullptr, "S1", false});
    UpdateReportButtons(tab);
    // Set after the update, so every expectation below it reports the case's name on failure.
    SCOPED_TRACE(c.name);
    for (bool enabled : {tab.materialListEnabled, tab.indoorDetailsEnabled,
                         tab.outdoorDetailsEnabled, tab.optionsEnabled}) {
      EXPECT_EQ(enabled, c.tablesEnabled);
    }
    EXPECT_EQ(tab.verticalEnabled, c.verticalEnabled);
    EXPECT_EQ(tab.goEnabled, c.go);
    EXPECT_EQ(tab.exportEnabled, c.exportCsv);
    EXPECT_EQ(tab.dxfEnabled, c.dxf);
    // The two lists are usable exactly when the report covers a subset of systems.
    EXPECT_EQ(tab.listsEnabled, !tab.allSystems);
    // What the export and the report take follows the enabled states, not the ticks alone.
    EXPECT_EQ(ReportCsvSections(tab).materialList, tab.materialList && c.tablesEnabled);
  }
}

// Only the excluded item is selected, so adding can turn on when the lists are in use, but
// dropping never can.
TEST(UpdateReportButtons, MovingNeedsASelectionAndASubsetOfSystems) {
  LTReportsTab tab;
  tab.included.push_back({1, nullptr, "S1", false});
  tab.excluded.push_back({2, nullptr, "S2", true});
  for (bool all : {true, false}) {
    tab.allSystems = all;
    UpdateReportButtons(tab);
    EXPECT_EQ(tab.addEnabled, !all);
    EXPECT_FALSE(tab.dropEnabled);
  }
  // A single empty validation row is enough to make the validation list visible.
  tab.validation.push_back({});
  UpdateReportButtons(tab);
  EXPECT_TRUE(tab.validationVisible);
}

// Records where the user is pointed.
class LTRecordingFrontEnd : public CTFrontEnd {
 public:
  // Each call is recorded in order, so a test can check both which tab was activated and which
  // placement was selected.
  void ActivateTab(TQsTab tab) override { tabs.push_back(tab); }
  void SelectPlacement(TQsPlacementView view, Cls_QsDevicePlacement& placement) override {
    selected.emplace_back(view, &placement);
  }
  std::vector<TQsTab> tabs;
  std::vector<std::pair<TQsPlacementView, Cls_QsDevicePlacement*>> selected;
};

class ReportsTab : public ReportFixture {
 protected:
  // Two complete systems (by names that sort differently with and without regard to case) and
  // an empty one, which is not complete.
  void SetUp() override {
    ReportFixture::SetUp();
    beta = System("Beta");
    betaUnit = Unit("B1", "CF", 8, beta);
    Unit("B2", "CF", 8, beta);
    alpha = System("alpha");
    alphaUnit = Unit("A1", "CF", 8, alpha);
    Unit("A2", "CF", 8, alpha);
    empty = System("Empty");
    core.RecalculateProject();
    // The two systems with units come out complete after recalculation, while Empty, with no
    // units, does not; the tests below rely on this split.
    ASSERT_TRUE(IsSystemComplete(*alpha));
    ASSERT_TRUE(IsSystemComplete(*beta));
    programtest::Ui().ClearShown();
  }

  // The systems of a list in display order, so whole lists can be compared with one expectation.
  static std::vector<Cls_QsOutPlacement*> Systems(const std::vector<LTReportSystemItem>& items) {
    std::vector<Cls_QsOutPlacement*> systems;
    for (const LTReportSystemItem& item : items) systems.push_back(item.system);
    return systems;
  }

  static void Select(std::vector<LTReportSystemItem>& items, Cls_QsOutPlacement* system) {
    // Selects exactly the given system and clears every other selection, so earlier selections
    // cannot carry over.
    for (LTReportSystemItem& item : items) item.selected = item.system == system;
  }

  static void Break(Cls_QsDevicePlacement* placement) {
    placement->SetError(10042, {}, Cls_QsDevicePlacement::kErrorLevel1);
  }

  Cls_QsOutPlacement* alpha = nullptr;
  Cls_QsOutPlacement* beta = nullptr;
  Cls_QsOutPlacement* empty = nullptr;
  Cls_QsIndPlacement* alphaUnit = nullptr;
  Cls_QsIndPlacement* betaUnit = nullptr;
  LTReportsTab tab;
};

TEST_F(ReportsTab, FillSortsTheSystemsAndMarksTheIncompleteOnes) {
  FillReportsTab(core, tab);
  // "alpha" is listed before "Beta", so the sort ignores case.
  EXPECT_EQ(Systems(tab.included), (std::vector<Cls_QsOutPlacement*>{alpha, beta}));
  ASSERT_EQ(Systems(tab.excluded), (std::vector<Cls_QsOutPlacement*>{empty}));
  int charset = 0;
  std::string text;
  alpha->GetDisplayText(charset, text);
  EXPECT_EQ(tab.included[0].text, text);
  // An incomplete system keeps its display name with the not-completed mark added.
  EXPECT_EQ(tab.excluded[0].text, "Empty" + Ansi(" - не завершено"));
}

TEST_F(ReportsTab, FillListsNumberedSystemsInNaturalOrder) {
  Cls_QsOutPlacement* hp10 = System("HP-10");
  Cls_QsOutPlacement* hp2 = System("HP-2");
  Cls_QsOutPlacement* hp1 = System("hp-1");
  FillReportsTab(core, tab);
  // hp-1, HP-2 and HP-10 sort by the value of their numbers, ignoring case, so 2 comes before 10.
  // Having no units, they all land in the excluded list after Empty.
  EXPECT_EQ(Systems(tab.excluded), (std::vector<Cls_QsOutPlacement*>{empty, hp1, hp2, hp10}));
}

TEST_F(ReportsTab, FillFollowsSystemsBecomingCompleteOrIncompleteOrGone) {
  FillReportsTab(core, tab);
  // The user excludes a complete system: it stays excluded.
  Select(tab.included, beta);
  ExcludeSystems(tab);
  FillReportsTab(core, tab);
  // The user's exclusion survives a refill even though Beta is still complete.
  EXPECT_EQ(Systems(tab.excluded), (std::vector<Cls_QsOutPlacement*>{beta, empty}));

  // An included system with an error goes to the excluded list, marked.
  Break(alphaUnit);
  FillReportsTab(core, tab);
  EXPECT_TRUE(tab.included.empty());
  // alpha now sorts into the excluded list beside Beta, the system the user excluded.
  ASSERT_EQ(Systems(tab.excluded), (std::vector<Cls_QsOutPlacement*>{alpha, beta, empty}));
  EXPECT_TRUE(tab.excluded[0].text.ends_with(NotCompletedMark()));

  // Once complete again it comes back on its own; a warning does not count.
  alphaUnit->SetError(10042, {}, Cls_QsDevicePlacement::kWarning);
  // A system deleted since the last fill leaves its list.
  ASSERT_TRUE(DeletePlacementNode(core.Project(), *empty));
  // One fill covers both changes: alpha returns to the included list unmarked, Beta stays excluded
  // because the user put it there, and the deleted Empty disappears.
  FillReportsTab(core, tab);
  EXPECT_EQ(Systems(tab.included), (std::vector<Cls_QsOutPlacement*>{alpha}));
  EXPECT_EQ(Systems(tab.excluded), (std::vector<Cls_QsOutPlacement*>{beta}));
  EXPECT_FALSE(tab.included[0].text.ends_with(NotCompletedMark()));
}

TEST_F(ReportsTab, IncludingRefusesIncompleteSystemsWithOneMessage) {
  Cls_QsOutPlacement* other = System("Other");
  tab.allSystems = false;
  FillReportsTab(core, tab);
  Select(tab.included, beta);
  ExcludeSystems(tab);
  for (LTReportSystemItem& item : tab.excluded) item.selected = true;  // Beta, Empty, Other

  // Only Beta is complete, so it alone moves. Empty and Other are refused together under a single
  // message (10044), not one message each.
  IncludeSystems(tab);
  EXPECT_EQ(Systems(tab.included), (std::vector<Cls_QsOutPlacement*>{alpha, beta}));
  EXPECT_EQ(Systems(tab.excluded), (std::vector<Cls_QsOutPlacement*>{empty, other}));
  const auto& shown = programtest::Ui().Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, TBaseMsg::GetText(10044, {}));
  EXPECT_TRUE(tab.addEnabled);  // the refused ones stay selected
}

TEST_F(ReportsTab, ReportSystemsAreTheCompleteOnesOfTheChoice) {
  FillReportsTab(core, tab);
  // With the tab as filled, the result follows the order in which the systems were added (Beta,
  // then alpha) rather than the sorted list, and it leaves out the incomplete Empty.
  EXPECT_EQ(ReportSystems(core, tab), (std::vector<Cls_QsOutPlacement*>{beta, alpha}));
  tab.allSystems = false;
  // ReportSystems checks completeness again instead of trusting the lists filled earlier.
  Break(betaUnit);  // after the fill: still listed, but no longer reported
  EXPECT_EQ(ReportSystems(core, tab), (std::vector<Cls_QsOutPlacement*>{alpha}));
  const LTDiagramExportOptions diagrams = ReportDiagramOptions(core, tab);
  EXPECT_FALSE(diagrams.allSystems);
  EXPECT_EQ(diagrams.systems, (std::vector<Cls_QsOutPlacement*>{alpha}));
}

TEST_F(ReportsTab, ValidationRowsForEmptyIdentityFieldsAndPlacementsWithErrors) {
  Cls_QsProject& project = core.Project();
  project.SetIdentificationText(Cls_QsProject::kProjectReference, "R-1");
  Break(betaUnit);
  alphaUnit->SetError(10042, {}, Cls_QsDevicePlacement::kWarning);
  FillReportsTab(core, tab);

  // Four rows: the two empty identity fields (the reference was set), the broken unit and the
  // empty system. alpha's unit adds no row, because it only has a warning.
  ASSERT_EQ(tab.validation.size(), 4u);
  const char* fields[] = {"Название проекта", "Имя клиента"};
  for (int i = 0; i < 2; ++i) {
    const LTValidationRow& row = tab.validation[i];
    EXPECT_EQ(row.object, &project);
    EXPECT_EQ(row.caption, project.TypeName());
    EXPECT_EQ(row.image, 10);
    EXPECT_EQ(row.problem, Ansi("Требуемое значение для '") + Ansi(fields[i]) + "'.");
  }
  // Then the placements in tree order: the unit of the first system, the empty system (with the
  // check's error).
  EXPECT_EQ(tab.validation[3].object, empty);
  const LTValidationRow& unit = tab.validation[2];
  EXPECT_EQ(unit.object, betaUnit);
  EXPECT_EQ(unit.caption, "B1");
  EXPECT_EQ(unit.stateImage, 3);
  EXPECT_EQ(unit.problem, betaUnit->GetErrorText());
  EXPECT_TRUE(tab.validationVisible);
}

TEST_F(ReportsTab, ShowValidationItemPointsAtTheViewHoldingTheObject) {
  // Created with no system, so the unit is reached through the unconnected list rather than the
  // project tree.
  Cls_QsIndPlacement* loose = Unit("L1", "CF", 3, nullptr);
  LTRecordingFrontEnd frontEnd;
  core.SetFrontEnd(&frontEnd);
  const struct {
    CTDbObject* object;
    TQsTab tab;
    TQsPlacementView view;
    bool selects;
  } cases[] = {
      {&core.Project(), TQsTab::kIndoor, {}, false},
      {alpha, TQsTab::kOutdoor, TQsPlacementView::kProjectTree, true},
      {alphaUnit, TQsTab::kOutdoor, TQsPlacementView::kProjectTree, true},
      {loose, TQsTab::kOutdoor, TQsPlacementView::kUnconnectedList, true},
  };
  for (const auto& c : cases) {
    frontEnd.tabs.clear();
    frontEnd.selected.clear();
    LTValidationRow row;
    row.object = c.object;
    // The project only switches the tab. A system or unit in the tree, or a loose unit, also gets
    // selected in the view that holds it.
    ShowValidationItem(core, row);
    EXPECT_EQ(frontEnd.tabs, std::vector<TQsTab>{c.tab});
    ASSERT_EQ(frontEnd.selected.size(), c.selects ? 1u : 0u);
    if (!c.selects) continue;
    EXPECT_EQ(frontEnd.selected[0].first, c.view);
    EXPECT_EQ(frontEnd.selected[0].second, c.object);
  }
  // Detached so the core keeps no pointer to the local recorder once the test ends.
  core.SetFrontEnd(nullptr);
}

TEST_F(ReportsTab, SavingStoresTheNineBoxesInThePreferences) {
  tab.openExport = false;
  tab.vertical = false;
  // Cleared to show that it is not saved: the loaded preferences have no field for it.
  tab.allSystems = false;  // not a preference
  ASSERT_TRUE(SaveReportOptions(tab));
  CTPreferences loaded;
  loaded.Load(settings);
  EXPECT_FALSE(loaded.openExport);
  EXPECT_FALSE(loaded.reportPipingVertical);
  EXPECT_TRUE(loaded.openReport);
  EXPECT_TRUE(loaded.reportPiping);
  LTReportsTab reloaded;
  // Loading the saved values back into a fresh tab restores the unticked boxes and keeps the
  // ticked ones.
  LoadReportOptions(loaded, reloaded);
  EXPECT_FALSE(reloaded.openExport);
  EXPECT_FALSE(reloaded.vertical);
  EXPECT_TRUE(reloaded.materialList);
}

}  // namespace
