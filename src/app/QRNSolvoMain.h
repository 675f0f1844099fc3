#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/EditHistory.h"
#include "app/FrontEnd.h"
#include "app/RecoveryFile.h"
#include "design/model/ProjectRepair.h"
#include "design/model/QsProject.h"
#include "design/model/TabReadiness.h"
#include "diagrams/DesignContext.h"
#include "i18n/Glossary.h"
#include "i18n/ProgramIdentity.h"
#include "i18n/RussianGlossary.h"
#include "objectstore/DbIoResult.h"
#include "physics/MoistAir.h"

class CTDbEngine;
class CTFactory;
class CTInstallation;
class CTScopedDefaultFactory;
class Cls_CentralController;
class Cls_Refrigerant;
struct LTDesign;

// How the program came up: running with a current project, or stopped (after uninstalling, as
// the removal copy, or because the catalogue could not be used).
enum class TStartUpResult { kRunning, kStopped };

// The application core behind every front end: it brings the program up, keeps the one current
// project with its modified flag and the catalogue caches, and carries out the commands that
// replace or store the project. It talks to the user only through the message interface and the
// front end, so the desktop program, the command line and the tests drive the same code.
class CTQRNSolvoMainImpl {
 public:
  // The front end and the installation outlive the core; null gives the defaults that do
  // nothing.
  explicit CTQRNSolvoMainImpl(CTFrontEnd* frontEnd = nullptr,
                              CTInstallation* installation = nullptr);
  ~CTQRNSolvoMainImpl();
  CTQRNSolvoMainImpl(const CTQRNSolvoMainImpl&) = delete;
  CTQRNSolvoMainImpl& operator=(const CTQRNSolvoMainImpl&) = delete;

  // -- Start-up and shutdown --------------------------------------------------------------------
  // The start-up sequence for the program's arguments (without the program name): uninstall
  // mode, the removal copy, installation, the object store with the catalogue and the glossary,
  // the catalogue's version check, the units, the preferences, the catalogue caches and the first
  // project (the file named by the first argument when it exists, else a new one).
  TStartUpResult StartUp(const std::vector<std::string>& arguments,
                         const std::string& programPath = "qrnsolvo");
  // The front end, when it is made after the core (the desktop window, which needs the core);
  // null: the default that does nothing.
  void SetFrontEnd(CTFrontEnd* frontEnd) {
    frontEnd_ = frontEnd ? frontEnd : EnsureDefaultFrontEnd();
  }
  // The front end the core talks to (the default that does nothing when none was given).
  CTFrontEnd& FrontEnd() { return *frontEnd_; }
  // For tests and tools, before StartUp: the catalogue read from these bytes instead of the
  // embedded one, and whether the embedded glossary is used (off: as if it could not be read).
  void SetCatalogueSource(std::optional<std::string> bytes) { catalogueSource_ = std::move(bytes); }
  void SetGlossaryEnabled(bool enabled) { glossaryEnabled_ = enabled; }
  // The close query: asks to save, closes the project without opening another, and allows
  // closing when nothing unsaved remains.
  bool QueryClose();

  // -- The project ------------------------------------------------------------------------------
  // The current project (exactly one once started).
  Cls_QsProject& Project() { return *project_; }
  bool HasProject() const { return project_ != nullptr; }
  CTFactory& Factory() { return *factory_; }
  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  // When the current project was created or opened (local time).
  std::time_t OpenedAt() const { return openedAt_; }
  void SetOpenedAt(std::time_t when) { openedAt_ = when; }

