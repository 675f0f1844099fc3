/*
 * Holds the interface adapter dialog's state for its three modes. Open lists the catalogue's
 * adapters and takes the name, adapter and rooms from the placements; in edit-several mode a
 * differing adapter marks the list. Accept validates, writes every placement through Apply and
 * stores the first one's values as defaults. In add mode it then makes the next placement, which
 * Close deletes if it is never accepted.
 */
#include "forms/AdapterDialog.h"

#include <algorithm>
#include <memory>

#include "catalogue/DeviceOptions.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsProject.h"
#include "forms/PlacementDialogTexts.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/ProgramTexts.h"

CTAdapterDialog::CTAdapterDialog(Cls_QsProject& project, Cls_QsHXB415Placement& placement,
                                 bool readOnly)
    : CTBasicDialog(readOnly), project_(project), mode_(Mode::kEditOne), placements_{&placement} {
  Open();
}

CTAdapterDialog::CTAdapterDialog(Cls_QsProject& project) : project_(project), mode_(Mode::kAdd) {
  // If the project makes no placement, the list stays empty, Current is null and Validate refuses.
  if (Cls_QsHXB415Placement* first = project_.AddAdapterPlacement()) placements_.push_back(first);
  Open();
}

CTAdapterDialog::CTAdapterDialog(Cls_QsProject& project,
                                 std::vector<Cls_QsHXB415Placement*> placements)
    : project_(project), mode_(Mode::kEditSeveral), placements_(std::move(placements)) {
  Open();
}

CTAdapterDialog::~CTAdapterDialog() = default;

std::string CTAdapterDialog::WindowCaption() const {
  return Caption(UiText(TTextId::kAdapterDialogCaption));
}

std::string CTAdapterDialog::OkCaption() const {
  return mode_ == Mode::kAdd ? UiText(TTextId::kButtonAddKey) : std::string();
}

std::string CTAdapterDialog::OkHint() const {
  return mode_ == Mode::kAdd ? UiText(TTextId::kAdapterDialogAddHint) : std::string();
}

std::string CTAdapterDialog::CancelCaption() const {
  return mode_ == Mode::kAdd ? UiText(TTextId::kButtonCloseKey) : std::string();
}

std::string CTAdapterDialog::AdapterLabel() {
  return UiText(TTextId::kAdapterDialogAdapter);
}

std::string CTAdapterDialog::ExplanationText() {
  return DifferentValuesExplanation();
}

void CTAdapterDialog::Open() {
  // Only catalogue options of the interface adapter type are listed, in the order AllObjects
  // returns them.
  for (const auto& object :
       CTDbObject::AllObjects(Cls_IndOption::kTableId, false, &project_.Factory())) {
    auto* option = dynamic_cast<Cls_DeviceOption*>(
        CTDbObject::CachedObject(Cls_IndOption::kTableId, object->RecordId(), &project_.Factory()));
    if (option && option->Type() == Cls_QsIndPlacement::kOptionInterfaceAdapter) {
      adapters_.push_back({option, option->Name()});
    }
  }
  Cls_QsHXB415Placement* first = Current();
  // Without a placement, only the adapter list is filled.
  if (!first) return;
  name_ = first->Name();
  SelectAdapterOf(*first);
  rooms_.Open(project_, std::vector<CTDbObject*>(placements_.begin(), placements_.end()));
  rooms_.SetSeveral(std::all_of(placements_.begin(), placements_.end(),
                                [](CTDbObject* p) { return UnitIsDucted(*p); }));
  if (mode_ != Mode::kEditSeveral) return;
  const LTRecordRef firstAdapter = first->GetAdapterRef();
  // One difference from the first device marks the list. Its hint then names the first device's
  // adapter, or is empty when that adapter is not listed.
  for (std::size_t i = 1; i < placements_.size(); ++i) {
    if (placements_[i]->GetAdapterRef() != firstAdapter) {
      adapterMarked_ = true;
      markedText_ =
          selectedAdapter_ >= 0 ? adapters_[static_cast<std::size_t>(selectedAdapter_)].text : "";
      break;
    }
  }
}

