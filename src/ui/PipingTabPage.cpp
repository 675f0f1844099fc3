/*
 * Puts the piping-diagram logic (CTPipingTab) on a tab with a system combo box, view options, zoom
 * controls, a totals line, a scroll area holding the paint box, and an error list. The paint box
 * passes mouse and wheel input to the logic and calls back into the page. The page keeps its
 * widgets in step with the logic through two methods. ShowState rewrites the texts and the error
 * list and reports a design change. Repaint resizes and redraws the box. Refill finds the shown
 * system again by its record, and filling_ mutes the combo's handler while it is refilled.
 */
#include "ui/PipingTabPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <string>

#include "app/QRNSolvoMain.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "forms/BranchLengthDialog.h"
#include "forms/ExplainTopics.h"
#include "forms/PipingTab.h"
#include "preferences/Preferences.h"
#include "ui/BranchLengthDialogWindow.h"
#include "ui/DiagramPaintBox.h"
#include "ui/DiagramWheel.h"
#include "ui/ElidedLabel.h"
#include "ui/ExplainWindow.h"
#include "ui/ProjectImages.h"
#include "ui/QtCanvas.h"
#include "ui/QtText.h"

namespace {

// The paint box: draws the diagram and takes the mouse.
class TPipingPaintBox : public TDiagramPaintBox {
 public:
  // changed refreshes the page's state after each mouse action, and zoom applies Ctrl+wheel steps.
  TPipingPaintBox(TPipingTabPage& page, CTPipingTab& logic, std::function<void()> changed,
                  std::function<void(int)> zoom)
      : TDiagramPaintBox(QStringLiteral("Pbx_Piping")),
        page_(page),
        logic_(logic),
        changed_(std::move(changed)),
        zoom_(std::move(zoom)) {}

 protected:
  void wheelEvent(QWheelEvent* event) override {
    // Without Ctrl the wheel goes to QWidget, which ignores it, so the event passes on and the
    // scroll area scrolls.
    if (!(event->modifiers() & Qt::ControlModifier)) return QWidget::wheelEvent(event);
    const int delta = event->angleDelta().y();
    // Each event zooms one step, whatever the size of the delta. A zero vertical delta zooms
    // nothing, but the event is still accepted.
    if (delta != 0) zoom_(delta > 0 ? 1 : -1);
    event->accept();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    CTQtCanvas canvas(painter);
    // The size found while painting is handed to the box, so a diagram that grows or shrinks
    // resizes it.
    const LTDiagramSize size = logic_.Paint(canvas);
    TakeSize(size.width, size.height);
  }
  // Any button press, the right button included, points the logic at what lies under the pointer.
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint p = event->position().toPoint();
    logic_.PointAt(p.x(), p.y());
    changed_();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The context menu opens only when the right button is released.
    if (event->button() != Qt::RightButton) return;
    const QPoint p = event->position().toPoint();
    const LTPipingMenu menu = logic_.ContextMenu(p.x(), p.y());
    changed_();
    // No menu is shown when the logic declines, gives no element, or allows neither action.
    if (!menu.open || !menu.element || (!menu.rename && !menu.enterLength)) return;
    QMenu popup(this);
    popup.setObjectName(QStringLiteral("Mnu_PipWir"));
    QAction* rename = menu.rename ? popup.addAction(UiString(TTextId::kRenameMenu)) : nullptr;
    QAction* length =
        menu.enterLength ? popup.addAction(UiString(TTextId::kPipingTabEnterLength)) : nullptr;
    QAction* chosen = popup.exec(event->globalPosition().toPoint());
    Cls_QsPipingNode& element = *menu.element;
    // Both actions go through the page, so the texts and the drawing follow the change.
    if (chosen && chosen == rename) page_.RenameElement(element);
    if (chosen && chosen == length) page_.EnterLength(element);
    // This runs even when the popup was dismissed without a choice.
    changed_();
    update();
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    const QPoint p = event->position().toPoint();
    // The logic decides what a double click does, and the page state and box are refreshed
    // afterwards.
    logic_.DoubleClick(p.x(), p.y());
    changed_();
    update();
  }

 private:
  TPipingTabPage& page_;
  CTPipingTab& logic_;
  std::function<void()> changed_;
  std::function<void(int)> zoom_;
};

}  // namespace

void TPipingTabPage::RenameElement(Cls_QsPipingNode& element) {
  logic_->RenameElement(element);
  // A new name reaches the combo box through ShowState, which rewrites every system's item text.
  ShowState();
  Repaint();
}

void TPipingTabPage::EnterLength(Cls_QsPipingNode& element) {
  logic_->EnterLength(element);
  // The totals and the error list follow the length.
  ShowState();
  Repaint();
}

