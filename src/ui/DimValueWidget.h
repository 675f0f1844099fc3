#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "i18n/DimValue.h"

class QLabel;
class QLineEdit;

// The dimensioned value control: title, unit label and edit box in one row, over the control's
// logic (value in the base unit, shown in the display unit).
class TDimValue : public QWidget {
 public:
  explicit TDimValue(const std::string& title, U_RepUnit dimension, QWidget* parent = nullptr);

  CTDimValue& Model() { return model_; }
  double Value() const { return model_.Value(); }
  void SetValue(double base) { model_.SetValue(base); }
  QLineEdit& Edit() { return *edit_; }
  QLabel& Title() { return *title_; }

  // Shows a value a dialog's logic owns instead of the control's own: typing goes to type (text
  // and caret, both filtered there) and leaving the box to leave; the control shows the value's
  // text and unit again after each, and whenever Show is called.
  void Bind(const CTDimValue& shown, std::function<void(const std::string&, int&)> type,
            std::function<void()> leave);
  // Shows the value's text and unit.
  void Show();

 private:
  CTDimValue model_;
  const CTDimValue* shown_ = &model_;
  std::function<void(const std::string&, int&)> type_;
  std::function<void()> leave_;
  QLabel* title_ = nullptr;
  QLabel* unit_ = nullptr;
  QLineEdit* edit_ = nullptr;
};