void CTAdapterDialog::SelectAdapterOf(Cls_QsHXB415Placement& placement) {
  selectedAdapter_ = -1;
  const LTRecordRef ref = placement.GetAdapterRef();
  // A record id of 0 or less means no adapter, leaving -1; otherwise the option with the same
  // table and record id is selected.
  for (std::size_t i = 0; i < adapters_.size() && ref.recordId > 0; ++i) {
    if (adapters_[i].adapter->TableId() == ref.tableId &&
        adapters_[i].adapter->RecordId() == ref.recordId) {
      selectedAdapter_ = static_cast<int>(i);
      break;
    }
  }
}

void CTAdapterDialog::ChooseAdapter(int index) {
  // Out-of-range indexes are ignored; a real choice clears the marking, so the adapter is written
  // to every device.
  if (index < 0 || static_cast<std::size_t>(index) >= adapters_.size()) return;
  adapterMarked_ = false;
  selectedAdapter_ = index;
}

std::string CTAdapterDialog::AdapterHint() const {
  return adapterMarked_ ? MarkedHint(std::string(), markedText_) : std::string();
}

// Records the control to focus and returns false, so a check can refuse in one return.
bool CTAdapterDialog::Refuse(Control control) {
  focused_ = control;
  return false;
}

bool CTAdapterDialog::Validate() {
  focused_ = Control::kNone;
  Cls_QsHXB415Placement* first = Current();
  if (!first || !CTBasicDialog::Validate()) return false;
  // Edit-several mode hides the name, so only the other modes check it.
  if (mode_ != Mode::kEditSeveral) {
    const CTPlacementNameCaptions captions;
    if (!first->ValidateName(name_, &captions)) return Refuse(Control::kName);
  }
  // This also refuses a marked list whose first device has no listed adapter.
  if (selectedAdapter_ < 0) {
    TBaseMsg::ShowError(kMsgValueRequired, {AdapterLabel()});
    return Refuse(Control::kAdapter);
  }
  return true;
}

void CTAdapterDialog::Apply(Cls_QsHXB415Placement& placement) {
  if (mode_ != Mode::kEditSeveral) placement.SetName(name_);
  placement.Post();
  // A marked list was not touched: each device keeps its own adapter.
  if (!adapterMarked_ && selectedAdapter_ >= 0) {
    placement.SetAdapter(adapters_[static_cast<std::size_t>(selectedAdapter_)].adapter);
  }
  rooms_.Write(placement);
}

bool CTAdapterDialog::Accept() {
  // A read-only dialog closes without validating or writing.
  if (ReadOnly()) return true;
  if (!Validate()) return false;
  Cls_QsHXB415Placement* first = Current();
  Apply(*first);
  first->StoreAsDefaults();
  project_.InitDefaults();
  // The loop starts at 1 because the first placement was applied above.
  for (std::size_t i = 1; i < placements_.size(); ++i) Apply(*placements_[i]);
  if (mode_ == Mode::kAdd) {
    added_.push_back(first);
    placements_.clear();
    if (Cls_QsHXB415Placement* next = project_.AddAdapterPlacement()) {
      placements_.push_back(next);
      name_ = next->Name();
      // The next device starts with the adapter just stored as the default.
      SelectAdapterOf(*next);
    }
    // The next device stands in a room of its own choosing.
    rooms_.ChooseNone();
  }
  return true;
}

void CTAdapterDialog::Close() {
  if (mode_ != Mode::kAdd || placements_.empty()) return;
  Cls_QsHXB415Placement* last = placements_.front();
  placements_.clear();
  // The cache hands the placement over to owned, so Delete runs on a live object that is destroyed
  // when Close returns.
  std::unique_ptr<Cls_QsDevicePlacement> owned = project_.RemoveFromPlacementCache(last);
  last->Delete();
}
