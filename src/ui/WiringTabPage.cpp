#include "ui/WiringTabPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/QRNSolvoMain.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "documents/VirtualCanvas.h"
#include "ui/DiagramPaintBox.h"
#include "ui/DiagramWheel.h"
#include "ui/ElidedLabel.h"
#include "ui/OptionDialogWindow.h"
#include "ui/QtCanvas.h"
#include "ui/QtText.h"

namespace {

// The values of the remote-controller commands: the previous, the next or no controller.
constexpr int kWiringRemotePrevious = 3;
constexpr int kWiringRemoteNext = 2;
constexpr int kWiringRemoteNone = 1;
// The current text of the power bus starts at the diagram's right part and runs past its width;
// the paint box is wider by this margin so that the text is not cut.
constexpr int kWiringRightMargin = 60;

QSize WiringBoxSize(const LTDiagramSize& size) {
  if (size.width <= 0 || size.height <= 0) return {1, 1};
  return {size.width + kWiringRightMargin, size.height};
}

// The paint box: draws the scheme and takes the mouse.
class TWiringPaintBox : public TDiagramPaintBox {
 public:
  TWiringPaintBox(CTQRNSolvoMainImpl& core, LTWiringTab& logic, const LTDiagramContext& context,
                  std::function<void()> changed, std::function<void()> designChanged)
      : TDiagramPaintBox(QStringLiteral("Pbx_Wiring")),
        core_(core),
        logic_(logic),
        context_(context),
        changed_(std::move(changed)),
        designChanged_(std::move(designChanged)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    CTQtCanvas backend(painter);
    CTVirtualCanvas canvas(backend);
    // The scroll ranges follow the diagram; resizing paints again.
    const QSize wanted = WiringBoxSize(PaintWiring(core_, logic_, canvas, context_));
    TakeSize(wanted.width(), wanted.height());
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint p = event->position().toPoint();
    PointAtWiringElement(logic_, p.x(), p.y(), context_);
    changed_();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::RightButton) return;
    const QPoint p = event->position().toPoint();
    const LTWiringMenu menu = WiringContextMenu(logic_, p.x(), p.y(), context_);
    changed_();
    if (!menu.shown) return;
    QMenu popup(this);
    popup.setObjectName(QStringLiteral("Mnu_PipWir"));
    QAction* rename = popup.addAction(UiString(TTextId::kRenameMenu));
    rename->setObjectName(QStringLiteral("Cmd_PipWirRenameDevice"));
    QAction* options = nullptr;
    if (menu.selectOptions) {
      options = popup.addAction(UiString(TTextId::kSelectOptions));
      options->setObjectName(QStringLiteral("Cmd_WirSelectOptions"));
    }
    QAction* previous = nullptr;
    QAction* next = nullptr;
    QAction* none = nullptr;
    if (menu.remoteControllers) {
      popup.addSeparator();
      previous = popup.addAction(UiString(TTextId::kWiringTabPreviousRemote));
      previous->setObjectName(QStringLiteral("Cmd_WirRemoteControllerPrevious"));
      next = popup.addAction(UiString(TTextId::kWiringTabNextRemote));
      next->setObjectName(QStringLiteral("Cmd_WirRemoteControllerNext"));
      none = popup.addAction(UiString(TTextId::kWiringTabNoRemote));
      none->setObjectName(QStringLiteral("Cmd_WirNoRemoteController"));
    }
    QAction* chosen = popup.exec(event->globalPosition().toPoint());
    if (!chosen) return;
    // Each choice is one step of the edit history.
    if (chosen == rename) RenameWiringDevice(core_, logic_);
    if (chosen == options) EditDeviceOptions(core_, logic_, MakeOptionDialog(this));
    if (chosen == previous) ChooseRemoteController(core_, logic_, kWiringRemotePrevious);
    if (chosen == next) ChooseRemoteController(core_, logic_, kWiringRemoteNext);
    if (chosen == none) ChooseRemoteController(core_, logic_, kWiringRemoteNone);
    changed_();
    designChanged_();
    update();
  }

