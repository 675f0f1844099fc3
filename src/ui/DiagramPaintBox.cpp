/*
 * Fills the widget's background from a palette whose window colour is white. TakeSize sets the
 * minimum and actual size together.
 */
#include "ui/DiagramPaintBox.h"

#include <QPalette>
#include <algorithm>

TDiagramPaintBox::TDiagramPaintBox(const QString& objectName) {
  setObjectName(objectName);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

void TDiagramPaintBox::TakeSize(int width, int height) {
  const QSize wanted(std::max(width, 1), std::max(height, 1));
  // Returning on an unchanged size stops the TakeSize call inside paintEvent from resizing again.
  if (wanted == minimumSize()) return;
  setMinimumSize(wanted);
  resize(wanted);
}
