/*
 * Holds the outdoor system dialog's state apart from its window: name, series, family, combination
 * ratio, high-ratio limit, four dimensioned design values, level, the locked switch, a snapshot of
 * the system's connection tree and the list of unconnected units. Most value changes call
 * TrialSelection, which writes the dialog's values into the system under an LTOutdoorValuesBackup,
 * lets CheckSystem choose a model, reads the results and tree while those values are in place, and
 * then restores the system's own values while keeping the chosen model. Tree edits change the
 * project directly, each under a backup, and are followed by a trial. Open fills everything and
 * sets opened_ last, and Accept validates and writes for good.
 */
#include "forms/OutdoorDialog.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/SystemPiping.h"
#include "design/selection/SystemCapacity.h"
#include "design/selection/SystemSelection.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/PipingTables.h"
#include "commands/PlacementKinds.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/ValueFormat.h"
#include "forms/PlacementDialogTexts.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/NaturalOrder.h"
#include "i18n/NumberText.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextCase.h"
#include "i18n/TextTrim.h"
#include "i18n/Units.h"

namespace {

// The design-value ranges OK accepts, in base units.
constexpr double kOutdoorCoolTempMin = -20;
constexpr double kOutdoorCoolTempMax = 60;
constexpr double kOutdoorHeatTempMin = -20;
constexpr double kOutdoorHeatTempMax = 30;

using TOutdoorControl = CTOutdoorDialog::Control;

int OutdoorRoundedInt(double value) {
  // std::lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
  return static_cast<int>(std::lround(value));
}

// The system's own values, kept while the dialog's values are written into it for a trial (or
// while the tree is edited) and put back when the backup ends; references are not put back, so
// the model the trial chose remains.
class LTOutdoorValuesBackup {
 public:
  // The copy is a separate placement built with the system's own factory, holding the values to
  // restore.
  explicit LTOutdoorValuesBackup(Cls_QsOutPlacement& system)
      : system_(system), copy_(std::make_unique<Cls_QsOutPlacement>(0, &system.Factory())) {
    copy_->CopyValuesFrom(system_, 1, true);
  }
  // The values come back whenever the scope ends, also when an exception leaves it, so a trial
  // never leaves dialog values in the system.
  ~LTOutdoorValuesBackup() { system_.CopyValuesFrom(*copy_, 1, false); }
  // A copied backup would restore the system twice, so copying is forbidden.
  LTOutdoorValuesBackup(const LTOutdoorValuesBackup&) = delete;
  LTOutdoorValuesBackup& operator=(const LTOutdoorValuesBackup&) = delete;

 private:
  Cls_QsOutPlacement& system_;
  std::unique_ptr<Cls_QsOutPlacement> copy_;
};

// Builds the tree top down by recursion, one node per placement with its display text and both
// images; nodes keep raw placement pointers that stay valid only until the project changes.
LTProjectTreeNode OutdoorDialogNode(Cls_QsDevicePlacement& placement) {
  LTProjectTreeNode node;
  node.placement = &placement;
  int charset = 0;
  placement.GetDisplayText(charset, node.text);
  node.image = Cls_QsProject::GetPlacementImageIndex(placement);
  node.stateImage = Cls_QsProject::GetPlacementStateImage(placement);
  for (Cls_QsDevicePlacement* child : placement.Children()) {
    node.children.push_back(OutdoorDialogNode(*child));
  }
  return node;
}

bool OutdoorTreeHolds(const LTProjectTreeNode& node, const Cls_QsDevicePlacement* placement) {
  // A depth-first search; RebuildTree and SelectNode use it to check that a pointer still belongs
  // to the current tree.
  if (node.placement == placement) return true;
  return std::any_of(
      node.children.begin(), node.children.end(),
      [&](const LTProjectTreeNode& child) { return OutdoorTreeHolds(child, placement); });
}

std::size_t OutdoorTreeNodeCount(const LTProjectTreeNode& node) {
  // The root counts, so a system with one connected child gives 2, which is the least
  // HighRatioPossible accepts.
  std::size_t count = node.placement ? 1 : 0;
  for (const LTProjectTreeNode& child : node.children) count += OutdoorTreeNodeCount(child);
  return count;
}

// A typed number as the fields take it; the caret follows the filter as in the value controls.
void OutdoorFilterTyped(const std::string& typed, int& caret, std::string& text) {
  const std::string filtered = FilterTyping(typed);
  // The caret moves back by the number of dropped characters wherever they stood, never below 0:
  // if three characters were typed and two are kept, a caret at 3 ends at 2.
  const int dropped = static_cast<int>(typed.size()) - static_cast<int>(filtered.size());
  if (dropped > 0) caret = std::max(0, caret - dropped);
  // The caret never points past the end of the kept text.
  caret = std::min(caret, static_cast<int>(filtered.size()));
  text = filtered;
}

U_RepUnit OutdoorDimensionOf(CTOutdoorDialog::DimField field) {
  using F = CTOutdoorDialog::DimField;
  // Only the two outdoor temperatures are temperatures; the piping length and the first-branch
  // distance are lengths.
  return field == F::kCoolOutdoorTemp || field == F::kHeatOutdoorTemp ? U_Temperature : U_Length;
}

TOutdoorControl OutdoorControlOf(CTOutdoorDialog::DimField field) {
  using F = CTOutdoorDialog::DimField;
  // Maps each design field to its control, so typing and leaving obey the same enabled state as
  // the control.
  switch (field) {
    case F::kCoolOutdoorTemp:
      return TOutdoorControl::Txt_CoolOutdoorTemp;
    case F::kHeatOutdoorTemp:
      return TOutdoorControl::Txt_HeatOutdoorTemp;
    case F::kPipingLength:
      return TOutdoorControl::Txt_PipingLength;
    case F::kDistBranchToIndoors:
      break;
  }
  return TOutdoorControl::Txt_DistBranchToIndoors;
}

double OutdoorLevelMetres(CTOutdoorDialog::Level level) {
  // The value written as the height difference: higher gives 10, lower -10, the same level 0. Open
  // reads it back only by its sign.
  switch (level) {
    case CTOutdoorDialog::Level::kOutdoorHigher:
      return 10;
    case CTOutdoorDialog::Level::kOutdoorLower:
      return -10;
    case CTOutdoorDialog::Level::kSameLevel:
      break;
  }
  return 0;
}

}  // namespace

