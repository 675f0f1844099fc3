#pragma once

#include <string>
#include <vector>

#include "forms/RoomChoice.h"
#include "i18n/BasicDialog.h"

class Cls_DeviceOption;
class Cls_QsHXB415Placement;
class Cls_QsProject;

// The dialog of devices connected through an interface adapter, without its window: the name
// and the adapter option board chosen from the catalogue's interface adapters, what is marked,
// and the validation and writing of the placements. The desktop program's dialog binds its
// controls to it. Three modes: editing one device, adding devices one after the other (each made
// by the project's AddAdapterPlacement), and editing several devices at once.
class CTAdapterDialog : public CTBasicDialog {
 public:
  enum class Mode { kEditOne, kAdd, kEditSeveral };
  // The controls a refusal may point the user at.
  enum class Control { kNone, kName, kAdapter };

  struct LTAdapterItem {
    Cls_DeviceOption* adapter;
    std::string text;
  };

  // Editing one device (read-only when asked).
  CTAdapterDialog(Cls_QsProject& project, Cls_QsHXB415Placement& placement, bool readOnly);
  // Adding devices to the project.
  explicit CTAdapterDialog(Cls_QsProject& project);
  // Editing several devices.
  CTAdapterDialog(Cls_QsProject& project, std::vector<Cls_QsHXB415Placement*> placements);
  ~CTAdapterDialog() override;

  Mode GetMode() const { return mode_; }
  // The device the dialog shows (the first of several; the one being added).
  Cls_QsHXB415Placement* Current() const { return placements_.empty() ? nullptr : placements_[0]; }
  // "Edit Other Device Selection", with the read-only suffix.
  std::string WindowCaption() const;
  // In add mode the OK button's caption and hint ("&Добавить", "Add a device") and the Cancel
  // button's caption ("&Закрыть"); empty for the usual ones.
  std::string OkCaption() const;
  std::string OkHint() const;
  std::string CancelCaption() const;
  // The caption of the adapter list's label, "HXB 415 option board".
  static std::string AdapterLabel();

  // -- What the controls show
  // -----------------------------------------------------------------------
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  bool NameVisible() const { return mode_ != Mode::kEditSeveral; }
  // Edit-several mode shows the explanation of the marking in the name's place.
  bool ExplanationVisible() const { return mode_ == Mode::kEditSeveral; }
  static std::string ExplanationText();
  // Every interface adapter of the catalogue (deleted ones too), in catalogue order.
  const std::vector<LTAdapterItem>& Adapters() const { return adapters_; }
  int SelectedAdapter() const { return selectedAdapter_; }
  void ChooseAdapter(int index);
  // Edit-several mode: the adapter differs among the devices and the user has not chosen since;
  // it is not written.
  bool IsAdapterMarked() const { return adapterMarked_; }
  // The list's hint while marked (naming the first device's adapter); empty otherwise.
  std::string AdapterHint() const;

  // -- Actions
  // -----------------------------------------------------------------------------------------
  // OK: validates and writes; false (with the message shown and FocusedControl set) keeps the
  // dialog open. In add mode it adds the device and makes the next.
  // The room the unit stands in; hidden when the project has no rooms.
  CTRoomChoice& Rooms() { return rooms_; }
  const CTRoomChoice& Rooms() const { return rooms_; }

  bool Accept();
  // Closing: in add mode the last device, never added, is deleted.
  void Close();
  Control FocusedControl() const { return focused_; }
  // The devices added so far (add mode).
  const std::vector<Cls_QsHXB415Placement*>& Added() const { return added_; }

  bool Validate() override;

 private:
  void Open();
  void SelectAdapterOf(Cls_QsHXB415Placement& placement);
  void Apply(Cls_QsHXB415Placement& placement);
  bool Refuse(Control control);

  Cls_QsProject& project_;
  Mode mode_;
  std::vector<Cls_QsHXB415Placement*> placements_;
  std::vector<Cls_QsHXB415Placement*> added_;
  std::string name_;
  std::vector<LTAdapterItem> adapters_;
  int selectedAdapter_ = -1;
  bool adapterMarked_ = false;
  std::string markedText_;
  Control focused_ = Control::kNone;
  CTRoomChoice rooms_;
};
