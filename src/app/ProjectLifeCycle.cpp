// The project life cycle of the application core: new, open, save, close, the identity fields
// and the award.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/PipingTables.h"
#include "catalogue/VersionInfo.h"
#include "design/integrity/ProjectIntegrity.h"
#include "design/model/ProgramFactory.h"
#include "design/model/ProjectChanges.h"
#include "design/model/QsDevicePlacement.h"
#include "design/selection/Recalculation.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextTrim.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/DbEngine.h"
#include "objectstore/DbIoResult.h"
#include "objectstore/MemDbEngine.h"
#include "platform/CodePage.h"
#include "platform/MemoryStream.h"
#include "preferences/Preferences.h"

namespace {

int IdentityField(TQsControl control) {
  switch (control) {
    case TQsControl::kProjectName:
      return Cls_QsProject::kName;
    case TQsControl::kProjectReference:
      return Cls_QsProject::kProjectReference;
    case TQsControl::kClientName:
      return Cls_QsProject::kClientName;
    case TQsControl::kClientAddress:
      break;
  }
  return Cls_QsProject::kClientAddress;
}

}  // namespace

LTFileDialog CTQRNSolvoMainImpl::OpenDialog() {
  return {
      UiText(TTextId::kFileOpenProject),
      {{UiText(TTextId::kFileProjectFilter), "*.qrn"}, {UiText(TTextId::kAllFilesFilter), "*.*"}},
      "qrn",
      {}};
}

LTFileDialog CTQRNSolvoMainImpl::SaveDialog() {
  LTFileDialog dialog = OpenDialog();
  dialog.title = UiText(TTextId::kFileSaveProject);
  return dialog;
}

LTDbIoResult CTQRNSolvoMainImpl::ReconnectProject(const std::string& fileName) {
  CTFactory& factory = *factory_;
  if (factory.IsDatabaseConnected(CTFactory::kProject)) {
    factory.DisconnectDatabase(CTFactory::kProject);
  }
  factory.SetFileName(CTFactory::kProject, fileName);
  factory.ConnectDatabase(CTFactory::kProject);
  CTDbEngine* engine = factory.Engine(CTFactory::kProject);
  if (!engine) return LTDbIoResult::Failure(LTDbIoResult::kNoEngine, std::string());
  // Reading the file (none: an empty database); the caller says why a file cannot be read.
  if (LTDbIoResult read = engine->Connect("", "", false); !read) return read;
  for (const auto& table : factory.Tables()) {
    if (table && table->Engine() == engine && !engine->VerifyTable(*table, false)) {
      return LTDbIoResult::Failure(LTDbIoResult::kInvalid, "table " + table->TableName());
    }
  }
  return LTDbIoResult::Ok();
}

void CTQRNSolvoMainImpl::DropProject() {
  project_.reset();
}

void CTQRNSolvoMainImpl::CreateNewProject() {
  DropProject();
  ReconnectProject("");
  Cls_QsProject created(0, factory_.get());
  created.InitDefaults();
  created.SetOstrelDefinedVersion(CatalogueDataVersion(factory_.get()));
  created.Insert();
  AdoptStoredProject();
  ShowProject();
  modified_ = false;
  openedAt_ = std::time(nullptr);
  ShowCaption();
}

CTQRNSolvoMainImpl::LTProjectAside CTQRNSolvoMainImpl::TakeProjectAside(bool modified) {
  LTProjectAside aside;
  aside.fileName = factory_->Database(CTFactory::kProject).fileName;
  aside.openedAt = openedAt_;
  aside.modified = modified;
  const bool hadProject = project_ != nullptr;
  DropProject();
  frontEnd_->ClearProjectViews();
  if (hadProject) aside.database = factory_->TakeDatabase(CTFactory::kProject);
  return aside;
}

