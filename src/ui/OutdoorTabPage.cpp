#include "ui/OutdoorTabPage.h"

#include <QDropEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/DesignChange.h"
#include "app/QRNSolvoMain.h"
#include "commands/PlacementCommands.h"
#include "design/QsBSBPlacement.h"
#include "design/QsHeaderPlacement.h"
#include "design/QsIndPlacement.h"
#include "design/QsIndVariantPlacements.h"
#include "design/QsOutPlacement.h"
#include "design/QsProject.h"
#include "forms/AdapterDialog.h"
#include "forms/BSBoxDialog.h"
#include "forms/IndoorDialog.h"
#include "forms/ListSplice.h"
#include "forms/OutdoorDialog.h"
#include "forms/OutdoorTab.h"
#include "forms/VentilationDialog.h"
#include "objectstore/RecordRef.h"
#include "ui/AdapterDialogWindow.h"
#include "ui/BSBoxDialogWindow.h"
#include "ui/DragScroller.h"
#include "ui/ExplainWindow.h"
#include "ui/IndoorDialogWindow.h"
#include "ui/OutdoorDialogWindow.h"
#include "ui/ProjectImages.h"
#include "ui/QtText.h"
#include "ui/VentilationDialogWindow.h"

namespace {

// The record key of an item's placement (ListSplice.h): the items keep records, never the
// placements' objects, which an undo replaces.
constexpr int kOutdoorKeyRole = Qt::UserRole + 2;

std::uint64_t KeyOfItem(const QTreeWidgetItem* item) {
  return item ? item->data(0, kOutdoorKeyRole).toULongLong() : 0;
}

// The item of a node with the items of its subtree.
QTreeWidgetItem* MakeItem(const LTProjectTreeNode& node) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, FromProgramText(node.text));
  item->setData(0, kOutdoorKeyRole,
                QVariant::fromValue(static_cast<qulonglong>(RecordKeyOf(*node.placement))));
  item->setIcon(0, ProjectImageWithState(node.image, node.stateImage));
  if (node.stateImage == 3) item->setForeground(0, QColor(0xB0, 0x20, 0x20));
  if (node.stateImage == 9) item->setForeground(0, QColor(0x9A, 0x6A, 0x00));
  for (const LTProjectTreeNode& child : node.children) item->addChild(MakeItem(child));
  return item;
}

void AddNodes(QTreeWidget* tree, const std::vector<LTProjectTreeNode>& nodes) {
  QList<QTreeWidgetItem*> items;
  for (const LTProjectTreeNode& node : nodes) items.append(MakeItem(node));
  tree->addTopLevelItems(items);
}

// Opens the item and its subtree, except the items of the placements the user had closed.
void ExpandExcept(QTreeWidgetItem* item, const std::vector<std::uint64_t>& collapsed) {
  if (item->childCount() == 0) return;
  item->setExpanded(std::find(collapsed.begin(), collapsed.end(), KeyOfItem(item)) ==
                    collapsed.end());
  for (int i = 0; i < item->childCount(); ++i) ExpandExcept(item->child(i), collapsed);
}

// The placements of the closed items of a subtree.
void CollectCollapsed(QTreeWidgetItem* item, std::vector<std::uint64_t>& collapsed) {
  if (item->childCount() > 0 && !item->isExpanded()) collapsed.push_back(KeyOfItem(item));
  for (int i = 0; i < item->childCount(); ++i) CollectCollapsed(item->child(i), collapsed);
}

std::uint64_t KeyOfRow(const QListWidgetItem* item) {
  return item ? item->data(kOutdoorKeyRole).toULongLong() : 0;
}

