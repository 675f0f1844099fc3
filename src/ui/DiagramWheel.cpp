/*
 * Turns wheel turns anywhere on a diagram page into scroll-bar moves of one scroll area. The
 * constructor makes the object a filter on the page and on each child widget the page holds at
 * that moment. eventFilter takes in every wheel event, except Ctrl + wheel over the zoom target.
 * It adds the event's angle to pending_ across events and scrolls only by whole notches.
 */
#include "ui/DiagramWheel.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

namespace {
constexpr int kNotch = 120;  // angle delta of one wheel notch
}  // namespace

TDiagramWheel::TDiagramWheel(QWidget& page, QScrollArea& area, QWidget* zoomTarget)
    : QObject(&page), area_(area), zoomTarget_(zoomTarget) {
  page.installEventFilter(this);
  // Only children that exist now get the filter; a widget added to the page later is not watched
  // itself.
  for (QWidget* child : page.findChildren<QWidget*>()) child->installEventFilter(this);
}

bool TDiagramWheel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel) return false;
  auto* wheel = static_cast<QWheelEvent*>(event);
  const Qt::KeyboardModifiers modifiers = wheel->modifiers();
  // Returning false lets the zoom target handle the event itself, so it can zoom.
  if (zoomTarget_ && (modifiers & Qt::ControlModifier) && watched == zoomTarget_) return false;
  // Some systems turn Shift + wheel into a sideways wheel themselves.
  const QPoint angle = wheel->angleDelta();
  // A fine-grained pad sending 40 three times gives pending_ 40, 80, then 120: one notch, and 0
  // left over. A delta of -200 gives -1 notch (the division truncates toward zero), with -80 kept.
  pending_ += angle.y() != 0 ? angle.y() : angle.x();
  const int notches = pending_ / kNotch;
  pending_ -= notches * kNotch;
  if (notches != 0) {
    QScrollBar* bar =
        (modifiers & Qt::ShiftModifier) ? area_.horizontalScrollBar() : area_.verticalScrollBar();
    const int step = (modifiers & Qt::ControlModifier) ? bar->pageStep() : bar->singleStep();
    // A positive angle (wheel turned away from the user) lowers the value, scrolling up or to the
    // left.
    bar->setValue(bar->value() - notches * step);
  }
  // The event is consumed even when no whole notch has built up yet, so the widget under the
  // pointer never scrolls on its own.
  wheel->accept();
  return true;
}