void CTQRNSolvoMainImpl::PutProjectBack(LTProjectAside aside) {
  DropProject();
  frontEnd_->ClearProjectViews();
  if (!aside.database) {
    CreateNewProject();
    return;
  }
  factory_->RestoreDatabase(CTFactory::kProject, std::move(aside.database));
  factory_->SetFileName(CTFactory::kProject, aside.fileName);
  AdoptStoredProject();
  ShowProject();
  openedAt_ = aside.openedAt;
  modified_ = aside.modified;
  ShowCaption();
}

bool CTQRNSolvoMainImpl::LoadProject(const std::string& fileName, bool isNew) {
  loadRepairs_.clear();
  if (isNew) {
    CreateNewProject();
    return true;
  }
  // The open project is taken aside with its records, its file name and its modified flag, and
  // comes back exactly as it was when the file cannot be opened; without one (at start-up) a
  // new project takes the file's place.
  LTProjectAside previous = TakeProjectAside(modified_);
  const auto refuse = [&](int message, const CTMsgList& texts) {
    PutProjectBack(std::move(previous));
    TBaseMsg::ShowError(message, texts);
    return false;
  };

  const LTDbIoResult read = ReconnectProject(fileName);
  if (!read) {
    const std::string file = Cp1251FromUtf8(fileName);
    if (read.status == LTDbIoResult::kIoError) {
      std::error_code error;
      const std::string reason = std::filesystem::exists(fileName, error)
                                     ? Cp1251FromUtf8(read.reason)
                                     : TBaseMsg::GetText(kMsgFileMissing, {});
      return refuse(kMsgFileNotOpened, {file, reason});
    }
    const std::string detail =
        read.reason.empty() ? std::string() : "\n\n" + Cp1251FromUtf8(read.reason);
    return refuse(kMsgNotAProject, {file, detail});
  }
  AdoptStoredProject();
  const bool accepted = project_ && Cls_QsProject::IsFormatVersionAccepted(
                                        project_->GetDbVersion(), Cls_QsProject::kFormatVersion);
  if (!accepted) return refuse(kMsgOtherProgramVersion, {});
  previous.database.reset();
  project_->StoreAsDefaults();
  double longest = 0;
  for (Cls_OutdoorUnit* unit : outdoorUnits_) longest = std::max(longest, unit->MaxActualLength());
  loadRepairs_ = RepairProjectIntegrity(*project_, longest);
  ShowProject();
  modified_ = !loadRepairs_.empty();
  openedAt_ = std::time(nullptr);
  if (!loadRepairs_.empty()) {
    // A file damaged throughout may need thousands of repairs: the message lists the first
    // ones and counts the rest (the command line's check lists them all).
    constexpr std::size_t kListed = 20;
    std::string lines;
    for (std::size_t i = 0; i < loadRepairs_.size() && i < kListed; ++i) {
      lines += "- " + loadRepairs_[i].text + "\n";
    }
    if (loadRepairs_.size() > kListed) {
      lines += UiText(TTextId::kRepairMore, {std::to_string(loadRepairs_.size() - kListed)}) + "\n";
    }
    lines.pop_back();
    TBaseMsg::ShowWarning(kMsgRepairSummary, {Cp1251FromUtf8(fileName), lines});
  }
  ShowCaption();
  return true;
}

void CTQRNSolvoMainImpl::AdoptStoredProject() {
  const CTDbObjectList stored =
      CTDbObject::AllObjects(Cls_QsProject::kTableId, false, factory_.get());
  if (!stored.empty()) {
    project_ = std::make_unique<Cls_QsProject>(stored.front()->RecordId(), factory_.get());
  }
}

void CTQRNSolvoMainImpl::EnsureRefrigerant() {
  if (refrigerants_.empty()) return;
  const LTRecordRef current = project_->GetRefrigerantRef();
  for (const auto& refrigerant : refrigerants_) {
    if (refrigerant->RecordId() == current.recordId &&
        refrigerant->Table().Id() == current.tableId) {
      return;
    }
  }
  const CTDerivedWrites derived(*factory_);
  project_->SetRefrigerant(refrigerants_.front().get());
  project_->Post();
}

