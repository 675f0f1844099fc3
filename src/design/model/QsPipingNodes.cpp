/*
 * Implements the stored piping-tree nodes: each node table's field layout, the capacity index a
 * node's pipe serves, the text a node shows and whether a diagram point hits the node. The index
 * is summed recursively through the in-memory children until it reaches device nodes, which take
 * their placement's own sum instead of descending further. Joint and header nodes share one text
 * builder that reads their chosen catalogue model through a two-field reference; each kind
 * supplies its own caption message, outlet count and symbol size for hit testing.
 */
#include "design/model/QsPipingNodes.h"

#include "catalogue/DeviceOptions.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsUsedOption.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/TextTrim.h"
#include "objectstore/FloatText.h"
#include "objectstore/TableInfo.h"

namespace {

// The option kind of an indoor unit's junction box.
constexpr int kJunctionBoxOption = 7;

// The catalogue record a reference held by an object names, from the catalogue's shared cache;
// null when there is none.
CTDbObject* HeldReferenceTarget(const CTDbObject& object, int field) {
  // A reference is stored as two consecutive fields, the table id at field and the record id at
  // field + 1; a record id of 0 or below means no reference, and the cache is not consulted.
  const int tableId = object.Values().GetInt(field);
  const int recordId = object.Values().GetInt(field + 1);
  if (recordId <= 0) return nullptr;
  return CTDbObject::CachedObject(tableId, recordId, &object.Factory());
}

// Closed interval: a point exactly on either edge counts as inside.
bool Inside(double v, double low, double high) {
  return v >= low && v <= high;
}

}  // namespace

// The name of an indoor unit's first chosen option of the junction-box kind; empty when it has
// none.
std::string IndoorJunctionBoxOptionName(Cls_QsDevicePlacement& placement) {
  // Other placement kinds and unstored placements give an empty name without querying related
  // records.
  if (!dynamic_cast<Cls_QsIndPlacement*>(&placement) || !placement.IsStored()) return {};
  // Walks the used-option records whose placement reference names this placement; the first
  // junction-box option found wins, so later ones are never reported.
  for (auto& object :
       placement.RelatedObjects(Cls_QsUsedOption::kTableId, Cls_QsUsedOption::kPlacement)) {
    auto* used = dynamic_cast<Cls_QsUsedOption*>(object.get());
    if (!used) continue;
    const LTRecordRef ref = used->GetOptionRef();
    // Unset references and references into other tables are skipped, so the cast below only ever
    // sees indoor-option records.
    if (!ref.IsSet() || ref.tableId != Cls_IndOption::kTableId) continue;
    auto* option = dynamic_cast<Cls_IndOption*>(
        CTDbObject::CachedObject(ref.tableId, ref.recordId, &placement.Factory()));
    if (option && option->Type() == kJunctionBoxOption) return option->Name();
  }
  return {};
}

// -- Cls_QsPipingNode ---------------------------------------------------------------------------

Cls_QsPipingNode::Cls_QsPipingNode(int tableId, int recordId, CTBaseFactory* factory)
    : CTDbObject(tableId, recordId, factory) {}

// Subclasses chain their DefineFields through this one, so their own field numbers start at
// kFieldCount (7) of this base.
void Cls_QsPipingNode::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  CTDbObject::DefineFields(table, ProjectIdFieldName(idFieldName));
  table.AddField(kBranchLength, CTFieldInfo::Double("Fld_BranchLength", true, 0));
  table.AddField(kSeqNr, CTFieldInfo::Integer("Fld_SeqNr", true, 0));
  AddReferenceFields(table, kSystem, "Fld_QsOutPlacement");
  AddReferenceFields(table, kParentNode, "Fld_QsPipingNode");
}

double Cls_QsPipingNode::GetDownstreamIndex() const {
  double sum = 0;
  for (const Cls_QsPipingNode* child : children_) sum += child->GetDownstreamIndex();
  return sum;
}

// A node with no drawn pipe pieces never hits.
bool Cls_QsPipingNode::HitsPipe(double x, double y) const {
  const CTPoint point{x, y};
  for (const CTLinePiece& piece : place_.pipe) {
    if (piece.Hits(point)) return true;
  }
  return false;
}

// Nothing is shown for an index of exactly 0; otherwise the message text, a space and the index in
// store float format.
std::string Cls_QsPipingNode::IndexText() const {
  const double index = GetDownstreamIndex();
  if (index == 0) return {};
  int charset = 0;
  std::string text;
  TBaseMsg::GetText(kMsgCapacityIndex, charset, text);
  return text + " " + FormatStoreFloat(index);
}

// The caption's own charset is discarded and charset stays 0. Without a model the text remains the
// index text alone, which may be empty.
void Cls_QsPipingNode::FittingDisplayText(int& charset, std::string& text, int modelField) const {
  charset = 0;
  text = IndexText();
  CTDbObject* model = HeldReferenceTarget(*this, modelField);
  if (!model) return;
  int captionCharset = 0;
  std::string caption;
  TBaseMsg::GetText(GetCaptionMessage(), captionCharset, caption);
  text = caption + " " + TrimText(model->Name()) + "  " + text;
}

