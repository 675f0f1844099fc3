// The application core: start-up and shutdown, and the catalogue caches it keeps.

#include "app/QRNSolvoMain.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/CatalogueLists.h"
#include "catalogue/Devices.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/PipingTables.h"
#include "catalogue/VersionInfo.h"
#include "design/model/ProgramFactory.h"
#include "design/piping/CatalogueFacts.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/ProgramGlossary.h"
#include "i18n/TextCase.h"
#include "i18n/TextId.h"
#include "i18n/TextTrim.h"
#include "i18n/Units.h"
#include "objectstore/MemDbEngine.h"
#include "platform/CodePage.h"
#include "platform/Installation.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "preferences/ProgramUnits.h"

namespace {

constexpr const char* kApplicationTitle = "QRN Solvo";
constexpr const char* kPublisher = "Ostrel";
constexpr const char* kAboutLink = "https://qrn.ostrel.invalid/solvo";

// The key of the program's settings, removed when uninstalling, and its parents.
constexpr const char* kProgramSettingsKey = "Software\\Ostrel\\Hi-QRN Selection\\QRNSolvo";
constexpr const char* kProjectDatabase = "QRN_Solvo_Project";

// Deletes a key of the user's settings with everything below it, then each parent left without
// subkeys, stopping at the first parent that still has some.
void DeleteKeyAndEmptyParents(CTSettingsStore& settings, std::string key) {
  constexpr CTSettingsHive kUser = CTSettingsHive::CurrentUser;
  settings.DeleteKey(kUser, key);
  for (std::size_t cut = key.rfind('\\'); cut != std::string::npos; cut = key.rfind('\\')) {
    key.resize(cut);
    if (settings.HasSubKeys(kUser, key)) break;
    settings.DeleteKey(kUser, key);
  }
}

}  // namespace

CTQRNSolvoMainImpl::CTQRNSolvoMainImpl(CTFrontEnd* frontEnd, CTInstallation* installation)
    : frontEnd_(frontEnd), installation_(installation) {
  if (!frontEnd_) frontEnd_ = EnsureDefaultFrontEnd();
  if (!installation_) {
    ownInstallation_ = std::make_unique<CTInstallation>();
    installation_ = ownInstallation_.get();
  }
}

CTFrontEnd* CTQRNSolvoMainImpl::EnsureDefaultFrontEnd() {
  if (!ownFrontEnd_) ownFrontEnd_ = std::make_unique<CTFrontEnd>();
  return ownFrontEnd_.get();
}

CTQRNSolvoMainImpl::~CTQRNSolvoMainImpl() {
  // The project's objects go before the databases they live in.
  project_.reset();
  refrigerants_.clear();
  controllerChoices_.clear();
  outdoorUnits_.clear();
  if (factory_) factory_->DisconnectAll();
  defaultFactory_.reset();
}

TStartUpResult CTQRNSolvoMainImpl::StartUp(const std::vector<std::string>& arguments,
                                           const std::string& programPath) {
  // Uninstall mode: exactly one argument, "/uninstall".
  if (arguments.size() == 1 && EqualNoCase(arguments[0], "/uninstall")) {
    RunUninstall(programPath);
    return TStartUpResult::kStopped;
  }
  // The temporary copy that removes the installed program.
  for (const std::string& argument : arguments) {
    if (argument.find("PID:") != std::string::npos) {
      std::string commandLine;
      for (const std::string& a : arguments) commandLine += (commandLine.empty() ? "" : " ") + a;
      installation_->DeleteInstalledProgram(commandLine);
      return TStartUpResult::kStopped;
    }
  }
  LTInstallRequest request;
  request.programPath = programPath;
  request.title = kApplicationTitle;
  request.uninstallCaption =
      Utf8FromCp1251(TBaseMsg::GetText(kMsgUninstallCaption, {})) + " " + kApplicationTitle;
  request.publisher = kPublisher;
  request.versionNumber = kProgramVersionNumber;
  request.aboutLink = kAboutLink;
  installation_->Install(request);

  modified_ = false;
  openedAt_ = 0;
  dataVersion_.clear();
  air_ = TAir();
  if (!SetUpStore()) return TStartUpResult::kStopped;
  if (!factory_->ConnectAll()) return TStartUpResult::kStopped;
  if (!CheckCatalogueVersion(kRequiredCatalogueVersion, factory_.get())) {
    // The check has shown message 5014 with what it found.
    return TStartUpResult::kStopped;
  }
  AddProgramUnits();
  CTPreferences::Current().Load(CTSettingsStore::Process(), CatalogueDataRegion(factory_.get()));
  dataVersion_ = TrimText(CatalogueDataVersion(factory_.get()));
  ShowCaption();
  frontEnd_->SetBusy(true);
  BuildCatalogueCaches();
  frontEnd_->SetBusy(false);
  // A file named on the command line that cannot be opened is said, then a new project opens.
  if (!arguments.empty()) {
    LoadProject(arguments[0], false);
  } else {
    LoadProject("", true);
  }
  return TStartUpResult::kRunning;
}