void CTQRNSolvoMainImpl::ShowProject() {
  // Another project, or the same one read anew: a copy of the one before goes.
  recovery_.Discard();
  EnsureRefrigerant();
  project_->BuildSeriesLists(outdoorUnits_);
  frontEnd_->ActivateTab(TQsTab::kIndoor);
  RecalculateAll(*project_, outdoorUnits_);
  frontEnd_->RefillTab(TQsTab::kOutdoor);
  frontEnd_->RefillTab(TQsTab::kIndoor);
  frontEnd_->ShowAward(AwardText());
  RefreshTabStates();
  // Another project, or the same one read anew: its history starts here.
  history_.Attach(factory_->Engine(CTFactory::kProject), commandsOnly_);
}

bool CTQRNSolvoMainImpl::Undo() {
  if (!project_ || !history_.CanUndo()) return false;
  // The step's records are read before it goes: its versions are what undoing replaces.
  LTDesignChange change = TopStepChange(true);
  if (!history_.Undo()) return false;
  ShowHistoryStep(std::move(change));
  return true;
}

bool CTQRNSolvoMainImpl::Redo() {
  if (!project_ || !history_.Redo()) return false;
  ShowHistoryStep(TopStepChange(false));
  return true;
}

void CTQRNSolvoMainImpl::SetCommandsOnly(bool on) {
  commandsOnly_ = on;
  if (auto* memory = dynamic_cast<CTMemDbEngine*>(history_.Engine())) {
    memory->SetHistoryGuarded(on);
  }
}

void CTQRNSolvoMainImpl::BeginCommand(const LTActionName& name, const LTRecordRef& subject,
                                      int kind) {
  if (!history_.InAction() && project_) digestsAtCommand_ = CheckResultDigests();
  history_.BeginAction(name, subject, kind);
}

std::vector<LTRecordRef> CTQRNSolvoMainImpl::TopsWithOtherResults() {
  std::vector<LTRecordRef> tops;
  for (const auto& [key, digest] : CheckResultDigests()) {
    const auto before = digestsAtCommand_.find(key);
    if (before != digestsAtCommand_.end() && before->second == digest) continue;
    tops.push_back({static_cast<int>(key >> 32), static_cast<int>(key & 0xFFFFFFFFu)});
  }
  return tops;
}

std::map<std::uint64_t, std::size_t> CTQRNSolvoMainImpl::CheckResultDigests() {
  std::map<std::uint64_t, std::size_t> digests;
  if (!project_) return digests;
  for (const auto& placement : project_->GetPlacements()) {
    const Cls_QsDevicePlacement* top = placement->GetTopAncestor();
    const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(top->TableId()))
                                  << 32 |
                              static_cast<std::uint32_t>(top->RecordId());
    std::size_t& digest = digests[key];
    const std::size_t own = std::hash<std::string>{}(placement->GetErrorText()) * 31 +
                            static_cast<std::size_t>(placement->GetErrorLevel());
    // Order-independent: the placements of a subtree come in no fixed order.
    digest += own * 0x9E3779B97F4A7C15ull;
  }
  return digests;
}

bool CTQRNSolvoMainImpl::EndCommand(bool recalculate) {
  if (!history_.InAction()) return false;
  const bool outermost = history_.Engine() && !history_.InNestedAction();
  if (!outermost || !project_) {
    history_.EndAction();
    return false;
  }
  // What the step changed is worked out once: it says what to check again, and the checks'
  // results stay within it (the systems checked, the units their rooms warn).
  LTDesignChange change = TopStepChange(false);
  if (recalculate) {
    RecheckChange(change);
    AddTops(change, recheckedRoomTops_);
  }
  // Check results the step does not name but that changed meanwhile (a dialog's trials).
  if (!change.everything) AddTops(change, TopsWithOtherResults());
  if (!history_.EndAction()) return false;
  AnnounceChange(change);
  return true;
}

