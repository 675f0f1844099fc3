/*
 * Edits a box placement. The constructor copies the name, series, model name, the model's maximum
 * capacity index and the current capacity sum for display. Apply validates the name, writes it and
 * stores the box as the project's defaults; Accept and option editing both go through it.
 */
#include "forms/BSBoxDialog.h"

#include "catalogue/Devices.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/ValueFormat.h"
#include "forms/PlacementDialogTexts.h"
#include "i18n/ProgramTexts.h"

CTBSBoxDialog::CTBSBoxDialog(Cls_QsProject& project, Cls_QsBSBPlacement& box, bool readOnly)
    : CTBasicDialog(readOnly), project_(project), box_(box) {
  name_ = box_.Name();
  series_ = box_.GetSeries();
  // The model name and maximum index are filled only when the model is a Cls_BSBox; otherwise they
  // stay empty.
  if (auto* model = dynamic_cast<Cls_BSBox*>(box_.GetModel())) {
    int charset = 0;
    box_.GetModelName(charset, model_);
    maxIndex_ = FormatGeneralNumber(model->MaxCapIndex());
  }
  actualIndex_ = FormatGeneralNumber(box_.GetCapacityIndexSum(true));
}

CTBSBoxDialog::~CTBSBoxDialog() = default;

std::string CTBSBoxDialog::WindowCaption() const {
  return Caption(UiText(TTextId::kBoxDialogCaption));
}

std::string CTBSBoxDialog::ExplanationText() {
  return UiText(TTextId::kBoxDialogExplanation);
}

bool CTBSBoxDialog::Validate() {
  focused_ = Control::kNone;
  if (!CTBasicDialog::Validate()) return false;
  const CTPlacementNameCaptions captions;
  if (!box_.ValidateName(name_, &captions)) {
    focused_ = Control::kName;
    return false;
  }
  return true;
}

bool CTBSBoxDialog::Apply() {
  if (ReadOnly()) return true;
  if (!Validate()) return false;
  box_.SetName(name_);
  box_.Post();
  box_.StoreAsDefaults();
  project_.InitDefaults();
  return true;
}

bool CTBSBoxDialog::Accept() {
  return Apply();
}

bool CTBSBoxDialog::EditPlacementOptions(const TOptionDialog& dialog) {
  // Pending edits are written first; disabled options or a refused name stop before the option
  // dialog opens.
  if (!OptionsEnabled() || !Apply()) return false;
  return EditOptions(box_, dialog, ReadOnly());
}
