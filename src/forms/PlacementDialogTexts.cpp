/*
 * Builds the texts the placement dialogs share from the message catalogue and the program's text
 * table, and formats a range bound either as a general number or, for a dimension, in its current
 * display unit followed by the unit's name.
 */
#include "forms/PlacementDialogTexts.h"

#include "design/model/ValueFormat.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/ProgramTexts.h"

std::string DifferentValuesItemText() {
  int charset = 0;
  std::string text;
  TBaseMsg::GetText(kMsgDifferentValuesItem, charset, text);
  return "--- " + text + " ---";
}

std::string MarkedHint(const std::string& hint, const std::string& firstValue) {
  return hint + TBaseMsg::GetText(kMsgFirstValueHint, {firstValue});
}

std::string DifferentValuesExplanation() {
  return UiText(TTextId::kDifferentValuesExplanation);
}

bool CTPlacementNameCaptions::LabelCaption(const std::string& label, std::string& caption) const {
  // Any other label returns false and leaves caption untouched.
  if (label != "Lbl_Name") return false;
  caption = UiText(TTextId::kName);
  return true;
}

std::string RangeBoundText(U_RepUnit dimension, double bound) {
  if (dimension == U_None) return FormatGeneralNumber(bound);
  return CTUnitData::FormatValue(dimension, 1, bound) + CTUnitData::CurrentUnitName(dimension);
}
