// Opening, creating and saving the project of the design commands. Loading and saving a project
// file happen here and nowhere else in the command line.

#include "cli/CliProject.h"

#include <memory>
#include <ostream>

#include "catalogue/VersionInfo.h"
#include "i18n/BuiltinMessages.h"
#include "i18n/MessageCatalog.h"
#include "i18n/ProgramGlossary.h"
#include "platform/CodePage.h"
#include "platform/SettingsStore.h"

CTCliProject::CTCliProject(std::ostream& err) : err_(err), ui_(err), scopedUi_(ui_) {
  RegisterBuiltinMessages();
}

CTCliProject::~CTCliProject() {
  core_.reset();
  scopedSettings_.reset();
  settings_.reset();
}

bool CTCliProject::Start() {
  if (core_) return true;
  // Settings of the command's own, kept in memory: nothing is left behind, however the command
  // ends.
  settings_ = CTSettingsStore::InMemory();
  scopedSettings_ = std::make_unique<CTScopedProcessSettings>(*settings_);
  core_ = std::make_unique<CTQRNSolvoMainImpl>();
  if (core_->StartUp({}) != TStartUpResult::kRunning) {
    CliFail(err_, kMsgInvalidStructure, "DEVICE_DATABASE", "");
    core_.reset();
    return false;
  }
  return true;
}

bool CTCliProject::Create() {
  if (!Start()) return false;
  KeepNoHistory();
  return true;
}

void CTCliProject::KeepNoHistory() {
  // The commands make, repair and check projects in one go: no step of theirs is ever undone.
  core_->History().Detach();
}

bool CTCliProject::Open(const std::string& path) {
  if (!Start()) return false;
  // The core shows why a file is not opened (the store's message, or message 3), and leaves a
  // new project in its place.
  ui_.SetFile(path);
  const bool opened = core_->LoadProject(path, false);
  ui_.SetFile({});
  KeepNoHistory();
  return opened;
}

bool CTCliProject::SaveAs(const std::string& path) {
  return core_->SaveProjectTo(path);
}
