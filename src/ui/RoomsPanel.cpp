#include "ui/RoomsPanel.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "app/QRNSolvoMain.h"
#include "commands/RoomCommands.h"
#include "design/QsProject.h"
#include "design/QsRooms.h"
#include "forms/RoomDialog.h"
#include "forms/RoomsList.h"
#include "ui/ProjectImages.h"
#include "ui/QtText.h"
#include "ui/RoomDialogWindow.h"

namespace {

constexpr int kRoomIdRole = Qt::UserRole + 1;
constexpr int kDetailRole = Qt::UserRole + 2;
constexpr int kStateRole = Qt::UserRole + 3;
// The images of the check's results (ProjectImages.h): available, warning.
constexpr int kImagePass = 2;
constexpr int kImageWarning = 9;
// The columns that hold numbers, right-aligned.
constexpr int kConcentrationColumn = 1;
constexpr int kFirstNumberColumn = 4;
constexpr int kLastNumberColumn = 6;

}  // namespace

TRoomsPanel::TRoomsPanel(CTQRNSolvoMainImpl& core, QWidget* parent) : QWidget(parent), core_(core) {
  setObjectName(QStringLiteral("Pnl_Rooms"));
  auto* title = new QLabel(UiString(TTextId::kRoomsPanel));
  title->setObjectName(QStringLiteral("Lbl_Rooms"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  standard_ = new QComboBox;
  standard_->setObjectName(QStringLiteral("Cmb_SafetyStandard"));
  standard_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* head = new QHBoxLayout;
  head->addWidget(title);
  head->addStretch();
  head->addWidget(new QLabel(UiString(TTextId::kRoomsStandardLabel)));
  head->addWidget(standard_);

  list_ = new QTreeWidget;
  list_->setObjectName(QStringLiteral("Lvw_Rooms"));
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  QStringList headers;
  for (const std::string& caption : RoomListCaptions()) headers << FromProgramText(caption);
  list_->setHeaderLabels(headers);
  list_->installEventFilter(this);

  auto* add = new QPushButton(UiString(TTextId::kRoomsAdd));
  add->setObjectName(QStringLiteral("Btn_AddRoom"));
  edit_ = new QPushButton(UiString(TTextId::kButtonEdit));
  edit_->setObjectName(QStringLiteral("Btn_EditRoom"));
  delete_ = new QPushButton(UiString(TTextId::kButtonDelete));
  delete_->setObjectName(QStringLiteral("Btn_DelRoom"));
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(edit_);
  buttons->addWidget(delete_);
  buttons->addStretch();
  auto* body = new QHBoxLayout;
  body->addWidget(list_, 1);
  body->addLayout(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(head);
  layout->addLayout(body, 1);

  connect(add, &QPushButton::clicked, this, [this] { AddRoom(); });
  connect(edit_, &QPushButton::clicked, this, [this] { EditSelected(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelected(); });
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  connect(standard_, &QComboBox::activated, this, [this](int index) { ChooseStandard(index); });
  UpdateButtons();
}

void TRoomsPanel::Fill() {
  if (!core_.HasProject()) return;
  filling_ = true;
  Cls_QsProject& project = core_.Project();
  // The list of standard sets is made again only when it changed (a project naming one the
  // catalogue lacks); after most steps only the current one is shown again.
  std::vector<std::string> standards = SafetyStandardChoices(project);
  if (standards != standards_) {
    standards_ = std::move(standards);
    standard_->clear();
    for (const std::string& standard : standards_) standard_->addItem(FromProgramText(standard));
  }
  const std::string current = ProjectSafetyStandard(project);
  const auto chosen = std::find(standards_.begin(), standards_.end(), current);
  standard_->setCurrentIndex(static_cast<int>(chosen - standards_.begin()));

  const std::vector<LTRoomListRow> rows = RoomListRows(project);
  // The same rooms in the same order (every step but one that adds, deletes or renames rooms):
  // the rows are updated where their texts changed, keeping the selection and the scroll
  // position; otherwise the list is made anew and its columns fitted.
  bool same = static_cast<int>(rows.size()) == list_->topLevelItemCount();
  for (std::size_t i = 0; same && i < rows.size(); ++i) {
    same =
        list_->topLevelItem(static_cast<int>(i))->data(0, kRoomIdRole).toInt() == rows[i].recordId;
  }
  if (same) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SetRow(*list_->topLevelItem(static_cast<int>(i)), rows[i]);
    }
  } else {
    const std::vector<int> selected = SelectedRooms();
    const int currentId =
        list_->currentItem() ? list_->currentItem()->data(0, kRoomIdRole).toInt() : 0;
    list_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const LTRoomListRow& row : rows) {
      auto* item = new QTreeWidgetItem;
      SetRow(*item, row);
      for (int c = kFirstNumberColumn; c <= kLastNumberColumn; ++c) {
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
      }
      item->setTextAlignment(kConcentrationColumn, Qt::AlignRight | Qt::AlignVCenter);
      items.push_back(item);
    }
    list_->addTopLevelItems(items);
    for (QTreeWidgetItem* item : items) {
      const int id = item->data(0, kRoomIdRole).toInt();
      if (std::find(selected.begin(), selected.end(), id) != selected.end()) {
        item->setSelected(true);
      }
      if (id == currentId) list_->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
    for (int c = 0; c < list_->columnCount(); ++c) list_->resizeColumnToContents(c);
  }
  filling_ = false;
  UpdateButtons();
}

void TRoomsPanel::SetRow(QTreeWidgetItem& item, const LTRoomListRow& row) {
  // Setting an equal text or icon changes nothing the view would draw again.
  for (std::size_t c = 0; c < row.cells.size(); ++c) {
    const QString text = FromProgramText(row.cells[c]);
    if (item.text(static_cast<int>(c)) != text) item.setText(static_cast<int>(c), text);
  }
  item.setData(0, kRoomIdRole, row.recordId);
  const QString detail = FromProgramText(row.detail);
  if (item.data(0, kDetailRole).toString() != detail) {
    item.setData(0, kDetailRole, detail);
    item.setToolTip(0, detail);
  }
  const int state = static_cast<int>(row.state);
  if (item.data(0, kStateRole).isNull() || item.data(0, kStateRole).toInt() != state) {
    item.setData(0, kStateRole, state);
    switch (row.state) {
      case TRoomListState::kPass:
        item.setIcon(0, ProjectImage(kImagePass));
        break;
      case TRoomListState::kFail:
      case TRoomListState::kNotChecked:
        item.setIcon(0, ProjectImage(kImageWarning));
        break;
      case TRoomListState::kNoCircuit:
        item.setIcon(0, QIcon());
        break;
    }
  }
}

std::vector<int> TRoomsPanel::SelectedRooms() const {
  std::vector<int> ids;
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    if (item->isSelected()) ids.push_back(item->data(0, kRoomIdRole).toInt());
  }
  return ids;
}

void TRoomsPanel::Select(int recordId) {
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    if (item->data(0, kRoomIdRole).toInt() == recordId) {
      list_->clearSelection();
      list_->setCurrentItem(item);
      item->setSelected(true);
      return;
    }
  }
}

