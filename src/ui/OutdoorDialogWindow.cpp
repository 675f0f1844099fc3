/*
 * Shows the outdoor unit's placement dialog over a CTOutdoorDialog that owns all its data and
 * rules. The left column holds the name, series, family, combination ratio, design values, level
 * and lock. The right column holds the system's connection tree, the unconnected indoor units and
 * the capacity the model delivers. Each user action goes to logic_ and is answered by redrawing
 * from it: ShowState refills every control, ShowResults the trial's texts and the tree, and
 * ShowControlStates what is enabled and visible. While filling_ is set, a redraw's own signals are
 * kept from going back to the logic. Drags between the tree and the available list are judged by
 * the logic while they move, and the dialog carries out a drop only after the drag has ended.
 */
#include "ui/OutdoorDialogWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <QStringList>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QVariant>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "design/model/QsDevicePlacement.h"
#include "design/model/QsIndPlacement.h"
#include "forms/OutdoorTab.h"
#include "i18n/DimValue.h"
#include "ui/DimValueWidget.h"
#include "ui/MessageBoxDialog.h"
#include "ui/OptionDialogWindow.h"
#include "ui/PlacementDialogParts.h"
#include "ui/ProjectImages.h"
#include "ui/QtText.h"

namespace {

using C = CTOutdoorDialog::Control;
using F = CTOutdoorDialog::DimField;
using S = CTOutdoorDialog::DragSource;
using L = CTOutdoorDialog::Level;

// The item data role under which each tree item and each available-list row keeps the pointer to
// its placement; NodePlacement and RowPlacement read it back.
constexpr int kSystemNodeRole = Qt::UserRole + 1;
// The first of the three level pictures in the image list, and the piping-length picture.
constexpr int kLevelPictureImage = 16;
constexpr int kLengthsPictureImage = 19;

// Ties each design value of the logic to its control id, the edit box's object name and its unit
// dimension. values_ is filled in the order of kDimControls, so a row of this table and values_
// share one index.
struct LTDimControl {
  F field;
  C control;
  const char* name;  // the edit box's object name
  U_RepUnit dimension;
};
constexpr LTDimControl kDimControls[] = {
    {F::kCoolOutdoorTemp, C::Txt_CoolOutdoorTemp, "Txt_CoolOutdoorTemp", U_Temperature},
    {F::kHeatOutdoorTemp, C::Txt_HeatOutdoorTemp, "Txt_HeatOutdoorTemp", U_Temperature},
    {F::kPipingLength, C::Txt_PipingLength, "Txt_PipingLength", U_Length},
    {F::kDistBranchToIndoors, C::Txt_DistBranchToIndoors, "Txt_DistBranchToIndoors", U_Length},
};

// Each level with its radio button and picture. levels_[i] and levelPictures_[i] follow this
// order, and picture i shows image kLevelPictureImage + i.
struct LTLevelControl {
  L level;
  C control;
  const char* name;     // the radio button's object name
  const char* picture;  // the picture's object name
};
constexpr LTLevelControl kLevelControls[] = {
    {L::kOutdoorHigher, C::Rbn_LayoutOutdoorHigher, "Rbn_LayoutOutdoorHigher",
     "Img_LayoutOutdoorHigher"},
    {L::kSameLevel, C::Rbn_LayoutSameLevel, "Rbn_LayoutSameLevel", "Img_LayoutSameLevel"},
    {L::kOutdoorLower, C::Rbn_LayoutOutdoorLower, "Rbn_LayoutOutdoorLower",
     "Img_LayoutOutdoorLower"},
};

QString ControlCaption(C control) {
  return FromProgramText(CTOutdoorDialog::ControlText(control).caption);
}

QString LabelText(CTOutdoorDialog::Label label) {
  return FromProgramText(CTOutdoorDialog::LabelCaption(label));
}

// Returns the placement stored under kSystemNodeRole, or null for a null item.
Cls_QsDevicePlacement* NodePlacement(const QTreeWidgetItem* item) {
  return item ? static_cast<Cls_QsDevicePlacement*>(item->data(0, kSystemNodeRole).value<void*>())
              : nullptr;
}

Cls_QsDevicePlacement* RowPlacement(const QListWidgetItem* item) {
  return item ? static_cast<Cls_QsDevicePlacement*>(item->data(kSystemNodeRole).value<void*>())
              : nullptr;
}

// Adds one node under parent, or as a top-level item when parent is null, then adds all its
// children beneath it, depth first. The icon combines the node's image with its state image. State
// images 3 and 9 also give the text a colour of its own.
void AddSystemNode(QTreeWidgetItem* parent, QTreeWidget& tree, const LTProjectTreeNode& node) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, FromProgramText(node.text));
  item->setData(0, kSystemNodeRole, QVariant::fromValue(static_cast<void*>(node.placement)));
  item->setIcon(0, ProjectImageWithState(node.image, node.stateImage));
  if (node.stateImage == 3) item->setForeground(0, QColor(0xB0, 0x20, 0x20));
  if (node.stateImage == 9) item->setForeground(0, QColor(0x9A, 0x6A, 0x00));
  if (parent) {
    parent->addChild(item);
  } else {
    tree.addTopLevelItem(item);
  }
  for (const LTProjectTreeNode& child : node.children) AddSystemNode(item, tree, child);
}

