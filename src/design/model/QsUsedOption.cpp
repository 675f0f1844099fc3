/*
 * Registers the table layout of a chosen option: the project id field, then two references, one to
 * the catalogue option and one to the placement.
 */
#include "design/model/QsUsedOption.h"

#include "objectstore/TableInfo.h"

Cls_QsUsedOption::Cls_QsUsedOption(int recordId, CTBaseFactory* factory)
    : CTDbObject(kTableId, recordId, factory) {}

void Cls_QsUsedOption::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  CTDbObject::DefineFields(table, ProjectIdFieldName(idFieldName));
  AddReferenceFields(table, kOption, "Fld_DeviceOption");
  AddReferenceFields(table, kPlacement, "Fld_QsDevicePlacement");
}