bool CTQRNSolvoMainImpl::CancelCommand() {
  if (!history_.InAction()) return false;
  if (!project_ || history_.InNestedAction()) {
    history_.EndAction();
    return false;
  }
  LTDesignChange change = TopStepChange(true);
  if (!history_.CancelAction()) {
    // A command that joined the step before it cannot be taken back alone.
    if (history_.InAction()) history_.EndAction();
    // Nothing of the store changed, but a dialog's trial checks may have left other results on
    // placements: those systems are checked again, as derived data, and shown.
    std::vector<Cls_QsDevicePlacement*> moved;
    for (const LTRecordRef& ref : TopsWithOtherResults()) {
      if (Cls_QsDevicePlacement* top = project_->FindTopLevelPlacement(ref)) moved.push_back(top);
    }
    if (!moved.empty()) {
      LTDesignChange shown;
      shown.everything = false;
      {
        const CTDerivedWrites derived(*factory_);
        RecalculateTops(*project_, moved, outdoorUnits_);
      }
      for (Cls_QsDevicePlacement* top : moved)
        shown.tops.push_back({top->TableId(), top->RecordId()});
      AddTops(shown, project_->RoomWarningTops());
      AnnounceChange(shown);
    }
    return false;
  }
  ShowHistoryStep(std::move(change));
  return true;
}

void CTQRNSolvoMainImpl::AnnounceChange(const LTDesignChange& change) {
  // Counted first, so that the front end knows whether a recovery copy is due.
  NoteRecovery();
  frontEnd_->ShowChange(change);
  frontEnd_->ShowAward(AwardText());
  RefreshTabStates();
  ShowCaption();
}

bool CTQRNSolvoMainImpl::EnableRecovery(const std::string& folder) {
  return recovery_.Enable(folder);
}

CTRecoveryFile::LTSnapshot CTQRNSolvoMainImpl::RecoverySnapshot() {
  CTRecoveryFile::LTSnapshot snapshot;
  auto* engine = dynamic_cast<CTMemDbEngine*>(factory_->Engine(CTFactory::kProject));
  if (!engine || !project_) return snapshot;
  // The records are copied here; their text is made by the recovery file's own thread.
  std::shared_ptr<const CTMemDbEngine::LTSnapshot> records = engine->TakeSnapshot();
  snapshot.bytes = [records] {
    CTMemoryStream bytes;
    CTMemDbEngine::WriteSnapshot(*records, bytes);
    return bytes.Text();
  };
  snapshot.info.fileName = ProjectFileName();
  snapshot.info.projectName = project_->Name();
  return snapshot;
}

void CTQRNSolvoMainImpl::NoteRecovery() {
  if (!recovery_.Enabled()) return;
  recovery_.Changed(project_ && modified_);
}

void CTQRNSolvoMainImpl::RecoveryIdle() {
  if (!project_ || !modified_) return;
  recovery_.Idle([this] { return RecoverySnapshot(); });
}

bool CTQRNSolvoMainImpl::OfferRecovery() {
  bool recovered = false;
  for (const CTRecoveryFile::LTLeftCopy& copy : recovery_.LeftCopies()) {
    std::tm local{};
    localtime_r(&copy.saved, &local);
    char when[32];
    std::strftime(when, sizeof when, "%d.%m.%Y %H:%M:%S", &local);
    std::string name =
        copy.fileName.empty()
            ? copy.projectName
            : Cp1251FromUtf8(std::filesystem::path(copy.fileName).filename().string());
    if (name.empty()) name = UiText(TTextId::kRecoveryUntitled);
    if (recovered || TBaseMsg::Ask(kMsgRecoverProject, kBtnYes | kBtnNo, {name, when}) != kAnsYes) {
      // One copy is recovered; the others stay for the next start, unless the user said no.
      if (!recovered) CTRecoveryFile::RemoveLeftCopy(copy);
      continue;
    }
    if (!LoadProject(copy.projectPath, false)) {
      // What cannot be read now never can: it goes (LoadProject said why).
      CTRecoveryFile::RemoveLeftCopy(copy);
      continue;
    }
    // The project is the user's own again, unsaved, named after its file.
    factory_->SetFileName(CTFactory::kProject, copy.fileName);
    modified_ = true;
    ShowCaption();
    recovery_.Write(RecoverySnapshot());
    recovery_.Flush();
    CTRecoveryFile::RemoveLeftCopy(copy);
    recovered = true;
  }
  return recovered;
}