  // Makes a project current: a new one, or the one of a file. A file that cannot be opened
  // (missing or unreadable: 10137; no project or damaged beyond repair: 10138; of another
  // program version: 3) leaves the open project exactly as it was (records, file name, modified
  // flag), or gives a new project at start-up; then the result is false.
  // A project read from a file is checked and its damage repaired first (ProjectIntegrity.h):
  // the repairs are shown once in one warning (10124) and the project is marked modified.
  bool LoadProject(const std::string& fileName, bool isNew);
  // The repairs made to the current project when it was read (empty for a sound one).
  const LTProjectRepairList& LoadRepairs() const { return loadRepairs_; }
  // Asks to save a modified project (Yes, No, Cancel); false when the user cancels or a save
  // did not go through.
  bool QuerySaveProject();
  // Drops the current project once the save question lets it, and with reopen makes a new one.
  void CloseProject(bool reopen);
  void NewProject();
  void OpenProject();
  // Asks for the file (the identity fields must be filled in first) and saves to it.
  void SaveProjectAs();
  // Writes the project to the file; the previous file stays whole until the new one is complete.
  // A failure shows message -3 and leaves the project modified.
  bool SaveProjectTo(const std::string& fileName);
  // The suggested file name (without extension): the project name made safe, "_" and the
  // opening time as ddmmyyyy_hhmm.
  std::string MakeDefaultFileName() const;
  // The folder file dialogs open in: the open project's folder, else the folder of the file last
  // chosen (kept in the preferences from one run to the next), else none.
  std::string FileDialogFolder() const;
  // The file dialogs of the program, opened in FileDialogFolder; the folder of a chosen file is
  // remembered for the next dialog. Empty when the user cancels.
  std::string ChooseOpenFile(LTFileDialog dialog);
  std::string ChooseSaveFile(LTFileDialog dialog, const std::string& suggested);
  // Remembers a chosen folder (or the folder of a chosen file) for the next file dialog.
  void NoteChosenFolder(const std::string& folder);
  // Stores an edited identity text (trimmed) and withdraws an award the change invalidates.
  void EditProjectIdentity(TQsControl control, const std::string& text);
  // The award text to show (empty when the project has none).
  std::string AwardText();

  // -- Designs: the project as a JSON design file ----------------------------------------------
  // The file dialogs of designs (*.json) for importing and exporting.
  static LTFileDialog ImportDesignDialog();
  static LTFileDialog ExportDesignDialog();
  // Asks for a design file and makes the project built from it the current one, a new project
  // not yet saved. The file is read and checked first, then the save question is asked, then the
  // design is built; a design the reader or the catalogue refuses changes nothing (the open
  // project stays as it was, modified flag and file name included) and every error line is shown
  // in one message (10122). False when nothing was imported.
  bool ImportDesign();
  bool ImportDesignFrom(const std::string& fileName);
  // Asks for a file and writes the project into it as a design; what the design cannot express
  // is shown as a warning (10123) after the file is written. False when nothing was written.
  bool ExportDesign();
  bool ExportDesignTo(const std::string& fileName);

  // Recalculates the project and refreshes the tab states. Inside a user action only the
  // systems the action has touched so far are checked again (the others stand as checked);
  // otherwise every system.
  void RecalculateProject();
  // What the step on top of the history changed, as the views need it after a user action; a
  // change of everything when there is no such step.
  LTDesignChange LastStepChange();

  // -- Commands: the one way the front ends change the project ---------------------------------
  // The commands (commands/) bracket every user edit with these. BeginCommand opens the step of
  // an edit (commands nest: an inner one joins the outer one's step; a subject, a record and a
  // kind of edit, lets consecutive edits of one field join one step). EndCommand ends the
  // innermost command; the outermost one checks again what its step touched (with recalculate),
  // closes the step and, when the project changed, hands the change to the front end once
  // (ShowChange: the views update what it names), with the award, the tab states and the
  // caption. It returns whether the outermost command changed the project. CancelCommand takes
  // back everything the open outermost command changed (a dialog that wrote while it was open
  // and was cancelled) and shows the project as it then stands; false when nothing was taken
  // back (the command is then ended as EndCommand ends it, without a check).
  void BeginCommand(const LTActionName& name, const LTRecordRef& subject = {}, int kind = 0);
  // Whether every change of the open project must be made by a command (the desktop program,
  // whose views follow the changes the commands announce): a change outside one is then a
  // programming error, refused in the debug and test builds and ending the history with a line
  // on the error stream in a release build. Off for the batch work of the command line and of
  // the tests that make projects by hand. Takes effect for the project opened next, and now.
  void SetCommandsOnly(bool on);
  bool EndCommand(bool recalculate);
  bool CancelCommand();
  // Whether a command is open.
  bool InCommand() const { return history_.InAction(); }

