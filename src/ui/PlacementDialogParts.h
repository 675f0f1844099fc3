#pragma once

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <string>

#include "ui/QtText.h"

class CTBasicDialog;
class QHBoxLayout;
class QPlainTextEdit;
class QWidget;

// Pieces the placement dialog windows share.

// The width of the small placement dialogs: wide enough for the explanation in three lines.
inline constexpr int kPlacementDialogMinWidth = 460;

// The read-only memo with the explanation shown when several placements are edited together,
// at most three lines high.
QPlainTextEdit* MakeExplanationMemo(const std::string& text);
// Shows a control (and its label, when given) in maroon while its value differs among the
// placements, in the dialog's font colour otherwise.
void MarkControl(QWidget& control, QWidget* label, bool marked);
// The row of OK and Cancel at the right: the captions and the OK hint given replace the usual
// ones when not empty; a read-only dialog has no Cancel. OK calls ok, Cancel rejects.
QHBoxLayout* MakeDialogButtons(QDialog& dialog, const CTBasicDialog& logic,
                               const std::string& okCaption, const std::string& okHint,
                               const std::string& cancelCaption, std::function<void()> ok);

// The first rows of the small placement dialogs: the explanation while several placements are
// edited together, then the name (hidden in that case). Returns the name's edit.
template <class Logic>
QLineEdit* AddPlacementNameRows(QFormLayout& form, const Logic& logic) {
  auto* name = new QLineEdit(FromProgramText(logic.Name()));
  name->setObjectName(QStringLiteral("Txt_Name"));
  if (logic.ExplanationVisible()) form.addRow(MakeExplanationMemo(logic.ExplanationText()));
  auto* nameLabel = new QLabel(UiString(TTextId::kName));
  form.addRow(nameLabel, name);
  nameLabel->setVisible(logic.NameVisible());
  name->setVisible(logic.NameVisible());
  return name;
}

// OK of a small placement dialog: the typed name goes to the logic, which validates and writes;
// a refusal calls refused (which focuses the control the logic names). Editing closes the
// dialog; adding reports the new placement to added and readies the dialog for the next one:
// ready shows the logic's fresh values, and the next default name is selected for typing.
template <class Logic, class Placement>
void AcceptPlacementDialog(QDialog& dialog, Logic& logic, QLineEdit& name,
                           const std::function<void(Placement&)>& added,
                           const std::function<void()>& refused,
                           const std::function<void()>& ready) {
  logic.SetName(ToProgramText(name.text()));
  if (!logic.Accept()) {
    refused();
    return;
  }
  if (logic.GetMode() != Logic::Mode::kAdd) {
    dialog.accept();
    return;
  }
  if (added && !logic.Added().empty()) added(*logic.Added().back());
  name.setText(FromProgramText(logic.Name()));
  ready();
  name.setFocus();
  name.selectAll();
}