void CTQRNSolvoMainImpl::ShowHistoryStep(LTDesignChange change) {
  std::vector<Cls_QsDevicePlacement*> tops;
  if (!change.everything) {
    bool linked = false;
    tops = project_->ReloadTrees(change.tops, linked);
    if (!linked) change.everything = true;
  }
  if (change.everything) {
    // The views hold placements of the project object that goes.
    frontEnd_->ClearProjectViews();
    DropProject();
    AdoptStoredProject();
  } else if (change.projectRecord) {
    project_->Reload();
  }
  {
    // What recalculation writes belongs to the step now on top.
    const CTDerivedWrites derived(*factory_);
    if (change.everything) {
      project_->BuildSeriesLists(outdoorUnits_);
      RecalculateAll(*project_, outdoorUnits_);
    } else {
      RecalculateTops(*project_, tops, outdoorUnits_);
      AddTops(change, project_->RoomWarningTops());
    }
  }
  modified_ = !history_.AtSavedStep();
  NoteRecovery();
  frontEnd_->ShowChange(change);
  frontEnd_->ShowAward(AwardText());
  RefreshTabStates();
  ShowCaption();
}

bool CTQRNSolvoMainImpl::QuerySaveProject() {
  if (!project_ || !modified_) {
    modified_ = false;
    return true;
  }
  switch (TBaseMsg::Ask(kMsgSaveChanges, kBtnYes | kBtnNo | kBtnCancel)) {
    case kAnsYes:
      SaveProjectAs();
      return !modified_;
    case kAnsNo:
      modified_ = false;
      return true;
    default:
      return false;
  }
}

void CTQRNSolvoMainImpl::CloseProject(bool reopen) {
  if (!QuerySaveProject()) return;
  DropProject();
  frontEnd_->ClearProjectViews();
  if (reopen) LoadProject("", true);
}

void CTQRNSolvoMainImpl::NewProject() {
  if (!QuerySaveProject()) return;
  CloseProject(true);
}

void CTQRNSolvoMainImpl::OpenProject() {
  // The save question's "No" clears the modified flag; a file that is not opened (or none
  // chosen) leaves the project as it was, flag included.
  const bool wasModified = modified_;
  if (!QuerySaveProject()) return;
  const std::string chosen = ChooseOpenFile(OpenDialog());
  modified_ = wasModified;
  if (chosen.empty()) return;
  LoadProject(chosen, false);
}

void CTQRNSolvoMainImpl::SaveProjectAs() {
  if (!project_) return;
  // The name, the reference and the client's name must be filled in, in this order.
  struct LTRequired {
    TQsControl control;
    int field;
    TTextId caption;
  };
  const LTRequired required[] = {
      {TQsControl::kProjectName, Cls_QsProject::kName, TTextId::kProjectName},
      {TQsControl::kProjectReference, Cls_QsProject::kProjectReference, TTextId::kProjectReference},
      {TQsControl::kClientName, Cls_QsProject::kClientName, TTextId::kClientName},
  };
  for (const LTRequired& r : required) {
    if (!TrimText(project_->GetString(r.field)).empty()) continue;
    frontEnd_->ActivateTab(TQsTab::kIndoor);
    frontEnd_->FocusControl(r.control);
    TBaseMsg::ShowError(kMsgValueRequired, {UiText(r.caption)});
    return;
  }
  std::string chosen = ChooseSaveFile(SaveDialog(), MakeDefaultFileName() + ".qrn");
  if (chosen.empty()) return;
  if (std::filesystem::path(chosen).extension().empty()) chosen += ".qrn";
  SaveProjectTo(chosen);
}