// Builds the combination ratio list in steps of 10, adding the minimum and maximum themselves when
// they are not multiples of 10. For example, 45 and 125 give 45, 50, 60, ..., 120, 125, while 50
// and 130 give 50, 60, ..., 130. With both bounds equal and not a multiple of 10, the value is
// listed once.
std::vector<int> CombinationRatioItems(int minimum, int maximum) {
  std::vector<int> items;
  if (minimum % 10 != 0) items.push_back(minimum);
  // The first multiple of 10 at or above the minimum (the minimum is at least 10).
  for (int r = (minimum + 9) / 10 * 10; r <= maximum; r += 10) items.push_back(r);
  if (maximum % 10 != 0 && maximum > minimum) items.push_back(maximum);
  return items;
}

CTOutdoorDialog::CTOutdoorDialog(Cls_QsProject& project, const LTOutdoorUnitList& outdoorUnits,
                                 Cls_QsOutPlacement& system, bool readOnly)
    : CTBasicDialog(readOnly), project_(project), system_(system), outdoorUnits_(outdoorUnits) {
  // Open fills all the controls from the system before the window can show anything.
  Open();
}

CTOutdoorDialog::~CTOutdoorDialog() = default;

std::string CTOutdoorDialog::WindowCaption() const {
  return Caption(UiText(TTextId::kOutdoorDialogCaption));
}

CTOutdoorDialog::LTControlText CTOutdoorDialog::ControlText(Control control) {
  using enum TTextId;
  // Builds a caption with an optional hint; an empty hint string means the control has none.
  const auto text = [](TTextId caption, std::optional<TTextId> hint) {
    return LTControlText{UiText(caption), hint ? UiText(*hint) : std::string()};
  };
  switch (control) {
    case Control::Txt_Name:
      return text(kName, kOutdoorDialogNameHint);
    case Control::Cmb_Series:
      return text(kSeries, kOutdoorDialogSeriesHint);
    case Control::Cmb_Family:
      return text(kSystem, kOutdoorDialogFamilyHint);
    case Control::Cmb_CombPerc:
      return text(kOutdoorDialogCombination, kOutdoorDialogCombinationHint);
    case Control::Chb_AllowHighCombPerc:
      return text(kOutdoorDialogHighRatio, kOutdoorDialogHighRatioHint);
    case Control::Txt_MaxCombination:
      return text(kOutdoorDialogMaximum, kOutdoorDialogMaximumHint);
    case Control::Txt_CoolOutdoorTemp:
      return text(kCooling, kOutdoorDialogCoolTempHint);
    case Control::Txt_HeatOutdoorTemp:
      return text(kHeating, kOutdoorDialogHeatTempHint);
    case Control::Txt_PipingLength:
      return text(kOutdoorDialogPipingLength, kLongestPipingExplanation);
    case Control::Txt_DistBranchToIndoors:
      return text(kOutdoorDialogFirstBranch, kOutdoorDialogFirstBranchHint);
    case Control::Rbn_LayoutOutdoorHigher:
      return text(kOutdoorDialogHigher, std::nullopt);
    case Control::Rbn_LayoutSameLevel:
      return text(kOutdoorDialogSameLevel, std::nullopt);
    case Control::Rbn_LayoutOutdoorLower:
      return text(kOutdoorDialogLower, std::nullopt);
    case Control::Chb_Locked:
      return text(kOutdoorDialogManualPiping, kOutdoorDialogManualPipingHint);
    case Control::Tvw_System:
      return text(kOutdoorDialogTree, std::nullopt);
    case Control::Lbx_AvailIU:
      return text(kOutdoorDialogAvailable, kOutdoorDialogAvailableHint);
    case Control::Cmb_NbConnections:
      return text(kOutdoorDialogConnections, std::nullopt);
    case Control::Btn_AddHeader:
      return text(kOutdoorDialogAddHeader, std::nullopt);
    case Control::Btn_AddBS:
      return text(kOutdoorDialogAddBox, std::nullopt);
    case Control::Btn_Del:
      return text(kOutdoorDialogDelete, std::nullopt);
    case Control::Btn_SelOptions:
      return text(kSelectOptions, std::nullopt);
    case Control::Lbl_AvaHeat:
      return text(kOutdoorDialogDefrostNote, std::nullopt);
    // These two have no caption of their own and get empty texts.
    case Control::kNone:
    case Control::Txt_Error:
      break;
  }
  return {};
}

std::string CTOutdoorDialog::LabelCaption(Label label) {
  switch (label) {
    case Label::kOutdoorTempGroup:
      return UiText(TTextId::kOutdoorDialogOutdoorTemp);
    case Label::kLevelGroup:
      return UiText(TTextId::kOutdoorDialogLevel);
    case Label::kCapacityGroup:
      return UiText(TTextId::kOutdoorDialogCapacity);
    case Label::kHeatingNote:
      return UiText(TTextId::kOutdoorDialogDefrostNote);
    // Both actual-value labels share one caption.
    case Label::kCapIndexActual:
    case Label::kCombPercActual:
      return UiText(TTextId::kOutdoorDialogActual);
    case Label::kCapIndexMax:
      return UiText(TTextId::kOutdoorDialogModelMaximum);
    case Label::kPowerSupply:
      break;
  }
  // kPowerSupply is the only case left after the switch.
  return UiText(TTextId::kPowerSupplyShort);
}

std::vector<std::string> CTOutdoorDialog::ExplanationLines() {
  return {UiText(TTextId::kOutdoorDialogExplanation1), UiText(TTextId::kOutdoorDialogExplanation2)};
}

// -- Opening ----------------------------------------------------------------------------------

