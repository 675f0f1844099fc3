#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <map>
#include <set>
#include <string>

#include "i18n/MessageButtons.h"
#include "i18n/MessageKind.h"

class QDialogButtonBox;
class QFont;

// The program's message box: the icon of the message's kind (none for input), the title, the
// text wrapped as the message layout says, and a centred row of the given buttons in row order.
// exec() returns the flag of the pressed button, 0 when the window was closed. A message is
// answered only by a key pressed once it could be read: the keys of its first moments (a key
// that answered the message before, hit twice or still queued) and a key that was already down
// when the message appeared (until it has been let go) are passed over; the mouse answers at
// once.
class TMsgBoxDialog : public QDialog {
 public:
  TMsgBoxDialog(TMsgKind kind, bool withIcon, const std::string& title, const std::string& text,
                TMsgButtons buttons, QWidget* parent = nullptr);

  int exec() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // How long after it appears a message takes no key.
  static constexpr qint64 kKeyPauseMs = 400;
  // A key let go for this long (no press and no release of it meanwhile) is up: the system
  // repeats a key held down far more often.
  static constexpr qint64 kKeyUpMs = 150;
  // Whether the message takes a key event; notes what it tells of the keys held.
  bool TakesKey(const QKeyEvent& event);

  QElapsedTimer shown_;
  std::set<int> pressedHere_;                // keys pressed since the message appeared
  std::map<int, QElapsedTimer> heldBefore_;  // keys down before it appeared: since their last event
  unsigned pressed_ = 0;
};

// The font of the program's dialogs.
QFont DialogFont();

// The OK and Cancel buttons of a form (Btn_OK accepts the dialog, Btn_Cancel rejects it).
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog);
