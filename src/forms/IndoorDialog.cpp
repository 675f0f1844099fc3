/*
 * Holds the indoor-unit dialog's state without its window in three modes: editing one placement,
 * editing several at once, or adding units one after another through a creator. Open reads the
 * catalogue's indoor models and takes the name, series, manual flag and values from the first
 * placement. In edit-several mode it marks each value, the manual flag, the family and the model
 * that differ among the placements. A marked entry is left as each placement has it when the
 * dialog writes. FillFamilies and FillModels build the lists for the placement's series, and
 * ChooseFamily rebuilds the models. ApplyAll validates, writes the first placement, stores it as
 * the defaults and then writes the others.
 */
#include "forms/IndoorDialog.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "catalogue/DeviceOptions.h"
#include "catalogue/IndoorUnits.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/ValueFormat.h"
#include "forms/PlacementDialogTexts.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextCase.h"
#include "i18n/Units.h"
#include "objectstore/ListSort.h"
#include "physics/MoistAir.h"
#include "preferences/Preferences.h"

namespace {

using TValue = CTIndoorDialog::Value;

std::size_t Slot(TValue value) {
  // Value enumerators index values_ and marked_ directly, so their order is the slot order.
  return static_cast<std::size_t>(value);
}

// The captions of the name field and the dialog's value controls (CP1251).
class LTIndoorDialogCaptions : public CTFormCaptions {
 public:
  bool LabelCaption(const std::string& label, std::string& caption) const override {
    // Only the name label gets a caption here. Every other label, and every hint, answers false.
    if (label != "Lbl_Name") return false;
    caption = UiText(TTextId::kName);
    return true;
  }
  bool ControlHint(const std::string&, std::string&) const override { return false; }
};

// minimum and maximum are in the stored unit of dimension and are compared with values_ directly.
// When titleText is empty, the fixed title is shown instead.
struct LTValueRule {
  TValue value;
  const char* title;                 // the control's title when it is the same in every language
  std::optional<TTextId> titleText;  // else its text
  U_RepUnit dimension;               // U_None: a bare number
  double minimum;
  double maximum;
};

// The range checks, in the order they are made.
constexpr LTValueRule kValueRules[] = {
    {TValue::kCoolDryBulb, "DBT", std::nullopt, U_Temperature, 20, 32},
    {TValue::kCoolHumidity, "RH %", std::nullopt, U_None, 10, 100},
    {TValue::kCoolWetBulb, "WBT", std::nullopt, U_Temperature, 14, 24},
    {TValue::kTotalRequired, "", TTextId::kIndoorDialogTotalRequired, U_Power, 0, 500},
    {TValue::kSensibleRequired, "", TTextId::kIndoorDialogSensibleRequired, U_Power, 0, 500},
    {TValue::kHeatDryBulb, "DBT", std::nullopt, U_Temperature, 0, 24},
    {TValue::kHeatingRequired, "", TTextId::kIndoorDialogHeatingRequired, U_Power, 0, 500},
};

// A bound as the range message writes it: in the display unit with its name.
}  // namespace

CTIndoorDialog::CTIndoorDialog(Cls_QsProject& project, Cls_QsIndPlacement& placement, bool readOnly)
    : CTBasicDialog(readOnly), project_(project), mode_(Mode::kEditOne), placements_{&placement} {
  Open();
}

CTIndoorDialog::CTIndoorDialog(Cls_QsProject& project, TCreator creator)
    : project_(project), mode_(Mode::kAdd), creator_(std::move(creator)) {
  // In add mode the creator may give no placement. placements_ then stays empty, Open stops after
  // reading the catalogue, and Validate refuses.
  if (Cls_QsIndPlacement* first = creator_ ? creator_() : nullptr) placements_.push_back(first);
  Open();
}

CTIndoorDialog::CTIndoorDialog(Cls_QsProject& project, std::vector<Cls_QsIndPlacement*> placements)
    : project_(project), mode_(Mode::kEditSeveral), placements_(std::move(placements)) {
  Open();
}