void CTOutdoorDialog::Open() {
  // The bounds every system shares: the high-ratio limit's range and the length bounds.
  double lowestMax = 0;
  // Starting at 100 keeps the upper limit of the high ratio from falling below 100.
  double highestIncrease = 100;
  bool any = false;
  // The lower limit is the smallest rounded high-ratio maximum among the outdoor units, the upper
  // limit the largest ratio any compatible indoor unit raises to, and the length bounds the
  // largest over all units. For example, units with 130 and 150 and an indoor unit raising to 200
  // give limits 130 and 200.
  for (Cls_OutdoorUnit* unit : outdoorUnits_) {
    const double highest = std::round(unit->GetMaxCombinationRatio(true));
    lowestMax = any ? std::min(lowestMax, highest) : highest;
    any = true;
    for (Cls_IndoorUnit* indoor : unit->GetCompatibleIndoorUnits()) {
      highestIncrease = std::max(highestIncrease, std::round(indoor->ConnRatioIncreasedTo()));
    }
    pipingBound_ = std::max(pipingBound_, unit->MaxLength());
    firstBranchBound_ = std::max(firstBranchBound_, unit->MaxFirstBranchToIndoor());
  }
  // Without any outdoor unit, both limits default to 100.
  lMin_ = any ? OutdoorRoundedInt(lowestMax) : 100;
  lMax_ = OutdoorRoundedInt(highestIncrease);

  // The system's stored name changes only in Accept; until then name_ holds what is typed.
  name_ = system_.Name();
  series_ = project_.GetSeriesNames();
  // A stable natural sort keeps equal names in the order the project gave them.
  std::stable_sort(series_.begin(), series_.end(), NaturalLess);
  const std::string series = system_.GetSeries();
  // The stored series is matched without regard to case; without a match the selection stays as it
  // was and OK later asks for a series.
  for (std::size_t i = 0; i < series_.size(); ++i) {
    if (EqualNoCase(series_[i], series)) {
      selectedSeries_ = static_cast<int>(i);
      break;
    }
  }
  maxText_ = std::to_string(OutdoorRoundedInt(system_.GetHighCombinationLimit()));
  highTicked_ = system_.GetAllowHighCombPerc();
  // FillFamilies goes on to FillCombinations, but its trial does nothing yet because opened_ is
  // still false.
  FillFamilies();

  const DimField fields[] = {DimField::kCoolOutdoorTemp, DimField::kHeatOutdoorTemp,
                             DimField::kPipingLength, DimField::kDistBranchToIndoors};
  const double stored[] = {system_.GetCoolOutdoorTemp(), system_.GetHeatOutdoorTemp(),
                           system_.GetPipingLength(), system_.GetDistBranchToIndoors()};
  // Each field gets its unit and stored value before its change handler is attached, so filling it
  // never starts a trial.
  for (int i = 0; i < 4; ++i) {
    CTDimValue& value = Dim(fields[i]);
    value.SetUnitId(OutdoorDimensionOf(fields[i]));
    value.SetValue(stored[i]);
    value.onChange = [this] { TrialSelection(); };
    // The display notice is passed on to the window only when it has set a handler.
    value.onDisplay = [this] {
      if (onDisplay) onDisplay();
    };
  }
  // The height difference is rounded before its sign is taken, so 0.4 shows as the same level and
  // -3 as lower.
  const int level = OutdoorRoundedInt(system_.GetPipingHeightDiff());
  level_ = level == 0  ? Level::kSameLevel
           : level < 0 ? Level::kOutdoorLower
                       : Level::kOutdoorHigher;
  locked_ = system_.GetLocked();
  RebuildAvailable();

  // The header connection counts offered are the distinct counts above 2 among all header joints,
  // in the order the objects come.
  for (const auto& object :
       CTDbObject::AllObjects(Cls_HeaderJoint::kTableId, false, &project_.Factory())) {
    auto* header = dynamic_cast<Cls_HeaderJoint*>(object.get());
    if (!header) continue;
    const int connections = header->Connections();
    if (connections > 2 && std::find(connectionChoices_.begin(), connectionChoices_.end(),
                                     connections) == connectionChoices_.end()) {
      connectionChoices_.push_back(connections);
    }
  }
  // The first count is preselected; without any, AddHeader stays refused.
  if (!connectionChoices_.empty()) selectedConnections_ = 0;
  // opened_ comes after every field is filled, so the first trials see complete values; the first
  // display shows the system as stored, without a trial.
  opened_ = true;
  ShowResults();
  UpdateControlStates();
}

void CTOutdoorDialog::FillFamilies() {
  // The family code is read before the list is cleared, since FamilyCode reads it from the list.
  const int remembered = FamilyCode();
  const std::string series =
      selectedSeries_ >= 0 ? series_[static_cast<std::size_t>(selectedSeries_)] : std::string();
  families_.clear();
  selectedFamily_ = -1;
  // Families are offered in the order 1, 0, 2; with no series chosen all three are offered,
  // otherwise only those with at least one outdoor unit of that series, compared without regard to
  // case.
  for (const int code : {1, 0, 2}) {
    const bool offered =
        series.empty() ||
        std::any_of(outdoorUnits_.begin(), outdoorUnits_.end(), [&](Cls_OutdoorUnit* unit) {
          return unit->Family() == code && EqualNoCase(unit->Series(), series);
        });
    if (!offered) continue;
    families_.push_back({code, Cls_QsOutPlacement::FamilyName(code)});
    if (code == remembered) selectedFamily_ = static_cast<int>(families_.size()) - 1;
  }
  // A remembered family that is no longer offered gives way to the first one offered.
  if (selectedFamily_ < 0 && !families_.empty()) selectedFamily_ = 0;
  FillCombinations();
}

// Rebuilds the ratio list and the high-ratio switch for the outdoor units of the chosen series and
// family.
void CTOutdoorDialog::FillCombinations() {
  const std::string series =
      selectedSeries_ >= 0 ? series_[static_cast<std::size_t>(selectedSeries_)] : std::string();
  const int family = FamilyCode();
  // Both bounds start at 100, so the list always includes 100 even when no unit matches.
  double minimum = 100;
  double maximum = 100;
  bool high = false;
  for (Cls_OutdoorUnit* unit : outdoorUnits_) {
    if (unit->Family() != family || !EqualNoCase(unit->Series(), series)) continue;
    minimum = std::min(minimum, std::round(unit->MinConnRatio()));
    maximum = std::max(maximum, std::round(unit->GetMaxCombinationRatio(true)));
    high = high || unit->SupportsHighCombPerc();
  }
  // The lower bound is never below 10, the value CombinationRatioItems relies on.
  const int low = std::max(OutdoorRoundedInt(minimum), 10);
  const int top = OutdoorRoundedInt(maximum);
  // A ratio that parses to 0, as a blank field may, takes the stored ratio instead.
  int current = OutdoorRoundedInt(ParseValue(combinationText_));
  if (current == 0) current = OutdoorRoundedInt(system_.GetSelCombination());
  combinationItems_ = CombinationRatioItems(low, top);
  // The ratio is clamped into the new range and so is never blank here: with units from 50 to 130
  // a typed 150 becomes 130.
  combinationText_ = std::to_string(std::clamp(current, low, top));
  highVisible_ = high;
  // The limit is clamped again, and the trial and control states run with the new family.
  ClampMaxCombination();
  TrialSelection();
  UpdateControlStates();
}

