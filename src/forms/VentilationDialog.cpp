/*
 * Edits ventilation unit placements in one of three modes: one unit, several units at once, or
 * adding units one after another. Open loads the catalogue models in natural name order, picks the
 * starting model, and fills the room choice. ApplyAll validates, writes the first placement,
 * stores it as the defaults, and then writes the rest. In add mode, Accept moves the written
 * placement to added_ and starts a fresh one, and Close deletes the placement still pending.
 * models_ may end with a model-less entry standing for "different values", and every reader checks
 * for that null.
 */
#include "forms/VentilationDialog.h"

#include <algorithm>
#include <memory>

#include "catalogue/DeviceOptions.h"
#include "catalogue/Devices.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsProject.h"
#include "forms/PlacementDialogTexts.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/NaturalOrder.h"
#include "i18n/ProgramTexts.h"
#include "objectstore/ListSort.h"
#include "preferences/Preferences.h"

CTVentilationDialog::CTVentilationDialog(Cls_QsProject& project, Cls_QsAEXPlacement& placement,
                                         bool readOnly)
    : CTBasicDialog(readOnly), project_(project), mode_(Mode::kEditOne), placements_{&placement} {
  Open();
}

CTVentilationDialog::CTVentilationDialog(Cls_QsProject& project)
    : project_(project), mode_(Mode::kAdd) {
  // Add mode starts with one new placement. If the project returns none, placements_ stays empty
  // and Open stops after loading the catalogue.
  if (Cls_QsAEXPlacement* first = project_.AddAEXPlacement()) placements_.push_back(first);
  Open();
}

CTVentilationDialog::CTVentilationDialog(Cls_QsProject& project,
                                         std::vector<Cls_QsAEXPlacement*> placements)
    : project_(project), mode_(Mode::kEditSeveral), placements_(std::move(placements)) {
  Open();
}

CTVentilationDialog::~CTVentilationDialog() = default;

std::string CTVentilationDialog::WindowCaption() const {
  return Caption(UiText(TTextId::kVentilationDialogCaption));
}

std::string CTVentilationDialog::OkCaption() const {
  return mode_ == Mode::kAdd ? UiText(TTextId::kButtonAddKey) : std::string();
}

std::string CTVentilationDialog::OkHint() const {
  return mode_ == Mode::kAdd ? UiText(TTextId::kVentilationDialogAddHint) : std::string();
}

std::string CTVentilationDialog::CancelCaption() const {
  return mode_ == Mode::kAdd ? UiText(TTextId::kButtonCloseKey) : std::string();
}

std::string CTVentilationDialog::ExplanationText() {
  return DifferentValuesExplanation();
}

void CTVentilationDialog::Open() {
  // Every ventilation unit of the catalogue that is not deleted, by name in natural order.
  std::vector<Cls_AEX*> catalogue;
  for (const auto& object : CTDbObject::AllObjects(Cls_AEX::kTableId, false, &project_.Factory())) {
    auto* model = dynamic_cast<Cls_AEX*>(
        CTDbObject::CachedObject(Cls_AEX::kTableId, object->RecordId(), &project_.Factory()));
    // Each catalogue row is fetched through the cache and kept only if it is a model that is not
    // deleted.
    if (model && !model->IsDeleted()) catalogue.push_back(model);
  }
  ListSort(catalogue, [](Cls_AEX* later, Cls_AEX* earlier) {
    return NaturalLess(later->Name(), earlier->Name());
  });
  for (Cls_AEX* model : catalogue) models_.push_back({model, model->Name()});

  Cls_QsAEXPlacement* first = Current();
  if (!first) return;
  name_ = first->Name();
  rooms_.Open(project_, std::vector<CTDbObject*>(placements_.begin(), placements_.end()));
  // Several rooms may be chosen only when every edited placement is ducted. One placement that is
  // not ducted limits the whole choice to one room.
  rooms_.SetSeveral(std::all_of(placements_.begin(), placements_.end(),
                                [](CTDbObject* p) { return UnitIsDucted(*p); }));
  // The unit's model, or for a unit without one the model chosen last.
  LTRecordRef wanted = first->GetDeviceRef();
  if (wanted.recordId <= 0) {
    // A placement without a model falls back to the model last stored in the preferences.
    wanted = LTRecordRef{Cls_AEX::kTableId, CTPreferences::Current().ventilationModel};
  }
  for (std::size_t i = 0; i < models_.size() && wanted.recordId > 0; ++i) {
    if (models_[i].model->TableId() == wanted.tableId &&
        models_[i].model->RecordId() == wanted.recordId) {
      selectedModel_ = static_cast<int>(i);
      break;
    }
  }
  // If the wanted model is not in the list, the first model is selected instead. An empty
  // catalogue leaves the selection at -1.
  if (selectedModel_ < 0 && !models_.empty()) selectedModel_ = 0;
  if (mode_ != Mode::kEditSeveral) return;
  const LTRecordRef firstModel = first->GetDeviceRef();
  for (std::size_t i = 1; i < placements_.size(); ++i) {
    if (placements_[i]->GetDeviceRef() != firstModel) {
      // The model of the first placement is kept so the hint can name it. The appended entry has
      // no model and is selected, which marks the choice.
      markedText_ =
          selectedModel_ >= 0 ? models_[static_cast<std::size_t>(selectedModel_)].text : "";
      models_.push_back({nullptr, DifferentValuesItemText()});
      selectedModel_ = static_cast<int>(models_.size()) - 1;
      modelMarked_ = true;
      break;
    }
  }
}