CTIndoorDialog::~CTIndoorDialog() = default;

std::string CTIndoorDialog::WindowCaption() const {
  return Caption(UiText(TTextId::kIndoorDialogCaption));
}

std::string CTIndoorDialog::OkCaption() const {
  return mode_ == Mode::kAdd ? UiText(TTextId::kButtonAddKey) : std::string();
}

std::string CTIndoorDialog::CancelCaption() const {
  return mode_ == Mode::kAdd ? UiText(TTextId::kButtonCloseKey) : std::string();
}

void CTIndoorDialog::Open() {
  // The condition type decides which cooling values are shown and how Apply converts between dry
  // bulb, wet bulb and humidity.
  conditionType_ = CTPreferences::Current().indoorConditionType;
  for (const auto& object :
       CTDbObject::AllObjects(Cls_IndoorUnit::kTableId, false, &project_.Factory())) {
    // The models are taken through CachedObject rather than from the list itself, and deleted
    // models are left out.
    auto* model = dynamic_cast<Cls_IndoorUnit*>(CTDbObject::CachedObject(
        Cls_IndoorUnit::kTableId, object->RecordId(), &project_.Factory()));
    if (model && !model->IsDeleted()) catalogueModels_.push_back(model);
  }
  Cls_QsIndPlacement* first = Current();
  if (!first) return;
  name_ = first->Name();
  series_ = first->GetSeries();
  // Manual::kGreyed is set only below, when the placements disagree.
  manual_ = first->GetManualSelect() ? Manual::kChecked : Manual::kUnchecked;
  ReadValues(*first);
  if (mode_ == Mode::kEditSeveral) {
    for (std::size_t i = 1; i < placements_.size(); ++i) {
      Cls_QsIndPlacement& other = *placements_[i];
      if (other.GetManualSelect() != first->GetManualSelect()) {
        manual_ = Manual::kGreyed;
        manualMarked_ = true;
      }
      if (other.GetCoolIndoorTemp() != first->GetCoolIndoorTemp()) {
        // A difference in cooling dry bulb marks both dry and wet bulb, because the wet bulb is
        // derived from the temperature. Placements at 24 and 26 degrees mark both values.
        marked_[Slot(Value::kCoolDryBulb)] = marked_[Slot(Value::kCoolWetBulb)] = true;
      }
      const auto mark = [&](Value v, double a, double b) {
        if (a != b) marked_[Slot(v)] = true;
      };
      mark(Value::kCoolHumidity, other.GetCoolIndoorRH(), first->GetCoolIndoorRH());
      mark(Value::kHeatDryBulb, other.GetHeatIndoorTemp(), first->GetHeatIndoorTemp());
      mark(Value::kSensibleRequired, other.GetCoolCapReqSensible(), first->GetCoolCapReqSensible());
      mark(Value::kTotalRequired, other.GetCoolCapReqTotal(), first->GetCoolCapReqTotal());
      mark(Value::kHeatingRequired, other.GetHeatCapReq(), first->GetHeatCapReq());
    }
  }
  FillFamilies();
  // Passing true lets FillModels add the different-values entry, which is only done on opening.
  FillModels(true);
  rooms_.Open(project_, std::vector<CTDbObject*>(placements_.begin(), placements_.end()));
  // Whether several rooms apply is worked out after the family list exists, because the selected
  // family decides it.
  rooms_.SetSeveral(SeveralRooms());
}

bool CTIndoorDialog::SeveralRooms() {
  // A real selected family decides by its mounting. Without one, or with the different-values
  // entry selected, every placement must be ducted. An empty placement list gives false.
  const LTFamilyItem* family =
      selectedFamily_ >= 0 ? &families_[static_cast<std::size_t>(selectedFamily_)] : nullptr;
  if (family && family->family) return family->family->GetMounting() == Cls_IndFamily::kDucted;
  return !placements_.empty() &&
         std::all_of(placements_.begin(), placements_.end(),
                     [](Cls_QsIndPlacement* p) { return UnitIsDucted(*p); });
}

