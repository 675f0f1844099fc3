/*
 * Keeps the reports tab's lists and states in step with the project. FillReportsTab resolves each
 * list entry by record id against the top-level systems, prunes and relabels the entries, rebuilds
 * the validation rows, adds systems not yet listed, and sorts both lists. IncludeSystems and
 * ExcludeSystems move selected entries between the lists. FillReportsTab, IncludeSystems and
 * ExcludeSystems each end with UpdateReportButtons, which derives every enabled flag from the
 * check boxes and lists. ReportSystems, ReportCsvSections and ReportDiagramOptions turn the tab
 * into what the outputs write. The option functions copy nine check boxes through one table of
 * member pointers.
 */
#include "forms/ReportsTab.h"

#include <algorithm>
#include <map>
#include <utility>

#include "app/QRNSolvoMain.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/TabReadiness.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/NaturalOrder.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextTrim.h"
#include "preferences/Preferences.h"

namespace {

// The size check comes first, so the start offset cannot underflow. ("abc", "bc") gives true, and
// ("c", "bc") gives false.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The list boxes sort by their texts in natural order; equal texts keep their order.
void SortItems(std::vector<LTReportSystemItem>& items) {
  // A stable sort keeps two entries with equal texts in their previous relative order.
  std::stable_sort(items.begin(), items.end(),
                   [](const LTReportSystemItem& a, const LTReportSystemItem& b) {
                     return NaturalLess(a.text, b.text);
                   });
}

// The outdoor systems at the top of the project, in project order.
std::vector<Cls_QsOutPlacement*> TopLevelSystems(Cls_QsProject& project) {
  return SystemsForTab(project, TQsTab::kOutdoor);
}

// Drops the entries of systems that are gone or that the rule says to drop; resolves and
// refreshes the rest.
template <class Drop>
void PruneItems(std::vector<LTReportSystemItem>& items,
                const std::map<int, Cls_QsOutPlacement*>& systems, Drop drop) {
  // Rebuilding into a new vector drops entries in one pass and keeps the order of the survivors.
  std::vector<LTReportSystemItem> kept;
  for (LTReportSystemItem& item : items) {
    const auto found = systems.find(item.recordId);
    if (found == systems.end()) continue;
    // The pointer is resolved before the drop rule runs, so the rule can inspect the system.
    item.system = found->second;
    if (drop(item)) continue;
    // The text is refreshed only after the drop decision, so the drop rule still sees the text
    // from the previous fill.
    item.text = ReportSystemText(*item.system);
    kept.push_back(std::move(item));
  }
  items = std::move(kept);
}

LTReportSystemItem ItemOf(Cls_QsOutPlacement& system) {
  // A new entry starts unselected.
  return {system.RecordId(), &system, ReportSystemText(system), false};
}

// Adds the rows of the placements with an error, depth first in tree order.
void AddPlacementRows(Cls_QsDevicePlacement& top, std::vector<LTValidationRow>& rows) {
  // Uses an explicit stack. Children are pushed in reverse, so the first child is popped first:
  // with children A and B, all of A's subtree is visited before B.
  std::vector<Cls_QsDevicePlacement*> stack{&top};
  while (!stack.empty()) {
    Cls_QsDevicePlacement* placement = stack.back();
    stack.pop_back();
    if (placement->HasError()) {
      rows.push_back(
          {placement, placement->Name(), Cls_QsProject::GetPlacementImageIndex(*placement),
           Cls_QsProject::GetPlacementStateImage(*placement), placement->GetErrorText()});
    }
    const auto& children = placement->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) stack.push_back(*child);
  }
}

}  // namespace

std::string NotCompletedMark() {
  return UiText(TTextId::kReportsTabNotComplete);
}

bool IsSystemComplete(const Cls_QsOutPlacement& system) {
  return IsSystemReady(system, 0);
}

std::string ReportSystemText(const Cls_QsOutPlacement& system) {
  int charset = 0;
  std::string text;
  system.GetDisplayText(charset, text);
  if (!IsSystemComplete(system)) text += NotCompletedMark();
  return text;
}

std::vector<LTValidationRow> ValidationRows(Cls_QsProject& project) {
  struct LTIdentityField {
    int field;
    TTextId caption;  // the caption of the field's label
  };
  // The fields are checked in this order, and each one that is blank after trimming gives one
  // project row.
  static constexpr LTIdentityField kRequired[] = {
      {Cls_QsProject::kName, TTextId::kProjectName},
      {Cls_QsProject::kProjectReference, TTextId::kProjectReference},
      {Cls_QsProject::kClientName, TTextId::kClientName},
  };
  std::vector<LTValidationRow> rows;
  for (const LTIdentityField& required : kRequired) {
    if (!TrimText(project.GetString(required.field)).empty()) continue;
    // Project rows have no state image (-1).
    rows.push_back({&project, project.TypeName(), Cls_QsProject::GetPlacementImageIndex(project),
                    -1, TBaseMsg::GetText(kMsgValueRequired, {UiText(required.caption)})});
  }
  for (Cls_QsDevicePlacement* top : project.GetTopLevelPlacements()) {
    AddPlacementRows(*top, rows);
  }
  return rows;
}

