/*
 * The header placement adds a connection count to the base fields, shows that count with the
 * capacity-index suffix as its display text, uses its type name as its full name, and stands as
 * its own model.
 */
#include "design/model/QsHeaderPlacement.h"

#include "catalogue/PipingTables.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "objectstore/TableInfo.h"

Cls_QsHeaderPlacement::Cls_QsHeaderPlacement(int recordId, CTBaseFactory* factory)
    : Cls_QsDevicePlacement(kTableId, recordId, factory) {}

void Cls_QsHeaderPlacement::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  Cls_QsDevicePlacement::DefineFields(table, ProjectIdFieldName(idFieldName));
  table.AddField(kNbConnections, CTFieldInfo::Integer("Fld_NbConnections", true, 0));
}

void Cls_QsHeaderPlacement::GetDisplayText(int& charset, std::string& text) const {
  charset = 0;
  // Example: 4 connections with a zero capacity-index sum show "4"; with a nonzero sum the " - "
  // suffix follows.
  text = std::to_string(Values().GetInt(kNbConnections)) + CapacityIndexSuffix();
}

void Cls_QsHeaderPlacement::GetTypeName(int& charset, std::string& text) const {
  TBaseMsg::GetText(kMsgHeader, charset, text);
}

void Cls_QsHeaderPlacement::GetFullName(std::string& text) const {
  text = TypeName();
}

CTDbObject* Cls_QsHeaderPlacement::GetModel() const {
  // Returning itself keeps GetModel non-null, so code that tests it treats a header as having a
  // model, and the base GetModelName reads the header's own GetName.
  return const_cast<Cls_QsHeaderPlacement*>(this);
}
