#pragma once

#include <QObject>

class QEvent;
class QScrollArea;
class QWidget;

// The mouse wheel on a diagram tab: wherever the pointer is on the tab, the wheel scrolls the
// tab's diagram box, one line per notch, a page with Ctrl held and sideways with Shift held.
// Over the zoom target (the piping diagram) Ctrl + wheel is left to the target, which zooms.
class TDiagramWheel : public QObject {
 public:
  // Watches the page and every widget it holds now.
  TDiagramWheel(QWidget& page, QScrollArea& area, QWidget* zoomTarget = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QScrollArea& area_;
  QWidget* zoomTarget_;
  int pending_ = 0;  // the part of a notch not yet scrolled (fine-grained wheels and pads)
};