// What the tree shows, to rebuild it only when that changed (a rebuild moves the scroll bar).
void AppendSignature(std::string& signature, const LTProjectTreeNode& node, int depth) {
  // Writes one line per node: depth, placement address, image, state image and text. A change of
  // structure, placement, picture or caption therefore changes the signature. For example, a root
  // with one child gives two lines, starting "0:" and "1:".
  signature += std::to_string(depth) + ':' +
               std::to_string(reinterpret_cast<std::uintptr_t>(node.placement)) + ':' +
               std::to_string(node.image) + ':' + std::to_string(node.stateImage) + ':' +
               node.text + '\n';
  for (const LTProjectTreeNode& child : node.children) AppendSignature(signature, child, depth + 1);
}

// Sets a combo box's items when they differ from those shown, and its current item.
void ShowComboItems(QComboBox& combo, const QStringList& items, int current) {
  // The items are rebuilt only when some text differs, since clear() would also drop the current
  // item.
  QStringList shown;
  for (int i = 0; i < combo.count(); ++i) shown.push_back(combo.itemText(i));
  if (shown != items) {
    combo.clear();
    combo.addItems(items);
  }
  // An editable combo box keeps its typed text, so its current item is never set here.
  if (!combo.isEditable() && combo.currentIndex() != current) combo.setCurrentIndex(current);
}

// The system's connection tree. A drag of units (from the tree itself or from the available
// list) is taken in wherever it enters, over empty space or the dragged row itself: refusing the
// entry would end the drag for this widget, and the later positions over acceptable nodes would
// never be offered. Each position is judged on the move by the dialog's rules, and the drop onto
// the node under the pointer at the release.
class TSystemTree : public QTreeWidget {
 public:
  // Single selection: DraggedUnits takes only the first selected node of the tree.
  explicit TSystemTree(TDlgQsOutPlacement& dialog) : dialog_(dialog) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setSelectionMode(QAbstractItemView::SingleSelection);
  }

 protected:
  void startDrag(Qt::DropActions actions) override {
    // Only indoor units move; boxes and headers stay where the buttons put them.
    if (!dynamic_cast<Cls_QsIndPlacement*>(NodePlacement(currentItem()))) return;
    QTreeWidget::startDrag(actions);
  }
  // Nothing opens or closes, so no branch signs are drawn.
  void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
  void dragEnterEvent(QDragEnterEvent* event) override {
    // Every drag from this tree or from the available list is taken in on entry, whatever lies
    // under the pointer.
    if (Source(event)) {
      event->acceptProposedAction();
    } else {
      event->ignore();
    }
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    const S* source = Source(event);
    // itemAt gives null over empty space, so there the logic is asked with a null target.
    Cls_QsDevicePlacement* target = NodePlacement(itemAt(event->position().toPoint()));
    // The logic judges each position from the source, the units selected in it and the node under
    // the pointer.
    if (source && dialog_.Logic().MayDrop(*source, dialog_.DraggedUnits(*source), target)) {
      event->acceptProposedAction();
    } else {
      event->ignore();
    }
  }
  void dropEvent(QDropEvent* event) override {
    // The window moves nothing itself (ignoring keeps the source from removing its row): the
    // dialog connects the units, after the drag has ended, so that its messages show normally.
    event->ignore();
    const S* source = Source(event);
    if (!source) return;
    const S from = *source;
    // The target is read at the release; the queued call gets it and a copy of the source by
    // value.
    Cls_QsDevicePlacement* target = NodePlacement(itemAt(event->position().toPoint()));
    // A zero-delay single shot runs DropOnTree from the event loop once the drag has returned.
    // With the dialog as context, the call is skipped if the dialog is gone by then.
    QTimer::singleShot(0, &dialog_, [this, from, target] { dialog_.DropOnTree(from, target); });
  }

 private:
  // Names where the drag started: this tree, the dialog's available list, or null for anything
  // else. The pointers returned point at static constants, so they stay valid after the call.
  const S* Source(const QDropEvent* event) const {
    static constexpr S kTree = S::kTree;
    static constexpr S kList = S::kAvailableList;
    if (event->source() == this) return &kTree;
    if (event->source() == &dialog_.Available()) return &kList;
    return nullptr;
  }

  TDlgQsOutPlacement& dialog_;
};

// The units connected nowhere: dragged onto the tree, and a unit of the tree dropped here is
// disconnected.
class TAvailableUnitList : public QListWidget {
 public:
  // Extended selection lets several unconnected units be dragged at once; DraggedUnits takes every
  // selected row.
  explicit TAvailableUnitList(TDlgQsOutPlacement& dialog) : dialog_(dialog) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
  }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (FromTree(event)) {
      event->acceptProposedAction();
    } else {
      event->ignore();
    }
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    // A move is accepted only while the tree's selected node is an indoor unit; for a box or a
    // header DraggedUnits(kTree) is empty.
    if (FromTree(event) && !dialog_.DraggedUnits(S::kTree).empty()) {
      event->acceptProposedAction();
    } else {
      event->ignore();
    }
  }
  void dropEvent(QDropEvent* event) override {
    // As in the tree, the list adds no row itself: the dialog disconnects the unit in a call
    // queued after the drag.
    event->ignore();
    if (!FromTree(event)) return;
    QTimer::singleShot(0, &dialog_, [this] { dialog_.DropOnAvailableList(); });
  }

 private:
  bool FromTree(const QDropEvent* event) const { return event->source() == &dialog_.Tree(); }

  TDlgQsOutPlacement& dialog_;
};

}  // namespace

