#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "forms/AdapterDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TRoomChoiceButton;

// The dialog window of devices connected through an interface adapter, over the dialog's logic:
// the name and the adapter option board; in edit-several mode the explanation of the marking in
// the name's place.
class TDlgQsHXB415Placement : public QDialog {
 public:
  TDlgQsHXB415Placement(std::unique_ptr<CTAdapterDialog> logic, QWidget* parent = nullptr);
  ~TDlgQsHXB415Placement() override;

  CTAdapterDialog& Logic() { return *logic_; }
  // Told of every device the add mode has added.
  std::function<void(Cls_QsHXB415Placement&)> onAdded;
  // The OK (or add) action, as the button does it.
  void Ok();
  // Focuses the control the last refusal points at.
  void FocusRefusal();

 protected:
  void done(int result) override;

 private:
  void ShowSelection();

  std::unique_ptr<CTAdapterDialog> logic_;
  QLineEdit* name_ = nullptr;
  QComboBox* adapter_ = nullptr;
  QLabel* adapterLabel_ = nullptr;
  TRoomChoiceButton* rooms_ = nullptr;
};