void FillReportsTab(CTQRNSolvoMainImpl& core, LTReportsTab& tab) {
  const std::vector<Cls_QsOutPlacement*> systems = TopLevelSystems(core.Project());
  std::map<int, Cls_QsOutPlacement*> byId;
  for (Cls_QsOutPlacement* system : systems) byId.emplace(system->RecordId(), system);

  const std::string mark = NotCompletedMark();
  // An included system that is no longer complete is dropped here. Because it is then unlisted,
  // the loop below adds it to the excluded list.
  PruneItems(tab.included, byId,
             [](const LTReportSystemItem& item) { return !IsSystemComplete(*item.system); });
  // An excluded system that was incomplete and is complete now goes back to the included list;
  // one the user excluded while complete stays excluded.
  PruneItems(tab.excluded, byId, [&](const LTReportSystemItem& item) {
    // Only an entry whose old text still ends with the mark was excluded for being incomplete.
    // Dropping it lets the loop below add it back to the included list.
    return IsSystemComplete(*item.system) && EndsWith(item.text, mark);
  });

  // Rebuilt from scratch on every fill.
  tab.validation = ValidationRows(core.Project());

  // Compares pointers, which the pruning above has just resolved for every kept entry.
  const auto listed = [&](const Cls_QsOutPlacement* system) {
    const auto same = [&](const LTReportSystemItem& item) { return item.system == system; };
    return std::any_of(tab.included.begin(), tab.included.end(), same) ||
           std::any_of(tab.excluded.begin(), tab.excluded.end(), same);
  };
  for (Cls_QsOutPlacement* system : systems) {
    if (listed(system)) continue;
    (IsSystemComplete(*system) ? tab.included : tab.excluded).push_back(ItemOf(*system));
  }
  SortItems(tab.included);
  SortItems(tab.excluded);
  UpdateReportButtons(tab);
}

void IncludeSystems(LTReportsTab& tab) {
  // Collects refusals, so one error is shown however many incomplete entries were selected.
  bool refused = false;
  std::vector<LTReportSystemItem> staying;
  for (LTReportSystemItem& item : tab.excluded) {
    // Completeness is checked again, because it may have changed since the last fill.
    if (item.selected && item.system && IsSystemComplete(*item.system)) {
      // A moved entry is deselected.
      item.selected = false;
      tab.included.push_back(std::move(item));
      continue;
    }
    if (item.selected) refused = true;
    staying.push_back(std::move(item));
  }
  tab.excluded = std::move(staying);
  // Only the included list gains entries, so only it is re-sorted.
  SortItems(tab.included);
  if (refused) TBaseMsg::ShowError(kMsgIncludeOnlyComplete);
  UpdateReportButtons(tab);
}

void ExcludeSystems(LTReportsTab& tab) {
  std::vector<LTReportSystemItem> staying;
  for (LTReportSystemItem& item : tab.included) {
    if (item.selected) {
      item.selected = false;
      tab.excluded.push_back(std::move(item));
    } else {
      staying.push_back(std::move(item));
    }
  }
  tab.included = std::move(staying);
  SortItems(tab.excluded);
  UpdateReportButtons(tab);
}

void UpdateReportButtons(LTReportsTab& tab) {
  const auto anySelected = [](const std::vector<LTReportSystemItem>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const LTReportSystemItem& item) { return item.selected; });
  };
  // While all systems are reported, the lists and their buttons are inactive.
  tab.listsEnabled = !tab.allSystems;
  tab.addEnabled = !tab.allSystems && anySelected(tab.excluded);
  tab.dropEnabled = !tab.allSystems && anySelected(tab.included);
  // The tables cover the whole project, so they are offered only for all systems.
  tab.materialListEnabled = tab.allSystems;
  tab.indoorDetailsEnabled = tab.allSystems;
  tab.outdoorDetailsEnabled = tab.allSystems;
  tab.optionsEnabled = tab.allSystems;
  // The vertical arrangement applies only to piping.
  tab.verticalEnabled = tab.piping;

  // With all systems off and nothing included, there is nothing to report.
  const bool systemsAvailable = tab.allSystems || !tab.included.empty();
  const bool tables =
      tab.MaterialListOn() || tab.IndoorDetailsOn() || tab.OutdoorDetailsOn() || tab.OptionsOn();
  const bool diagrams = tab.piping || tab.wiring;
  // For example, with all systems off the table boxes are disabled, so only piping or wiring can
  // enable Go.
  tab.goEnabled = (tables || diagrams) && systemsAvailable;
  tab.exportEnabled = tables && systemsAvailable;
  // The drawing export ignores systemsAvailable and only needs a diagram ticked.
  tab.dxfEnabled = diagrams;
  tab.validationVisible = tab.HasValidationRows();
}

