#pragma once

#include <string>

#include "i18n/Units.h"
#include "objectstore/DbObject.h"

// Texts the placement dialogs share (CP1251).

// The list entry that stands for values that differ among the placements being edited together:
// "--- различные значения ---".
std::string DifferentValuesItemText();
// A control's hint while it is marked as differing: the hint followed by " (first value '...')"
// naming the first placement's value.
std::string MarkedHint(const std::string& hint, const std::string& firstValue);
// The explanation shown when several placements are edited together.
std::string DifferentValuesExplanation();

// A range bound (in the base unit) as the range message 5011 writes it: in the display unit,
// directly followed by the unit's name ("89.6°F"); a bare number in general notation for values
// without dimension.
std::string RangeBoundText(U_RepUnit dimension, double bound);

// The caption of the name field ("Название") for the name check's messages.
class CTPlacementNameCaptions : public CTFormCaptions {
 public:
  bool LabelCaption(const std::string& label, std::string& caption) const override;
  bool ControlHint(const std::string&, std::string&) const override { return false; }
};