// The project tree: placements are dragged within it, and units from the unconnected list onto
// it, by the tree's rules.
class TProjectTree : public QTreeWidget {
 public:
  explicit TProjectTree(TOutdoorTabPage& page) : page_(page), scroller_(*this) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
  }

 protected:
  // A drag of a placement is taken in wherever it enters (over empty space or over the dragged
  // row itself): refusing the entry would end the drag for this widget, and the later positions
  // over acceptable nodes would never be offered. Each position is judged on the move, and the
  // drop where the pointer is released.
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (Dragged(event)) {
      event->acceptProposedAction();
    } else {
      event->ignore();
    }
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    scroller_.Track(event->position().toPoint());
    Offer(event);
  }
  void dragLeaveEvent(QDragLeaveEvent* event) override {
    scroller_.Stop();
    QTreeWidget::dragLeaveEvent(event);
  }
  void dropEvent(QDropEvent* event) override {
    scroller_.Stop();
    event->ignore();
    Cls_QsDevicePlacement* dragged = Dragged(event);
    Cls_QsDevicePlacement* target =
        page_.PlacementOfKey(KeyOfItem(itemAt(event->position().toPoint())));
    if (dragged && target && MayDropOnto(*dragged, *target)) page_.Drop(*dragged, *target);
  }
  // Releasing Delete without Shift, Ctrl or Alt deletes the selected placement, as the delete
  // button does.
  void keyReleaseEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
      page_.DeleteSelected();
      return;
    }
    QTreeWidget::keyReleaseEvent(event);
  }

 private:
  Cls_QsDevicePlacement* Dragged(QDropEvent* event) const {
    if (event->source() == this) {
      const QList<QTreeWidgetItem*> items = selectedItems();
      return items.isEmpty() ? nullptr : page_.PlacementOfKey(KeyOfItem(items.front()));
    }
    if (event->source() == &page_.Unconnected()) return page_.SelectedUnconnected();
    return nullptr;
  }
  void Offer(QDragMoveEvent* event) {
    Cls_QsDevicePlacement* dragged = Dragged(event);
    Cls_QsDevicePlacement* target =
        page_.PlacementOfKey(KeyOfItem(itemAt(event->position().toPoint())));
    if (dragged && target && MayDropOnto(*dragged, *target)) {
      event->acceptProposedAction();
    } else {
      event->ignore();
    }
  }

  TOutdoorTabPage& page_;
  TDragScroller scroller_;
};

}  // namespace

