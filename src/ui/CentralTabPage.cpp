/*
 * Shows the central control tab over an LTCentralTab it owns and the main core: four lists, the
 * system ordering buttons and a scrollable diagram. Free functions such as ChooseManagementSystem,
 * MoveSystem and FillCentralTab change the logic and the project. The page then calls ShowState,
 * which rewrites the lists from the logic with filling_ set, enables the buttons, reports the
 * error text and resizes and repaints the diagram. Fill must come before anything is drawn: it
 * builds the diagram context once and sets filled_, which the paint box reads by reference, and
 * Clear resets filled_.
 */
#include "ui/CentralTabPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

#include "app/QRNSolvoMain.h"
#include "diagrams/CentralDiagram.h"
#include "documents/VirtualCanvas.h"
#include "ui/DiagramPaintBox.h"
#include "ui/DiagramWheel.h"
#include "ui/QtCanvas.h"
#include "ui/QtText.h"

namespace {

// The paint box: draws the central-control diagram.
class TCentralPaintBox : public TDiagramPaintBox {
 public:
  // The context and the ready flag are references to the page's members, so the page must outlive
  // the box. A later Fill or Clear is seen at the next paint without telling the box.
  TCentralPaintBox(CTQRNSolvoMainImpl& core, const LTDiagramContext& context, const bool& ready)
      : TDiagramPaintBox(QStringLiteral("Pbx_Central")),
        core_(core),
        context_(context),
        ready_(ready) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    // Before the first fill there are no computed groups to draw.
    if (!ready_) return;
    QPainter painter(this);
    CTQtCanvas backend(painter);
    CTVirtualCanvas canvas(backend);
    // Painting returns the size actually drawn; taking it lets the scroll range follow the drawing
    // when it differs from the layout's size.
    const LTDiagramSize size = PaintCentral(core_, canvas, context_);
    TakeSize(size.width, size.height);
  }

 private:
  CTQRNSolvoMainImpl& core_;
  const LTDiagramContext& context_;
  const bool& ready_;
};

// Shows program texts in a list and selects a row (-1: none). A list that already shows the
// texts keeps its items, since the lists are refilled from their own click handlers.
void FillCentralList(QListWidget& list, const std::vector<std::string>& texts, int selected) {
  // Items are compared with the converted texts one by one, and a count mismatch skips the loop.
  // For example, texts {"A","B"} over items A, B keep both items and only move the selection,
  // while {"A","C"} clears the list and refills it.
  bool same = list.count() == static_cast<int>(texts.size());
  for (int i = 0; same && i < list.count(); ++i) {
    same = list.item(i)->text() == FromProgramText(texts[static_cast<std::size_t>(i)]);
  }
  if (!same) {
    list.clear();
    for (const std::string& text : texts) list.addItem(FromProgramText(text));
  }
  // Any index outside 0..count-1 clears the selection, including -1 and an index left over after
  // the list shrank.
  if (selected >= 0 && selected < list.count()) {
    list.setCurrentRow(selected);
  } else {
    list.setCurrentRow(-1);
  }
}

std::vector<std::string> CentralItemTexts(const std::vector<LTCentralItem>& items) {
  std::vector<std::string> texts;
  texts.reserve(items.size());
  for (const LTCentralItem& item : items) texts.push_back(item.text);
  return texts;
}

}  // namespace

