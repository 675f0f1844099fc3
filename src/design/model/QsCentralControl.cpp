/*
 * Lays out the central-controller unit's record (a project reference and a catalogue controller
 * reference after the id field) and keeps the in-memory state the central-control tab builds for
 * it. SetVariant and AddSystem maintain that state; neither stores the unit.
 */
#include "design/model/QsCentralControl.h"

#include "catalogue/Devices.h"
#include "objectstore/TableInfo.h"

Cls_QsCenCoPlacement::Cls_QsCenCoPlacement(int recordId, CTBaseFactory* factory)
    : CTDbObject(kTableId, recordId, factory) {}

void Cls_QsCenCoPlacement::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  CTDbObject::DefineFields(table, ProjectIdFieldName(idFieldName));
  AddReferenceFields(table, kProject, "Fld_QsProject");
  AddReferenceFields(table, kController, "Fld_CentralController");
}

void Cls_QsCenCoPlacement::SetVariant(const LTControllerVariant& variant) {
  variant_ = variant;
  // Only a stored controller can be referred to; the unit itself is never stored.
  const bool stored = variant.controller && variant.controller->IsStored();
  // A variant without a controller, or with an unstored one, clears the reference.
  SetController(stored ? variant.controller : nullptr);
}

void Cls_QsCenCoPlacement::AddSystem(Cls_QsOutPlacement* system, int units, int horsepower) {
  systems_.push_back(system);
  // The totals only grow, by exactly what each added system brings.
  unitTotal_ += units;
  horsepowerTotal_ += horsepower;
}