// -- Name, series, family, combination ----------------------------------------------------------

void CTOutdoorDialog::SetName(const std::string& name) {
  // A disabled name field, as in read-only mode, ignores typing.
  if (!Enabled(Control::Txt_Name)) return;
  name_ = name;
  // The tree's root follows the name as it is typed.
  RebuildTree();
}

void CTOutdoorDialog::ChooseSeries(int index) {
  // Indexes outside the list are ignored.
  if (!Enabled(Control::Cmb_Series) || index < 0 ||
      static_cast<std::size_t>(index) >= series_.size()) {
    return;
  }
  selectedSeries_ = index;
  // A new series can change the offered families and, through them, the ratio list, the trial and
  // the control states.
  FillFamilies();
}

void CTOutdoorDialog::ChooseFamily(int index) {
  if (!Enabled(Control::Cmb_Family) || index < 0 ||
      static_cast<std::size_t>(index) >= families_.size()) {
    return;
  }
  selectedFamily_ = index;
  // A new family changes the ratio range and whether the high ratio is offered.
  FillCombinations();
}

int CTOutdoorDialog::FamilyCode() const {
  // With no family chosen, the system's stored family stands in.
  if (selectedFamily_ >= 0) return families_[static_cast<std::size_t>(selectedFamily_)].code;
  return system_.GetFamily();
}

int CTOutdoorDialog::SelectedCombination() const {
  // The match is on text, so "080" or "80.0" gives -1 even though 80 is listed.
  const std::string text = TrimText(combinationText_);
  for (std::size_t i = 0; i < combinationItems_.size(); ++i) {
    if (std::to_string(combinationItems_[i]) == text) return static_cast<int>(i);
  }
  return -1;
}

void CTOutdoorDialog::TypeCombination(const std::string& typed, int& caret) {
  if (!Enabled(Control::Cmb_CombPerc)) return;
  // The trial runs on every keystroke with the filtered text; clamping waits until the field is
  // left.
  OutdoorFilterTyped(typed, caret, combinationText_);
  TrialSelection();
}

void CTOutdoorDialog::PickCombination(int index) {
  if (!Enabled(Control::Cmb_CombPerc) || index < 0 ||
      static_cast<std::size_t>(index) >= combinationItems_.size()) {
    return;
  }
  // Picking from the list writes the item's text exactly, so SelectedCombination finds it again.
  combinationText_ = std::to_string(combinationItems_[static_cast<std::size_t>(index)]);
  TrialSelection();
}

void CTOutdoorDialog::LeaveCombination() {
  if (!Enabled(Control::Cmb_CombPerc)) return;
  // Leaving the field clamps it, and the trial reruns with the clamped value.
  ClampCombination();
  TrialSelection();
}

void CTOutdoorDialog::ClampCombination() {
  // A blank field stays blank: OK then asks for the ratio instead of putting in a value the
  // user never gave.
  if (TrimText(combinationText_).empty() || combinationItems_.empty()) return;
  const double typed = ParseValue(combinationText_);
  const int rounded = OutdoorRoundedInt(typed);
  // A fraction is rounded in the text itself: 47.6 becomes 48.
  if (static_cast<double>(rounded) != typed) combinationText_ = std::to_string(rounded);
  // Only the range is enforced, not the 10-steps: with items 50 to 130, 48 becomes 50, 200 becomes
  // 130 and 55 stays 55.
  if (rounded < combinationItems_.front()) {
    combinationText_ = std::to_string(combinationItems_.front());
  } else if (rounded > combinationItems_.back()) {
    combinationText_ = std::to_string(combinationItems_.back());
  }
}

bool CTOutdoorDialog::SetHighRatioTicked(bool ticked) {
  // Returns false when the switch is disabled, so the window can undo the tick.
  if (!Enabled(Control::Chb_AllowHighCombPerc)) return false;
  highTicked_ = ticked;
  TrialSelection();
  // The trial may choose another model, which changes whether the high ratio is possible.
  UpdateControlStates();
  return true;
}

void CTOutdoorDialog::TypeMaxCombination(const std::string& typed, int& caret) {
  if (!Enabled(Control::Txt_MaxCombination)) return;
  OutdoorFilterTyped(typed, caret, maxText_);
  TrialSelection();
}

void CTOutdoorDialog::LeaveMaxCombination() {
  if (!Enabled(Control::Txt_MaxCombination)) return;
  ClampMaxCombination();
  TrialSelection();
}

void CTOutdoorDialog::ClampMaxCombination() {
  const int value =
      std::clamp(OutdoorRoundedInt(ParseValue(maxText_)), lMin_, std::max(lMin_, lMax_));
  const std::string text = std::to_string(value);
  // The text is replaced only when its number changes, leaving an equal typed value as it is.
  if (text != TrimText(maxText_)) maxText_ = text;
}

// -- Design values --------------------------------------------------------------------------------

const CTDimValue& CTOutdoorDialog::DimValue(DimField field) const {
  // The values_ array follows the order of the DimField enum.
  return values_[static_cast<int>(field)];
}

void CTOutdoorDialog::TypeValue(DimField field, const std::string& typed, int& caret) {
  // A disabled field ignores typing.
  if (Enabled(OutdoorControlOf(field))) Dim(field).Type(typed, caret);
}

void CTOutdoorDialog::LeaveValue(DimField field) {
  // Setting the value raises the control's change notice, which runs the trial.
  if (Enabled(OutdoorControlOf(field))) Dim(field).Leave();
}