TOutdoorTabPage::TOutdoorTabPage(CTQRNSolvoMainImpl& core, QWidget* parent)
    : QWidget(parent), core_(core) {
  tree_ = new TProjectTree(*this);
  tree_->setObjectName(QStringLiteral("Tvw_Project"));
  tree_->setHeaderHidden(true);
  unconnected_ = new QListWidget;
  unconnected_->setObjectName(QStringLiteral("Lbx_AvailIU"));
  unconnected_->setDragEnabled(true);
  auto* unconnectedGroup = new QGroupBox(UiString(TTextId::kOutdoorTabUnconnected));
  auto* unconnectedLayout = new QVBoxLayout(unconnectedGroup);
  unconnectedLayout->addWidget(unconnected_);

  auto* add = new QPushButton(UiString(TTextId::kButtonAdd));
  add->setObjectName(QStringLiteral("Btn_AddOU"));
  edit_ = new QPushButton(UiString(TTextId::kButtonEdit));
  edit_->setObjectName(QStringLiteral("Btn_EditOUBS"));
  delete_ = new QPushButton(UiString(TTextId::kButtonDelete));
  delete_->setObjectName(QStringLiteral("Btn_DelOUBS"));
  copy_ = new QPushButton(UiString(TTextId::kButtonCopy));
  copy_->setObjectName(QStringLiteral("Btn_CopyOU"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(edit_);
  buttons->addWidget(delete_);
  buttons->addWidget(copy_);
  buttons->addStretch();

  QPlainTextEdit* explanation = MakeTabExplanationMemo(TQsTab::kOutdoor, 10);
  explanation->setObjectName(QStringLiteral("Mem_OUExplain"));

  selection_ = new QGroupBox;
  selection_->setObjectName(QStringLiteral("Grb_SelModelData"));
  rows_ = new QFormLayout(selection_);

  auto* left = new QVBoxLayout;
  left->addWidget(tree_, 1);
  left->addLayout(buttons);
  auto* right = new QVBoxLayout;
  right->addWidget(explanation);
  right->addWidget(selection_);
  right->addWidget(unconnectedGroup, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 3);
  layout->addLayout(right, 2);

  connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  connect(add, &QPushButton::clicked, this, [this] { AddSystem(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(edit_, &QPushButton::clicked, this, [this] { EditSelected(); });
  connect(copy_, &QPushButton::clicked, this, [this] { CopySelected(); });
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelected(); });
}

void TOutdoorTabPage::Fill() {
  if (!core_.HasProject()) return;
  std::vector<LTProjectTreeNode> nodes;
  for (Cls_QsDevicePlacement* system : ProjectTreeSystems(core_.Project())) {
    nodes.push_back(ProjectTreeNode(*system));
  }
  FillTree(nodes);
}

void TOutdoorTabPage::FillTree(const std::vector<LTProjectTreeNode>& nodes) {
  // The tree's selection signals stay silent while it is made anew: the buttons and the panel
  // follow once, at the end.
  const QSignalBlocker quiet(tree_);
  const std::uint64_t selected = KeyOfItem(tree_->currentItem());
  // New nodes open; nodes the user closed stay closed.
  std::vector<std::uint64_t> collapsed;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    CollectCollapsed(tree_->topLevelItem(i), collapsed);
  }
  const bool wasEmpty = tree_->topLevelItemCount() == 0;
  tree_->clear();
  AddNodes(tree_, nodes);
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    ExpandExcept(tree_->topLevelItem(i), collapsed);
  }
  if (wasEmpty && tree_->topLevelItemCount() > 0) tree_->scrollToTop();
  FillUnconnected();
  if (selected) SelectKey(selected);
  UpdateButtons();
}

void TOutdoorTabPage::FillUnconnected() {
  const std::vector<LTUnconnectedRow> rows = UnconnectedRows(core_.Project());
  bool same = static_cast<int>(rows.size()) == unconnected_->count();
  for (std::size_t i = 0; same && i < rows.size(); ++i) {
    const QListWidgetItem* item = unconnected_->item(static_cast<int>(i));
    same = KeyOfRow(item) == RecordKeyOf(*rows[i].placement) &&
           item->text() == FromProgramText(rows[i].caption);
  }
  if (same) return;
  const QSignalBlocker quiet(unconnected_);
  unconnected_->clear();
  for (const LTUnconnectedRow& row : rows) {
    auto* item = new QListWidgetItem(FromProgramText(row.caption));
    item->setData(kOutdoorKeyRole,
                  QVariant::fromValue(static_cast<qulonglong>(RecordKeyOf(*row.placement))));
    item->setIcon(ProjectImage(row.image));
    unconnected_->addItem(item);
  }
}

void TOutdoorTabPage::Refresh(const LTDesignChange& change) {
  if (!core_.HasProject()) return;
  const std::vector<Cls_QsDevicePlacement*> systems = ProjectTreeSystems(core_.Project());
  if (change.everything) {
    // The step was checked whole already: the tree is filled as the project stands.
    std::vector<LTProjectTreeNode> nodes;
    for (Cls_QsDevicePlacement* system : systems) nodes.push_back(ProjectTreeNode(*system));
    FillTree(nodes);
    return;
  }
  const QSignalBlocker quiet(tree_);
  const std::uint64_t selected = KeyOfItem(tree_->currentItem());
  std::vector<std::uint64_t> before(static_cast<std::size_t>(tree_->topLevelItemCount()));
  for (std::size_t i = 0; i < before.size(); ++i) {
    before[i] = KeyOfItem(tree_->topLevelItem(static_cast<int>(i)));
  }
  std::vector<std::uint64_t> after(systems.size());
  for (std::size_t i = 0; i < systems.size(); ++i) after[i] = RecordKeyOf(*systems[i]);
  const LTListSplice splice = SpliceOf(before, after);
  // The systems replaced keep the nodes the user closed.
  std::vector<std::uint64_t> collapsed;
  const auto replace = [&](std::size_t i) {
    auto* item = MakeItem(ProjectTreeNode(*systems[i]));
    tree_->insertTopLevelItem(static_cast<int>(i), item);
    ExpandExcept(item, collapsed);
  };
  for (std::size_t i = splice.oldEnd; i > splice.first; --i) {
    // An item taken out of the tree no longer knows whether it was open: asked first.
    CollectCollapsed(tree_->topLevelItem(static_cast<int>(i - 1)), collapsed);
    delete tree_->takeTopLevelItem(static_cast<int>(i - 1));
  }
  for (std::size_t i = splice.first; i < splice.newEnd; ++i) replace(i);
  for (std::size_t i = 0; i < systems.size(); ++i) {
    if (i == splice.first) i = splice.newEnd;
    if (i >= systems.size()) break;
    if (!change.Touches({systems[i]->TableId(), systems[i]->RecordId()})) continue;
    CollectCollapsed(tree_->topLevelItem(static_cast<int>(i)), collapsed);
    delete tree_->takeTopLevelItem(static_cast<int>(i));
    replace(i);
  }
  FillUnconnected();
  if (selected) SelectKey(selected);
  UpdateButtons();
}

bool TOutdoorTabPage::SelectKey(std::uint64_t key) {
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    if (KeyOfItem(*it) == key) {
      tree_->setCurrentItem(*it);
      return true;
    }
  }
  return false;
}