void CTIndoorDialog::ReadValues(Cls_QsIndPlacement& placement) {
  const TAir air;
  values_[Slot(Value::kCoolDryBulb)] = placement.GetCoolIndoorTemp();
  values_[Slot(Value::kCoolHumidity)] = placement.GetCoolIndoorRH();
  // The wet bulb is not stored. It is computed here from the placement's dry bulb and humidity.
  values_[Slot(Value::kCoolWetBulb)] =
      air.WetBulbTemperature(placement.GetCoolIndoorTemp(), placement.GetCoolIndoorRH());
  values_[Slot(Value::kSensibleRequired)] = placement.GetCoolCapReqSensible();
  values_[Slot(Value::kTotalRequired)] = placement.GetCoolCapReqTotal();
  values_[Slot(Value::kHeatDryBulb)] = placement.GetHeatIndoorTemp();
  values_[Slot(Value::kHeatingRequired)] = placement.GetHeatCapReq();
}

// Each family code is listed once, compared without case. A family is listed only if the catalogue
// has a model of the dialog's series in it. The first family equal to the first placement's family
// is selected, else the first listed family, else none (-1).
void CTIndoorDialog::FillFamilies() {
  families_.clear();
  familyObjects_.clear();
  selectedFamily_ = -1;
  Cls_QsIndPlacement* first = Current();
  std::vector<std::string> listed;
  CTDbObjectList all = CTDbObject::AllObjects(Cls_IndFamily::kTableId, false, &project_.Factory());
  for (auto& object : all) {
    auto* family = dynamic_cast<Cls_IndFamily*>(object.get());
    if (!family) continue;
    const std::string code = family->Short();
    // Codes are compared in upper case; lowering them compares the same way.
    const std::string key = LowerText(code);
    if (std::find(listed.begin(), listed.end(), key) != listed.end()) continue;
    const bool offered =
        std::any_of(catalogueModels_.begin(), catalogueModels_.end(), [&](Cls_IndoorUnit* model) {
          return EqualNoCase(model->Series(), series_) && EqualNoCase(model->Family(), code);
        });
    if (!offered) continue;
    listed.push_back(key);
    int charset = 0;
    std::string text;
    family->GetDisplayText(charset, text);
    // The list keeps the families it shows.
    object.release();
    familyObjects_.emplace_back(family);
    families_.push_back({family, text});
    if (first && selectedFamily_ < 0 && EqualNoCase(code, first->GetFamily())) {
      selectedFamily_ = static_cast<int>(families_.size()) - 1;
    }
  }
  if (selectedFamily_ < 0 && !families_.empty()) selectedFamily_ = 0;
  // Only when the first placement's own family is selected are the others compared with it. If any
  // of them differs, an entry with a null family is added and selected.
  if (mode_ == Mode::kEditSeveral && first && selectedFamily_ >= 0 &&
      EqualNoCase(families_[static_cast<std::size_t>(selectedFamily_)].family->Short(),
                  first->GetFamily())) {
    for (std::size_t i = 1; i < placements_.size(); ++i) {
      if (!EqualNoCase(placements_[i]->GetFamily(), first->GetFamily())) {
        families_.push_back({nullptr, DifferentValuesItemText()});
        selectedFamily_ = static_cast<int>(families_.size()) - 1;
        familyMarked_ = true;
        break;
      }
    }
  }
}

