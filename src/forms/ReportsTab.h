#pragma once

#include <string>
#include <vector>

#include "diagrams/DiagramPictures.h"
#include "report/CsvExport.h"

class CTDbObject;
class CTQRNSolvoMainImpl;
class Cls_QsOutPlacement;
class Cls_QsProject;
struct CTPreferences;

// The logic of the reports tab, without its widgets: the lists of included and excluded systems,
// the validation list of what must still be fixed, the report's check boxes with the enabled
// states of the boxes and buttons, and the commands on them. The report systems and the ticked
// sections are what writing the report, the CSV export and the drawing export work on.

// One entry of the included or excluded list.
struct LTReportSystemItem {
  // The system's record id identifies it across fills; the pointer is resolved again by every
  // fill (an entry whose system is gone is dropped).
  int recordId = 0;
  Cls_QsOutPlacement* system = nullptr;
  // The system's display text, with the "not completed" mark when it is not complete.
  std::string text;
  bool selected = false;
};

// One row of the validation list.
struct LTValidationRow {
  // The project (for an empty identity field) or the placement with an error.
  CTDbObject* object = nullptr;
  std::string caption;  // the project's type name, or the placement's name
  int image = -1;       // the image of the project or placement
  int stateImage = -1;  // 3 for a placement with an error, -1 for the project
  std::string problem;  // the second column: what must be fixed
};

struct LTReportsTab {
  std::vector<LTReportSystemItem> included;
  std::vector<LTReportSystemItem> excluded;
  std::vector<LTValidationRow> validation;

  // The check boxes.
  bool allSystems = true;
  bool piping = true;
  bool wiring = true;
  bool materialList = true;
  bool indoorDetails = true;
  bool outdoorDetails = true;
  bool options = true;
  bool vertical = true;
  bool openReport = true;
  bool openExport = true;

  // The enabled states UpdateReportButtons computes.
  bool listsEnabled = false;
  bool addEnabled = false;
  bool dropEnabled = false;
  bool materialListEnabled = false;
  bool indoorDetailsEnabled = false;
  bool outdoorDetailsEnabled = false;
  bool optionsEnabled = false;
  bool verticalEnabled = false;
  bool goEnabled = false;
  bool exportEnabled = false;
  bool dxfEnabled = false;
  // The validation group is shown while the validation list has rows.
  bool validationVisible = false;

  // Whether a section's check box is enabled and ticked (the piping and wiring boxes are always
  // enabled).
  bool MaterialListOn() const { return materialListEnabled && materialList; }
  bool IndoorDetailsOn() const { return indoorDetailsEnabled && indoorDetails; }
  bool OutdoorDetailsOn() const { return outdoorDetailsEnabled && outdoorDetails; }
  bool OptionsOn() const { return optionsEnabled && options; }
  bool VerticalOn() const { return verticalEnabled && vertical; }
  // Whether the project still has something to fix.
  bool HasValidationRows() const { return !validation.empty(); }
};

// The mark appended to the text of a system that is not complete: " - не завершено".
std::string NotCompletedMark();
// A system is complete when it has something connected and no placement of it has an error
// (warnings do not count, a placement without the model it needs does).
bool IsSystemComplete(const Cls_QsOutPlacement& system);
// The list text of a system: its display text, with the mark when it is not complete.
std::string ReportSystemText(const Cls_QsOutPlacement& system);

// Fills the tab when it becomes active: entries of systems that are gone are dropped, as are
// included systems no longer complete and excluded ones marked incomplete that are now complete;
// the texts are refreshed; the validation list is rebuilt; every system in neither list joins
// the included list when complete, else the excluded one; both lists are sorted by text without
// regard to case; then the buttons.
void FillReportsTab(CTQRNSolvoMainImpl& core, LTReportsTab& tab);
// The validation rows of a project: one per empty name, project reference and client name
// (message 5012 with the field's caption), then one per placement with an error, in tree order
// (the systems with everything below them, then the units connected nowhere).
std::vector<LTValidationRow> ValidationRows(Cls_QsProject& project);

// Moves the selected excluded systems that are complete to the included list (sorted, kept
// selected); an incomplete one stays, and error 10044 is shown once. Then the buttons.
void IncludeSystems(LTReportsTab& tab);
// Moves the selected included systems to the excluded list (sorted, kept selected), then the
// buttons.
void ExcludeSystems(LTReportsTab& tab);
// The enabled states of the boxes and buttons for the check boxes and lists as they are.
void UpdateReportButtons(LTReportsTab& tab);

// Points the user at a row of the validation list: the project opens the indoor tab; a
// placement is selected in the project tree when it is connected in a system, else in the list
// of units connected nowhere, else in the indoor list, with that view's tab active and the view
// focused.
void ShowValidationItem(CTQRNSolvoMainImpl& core, const LTValidationRow& row);

// The systems a report is made of: with all systems the complete systems of the project in its
// order, otherwise the complete systems of the included list in the list's order.
std::vector<Cls_QsOutPlacement*> ReportSystems(CTQRNSolvoMainImpl& core, const LTReportsTab& tab);
// The sections the CSV export writes: those enabled and ticked.
LTCsvSections ReportCsvSections(const LTReportsTab& tab);
// What the drawing export writes: the piping and wiring sections as ticked, the arrangement,
// and the report systems.
LTDiagramExportOptions ReportDiagramOptions(CTQRNSolvoMainImpl& core, const LTReportsTab& tab);

// The check boxes from the report preferences, and back.
void LoadReportOptions(const CTPreferences& preferences, LTReportsTab& tab);
void StoreReportOptions(const LTReportsTab& tab, CTPreferences& preferences);
// Stores the check boxes into the program's preferences and saves them; false when saving
// failed.
bool SaveReportOptions(const LTReportsTab& tab);
