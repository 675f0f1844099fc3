#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

namespace uitest {

// The visible top-level window with the object name, or null. The program's windows have no
// meta-object of their own, so tests find them by name.
inline QWidget* VisibleWindow(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == name && w->isVisible()) return w;
  }
  return nullptr;
}

}  // namespace uitest
