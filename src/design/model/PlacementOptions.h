#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "objectstore/RecordRef.h"

class CTBaseFactory;
class CTDbObject;
class Cls_DeviceOption;
class Cls_QsDevicePlacement;

// What the option dialog works on: the options that may be chosen, those that must stay chosen
// and the choice (at the start, and after the dialog the final one). The options are catalogue
// objects the dialog does not own; an option may be chosen more than once.
struct LTOptionChoice {
  std::vector<Cls_DeviceOption*> allowed;
  std::vector<Cls_DeviceOption*> standard;
  std::vector<Cls_DeviceOption*> chosen;
  // Whether an option may be chosen once only (one placement) or several times (several).
  bool unique = false;
  bool readOnly = false;
  // A message whose text replaces the dialog's caption; -1 keeps the dialog's own.
  int captionMessage = -1;
};

// The option dialog: shows the choice and, when the user confirms it, leaves the final choice in
// chosen and returns true.
using TOptionDialog = std::function<bool(LTOptionChoice& choice)>;

// The catalogue's cached option for a reference; null when it names no option.
Cls_DeviceOption* CatalogueOption(const LTRecordRef& ref, CTBaseFactory* factory);

// An option as a placement's material: the catalogue option and the pieces one placement takes.
struct LTOrderedOption {
  Cls_DeviceOption* option = nullptr;
  int quantity = 1;
};

// The options that go with a placement as they are ordered: its used options that the model
// offers (in stored order, an option used twice twice), then every standard offer of the model
// that none of them is (in offer order), so that an option that always comes with the model is
// ordered whether or not it was ever stored. Each takes its offer's Fld_NrRequired pieces (1 when
// that is not above 0). Without a model the used options are taken as stored, one piece each.
// Reads only: the placement's used options are not changed.
std::vector<LTOrderedOption> OrderedOptions(Cls_QsDevicePlacement& placement);

// The choice for editing the options of several placements at once. Every placement's model
// must be among the models given, else error 10077 names the first without one. The allowed
// options are those every distinct model offers (taken from the options given, in the order of
// the first model's offers), the standard ones those standard for every model, and the chosen
// ones the first placement's reconciled options that are allowed. An empty offer shows error
// 10076; otherwise question 10092 asks whether to go on, and the answer No ends the edit.
// Nothing (no message) for an empty list of placements.
std::optional<LTOptionChoice> PrepareOptionsOfMany(
    const std::vector<Cls_QsDevicePlacement*>& placements,
    const std::vector<Cls_DeviceOption*>& options, const std::vector<CTDbObject*>& models);

// Edits the options of one placement: the model's offers are allowed, its standard offers must
// stay chosen, the choice starts from the placement's reconciled options. On confirmation
// (unless read-only) unchanged options keep their records, removed ones are deleted and new ones
// inserted. A placement without model opens nothing. Returns whether the options were changed.
bool EditOptions(Cls_QsDevicePlacement& placement, const TOptionDialog& dialog, bool readOnly);

// Prepares the choice, lets the dialog edit it and, when it is confirmed, gives every placement
// the chosen options. Returns whether the options were changed.
bool EditOptionsOfMany(const std::vector<Cls_QsDevicePlacement*>& placements,
                       const std::vector<Cls_DeviceOption*>& options,
                       const std::vector<CTDbObject*>& models, const TOptionDialog& dialog);