// The dialog owns the logic. The controls are built, connected and filled by ShowState before
// adjustSize, so the size is taken with the final texts and with the hidden controls already
// hidden.
TDlgQsOutPlacement::TDlgQsOutPlacement(std::unique_ptr<CTOutdoorDialog> logic, QWidget* parent)
    : QDialog(parent), logic_(std::move(logic)) {
  setObjectName(QStringLiteral("TDlgQsOutPlacement"));
  setFont(DialogFont());
  setWindowTitle(FromProgramText(logic_->WindowCaption()));
  BuildControls();
  Connect();
  ShowState();
  adjustSize();
}

TDlgQsOutPlacement::~TDlgQsOutPlacement() = default;

void TDlgQsOutPlacement::BuildControls() {
  auto* columns = new QHBoxLayout;
  columns->addWidget(BuildLeftColumn());
  columns->addWidget(BuildRightColumn(), 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildExplanation());
  layout->addLayout(columns, 1);
  // OK goes through Ok(), which asks the logic before the dialog is accepted.
  layout->addLayout(MakeDialogButtons(*this, *logic_, {}, {}, {}, [this] { Ok(); }));
  // Every control with a hint shows it as its tool tip.
  for (int i = static_cast<int>(C::Txt_Name); i <= static_cast<int>(C::Lbl_AvaHeat); ++i) {
    const auto control = static_cast<C>(i);
    const std::string hint = CTOutdoorDialog::ControlText(control).hint;
    // Control ids that have no widget here get null from ControlWidget and are skipped, as are
    // controls with an empty hint.
    QWidget* widget = ControlWidget(control);
    if (widget && !hint.empty()) widget->setToolTip(FromProgramText(hint));
  }
}

