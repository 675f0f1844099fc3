#pragma once

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/QRNSolvoMain.h"
#include "ui/OutdoorDialogWindow.h"

namespace uitest {

// The visible top-level window with the object name, or null. The program's windows have no
// meta-object of their own, so tests find them by name.
inline QWidget* VisibleWindow(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == name && w->isVisible()) return w;
  }
  return nullptr;
}

// Once the outdoor dialog is shown: runs steps on it and presses OK. A refused OK leaves the
// dialog open, so the dialog is then cancelled (and refused reports it) rather than waited for.
inline void OkOutdoorDialog(TDlgQsOutPlacement& dialog,
                            std::function<void(TDlgQsOutPlacement&)> steps = {},
                            std::function<void()> refused = {}) {
  QTimer::singleShot(0, &dialog, [&dialog, steps, refused] {
    if (steps) steps(dialog);
    dialog.Ok();
    if (dialog.isVisible()) {
      if (refused) refused();
      dialog.reject();
    }
  });
}

// Makes a test's fixture as one command of the user's would: its changes one step, the project
// checked again, the views shown what changed.
template <class Body>
void Fixture(CTQRNSolvoMainImpl& core, Body&& body) {
  core.BeginCommand("fixture");
  body();
  core.EndCommand(true);
}

}  // namespace uitest