void CTIndoorDialog::FillModels(bool opening) {
  models_.clear();
  selectedModel_ = -1;
  Cls_QsIndPlacement* first = Current();
  const LTFamilyItem* family =
      selectedFamily_ >= 0 ? &families_[static_cast<std::size_t>(selectedFamily_)] : nullptr;
  if (family && family->family) {
    const std::string code = family->family->Short();
    std::vector<Cls_IndoorUnit*> models;
    // Models must match both the selected family's code and the dialog's series.
    for (Cls_IndoorUnit* model : catalogueModels_) {
      if (model->Series() == series_ && model->Family() == code) models.push_back(model);
    }
    // The list is ordered by capacity index through ListSort's (later, earlier) comparator.
    ListSort(models, [](Cls_IndoorUnit* later, Cls_IndoorUnit* earlier) {
      return later->CapIndex() < earlier->CapIndex();
    });
    for (Cls_IndoorUnit* model : models) models_.push_back({model, model->Name()});
  }
  if (first) {
    const CTDbObject* current = first->GetModel();
    int wantedRecord = 0;
    int wantedTable = Cls_IndoorUnit::kTableId;
    // The placement's own model is looked for first. If it has none and is manually selected, the
    // preference's indoor model record is looked for in the indoor-unit table. A wantedRecord of 0
    // searches for nothing.
    if (current) {
      wantedRecord = current->RecordId();
      wantedTable = current->TableId();
    } else if (first->GetManualSelect()) {
      wantedRecord = CTPreferences::Current().indoorModel;
    }
    for (std::size_t i = 0; i < models_.size() && wantedRecord > 0; ++i) {
      if (models_[i].model->RecordId() == wantedRecord &&
          models_[i].model->TableId() == wantedTable) {
        selectedModel_ = static_cast<int>(i);
        break;
      }
    }
  }
  // A checked manual flag with no matching model falls back to the first model, so manual mode
  // always has a model when any exists.
  if (manual_ == Manual::kChecked && selectedModel_ < 0 && !models_.empty()) selectedModel_ = 0;
  // When the placements use different models, an entry with a null model is added after the real
  // ones and selected.
  if (opening && mode_ == Mode::kEditSeveral && first) {
    const LTRecordRef firstModel = first->GetDeviceRef();
    for (std::size_t i = 1; i < placements_.size(); ++i) {
      const LTRecordRef other = placements_[i]->GetDeviceRef();
      if (other.tableId != firstModel.tableId || other.recordId != firstModel.recordId) {
        models_.push_back({nullptr, DifferentValuesItemText()});
        selectedModel_ = static_cast<int>(models_.size()) - 1;
        modelMarked_ = true;
        break;
      }
    }
  }
}

void CTIndoorDialog::ChooseFamily(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= families_.size()) return;
  familyMarked_ = false;
  // The different-values entry goes once another family is chosen.
  if (families_[static_cast<std::size_t>(index)].family && !families_.back().family) {
    families_.pop_back();
  }
  selectedFamily_ = index;
  // Rebuilding without opening drops any different-values model entry, so the new family's real
  // models alone are offered.
  FillModels(false);
  rooms_.SetSeveral(SeveralRooms());
}

void CTIndoorDialog::ChooseModel(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= models_.size()) return;
  modelMarked_ = false;
  selectedModel_ = index;
}

void CTIndoorDialog::SetManual(bool checked) {
  manual_ = checked ? Manual::kChecked : Manual::kUnchecked;
  manualMarked_ = false;
  // Checking manual selection with nothing selected picks the first model, the same as FillModels
  // does.
  if (checked && selectedModel_ < 0 && !models_.empty()) selectedModel_ = 0;
}

double CTIndoorDialog::GetValue(Value value) const {
  return values_[Slot(value)];
}

void CTIndoorDialog::SetValue(Value value, double v) {
  values_[Slot(value)] = v;
  // A value the user sets is written to every placement, so it is no longer marked.
  marked_[Slot(value)] = false;
}

bool CTIndoorDialog::IsMarked(Value value) const {
  return marked_[Slot(value)];
}

bool CTIndoorDialog::IsVisible(Value value) const {
  // Condition type 1 shows dry and wet bulb, type 2 humidity and wet bulb, and any other type dry
  // bulb and humidity. The required capacities show only while manual selection is unchecked, so a
  // greyed flag hides them too. The heating dry bulb always shows.
  switch (value) {
    case Value::kCoolDryBulb:
      return conditionType_ != 2;
    case Value::kCoolHumidity:
      return conditionType_ != 1;
    case Value::kCoolWetBulb:
      return conditionType_ == 1 || conditionType_ == 2;
    case Value::kSensibleRequired:
    case Value::kTotalRequired:
    case Value::kHeatingRequired:
      return manual_ == Manual::kUnchecked;
    case Value::kHeatDryBulb:
      break;
  }
  return true;
}