void CTOutdoorDialog::SetLevel(Level level) {
  // The three level buttons share the enabled state of the same-level button.
  if (!Enabled(Control::Rbn_LayoutSameLevel)) return;
  level_ = level;
  TrialSelection();
}

bool CTOutdoorDialog::SetLocked(bool ticked) {
  // Returns the state the switch ends in, so the window can show it again after a refusal or a
  // disabled click.
  if (!Enabled(Control::Chb_Locked) || ticked == locked_) return locked_;
  // The question is asked only when leaving the stored state: after unticking a stored lock,
  // ticking again needs no answer.
  if (ticked != system_.GetLocked()) {
    const int question = ticked ? kMsgOutdoorDialogLockPiping : kMsgOutdoorDialogUnlockPiping;
    if (TBaseMsg::Ask(question, kBtnYes | kBtnNo) != kAnsYes) return locked_;
  }
  locked_ = ticked;
  // The switch decides how the selection takes the piping lengths.
  TrialSelection();
  UpdateControlStates();
  return locked_;
}

// -- Control states -------------------------------------------------------------------------------

bool CTOutdoorDialog::Visible(Control control) const {
  switch (control) {
    case Control::Chb_AllowHighCombPerc:
      // The limit field shows only while the high ratio is offered and ticked.
      return highVisible_;
    case Control::Txt_MaxCombination:
      return highVisible_ && highTicked_;
    case Control::Txt_HeatOutdoorTemp:
    case Control::Lbl_AvaHeat:
      // Family code 2 hides the heating temperature and the note under it, and then neither is
      // written nor checked.
      return FamilyCode() != 2;
    case Control::Txt_PipingLength:
    case Control::Txt_DistBranchToIndoors:
      // With the piping locked, both piping lengths are hidden; Accept then leaves them unwritten.
      return !locked_;
    case Control::Btn_AddBS:
      // The box button shows only for family code 0 and never while no family is chosen.
      return selectedFamily_ >= 0 && families_[static_cast<std::size_t>(selectedFamily_)].code == 0;
    case Control::Txt_Error:
      return errorVisible_;
    default:
      break;
  }
  return true;
}

bool CTOutdoorDialog::TreeEditable() const {
  return !ReadOnly() && !locked_;
}

bool CTOutdoorDialog::Enabled(Control control) const {
  switch (control) {
    case Control::Btn_SelOptions:
      // The options button depends only on a model having been chosen, even when read-only;
      // EditOptions is then told the dialog is read-only.
      return !model_.empty();
    case Control::Chb_AllowHighCombPerc:
    case Control::Txt_MaxCombination:
      return !ReadOnly() && highEnabled_;
    case Control::Tvw_System:
    case Control::Lbx_AvailIU:
    case Control::Cmb_NbConnections:
      return TreeEditable();
    case Control::Btn_AddHeader:
      // A header goes under the system, or under a box; with nothing selected it goes under the
      // system.
      return TreeEditable() && (!selected_ || selected_ == &system_ || IsBoxPlacement(selected_));
    case Control::Btn_AddBS:
      // A box goes under the system or under a header.
      return TreeEditable() &&
             (!selected_ || selected_ == &system_ || IsHeaderPlacement(selected_));
    case Control::Btn_Del:
      // Only boxes and headers can be deleted here; units leave by dragging.
      return TreeEditable() && (IsBoxPlacement(selected_) || IsHeaderPlacement(selected_));
    case Control::kNone:
    case Control::Txt_Error:
    case Control::Lbl_AvaHeat:
      return true;
    default:
      break;
  }
  return !ReadOnly();
}

void CTOutdoorDialog::UpdateControlStates() {
  // The cached flag is refreshed after anything that can change the model or the tree.
  highEnabled_ = HighRatioPossible();
}

bool CTOutdoorDialog::HighRatioPossible() const {
  // A tree with nothing below the system rules the high ratio out.
  if (OutdoorTreeNodeCount(tree_) < 2) return false;
  auto* model = dynamic_cast<Cls_OutdoorUnit*>(system_.GetModel());
  if (!model || !model->SupportsHighCombPerc()) return false;
  const std::vector<Cls_IndoorUnit*>& compatible = model->GetCompatibleIndoorUnits();
  // A unit whose series allows no more than 100 % with this model rules a high ratio out.
  const auto limitsTo100 = [&](Cls_QsDevicePlacement* p) {
    auto* unit = dynamic_cast<Cls_QsIndPlacement*>(p);
    if (!unit) return false;
    const std::string family = unit->GetFamily();
    const std::string series = unit->GetSeries();
    return std::any_of(compatible.begin(), compatible.end(), [&](Cls_IndoorUnit* indoor) {
      // Family and series are compared without regard to case against the compatible catalogue
      // units.
      return EqualNoCase(indoor->Family(), family) && EqualNoCase(indoor->Series(), series) &&
             indoor->ConnRatioIncreasedTo() <= 100;
    });
  };
  // Looks at the system's direct children and at the children of each box.
  for (Cls_QsDevicePlacement* child : system_.Children()) {
    if (limitsTo100(child)) return false;
    if (!IsBoxPlacement(child)) continue;
    for (Cls_QsDevicePlacement* below : child->Children()) {
      if (limitsTo100(below)) return false;
    }
  }
  return true;
}

// -- Trial selection and results --------------------------------------------------------------

void CTOutdoorDialog::TrialSelection() {
  // Does nothing before Open finishes.
  if (!opened_) return;
  // The backup lasts to the end of the function, so ShowResults still reads the trial values,
  // including the family, ratio and design values, before they are restored.
  const LTOutdoorValuesBackup backup(system_);
  WriteTrialValues();
  // The selection writes its model and its checks into the system; the backup keeps the model.
  CheckSystem(system_, outdoorUnits_, nullptr);
  ShowResults();
}