void CTVentilationDialog::ChooseModel(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= models_.size()) return;
  // Any real choice clears the mark, so Apply then sets that model on every placement.
  modelMarked_ = false;
  selectedModel_ = index;
}

std::string CTVentilationDialog::ModelHint() const {
  const std::string& hint = UiText(TTextId::kVentilationDialogModelHint);
  return modelMarked_ ? MarkedHint(hint, markedText_) : hint;
}

bool CTVentilationDialog::OptionsEnabled() const {
  if (mode_ == Mode::kEditSeveral) return true;
  // With one placement, options can be edited only while a real model is selected.
  return selectedModel_ >= 0 && models_[static_cast<std::size_t>(selectedModel_)].model;
}

bool CTVentilationDialog::Refuse(Control control) {
  focused_ = control;
  return false;
}

bool CTVentilationDialog::Validate() {
  focused_ = Control::kNone;
  Cls_QsAEXPlacement* first = Current();
  if (!first || !CTBasicDialog::Validate()) return false;
  if (mode_ != Mode::kEditSeveral) {
    const CTPlacementNameCaptions captions;
    // Several units keep their own names, so only a single unit's name is checked.
    if (!first->ValidateName(name_, &captions)) return Refuse(Control::kName);
  }
  if (selectedModel_ < 0) {
    TBaseMsg::ShowError(kMsgValueRequired, {UiText(TTextId::kModel)});
    return Refuse(Control::kModel);
  }
  return true;
}

void CTVentilationDialog::Apply(Cls_QsAEXPlacement& placement) {
  // Several units keep their own names.
  if (mode_ != Mode::kEditSeveral) placement.SetName(name_);
  // The name is posted before the model is set.
  placement.Post();
  // The different-values entry has no model: each unit keeps its own.
  if (selectedModel_ >= 0) {
    if (Cls_AEX* model = models_[static_cast<std::size_t>(selectedModel_)].model) {
      placement.SetModel(model);
    }
  }
  // The room links are written last. If the room choice is still marked, nothing is written.
  rooms_.Write(placement);
}

bool CTVentilationDialog::ApplyAll() {
  if (ReadOnly()) return true;
  if (!Validate()) return false;
  Cls_QsAEXPlacement* first = Current();
  Apply(*first);
  // Only the first placement becomes the defaults, and the project reloads them before the other
  // placements are written.
  first->StoreAsDefaults();
  project_.InitDefaults();
  for (std::size_t i = 1; i < placements_.size(); ++i) Apply(*placements_[i]);
  return true;
}

bool CTVentilationDialog::Accept() {
  if (!ApplyAll()) return false;
  if (mode_ == Mode::kAdd) {
    // The next unit keeps the model just chosen.
    added_.push_back(placements_.front());
    // The written placement moves to added_ and a new one takes its place. Because selectedModel_
    // is kept, the next unit starts with the same model.
    placements_.clear();
    if (Cls_QsAEXPlacement* next = project_.AddAEXPlacement()) {
      placements_.push_back(next);
      name_ = next->Name();
    }
    // The next unit stands in a room of its own choosing.
    rooms_.ChooseNone();
  }
  return true;
}

bool CTVentilationDialog::EditPlacementOptions(const TOptionDialog& dialog) {
  // Everything is applied first, so the options dialog works on the stored state. A failed
  // validation opens no options dialog.
  if (!ApplyAll()) return false;
  Cls_QsAEXPlacement* first = Current();
  if (!first) return false;
  if (mode_ != Mode::kEditSeveral) return EditOptions(*first, dialog, ReadOnly());
  std::vector<Cls_DeviceOption*> options;
  for (const auto& object :
       CTDbObject::AllObjects(Cls_AEXOption::kTableId, false, &project_.Factory())) {
    auto* option = dynamic_cast<Cls_DeviceOption*>(
        CTDbObject::CachedObject(Cls_AEXOption::kTableId, object->RecordId(), &project_.Factory()));
    if (option && !option->IsDeleted()) options.push_back(option);
  }
  std::vector<CTDbObject*> models;
  for (const LTModelItem& item : models_) {
    // The model-less "different values" entry is not passed on as a model.
    if (item.model) models.push_back(item.model);
  }
  const std::vector<Cls_QsDevicePlacement*> placements(placements_.begin(), placements_.end());
  return EditOptionsOfMany(placements, options, models, dialog);
}

void CTVentilationDialog::Close() {
  // Only in add mode is there a placement that was created but not yet accepted. In the other
  // modes the units stay.
  if (mode_ != Mode::kAdd || placements_.empty()) return;
  Cls_QsAEXPlacement* last = placements_.front();
  placements_.clear();
  // Whatever the cache hands back is held until the function returns, after Delete has run.
  std::unique_ptr<Cls_QsDevicePlacement> owned = project_.RemoveFromPlacementCache(last);
  last->Delete();
}