TPipingTabPage::TPipingTabPage(CTQRNSolvoMainImpl& core, QWidget* parent)
    : QWidget(parent), core_(core) {
  // A length is entered in the branch-length window; the command line keeps the one-line input.
  logic_ = std::make_unique<CTPipingTab>(
      core, CTPipingTab::TClock{},
      [this](Cls_QsPipingNode& node) { return EnterLengthInWindow(node); });
  systems_ = new QComboBox;
  systems_->setObjectName(QStringLiteral("Cmb_PipOU"));
  systems_->setMinimumWidth(220);
  fullSize_ = new QCheckBox(QStringLiteral("100%"));
  fullSize_->setObjectName(QStringLiteral("Chb_Pip100"));
  // The box starts checked, and Repaint later sets it from logic_->FullSize() with its signals
  // blocked.
  fullSize_->setChecked(true);
  vertical_ = new QCheckBox(UiString(TTextId::kVertical));
  vertical_->setObjectName(QStringLiteral("Chb_PipVertical"));
  reset_ = new QPushButton(UiString(TTextId::kPipingTabReset));
  reset_->setObjectName(QStringLiteral("Btn_PipReset"));
  selectedNode_ = new TElidedLabel;
  selectedNode_->setObjectName(QStringLiteral("Lbl_PipSelNode"));

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(UiString(TTextId::kOutdoorUnitLabel)));
  top->addWidget(systems_);
  top->addWidget(fullSize_);
  top->addWidget(vertical_);
  top->addWidget(reset_);
  auto* explain = new QPushButton(UiString(TTextId::kPipingTabNotes));
  explain->setObjectName(QStringLiteral("Btn_PipExplain"));
  top->addWidget(explain);
  auto* zoomOut = new QPushButton(QStringLiteral("\u2212"));
  zoomOut->setObjectName(QStringLiteral("Btn_PipZoomOut"));
  zoomOut->setToolTip(UiString(TTextId::kPipingTabZoomOut));
  auto* zoomIn = new QPushButton(QStringLiteral("+"));
  zoomIn->setObjectName(QStringLiteral("Btn_PipZoomIn"));
  zoomIn->setToolTip(UiString(TTextId::kPipingTabZoomIn));
  auto* fit = new QPushButton(UiString(TTextId::kPipingTabFit));
  fit->setObjectName(QStringLiteral("Btn_PipFit"));
  fit->setToolTip(UiString(TTextId::kPipingTabFitHint));
  for (QPushButton* button : {zoomOut, zoomIn}) button->setFixedWidth(28);
  zoomText_ = new QLabel;
  zoomText_->setObjectName(QStringLiteral("Lbl_PipZoom"));
  top->addWidget(zoomOut);
  top->addWidget(zoomText_);
  top->addWidget(zoomIn);
  top->addWidget(fit);
  top->addStretch(1);
  summary_ = new QLabel;
  summary_->setObjectName(QStringLiteral("Lbl_PipSummary"));
  // The totals and, beside them, the selected element's description, cut to the room left with
  // the whole text in its tool tip.
  auto* state = new QHBoxLayout;
  state->addWidget(summary_);
  state->addSpacing(24);
  state->addWidget(selectedNode_, 1);

  paintBox_ = new TPipingPaintBox(
      *this, *logic_, [this] { ShowState(); }, [this](int steps) { Zoom(steps); });
  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("Sbx_Piping"));
  scroll_->setWidget(paintBox_);
  // The box is not resizable, so it keeps the diagram's size and the scroll area scrolls over it.
  scroll_->setWidgetResizable(false);
  scroll_->setBackgroundRole(QPalette::Base);

  errors_ = new QGroupBox(UiString(TTextId::kPipingTabErrors));
  errors_->setObjectName(QStringLiteral("Grb_PipErrors"));
  errorList_ = new QListWidget;
  errorList_->setObjectName(QStringLiteral("Lvw_PipErrors"));
  auto* errorsLayout = new QVBoxLayout(errors_);
  errorsLayout->addWidget(errorList_);
  errors_->setMaximumHeight(150);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(state);
  layout->addWidget(scroll_, 1);
  layout->addWidget(errors_);
  new TDiagramWheel(*this, *scroll_, paintBox_);

  connect(systems_, &QComboBox::activated, this, [this](int index) {
    // Activations while Fill refills the combo, or with an index outside the logic's system list,
    // are ignored.
    if (filling_ || index < 0 || index >= static_cast<int>(logic_->Systems().size())) return;
    logic_->SelectSystem(logic_->Systems()[static_cast<std::size_t>(index)]);
    ShowState();
    Repaint();
  });
  connect(fullSize_, &QCheckBox::toggled, this, [this](bool on) {
    logic_->SetFullSize(on);
    Repaint();
  });
  connect(zoomIn, &QPushButton::clicked, this, [this] { Zoom(1); });
  connect(zoomOut, &QPushButton::clicked, this, [this] { Zoom(-1); });
  connect(fit, &QPushButton::clicked, this, [this] { FitToView(); });
  const auto shortcut = [this](const QKeySequence& keys, std::function<void()> action) {
    auto* made = new QShortcut(keys, this);
    // The shortcuts act only while focus is inside this page, so other tabs keep their own Ctrl
    // keys.
    made->setContext(Qt::WidgetWithChildrenShortcut);
    connect(made, &QShortcut::activated, this, std::move(action));
  };
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { FitToView(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { Zoom(1); });
  // Ctrl+Equal also zooms in, because + is typed as Shift+= on many keyboards.
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { Zoom(1); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { Zoom(-1); });
  connect(vertical_, &QCheckBox::toggled, this, [this](bool on) {
    logic_->SetVertical(on);
    Repaint();
  });
  connect(explain, &QPushButton::clicked, this, [this] {
    TFrmExplain::Explain(kExplainPiping, CTPreferences::Current().indoorConditionType, window());
  });
  connect(reset_, &QPushButton::clicked, this, [this] {
    logic_->ResetLayout();
    ShowState();
    Repaint();
  });
}