Cls_QsDevicePlacement* TOutdoorTabPage::PlacementOfKey(std::uint64_t key) const {
  if (key == 0 || !core_.HasProject()) return nullptr;
  return FindPlacementOfKey(core_.Project(), key);
}

Cls_QsDevicePlacement* TOutdoorTabPage::SelectedPlacement() const {
  const QList<QTreeWidgetItem*> items = tree_->selectedItems();
  return items.isEmpty() ? nullptr : PlacementOfKey(KeyOfItem(items.front()));
}

bool TOutdoorTabPage::SelectPlacement(const Cls_QsDevicePlacement* placement) {
  return placement && SelectKey(RecordKeyOf(*placement));
}

bool TOutdoorTabPage::SelectUnconnected(const Cls_QsDevicePlacement& unit) {
  const std::uint64_t key = RecordKeyOf(unit);
  for (int row = 0; row < unconnected_->count(); ++row) {
    if (KeyOfRow(unconnected_->item(row)) != key) continue;
    unconnected_->setCurrentRow(row);
    return true;
  }
  return false;
}

void TOutdoorTabPage::CarryOverSelection(const Cls_QsDevicePlacement& unit) {
  const std::uint64_t key = RecordKeyOf(unit);
  for (int row = 0; row < unconnected_->count(); ++row) {
    QListWidgetItem* item = unconnected_->item(row);
    if (KeyOfRow(item) != key) continue;
    unconnected_->clearSelection();
    unconnected_->setCurrentItem(item);
    unconnected_->scrollToItem(item);
    unconnected_->setFocus();
    return;
  }
  if (!SelectPlacement(&unit)) tree_->clearSelection();
  UpdateButtons();
}

void TOutdoorTabPage::UpdateButtons() {
  Cls_QsDevicePlacement* placement = SelectedPlacement();
  delete_->setEnabled(placement != nullptr);
  edit_->setEnabled(placement != nullptr);
  copy_->setEnabled(dynamic_cast<Cls_QsOutPlacement*>(placement) != nullptr);
  const LTSelectionPanel panel = SelectionPanel(core_, placement);
  while (rows_->rowCount() > 0) rows_->removeRow(0);
  selection_->setTitle(FromProgramText(panel.caption));
  selection_->setVisible(placement != nullptr);
  for (const LTSelectionRow& row : panel.rows) {
    QString value = FromProgramText(row.value);
    if (!row.second.empty()) value += QStringLiteral("  /  ") + FromProgramText(row.second);
    rows_->addRow(FromProgramText(row.caption), new QLabel(value));
  }
  std::string error;
  if (placement && (placement->HasError() || placement->HasWarning())) {
    error = placement->GetErrorText();
  }
  if (onErrorText) onErrorText(error);
}

Cls_QsDevicePlacement* TOutdoorTabPage::SelectedUnconnected() const {
  const QList<QListWidgetItem*> items = unconnected_->selectedItems();
  return items.isEmpty() ? nullptr : PlacementOfKey(KeyOfRow(items.front()));
}