QWidget* TDlgQsOutPlacement::BuildLeftColumn() {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);

  // The name is set only here. Afterwards the field is only read (on each keystroke and in Ok) and
  // never refilled by ShowState.
  name_ = new QLineEdit(FromProgramText(logic_->Name()));
  name_->setObjectName(QStringLiteral("Txt_Name"));
  series_ = new QComboBox;
  series_->setObjectName(QStringLiteral("Cmb_Series"));
  family_ = new QComboBox;
  family_->setObjectName(QStringLiteral("Cmb_Family"));
  auto* identity = new QFormLayout;
  identity->addRow(ControlCaption(C::Txt_Name), name_);
  identity->addRow(ControlCaption(C::Cmb_Series), series_);
  identity->addRow(ControlCaption(C::Cmb_Family), family_);
  layout->addLayout(identity);

  // The model: the target ratio with the high-ratio permission, and what the trial chose.
  auto* modelGroup = new QGroupBox;
  modelGroup->setObjectName(QStringLiteral("Grb_Model"));
  combination_ = new QComboBox;
  combination_->setObjectName(QStringLiteral("Cmb_CombPerc"));
  // A ratio can be typed as well as picked. NoInsert keeps typed values out of the item list,
  // which ShowLists fills from the logic.
  combination_->setEditable(true);
  combination_->setInsertPolicy(QComboBox::NoInsert);
  combination_->setMinimumContentsLength(5);
  combPercActual_ = new QLabel;
  combPercActual_->setObjectName(QStringLiteral("Lbl_CombPercActual"));
  highRatio_ = new QCheckBox(ControlCaption(C::Chb_AllowHighCombPerc));
  highRatio_->setObjectName(QStringLiteral("Chb_AllowHighCombPerc"));
  maxCombinationLabel_ = new QLabel(ControlCaption(C::Txt_MaxCombination));
  maxCombination_ = new QLineEdit;
  maxCombination_->setObjectName(QStringLiteral("Txt_MaxCombination"));
  maxCombination_->setFixedWidth(56);
  model_ = new QLabel;
  model_->setObjectName(QStringLiteral("Lbl_Model"));
  QFont bold = model_->font();
  bold.setBold(true);
  model_->setFont(bold);
  powerSupply_ = new QLabel;
  powerSupply_->setObjectName(QStringLiteral("Lbl_PS"));
  capIndexActual_ = new QLabel;
  capIndexActual_->setObjectName(QStringLiteral("Lbl_CapIndexActual"));
  capIndexMax_ = new QLabel;
  capIndexMax_->setObjectName(QStringLiteral("Lbl_CapIndexMax"));
  options_ = new QPushButton(ControlCaption(C::Btn_SelOptions));
  options_->setObjectName(QStringLiteral("Btn_SelOptions"));

  // The results keep room for the widest text they may show: the window never widens in use.
  const auto reserve = [this](QLabel* label, CTOutdoorDialog::Result result) {
    // The width is the widest of the logic's sample texts for that result, measured in the label's
    // own font, plus 2 pixels.
    int widest = 0;
    for (const std::string& sample : logic_->ResultSamples(result)) {
      widest = std::max(widest, label->fontMetrics().horizontalAdvance(FromProgramText(sample)));
    }
    label->setMinimumWidth(widest + 2);
  };
  using R = CTOutdoorDialog::Result;
  reserve(model_, R::kModel);
  reserve(powerSupply_, R::kPowerSupply);
  reserve(capIndexActual_, R::kCapIndexActual);
  reserve(capIndexMax_, R::kCapIndexMax);
  reserve(combPercActual_, R::kCombPercActual);
  auto* grid = new QGridLayout(modelGroup);
  grid->addWidget(new QLabel(ControlCaption(C::Cmb_CombPerc)), 0, 0);
  grid->addWidget(combination_, 0, 1);
  grid->addWidget(new QLabel(LabelText(CTOutdoorDialog::Label::kCombPercActual)), 0, 2);
  grid->addWidget(combPercActual_, 0, 3);
  grid->addWidget(highRatio_, 1, 0, 1, 4);
  grid->addWidget(maxCombinationLabel_, 2, 0);
  grid->addWidget(maxCombination_, 2, 1);
  grid->addWidget(model_, 3, 0, 1, 2);
  grid->addWidget(new QLabel(LabelText(CTOutdoorDialog::Label::kPowerSupply)), 3, 2);
  grid->addWidget(powerSupply_, 3, 3);
  grid->addWidget(new QLabel(LabelText(CTOutdoorDialog::Label::kCapIndexActual)), 4, 0);
  grid->addWidget(capIndexActual_, 4, 1);
  grid->addWidget(new QLabel(LabelText(CTOutdoorDialog::Label::kCapIndexMax)), 4, 2);
  grid->addWidget(capIndexMax_, 4, 3);
  grid->addWidget(options_, 5, 0, 1, 2, Qt::AlignLeft);
  grid->setColumnStretch(3, 1);
  layout->addWidget(modelGroup);

  // The design values: the outdoor temperatures, then the estimated lengths with their picture.
  auto* temperatures = new QGroupBox(LabelText(CTOutdoorDialog::Label::kOutdoorTempGroup));
  auto* temperatureLayout = new QVBoxLayout(temperatures);
  auto* piping = new QGroupBox;
  piping->setObjectName(QStringLiteral("Grb_Piping"));
  auto* pipingLayout = new QGridLayout(piping);
  locked_ = new QCheckBox(ControlCaption(C::Chb_Locked));
  locked_->setObjectName(QStringLiteral("Chb_Locked"));
  pipingLayout->addWidget(locked_, 0, 0, 1, 2);
  lengthsPicture_ = new QLabel;
  lengthsPicture_->setObjectName(QStringLiteral("Img_PipingLengths"));
  lengthsPicture_->setPixmap(ProjectImage(kLengthsPictureImage).pixmap(QSize(64, 48)));
  pipingLayout->addWidget(lengthsPicture_, 1, 0, 2, 1);
  int lengthRow = 1;
  for (const LTDimControl& c : kDimControls) {
    // Typing passes the text and the caret to the logic, which may move the caret, and refreshes
    // only the results. Leaving the field lets the logic settle the value and redraws the whole
    // dialog.
    auto* control = new TDimValue(CTOutdoorDialog::ControlText(c.control).caption, c.dimension);
    control->Edit().setObjectName(QString::fromLatin1(c.name));
    control->Title().setMinimumWidth(150);
    const F field = c.field;
    control->Bind(
        logic_->DimValue(field),
        [this, field](const std::string& typed, int& caret) {
          logic_->TypeValue(field, typed, caret);
          ShowResults();
        },
        [this, field] {
          logic_->LeaveValue(field);
          ShowState();
        });
    values_.push_back(control);
    // The two temperatures go to the temperature group. The two lengths go to the piping grid's
    // second column, in rows 1 and 2, beside the picture that spans both rows.
    if (c.dimension == U_Temperature) {
      temperatureLayout->addWidget(control);
    } else {
      pipingLayout->addWidget(control, lengthRow++, 1);
    }
  }
  layout->addWidget(temperatures);
  layout->addWidget(piping);

  // The level of the outdoor unit: each picture ticks its button.
  auto* levelGroup = new QGroupBox(LabelText(CTOutdoorDialog::Label::kLevelGroup));
  auto* levelLayout = new QGridLayout(levelGroup);
  // The pictures take no focus, so the keyboard moves between the radio buttons only.
  for (int i = 0; i < 3; ++i) {
    const LTLevelControl& c = kLevelControls[i];
    levels_[i] = new QRadioButton(ControlCaption(c.control));
    levels_[i]->setObjectName(QString::fromLatin1(c.name));
    levelPictures_[i] = new QToolButton;
    levelPictures_[i]->setObjectName(QString::fromLatin1(c.picture));
    levelPictures_[i]->setIcon(ProjectImage(kLevelPictureImage + i));
    levelPictures_[i]->setIconSize(QSize(64, 48));
    levelPictures_[i]->setAutoRaise(true);
    levelPictures_[i]->setFocusPolicy(Qt::NoFocus);
    levelLayout->addWidget(levelPictures_[i], 0, i, Qt::AlignHCenter);
    levelLayout->addWidget(levels_[i], 1, i, Qt::AlignHCenter);
  }
  layout->addWidget(levelGroup);

  // The capacity the chosen model delivers at the design temperatures.
  auto* capacity = new QGroupBox(LabelText(CTOutdoorDialog::Label::kCapacityGroup));
  auto* capacityLayout = new QGridLayout(capacity);
  availableCooling_ = new QLabel;
  availableCooling_->setObjectName(QStringLiteral("Lbl_AvaCool"));
  // Unlike the cooling caption, the heating caption is kept as a member so that ShowControlStates
  // can hide it together with the heating value and its note.
  heatingCaption_ = new QLabel(ControlCaption(C::Txt_HeatOutdoorTemp));
  availableHeating_ = new QLabel;
  availableHeating_->setObjectName(QStringLiteral("Lbl_AvaHeat"));
  reserve(availableCooling_, R::kAvailableCapacity);
  reserve(availableHeating_, R::kAvailableCapacity);
  heatingNote_ = new QLabel(LabelText(CTOutdoorDialog::Label::kHeatingNote));
  capacityLayout->addWidget(new QLabel(ControlCaption(C::Txt_CoolOutdoorTemp)), 0, 0);
  capacityLayout->addWidget(availableCooling_, 0, 1);
  capacityLayout->addWidget(heatingCaption_, 1, 0);
  capacityLayout->addWidget(availableHeating_, 1, 1);
  capacityLayout->addWidget(heatingNote_, 1, 2);
  capacityLayout->setColumnStretch(2, 1);
  // Shown under the available units: the left column stays low enough for a 768-pixel screen.
  capacityGroup_ = capacity;
  layout->addStretch();
  return column;
}