bool CTQRNSolvoMainImpl::SaveProjectTo(const std::string& fileName) {
  if (!project_) return false;
  {
    // The program version that wrote the file is no edit of the user's: it joins the step the
    // project stands at, and does not mark the project modified.
    const CTDerivedWrites derived(*factory_);
    project_->SetToolVersion(ProgramVersionText());
    project_->Post();
  }
  const std::string previousName = factory_->Database(CTFactory::kProject).fileName;
  factory_->SetFileName(CTFactory::kProject, fileName);
  // The store writes a new file beside the old one and replaces it only once it is complete; a
  // failure shows message -3 with the file name and leaves the project modified, still named
  // after the file it came from, so that Save goes on writing there.
  if (!factory_->SaveDatabase(CTFactory::kProject, true)) {
    factory_->SetFileName(CTFactory::kProject, previousName);
    modified_ = true;
    ShowCaption();
    return false;
  }
  modified_ = false;
  // Undoing back to this step leaves the project unmodified.
  history_.MarkSaved();
  ShowCaption();
  // The file holds the work now: no copy is needed.
  NoteRecovery();
  return true;
}

std::string CTQRNSolvoMainImpl::DefaultFileName(const std::string& projectName, std::time_t when) {
  // Letters of every alphabet stay (the front end turns the CP1251 text into the file system's
  // encoding); control characters, the byte CP1251 leaves unassigned and the characters file
  // systems or shells refuse in a name become underscores.
  std::string name;
  for (const char c : projectName) {
    const auto byte = static_cast<unsigned char>(c);
    const bool control = byte < 32 || byte == 127 || byte == 0x98;
    const bool reserved = std::string_view("\"*/:;<>?\\|").find(c) != std::string_view::npos;
    name += control || reserved ? '_' : c;
  }
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d%02d%04d_%02d%02d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min);
  return name + "_" + stamp;
}

std::string CTQRNSolvoMainImpl::MakeDefaultFileName() const {
  return DefaultFileName(project_ ? project_->Name() : std::string(), openedAt_);
}

std::string CTQRNSolvoMainImpl::FileDialogFolder() const {
  std::error_code error;
  const std::string projectFile = factory_ ? factory_->Database(CTFactory::kProject).fileName : "";
  if (!projectFile.empty()) {
    const std::filesystem::path folder = std::filesystem::path(projectFile).parent_path();
    if (!folder.empty() && std::filesystem::is_directory(folder, error)) return folder.string();
  }
  const std::string& last = CTPreferences::Current().lastFolder;
  if (!last.empty() && std::filesystem::is_directory(last, error)) return last;
  return {};
}

void CTQRNSolvoMainImpl::NoteChosenFolder(const std::string& folder) {
  if (folder.empty() || CTPreferences::Current().lastFolder == folder) return;
  CTPreferences::Current().lastFolder = folder;
  CTPreferences::Current().Save();
}

std::string CTQRNSolvoMainImpl::ChooseOpenFile(LTFileDialog dialog) {
  dialog.folder = FileDialogFolder();
  std::string chosen = frontEnd_->ChooseOpenFile(dialog);
  if (!chosen.empty()) NoteChosenFolder(std::filesystem::path(chosen).parent_path().string());
  return chosen;
}

std::string CTQRNSolvoMainImpl::ChooseSaveFile(LTFileDialog dialog, const std::string& suggested) {
  dialog.folder = FileDialogFolder();
  std::string chosen = frontEnd_->ChooseSaveFile(dialog, suggested);
  if (!chosen.empty()) NoteChosenFolder(std::filesystem::path(chosen).parent_path().string());
  return chosen;
}

int CTQRNSolvoMainImpl::IdentityChecksum(const std::string& name, const std::string& reference,
                                         const std::string& client, const std::string& address) {
  int sum = 0;
  for (const std::string* text : {&name, &reference, &client, &address}) {
    for (const char c : TrimText(*text)) sum += static_cast<unsigned char>(c);
  }
  return sum == 0 ? 1 : sum;
}

