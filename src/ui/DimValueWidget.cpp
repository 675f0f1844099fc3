/*
 * Lays out a title, a unit label and an edit box in one row. Typing goes through type_ and leave_,
 * which start out bound to the control's own model_. Bind can point them, and shown_, at a value
 * that a dialog's logic owns. After each keystroke or leave, the row reads its text and unit back
 * from shown_ through Show.
 */
#include "ui/DimValueWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/QtText.h"

TDimValue::TDimValue(const std::string& title, U_RepUnit dimension, QWidget* parent)
    : QWidget(parent) {
  title_ = new QLabel(FromProgramText(title));
  title_->setMinimumWidth(90);
  unit_ = new QLabel;
  unit_->setMinimumWidth(50);
  unit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edit_ = new QLineEdit;
  edit_->setFixedWidth(72);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(title_);
  layout->addWidget(unit_);
  layout->addWidget(edit_);
  // Any display change of the own model refreshes the row, including the one SetUnitId at the end
  // of the constructor may cause.
  model_.onDisplay = [this] { Show(); };
  type_ = [this](const std::string& typed, int& caret) { model_.Type(typed, caret); };
  leave_ = [this] { model_.Leave(); };
  // What the user types is filtered as it is typed, the caret kept.
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // The caret is passed by reference, so the filter can move it to where the filtered text puts
    // it.
    int caret = edit_->cursorPosition();
    type_(ToProgramText(text), caret);
    const QString filtered = FromProgramText(shown_->Text());
    // The box is rewritten only when the filter changed the text; this avoids a needless reset of
    // the box while the user types.
    if (filtered != text) {
      edit_->setText(filtered);
      edit_->setCursorPosition(caret);
    }
  });
  connect(edit_, &QLineEdit::editingFinished, this, [this] {
    leave_();
    Show();
  });
  // Set last, after every widget and callback exists, because it may call Show through onDisplay.
  model_.SetUnitId(dimension);
}

void TDimValue::Bind(const CTDimValue& shown, std::function<void(const std::string&, int&)> type,
                     std::function<void()> leave) {
  shown_ = &shown;
  type_ = std::move(type);
  leave_ = std::move(leave);
  Show();
}

void TDimValue::Show() {
  // A plain number (a humidity in per cent, its title says so) has no unit to show.
  unit_->setText(shown_->UnitId() == U_None ? QString() : FromProgramText(shown_->UnitName()));
  const QString text = FromProgramText(shown_->Text());
  // Setting identical text would be needless work and may disturb the box's caret, so it is
  // skipped.
  if (edit_->text() != text) edit_->setText(text);
}
