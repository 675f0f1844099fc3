/*
 * Implements the shared base of all placements: its stored fields, display texts built from the
 * name, model and capacity-index sum, and the connection tree held in memory. The tree is a parent
 * pointer plus an ordered child list, mirrored in the store by the parent reference and by
 * sequence numbers that are kept equal to each placement's position among its siblings. The error
 * state of the last check lives only in memory. Model trials change the device reference only in
 * the in-memory values until EndModelTrial writes at most one change.
 */
#include "design/model/QsDevicePlacement.h"

#include <algorithm>

#include "catalogue/Devices.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/ValueFormat.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/TableInfo.h"
#include "preferences/Preferences.h"

Cls_QsDevicePlacement::Cls_QsDevicePlacement(int tableId, int recordId, CTBaseFactory* factory)
    : CTDbObject(tableId, recordId, factory) {}

// Registers the base fields after the common ones. Each reference takes two field ids, the table
// id at the named index and the record id at the next, which GetModel and the trial code read as
// kDevice and kDevice + 1. Subclasses call this first and then add their own fields.
void Cls_QsDevicePlacement::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  CTDbObject::DefineFields(table, ProjectIdFieldName(idFieldName));
  table.AddField(kName, CTFieldInfo::String("Fld_Name", false, true, ""), true);
  table.AddField(kSeqNr, CTFieldInfo::Integer("Fld_SeqNr", true, 0));
  table.AddField(kSeries, CTFieldInfo::String("Fld_Series", false, true, ""));
  table.AddField(kPrefOptionsAssigned,
                 CTFieldInfo::Boolean("Fld_PrefOptionsAssigned", true, false));
  AddReferenceFields(table, kParent, "Fld_QsDevicePlacement");
  AddReferenceFields(table, kProject, "Fld_QsProject");
  AddReferenceFields(table, kDevice, "Fld_Device");
}

// The name field is eager, so a partially loaded placement already holds it.
void Cls_QsDevicePlacement::GetName(int& charset, std::string& text) const {
  charset = 0;
  text = Values().GetBytes(kName);
}

void Cls_QsDevicePlacement::SetName(const std::string& text) {
  SetString(kName, text);
}

// GetModel is virtual, so a subclass that overrides it changes the bracketed part; without a
// resolvable model the text is the name alone.
std::string Cls_QsDevicePlacement::BaseDisplayText(int& charset) const {
  std::string text;
  GetName(charset, text);
  if (const CTDbObject* model = GetModel()) text += " [" + model->Name() + "]";
  return text;
}

void Cls_QsDevicePlacement::GetDisplayText(int& charset, std::string& text) const {
  text = BaseDisplayText(charset);
}

std::string Cls_QsDevicePlacement::CapacityIndexSuffix() const {
  // The sum only reads the tree and the models.
  const double sum = const_cast<Cls_QsDevicePlacement*>(this)->GetCapacityIndexSum(true);
  // An exact zero sum, as for a box with nothing counted below it, gives no suffix at all;
  // otherwise a sum of 12.5 gives " - 12.5 " followed by the unit message.
  if (sum == 0) return {};
  return " - " + FormatGeneralNumber(sum) + " " +
         TBaseMsg::GetText(kMsgCapacityIndexUnit, CTMsgList{});
}

// -- Behaviour of the placement kinds -------------------------------------------------------------

void Cls_QsDevicePlacement::StoreAsDefaults() {
  CTPreferences::Current().Save();
}

// Only recursion over the children: a placement without children yields 0 unless a subclass
// overrides this.
int Cls_QsDevicePlacement::GetUnitCount() const {
  int count = 0;
  for (const Cls_QsDevicePlacement* child : children_) count += child->GetUnitCount();
  return count;
}

CTDbObject* Cls_QsDevicePlacement::GetModel() const {
  // The reference is eager, so a partially loaded placement holds it.
  const int tableId = Values().GetInt(kDevice);
  const int recordId = Values().GetInt(kDevice + 1);
  // A record id of 0 or below means no model is chosen, so no table lookup happens.
  if (recordId <= 0) return nullptr;
  const CTTableInfo* table = Factory().TableById(tableId);
  // An unknown table, or one outside the device hierarchy, yields null rather than an object of
  // the wrong kind.
  if (!table || !table->DescendsFrom(Cls_Device::kTableId)) return nullptr;
  return CachedObject(tableId, recordId, &Factory());
}

void Cls_QsDevicePlacement::GetModelName(int& charset, std::string& text) const {
  charset = 0;
  text.clear();
  if (const CTDbObject* model = GetModel()) model->GetName(charset, text);
}

// The base ignores forPiping and uses one fixed size for both diagrams.
void Cls_QsDevicePlacement::GetBoxSize(int& width, int& height, bool) const {
  width = 76;
  height = 42;
}

// -- Error state ----------------------------------------------------------------------------------

void Cls_QsDevicePlacement::SetError(int number, const std::string& firstText, int level,
                                     const std::string& secondText) {
  errorNumber_ = number;
  errorText1_ = firstText;
  errorLevel_ = level;
  errorText2_ = secondText;
}

// Level kNoError makes HasError and HasWarning both false, and the empty texts leave nothing of
// the previous check behind.
void Cls_QsDevicePlacement::ClearError() {
  SetError(0, {}, kNoError, {});
}