bool TOutdoorTabPage::Drop(Cls_QsDevicePlacement& dragged, Cls_QsDevicePlacement& target) {
  const std::uint64_t key = RecordKeyOf(dragged);
  if (!DropOnto(core_, dragged, target)) return false;
  SelectKey(key);
  if (onDesignChanged) onDesignChanged();
  return true;
}

bool TOutdoorTabPage::EditSystem(Cls_QsOutPlacement& system) {
  TDlgQsOutPlacement dialog(
      std::make_unique<CTOutdoorDialog>(core_.Project(), core_.OutdoorUnits(), system, false),
      window());
  if (onOutdoorDialog) onOutdoorDialog(dialog);
  return dialog.exec() == QDialog::Accepted;
}

void TOutdoorTabPage::AddSystem() {
  if (!core_.HasProject()) return;
  Cls_QsOutPlacement* system = ::AddSystem(core_, [this](Cls_QsDevicePlacement& added) {
    return EditSystem(static_cast<Cls_QsOutPlacement&>(added));
  });
  if (system) SelectPlacement(system);
  if (onDesignChanged) onDesignChanged();
}

bool TOutdoorTabPage::ShowDialogOf(Cls_QsDevicePlacement& placement) {
  Cls_QsProject& project = core_.Project();
  if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(&placement)) return EditSystem(*system);
  if (auto* box = dynamic_cast<Cls_QsBSBPlacement*>(&placement)) {
    TDlgQsBSBPlacement dialog(std::make_unique<CTBSBoxDialog>(project, *box, false), window());
    return dialog.exec() == QDialog::Accepted;
  }
  if (auto* ventilation = dynamic_cast<Cls_QsAEXPlacement*>(&placement)) {
    TDlgQsAEXPlacement dialog(std::make_unique<CTVentilationDialog>(project, *ventilation, false),
                              window());
    return dialog.exec() == QDialog::Accepted;
  }
  if (auto* adapted = dynamic_cast<Cls_QsHXB415Placement*>(&placement)) {
    TDlgQsHXB415Placement dialog(std::make_unique<CTAdapterDialog>(project, *adapted, false),
                                 window());
    return dialog.exec() == QDialog::Accepted;
  }
  if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(&placement)) {
    // Plain indoor units and units with DX coil.
    TDlgQsIndPlacement dialog(std::make_unique<CTIndoorDialog>(project, *unit, false), window());
    return dialog.exec() == QDialog::Accepted;
  }
  return false;
}

void TOutdoorTabPage::EditSelected() {
  Cls_QsDevicePlacement* placement = SelectedPlacement();
  // A header has nothing to edit: its number of connections is fixed when it is made.
  if (!placement || dynamic_cast<Cls_QsHeaderPlacement*>(placement)) return;
  // A dialog cancelled takes back what it changed while open, and the placement may then have
  // been read anew: only its record is used afterwards.
  const std::uint64_t key = RecordKeyOf(*placement);
  EditPlacement(core_, *placement,
                [this](Cls_QsDevicePlacement& edited) { return ShowDialogOf(edited); });
  if (!SelectKey(key)) tree_->clearSelection();
  if (onDesignChanged) onDesignChanged();
}

void TOutdoorTabPage::CopySelected() {
  auto* source = dynamic_cast<Cls_QsOutPlacement*>(SelectedPlacement());
  if (!source) return;
  const QList<QTreeWidgetItem*> items = tree_->selectedItems();
  const bool expanded = !items.isEmpty() && items.front()->isExpanded();
  Cls_QsOutPlacement* copy = CopyOutdoorSystem(core_, *source);
  if (!copy) return;
  SelectPlacement(copy);
  if (!tree_->selectedItems().isEmpty()) tree_->selectedItems().front()->setExpanded(expanded);
  tree_->setFocus();
  if (onDesignChanged) onDesignChanged();
}

void TOutdoorTabPage::DeleteSelected() {
  Cls_QsDevicePlacement* placement = SelectedPlacement();
  if (!placement) return;
  if (DeletePlacement(core_, *placement) && onDesignChanged) onDesignChanged();
}