 private:
  CTQRNSolvoMainImpl& core_;
  LTWiringTab& logic_;
  const LTDiagramContext& context_;
  std::function<void()> changed_;
  std::function<void()> designChanged_;
};

}  // namespace

TWiringTabPage::TWiringTabPage(CTQRNSolvoMainImpl& core, QWidget* parent)
    : QWidget(parent), core_(core) {
  auto* caption = new QLabel(UiString(TTextId::kOutdoorUnitLabel));
  caption->setObjectName(QStringLiteral("Lbl_WirOU"));
  systems_ = new QComboBox;
  systems_->setObjectName(QStringLiteral("Cmb_WirOU"));
  systems_->setMinimumWidth(220);
  selectedNode_ = new TElidedLabel;
  selectedNode_->setObjectName(QStringLiteral("Lbl_WirSelNode"));

  auto* top = new QHBoxLayout;
  top->addWidget(caption);
  top->addWidget(systems_);
  top->addWidget(selectedNode_, 1);

  paintBox_ = new TWiringPaintBox(
      core_, logic_, context_, [this] { ShowState(); },
      [this] {
        if (onDesignChanged) onDesignChanged();
      });
  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("Sbx_Wiring"));
  scroll_->setWidget(paintBox_);
  scroll_->setWidgetResizable(false);
  scroll_->setBackgroundRole(QPalette::Base);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(scroll_, 1);
  new TDiagramWheel(*this, *scroll_);

  connect(systems_, &QComboBox::activated, this, [this](int index) {
    if (filling_) return;
    SystemChosen(SelectWiringSystem(logic_, index));
  });
}

TWiringTabPage::~TWiringTabPage() = default;

void TWiringTabPage::Fill(Cls_QsDevicePlacement* treeSelection) {
  // The context looks the pictures up once per model, so it lives as long as the page.
  if (!hasContext_) {
    context_ = MakeDiagramContext(core_.DesignContext());
    hasContext_ = true;
  }
  filling_ = true;
  Cls_QsOutPlacement* chosen = FillWiringTab(core_, logic_, treeSelection);
  systems_->clear();
  for (const std::string& name : logic_.names) systems_->addItem(FromProgramText(name));
  systems_->setCurrentIndex(logic_.selected);
  filling_ = false;
  SystemChosen(chosen);
}

void TWiringTabPage::Clear() {
  // The paint box keeps a reference to the logic, so the logic is emptied in place.
  logic_ = LTWiringTab{};
  filling_ = true;
  systems_->clear();
  filling_ = false;
  ShowState();
  Repaint();
}

void TWiringTabPage::Refill() {
  Cls_QsDevicePlacement* shown = core_.HasProject() && shownSystem_.IsSet()
                                     ? core_.Project().FindPlacement(shownSystem_)
                                     : nullptr;
  Clear();
  // The project tree's selection stays as it is.
  auto chosen = onSystemChosen;
  onSystemChosen = {};
  Fill(shown);
  onSystemChosen = std::move(chosen);
}

void TWiringTabPage::SystemChosen(Cls_QsOutPlacement* system) {
  shownSystem_ = system ? LTRecordRef{system->TableId(), system->RecordId()} : LTRecordRef{};
  ShowState();
  Repaint();
  if (system && onSystemChosen) onSystemChosen(*system);
}

void TWiringTabPage::ShowState() {
  selectedNode_->SetFullText(FromProgramText(logic_.selectedText));
  // A renamed system shows its new name.
  for (std::size_t i = 0; i < logic_.names.size() && static_cast<int>(i) < systems_->count(); ++i) {
    systems_->setItemText(static_cast<int>(i), FromProgramText(logic_.names[i]));
  }
}

void TWiringTabPage::Repaint() {
  // A paint box without size is never painted, so it takes the diagram's size first.
  const QSize wanted =
      WiringBoxSize(hasContext_ ? WiringDiagramSize(core_, logic_, context_) : LTDiagramSize{});
  paintBox_->TakeSize(wanted.width(), wanted.height());
  paintBox_->update();
}