int TRoomsPanel::ShowRoomDialog(Cls_QsRoom* room) {
  TDlgQsRoom dialog(std::make_unique<CTRoomDialog>(core_.Project(), room), window());
  if (dialog.exec() != QDialog::Accepted) return 0;
  return room ? room->RecordId() : dialog.Logic().RoomId();
}

void TRoomsPanel::AddRoom() {
  if (!core_.HasProject()) return;
  const int added = ::AddRoom(core_, [this](Cls_QsRoom* room) { return ShowRoomDialog(room); });
  if (added == 0) return;
  if (onDesignChanged) onDesignChanged();
  Select(added);
  list_->setFocus();
}

void TRoomsPanel::EditSelected() {
  const std::vector<int> selected = SelectedRooms();
  if (selected.size() != 1 || !core_.HasProject()) return;
  if (!EditRoom(core_, selected.front(),
                [this](Cls_QsRoom* room) { return ShowRoomDialog(room); })) {
    return;
  }
  if (onDesignChanged) onDesignChanged();
  Select(selected.front());
  list_->setFocus();
}

void TRoomsPanel::DeleteSelected() {
  const std::vector<int> selected = SelectedRooms();
  if (selected.empty() || !core_.HasProject()) return;
  if (DeleteRooms(core_, selected) > 0 && onDesignChanged) onDesignChanged();
  list_->setFocus();
}

void TRoomsPanel::ChooseStandard(int index) {
  if (filling_ || !core_.HasProject() || index < 0 ||
      static_cast<std::size_t>(index) >= standards_.size()) {
    return;
  }
  if (ChooseSafetyStandard(core_, standards_[static_cast<std::size_t>(index)]) && onDesignChanged) {
    onDesignChanged();
  }
}

void TRoomsPanel::UpdateButtons() {
  if (filling_) return;
  const std::vector<int> selected = SelectedRooms();
  edit_->setEnabled(selected.size() == 1);
  delete_->setEnabled(!selected.empty());
  std::string detail;
  if (selected.size() == 1 && list_->currentItem()) {
    detail = ToProgramText(list_->currentItem()->data(0, kDetailRole).toString());
  }
  // The hint first: showing it hides the error box, which the measures then show.
  if (onStatusText && list_->hasFocus()) onStatusText(UiText(TTextId::kRoomsHint));
  if (onErrorText) onErrorText(detail);
}

bool TRoomsPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier &&
        delete_->isEnabled()) {
      DeleteSelected();
      return true;
    }
  }
  // Entering the list shows its hint and, for a selected failing room, its measures again.
  if (watched == list_ && event->type() == QEvent::FocusIn) UpdateButtons();
  return QWidget::eventFilter(watched, event);
}
