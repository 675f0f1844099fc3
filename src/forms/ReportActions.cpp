/*
 * Carries out the reports tab's three outputs. WriteReport and ExportReport check the project
 * first, then ask for a file through ChooseOutput and write it. After a written file they warn
 * about unsaved changes, open the file when the tab asks for it, and save the tab's options to the
 * preferences. ExportReportDiagrams asks for a folder instead and writes the diagrams there. The
 * systems and sections come from the reports tab helpers, so each output follows the tab's enabled
 * and ticked boxes.
 */
#include "forms/ReportActions.h"

#include <filesystem>

#include "app/FrontEnd.h"
#include "app/QRNSolvoMain.h"
#include "design/model/QsProject.h"
#include "diagrams/DiagramPictures.h"
#include "forms/ReportsTab.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/MessageUi.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextTrim.h"
#include "platform/CodePage.h"
#include "platform/SafeFileWriter.h"
#include "platform/Stream.h"
#include "preferences/Preferences.h"
#include "report/CsvExport.h"
#include "report/ReportWriter.h"

namespace {

// The RTF filter comes before "all files", and "rtf" is the extension ChooseOutput appends when
// the chosen name has none.
LTFileDialog ReportDialog() {
  return {
      UiText(TTextId::kFileCreateReport),
      {{UiText(TTextId::kFileReportFilter), "*.rtf"}, {UiText(TTextId::kAllFilesFilter), "*.*"}},
      "rtf",
      {}};
}

LTFileDialog ExportDialog() {
  return {UiText(TTextId::kFileExportReport),
          {{UiText(TTextId::kFileCsvFilter), "*.csv"}, {UiText(TTextId::kAllFilesFilter), "*.*"}},
          "csv",
          {}};
}

// The file chosen for saving, with the default extension added when it has none; empty on
// cancel.
std::string ChooseOutput(CTQRNSolvoMainImpl& core, const LTFileDialog& dialog) {
  // The suggested name is the core's default file name plus the dialog's extension, for example
  // "name.rtf".
  std::string chosen =
      core.ChooseSaveFile(dialog, core.MakeDefaultFileName() + "." + dialog.defaultExtension);
  // "report" becomes "report.rtf", while "report.txt" is kept as it is.
  if (!chosen.empty() && std::filesystem::path(chosen).extension().empty()) {
    chosen += "." + dialog.defaultExtension;
  }
  return chosen;
}

// After an output was written: the reminder of unsaved changes, opening the file when asked
// for, and the report options kept for the next time.
void Finish(CTQRNSolvoMainImpl& core, const LTReportsTab& tab, const std::string& file, bool open,
            int cannotOpenMessage) {
  WarnIfNotSaved(core);
  // The warning appears only when opening was asked for and the front end failed to open the file.
  if (open && !core.FrontEnd().OpenDocument(file)) TBaseMsg::ShowWarning(cannotOpenMessage);
  SaveReportOptions(tab);
}

}  // namespace

void WriteReport(CTQRNSolvoMainImpl& core, LTReportsTab& tab) {
  int charset = 0;
  std::string name;
  core.Project().GetName(charset, name);
  // A name made only of blanks counts as empty.
  if (TrimText(name).empty()) {
    TBaseMsg::ShowError(kMsgValueRequired, {UiText(TTextId::kProjectName)});
    return;
  }
  // Only the table sections that are enabled and ticked count here. A report of diagrams alone is
  // allowed while the validation list has rows.
  const bool tables =
      tab.MaterialListOn() || tab.IndoorDetailsOn() || tab.OutdoorDetailsOn() || tab.OptionsOn();
  if (tab.HasValidationRows() && tables) {
    TBaseMsg::ShowError(kMsgReportNeedsComplete);
    return;
  }
  const std::string file = ChooseOutput(core, ReportDialog());
  if (file.empty()) return;
  LTReportRequest request;
  request.sections.materialList = tab.MaterialListOn();
  request.sections.indoorDetails = tab.IndoorDetailsOn();
  request.sections.outdoorDetails = tab.OutdoorDetailsOn();
  request.sections.options = tab.OptionsOn();
  request.sections.piping = tab.piping;
  request.sections.wiring = tab.wiring;
  request.vertical = tab.VerticalOn();
  request.allSystems = tab.allSystems;
  // Holds only complete systems, either all of them or the complete ones of the included list.
  request.systems = ReportSystems(core, tab);
  request.date = ReportDateToday();
  // The report replaces the file only once it is complete: a failed report leaves an earlier one.
  std::string reason;
  if (!WriteFileSafely(
          file, [&](CTStream& out) { WriteReportDocument(core.DesignContext(), out, request); },
          reason)) {
    // The file name is converted from UTF-8 to CP1251 for the message, and the reason comes from
    // WriteFileSafely.
    TBaseMsg::ShowErrorWithReason(kMsgCannotCreate, {Cp1251FromUtf8(file)}, reason);
    return;
  }
  Finish(core, tab, file, tab.openReport, kMsgNoWordProcessor);
}

void ExportReport(CTQRNSolvoMainImpl& core, LTReportsTab& tab) {
  if (tab.HasValidationRows()) {
    TBaseMsg::ShowError(kMsgExportNeedsComplete);
    return;
  }
  const std::string file = ChooseOutput(core, ExportDialog());
  if (file.empty()) return;
  // The export shows -3 itself; the reminder of unsaved changes follows a written file.
  if (!ExportReportToFile(core.DesignContext(), file, ReportSystems(core, tab),
                          CTPreferences::Current(), ReportCsvSections(tab))) {
    return;
  }
  // Reached only after ExportReportToFile returned true.
  WarnIfNotSaved(core);
  if (tab.openExport && !core.FrontEnd().OpenDocument(file)) {
    TBaseMsg::ShowWarning(kMsgNoSpreadsheet);
  }
  SaveReportOptions(tab);
}

void ExportReportDiagrams(CTQRNSolvoMainImpl& core, LTReportsTab& tab) {
  const std::string folder = CurrentMessageUi().ChooseFolder(UiText(TTextId::kReportsTabExportDxf),
                                                             core.FileDialogFolder());
  if (folder.empty()) return;
  core.NoteChosenFolder(folder);
  bool failed = false;
  // ExportDiagrams sets failed, and a failed export skips the unsaved-changes warning.
  ExportDiagrams(core.DesignContext(), folder, ReportDiagramOptions(core, tab), failed);
  if (!failed) WarnIfNotSaved(core);
}

void WarnIfNotSaved(const CTQRNSolvoMainImpl& core) {
  if (core.IsModified()) TBaseMsg::ShowWarning(kMsgNotSaved);
}