std::string CTIndoorDialog::ModelLabel() const {
  Cls_QsIndPlacement* first = Current();
  // The label stays empty for a placement without a parent or without a model.
  if (!first || !first->GetParent()) return {};
  const CTDbObject* model = first->GetModel();
  return model ? model->Name() : std::string();
}

bool CTIndoorDialog::OptionsEnabled() const {
  // Edit-several mode always enables options. Checked manual selection needs a real model, not the
  // different-values entry. Unchecked needs a model label, and a greyed flag gives false.
  if (mode_ == Mode::kEditSeveral) return true;
  if (manual_ == Manual::kChecked) {
    return selectedModel_ >= 0 && models_[static_cast<std::size_t>(selectedModel_)].model;
  }
  return manual_ == Manual::kUnchecked && !ModelLabel().empty();
}

bool CTIndoorDialog::Refuse(Control control, Value value) {
  // Records which control, and which value, the window should focus. It returns false, so callers
  // can return it directly.
  focused_ = control;
  focusedValue_ = value;
  return false;
}

bool CTIndoorDialog::Validate() {
  // The checks run in this order: name (not in edit-several mode), family, model under manual
  // selection, the range rules, the wet bulb against the dry bulb, sensible against total for each
  // placement, and at least one requirement.
  focused_ = Control::kNone;
  Cls_QsIndPlacement* first = Current();
  if (!first) return false;
  if (mode_ != Mode::kEditSeveral) {
    const LTIndoorDialogCaptions captions;
    if (!first->ValidateName(name_, &captions)) return Refuse(Control::kName);
  }
  if (selectedFamily_ < 0) {
    TBaseMsg::ShowError(kMsgValueRequired, {UiText(TTextId::kSystem)});
    return Refuse(Control::kFamily);
  }
  const bool familyWithObject = families_[static_cast<std::size_t>(selectedFamily_)].family;
  // A greyed manual flag, or the different-values family, does not require a model.
  if (manual_ == Manual::kChecked && familyWithObject && selectedModel_ < 0) {
    TBaseMsg::ShowError(kMsgValueRequired, {UiText(TTextId::kFanCoil)});
    return Refuse(Control::kModel);
  }
  for (const LTValueRule& rule : kValueRules) {
    if (!IsVisible(rule.value)) continue;
    const double v = values_[Slot(rule.value)];
    // For example, a cooling dry bulb of 35 is above 32. It is refused as "DBT > " followed by 32
    // in the display unit, with that value focused.
    const bool low = v < rule.minimum;
    if (low || v > rule.maximum) {
      TBaseMsg::ShowError(kMsgOutOfRange,
                          {(rule.titleText ? UiText(*rule.titleText) : std::string(rule.title)) +
                           (low ? " < " : " > ") +
                           RangeBoundText(rule.dimension, low ? rule.minimum : rule.maximum)});
      return Refuse(Control::kValue, rule.value);
    }
    // The pair is checked only when the dry bulb is shown, that is under condition type 1. A
    // humidity of 0 for the pair is refused.
    if (rule.value == Value::kCoolWetBulb && IsVisible(Value::kCoolDryBulb)) {
      const TAir air;
      const double dry = values_[Slot(Value::kCoolDryBulb)];
      if (air.RelativeHumidityFromWetBulb(dry, v) == 0) {
        TBaseMsg::ShowError(kMsgInvalidDbWb,
                            {RangeBoundText(U_Temperature, dry), RangeBoundText(U_Temperature, v)});
        return Refuse(Control::kValue, Value::kCoolWetBulb);
      }
    }
  }
  // The sensible part of the cooling load cannot exceed the total, for every placement the
  // dialog writes (in edit-several mode a value left unchanged keeps each placement's own).
  if (manual_ == Manual::kUnchecked && IsVisible(Value::kSensibleRequired) &&
      IsVisible(Value::kTotalRequired)) {
    for (Cls_QsIndPlacement* placement : placements_) {
      // A marked value is read from each placement itself. With sensible marked and a total of 3
      // typed, a placement holding a sensible value of 3.5 is refused. A total of 0 skips the
      // check.
      const double sensible = marked_[Slot(Value::kSensibleRequired)]
                                  ? placement->GetCoolCapReqSensible()
                                  : values_[Slot(Value::kSensibleRequired)];
      const double total = marked_[Slot(Value::kTotalRequired)]
                               ? placement->GetCoolCapReqTotal()
                               : values_[Slot(Value::kTotalRequired)];
      if (total > 0 && sensible > total) {
        TBaseMsg::ShowError(
            kMsgValueAboveOther,
            {UiText(TTextId::kIndoorDialogSensibleRequired), RangeBoundText(U_Power, sensible),
             UiText(TTextId::kIndoorDialogTotalRequired), RangeBoundText(U_Power, total)});
        return Refuse(Control::kValue, Value::kSensibleRequired);
      }
    }
  }
  // With manual selection unchecked, at least one required capacity must be positive. This is read
  // from the dialog's values even when they are marked.
  if (manual_ == Manual::kUnchecked && values_[Slot(Value::kSensibleRequired)] <= 0 &&
      values_[Slot(Value::kTotalRequired)] <= 0 && values_[Slot(Value::kHeatingRequired)] <= 0) {
    TBaseMsg::ShowError(kMsgNoRequirement);
    return Refuse(Control::kValue, Value::kTotalRequired);
  }
  return true;
}

