#pragma once

#include <QDialog>
#include <memory>

#include "forms/BranchLengthDialog.h"

class QLabel;
class TDimValue;

// The window of the branch-length entry over the dialog's logic: which pipe is edited, and its
// length as one dimensioned value in the user's length unit.
class TDlgQsPipingNode : public QDialog {
 public:
  TDlgQsPipingNode(std::unique_ptr<CTBranchLengthDialog> logic, QWidget* parent = nullptr);
  ~TDlgQsPipingNode() override;

  CTBranchLengthDialog& Logic() { return *logic_; }
  TDimValue& Length() { return *length_; }
  // The OK action, as the button does it: a refused length keeps the dialog open with the
  // length selected for typing again.
  void Ok();

 private:
  std::unique_ptr<CTBranchLengthDialog> logic_;
  QLabel* pipe_ = nullptr;
  TDimValue* length_ = nullptr;
};
