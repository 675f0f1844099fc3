/*
 * Header placement: it adds a stored connection count and shows that count with the capacity-index
 * suffix. Its full name is its type name alone, and it acts as its own model object. Its header
 * joint is found through the piping node stored for it. When no node is stored yet, the system at
 * the top of its tree is asked for its piping nodes first.
 */
#include "design/QsHeaderPlacement.h"

#include "catalogue/PipingTables.h"
#include "design/QsOutPlacement.h"
#include "design/QsPipingNodes.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "objectstore/TableInfo.h"

namespace {

// The joint reference of the header's piping node as the store holds it now; none when the
// header has no node.
LTRecordRef StoredHeaderJointRef(Cls_QsHeaderPlacement& header) {
  // An unstored header has no record to relate a node to, so it yields an empty reference.
  if (!header.IsStored()) return {};
  std::unique_ptr<CTDbObject> node = header.RelatedObject(Cls_QsHeaderPipingNode::kTableId,
                                                          Cls_QsHeaderPipingNode::kHeaderPlacement);
  auto* headerNode = dynamic_cast<Cls_QsHeaderPipingNode*>(node.get());
  return headerNode ? headerNode->GetHeaderJointRef() : LTRecordRef{};
}

}  // namespace

Cls_QsHeaderPlacement::Cls_QsHeaderPlacement(int recordId, CTBaseFactory* factory)
    : Cls_QsDevicePlacement(kTableId, recordId, factory) {}

void Cls_QsHeaderPlacement::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  Cls_QsDevicePlacement::DefineFields(table, ProjectIdFieldName(idFieldName));
  table.AddField(kNbConnections, CTFieldInfo::Integer("Fld_NbConnections", true, 0));
}

void Cls_QsHeaderPlacement::GetDisplayText(int& charset, std::string& text) const {
  // The count comes from the connections field, which defaults to 0.
  charset = 0;
  text = std::to_string(Values().GetInt(kNbConnections)) + CapacityIndexSuffix();
}

void Cls_QsHeaderPlacement::GetTypeName(int& charset, std::string& text) const {
  TBaseMsg::GetText(kMsgHeader, charset, text);
}

void Cls_QsHeaderPlacement::GetFullName(std::string& text) const {
  // No prefix or number is added, so every header carries the same full name in messages.
  text = TypeName();
}

CTDbObject* Cls_QsHeaderPlacement::GetModel() const {
  // A header has no catalogue reference; returning itself makes GetModel non-null for every
  // header.
  return const_cast<Cls_QsHeaderPlacement*>(this);
}

Cls_HeaderJoint* Cls_QsHeaderPlacement::GetHeaderModel() {
  LTRecordRef joint = StoredHeaderJointRef(*this);
  // The store is read again after the system's GetPipingNodes and DropPipingTree, so a joint
  // reference those calls leave stored is found. A header outside an outdoor system gets no second
  // try.
  if (!joint.IsSet()) {
    if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(GetTopAncestor())) {
      system->GetPipingNodes();
      system->DropPipingTree();
      joint = StoredHeaderJointRef(*this);
    }
  }
  if (!joint.IsSet()) return nullptr;
  // The cast yields null if the cached object is not a header joint.
  return dynamic_cast<Cls_HeaderJoint*>(
      CTDbObject::CachedObject(joint.tableId, joint.recordId, &Factory()));
}
