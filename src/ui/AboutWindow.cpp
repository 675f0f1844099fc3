/*
 * Builds the Help → About dialog from program texts: a 64-pixel program icon on the left and, to
 * its right, a column with the name in large bold type and then one wrapping, mouse-selectable
 * label per text line, with a single default OK button that accepts. All of it is laid out once in
 * the constructor, and the dialog keeps no state afterwards.
 */
#include "ui/AboutWindow.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstddef>

#include "forms/AboutBox.h"
#include "i18n/DialogCaptions.h"
#include "i18n/MessageButtons.h"
#include "ui/MessageBoxDialog.h"
#include "ui/ProjectImages.h"
#include "ui/QtText.h"

TAboutWindow::TAboutWindow(const LTAboutBox& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_About"));
  setFont(DialogFont());
  setWindowTitle(FromProgramText(texts.caption));

  auto* icon = new QLabel;
  icon->setObjectName(QStringLiteral("Img_Program"));
  icon->setPixmap(ProgramIcon().pixmap(64, 64));
  icon->setAlignment(Qt::AlignTop);

  auto* name = new QLabel(FromProgramText(texts.name));
  name->setObjectName(QStringLiteral("Lbl_Name"));
  QFont large = name->font();
  // The name gets 1.6 times the dialog font's point size, so a 9-point font gives 14.4 points.
  large.setPointSizeF(large.pointSizeF() * 1.6);
  large.setBold(true);
  name->setFont(large);

  auto* textColumn = new QVBoxLayout;
  textColumn->addWidget(name);
  for (std::size_t i = 0; i < texts.lines.size(); ++i) {
    auto* line = new QLabel(FromProgramText(texts.lines[i]));
    // Line labels are numbered from 1 in their object names, so the third text line is Lbl_Line3.
    line->setObjectName(QStringLiteral("Lbl_Line%1").arg(i + 1));
    line->setWordWrap(true);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textColumn->addWidget(line);
  }
  textColumn->addStretch();

  auto* body = new QHBoxLayout;
  body->setSpacing(16);
  body->addWidget(icon);
  body->addLayout(textColumn, 1);

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok =
      buttons->addButton(FromProgramText(ButtonCaption(kBtnOK)), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("Btn_OK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(buttons);
  setMinimumWidth(420);
}