// -- Cls_QsDevicePipingNode ---------------------------------------------------------------------

Cls_QsDevicePipingNode::Cls_QsDevicePipingNode(int recordId, CTBaseFactory* factory)
    : Cls_QsPipingNode(kTableId, recordId, factory) {}

void Cls_QsDevicePipingNode::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  Cls_QsPipingNode::DefineFields(table, ProjectIdFieldName(idFieldName));
  AddReferenceFields(table, kPlacement, "Fld_QsDevicePlacement");
}

// Unlike a fitting, the model name here comes from GetName untrimmed; the junction-box option,
// when there is one, follows in parentheses, and two spaces separate the description from the
// index text.
void Cls_QsDevicePipingNode::GetDisplayText(int& charset, std::string& text) const {
  charset = 0;
  text = IndexText();
  Cls_QsDevicePlacement* placement = GetPlacement();
  if (!placement) return;
  CTDbObject* model = HeldReferenceTarget(*placement, Cls_QsDevicePlacement::kDevice);
  if (!model) return;
  std::string modelName;
  model->GetName(charset, modelName);
  std::string described = placement->TypeName() + " " + modelName;
  const std::string option = IndoorJunctionBoxOptionName(*placement);
  if (!option.empty()) described += " (" + option + ")";
  text = described + "  " + text;
}

// Does not descend into children: a device node's whole downstream index is its placement's sum,
// and 0 without a placement.
double Cls_QsDevicePipingNode::GetDownstreamIndex() const {
  Cls_QsDevicePlacement* placement = GetPlacement();
  return placement ? placement->GetCapacityIndexSum(true) : 0;
}

// Example: a box at x 10, y 20, 50 wide and 30 high hits for x from 10 to 60 and y from 20 to 50.
bool Cls_QsDevicePipingNode::HitTest(double x, double y) const {
  const LTPipingDiagramPlace& p = DiagramPlace();
  return Inside(x, p.x, p.x + p.width) && Inside(y, p.y, p.y + p.height);
}

// -- Joints and headers -------------------------------------------------------------------------

Cls_QsHJPipingNode::Cls_QsHJPipingNode(int tableId, int recordId, CTBaseFactory* factory)
    : Cls_QsPipingNode(tableId, recordId, factory) {}

void Cls_QsHJPipingNode::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  Cls_QsPipingNode::DefineFields(table, ProjectIdFieldName(idFieldName));
  AddReferenceFields(table, kHeaderJoint, "Fld_HeaderJoint");
}

void Cls_QsHJPipingNode::GetDisplayText(int& charset, std::string& text) const {
  FittingDisplayText(charset, text, kHeaderJoint);
}

Cls_QsJointPipingNode::Cls_QsJointPipingNode(int recordId, CTBaseFactory* factory)
    : Cls_QsHJPipingNode(kTableId, recordId, factory) {}

void Cls_QsJointPipingNode::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  Cls_QsHJPipingNode::DefineFields(table, ProjectIdFieldName(idFieldName));
}

int Cls_QsJointPipingNode::GetCaptionMessage() const {
  return kMsgJoint;
}

// Example: a joint at x 100, y 40 hits for x from 94 to 106 and y from 49 to 73.
bool Cls_QsJointPipingNode::HitTest(double x, double y) const {
  const LTPipingDiagramPlace& p = DiagramPlace();
  return Inside(x, p.x - 6, p.x + 6) && Inside(y, p.y + 9, p.y + 33);
}

Cls_QsHeaderPipingNode::Cls_QsHeaderPipingNode(int recordId, CTBaseFactory* factory)
    : Cls_QsHJPipingNode(kTableId, recordId, factory) {}

void Cls_QsHeaderPipingNode::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  Cls_QsHJPipingNode::DefineFields(table, ProjectIdFieldName(idFieldName));
  AddReferenceFields(table, kHeaderPlacement, "Fld_QsHeaderPlacement");
}

int Cls_QsHeaderPipingNode::GetConnectionCount() const {
  // Falls back to 0 when the node has no placement or the placement is not a header.
  auto* header = dynamic_cast<Cls_QsHeaderPlacement*>(GetPlacement());
  return header ? header->GetNbConnections() : 0;
}

int Cls_QsHeaderPipingNode::GetCaptionMessage() const {
  return kMsgHeader;
}

bool Cls_QsHeaderPipingNode::HitTest(double x, double y) const {
  const LTPipingDiagramPlace& p = DiagramPlace();
  // Example: a header at x 100, y 40 hits for x from 95 to 105 and y from 46 to 76.
  return Inside(x, p.x - 5, p.x + 5) && Inside(y, p.y + 6, p.y + 36);
}
