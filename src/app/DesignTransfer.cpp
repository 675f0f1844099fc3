// The application core's import and export of JSON designs: the project kept as text that can be
// compared and reviewed, and designs written by hand or by other tools brought into the program.

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "design/model/ProgramFactory.h"
#include "designfile/DesignBuilder.h"
#include "designfile/DesignCatalogue.h"
#include "designfile/DesignReader.h"
#include "designfile/DesignWriter.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/ProgramTexts.h"
#include "objectstore/DbEngine.h"
#include "platform/CodePage.h"
#include "platform/SafeFileWriter.h"
#include "platform/Stream.h"

namespace {

// The error lines of a design as one text: "path: message" each, in the program's code page.
std::string DesignErrorLines(const LTDesignErrors& errors) {
  std::string lines;
  for (const LTDesignError& error : errors) {
    if (!lines.empty()) lines += '\n';
    lines += Cp1251FromUtf8(error.path + ": " + error.message);
  }
  return lines;
}

// What a design cannot say, one line each: the placement's name in quotes, then the loss.
std::string DesignWarningLines(const LTDesignWarnings& warnings) {
  std::string lines;
  for (const LTDesignWarning& warning : warnings) {
    if (!lines.empty()) lines += '\n';
    if (!warning.element.empty()) lines += "\"" + warning.element + "\": ";
    lines += Cp1251FromUtf8(warning.message);
  }
  return lines;
}

}  // namespace

LTFileDialog CTQRNSolvoMainImpl::ImportDesignDialog() {
  return {UiText(TTextId::kFileImportJson),
          {{UiText(TTextId::kFileJsonFilter), "*.json"}, {UiText(TTextId::kAllFilesFilter), "*.*"}},
          "json",
          {}};
}

LTFileDialog CTQRNSolvoMainImpl::ExportDesignDialog() {
  LTFileDialog dialog = ImportDesignDialog();
  dialog.title = UiText(TTextId::kFileExportJson);
  return dialog;
}

bool CTQRNSolvoMainImpl::ImportDesign() {
  const std::string chosen = ChooseOpenFile(ImportDesignDialog());
  if (chosen.empty()) return false;
  return ImportDesignFrom(chosen);
}

bool CTQRNSolvoMainImpl::ImportDesignFrom(const std::string& fileName) {
  LTDesign design;
  const LTDesignErrors errors = ReadDesignFile(fileName, design);
  if (!errors.empty()) {
    TBaseMsg::ShowError(kMsgDesignNotImported,
                        {Cp1251FromUtf8(fileName), DesignErrorLines(errors)});
    return false;
  }
  return BuildImportedDesign(fileName, design);
}

bool CTQRNSolvoMainImpl::BuildImportedDesign(const std::string& fileName, const LTDesign& design) {
  // The save question's "No" clears the modified flag; a refused design puts it back.
  const bool wasModified = modified_;
  if (!QuerySaveProject()) return false;
  // What the catalogue refuses is only known once the design is built into a project. The open
  // project's database is taken aside meanwhile, with its records as they are, and put back when
  // the build is refused; otherwise it is dropped.
  LTProjectAside previous = TakeProjectAside(wasModified);
  frontEnd_->SetBusy(true);
  LTDesignErrors errors;
  // A store failure while building must not lose the project taken aside: it is reported like a
  // refusal, and the previous project comes back.
  try {
    LoadProject("", true);
    // The design makes the project: no edit of the user's. Its history starts once it is built.
    history_.Detach();
    const CTDesignCatalogue catalogue(*factory_);
    errors = BuildDesign(design, catalogue, *project_);
  } catch (const std::exception& failure) {
    errors = {{"design", failure.what()}};
  }
  frontEnd_->SetBusy(false);
  if (errors.empty()) {
    project_->BuildSeriesLists(outdoorUnits_);
    RecalculateProject();
    history_.Attach(factory_->Engine(CTFactory::kProject), commandsOnly_);
    frontEnd_->RefillTab(TQsTab::kOutdoor);
    frontEnd_->RefillTab(TQsTab::kIndoor);
    modified_ = true;
    ShowCaption();
    return true;
  }
  // The half-built project is dropped unsaved and the open one shown again.
  PutProjectBack(std::move(previous));
  TBaseMsg::ShowError(kMsgDesignNotImported, {Cp1251FromUtf8(fileName), DesignErrorLines(errors)});
  return false;
}

bool CTQRNSolvoMainImpl::ExportDesign() {
  if (!project_) return false;
  std::string chosen = ChooseSaveFile(ExportDesignDialog(), MakeDefaultFileName() + ".json");
  if (chosen.empty()) return false;
  if (std::filesystem::path(chosen).extension().empty()) chosen += ".json";
  return ExportDesignTo(chosen);
}

bool CTQRNSolvoMainImpl::ExportDesignTo(const std::string& fileName) {
  if (!project_) return false;
  // The default options the design leaves out depend on the selected models: the design is
  // written from the project as the check leaves it.
  RecalculateProject();
  const CTDesignCatalogue catalogue(*factory_);
  LTDesignWarnings warnings;
  const LTDesign design = DesignFromProject(*project_, catalogue, warnings);
  const std::string text = DesignJsonText(design);
  AddReadBackWarnings(design, text, warnings);
  // The previous file stays whole until the new one is complete.
  std::string reason;
  if (!WriteFileSafely(
          fileName, [&](CTStream& out) { out.WriteAll(text); }, reason)) {
    TBaseMsg::ShowErrorWithReason(kMsgCannotCreate, {Cp1251FromUtf8(fileName)}, reason);
    return false;
  }
  if (!warnings.empty()) {
    TBaseMsg::ShowWarning(kMsgDesignExportedWithLosses,
                          {Cp1251FromUtf8(fileName), DesignWarningLines(warnings)});
  } else {
    frontEnd_->ShowStatusText(UiText(TTextId::kDesignWrittenTo, {Cp1251FromUtf8(fileName)}));
  }
  return true;
}