TPipingTabPage::~TPipingTabPage() = default;

bool TPipingTabPage::EnterLengthInWindow(Cls_QsPipingNode& node) {
  TDlgQsPipingNode dialog(
      std::make_unique<CTBranchLengthDialog>(node, logic_->LargestActualLength()), window());
  // onLengthDialog sees the dialog before it runs modally.
  if (onLengthDialog) onLengthDialog(dialog);
  return dialog.exec() == QDialog::Accepted;
}

void TPipingTabPage::Refill() {
  // The logic's systems may have been read anew: the chosen one is found by its record.
  Cls_QsDevicePlacement* chosen = core_.HasProject() && shownSystem_.IsSet()
                                      ? core_.Project().FindPlacement(shownSystem_)
                                      : nullptr;
  logic_->Clear();
  Fill(chosen);
}

void TPipingTabPage::Fill(Cls_QsDevicePlacement* treeSelection) {
  // filling_ keeps the combo's handler from selecting systems while items are added.
  filling_ = true;
  logic_->Fill(treeSelection);
  systems_->clear();
  for (const std::string& name : logic_->SystemNames()) systems_->addItem(FromProgramText(name));
  const auto& systems = logic_->Systems();
  for (std::size_t i = 0; i < systems.size(); ++i) {
    // The names and the systems are taken in the same order, so the selected system's index is its
    // combo row.
    if (systems[i] == logic_->Selected()) systems_->setCurrentIndex(static_cast<int>(i));
  }
  filling_ = false;
  ShowState();
  Repaint();
}

void TPipingTabPage::Clear() {
  // The paint box keeps a reference to the logic, so the logic is emptied in place.
  logic_->Clear();
  filling_ = true;
  systems_->clear();
  filling_ = false;
  ShowState();
  Repaint();
}

void TPipingTabPage::ShowState() {
  // The shown system is remembered on every state update so that Refill can find it again after
  // the project's objects are replaced.
  shownSystem_ = logic_->Selected()
                     ? LTRecordRef{logic_->Selected()->TableId(), logic_->Selected()->RecordId()}
                     : LTRecordRef{};
  // The totals follow every length entered.
  summary_->setText(FromProgramText(logic_->SummaryText()));
  // Reset is shown only when a system is selected and the logic offers it.
  reset_->setVisible(logic_->Selected() && logic_->ResetVisible());
  selectedNode_->SetFullText(FromProgramText(logic_->SelectedNodeText()));
  errors_->setVisible(logic_->ErrorsVisible());
  errorList_->clear();
  for (const LTPipingErrorLine& line : logic_->Errors().Lines()) {
    errorList_->addItem(
        new QListWidgetItem(ProjectImage(line.image), FromProgramText(line.caption)));
  }
  // The system's name may have changed (renaming), and lengths make the design change.
  const auto& systems = logic_->Systems();
  // Both counts bound the loop, in case the logic's list and the combo differ in length.
  for (std::size_t i = 0; i < systems.size() && static_cast<int>(i) < systems_->count(); ++i) {
    systems_->setItemText(static_cast<int>(i), FromProgramText(systems[i]->Name()));
  }
  // This is reported on every call, including after plain clicks.
  if (onDesignChanged) onDesignChanged();
}

void TPipingTabPage::Zoom(int steps) {
  // Each step zooms in or out by one. For example, Zoom(-2) calls ZoomOut twice, and Zoom(0) only
  // repaints.
  for (; steps > 0; --steps) logic_->ZoomIn();
  for (; steps < 0; ++steps) logic_->ZoomOut();
  Repaint();
}

void TPipingTabPage::FitToView() {
  // The fit uses the visible viewport rather than the box, so any scroll bars already shown reduce
  // the room.
  const QSize view = scroll_->viewport()->size();
  logic_->Fit(view.width(), view.height());
  Repaint();
}

void TPipingTabPage::Repaint() {
  {
    // The blocker keeps setChecked from emitting toggled, which would call SetFullSize and Repaint
    // again.
    const QSignalBlocker blocker(fullSize_);
    fullSize_->setChecked(logic_->FullSize());
  }
  // The scale is shown as a rounded percentage, so a scale of 1.25 reads "125 %".
  zoomText_->setText(QString::number(std::lround(logic_->Scale() * 100)) + QStringLiteral(" %"));
  summary_->setText(FromProgramText(logic_->SummaryText()));
  // A paint box without size is never painted, so it takes the diagram's size first.
  const LTDiagramSize size = logic_->DiagramSize();
  paintBox_->TakeSize(size.width, size.height);
  paintBox_->update();
}