void CTQRNSolvoMainImpl::EditProjectIdentity(TQsControl control, const std::string& text) {
  if (!project_) return;
  project_->SetIdentificationText(IdentityField(control), text);
  const std::string award = project_->GetAwardString();
  if (award.size() < 2) return;
  const int held = static_cast<unsigned char>(award[0]) << 8 | static_cast<unsigned char>(award[1]);
  const int checksum = IdentityChecksum(project_->Name(), project_->GetProjectReference(),
                                        project_->GetClientName(), project_->GetClientAddress());
  if ((checksum & 0xFFFF) == held) return;
  project_->SetAwardString("");
  project_->Post();
  frontEnd_->ShowAward({});
}

std::string CTQRNSolvoMainImpl::AwardText() {
  if (!project_) return {};
  return DesignContext().AwardText();
}

CTDesignContext CTQRNSolvoMainImpl::DesignContext() {
  return CTDesignContext(*project_, air_, *factory_, outdoorUnits_, controllerChoices_,
                         highCombination_);
}

void CTQRNSolvoMainImpl::RecalculateProject() {
  if (!project_) return;
  // Outside a command the check restates what the project's inputs give: derived data, which
  // joins the step the history stands at.
  std::optional<CTDerivedWrites> derived;
  if (!history_.InAction()) derived.emplace(*factory_);
  RecheckChange(history_.InAction() ? TopStepChange(false) : LTDesignChange{});
  RefreshTabStates();
}

void CTQRNSolvoMainImpl::RecheckChange(const LTDesignChange& change) {
  if (change.everything) {
    RecalculateAll(*project_, outdoorUnits_);
  } else {
    std::vector<Cls_QsDevicePlacement*> tops;
    for (const LTRecordRef& ref : change.tops) {
      if (Cls_QsDevicePlacement* top = project_->FindTopLevelPlacement(ref)) tops.push_back(top);
    }
    RecalculateTops(*project_, tops, outdoorUnits_);
  }
  recheckedRoomTops_ = project_->RoomWarningTops();
}

LTDesignChange CTQRNSolvoMainImpl::LastStepChange() {
  if (!project_) return {};
  LTDesignChange change = TopStepChange(false);
  AddTops(change, recheckedRoomTops_);
  return change;
}

void CTQRNSolvoMainImpl::AddTops(LTDesignChange& change, const std::vector<LTRecordRef>& tops) {
  for (const LTRecordRef& top : tops) {
    if (!change.Touches(top)) change.tops.push_back(top);
  }
}

LTDesignChange CTQRNSolvoMainImpl::TopStepChange(bool undoing) {
  LTDesignChange change;
  auto* engine = dynamic_cast<CTMemDbEngine*>(history_.Engine());
  if (!engine || engine->UndoDepth() == 0) return change;
  // Above: the step's own versions; below: the versions it replaced.
  const LTStoredVersion above = [engine](int tableId, int recordId) {
    return engine->RecordBelowTop(tableId, recordId, 0);
  };
  const LTStoredVersion below = [engine](int tableId, int recordId) {
    return engine->RecordBelowTop(tableId, recordId, 1);
  };
  const LTTouchedPlacements touched =
      undoing ? FindTouchedPlacements(engine->TopStepRecords(), *factory_, above, below)
              : FindTouchedPlacements(engine->TopStepRecords(), *factory_, below, above);
  change.everything = touched.everything;
  change.projectRecord = touched.projectRecord;
  change.rooms = touched.rooms;
  change.layout = touched.layout;
  change.tops = touched.tops;
  return change;
}

std::array<int, kTabCount> CTQRNSolvoMainImpl::RefreshTabStates() {
  std::array<int, kTabCount> images;
  images.fill(kTabImageUnavailable);
  images[static_cast<int>(TQsTab::kIndoor)] = kTabImageAvailable;
  if (project_) images = ComputeTabImages(*project_);
  tabImages_ = images;
  frontEnd_->SetTabImages(images);
  return images;
}

bool CTQRNSolvoMainImpl::CanEnterTab(TQsTab tab) {
  if (!project_) return tab == TQsTab::kIndoor;
  // The states computed after the last change.
  return IsTabAvailable(tabImages_, tab);
}
