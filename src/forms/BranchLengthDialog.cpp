#include "forms/BranchLengthDialog.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "design/model/QsDevicePlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/piping/PipingLengths.h"
#include "design/plans/PlanMeasure.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/NumberText.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextTrim.h"

namespace {

// "$1 неверное положительное число".

// Lengths converted from another unit and back may miss the bound by the last bits of a double;
// a value this close to the bound is the bound.
constexpr double kBoundTolerance = 1e-9;

// One end of a pipe as the user knows it: the placement's full name, or for a joint its caption
// and the name of its chosen fitting.
std::string PipeEndText(Cls_QsPipingNode& node) {
  std::string text;
  if (Cls_QsDevicePlacement* placement = node.GetPlacement()) {
    placement->GetFullName(text);
    return text;
  }
  int charset = 0;
  if (node.GetCaptionMessage() != 0) TBaseMsg::GetText(node.GetCaptionMessage(), charset, text);
  if (auto* fitting = dynamic_cast<Cls_QsHJPipingNode*>(&node)) {
    const LTRecordRef ref = fitting->GetHeaderJointRef();
    CTDbObject* model = ref.recordId > 0
                            ? CTDbObject::CachedObject(ref.tableId, ref.recordId, &node.Factory())
                            : nullptr;
    if (model) text += " " + TrimText(model->Name());
  }
  return text;
}

// A bound as the refusal names it: with the unit's decimals, trailing zeros left out.
std::string LengthBoundText(double value, int decimals) {
  std::string text = TrimText(CTUnitData::FormatNumber(0, decimals, value));
  const std::size_t separator = text.find(UserDecimalSeparator());
  if (separator != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.size() == separator + 1) text.pop_back();
  }
  return text;
}

}  // namespace

CTBranchLengthDialog::CTBranchLengthDialog(Cls_QsPipingNode& node, double largestActualLength)
    : node_(node), largest_(largestActualLength) {
  length_.SetUnitId(U_Length);
  if (node_.GetBranchLength() > 0) {
    length_.SetValue(node_.GetBranchLength());
    text_ = length_.Text();
  }
  initialText_ = text_;
  // The ends are quoted: their names are not declined.
  if (Cls_QsPipingNode* upper = node_.GetParent()) {
    pipeText_ = UiText(TTextId::kBranchDialogPipeFromTo, {PipeEndText(*upper), PipeEndText(node_)});
  } else {
    pipeText_ = UiText(TTextId::kBranchDialogPipeTo, {PipeEndText(node_)});
  }
  if (ProjectHasFloors(node_.Factory())) {
    if (TypedPipeLength(node_) > 0) {
      sourceText_ = UiText(TTextId::kBranchLengthTyped);
    } else if (PipeEndsPlaced(node_)) {
      sourceText_ = UiText(TTextId::kBranchLengthFromPlan);
    }
  }
}

CTBranchLengthDialog::~CTBranchLengthDialog() = default;

std::string CTBranchLengthDialog::WindowCaption() {
  return UiText(TTextId::kBranchDialogCaption);
}

const std::string& CTBranchLengthDialog::LengthCaption() {
  return BranchLengthCaption();
}

bool CTBranchLengthDialog::Validate() {
  const std::string typed = TrimText(text_);
  if (typed.empty()) {
    TBaseMsg::ShowError(kMsgValueRequired, {LengthCaption()});
    return false;
  }
  // Text that is no number is refused as such: read as 0 it would be refused for a bound the
  // user never typed.
  const std::optional<double> displayed = TryParseValue(typed);
  if (!displayed || !std::isfinite(*displayed)) {
    TBaseMsg::ShowError(kMsgNotANumber, {LengthCaption() + " \"" + typed + "\""});
    return false;
  }
  const int unit = length_.DimId();
  const auto boundText = [&](double metres) {
    return LengthBoundText(CTUnitData::Convert(U_Length, 0, unit, metres),
                           CTUnitData::Decimals(U_Length, unit)) +
           " " + UnitName();
  };
  if (!(*displayed > 0)) {
    TBaseMsg::ShowError(kMsgOutOfRange, {LengthCaption() + " < " + boundText(0)});
    return false;
  }
  // Unchanged text keeps the stored length exactly (the text shows it rounded).
  double metres = text_ == initialText_ && node_.GetBranchLength() > 0
                      ? node_.GetBranchLength()
                      : CTUnitData::Convert(U_Length, unit, 0, *displayed);
  if (largest_ > 0) {
    if (metres > largest_ * (1 + kBoundTolerance)) {
      TBaseMsg::ShowError(kMsgOutOfRange, {LengthCaption() + " > " + boundText(largest_)});
      return false;
    }
    metres = std::min(metres, largest_);
  }
  accepted_ = metres;
  return CTBasicDialog::Validate();
}

bool CTBranchLengthDialog::Accept() {
  if (ReadOnly()) return true;
  if (!Validate()) return false;
  node_.SetBranchLength(accepted_);
  node_.Post();
  // In a building laid out on floors a length typed by hand wins over the measured one: it is
  // kept with the pipe's route, so that measuring again leaves it.
  if (ProjectHasFloors(node_.Factory())) SetTypedPipeLength(node_, accepted_);
  return true;
}