std::string CTQRNSolvoMainImpl::CaptionOf(const std::string& fileName,
                                          const std::string& dataVersion, std::string_view mark) {
  std::string caption = kApplicationTitle;
  const std::string shownName = std::filesystem::path(fileName).filename().string();
  if (!shownName.empty()) caption += " - " + Cp1251FromUtf8(shownName);
  caption += mark;
  if (!dataVersion.empty()) caption += " - " + dataVersion;
  return caption;
}

std::string CTQRNSolvoMainImpl::ProjectFileName() const {
  return factory_ ? factory_->Database(CTFactory::kProject).fileName : std::string();
}

std::string CTQRNSolvoMainImpl::Caption() const {
  return CaptionOf(ProjectFileName(), dataVersion_, modified_ ? "*" : "");
}

void CTQRNSolvoMainImpl::ShowCaption() {
  frontEnd_->SetCaption(Caption());
}

bool CTQRNSolvoMainImpl::RunUninstall(const std::string& programPath) {
  if (TBaseMsg::Ask(kMsgUninstallQuestion, kBtnYes | kBtnNo) != kAnsYes) return false;
  CTSettingsStore& settings = CTSettingsStore::Process();
  DeleteKeyAndEmptyParents(settings, kProgramSettingsKey);
  CTMemDbEngine::DeleteDataSource(kProjectDatabase, false);
  DeleteKeyAndEmptyParents(settings, CTMemDbEngine::DataSourceKey(kProjectDatabase));
  // The settings file held only what the program wrote: with nothing left in it, it goes too.
  settings.RemoveFileWhenEmpty(CTSettingsHive::CurrentUser);
  // Message 4 only when nothing is left; otherwise warning 6, naming what stays.
  const std::vector<LTLeftover> leftovers = installation_->RemoveInstallation(programPath);
  if (leftovers.empty()) {
    TBaseMsg::ShowInfo(kMsgUninstalled);
  } else {
    std::string names;
    for (const LTLeftover& leftover : leftovers) {
      if (!names.empty()) names += "\n";
      if (leftover.kind == LTLeftover::Kind::kPackage) {
        names += TBaseMsg::GetText(kMsgLeftPackage, {leftover.name, leftover.name});
      } else {
        names += Cp1251FromUtf8(leftover.name);
      }
    }
    TBaseMsg::ShowWarningWithReason(kMsgUninstallNeedsRights, {},
                                    Utf8FromCp1251(TBaseMsg::GetText(kMsgNotRemoved, {names})));
  }
  return true;
}

bool CTQRNSolvoMainImpl::SetUpStore() {
  RegisterProgramEngines();
  factory_ = std::make_unique<CTFactory>();  // compression on with "Q3T", "EDI" 100/100
  factory_->SetCatalogueBytes(catalogueSource_);
  defaultFactory_ = std::make_unique<CTScopedDefaultFactory>(*factory_);
  factory_->SetChangeCallback(CTFactory::kProject,
                              [this](int changed, int, int, const std::string*, int) {
                                if (changed) modified_ = true;
                              });
  factory_->SetFileName(CTFactory::kProject, "");
  factory_->SetReadOnly(CTFactory::kCatalogue, true);
  // Without a glossary the program runs untranslated; in English it shows the catalogue's own
  // texts.
  glossaryLoaded_ = glossaryEnabled_ && LoadProgramGlossary(glossary_);
  if (glossaryLoaded_) factory_->SetGlossary(CTFactory::kCatalogue, &russianGlossary_);
  // The project database connects through its data-source entry; without one (settings that
  // cannot be written) it is connected as an empty database in memory.
  if (!EnsureProjectDataSource()) factory_->SetScratchProject(true);
  return true;
}

void CTQRNSolvoMainImpl::BuildCatalogueCaches() {
  CTBaseFactory* factory = factory_.get();
  CatalogueFacts(factory);  // the piping allowances and the high-combination flag
  LTCatalogueLists lists = ReadCatalogueLists(factory);
  outdoorUnits_ = std::move(lists.outdoorUnits);
  highCombination_ = lists.highCombination;
  outdoorHeightMin_ = lists.outdoorHeightMin;
  outdoorHeightMax_ = lists.outdoorHeightMax;
  refrigerants_ = std::move(lists.refrigerants);
  controllerChoices_ = std::move(lists.controllerChoices);
  ventilationUnits_ = lists.ventilationUnits;
  // Built once, so that later look-ups find them ready.
  Cls_Diameter::GetDiameterList(false, factory);
}

bool CTQRNSolvoMainImpl::QueryClose() {
  if (!QuerySaveProject()) return false;
  CloseProject(false);
  // Closed as the user asked: the recovery copy goes.
  recovery_.Discard();
  recovery_.Flush();
  return !modified_;
}
