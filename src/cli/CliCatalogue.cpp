/*
 * Sets up a factory that reads a catalogue for one command. The constructor registers messages and
 * engines, and Open loads an optional catalogue file before connecting read-only over a scratch
 * project. FindOutdoorUnit then looks up an outdoor model by name among the connected records, and
 * the destructor disconnects only what Open connected.
 */
#include "cli/CliCatalogue.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "catalogue/OutdoorUnits.h"
#include "cli/CliErrors.h"
#include "i18n/BuiltinMessages.h"
#include "i18n/ProgramGlossary.h"
#include "platform/CodePage.h"

namespace {

// Each byte is cast to unsigned char first, because std::tolower on a negative char other than EOF
// is undefined, and CP1251 bytes above 127 are negative where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

CTCliCatalogue::CTCliCatalogue(std::ostream& err) : err_(err), ui_(err), scoped_(ui_) {
  RegisterBuiltinMessages();
  RegisterProgramEngines();
}

CTCliCatalogue::~CTCliCatalogue() {
  if (connected_) factory_.DisconnectAll();
}

bool CTCliCatalogue::Open(const std::string& file) {
  if (!file.empty()) {
    auto in = OpenCliInput(file, err_);
    if (!in) return false;
    std::string bytes;
    try {
      ReadRest(*in, bytes);
    } catch (const CTStreamError& e) {
      CliFail(err_, kMsgCannotOpen, file, e.what());
      return false;
    }
    factory_.SetCatalogueBytes(std::move(bytes));
  }
  factory_.SetScratchProject(true);
  factory_.SetReadOnly(CTFactory::kCatalogue, true);
  if (LoadProgramGlossary(glossary_))
    factory_.SetGlossary(CTFactory::kCatalogue, &russianGlossary_);
  connected_ = factory_.ConnectAll();
  if (!connected_) {
    CliFail(err_, kMsgInvalidStructure, file.empty() ? "DEVICE_DATABASE" : file, "");
    factory_.DisconnectAll();
  }
  return connected_;
}

Cls_OutdoorUnit* CTCliCatalogue::FindOutdoorUnit(const std::string& name) {
  const std::string wanted = Cp1251FromUtf8(name);
  int exact = 0;
  int folded = 0;
  for (const auto& object : CTDbObject::AllObjects(Cls_OutdoorUnit::kTableId, false, &factory_)) {
    const std::string own = object->Name();
    // The first record with the exact name wins; separately, the first that matches after
    // lowercasing is kept. For names "Unit-A" then "unit-a", asking "UNIT-A" finds no exact match
    // and takes "Unit-A"; record id 0 counts as none.
    if (own == wanted && !exact) exact = object->RecordId();
    if (Lower(own) == Lower(wanted) && !folded) folded = object->RecordId();
  }
  const int id = exact ? exact : folded;
  if (!id) return nullptr;
  return dynamic_cast<Cls_OutdoorUnit*>(
      CTDbObject::CachedObject(Cls_OutdoorUnit::kTableId, id, &factory_));
}