void CTIndoorDialog::Apply(Cls_QsIndPlacement& placement) {
  const TAir air;
  if (mode_ != Mode::kEditSeveral) placement.SetName(name_);
  // A greyed flag writes neither line, so each placement keeps its own manual flag.
  if (manual_ == Manual::kChecked) placement.SetManualSelect(true);
  if (manual_ == Manual::kUnchecked) placement.SetManualSelect(false);
  const LTFamilyItem* family =
      selectedFamily_ >= 0 ? &families_[static_cast<std::size_t>(selectedFamily_)] : nullptr;
  // The different-values family entry has no object and leaves each placement's family unchanged.
  if (family && family->family) placement.SetFamily(family->family->Short());
  const auto unmarked = [&](Value v) { return !marked_[Slot(v)]; };
  const double wetBulb = values_[Slot(Value::kCoolWetBulb)];
  switch (conditionType_) {
    case 1:
      if (unmarked(Value::kCoolDryBulb)) {
        placement.SetCoolIndoorTemp(values_[Slot(Value::kCoolDryBulb)]);
      }
      if (unmarked(Value::kCoolWetBulb)) {
        // The humidity is derived from the placement's temperature after the line above. With the
        // dry bulb marked, each placement's own temperature is used together with the dialog's wet
        // bulb.
        placement.SetCoolIndoorRH(
            air.RelativeHumidityFromWetBulb(placement.GetCoolIndoorTemp(), wetBulb));
      }
      break;
    case 2:
      if (unmarked(Value::kCoolHumidity)) {
        placement.SetCoolIndoorRH(values_[Slot(Value::kCoolHumidity)]);
      }
      if (unmarked(Value::kCoolWetBulb)) {
        // Under type 2 the dry bulb is derived from the wet bulb and the placement's humidity as
        // just written.
        placement.SetCoolIndoorTemp(air.DryBulbFromWetBulb(wetBulb, placement.GetCoolIndoorRH()));
      }
      break;
    default:
      if (unmarked(Value::kCoolDryBulb)) {
        placement.SetCoolIndoorTemp(values_[Slot(Value::kCoolDryBulb)]);
      }
      if (unmarked(Value::kCoolHumidity)) {
        placement.SetCoolIndoorRH(values_[Slot(Value::kCoolHumidity)]);
      }
      break;
  }
  if (unmarked(Value::kHeatDryBulb))
    placement.SetHeatIndoorTemp(values_[Slot(Value::kHeatDryBulb)]);
  // The required capacities are written only in automatic selection; manual selection leaves the
  // stored ones.
  if (manual_ == Manual::kUnchecked) {
    if (unmarked(Value::kSensibleRequired)) {
      placement.SetCoolCapReqSensible(values_[Slot(Value::kSensibleRequired)]);
    }
    if (unmarked(Value::kTotalRequired)) {
      placement.SetCoolCapReqTotal(values_[Slot(Value::kTotalRequired)]);
    }
    if (unmarked(Value::kHeatingRequired)) {
      placement.SetHeatCapReq(values_[Slot(Value::kHeatingRequired)]);
    }
  }
  placement.Post();
  // The model reference is stored at once, after the fields it depends on.
  if (placement.GetManualSelect() && selectedModel_ >= 0) {
    if (Cls_IndoorUnit* model = models_[static_cast<std::size_t>(selectedModel_)].model) {
      placement.SetModel(model);
    }
  }
  // Rooms are written last, after the placement was posted.
  rooms_.Write(placement);
}