QWidget* TDlgQsOutPlacement::BuildExplanation() {
  // Three lines high, which the two texts take across the whole dialog (a scroll bar when a
  // narrow window needs more).
  QString explanation;
  for (const std::string& line : CTOutdoorDialog::ExplanationLines()) {
    if (!explanation.isEmpty()) explanation += QLatin1Char('\n');
    explanation += FromProgramText(line);
  }
  auto* memo = new QPlainTextEdit(explanation);
  memo->setObjectName(QStringLiteral("Mem_Explanation"));
  memo->setReadOnly(true);
  memo->setFocusPolicy(Qt::NoFocus);
  memo->setFrameShape(QFrame::NoFrame);
  memo->viewport()->setAutoFillBackground(false);
  // The height is three lines of the memo's font plus twice the document margin, twice the frame
  // width and 4 pixels. For example, a line spacing of 17, a margin of 4 and no frame give 51 + 12
  // = 63.
  const int lineHeight = QFontMetrics(memo->font()).lineSpacing();
  const int margins =
      2 * static_cast<int>(memo->document()->documentMargin()) + 2 * memo->frameWidth() + 4;
  memo->setFixedHeight(3 * lineHeight + margins);
  return memo;
}

QWidget* TDlgQsOutPlacement::BuildRightColumn() {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);

  treeGroup_ = new QGroupBox(ControlCaption(C::Tvw_System));
  auto* treeLayout = new QVBoxLayout(treeGroup_);
  tree_ = new TSystemTree(*this);
  tree_->setObjectName(QStringLiteral("Tvw_System"));
  tree_->setHeaderHidden(true);
  // Always fully expanded: nothing can be collapsed.
  tree_->setItemsExpandable(false);
  tree_->setRootIsDecorated(false);
  tree_->setMinimumSize(420, 220);
  treeLayout->addWidget(tree_, 1);
  error_ = new QLabel;
  error_->setObjectName(QStringLiteral("Txt_Error"));
  error_->setWordWrap(true);
  error_->setStyleSheet(QStringLiteral("color: #b02020"));
  treeLayout->addWidget(error_);
  connections_ = new QComboBox;
  connections_->setObjectName(QStringLiteral("Cmb_NbConnections"));
  addHeader_ = new QPushButton(ControlCaption(C::Btn_AddHeader).trimmed());
  addHeader_->setObjectName(QStringLiteral("Btn_AddHeader"));
  addBS_ = new QPushButton(ControlCaption(C::Btn_AddBS));
  addBS_->setObjectName(QStringLiteral("Btn_AddBS"));
  delete_ = new QPushButton(ControlCaption(C::Btn_Del));
  delete_->setObjectName(QStringLiteral("Btn_Del"));
  auto* headerRow = new QHBoxLayout;
  headerRow->addWidget(addHeader_);
  headerRow->addWidget(connections_);
  headerRow->addWidget(new QLabel(ControlCaption(C::Cmb_NbConnections)));
  headerRow->addStretch();
  auto* editRow = new QHBoxLayout;
  editRow->addWidget(addBS_);
  editRow->addWidget(delete_);
  editRow->addStretch();
  treeLayout->addLayout(headerRow);
  treeLayout->addLayout(editRow);
  // The tree's group takes three parts of the column's spare height and the available list two.
  layout->addWidget(treeGroup_, 3);

  availableGroup_ = new QGroupBox(ControlCaption(C::Lbx_AvailIU));
  auto* availableLayout = new QVBoxLayout(availableGroup_);
  available_ = new TAvailableUnitList(*this);
  available_->setObjectName(QStringLiteral("Lbx_AvailIU"));
  available_->setMinimumHeight(120);
  available_->setIconSize(QSize(16, 16));
  availableLayout->addWidget(available_);
  layout->addWidget(availableGroup_, 2);
  // capacityGroup_ is already set here because BuildControls builds the left column before this
  // one.
  if (capacityGroup_) layout->addWidget(capacityGroup_);
  return column;
}

