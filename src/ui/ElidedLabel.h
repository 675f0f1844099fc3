#pragma once

#include <QLabel>
#include <QString>

class QPaintEvent;

// A one-line label that never widens its row: a text longer than the room it is given is cut
// with "…" and shown whole in the tool tip.
class TElidedLabel : public QLabel {
 public:
  explicit TElidedLabel(QWidget* parent = nullptr);

  void SetFullText(const QString& text);
  const QString& FullText() const { return full_; }
  // Whether the text shown is cut.
  bool IsElided() const;

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateToolTip();

  QString full_;
};
