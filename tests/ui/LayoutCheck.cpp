/*
 * Walks every descendant of a root widget and reports two kinds of fault: text cut by a control
 * that is too narrow or too short, and siblings under one laid-out parent whose rectangles
 * overlap. Hidden widgets and separate windows are skipped. NeededWidth decides, for each kind of
 * control, how wide its text needs to be, with zero meaning no width check. NameOf labels each
 * fault, and FaultText joins the list into one failure message.
 */
#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "ui/ElidedLabel.h"

namespace uitest {
namespace {

// Each matching cast overwrites the text, so the last matching kind wins. A widget of none of
// these kinds shows its object name followed by empty quotes.
QString NameOf(const QWidget& widget) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) text = label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) text = button->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) text = combo->currentText();
  return widget.objectName() + QStringLiteral(" \"") + text.left(60) + QStringLiteral("\"");
}

// Whether the widget and every parent up to the root are shown.
bool Shown(const QWidget& widget, const QWidget& root) {
  // The loop stops at the root without testing it, so children of a hidden root still count as
  // shown.
  for (const QWidget* w = &widget; w && w != &root; w = w->parentWidget()) {
    if (w->isHidden()) return false;
  }
  return true;
}

// The width a control needs to show its text whole.
int NeededWidth(const QWidget& widget) {
  if (dynamic_cast<const TElidedLabel*>(&widget)) return 0;  // cuts on purpose, tool tip whole
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    // Zero means no width check. A wrapped label is checked for height in LayoutFaults instead,
    // and empty text or a picture has nothing to cut.
    if (label->wordWrap() || label->text().isEmpty() || label->pixmap().isNull() == false) return 0;
    if (label->textFormat() == Qt::RichText || label->text().contains(QLatin1Char('<'))) return 0;
    return label->minimumSizeHint().width();
  }
  // A push button's own minimum width is the style's; what counts is the room for its text.
  if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    if (text.isEmpty()) return 0;
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    // Example: "&Save" becomes "Save"; a 30 px text advance plus a 16 px icon plus 4 gives 20, and
    // adding 6 gives a needed width of 56.
    return button->fontMetrics().horizontalAdvance(text) + icon + 6;
  }
  // A row of tabs narrower than its tabs scrolls them: some captions are out of sight.
  if (qobject_cast<const QTabBar*>(&widget)) return widget.sizeHint().width();
  if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget)) {
    return widget.minimumSizeHint().width();
  }
  return 0;
}

}  // namespace

std::vector<std::string> LayoutFaults(const QWidget& root) {
  std::vector<std::string> faults;
  const QList<QWidget*> widgets = root.findChildren<QWidget*>();
  for (const QWidget* widget : widgets) {
    if (!Shown(*widget, root) || widget->isWindow()) continue;
    const int needed = NeededWidth(*widget);
    // One pixel of slack allows for rounding: a width of 55 passes a need of 56, while 54 fails.
    if (needed > 0 && widget->width() + 1 < needed) {
      faults.push_back((QStringLiteral("cut: ") + NameOf(*widget) +
                        QStringLiteral(" is %1 px wide, needs %2").arg(widget->width()).arg(needed))
                           .toStdString());
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget);
        label && label->wordWrap() && !label->text().isEmpty() &&
        label->height() + 1 < label->heightForWidth(label->width())) {
      faults.push_back((QStringLiteral("cut: ") + NameOf(*widget) +
                        QStringLiteral(" is %1 px high, its lines need %2")
                            .arg(label->height())
                            .arg(label->heightForWidth(label->width())))
                           .toStdString());
    }
    // Overlaps among the controls one layout places.
    const QWidget* parent = widget->parentWidget();
    const QLayout* layout = parent ? parent->layout() : nullptr;
    if (!layout) continue;
    for (const QWidget* other : widgets) {
      // Comparing pointers checks each pair once, and only between siblings of a parent that has a
      // layout.
      if (other <= widget || other->parentWidget() != parent || !Shown(*other, root)) continue;
      if (other->isWindow()) continue;
      const QRect overlap = widget->geometry().intersected(other->geometry());
      // Edges that touch, or overlap by a single pixel, are not reported.
      if (overlap.width() > 1 && overlap.height() > 1) {
        faults.push_back((QStringLiteral("overlap: ") + NameOf(*widget) + QStringLiteral(" and ") +
                          NameOf(*other))
                             .toStdString());
      }
    }
  }
  return faults;
}

std::string FaultText(const std::vector<std::string>& faults) {
  std::string text;
  // Every fault ends in a newline, and an empty list gives an empty string.
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

}  // namespace uitest