  // -- Recovery ------------------------------------------------------------------------------
  // Keeps a recovery copy of the open project in the folder while it has unsaved changes (the
  // desktop program: CTRecoveryFile::DefaultFolder()); false when the folder cannot be used.
  bool EnableRecovery(const std::string& folder);
  CTRecoveryFile& Recovery() { return recovery_; }
  // Called when the user pauses after a change, and now and then: the recovery copy that is due
  // (or that a change has waited a minute for) is made.
  void RecoveryIdle();
  // Offers each copy a crashed or killed instance left, newest first (question 10149 naming
  // the project and the copy's time): Yes makes it the open project, unsaved, under its own
  // file's name; No removes it. Returns whether a copy was recovered.
  bool OfferRecovery();

  // -- Edit history
  // The open project's undo history. It is cleared when a project is opened, created or
  // imported, and kept when it is saved.
  CTEditHistory& History() { return history_; }
  const CTEditHistory& History() const { return history_; }
  // Undoes or redoes one step and shows the project as it then stands: the project reloaded
  // from its database, recalculated (as derived data of that step), the views refilled; the
  // modified mark follows the history (undoing back to the saved state clears it).
  bool Undo();
  bool Redo();
  // The tab images of the current design, sent to the front end as well.
  std::array<int, kTabCount> RefreshTabStates();
  // Whether a tab may be entered now.
  bool CanEnterTab(TQsTab tab);

  // -- Catalogue caches
  // -----------------------------------------------------------------------------
  const LTOutdoorUnitList& OutdoorUnits() const { return outdoorUnits_; }
  const std::vector<std::unique_ptr<Cls_Refrigerant>>& Refrigerants() const {
    return refrigerants_;
  }
  const std::vector<std::unique_ptr<Cls_CentralController>>& CentralControllerChoices() const {
    return controllerChoices_;
  }
  bool HighCombinationSupported() const { return highCombination_; }
  bool VentilationUnitsAvailable() const { return ventilationUnits_; }
  // The smallest and largest height (mm) of the outdoor units, for the piping diagram.
  double OutdoorHeightMin() const { return outdoorHeightMin_; }
  double OutdoorHeightMax() const { return outdoorHeightMax_; }
  // The catalogue's data release text (CP1251), known once started.
  const std::string& DataVersion() const { return dataVersion_; }
  // The file the current project was read from or saved to (a file-system path); empty for a
  // new project.
  std::string ProjectFileName() const;
  // The main window's caption for the current project: its file name, the data version and, when
  // modified, the mark "*".
  std::string Caption() const;
  // "QRN Solvo - <file name><mark> - <data version>", the file name without its folders (a UTF-8
  // path, shown in CP1251); "QRN Solvo<mark> - <data version>" for a project without file. The
  // mark stands for unsaved changes: "*", nothing, or a front end's placeholder. CP1251.
  static std::string CaptionOf(const std::string& fileName, const std::string& dataVersion,
                               std::string_view mark);
  CTGlossary& Glossary() { return glossary_; }
  bool GlossaryLoaded() const { return glossaryLoaded_; }
  const TAir& Air() const { return air_; }
  // What the diagrams and the report read of the running program: the project, the air
  // calculator and the catalogue's lists; valid while the project stays open.
  CTDesignContext DesignContext();

  // The identity checksum of the four identity texts (trimmed byte sums, 0 counting as 1).
  static int IdentityChecksum(const std::string& name, const std::string& reference,
                              const std::string& client, const std::string& address);
  // The suggested file name for a project name and a time.
  static std::string DefaultFileName(const std::string& projectName, std::time_t when);
  // The open and save dialogs of projects.
  static LTFileDialog OpenDialog();
  static LTFileDialog SaveDialog();

