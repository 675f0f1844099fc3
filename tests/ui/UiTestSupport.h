#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QItemSelectionModel>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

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

// The rows of a view's model (below parent: a node of a tree), the index of one in the first
// column, and the text of a cell of a top-level row.
inline int RowCount(const QAbstractItemView& view, const QModelIndex& parent = {}) {
  return view.model()->rowCount(parent);
}
inline QModelIndex RowIndex(const QAbstractItemView& view, int row,
                            const QModelIndex& parent = {}) {
  return view.model()->index(row, 0, parent);
}
inline QString CellText(const QAbstractItemView& view, int row, int column = 0) {
  return view.model()->index(row, column).data().toString();
}
inline QString HeaderText(const QAbstractItemView& view, int column) {
  return view.model()->headerData(column, Qt::Horizontal).toString();
}
// The top-level rows whose first column shows text (or begins with it).
inline std::vector<int> FindRows(const QAbstractItemView& view, const QString& text,
                                 bool startsWith = false) {
  std::vector<int> rows;
  for (int row = 0; row < RowCount(view); ++row) {
    const QString shown = CellText(view, row);
    if (startsWith ? shown.startsWith(text) : shown == text) rows.push_back(row);
  }
  return rows;
}
// Adds a top-level row to the view's selection, as a Ctrl+click does.
inline void SelectRow(QAbstractItemView& view, int row) {
  view.selectionModel()->select(RowIndex(view, row),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
// Every text a view shows, row by row (the rows of a tree indented below their parents).
inline std::string ViewTexts(const QAbstractItemView& view, const QModelIndex& parent = {},
                             int depth = 0) {
  std::string out;
  const QAbstractItemModel& model = *view.model();
  for (int row = 0; row < model.rowCount(parent); ++row) {
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
    for (int column = 0; column < model.columnCount(parent); ++column) {
      out += model.index(row, column, parent).data().toString().toStdString() + "|";
    }
    const QVariant colour = model.index(row, 0, parent).data(Qt::ForegroundRole);
    if (colour.isValid()) out += colour.value<QColor>().name().toStdString();
    out += "\n";
    out += ViewTexts(view, model.index(row, 0, parent), depth + 1);
  }
  return out;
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