void CTOutdoorDialog::WriteTrialValues() {
  // Nothing is chosen means the stored series or family stays for the trial.
  if (selectedSeries_ >= 0) system_.SetSeries(series_[static_cast<std::size_t>(selectedSeries_)]);
  if (selectedFamily_ >= 0) {
    system_.SetFamily(families_[static_cast<std::size_t>(selectedFamily_)].code);
  }
  // A blank ratio leaves the stored ratio in place for the trial.
  if (!TrimText(combinationText_).empty()) {
    system_.SetSelCombination(OutdoorRoundedInt(ParseValue(combinationText_)));
  }
  system_.SetAllowHighCombPerc(highTicked_);
  system_.SetHighCombinationLimit(OutdoorRoundedInt(ParseValue(maxText_)));
  system_.SetCoolOutdoorTemp(DimValue(DimField::kCoolOutdoorTemp).Value());
  // The hidden heating temperature keeps its stored value.
  if (Visible(Control::Txt_HeatOutdoorTemp)) {
    system_.SetHeatOutdoorTemp(DimValue(DimField::kHeatOutdoorTemp).Value());
  }
  // The lengths are written even while hidden, unlike in Accept; the backup takes them back
  // afterwards.
  system_.SetPipingLength(DimValue(DimField::kPipingLength).Value());
  system_.SetDistBranchToIndoors(DimValue(DimField::kDistBranchToIndoors).Value());
  system_.SetPipingHeightDiff(OutdoorLevelMetres(level_));
  system_.SetLocked(locked_);
}

void CTOutdoorDialog::ShowResults() {
  RebuildTree();
  // Shows the capacity index sum, the ratio of it to the model's index at 100, and the model's
  // maximum index.
  const double sum = system_.GetCapacityIndexSum(true);
  capIndexActual_ = FormatGeneralNumber(sum);
  auto* model = dynamic_cast<Cls_OutdoorUnit*>(system_.GetModel());
  if (model) {
    model_ = model->Name();
    const double c100 = model->GetCapacityIndexAt(100);
    // For example, a sum of 260 against 200 at 100 shows 130%; an index of 0 leaves the ratio
    // blank.
    combPercActual_ =
        c100 == 0 ? std::string() : std::to_string(std::lround(sum * 100 / c100)) + "%";
    const double maximum = GetMaxCombination(system_);
    capIndexMax_ = FormatGeneralNumber(c100 * maximum / 100);
    const double selected = system_.GetSelCombination();
    // With 200 at 100, a maximum of 130 and a chosen ratio of 100, the maximum reads 260 and the
    // chosen ratio 200 in brackets, each formatted.
    if (selected < maximum) capIndexMax_ += " (" + FormatGeneralNumber(c100 * selected / 100) + ")";
    powerSupply_ = model->GetSupplyText();
  } else {
    model_.clear();
    combPercActual_.clear();
    capIndexMax_.clear();
    powerSupply_.clear();
  }
  // The capacities as the family on screen gives them.
  const int family = system_.GetFamily();
  // The available capacity is taken with the family shown on screen, which may differ from the
  // system's, and the system's family is put back at the end.
  system_.SetFamily(FamilyCode());
  availableCooling_ = Cls_QsProject::FormatPower(
      true, GetAvailableCapacity(system_, model, true, system_.GetCoolOutdoorRH(),
                                 DimValue(DimField::kCoolOutdoorTemp).Value()));
  availableHeating_.clear();
  // Heating capacity is shown only when the heating note is visible, that is, for families other
  // than code 2.
  if (Visible(Control::Lbl_AvaHeat)) {
    availableHeating_ = Cls_QsProject::FormatPower(
        true, GetAvailableCapacity(system_, model, false, system_.GetHeatOutdoorRH(),
                                   DimValue(DimField::kHeatOutdoorTemp).Value()));
  }
  system_.SetFamily(family);
}

// Gives texts as wide as each result field may show: every catalogue name or supply text, or
// numbers made of eights.
std::vector<std::string> CTOutdoorDialog::ResultSamples(Result result) const {
  std::vector<std::string> samples;
  const std::string large = FormatGeneralNumber(8888.8);
  switch (result) {
    case Result::kModel:
      for (Cls_OutdoorUnit* unit : outdoorUnits_) samples.push_back(unit->Name());
      break;
    case Result::kPowerSupply:
      for (Cls_OutdoorUnit* unit : outdoorUnits_) samples.push_back(unit->GetSupplyText());
      break;
    case Result::kCapIndexActual:
      samples.push_back(large);
      break;
    case Result::kCapIndexMax:
      samples.push_back(large + " (" + large + ")");
      break;
    case Result::kCombPercActual:
      samples.push_back("888%");
      break;
    case Result::kAvailableCapacity:
      samples.push_back(Cls_QsProject::FormatPower(true, 888.88));
      break;
  }
  return samples;
}

void CTOutdoorDialog::RebuildTree() {
  // The tree is rebuilt from the system as it is now, after every trial or edit.
  tree_ = OutdoorDialogNode(system_);
  // The system is stored under its name only on OK; the root shows the name being typed.
  const std::string stored = system_.Name();
  // When the root text begins with the stored name, that part is replaced by the typed name:
  // stored "A" with text "A [x]" and typed "B" gives "B [x]".
  if (name_ != stored && tree_.text.starts_with(stored)) {
    tree_.text = name_ + tree_.text.substr(stored.size());
  }
  // A selection no longer in the tree is dropped together with its error text.
  if (selected_ && !OutdoorTreeHolds(tree_, selected_)) {
    selected_ = nullptr;
    errorVisible_ = false;
  }
  RefreshErrorText();
}

void CTOutdoorDialog::RefreshErrorText() {
  // With the lengths entered by hand the tree is locked: the system's reason shows by itself.
  if (locked_ && system_.HasError()) {
    systemReason_ = true;
    errorVisible_ = true;
    errorText_ = system_.GetErrorText();
    return;
  }
  // systemReason_ marks an error that came from the system, so it is hidden once the lock or the
  // error is gone.
  if (systemReason_) errorVisible_ = false;
  systemReason_ = false;
  // The text shown follows the selected node after every trial: a mended error goes.
  if (!errorVisible_) return;
  if (selected_ && (selected_->HasError() || selected_->HasWarning())) {
    errorText_ = selected_->GetErrorText();
  } else {
    errorVisible_ = false;
    errorText_.clear();
  }
}

void CTOutdoorDialog::RebuildAvailable() {
  // The list comes from the project each time, so units connected elsewhere drop out.
  available_ = UnconnectedRows(project_);
}

// -- The connection tree ----------------------------------------------------------------------