 private:
  CTFrontEnd* EnsureDefaultFrontEnd();
  bool RunUninstall(const std::string& programPath);
  bool SetUpStore();
  void BuildCatalogueCaches();
  // Sends the caption of the current project to the front end.
  void ShowCaption();
  void DropProject();
  // Disconnects the project database and connects it again with the file name (empty: a new,
  // empty database); what went wrong when that or reading the file failed (nothing is shown).
  LTDbIoResult ReconnectProject(const std::string& fileName);
  // Makes a new, empty project the current one.
  void CreateNewProject();
  // The open project taken aside while another is read or built: its database with the records
  // as they are, its file name, opening time and modified flag.
  struct LTProjectAside {
    std::unique_ptr<CTDbEngine> database;  // null when there was no project
    std::string fileName;
    std::time_t openedAt = 0;
    bool modified = false;
  };
  // Takes the open project aside (the modified flag given, as it was before a save question)
  // and clears the views.
  LTProjectAside TakeProjectAside(bool modified);
  // Drops what was read or built in the meantime and makes the project taken aside the current
  // one again, exactly as it was, shown and captioned; a new project when there was none.
  void PutProjectBack(LTProjectAside aside);
  // The current project made of the project record the project database holds.
  void AdoptStoredProject();
  // Shows the current project after it was loaded or put back: its series lists, the indoor tab,
  // the whole project recalculated, the views refilled, the award and the tab states.
  void ShowProject();
  // Shows the project after an undo or a redo that made the change: the subtrees it touched
  // read again from the database and checked (as derived data of the step now on top), the
  // rest as it stood; everything read and checked anew when the change touched more.
  void ShowHistoryStep(LTDesignChange change);
  // The change the top step made (undoing: the change undoing it makes), from the records its
  // layer holds and their versions below it.
  LTDesignChange TopStepChange(bool undoing);
  // Per top-level placement, a digest of the check results the placements below it carry (their
  // error levels and texts): a command's dialog may have run trial checks that changed the
  // results of placements its step does not name, and the views must show those too.
  std::map<std::uint64_t, std::size_t> CheckResultDigests();
  // Checks again the systems a change names (every system for a change of everything) and keeps
  // the systems whose units' room warnings the check changed.
  void RecheckChange(const LTDesignChange& change);
  // The top-level placements whose digests differ from those the open command began with.
  std::vector<LTRecordRef> TopsWithOtherResults();
  // Shows a change made by a command: the views, the award, the tab states, the caption.
  void AnnounceChange(const LTDesignChange& change);
  // The project changed (or was saved): the recovery copy follows.
  void NoteRecovery();
  CTRecoveryFile::LTSnapshot RecoverySnapshot();
  // A project without a refrigerant of the catalogue's list takes the first (derived data: as
  // it would be after reading the project again, no edit).
  void EnsureRefrigerant();
  // Adds top-level placements to a change (each once).
  static void AddTops(LTDesignChange& change, const std::vector<LTRecordRef>& tops);
  // The design-import steps after the design was read: builds it into a new project, or puts the
  // previous project back when the catalogue refuses it.
  bool BuildImportedDesign(const std::string& fileName, const LTDesign& design);

  std::optional<std::string> catalogueSource_;
  bool glossaryEnabled_ = true;
  CTFrontEnd* frontEnd_;
  CTInstallation* installation_;
  std::unique_ptr<CTFrontEnd> ownFrontEnd_;
  std::unique_ptr<CTInstallation> ownInstallation_;
  std::unique_ptr<CTFactory> factory_;
  std::unique_ptr<CTScopedDefaultFactory> defaultFactory_;
  std::unique_ptr<Cls_QsProject> project_;
  CTEditHistory history_;
  bool commandsOnly_ = false;
  CTRecoveryFile recovery_;
  // The check results' digests when the outermost open command began.
  std::map<std::uint64_t, std::size_t> digestsAtCommand_;
  // The tab states as the last change left them (RefreshTabStates).
  std::array<int, kTabCount> tabImages_{};
  CTGlossary glossary_;
  // The catalogue reads the glossary in the Russian program only.
  CTRussianGlossary russianGlossary_{glossary_};
  bool glossaryLoaded_ = false;
  TAir air_;
  bool modified_ = false;
  std::time_t openedAt_ = 0;
  LTProjectRepairList loadRepairs_;
  // The systems whose units' room warnings the last recalculation changed besides those it
  // checked; the change after a user action names them too.
  std::vector<LTRecordRef> recheckedRoomTops_;
  std::string dataVersion_;
  LTOutdoorUnitList outdoorUnits_;
  std::vector<std::unique_ptr<Cls_Refrigerant>> refrigerants_;
  std::vector<std::unique_ptr<Cls_CentralController>> controllerChoices_;
  bool highCombination_ = false;
  bool ventilationUnits_ = false;
  double outdoorHeightMin_ = 0;
  double outdoorHeightMax_ = 0;
};
