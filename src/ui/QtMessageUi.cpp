/*
 * Implements the program's message and input interface with Qt dialogs, each run modally over the
 * given parent or, when none was given, the active window. Messages and questions go through the
 * program's message box; text input and list choice build small dialogs on the stack whose buttons
 * carry the program's captions and object names made from the button codes; file and folder choice
 * go through the program's file dialogs.
 */
#include "ui/QtMessageUi.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "i18n/DialogCaptions.h"
#include "i18n/InputTextRules.h"
#include "ui/MessageBoxDialog.h"
#include "ui/ProgramFileDialog.h"
#include "ui/QtText.h"

QWidget* CTQtMessageUi::Parent() const {
  // With no parent set, the window active at the moment of the call.
  return parent_ ? parent_ : QApplication::activeWindow();
}

void CTQtMessageUi::ShowMessage(TMsgKind kind, const std::string& title, const std::string& text,
                                int) {
  TMsgBoxDialog dialog(kind, true, title, text, kBtnOK, Parent());
  dialog.exec();
}

unsigned CTQtMessageUi::AskButtons(const std::string& title, const std::string& text, int,
                                   TMsgButtons buttons) {
  TMsgBoxDialog dialog(TMsgKind::Confirmation, true, title, text, buttons, Parent());
  // The dialog's exec result is the answer.
  return static_cast<unsigned>(dialog.exec());
}

LTInputReply CTQtMessageUi::InputText(const LTInputRequest& request) {
  QDialog dialog(Parent());
  dialog.setWindowTitle(FromProgramText(request.title));
  dialog.setFont(DialogFont());
  auto* layout = new QVBoxLayout(&dialog);
  auto* prompt = new QLabel(FromProgramText(request.prompt));
  prompt->setWordWrap(true);
  layout->addWidget(prompt);
  auto* edit = new QLineEdit(FromProgramText(request.defaultText));
  edit->setObjectName(QStringLiteral("input"));
  layout->addWidget(edit);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok =
      buttons->addButton(FromProgramText(ButtonCaption(kBtnOK)), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("button%1").arg(kBtnOK));
  QPushButton* cancel =
      buttons->addButton(FromProgramText(ButtonCaption(kBtnCancel)), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("button%1").arg(kBtnCancel));
  layout->addWidget(buttons);
  // Called on each edit and once before the dialog opens, so OK starts enabled or disabled for the
  // default text.
  const auto updateOk = [&] {
    ok->setEnabled(InputOkEnabled(request.options, ToProgramText(edit->text())));
  };
  // Typing is filtered as the user types, the caret kept where it was.
  QObject::connect(edit, &QLineEdit::textEdited, &dialog, [&](const QString& text) {
    if (request.filter) {
      const QString filtered = FromProgramText(request.filter(ToProgramText(text)));
      if (filtered != text) {
        // The caret is read after the edit and before the replacement, then clamped to the new
        // length: "ab1c" filtered to "abc" with the caret at 4 puts it at 3.
        const int caret = std::min(edit->cursorPosition(), static_cast<int>(filtered.size()));
        edit->setText(filtered);
        edit->setCursorPosition(caret);
      }
    }
    updateOk();
  });
  QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
    // A failing validation keeps the dialog open with the text as typed.
    if (!request.validate || request.validate(ToProgramText(edit->text()))) dialog.accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  updateOk();
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // The text comes back on cancel too; accepted tells the two apart.
  return {accepted, ToProgramText(edit->text())};
}

int CTQtMessageUi::ChooseFromList(const std::string& caption, const std::string& prompt,
                                  const std::vector<std::string>& items, int) {
  QDialog dialog(Parent());
  dialog.setWindowTitle(FromProgramText(caption));
  dialog.setFont(DialogFont());
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(FromProgramText(prompt));
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("list"));
  for (const std::string& item : items) list->addItem(FromProgramText(item));
  // The first item starts current, so OK alone chooses it.
  if (!items.empty()) list->setCurrentRow(0);
  // As wide as the widest item, at least 216 pixels.
  list->setMinimumWidth(std::max(216, list->sizeHintForColumn(0) + 24));
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok =
      buttons->addButton(FromProgramText(ButtonCaption(kBtnOK)), QDialogButtonBox::AcceptRole);
  QPushButton* cancel =
      buttons->addButton(FromProgramText(ButtonCaption(kBtnCancel)), QDialogButtonBox::RejectRole);
  ok->setObjectName(QStringLiteral("button%1").arg(kBtnOK));
  cancel->setObjectName(QStringLiteral("button%1").arg(kBtnCancel));
  layout->addWidget(buttons);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  // A double-click accepts, the clicked item being current.
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  if (dialog.exec() != QDialog::Accepted) return -1;
  // -1 on cancel, and also with an empty list.
  return list->currentRow();
}

std::string CTQtMessageUi::ChooseFile(TFileDialogKind kind, const std::string& title,
                                      const std::string& filter, const std::string& defaultPath) {
  // A path names the folder to open in and the file to offer.
  const QFileInfo path(QString::fromStdString(defaultPath));
  const bool folder = path.isDir();
  const QString chosen = ChooseProgramFile(
      Parent(), kind == TFileDialogKind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave,
      {FromProgramText(title), folder ? path.filePath() : path.path(), FromProgramText(filter),
       folder ? QString() : path.fileName(), QString()});
  // Title and filter go through FromProgramText, while paths go to and from std::string as UTF-8.
  return chosen.toStdString();
}

std::string CTQtMessageUi::ChooseFolder(const std::string& title, const std::string& defaultPath) {
  // Empty on cancel.
  return ChooseProgramFolder(Parent(), FromProgramText(title), QString::fromStdString(defaultPath))
      .toStdString();
}