void CTOutdoorDialog::SelectNode(Cls_QsDevicePlacement* placement) {
  // A placement outside the tree is ignored; null clears the selection.
  if (placement && !OutdoorTreeHolds(tree_, placement)) return;
  selected_ = placement;
  // The error text shows for an error and also for a warning.
  errorVisible_ = placement && (placement->HasError() || placement->HasWarning());
  errorText_ = errorVisible_ ? placement->GetErrorText() : std::string();
}

void CTOutdoorDialog::ChooseConnections(int index) {
  // Indexes outside the list are ignored.
  if (!Enabled(Control::Cmb_NbConnections) || index < 0 ||
      static_cast<std::size_t>(index) >= connectionChoices_.size()) {
    return;
  }
  selectedConnections_ = index;
}

Cls_QsDevicePlacement* CTOutdoorDialog::EditParent() const {
  // New boxes and headers go under the selected node, or under the system when none is selected.
  return selected_ ? selected_ : &system_;
}

bool CTOutdoorDialog::InSystem(const Cls_QsDevicePlacement* placement) const {
  // Walks up the parents; a placement of another system, or one not connected, never reaches this
  // system.
  for (const Cls_QsDevicePlacement* p = placement; p; p = p->GetParent()) {
    if (p == &system_) return true;
  }
  return false;
}

bool CTOutdoorDialog::AddBSBox() {
  if (!Visible(Control::Btn_AddBS) || !Enabled(Control::Btn_AddBS)) return false;
  Cls_QsDevicePlacement* parent = EditParent();
  // A header with as many children as outlets refuses another: 4 outlets and 4 children give 4 <
  // 5.
  if (IsHeaderPlacement(parent) &&
      HeaderOutlets(*parent) < static_cast<int>(parent->Children().size()) + 1) {
    TBaseMsg::ShowError(kMsgHeaderFull, {std::to_string(HeaderOutlets(*parent))});
    return false;
  }
  {
    // The project edit runs under a backup, and the trial that follows writes the dialog's values
    // again.
    const LTOutdoorValuesBackup backup(system_);
    AddBSBoxPlacement(project_, system_, *parent, nullptr);
  }
  TrialSelection();
  // The parent is selected again after the trial, so the new box shows under it.
  selected_ = parent;
  // The project changed, so the unconnected list is taken from it again.
  RebuildAvailable();
  UpdateControlStates();
  return true;
}

bool CTOutdoorDialog::AddHeader() {
  // A header needs a connection count chosen from the list.
  if (!Enabled(Control::Btn_AddHeader) || selectedConnections_ < 0) return false;
  Cls_QsDevicePlacement* parent = EditParent();
  {
    const LTOutdoorValuesBackup backup(system_);
    AddHeaderPlacement(project_, system_, *parent, nullptr,
                       connectionChoices_[static_cast<std::size_t>(selectedConnections_)]);
  }
  TrialSelection();
  selected_ = parent;
  RebuildAvailable();
  UpdateControlStates();
  return true;
}

bool CTOutdoorDialog::DeleteSelected() {
  if (!Enabled(Control::Btn_Del)) return false;
  Cls_QsDevicePlacement* doomed = selected_;
  bool deleted = false;
  {
    const LTOutdoorValuesBackup backup(system_);
    // DeletePlacementNode may refuse, and then nothing else changes.
    deleted = DeletePlacementNode(project_, *doomed);
  }
  if (!deleted) return false;
  // The selection pointed at the removed node, so it is cleared before the trial rebuilds the
  // tree.
  selected_ = nullptr;
  errorVisible_ = false;
  TrialSelection();
  RebuildAvailable();
  UpdateControlStates();
  return true;
}

bool CTOutdoorDialog::MayDrop(DragSource source, const std::vector<Cls_QsIndPlacement*>& units,
                              const Cls_QsDevicePlacement* target) const {
  // The target must be a box, header or the system itself within this system, and the tree must be
  // editable.
  if (!TreeEditable() || !target || units.empty() || IsUnitPlacement(target) || !InSystem(target)) {
    return false;
  }
  if (source == DragSource::kTree) {
    // From the tree only one unit moves at a time, it must be in this system, and it must not
    // already hang under the target.
    const Cls_QsIndPlacement* unit = units.front();
    return units.size() == 1 && unit && unit->GetParent() != target && InSystem(unit);
  }
  // From the list every unit must still be on the available list.
  return std::all_of(units.begin(), units.end(), [&](const Cls_QsIndPlacement* unit) {
    return std::any_of(available_.begin(), available_.end(),
                       [&](const LTUnconnectedRow& row) { return row.placement == unit; });
  });
}

bool CTOutdoorDialog::Drop(DragSource source, const std::vector<Cls_QsIndPlacement*>& units,
                           Cls_QsDevicePlacement* target) {
  if (!MayDrop(source, units, target)) return false;
  // UnitsMayGoOnto may still refuse the units for that target.
  if (!UnitsMayGoOnto(units, *target)) return false;
  if (source == DragSource::kTree) {
    // A unit moved within the tree is first disconnected from its old parent.
    Disconnect(*units.front());
    ConnectPlacement(system_, units.front(), target, nullptr);
  } else {
    // In the list's order, whatever order the window names them in.
    std::vector<LTUnconnectedRow> remaining;
    // Units are connected in the list's order and removed from available_ in place, keeping the
    // other rows' order.
    for (const LTUnconnectedRow& row : available_) {
      auto* unit = static_cast<Cls_QsIndPlacement*>(row.placement);
      if (std::find(units.begin(), units.end(), unit) == units.end()) {
        remaining.push_back(row);
        continue;
      }
      ConnectPlacement(system_, unit, target, nullptr);
    }
    available_ = std::move(remaining);
  }
  TrialSelection();
  UpdateControlStates();
  return true;
}

bool CTOutdoorDialog::DropOnAvailableList(Cls_QsIndPlacement& unit) {
  // Only a unit connected within this system can be dropped back.
  if (!TreeEditable() || !unit.GetParent() || !InSystem(&unit)) return false;
  Disconnect(unit);
  int charset = 0;
  std::string caption;
  unit.GetDisplayText(charset, caption);
  // The unit is added at the end of the list with its current text and image, not sorted in.
  available_.push_back({&unit, caption, Cls_QsProject::GetPlacementImageIndex(unit)});
  TrialSelection();
  UpdateControlStates();
  return true;
}

