#pragma once

#include <QAbstractItemView>
#include <QObject>
#include <QPoint>
#include <QTimer>

// Scrolls a list or tree while something is dragged over it: with the pointer in the top band
// of the view (one line high) one line up every 150 ms, in the bottom band one line down, and
// not at all elsewhere. The view's own automatic scrolling is switched off while the drag lasts,
// so the speed does not depend on how far into the band the pointer is; outside a drag it stays
// on, as it keeps the current row in sight when the user moves it with the keys. Runs only
// during a drag: every drop or leave stops it.
class TDragScroller : public QObject {
 public:
  enum class Mode { kOff, kUp, kDown };

  explicit TDragScroller(QAbstractItemView& view);

  // The pointer moved to pos (viewport coordinates) during a drag.
  void Track(const QPoint& pos);
  void Stop();
  Mode GetMode() const { return mode_; }
  // One tick of the timer: one line in the current direction.
  void Tick();

 private:
  QAbstractItemView& view_;
  QTimer timer_;
  Mode mode_ = Mode::kOff;
};
