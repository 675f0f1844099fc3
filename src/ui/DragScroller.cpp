/*
 * Scrolls an item view one line per timer tick while a drag hovers in its top or bottom band.
 * Track sets the direction, Tick performs each step, and Stop ends it all and gives the view back
 * its own auto-scroll.
 */
#include "ui/DragScroller.h"

#include <QScrollBar>
#include <algorithm>

namespace {

constexpr int kDragScrollInterval = 150;  // ms

}  // namespace

TDragScroller::TDragScroller(QAbstractItemView& view) : QObject(&view), view_(view) {
  timer_.setInterval(kDragScrollInterval);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void TDragScroller::Track(const QPoint& pos) {
  // Switched off again on every move; only Stop turns it back on.
  view_.setAutoScroll(false);
  // For example, with a font 14 pixels high and a viewport 300 high, y below 14 scrolls up and y
  // of 286 or more scrolls down. The band is never thinner than 8 pixels.
  const int band = std::max(view_.fontMetrics().height(), 8);
  const int height = view_.viewport()->height();
  Mode mode = Mode::kOff;
  if (pos.y() < band) {
    mode = Mode::kUp;
  } else if (pos.y() >= height - band) {
    mode = Mode::kDown;
  }
  // An unchanged mode leaves a running timer alone, so the 150 ms pace is not restarted by every
  // mouse move.
  if (mode == mode_) return;
  mode_ = mode;
  if (mode_ == Mode::kOff) {
    timer_.stop();
  } else if (!timer_.isActive()) {
    timer_.start();
  }
}

void TDragScroller::Stop() {
  mode_ = Mode::kOff;
  timer_.stop();
  view_.setAutoScroll(true);
}

void TDragScroller::Tick() {
  if (mode_ == Mode::kOff) return;
  view_.verticalScrollBar()->triggerAction(mode_ == Mode::kUp
                                               ? QAbstractSlider::SliderSingleStepSub
                                               : QAbstractSlider::SliderSingleStepAdd);
  view_.viewport()->update();
}