void TDlgQsOutPlacement::Connect() {
  // The name reaches the logic on each keystroke, and only the tree is redrawn.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    logic_->SetName(ToProgramText(text));
    ShowTree();
  });
  // activated is raised only by the user's choice, not by setCurrentIndex; the filling_ check
  // covers any activation that comes during a redraw.
  connect(series_, &QComboBox::activated, this, [this](int index) {
    if (filling_) return;
    logic_->ChooseSeries(index);
    ShowState();
  });
  connect(family_, &QComboBox::activated, this, [this](int index) {
    if (filling_) return;
    logic_->ChooseFamily(index);
    ShowState();
  });
  // The ratio: typed (filtered as it is typed), picked, and clamped when the field is left.
  connect(combination_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    // The logic filters the typed text and may move the caret. The field is rewritten only when
    // the filtered text differs, so a keystroke the logic accepts leaves the caret where Qt put
    // it.
    int caret = combination_->lineEdit()->cursorPosition();
    logic_->TypeCombination(ToProgramText(text), caret);
    const QString filtered = FromProgramText(logic_->CombinationText());
    if (filtered != text) {
      combination_->lineEdit()->setText(filtered);
      combination_->lineEdit()->setCursorPosition(caret);
    }
    // Typing refreshes only the results and the tree; the full redraw waits until the field is
    // left.
    ShowResults();
  });
  connect(combination_, &QComboBox::activated, this, [this](int index) {
    if (filling_) return;
    logic_->PickCombination(index);
    ShowState();
  });
  // Leaving the field, by Return or by losing the focus, lets the logic clamp the ratio; this is
  // ignored while a redraw is running.
  connect(combination_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (filling_) return;
    logic_->LeaveCombination();
    ShowState();
  });
  connect(highRatio_, &QCheckBox::clicked, this, [this](bool ticked) {
    logic_->SetHighRatioTicked(ticked);
    ShowState();
  });
  connect(maxCombination_, &QLineEdit::textEdited, this, [this](const QString& text) {
    int caret = maxCombination_->cursorPosition();
    logic_->TypeMaxCombination(ToProgramText(text), caret);
    const QString filtered = FromProgramText(logic_->MaxCombinationText());
    if (filtered != text) {
      maxCombination_->setText(filtered);
      maxCombination_->setCursorPosition(caret);
    }
    ShowResults();
  });
  connect(maxCombination_, &QLineEdit::editingFinished, this, [this] {
    logic_->LeaveMaxCombination();
    ShowState();
  });
  for (int i = 0; i < 3; ++i) {
    const L level = kLevelControls[i].level;
    connect(levels_[i], &QRadioButton::clicked, this, [this, level] {
      logic_->SetLevel(level);
      ShowState();
    });
    QRadioButton* button = levels_[i];
    // A picture clicks its radio button, so both go through the same handler; a picture of a
    // disabled level does nothing.
    connect(levelPictures_[i], &QToolButton::clicked, this, [button] {
      if (button->isEnabled()) button->click();
    });
  }
  connect(locked_, &QCheckBox::clicked, this, [this](bool ticked) {
    logic_->SetLocked(ticked);
    ShowState();
  });
  // Selection changes made by ShowTree are ignored. A selection by the user goes to the logic,
  // which then decides the control states and the error shown.
  connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (filling_) return;
    const QList<QTreeWidgetItem*> items = tree_->selectedItems();
    logic_->SelectNode(items.isEmpty() ? nullptr : NodePlacement(items.front()));
    ShowControlStates();
    ShowError();
  });
  // Together with setItemsExpandable(false), any collapse is undone at once, so every node stays
  // in view.
  connect(tree_, &QTreeWidget::itemCollapsed, this,
          [](QTreeWidgetItem* item) { item->setExpanded(true); });
  // Choosing a number of connections only tells the logic; nothing is redrawn.
  connect(connections_, &QComboBox::activated, this, [this](int index) {
    if (filling_) return;
    logic_->ChooseConnections(index);
  });
  // Each tree button redraws the dialog only when the logic reports that the tree changed.
  connect(addHeader_, &QPushButton::clicked, this, [this] {
    if (logic_->AddHeader()) TreeEdited();
  });
  connect(addBS_, &QPushButton::clicked, this, [this] {
    if (logic_->AddBSBox()) TreeEdited();
  });
  connect(delete_, &QPushButton::clicked, this, [this] {
    if (logic_->DeleteSelected()) TreeEdited();
  });
  connect(options_, &QPushButton::clicked, this, [this] {
    // The option window runs modally over this dialog, and the whole dialog is redrawn from the
    // logic afterwards.
    logic_->EditPlacementOptions(MakeOptionDialog(this));
    ShowState();
  });
  // Entering any control but the tree hides the tree node's error text.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // Focus moves into other windows, into the tree, or at a time when no error is shown are
    // ignored.
    if (!now || now->window() != this || now == tree_ || !logic_->Visible(C::Txt_Error)) return;
    logic_->EnterControl();
    ShowError();
  });
  // Whenever the logic calls onDisplay, only the design values are shown again.
  logic_->onDisplay = [this] {
    for (TDimValue* value : values_) value->Show();
  };
}

QWidget* TDlgQsOutPlacement::ControlWidget(C control) const {
  switch (control) {
    case C::Txt_Name:
      return name_;
    case C::Cmb_Series:
      return series_;
    case C::Cmb_Family:
      return family_;
    case C::Cmb_CombPerc:
      return combination_;
    case C::Chb_AllowHighCombPerc:
      return highRatio_;
    case C::Txt_MaxCombination:
      return maxCombination_;
    case C::Txt_CoolOutdoorTemp:
    case C::Txt_HeatOutdoorTemp:
    case C::Txt_PipingLength:
    case C::Txt_DistBranchToIndoors:
      // The design values are looked up through kDimControls, whose index is also that of values_.
      for (std::size_t i = 0; i < std::size(kDimControls); ++i) {
        if (kDimControls[i].control == control) return &values_[i]->Edit();
      }
      return nullptr;
    case C::Rbn_LayoutOutdoorHigher:
      return levels_[0];
    case C::Rbn_LayoutSameLevel:
      return levels_[1];
    case C::Rbn_LayoutOutdoorLower:
      return levels_[2];
    case C::Chb_Locked:
      return locked_;
    case C::Tvw_System:
      return tree_;
    case C::Lbx_AvailIU:
      return available_;
    case C::Cmb_NbConnections:
      return connections_;
    case C::Btn_AddHeader:
      return addHeader_;
    case C::Btn_AddBS:
      return addBS_;
    case C::Btn_Del:
      return delete_;
    case C::Btn_SelOptions:
      return options_;
    case C::Txt_Error:
      return error_;
    case C::Lbl_AvaHeat:
      return availableHeating_;
    case C::kNone:
      break;
  }
  return nullptr;
}

