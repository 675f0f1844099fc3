#pragma once

#include <QDialog>
#include <memory>

#include "forms/RoomDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

// The window of the room dialog over its logic: the room's name, area, height or volume,
// lowest underground floor, occupancy category and group, and the units in it as a list to tick.
class TDlgQsRoom : public QDialog {
 public:
  TDlgQsRoom(std::unique_ptr<CTRoomDialog> logic, QWidget* parent = nullptr);
  ~TDlgQsRoom() override;

  CTRoomDialog& Logic() { return *logic_; }
  QLineEdit& NameEdit() { return *name_; }
  QLineEdit& AreaEdit() { return *area_; }
  QLineEdit& HeightEdit() { return *height_; }
  QLineEdit& VolumeEdit() { return *volume_; }
  QListWidget& Units() { return *units_; }
  // The OK action, as the button does it: a refusal keeps the dialog open with the control it
  // names focused.
  void Ok();

 private:
  void ReadControls();
  void ShowVolume();
  // The release height of the unit selected in the list (enabled when it is ticked).
  void ShowReleaseHeight();

  std::unique_ptr<CTRoomDialog> logic_;
  QLineEdit* name_ = nullptr;
  QLineEdit* area_ = nullptr;
  QLineEdit* height_ = nullptr;
  QLineEdit* volume_ = nullptr;
  QLineEdit* opening_ = nullptr;
  QLabel* volumeHint_ = nullptr;
  QCheckBox* underground_ = nullptr;
  QCheckBox* exits_ = nullptr;
  QComboBox* occupancy_ = nullptr;
  QComboBox* group_ = nullptr;
  QListWidget* units_ = nullptr;
  QLineEdit* releaseHeight_ = nullptr;
};
