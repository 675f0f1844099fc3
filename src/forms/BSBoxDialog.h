#pragma once

#include <string>

#include "design/model/PlacementOptions.h"
#include "i18n/BasicDialog.h"

class Cls_QsBSBPlacement;
class Cls_QsProject;

// The BS box dialog without its window: the box's name, what the box is (its series, the model
// the system's check selected, that model's largest capacity index and the index the box serves
// now), its options, and the validation and writing of the name. The model is never chosen here:
// every check of the system selects it anew, so the dialog only shows it.
class CTBSBoxDialog : public CTBasicDialog {
 public:
  // The controls a refusal may point the user at.
  enum class Control { kNone, kName };

  CTBSBoxDialog(Cls_QsProject& project, Cls_QsBSBPlacement& box, bool readOnly);
  ~CTBSBoxDialog() override;

  Cls_QsBSBPlacement& Box() const { return box_; }
  // "Редактировать выбранный BS-блок", with the read-only suffix.
  std::string WindowCaption() const;
  // How units are connected to a box by dragging them in the outdoor dialog. The window shows
  // neither the system tree nor the list of units it speaks of, so it does not show the text.
  static std::string ExplanationText();
  bool ExplanationVisible() const { return false; }

  // -- What the controls show
  // -----------------------------------------------------------------------
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  bool NameVisible() const { return true; }
  // A read-only dialog shows the name without letting it be changed.
  bool NameEnabled() const { return !ReadOnly(); }
  // The box's series (its Fld_Series as stored).
  const std::string& SeriesText() const { return series_; }
  // The selected model's name and its largest capacity index; both empty without model.
  const std::string& ModelText() const { return model_; }
  const std::string& MaxIndexText() const { return maxIndex_; }
  // The capacity index the box serves (what counts towards the combination ratio).
  const std::string& ActualIndexText() const { return actualIndex_; }
  // The options belong to the model: without one there is nothing to choose from.
  bool OptionsEnabled() const { return !model_.empty(); }

  // -- Actions
  // -----------------------------------------------------------------------------------------
  // OK: unless read-only validates the name and writes it, stores the box's values as the
  // defaults of new boxes and lets the project take them; false (with the message shown and
  // FocusedControl set) keeps the dialog open. A read-only dialog writes nothing.
  bool Accept();
  // The options button: unless read-only validates and writes first (as OK does), then lets the
  // option dialog edit the box's options, read-only when the dialog is. Returns whether options
  // were changed.
  bool EditPlacementOptions(const TOptionDialog& dialog);
  Control FocusedControl() const { return focused_; }

  bool Validate() override;

 private:
  bool Apply();

  Cls_QsProject& project_;
  Cls_QsBSBPlacement& box_;
  std::string name_;
  std::string series_;
  std::string model_;
  std::string maxIndex_;
  std::string actualIndex_;
  Control focused_ = Control::kNone;
};
