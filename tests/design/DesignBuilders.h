#pragma once

#include <string>

#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/piping/SystemPiping.h"
#include "objectstore/DbObject.h"

// The systems and units the tests of the diagrams, the report and the forms build on the shipped
// catalogue.
namespace designtest {

// A heat-pump system of the QOH series.
inline Cls_QsOutPlacement* AddSystem(Cls_QsProject& project, const std::string& name) {
  Cls_QsOutPlacement* system = project.AddOutdoorPlacement();
  system->SetName(name);
  system->SetSeries("QOH");
  system->SetFamily(1);
  system->Post();
  return system;
}

// An indoor unit of a family with a cooling requirement, connected to the system when given.
inline Cls_QsIndPlacement* AddUnit(Cls_QsProject& project, const std::string& name,
                                   const std::string& family, double coolKw,
                                   Cls_QsOutPlacement* system) {
  Cls_QsIndPlacement* unit = project.AddIndoorPlacement();
  unit->SetName(name);
  unit->SetSeries("QRN");
  unit->SetFamily(family);
  unit->SetCoolIndoorTemp(26);
  unit->SetCoolIndoorRH(50);
  unit->SetCoolCapReqTotal(coolKw);
  unit->SetCoolCapReqSensible(0);
  unit->SetHeatCapReq(0);
  unit->Post();
  if (system) ConnectPlacement(*system, unit, system, nullptr);
  return unit;
}

// The catalogue's cached record of a table by its name; null when there is none.
template <class T>
T* CatalogueRecord(CTBaseFactory& factory, const std::string& name) {
  for (const auto& object : CTDbObject::AllObjects(T::kTableId, false, &factory)) {
    if (object->Name() == name) {
      return dynamic_cast<T*>(CTDbObject::CachedObject(T::kTableId, object->RecordId(), &factory));
    }
  }
  return nullptr;
}

}  // namespace designtest