void ShowValidationItem(CTQRNSolvoMainImpl& core, const LTValidationRow& row) {
  CTFrontEnd& frontEnd = core.FrontEnd();
  Cls_QsProject& project = core.Project();
  // The project rows concern its identity fields, which are reached through the indoor tab.
  if (row.object == &project) {
    frontEnd.ActivateTab(TQsTab::kIndoor);
    return;
  }
  auto* placement = dynamic_cast<Cls_QsDevicePlacement*>(row.object);
  // Rows of any other object do nothing.
  if (!placement) return;
  // The project tree shows the systems with everything connected below them.
  if (dynamic_cast<Cls_QsOutPlacement*>(placement->GetTopAncestor())) {
    frontEnd.ActivateTab(TQsTab::kOutdoor);
    frontEnd.SelectPlacement(TQsPlacementView::kProjectTree, *placement);
    return;
  }
  const std::vector<Cls_QsIndPlacement*> units = project.GetIndoorPlacements();
  // A placement that is neither in a system nor among the indoor placements is not shown anywhere.
  if (std::find(units.begin(), units.end(), placement) == units.end()) return;
  // An indoor unit without a parent is listed among the units connected nowhere.
  if (!placement->GetParent()) {
    frontEnd.ActivateTab(TQsTab::kOutdoor);
    frontEnd.SelectPlacement(TQsPlacementView::kUnconnectedList, *placement);
    return;
  }
  frontEnd.ActivateTab(TQsTab::kIndoor);
  frontEnd.SelectPlacement(TQsPlacementView::kIndoorList, *placement);
}

std::vector<Cls_QsOutPlacement*> ReportSystems(CTQRNSolvoMainImpl& core, const LTReportsTab& tab) {
  if (tab.allSystems) return CompleteSystems(core.DesignContext());
  std::vector<Cls_QsOutPlacement*> systems;
  for (const LTReportSystemItem& item : tab.included) {
    // Entries with no resolved system, or whose system has stopped being complete, are left out.
    if (item.system && IsSystemComplete(*item.system)) systems.push_back(item.system);
  }
  return systems;
}

LTCsvSections ReportCsvSections(const LTReportsTab& tab) {
  LTCsvSections sections;
  sections.materialList = tab.MaterialListOn();
  sections.indoorDetails = tab.IndoorDetailsOn();
  sections.outdoorDetails = tab.OutdoorDetailsOn();
  sections.options = tab.OptionsOn();
  return sections;
}

LTDiagramExportOptions ReportDiagramOptions(CTQRNSolvoMainImpl& core, const LTReportsTab& tab) {
  LTDiagramExportOptions options;
  options.piping = tab.piping;
  options.wiring = tab.wiring;
  options.vertical = tab.VerticalOn();
  options.allSystems = tab.allSystems;
  options.systems = ReportSystems(core, tab);
  return options;
}

namespace {

// The nine check boxes kept in the preferences, with the preference each is kept in.
constexpr std::pair<bool LTReportsTab::*, bool CTPreferences::*> kStoredReportOptions[] = {
    {&LTReportsTab::piping, &CTPreferences::reportPiping},
    {&LTReportsTab::wiring, &CTPreferences::reportWiring},
    {&LTReportsTab::materialList, &CTPreferences::reportMaterialList},
    {&LTReportsTab::indoorDetails, &CTPreferences::reportIndoorDetails},
    {&LTReportsTab::outdoorDetails, &CTPreferences::reportOutdoorDetails},
    {&LTReportsTab::options, &CTPreferences::reportOptions},
    {&LTReportsTab::openReport, &CTPreferences::openReport},
    {&LTReportsTab::openExport, &CTPreferences::openExport},
    {&LTReportsTab::vertical, &CTPreferences::reportPipingVertical},
};

}  // namespace

void LoadReportOptions(const CTPreferences& preferences, LTReportsTab& tab) {
  // Load and store walk the same table, so a row added to kStoredReportOptions is covered in both
  // directions.
  for (const auto& [box, preference] : kStoredReportOptions) tab.*box = preferences.*preference;
}

void StoreReportOptions(const LTReportsTab& tab, CTPreferences& preferences) {
  for (const auto& [box, preference] : kStoredReportOptions) preferences.*preference = tab.*box;
}

bool SaveReportOptions(const LTReportsTab& tab) {
  CTPreferences& preferences = CTPreferences::Current();
  StoreReportOptions(tab, preferences);
  // The stored values stay in the current preferences even when saving fails.
  return preferences.Save();
}