bool CTIndoorDialog::ApplyAll() {
  focused_ = Control::kNone;
  // Validation runs on the first placement's values once, before any placement is written.
  if (!Validate()) return false;
  Cls_QsIndPlacement* first = Current();
  Apply(*first);
  // Only the first placement becomes the defaults, and the project takes them before the others
  // are written.
  first->StoreAsDefaults();
  project_.InitDefaults();
  for (std::size_t i = 1; i < placements_.size(); ++i) Apply(*placements_[i]);
  return true;
}

bool CTIndoorDialog::EditPlacementOptions(const TOptionDialog& dialog) {
  // Unless the dialog is read-only, everything is validated and written first. A refusal opens no
  // option dialog.
  if (!Current() || (!ReadOnly() && !ApplyAll())) return false;
  if (mode_ != Mode::kEditSeveral) return EditOptions(*Current(), dialog, ReadOnly());
  // In edit-several mode all catalogue indoor options that are not deleted, and all catalogue
  // models, are passed to edit the placements together.
  std::vector<Cls_DeviceOption*> options;
  for (const auto& object :
       CTDbObject::AllObjects(Cls_IndOption::kTableId, false, &project_.Factory())) {
    auto* option = dynamic_cast<Cls_DeviceOption*>(
        CTDbObject::CachedObject(Cls_IndOption::kTableId, object->RecordId(), &project_.Factory()));
    if (option && !option->IsDeleted()) options.push_back(option);
  }
  std::vector<CTDbObject*> models(catalogueModels_.begin(), catalogueModels_.end());
  std::vector<Cls_QsDevicePlacement*> placements(placements_.begin(), placements_.end());
  return EditOptionsOfMany(placements, options, models, dialog);
}

bool CTIndoorDialog::Accept() {
  if (ReadOnly()) return true;
  if (!ApplyAll()) return false;
  Cls_QsIndPlacement* first = Current();
  if (mode_ == Mode::kAdd) {
    // The accepted unit is recorded, and a new one from the creator becomes the current placement
    // under its own name. Family, values and manual flag carry over. If the creator gives none,
    // placements_ stays empty.
    added_.push_back(first);
    placements_.clear();
    if (Cls_QsIndPlacement* next = creator_ ? creator_() : nullptr) {
      placements_.push_back(next);
      name_ = next->Name();
    }
    // The next unit stands in a room of its own choosing.
    rooms_.ChooseNone();
  }
  return true;
}

void CTIndoorDialog::Close() {
  // Only add mode holds a created unit that was never accepted. Edit modes, or an empty list,
  // leave everything as it is.
  if (mode_ != Mode::kAdd || placements_.empty()) return;
  Cls_QsIndPlacement* last = placements_.front();
  placements_.clear();
  // The unit is taken out of the project's cache and deleted. owned holds the object until the
  // method returns.
  std::unique_ptr<Cls_QsDevicePlacement> owned = project_.RemoveFromPlacementCache(last);
  last->Delete();
}