void TDlgQsOutPlacement::ShowState() {
  // Order matters. The lists, values, level, lock, tree and available list are set while filling_
  // is on, so their signals do not reach the logic. The results, control states and error follow
  // with it off.
  filling_ = true;
  ShowLists();
  highRatio_->setChecked(logic_->HighRatioTicked());
  // A field being typed in keeps its text, since setText would put the caret at the end.
  if (!maxCombination_->hasFocus()) {
    maxCombination_->setText(FromProgramText(logic_->MaxCombinationText()));
  }
  for (TDimValue* value : values_) value->Show();
  const L level = logic_->GetLevel();
  for (int i = 0; i < 3; ++i) levels_[i]->setChecked(kLevelControls[i].level == level);
  locked_->setChecked(logic_->Locked());
  ShowTree();
  ShowAvailable();
  filling_ = false;
  ShowResults();
  ShowControlStates();
  ShowError();
}

void TDlgQsOutPlacement::ShowLists() {
  QStringList series;
  for (const std::string& item : logic_->SeriesItems()) series.push_back(FromProgramText(item));
  ShowComboItems(*series_, series, logic_->SelectedSeries());
  QStringList families;
  for (const auto& item : logic_->Families()) families.push_back(FromProgramText(item.text));
  ShowComboItems(*family_, families, logic_->SelectedFamily());
  QStringList ratios;
  for (int ratio : logic_->CombinationItems()) ratios.push_back(QString::number(ratio));
  // The ratio combo box gets -1 because its current item is never set. Its edit text is replaced
  // below only when it differs from the logic's text.
  ShowComboItems(*combination_, ratios, -1);
  const QString ratio = FromProgramText(logic_->CombinationText());
  if (combination_->currentText() != ratio) combination_->setEditText(ratio);
  QStringList choices;
  for (int choice : logic_->ConnectionChoices()) choices.push_back(QString::number(choice));
  ShowComboItems(*connections_, choices, logic_->SelectedConnections());
}

void TDlgQsOutPlacement::ShowTree() {
  std::string signature;
  AppendSignature(signature, logic_->Tree(), 0);
  // ShowTree also runs outside a redraw (from the name field and from ShowResults), so it restores
  // filling_ to what it was instead of clearing it.
  const bool wasFilling = filling_;
  filling_ = true;
  if (signature != treeSignature_) {
    treeSignature_ = signature;
    tree_->clear();
    // A root without a placement leaves the tree empty.
    if (logic_->Tree().placement) AddSystemNode(nullptr, *tree_, logic_->Tree());
    tree_->expandAll();
  }
  // The selection follows the logic's selected node and is reset only when the current item
  // differs or is not selected. When no node is selected, the selection is just cleared.
  QTreeWidgetItem* selected = ItemOf(logic_->SelectedNode());
  if (selected != tree_->currentItem() || (selected && !selected->isSelected())) {
    tree_->clearSelection();
    if (selected) tree_->setCurrentItem(selected);
  }
  filling_ = wasFilling;
}

void TDlgQsOutPlacement::ShowAvailable() {
  const auto& rows = logic_->Available();
  // The list is rebuilt only when the count differs or some row differs in placement or caption;
  // icons are not compared.
  bool same = available_->count() == static_cast<int>(rows.size());
  for (int i = 0; same && i < available_->count(); ++i) {
    same =
        RowPlacement(available_->item(i)) == rows[static_cast<std::size_t>(i)].placement &&
        available_->item(i)->text() == FromProgramText(rows[static_cast<std::size_t>(i)].caption);
  }
  if (same) return;
  available_->clear();
  for (const LTUnconnectedRow& row : rows) {
    auto* item = new QListWidgetItem(ProjectImage(row.image), FromProgramText(row.caption));
    item->setData(kSystemNodeRole, QVariant::fromValue(static_cast<void*>(row.placement)));
    available_->addItem(item);
  }
}

void TDlgQsOutPlacement::ShowResults() {
  model_->setText(FromProgramText(logic_->ModelText()));
  capIndexActual_->setText(FromProgramText(logic_->CapIndexActualText()));
  capIndexMax_->setText(FromProgramText(logic_->CapIndexMaxText()));
  combPercActual_->setText(FromProgramText(logic_->CombPercActualText()));
  powerSupply_->setText(FromProgramText(logic_->PowerSupplyText()));
  availableCooling_->setText(FromProgramText(logic_->AvailableCoolingText()));
  availableHeating_->setText(FromProgramText(logic_->AvailableHeatingText()));
  // The trial may change the nodes' states (and the model the options button needs).
  ShowTree();
  options_->setEnabled(logic_->Enabled(C::Btn_SelOptions));
  // The results keep room for their widest texts: the window grows only where a control would
  // otherwise be cut, never to follow a longer text, so nothing moves under the mouse.
  if (layout()) layout()->activate();
  // For example, a window 500 pixels wide whose layout now needs 520 grows to 520 wide and keeps
  // its height if that is enough.
  const QSize least = minimumSizeHint();
  if (width() < least.width() || height() < least.height()) resize(size().expandedTo(least));
}

