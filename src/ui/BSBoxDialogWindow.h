#pragma once

#include <QDialog>
#include <memory>

#include "forms/BSBoxDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The BS box dialog window over the dialog's logic, reduced to the name and the model group: the
// series, the selected model with its largest capacity index, the index the box serves and the
// options button. Units are connected to a box in the outdoor dialog, not here.
class TDlgQsBSBPlacement : public QDialog {
 public:
  TDlgQsBSBPlacement(std::unique_ptr<CTBSBoxDialog> logic, QWidget* parent = nullptr);
  ~TDlgQsBSBPlacement() override;

  CTBSBoxDialog& Logic() { return *logic_; }
  // The OK action, as the button does it: a refused name keeps the dialog open with the focus
  // on the name.
  void Ok();

 private:
  std::unique_ptr<CTBSBoxDialog> logic_;
  QLineEdit* name_ = nullptr;
  QPushButton* options_ = nullptr;
};
