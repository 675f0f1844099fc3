/*
 * Shows an option choice as a modal window with two lists: the allowed options and the chosen
 * ones. A CTOptionDialog holds the choice and decides what each click, move and OK does. The
 * window only mirrors that logic. Each list click or button press is passed on to logic_, and Fill
 * redraws both lists and their current rows from it. The filling_ flag keeps the redraw's own row
 * changes from going back to the logic. MakeOptionDialog wraps the window in the function the
 * placement code calls; that function returns true only when OK was accepted.
 */
#include "ui/OptionDialogWindow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "forms/OptionDialog.h"
#include "i18n/DialogCaptions.h"
#include "i18n/MessageButtons.h"
#include "ui/MessageBoxDialog.h"
#include "ui/QtText.h"

namespace {

// TFrm_ChooseOptions: the allowed options above the chosen ones, equally high, with the buttons
// that move an option between them below.
class TFrmChooseOptions : public QDialog {
 public:
  TFrmChooseOptions(LTOptionChoice& choice, QWidget* parent) : QDialog(parent), logic_(choice) {
    setFont(DialogFont());
    setObjectName(QStringLiteral("TFrm_ChooseOptions"));
    setWindowTitle(FromProgramText(logic_.WindowCaption()));
    allowed_ = new QListWidget;
    allowed_->setObjectName(QStringLiteral("Lbx_Allowed"));
    allowed_->setToolTip(UiString(TTextId::kOptionDialogAllowedHint));
    selected_ = new QListWidget;
    selected_->setObjectName(QStringLiteral("Lbx_Selected"));
    select_ = new QPushButton(UiString(TTextId::kOptionDialogSelect));
    select_->setObjectName(QStringLiteral("Btn_Select"));
    remove_ = new QPushButton(UiString(TTextId::kOptionDialogRemove));
    remove_->setObjectName(QStringLiteral("Btn_Remove"));
    auto* ok = new QPushButton(FromProgramText(ButtonCaption(kBtnOK)));
    ok->setObjectName(QStringLiteral("Btn_OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(FromProgramText(ButtonCaption(kBtnCancel)));
    cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    // Cancel is shown only when the logic allows it, and it rejects at once without asking the
    // logic.
    cancel->setVisible(logic_.ShowsCancelButton());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(UiString(TTextId::kOptionDialogAllowed)));
    layout->addWidget(allowed_, 1);
    auto* moves = new QHBoxLayout;
    moves->addWidget(select_);
    moves->addWidget(remove_);
    moves->addStretch();
    layout->addLayout(moves);
    layout->addWidget(new QLabel(UiString(TTextId::kOptionDialogSelected)));
    layout->addWidget(selected_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(640, 460);

    // Fill clears the lists, adds rows and sets the current row, which raises row changes of its
    // own. These are skipped, so only the user's clicks reach the logic.
    connect(allowed_, &QListWidget::currentRowChanged, this, [this](int row) {
      if (filling_) return;
      logic_.ClickAllowed(row);
      UpdateButtons();
    });
    connect(selected_, &QListWidget::currentRowChanged, this, [this](int row) {
      if (filling_) return;
      logic_.ClickSelected(row);
      UpdateButtons();
    });
    connect(allowed_, &QListWidget::itemDoubleClicked, this, [this] { Select(); });
    connect(selected_, &QListWidget::itemDoubleClicked, this, [this] { Remove(); });
    connect(select_, &QPushButton::clicked, this, [this] { Select(); });
    connect(remove_, &QPushButton::clicked, this, [this] { Remove(); });
    // OK closes the window only when the logic agrees to close with the OK result; otherwise the
    // window stays open as it is.
    connect(ok, &QPushButton::clicked, this, [this] {
      if (logic_.CloseWith(CTBasicDialog::kResultOK)) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    Fill();
  }

 private:
  static void FillList(QListWidget* list, const std::vector<CTOptionDialog::LTItem>& items,
                       int current) {
    list->clear();
    for (const auto& item : items) list->addItem(FromProgramText(item.text));
    // The row the logic names becomes current here; the currentRowChanged this emits is ignored by
    // the handlers while filling_ is set.
    list->setCurrentRow(current);
  }

  void Fill() {
    filling_ = true;
    FillList(allowed_, logic_.Allowed(), logic_.AllowedIndex());
    FillList(selected_, logic_.Selected(), logic_.SelectedIndex());
    filling_ = false;
    UpdateButtons();
  }

  void UpdateButtons() {
    select_->setEnabled(logic_.SelectEnabled());
    remove_->setEnabled(logic_.RemoveEnabled());
  }

  void Select() {
    logic_.Select();
    Fill();
  }

  void Remove() {
    // The lists are redrawn only when the logic reports a removal, whereas Select redraws after
    // every call.
    if (logic_.Remove()) Fill();
  }

  CTOptionDialog logic_;
  QListWidget* allowed_;
  QListWidget* selected_;
  QPushButton* select_;
  QPushButton* remove_;
  bool filling_ = false;
};

}  // namespace

TOptionDialog MakeOptionDialog(QWidget* parent) {
  return [parent](LTOptionChoice& choice) {
    TFrmChooseOptions dialog(choice, parent);
    // The window lives on the stack for the call. Only accept() gives Accepted, and only the OK
    // handler calls it.
    return dialog.exec() == QDialog::Accepted;
  };
}
