#pragma once

#include <string>
#include <vector>

#include "design/model/PlacementOptions.h"
#include "forms/RoomChoice.h"
#include "i18n/BasicDialog.h"

class Cls_AEX;
class Cls_QsAEXPlacement;
class Cls_QsProject;

// The dialog of heat-reclaim ventilation units without its window: the name, the model chosen
// from the catalogue's ventilation units, what is marked, and the validation and writing of the
// placements. The desktop program's dialog binds its controls to it. Three modes: editing one
// unit, adding units one after the other (each made by the project's AddAEXPlacement), and
// editing several units at once.
class CTVentilationDialog : public CTBasicDialog {
 public:
  enum class Mode { kEditOne, kAdd, kEditSeveral };
  // The controls a refusal may point the user at.
  enum class Control { kNone, kName, kModel };

  // An entry of the model list; a null model is the different-values entry.
  struct LTModelItem {
    Cls_AEX* model;
    std::string text;
  };

  // Editing one unit (read-only when asked).
  CTVentilationDialog(Cls_QsProject& project, Cls_QsAEXPlacement& placement, bool readOnly);
  // Adding units to the project.
  explicit CTVentilationDialog(Cls_QsProject& project);
  // Editing several units.
  CTVentilationDialog(Cls_QsProject& project, std::vector<Cls_QsAEXPlacement*> placements);
  ~CTVentilationDialog() override;

  Mode GetMode() const { return mode_; }
  // The unit the dialog shows (the first of several; the one being added).
  Cls_QsAEXPlacement* Current() const { return placements_.empty() ? nullptr : placements_[0]; }
  // "Edit AEX Device Selection", with the read-only suffix.
  std::string WindowCaption() const;
  // In add mode the OK button's caption and hint ("&Добавить", "Add a AEX device") and the
  // Cancel button's caption ("&Закрыть"); empty for the usual ones.
  std::string OkCaption() const;
  std::string OkHint() const;
  std::string CancelCaption() const;

  // -- What the controls show
  // -----------------------------------------------------------------------
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  bool NameVisible() const { return mode_ != Mode::kEditSeveral; }
  // Edit-several mode shows the explanation of the marking in the name's place.
  bool ExplanationVisible() const { return mode_ == Mode::kEditSeveral; }
  static std::string ExplanationText();
  const std::vector<LTModelItem>& Models() const { return models_; }
  int SelectedModel() const { return selectedModel_; }
  void ChooseModel(int index);
  // Edit-several mode: the model differs among the units and the user has not chosen since; it
  // is not written.
  bool IsModelMarked() const { return modelMarked_; }
  // The model list's hint ("AEX device model"), naming the first unit's model while marked.
  std::string ModelHint() const;
  bool OptionsEnabled() const;

  // -- Actions
  // -----------------------------------------------------------------------------------------
  // OK: validates and writes; false (with the message shown and FocusedControl set) keeps the
  // dialog open. In add mode it adds the unit and makes the next.
  // The room the unit stands in; hidden when the project has no rooms.
  CTRoomChoice& Rooms() { return rooms_; }
  const CTRoomChoice& Rooms() const { return rooms_; }

  bool Accept();
  // The options button: validates and writes first, then lets the option dialog edit the
  // options of the unit, or of all units at once in edit-several mode. Returns whether options
  // were changed.
  bool EditPlacementOptions(const TOptionDialog& dialog);
  // Closing: in add mode the last unit, never added, is deleted.
  void Close();
  Control FocusedControl() const { return focused_; }
  // The units added so far (add mode).
  const std::vector<Cls_QsAEXPlacement*>& Added() const { return added_; }

  bool Validate() override;

 private:
  void Open();
  bool ApplyAll();
  void Apply(Cls_QsAEXPlacement& placement);
  bool Refuse(Control control);

  Cls_QsProject& project_;
  Mode mode_;
  std::vector<Cls_QsAEXPlacement*> placements_;
  std::vector<Cls_QsAEXPlacement*> added_;
  std::string name_;
  std::vector<LTModelItem> models_;
  int selectedModel_ = -1;
  bool modelMarked_ = false;
  std::string markedText_;
  Control focused_ = Control::kNone;
  CTRoomChoice rooms_;
};
