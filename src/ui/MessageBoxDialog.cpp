#include "ui/MessageBoxDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "i18n/DialogCaptions.h"
#include "i18n/MessageLayout.h"
#include "ui/QtText.h"

namespace {

class LTFontMeasure : public CTTextMeasure {
 public:
  explicit LTFontMeasure(const QFont& font) : metrics_(font) {}
  int Width(std::string_view text) const override {
    return metrics_.horizontalAdvance(FromProgramText(std::string(text)));
  }
  int LineHeight() const override { return metrics_.lineSpacing(); }

 private:
  QFontMetrics metrics_;
};

QStyle::StandardPixmap IconOf(TMsgKind kind) {
  switch (kind) {
    case TMsgKind::Error:
      return QStyle::SP_MessageBoxCritical;
    case TMsgKind::Warning:
      return QStyle::SP_MessageBoxWarning;
    case TMsgKind::Info:
      return QStyle::SP_MessageBoxInformation;
    case TMsgKind::Confirmation:
      break;
  }
  return QStyle::SP_MessageBoxQuestion;
}

}  // namespace

QFont DialogFont() {
  QFont font = QApplication::font();
  // DejaVu Sans carries the Cyrillic glyphs on every Debian desktop.
  font.setFamilies({QStringLiteral("DejaVu Sans"), font.family()});
  return font;
}

QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog) {
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok =
      buttons->addButton(FromProgramText(ButtonCaption(kBtnOK)), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("Btn_OK"));
  QPushButton* cancel =
      buttons->addButton(FromProgramText(ButtonCaption(kBtnCancel)), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  return buttons;
}

TMsgBoxDialog::TMsgBoxDialog(TMsgKind kind, bool withIcon, const std::string& title,
                             const std::string& text, TMsgButtons buttons, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(FromProgramText(title));
  setFont(DialogFont());
  setModal(true);

  // The button row first: its width takes part in the window's width.
  auto* row = new QHBoxLayout;
  row->addStretch();
  QPushButton* first = nullptr;
  for (const TMsgButton button : VisibleButtons(buttons)) {
    auto* push = new QPushButton(FromProgramText(ButtonCaption(button)));
    push->setObjectName(QStringLiteral("button%1").arg(static_cast<unsigned>(button)));
    connect(push, &QPushButton::clicked, this, [this, button] {
      pressed_ = button;
      accept();
    });
    push->installEventFilter(this);
    row->addWidget(push);
    if (!first) first = push;
  }
  row->addStretch();
  if (first) first->setDefault(true);
  int rowWidth = 0;
  int rowHeight = 0;
  for (int i = 0; i < row->count(); ++i) {
    if (QWidget* w = row->itemAt(i)->widget()) {
      rowWidth += w->sizeHint().width() + row->spacing();
      rowHeight = std::max(rowHeight, w->sizeHint().height());
    }
  }

  LTMessageBoxMetrics metrics;
  metrics.scale = logicalDpiX() / 120.0;
  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  metrics.iconSize = iconSize;
  const LTFontMeasure measure(font());
  const LTMessageBoxLayout layout =
      LayoutMessageBox(text, withIcon, rowWidth, rowHeight, measure, metrics);
  std::string wrapped;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    wrapped += (i ? "\n" : "") + layout.lines[i];
  }

  auto* body = new QHBoxLayout;
  body->setSpacing(metrics.margin);
  if (withIcon) {
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(style()->standardIcon(IconOf(kind), nullptr, this).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);
    body->addWidget(icon);
  }
  auto* label = new QLabel(FromProgramText(wrapped));
  label->setObjectName(QStringLiteral("text"));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A text taller than two thirds of the screen (a list of errors) scrolls, so that the buttons
  // stay on the screen; its lines can then be selected and copied.
  label->setFont(font());  // measured before the dialog's layout makes it a child
  const QScreen* shownOn = parent ? parent->screen() : screen();
  const int tallest = shownOn ? shownOn->availableGeometry().height() * 2 / 3 : 600;
  if (label->sizeHint().height() > tallest) {
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("textScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidget(label);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(tallest);
    const int textWidth =
        std::max(label->sizeHint().width(), layout.clientWidth - layout.textLeft - metrics.margin);
    scroll->setMinimumWidth(textWidth + scroll->verticalScrollBar()->sizeHint().width() +
                            metrics.margin);
    body->addWidget(scroll, 1);
  } else {
    body->addWidget(label, 1);
  }

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(metrics.margin, metrics.margin, metrics.margin, metrics.margin);
  top->setSpacing(metrics.margin);
  top->addLayout(body);
  top->addLayout(row);
  top->setSizeConstraint(QLayout::SetFixedSize);
  label->setMinimumWidth(layout.clientWidth - layout.textLeft - metrics.margin);
}

bool TMsgBoxDialog::TakesKey(const QKeyEvent& event) {
  const int key = event.key();
  const auto held = heldBefore_.find(key);
  if (event.type() == QEvent::KeyRelease) {
    // The release of a key pressed here completes it (a button clicks on Space's release); a
    // key stays known once pressed here, since its release may pass the focused button and then
    // the dialog. A key never pressed here was down before the message appeared (or is repeated
    // by the system while held down).
    if (pressedHere_.count(key) > 0) return true;
    heldBefore_[key].start();
    return false;
  }
  if (held != heldBefore_.end()) {
    // Pressed again right after its release: the system's repeat of a key still held down.
    if (held->second.elapsed() < kKeyUpMs) {
      held->second.start();
      return false;
    }
    heldBefore_.erase(held);
  }
  if (event.isAutoRepeat() || !shown_.isValid() || shown_.elapsed() < kKeyPauseMs) return false;
  pressedHere_.insert(key);
  return true;
}

void TMsgBoxDialog::showEvent(QShowEvent* event) {
  shown_.start();
  QDialog::showEvent(event);
}

bool TMsgBoxDialog::eventFilter(QObject* watched, QEvent* event) {
  // The focused button takes Return and Space itself: the keys it may not take stop here.
  if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
      !TakesKey(*static_cast<QKeyEvent*>(event))) {
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TMsgBoxDialog::keyPressEvent(QKeyEvent* event) {
  if (!TakesKey(*event)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TMsgBoxDialog::keyReleaseEvent(QKeyEvent* event) {
  if (!TakesKey(*event)) {
    event->accept();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

int TMsgBoxDialog::exec() {
  pressed_ = 0;
  QDialog::exec();
  return static_cast<int>(pressed_);
}
