#pragma once

#include <QToolButton>
#include <vector>

class CTRoomChoice;
class QAction;
class QFormLayout;
class QLabel;
class QMenu;

// The room choice of a unit dialog: a button that shows the chosen rooms and opens a menu of the
// project's rooms, "не задано" first. A unit that stands in one room has the rooms as exclusive
// choices; a ducted unit ticks as many as it supplies (the menu stays open while ticking).
class TRoomChoiceButton : public QToolButton {
 public:
  explicit TRoomChoiceButton(CTRoomChoice& choice, QWidget* parent = nullptr);

  // Shows the choice again, and its caption: after the family changed whether several rooms are
  // allowed, or after a unit was added.
  void Refresh();
  // The label of the dialog's row, "Помещение" or "Помещения" as the choice allows.
  void SetCaption(QLabel* caption);

 private:
  CTRoomChoice& choice_;
  QMenu* menu_ = nullptr;
  QLabel* caption_ = nullptr;
  std::vector<QAction*> rooms_;
};

// Adds the row of the room choice to a unit dialog's form: "Помещение" (for a ducted unit
// "Помещения") and the button; the row is hidden while the project has no rooms.
TRoomChoiceButton* AddRoomChoiceRow(QFormLayout& form, CTRoomChoice& choice, bool readOnly);
