/*
 * Builds the outdoor tab from a project tree, a list of units connected nowhere, a button row, an
 * explanation memo and a selection panel, and passes user actions to free functions that change
 * the project (AddSystem, EditPlacement, CopyOutdoorSystem, DeletePlacement, DropOnto). Both views
 * hold only 64-bit record keys, and each action turns the key back into a placement through
 * PlacementOfKey. After a change the page calls onDesignChanged. Refresh, and Fill, which asks for
 * everything, sync both models against the project while keeping the current node and the nodes
 * the user closed. The syncing_ flag holds the selection panel's update until the end of Refresh.
 */
#include "ui/OutdoorTabPage.h"

#include <QDropEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/DesignChange.h"
#include "app/QRNSolvoMain.h"
#include "commands/PlacementCommands.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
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
#include "ui/ProjectTreeModel.h"
#include "ui/QtText.h"
#include "ui/RecordRowsModel.h"
#include "ui/VentilationDialogWindow.h"

namespace {

// The project tree: placements are dragged within it, and units from the unconnected list onto
// it, by the tree's rules. A drag carries the keys of the dragged records (RecordRowsModel.h).
class TProjectTree : public QTreeView {
 public:
  // The tree is both drag source and drop target. scroller_ is given the tree so it can follow the
  // pointer during a drag and be stopped when the drag leaves or is dropped.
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
    QTreeView::dragLeaveEvent(event);
  }
  void dropEvent(QDropEvent* event) override {
    scroller_.Stop();
    // Ignoring the event leaves the drop unaccepted, so neither QTreeView's own drop handling nor
    // the source moves any rows. The project changes only through page_.Drop, and the tree follows
    // the project afterwards.
    event->ignore();
    Cls_QsDevicePlacement* dragged = Dragged(event);
    Cls_QsDevicePlacement* target = Target(event);
    // The rule is checked again here because the last move event may have been judged at another
    // position.
    if (dragged && target && MayDropOnto(*dragged, *target)) page_.Drop(*dragged, *target);
  }
  // Releasing Delete without Shift, Ctrl or Alt deletes the selected placement, as the delete
  // button does.
  void keyReleaseEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
      page_.DeleteSelected();
      return;
    }
    QTreeView::keyReleaseEvent(event);
  }

 private:
  // The placement dragged from this tree or from the page's unconnected list; null for a drag
  // from anywhere else.
  Cls_QsDevicePlacement* Dragged(QDropEvent* event) const {
    // A drag from any other widget is refused, even if it carries keys in the same format.
    if (event->source() != this && event->source() != &page_.Unconnected()) return nullptr;
    const std::vector<std::uint64_t> keys = KeysOfDrag(event->mimeData());
    // A drag of several records, or of none, yields no placement, because only one record is
    // dropped at a time. A key the project no longer holds also yields null.
    return keys.size() == 1 ? page_.PlacementOfKey(keys.front()) : nullptr;
  }
  Cls_QsDevicePlacement* Target(QDropEvent* event) const {
    // PlacementOfKey returns null when the key under the pointer is 0 or unknown to the project,
    // so a position without a placement's node gives no target.
    return page_.PlacementOfKey(page_.TreeModel().KeyOf(indexAt(event->position().toPoint())));
  }
  // This runs on every move, so the drop indicator shows at each position whether MayDropOnto
  // allows this pair.
  void Offer(QDragMoveEvent* event) {
    Cls_QsDevicePlacement* dragged = Dragged(event);
    Cls_QsDevicePlacement* target = Target(event);
    if (dragged && target && MayDropOnto(*dragged, *target)) {
      event->acceptProposedAction();
    } else {
      event->ignore();
    }
  }

  // The layout makes the tree a child of the page, so the page outlives this reference.
  TOutdoorTabPage& page_;
  TDragScroller scroller_;
};

}  // namespace

