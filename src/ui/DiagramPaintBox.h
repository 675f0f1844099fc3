#pragma once

#include <QWidget>

// The white surface a diagram is painted on, inside a scroll area. It takes the diagram's size:
// the scroll ranges follow it, and a box without size would never be painted at all.
class TDiagramPaintBox : public QWidget {
 public:
  explicit TDiagramPaintBox(const QString& objectName);

  // Takes the size (at least 1 × 1) when it differs from the present one; resizing paints again.
  void TakeSize(int width, int height);
};