TCentralTabPage::TCentralTabPage(CTQRNSolvoMainImpl& core, QWidget* parent)
    : QWidget(parent), core_(core) {
  auto* managementGroup = new QGroupBox(UiString(TTextId::kCentralTabManagement));
  managementGroup->setObjectName(QStringLiteral("Grb_CtrMgmt"));
  management_ = new QListWidget;
  management_->setObjectName(QStringLiteral("Lbx_CtrMgmt"));
  auto* managementLayout = new QVBoxLayout(managementGroup);
  managementLayout->addWidget(management_);

  auto* centralGroup = new QGroupBox(UiString(TTextId::kCentralTabControllers));
  centralGroup->setObjectName(QStringLiteral("Grb_CtrCentral"));
  central_ = new QListWidget;
  central_->setObjectName(QStringLiteral("Lbx_CtrCentral"));
  auto* required = new QLabel(UiString(TTextId::kCentralTabRequired));
  required->setObjectName(QStringLiteral("Lbl_CCtrNbRequired"));
  solutions_ = new QListWidget;
  solutions_->setObjectName(QStringLiteral("Lbx_CtlSolutions"));
  // This list only shows the controller units the project needs, so no row can be selected.
  solutions_->setSelectionMode(QAbstractItemView::NoSelection);
  auto* centralLayout = new QVBoxLayout(centralGroup);
  centralLayout->addWidget(central_, 2);
  centralLayout->addWidget(required);
  centralLayout->addWidget(solutions_, 1);

  auto* systemsGroup = new QGroupBox(UiString(TTextId::kCentralTabSystems));
  systemsGroup->setObjectName(QStringLiteral("Grb_CtrOU"));
  systems_ = new QListWidget;
  systems_->setObjectName(QStringLiteral("Lbx_CtrOU"));
  up_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString());
  up_->setObjectName(QStringLiteral("Btn_UpOU"));
  down_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString());
  down_->setObjectName(QStringLiteral("Btn_DownOU"));
  break_ = new QPushButton(QStringLiteral(">"));
  break_->setObjectName(QStringLiteral("Btn_BreakOU"));
  controller_ = new QPushButton(QStringLiteral("..."));
  controller_->setObjectName(QStringLiteral("Btn_CCForOU"));
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {up_, down_, break_, controller_}) {
    button->setFixedWidth(32);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  auto* systemsLayout = new QHBoxLayout(systemsGroup);
  systemsLayout->addWidget(systems_, 1);
  systemsLayout->addLayout(buttons);

  auto* lists = new QVBoxLayout;
  lists->addWidget(managementGroup, 1);
  lists->addWidget(centralGroup, 2);
  lists->addWidget(systemsGroup, 2);

  paintBox_ = new TCentralPaintBox(core_, context_, filled_);
  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("Sbx_Central"));
  scroll_->setWidget(paintBox_);
  scroll_->setWidgetResizable(false);
  scroll_->setBackgroundRole(QPalette::Base);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(lists, 2);
  layout->addWidget(scroll_, 3);
  new TDiagramWheel(*this, *scroll_);

  // Each choice below is one step of the project's history.
  connect(management_, &QListWidget::itemClicked, this, [this] {
    if (filling_) return;
    ChooseManagementSystem(core_, logic_, management_->currentRow());
    Changed();
  });
  connect(central_, &QListWidget::itemClicked, this, [this] {
    if (filling_) return;
    ChooseBasicController(core_, logic_, central_->currentRow());
    Changed();
  });
  // setCurrentRow in ShowState emits currentRowChanged; filling_ keeps that signal from
  // overwriting logic_.systemIndex and the buttons.
  connect(systems_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_) return;
    // A row change only moves the logic's selection and updates the buttons; it changes no design,
    // so Changed is not called.
    logic_.systemIndex = row;
    UpdateCentralButtons(logic_);
    ShowButtons();
  });
  const auto move = [this](bool up) {
    // Changed runs only when MoveSystem returns true.
    if (MoveSystem(core_, logic_, up)) Changed();
  };
  connect(up_, &QPushButton::clicked, this, [move] { move(true); });
  connect(down_, &QPushButton::clicked, this, [move] { move(false); });
  connect(break_, &QPushButton::clicked, this, [this] {
    ToggleControllerBreak(core_, logic_);
    Changed();
  });
  connect(controller_, &QPushButton::clicked, this, [this] {
    if (ChooseSystemController(core_, logic_)) Changed();
  });
}

TCentralTabPage::~TCentralTabPage() = default;

void TCentralTabPage::Fill() {
  // The context is built from the design context at the first Fill and kept for every later fill.
  if (!hasContext_) {
    context_ = MakeDiagramContext(core_.DesignContext());
    hasContext_ = true;
  }
  FillCentralTab(core_.DesignContext(), logic_);
  // filled_ is set before ShowState, so Repaint lays out the diagram and the paint box draws it.
  filled_ = true;
  ShowState();
}

void TCentralTabPage::Clear() {
  // The controller lists stay (they come from the catalogue); the systems go, and the groups
  // of the closed project are drawn no more.
  filled_ = false;
  logic_.systems.clear();
  logic_.systemTexts.clear();
  logic_.solutions.clear();
  logic_.systemIndex = -1;
  // The buttons are recomputed from the emptied logic, so they no longer reflect the closed
  // project's selection.
  UpdateCentralButtons(logic_);
  ShowState();
}

void TCentralTabPage::Changed() {
  ShowState();
  // The design callback runs only after the tab shows its new state.
  if (onDesignChanged) onDesignChanged();
}

void TCentralTabPage::ShowState() {
  filling_ = true;
  FillCentralList(*management_, CentralItemTexts(logic_.management), logic_.managementIndex);
  FillCentralList(*central_, CentralItemTexts(logic_.central), logic_.centralIndex);
  FillCentralList(*solutions_, logic_.solutions, -1);
  FillCentralList(*systems_, logic_.systemTexts, logic_.systemIndex);
  filling_ = false;
  ShowButtons();
  if (onErrorText) onErrorText(logic_.errorText);
  Repaint();
}

void TCentralTabPage::ShowButtons() {
  up_->setEnabled(logic_.upEnabled);
  down_->setEnabled(logic_.downEnabled);
  break_->setEnabled(logic_.breakEnabled);
  controller_->setEnabled(logic_.controllerEnabled);
}

void TCentralTabPage::Repaint() {
  // A paint box without size is never painted, so it takes the diagram's size first.
  const LTDiagramSize size = filled_ ? LayoutCentralDiagram(core_.Project()) : LTDiagramSize{};
  paintBox_->TakeSize(size.width, size.height);
  paintBox_->update();
}