TOutdoorTabPage::TOutdoorTabPage(CTQRNSolvoMainImpl& core, QWidget* parent)
    : QWidget(parent), core_(core) {
  treeModel_ = new TProjectTreeModel(this);
  tree_ = new TProjectTree(*this);
  tree_->setObjectName(QStringLiteral("Tvw_Project"));
  tree_->setHeaderHidden(true);
  tree_->setModel(treeModel_);
  // New nodes open, except those of placements the user closed.
  connect(treeModel_, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex& parent, int first, int last) {
            // This fires for every insertion the model makes during Sync, so nodes rebuilt for a
            // change open again on their own.
            OpenInserted(parent, first, last);
          });
  connect(tree_, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
    const std::uint64_t key = treeModel_->KeyOf(index);
    // A key is recorded only once, so collapsed_ holds no duplicates.
    if (std::find(collapsed_.begin(), collapsed_.end(), key) == collapsed_.end()) {
      collapsed_.push_back(key);
    }
  });
  connect(tree_, &QTreeView::expanded, this,
          [this](const QModelIndex& index) { std::erase(collapsed_, treeModel_->KeyOf(index)); });
  unconnectedModel_ = new TRecordRowsModel({QString()}, this);
  unconnectedModel_->SetDraggable(false);
  unconnected_ = new QListView;
  unconnected_->setObjectName(QStringLiteral("Lbx_AvailIU"));
  unconnected_->setModel(unconnectedModel_);
  // The list is a drag source only. The tree accepts its drags because Dragged admits this list as
  // a source.
  unconnected_->setDragEnabled(true);
  unconnected_->setDragDropMode(QAbstractItemView::DragOnly);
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
  // rows_ lays out the selection panel, and UpdateButtons empties and refills it whenever the
  // selection is shown.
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

  connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // Sync may change the selection several times during Refresh. syncing_ suppresses those
    // updates, and Refresh calls UpdateButtons once at its end.
    if (!syncing_) UpdateButtons();
  });
  connect(add, &QPushButton::clicked, this, [this] { AddSystem(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(edit_, &QPushButton::clicked, this, [this] { EditSelected(); });
  connect(copy_, &QPushButton::clicked, this, [this] { CopySelected(); });
  // A double click edits the selected placement, just as the edit button does.
  connect(tree_, &QTreeView::doubleClicked, this, [this] { EditSelected(); });
}

void TOutdoorTabPage::Fill() {
  LTDesignChange everything;
  // Marking the change as everything makes Refresh rebuild every kept system's subtree, not only
  // the touched ones.
  everything.everything = true;
  Refresh(everything);
}

void TOutdoorTabPage::Clear() {
  treeModel_->Clear();
  unconnectedModel_->Reset({});
  // The closed-node keys are dropped too, so a project opened later starts with every node open.
  collapsed_.clear();
}

// Walks the inserted rows and all their descendants depth-first, using an explicit stack. Leaves
// are skipped because opening them does nothing. Every other node is opened unless its key is in
// collapsed_, in which case it is explicitly closed, so the user's choice survives a rebuild.
// Children are still visited under a closed node, so their own state is already set when it is
// reopened. For example, inserting rows 0..1 pushes both rows, and row 1 is handled first.
void TOutdoorTabPage::OpenInserted(const QModelIndex& parent, int first, int last) {
  std::vector<QModelIndex> pending;
  for (int row = first; row <= last; ++row) pending.push_back(treeModel_->index(row, 0, parent));
  while (!pending.empty()) {
    const QModelIndex index = pending.back();
    pending.pop_back();
    const int children = treeModel_->rowCount(index);
    if (children == 0) continue;
    const std::uint64_t key = treeModel_->KeyOf(index);
    tree_->setExpanded(index,
                       std::find(collapsed_.begin(), collapsed_.end(), key) == collapsed_.end());
    for (int row = 0; row < children; ++row) pending.push_back(treeModel_->index(row, 0, index));
  }
}

void TOutdoorTabPage::FillUnconnected() {
  const std::vector<LTUnconnectedRow> rows = UnconnectedRows(core_.Project());
  std::vector<std::uint64_t> keys(rows.size());
  // The keys are built in the same order as the rows, so index i of the Sync callbacks picks both
  // the key and the row.
  for (std::size_t i = 0; i < rows.size(); ++i) keys[i] = RecordKeyOf(*rows[i].placement);
  unconnectedModel_->Sync(
      keys,
      [&rows, &keys](std::size_t i) {
        TRecordRow row;
        row.key = keys[i];
        row.cells = {FromProgramText(rows[i].caption)};
        row.image = rows[i].image;
        return row;
      },
      [](std::size_t) { return true; });
}

void TOutdoorTabPage::Refresh(const LTDesignChange& change) {
  // Without a project there is nothing to sync, and the models keep what they show.
  if (!core_.HasProject()) return;
  const std::vector<Cls_QsDevicePlacement*> systems = ProjectTreeSystems(core_.Project());
  // The current key is read before Sync, which may remake that node and lose the current index.
  const std::uint64_t selected = treeModel_->KeyOf(tree_->currentIndex());
  // This is recorded so the tree scrolls to the top only when it goes from no systems to some, and
  // not on later refreshes.
  const bool wasEmpty = treeModel_->SystemCount() == 0;
  syncing_ = true;
  std::vector<std::uint64_t> keys(systems.size());
  for (std::size_t i = 0; i < systems.size(); ++i) keys[i] = RecordKeyOf(*systems[i]);
  // The systems added, removed or moved are made anew; those kept follow the change node by
  // node where it touched them (every one when the step was checked whole).
  treeModel_->Sync(
      keys, [&systems](std::size_t i) { return ProjectTreeNode(*systems[i]); },
      [&](std::size_t i) {
        return change.everything || change.Touches({systems[i]->TableId(), systems[i]->RecordId()});
      });
  FillUnconnected();
  syncing_ = false;
  if (wasEmpty && treeModel_->SystemCount() > 0) tree_->scrollToTop();
  // The node that was current stays so, or is selected again where it was made anew.
  if (selected && treeModel_->KeyOf(tree_->currentIndex()) != selected) SelectKey(selected);
  // This runs once for all the selection changes that Sync made while syncing_ was set.
  UpdateButtons();
}

bool TOutdoorTabPage::SelectKey(std::uint64_t key) {
  const QModelIndex index = treeModel_->IndexOfKey(key);
  if (!index.isValid()) return false;
  // Under the view's default selection mode, setting the current index also selects the row, which
  // reaches UpdateButtons through selectionChanged.
  tree_->setCurrentIndex(index);
  return true;
}

Cls_QsDevicePlacement* TOutdoorTabPage::PlacementOfKey(std::uint64_t key) const {
  // Key 0 means no record, so it is never looked up.
  if (key == 0 || !core_.HasProject()) return nullptr;
  return FindPlacementOfKey(core_.Project(), key);
}

Cls_QsDevicePlacement* TOutdoorTabPage::SelectedPlacement() const {
  const QModelIndexList rows = tree_->selectionModel()->selectedRows();
  // Only the first selected row counts.
  return rows.isEmpty() ? nullptr : PlacementOfKey(treeModel_->KeyOf(rows.front()));
}

bool TOutdoorTabPage::SelectPlacement(const Cls_QsDevicePlacement* placement) {
  return placement && SelectKey(RecordKeyOf(*placement));
}

bool TOutdoorTabPage::SelectUnconnected(const Cls_QsDevicePlacement& unit) {
  const int row = unconnectedModel_->RowOfKey(RecordKeyOf(unit));
  if (row < 0) return false;
  unconnected_->setCurrentIndex(unconnectedModel_->index(row, 0));
  return true;
}

void TOutdoorTabPage::CarryOverSelection(const Cls_QsDevicePlacement& unit) {
  const int row = unconnectedModel_->RowOfKey(RecordKeyOf(unit));
  if (row >= 0) {
    const QModelIndex index = unconnectedModel_->index(row, 0);
    // The earlier selection is cleared first so that only the carried unit's row ends up selected.
    unconnected_->clearSelection();
    unconnected_->setCurrentIndex(index);
    unconnected_->scrollTo(index);
    unconnected_->setFocus();
    // When the unit is found in the list, the tree and its buttons are left as they were.
    return;
  }
  // A unit found neither in the list nor in the tree leaves no node selected.
  if (!SelectPlacement(&unit)) tree_->clearSelection();
  // This is called explicitly because clearing an already empty selection may emit no
  // selectionChanged.
  UpdateButtons();
}

void TOutdoorTabPage::UpdateButtons() {
  Cls_QsDevicePlacement* placement = SelectedPlacement();
  delete_->setEnabled(placement != nullptr);
  edit_->setEnabled(placement != nullptr);
  // Copy is enabled only for an outdoor placement, because CopySelected copies nothing else. With
  // no placement, all three buttons are disabled and the panel is hidden.
  copy_->setEnabled(dynamic_cast<Cls_QsOutPlacement*>(placement) != nullptr);
  const LTSelectionPanel panel = SelectionPanel(core_, placement);
  while (rows_->rowCount() > 0) rows_->removeRow(0);
  selection_->setTitle(FromProgramText(panel.caption));
  selection_->setVisible(placement != nullptr);
  for (const LTSelectionRow& row : panel.rows) {
    QString value = FromProgramText(row.value);
    // A second value is appended after a slash, giving text such as "a  /  b".
    if (!row.second.empty()) value += QStringLiteral("  /  ") + FromProgramText(row.second);
    rows_->addRow(FromProgramText(row.caption), new QLabel(value));
  }
  std::string error;
  // The error text is read only when the placement has an error or a warning. Otherwise
  // onErrorText receives an empty string.
  if (placement && (placement->HasError() || placement->HasWarning())) {
    error = placement->GetErrorText();
  }
  if (onErrorText) onErrorText(error);
}

Cls_QsDevicePlacement* TOutdoorTabPage::SelectedUnconnected() const {
  const QModelIndexList rows = unconnected_->selectionModel()->selectedRows();
  // The list has one column, so the row number alone finds the key.
  return rows.isEmpty() ? nullptr : PlacementOfKey(unconnectedModel_->KeyAt(rows.front().row()));
}

bool TOutdoorTabPage::Drop(Cls_QsDevicePlacement& dragged, Cls_QsDevicePlacement& target) {
  // The key is taken before DropOnto, which may replace the dragged object, and the node is then
  // found again by that key.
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
  // Only an Accepted result counts as confirmed. Any other way of closing the dialog counts as
  // cancelled.
  return dialog.exec() == QDialog::Accepted;
}

void TOutdoorTabPage::AddSystem() {
  if (!core_.HasProject()) return;
  // The global scope operator reaches the free AddSystem, which this member shadows. The callback
  // edits the new placement, and its cast expects an outdoor placement.
  Cls_QsOutPlacement* system = ::AddSystem(core_, [this](Cls_QsDevicePlacement& added) {
    return EditSystem(static_cast<Cls_QsOutPlacement&>(added));
  });
  if (system) SelectPlacement(system);
  // The design change is reported whether or not a system came back.
  if (onDesignChanged) onDesignChanged();
}

// The placement's kind is tried by dynamic_cast in the order below, and the first match decides
// the dialog. A placement of none of these kinds shows nothing and counts as not confirmed.
bool TOutdoorTabPage::ShowDialogOf(Cls_QsDevicePlacement& placement) {
  Cls_QsProject& project = core_.Project();
  if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(&placement)) return EditSystem(*system);
  if (auto* box = dynamic_cast<Cls_QsBSBPlacement*>(&placement)) {
    // Each dialog receives a newly made logic object for the placement through a unique_ptr.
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
  // If no node with the old key exists after the edit, nothing stays selected.
  if (!SelectKey(key)) tree_->clearSelection();
  // This is reported after every edit, whether confirmed or cancelled.
  if (onDesignChanged) onDesignChanged();
}

void TOutdoorTabPage::CopySelected() {
  auto* source = dynamic_cast<Cls_QsOutPlacement*>(SelectedPlacement());
  if (!source) return;
  // The state is read before copying, while the current index is still the source's node.
  const bool expanded = tree_->isExpanded(tree_->currentIndex());
  Cls_QsOutPlacement* copy = CopyOutdoorSystem(core_, *source);
  // A failed copy reports no design change and leaves the selection as it was.
  if (!copy) return;
  SelectPlacement(copy);
  // The copy opens as its source was.
  tree_->setExpanded(tree_->currentIndex(), expanded);
  tree_->setFocus();
  if (onDesignChanged) onDesignChanged();
}

void TOutdoorTabPage::DeleteSelected() {
  Cls_QsDevicePlacement* placement = SelectedPlacement();
  if (!placement) return;
  // The design change is reported only when DeletePlacement returns true.
  if (DeletePlacement(core_, *placement) && onDesignChanged) onDesignChanged();
}