void TDlgQsOutPlacement::ShowControlStates() {
  // Each control id from Txt_Name to Lbl_AvaHeat that has a widget takes the logic's enabled and
  // visible states; the error text is left to ShowError.
  for (int i = static_cast<int>(C::Txt_Name); i <= static_cast<int>(C::Lbl_AvaHeat); ++i) {
    const auto control = static_cast<C>(i);
    QWidget* widget = ControlWidget(control);
    if (!widget || control == C::Txt_Error) continue;
    widget->setEnabled(logic_->Enabled(control));
    widget->setVisible(logic_->Visible(control));
  }
  // The design values show and hide with their titles and units.
  for (std::size_t i = 0; i < values_.size(); ++i) {
    // For a design value, the whole TDimValue (title, edit box and unit) follows the state, not
    // only the edit box set in the loop above.
    values_[i]->setVisible(logic_->Visible(kDimControls[i].control));
    values_[i]->setEnabled(logic_->Enabled(kDimControls[i].control));
  }
  maxCombinationLabel_->setVisible(logic_->Visible(C::Txt_MaxCombination));
  maxCombinationLabel_->setEnabled(logic_->Enabled(C::Txt_MaxCombination));
  lengthsPicture_->setVisible(logic_->Visible(C::Txt_PipingLength));
  // The pictures follow their radio buttons, whose states were set just above.
  for (int i = 0; i < 3; ++i) levelPictures_[i]->setEnabled(levels_[i]->isEnabled());
  heatingCaption_->setVisible(logic_->Visible(C::Lbl_AvaHeat));
  heatingNote_->setVisible(logic_->Visible(C::Lbl_AvaHeat));
  const bool treeEditable = logic_->Enabled(C::Tvw_System);
  // The tree's whole group, buttons and connection count included, follows the tree's enabled
  // state.
  treeGroup_->setEnabled(treeEditable);
  availableGroup_->setEnabled(logic_->Enabled(C::Lbx_AvailIU));
  // The error text stays readable while the tree is locked.
  error_->setEnabled(true);
}

void TDlgQsOutPlacement::ShowError() {
  error_->setText(FromProgramText(logic_->ErrorText()));
  error_->setVisible(logic_->Visible(C::Txt_Error));
}

// Every tree edit redraws the whole dialog from the logic.
void TDlgQsOutPlacement::TreeEdited() {
  ShowState();
}

QTreeWidgetItem* TDlgQsOutPlacement::ItemOf(const Cls_QsDevicePlacement* placement) const {
  if (!placement) return nullptr;
  // Walks every item of the tree in order and returns the first whose stored placement matches, or
  // null when there is none.
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    if (NodePlacement(*it) == placement) return *it;
  }
  return nullptr;
}

// With an item, setting it current raises itemSelectionChanged, whose handler tells the logic.
// Without one, the logic is told that nothing is selected, and the states and the error follow.
void TDlgQsOutPlacement::SelectNode(const Cls_QsDevicePlacement* placement) {
  QTreeWidgetItem* item = ItemOf(placement);
  tree_->clearSelection();
  if (item) {
    tree_->setCurrentItem(item);
  } else {
    logic_->SelectNode(nullptr);
    ShowControlStates();
    ShowError();
  }
}

// From the tree: the first selected node, if it is an indoor unit, so at most one unit. From the
// list: every selected row that is an indoor unit, in row order.
std::vector<Cls_QsIndPlacement*> TDlgQsOutPlacement::DraggedUnits(S source) const {
  std::vector<Cls_QsIndPlacement*> units;
  if (source == S::kTree) {
    const QList<QTreeWidgetItem*> items = tree_->selectedItems();
    if (!items.isEmpty()) {
      if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(NodePlacement(items.front()))) {
        units.push_back(unit);
      }
    }
    return units;
  }
  for (int i = 0; i < available_->count(); ++i) {
    if (!available_->item(i)->isSelected()) continue;
    if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(RowPlacement(available_->item(i)))) {
      units.push_back(unit);
    }
  }
  return units;
}

bool TDlgQsOutPlacement::DropOnTree(S source, Cls_QsDevicePlacement* target) {
  // The units are read from the selection as it stands when the queued call runs. The dialog is
  // redrawn whether or not the logic took the drop.
  const bool dropped = logic_->Drop(source, DraggedUnits(source), target);
  ShowState();
  return dropped;
}

bool TDlgQsOutPlacement::DropOnAvailableList() {
  const std::vector<Cls_QsIndPlacement*> units = DraggedUnits(S::kTree);
  // Only the first unit is passed on, since the tree holds at most one selected node. After a drop
  // that was taken, nothing stays selected.
  const bool dropped = !units.empty() && logic_->DropOnAvailableList(*units.front());
  if (dropped) logic_->SelectNode(nullptr);
  ShowState();
  return dropped;
}

void TDlgQsOutPlacement::Ok() {
  // The name is read from the field once more before the logic checks the whole placement.
  logic_->SetName(ToProgramText(name_->text()));
  // On refusal the dialog stays open, redrawn, and the focus goes to the control the logic names.
  if (!logic_->Accept()) {
    ShowState();
    FocusRefusal();
    return;
  }
  accept();
}

void TDlgQsOutPlacement::FocusRefusal() {
  QWidget* widget = ControlWidget(logic_->FocusedControl());
  // The focus moves only to a visible, enabled control; if that control is a line edit, its text
  // is selected.
  if (widget && widget->isVisible() && widget->isEnabled()) widget->setFocus();
  if (auto* edit = dynamic_cast<QLineEdit*>(widget)) edit->selectAll();
}