// -- Closing ----------------------------------------------------------------------------------

bool CTOutdoorDialog::Refuse(Control control) {
  // Records which control gets the focus and returns false, so a caller may end with return
  // Refuse(...).
  focused_ = control;
  return false;
}

bool CTOutdoorDialog::RangeRefused(Control control, U_RepUnit dimension, double minimum,
                                   double maximum, double value) {
  // Both bounds are inclusive: with 60 as the cooling maximum, 60 passes and 60.1 is refused.
  const bool low = value < minimum;
  if (!low && !(value > maximum)) return false;
  // The message names the control, the side crossed and the bound in the field's unit.
  TBaseMsg::ShowError(kMsgOutOfRange, {ControlText(control).caption + (low ? " < " : " > ") +
                                       RangeBoundText(dimension, low ? minimum : maximum)});
  focused_ = control;
  return true;
}

bool CTOutdoorDialog::Validate() {
  // The focus is cleared first, so a passing check leaves none behind from an earlier refusal.
  focused_ = Control::kNone;
  if (!CTBasicDialog::Validate()) return false;
  // The ratio is clamped and the trial run first, so the checks and the results see the values OK
  // will write.
  ClampCombination();
  TrialSelection();
  const CTPlacementNameCaptions captions;
  // The checks run in screen order and stop at the first refusal, which gets the focus.
  if (!system_.ValidateName(name_, &captions)) return Refuse(Control::Txt_Name);
  if (selectedSeries_ < 0) {
    TBaseMsg::ShowError(kMsgValueRequired, {ControlText(Control::Cmb_Series).caption});
    return Refuse(Control::Cmb_Series);
  }
  if (selectedFamily_ < 0) {
    TBaseMsg::ShowError(kMsgValueRequired, {ControlText(Control::Cmb_Family).caption});
    return Refuse(Control::Cmb_Family);
  }
  if (TrimText(combinationText_).empty()) {
    TBaseMsg::ShowError(kMsgValueRequired, {ControlText(Control::Cmb_CombPerc).caption});
    return Refuse(Control::Cmb_CombPerc);
  }
  if (RangeRefused(Control::Txt_CoolOutdoorTemp, U_Temperature, kOutdoorCoolTempMin,
                   kOutdoorCoolTempMax, DimValue(DimField::kCoolOutdoorTemp).Value())) {
    return false;
  }
  if (Visible(Control::Txt_HeatOutdoorTemp) &&
      RangeRefused(Control::Txt_HeatOutdoorTemp, U_Temperature, kOutdoorHeatTempMin,
                   kOutdoorHeatTempMax, DimValue(DimField::kHeatOutdoorTemp).Value())) {
    return false;
  }
  // Hidden fields are not checked: with the piping locked both lengths are skipped.
  const double piping = DimValue(DimField::kPipingLength).Value();
  if (Visible(Control::Txt_PipingLength) &&
      RangeRefused(Control::Txt_PipingLength, U_Length, 0, pipingBound_, piping)) {
    return false;
  }
  if (Visible(Control::Txt_DistBranchToIndoors)) {
    const double distance = DimValue(DimField::kDistBranchToIndoors).Value();
    if (RangeRefused(Control::Txt_DistBranchToIndoors, U_Length, 0, firstBranchBound_, distance)) {
      return false;
    }
    // The first branch may not be farther than the whole piping: 60 against 50 is refused on the
    // first-branch field.
    if (distance > piping) {
      TBaseMsg::ShowError(kMsgOutOfRange, {ControlText(Control::Txt_DistBranchToIndoors).caption +
                                           " > " + ControlText(Control::Txt_PipingLength).caption});
      return Refuse(Control::Txt_DistBranchToIndoors);
    }
  }
  // The limit is checked against the limits as they stand, and only while its field is visible.
  if (Visible(Control::Txt_MaxCombination) &&
      RangeRefused(Control::Txt_MaxCombination, U_None, lMin_, lMax_,
                   OutdoorRoundedInt(ParseValue(maxText_)))) {
    return false;
  }
  return true;
}

bool CTOutdoorDialog::Accept() {
  // Read-only closes without writing anything.
  if (ReadOnly()) return true;
  // After Validate, the series, family and ratio are known to be set.
  if (!Validate()) return false;
  system_.SetName(name_);
  system_.SetSeries(series_[static_cast<std::size_t>(selectedSeries_)]);
  system_.SetFamily(families_[static_cast<std::size_t>(selectedFamily_)].code);
  system_.SetSelCombination(OutdoorRoundedInt(ParseValue(combinationText_)));
  system_.SetAllowHighCombPerc(highTicked_);
  system_.SetHighCombinationLimit(OutdoorRoundedInt(ParseValue(maxText_)));
  system_.SetCoolOutdoorTemp(DimValue(DimField::kCoolOutdoorTemp).Value());
  if (Visible(Control::Txt_HeatOutdoorTemp)) {
    system_.SetHeatOutdoorTemp(DimValue(DimField::kHeatOutdoorTemp).Value());
  }
  // Hidden lengths keep their stored values.
  if (Visible(Control::Txt_PipingLength)) {
    system_.SetPipingLength(DimValue(DimField::kPipingLength).Value());
  }
  if (Visible(Control::Txt_DistBranchToIndoors)) {
    system_.SetDistBranchToIndoors(DimValue(DimField::kDistBranchToIndoors).Value());
  }
  system_.SetPipingHeightDiff(OutdoorLevelMetres(level_));
  system_.SetLocked(locked_);
  // Post, StoreAsDefaults and the project's InitDefaults run in that order, after every value is
  // written.
  system_.Post();
  system_.StoreAsDefaults();
  project_.InitDefaults();
  return true;
}

bool CTOutdoorDialog::EditPlacementOptions(const TOptionDialog& dialog) {
  // Without a chosen model there are no options to edit.
  if (!Enabled(Control::Btn_SelOptions)) return false;
  // The options of the system itself are edited, read-only when the dialog is.
  return EditOptions(system_, dialog, ReadOnly());
}
