/*
 * A tool button whose drop-down menu offers "none" and each room of a CTRoomChoice, the rooms as
 * checkable actions. Each action changes the choice and then calls Refresh, which redraws the
 * ticks, the button text, its tool tip and the row's caption from the choice. When several rooms
 * are allowed, the menu stays open while rooms are ticked.
 */
#include "ui/RoomChoiceButton.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QSizePolicy>

#include "forms/RoomChoice.h"
#include "ui/QtText.h"

namespace {

// A menu that stays open when a checkable entry is ticked, so that a ducted unit's rooms are
// ticked one after the other.
class TStayingMenu : public QMenu {
 public:
  using QMenu::QMenu;
  bool staysOpen = false;

 protected:
  // A checkable, enabled entry under the pointer is triggered directly and the base handler, which
  // would close the menu, is skipped; "none" is not checkable and closes the menu as usual.
  void mouseReleaseEvent(QMouseEvent* event) override {
    QAction* action = activeAction();
    if (staysOpen && action && action->isCheckable() && action->isEnabled()) {
      action->trigger();
      return;
    }
    QMenu::mouseReleaseEvent(event);
  }
};

}  // namespace

TRoomChoiceButton::TRoomChoiceButton(CTRoomChoice& choice, QWidget* parent)
    : QToolButton(parent), choice_(choice) {
  setObjectName(QStringLiteral("Btn_Rooms"));
  menu_ = new TStayingMenu(this);
  menu_->setObjectName(QStringLiteral("Mnu_Rooms"));
  setMenu(menu_);
  setPopupMode(QToolButton::InstantPopup);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QAction* none = menu_->addAction(UiString(TTextId::kNotSet));
  none->setObjectName(QStringLiteral("Act_RoomNone"));
  connect(none, &QAction::triggered, this, [this] {
    choice_.ChooseNone();
    Refresh();
  });
  menu_->addSeparator();
  const auto& names = choice_.RoomNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    QAction* action = menu_->addAction(FromProgramText(names[i]));
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, i](bool checked) {
      // Without several rooms a ticked room is not unticked by itself: "не задано" does that.
      choice_.SetChosen(i, choice_.Several() ? checked : true);
      Refresh();
    });
    rooms_.push_back(action);
  }
  Refresh();
}

void TRoomChoiceButton::Refresh() {
  // The cast holds because the constructor always creates menu_ as a TStayingMenu; staysOpen
  // follows Several() at every refresh.
  static_cast<TStayingMenu*>(menu_)->staysOpen = choice_.Several();
  for (std::size_t i = 0; i < rooms_.size(); ++i) {
    // While the choice is Marked, no room shows a tick; rooms_[i] matches RoomNames()[i], as both
    // come from the same loop.
    rooms_[i]->setChecked(!choice_.Marked() && choice_.IsChosen(i));
  }
  const QString text = FromProgramText(choice_.Text());
  setText(text);
  setToolTip(text);
  if (caption_) {
    caption_->setText(
        UiString(choice_.Several() ? TTextId::kRoomChoiceSeveral : TTextId::kRoomChoice));
  }
}

void TRoomChoiceButton::SetCaption(QLabel* caption) {
  // Null is accepted; Refresh then leaves the caption alone.
  caption_ = caption;
  Refresh();
}

TRoomChoiceButton* AddRoomChoiceRow(QFormLayout& form, CTRoomChoice& choice, bool readOnly) {
  auto* button = new TRoomChoiceButton(choice);
  auto* caption = new QLabel;
  caption->setObjectName(QStringLiteral("Lbl_Rooms"));
  button->SetCaption(caption);
  form.addRow(caption, button);
  button->setEnabled(!readOnly);
  // The button and its caption are hidden together whenever the choice is not Available.
  button->setVisible(choice.Available());
  caption->setVisible(choice.Available());
  return button;
}
