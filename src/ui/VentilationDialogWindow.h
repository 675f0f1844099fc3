#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "forms/VentilationDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TRoomChoiceButton;

// The ventilation unit dialog window over the dialog's logic: the name, the model and the
// options button; in edit-several mode the explanation of the marking in the name's place.
class TDlgQsAEXPlacement : public QDialog {
 public:
  TDlgQsAEXPlacement(std::unique_ptr<CTVentilationDialog> logic, QWidget* parent = nullptr);
  ~TDlgQsAEXPlacement() override;

  CTVentilationDialog& Logic() { return *logic_; }
  // Told of every unit the add mode has added.
  std::function<void(Cls_QsAEXPlacement&)> onAdded;
  // The OK (or add) action, as the button does it.
  void Ok();
  // Focuses the control the last refusal points at.
  void FocusRefusal();

 protected:
  void done(int result) override;

 private:
  void FillModels();
  void ShowMarking();

  std::unique_ptr<CTVentilationDialog> logic_;
  QLineEdit* name_ = nullptr;
  QComboBox* model_ = nullptr;
  QLabel* modelLabel_ = nullptr;
  TRoomChoiceButton* rooms_ = nullptr;
  QPushButton* options_ = nullptr;
};