std::string Cls_QsDevicePlacement::GetErrorText() const {
  // Number 0 means no message whatever the level; otherwise the two stored texts fill the
  // message's placeholders in order.
  if (errorNumber_ == 0) return {};
  return TBaseMsg::GetText(errorNumber_, CTMsgList{errorText1_, errorText2_});
}

// -- The connection tree --------------------------------------------------------------------------

Cls_QsDevicePlacement* Cls_QsDevicePlacement::GetSystemAncestor() const {
  // Starts at the parent, so the placement itself never counts, even when it is an outdoor system
  // or a BS box.
  for (Cls_QsDevicePlacement* p = parent_; p; p = p->parent_) {
    const int table = p->TableId();
    if (table == Cls_QsOutPlacement::kTableId || table == Cls_QsBSBPlacement::kTableId) return p;
  }
  return nullptr;
}

Cls_QsDevicePlacement* Cls_QsDevicePlacement::GetTopAncestor() {
  Cls_QsDevicePlacement* top = this;
  while (top->parent_) top = top->parent_;
  return top;
}

Cls_QsDevicePlacement* Cls_QsDevicePlacement::FindInSubtree(int tableId, int recordId) {
  // Preorder: this node is checked before any child, and a child's whole subtree before the next
  // child.
  if (RecordId() == recordId && TableId() == tableId) return this;
  for (Cls_QsDevicePlacement* child : children_) {
    if (Cls_QsDevicePlacement* found = child->FindInSubtree(tableId, recordId)) return found;
  }
  return nullptr;
}

void Cls_QsDevicePlacement::SetParentRef(Cls_QsDevicePlacement* parent) {
  SetReference(kParent, parent);
}

void Cls_QsDevicePlacement::RenumberChildren() {
  Renumber(children_);
}

// Only placements whose number changed are posted, so renumbering a tree already in order writes
// nothing. Example: siblings numbered 0, 2, 3 after a removal become 0, 1, 2, and the last two are
// posted.
void Cls_QsDevicePlacement::Renumber(const std::vector<Cls_QsDevicePlacement*>& siblings) {
  for (std::size_t n = 0; n < siblings.size(); ++n) {
    Cls_QsDevicePlacement* p = siblings[n];
    if (p->GetSeqNr() != static_cast<int>(n)) {
      p->SetSeqNr(static_cast<int>(n));
      p->Post();
    }
    p->RenumberChildren();
  }
}

// Removing B from A, B, C numbered 0, 1, 2 leaves A at 0 and C at 1, with C posted. The children
// of the unlinked placement stay attached to it.
void Cls_QsDevicePlacement::Unlink() {
  Cls_QsDevicePlacement* oldParent = parent_;
  if (!oldParent) return;
  parent_ = nullptr;
  SetParentRef(nullptr);
  auto& siblings = oldParent->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  oldParent->RenumberChildren();
}

// The base adds nothing of its own, so a subtree's sum holds only what overriding placements
// contribute.
double Cls_QsDevicePlacement::GetCapacityIndexSum(bool counting) {
  double sum = 0;
  for (Cls_QsDevicePlacement* child : children_) sum += child->GetCapacityIndexSum(counting);
  return sum;
}

// -- Model trials
// ----------------------------------------------------------------------------------

void Cls_QsDevicePlacement::BeginModelTrial() {
  // Remembers the stored model reference for EndModelTrial to compare against.
  inModelTrial_ = true;
  trialStartTable_ = Values().GetInt(kDevice);
  trialStartRecord_ = Values().GetInt(kDevice + 1);
}

void Cls_QsDevicePlacement::SetTrialModel(const CTDbObject* model) {
  // A null model maps to table and record 0, the pair the header gives for no model.
  const int tableId = model ? model->Table().Id() : 0;
  const int recordId = model ? model->RecordId() : 0;
  // Inside a trial only the in-memory values change, and nothing is stored until EndModelTrial.
  if (inModelTrial_) {
    Values().SetInt(kDevice, tableId);
    Values().SetInt(kDevice + 1, recordId);
    return;
  }
  // Outside a trial the model is written only when the pair differs, so choosing the current model
  // again stores nothing.
  if (Values().GetInt(kDevice) != tableId || Values().GetInt(kDevice + 1) != recordId) {
    SetModel(model);
  }
}

void Cls_QsDevicePlacement::EndModelTrial() {
  // Without a running trial nothing happens, so an extra call is harmless.
  if (!inModelTrial_) return;
  inModelTrial_ = false;
  const int tableId = Values().GetInt(kDevice);
  const int recordId = Values().GetInt(kDevice + 1);
  // The trial ended on the starting model, so nothing is stored, even if other models were tried
  // in between.
  if (tableId == trialStartTable_ && recordId == trialStartRecord_) return;
  // Back to the stored value first, so that the store sees one change from it.
  Values().SetInt(kDevice, trialStartTable_);
  Values().SetInt(kDevice + 1, trialStartRecord_);
  // The trial's last record is looked up again by its ids. A record id of 0 means the trial
  // cleared the model, and SetModel with null then clears the stored one.
  const CTDbObject* model =
      recordId > 0 ? CTDbObject::CachedObject(tableId, recordId, &Factory()) : nullptr;
  SetModel(model);
}
