/*
 * Keeps the whole text in full_ and paints it cut to the width at hand. The tool tip is refreshed
 * when the text or the size changes.
 */
#include "ui/ElidedLabel.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSizePolicy>

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent) {
  // An ignored horizontal policy lets the layout give the label less width than its text wants.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidedLabel::SetFullText(const QString& text) {
  full_ = text;
  // QLabel's own text is set too, so the base class's size hints, whose heights are used below,
  // follow the text.
  setText(text);
  UpdateToolTip();
  update();
}

bool TElidedLabel::IsElided() const {
  return fontMetrics().horizontalAdvance(full_) > contentsRect().width();
}

// At least four ellipsis widths wide.
QSize TElidedLabel::minimumSizeHint() const {
  return {fontMetrics().horizontalAdvance(QStringLiteral("…")) * 4,
          QLabel::minimumSizeHint().height()};
}

QSize TElidedLabel::sizeHint() const {
  // The whole text's width plus 2 pixels of slack.
  return {fontMetrics().horizontalAdvance(full_) + 2, QLabel::sizeHint().height()};
}

void TElidedLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect area = contentsRect();
  // The text is cut again on each paint, so it always fits the current width.
  const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, area.width());
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine, shown);
}

void TElidedLabel::resizeEvent(QResizeEvent* event) {
  // A resize can make the text fit or stop fitting, so the tool tip is decided again.
  QLabel::resizeEvent(event);
  UpdateToolTip();
}

void TElidedLabel::UpdateToolTip() {
  setToolTip(IsElided() ? full_ : QString());
}
