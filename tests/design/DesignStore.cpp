/*
 * Gives design tests a project on a loaded catalogue fixture, plus helpers that find catalogue
 * records by name and add systems and indoor units to that project. The constructor loads the
 * fixture and stores a project with its defaults. The destructor drops the project and restores
 * the display units and the decimal separator. Lookups return the factory's cached instances, not
 * the objects that were iterated.
 */
#include "DesignStore.h"

#include <gtest/gtest.h>

#include "catalogue/DeviceOptions.h"
#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorUnits.h"
#include "design/model/PlacementOptions.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsUsedOption.h"
#include "design/piping/SystemPiping.h"
#include "i18n/NumberText.h"
#include "i18n/Units.h"

DesignStore::DesignStore(const std::string& fixture) {
  // A failed load is reported without stopping the test, so the project is still built on whatever
  // the store holds.
  if (!store.LoadCatalogue(fixture)) ADD_FAILURE() << "the " << fixture << " fixture did not load";
  project = std::make_unique<Cls_QsProject>(0, &store.factory);
  project->InitDefaults();
  project->Insert();
}

DesignStore::~DesignStore() {
  // The project is released in the body, before the units and separator are reset and before the
  // store member it was built on is destroyed.
  project.reset();
  CTUnitData::ResetUnits();
  SetUserDecimalSeparator('.');
}

CTDbObject* DesignStore::CatalogueRecord(int tableId, const std::string& name) {
  for (const auto& object : CTDbObject::AllObjects(tableId, false, &store.factory)) {
    if (object->Name() == name) {
      // The first record with a matching name wins; its cached instance is returned, not the
      // iterated object.
      return CTDbObject::CachedObject(tableId, object->RecordId(), &store.factory);
    }
  }
  // The failure is non-fatal: the caller gets null, and Catalogue<T> passes that null on.
  ADD_FAILURE() << "no catalogue record " << name << " in table " << tableId;
  return nullptr;
}

LTOutdoorUnitList DesignStore::OutdoorUnits() {
  LTOutdoorUnitList units;
  for (const auto& object :
       CTDbObject::AllObjects(Cls_OutdoorUnit::kTableId, false, &store.factory)) {
    if (object->IsDeleted()) continue;
    units.push_back(dynamic_cast<Cls_OutdoorUnit*>(
        CTDbObject::CachedObject(Cls_OutdoorUnit::kTableId, object->RecordId(), &store.factory)));
  }
  return units;
}

Cls_QsOutPlacement* DesignStore::AddSystem(const std::string& model, int family) {
  Cls_QsOutPlacement* system = project->AddOutdoorPlacement();
  system->SetFamily(family);
  system->Post();
  // The model is set after the first Post; an empty name leaves the system without a model.
  if (!model.empty()) system->SetModel(Catalogue<Cls_OutdoorUnit>(model));
  return system;
}

Cls_QsIndPlacement* DesignStore::AddUnit(Cls_QsOutPlacement* system, Cls_QsDevicePlacement* parent,
                                         const std::string& model, bool manual) {
  Cls_QsIndPlacement* unit = project->AddIndoorPlacement();
  unit->SetManualSelect(manual);
  unit->Post();
  if (!model.empty()) unit->SetModel(Catalogue<Cls_IndoorUnit>(model));
  // A null parent hangs the unit directly under the system; a null system leaves it unconnected.
  if (system) ConnectPlacement(*system, unit, parent ? parent : system, nullptr);
  return unit;
}

std::vector<std::string> DesignStore::UsedOptionNames(Cls_QsDevicePlacement& placement) {
  std::vector<std::string> names;
  for (const auto& used : placement.GetUsedOptions()) {
    const Cls_DeviceOption* option = CatalogueOption(used->GetOptionRef(), &store.factory);
    // An option reference that does not resolve gives "?", so there is still one name for each
    // used option.
    names.push_back(option ? option->Name() : "?");
  }
  return names;
}
