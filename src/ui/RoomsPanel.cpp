/*
 * Shows the project's rooms in a multi-select list, with the safety-standard chooser above it,
 * add, edit and delete buttons beside it, and a label under it holding the detail text of the one
 * selected room. Fill rebuilds the chooser only when its choices changed, and syncs the list rows
 * by record id through TRecordRowsModel so that kept rows hold their selection and scroll
 * position. Each action runs a room command, passing ShowRoomDialog as the callback that opens the
 * dialog, and reports a changed project through onDesignChanged. The filling_ flag mutes the
 * chooser and the button update while Fill changes the widgets, and UpdateButtons runs once when
 * Fill ends.
 */
#include "ui/RoomsPanel.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "app/QRNSolvoMain.h"
#include "commands/RoomCommands.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "forms/RoomDialog.h"
#include "forms/RoomsList.h"
#include "ui/ProjectImages.h"
#include "ui/QtText.h"
#include "ui/RecordRowsModel.h"
#include "ui/RoomDialogWindow.h"

namespace {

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

  QStringList headers;
  for (const std::string& caption : RoomListCaptions()) headers << FromProgramText(caption);
  // The rows are keyed by the rooms' record ids.
  model_ = new TRecordRowsModel(headers, this);
  // The right-aligned set comes to columns {1, 4, 5, 6}.
  std::vector<int> numbers{kConcentrationColumn};
  for (int c = kFirstNumberColumn; c <= kLastNumberColumn; ++c) numbers.push_back(c);
  model_->SetRightAligned(std::move(numbers));
  list_ = new QTreeView;
  list_->setObjectName(QStringLiteral("Lvw_Rooms"));
  list_->setModel(model_);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The filter lets eventFilter take the Delete key and the focus-in of the list.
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
  // A header is never cut, even while the list is empty.
  for (int c = 0; c < model_->columnCount(); ++c) {
    // The header's size hint covers the caption, so each column starts at least as wide as its
    // header text.
    list_->setColumnWidth(c, list_->header()->sectionSizeHint(c));
  }
  // The selected room's measures (or what keeps it from the check), in full.
  detail_ = new QLabel;
  detail_->setObjectName(QStringLiteral("Lbl_RoomDetail"));
  detail_->setWordWrap(true);
  detail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  detail_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Room for three lines at all times: a row selected never moves the list under the mouse.
  detail_->setMinimumHeight(3 * detail_->fontMetrics().lineSpacing() + 4);
  auto* listAndDetail = new QVBoxLayout;
  listAndDetail->addWidget(list_, 1);
  listAndDetail->addWidget(detail_);
  auto* body = new QHBoxLayout;
  body->addLayout(listAndDetail, 1);
  body->addLayout(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(head);
  layout->addLayout(body, 1);

  connect(add, &QPushButton::clicked, this, [this] { AddRoom(); });
  connect(edit_, &QPushButton::clicked, this, [this] { EditSelected(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(list_, &QTreeView::doubleClicked, this, [this] { EditSelected(); });
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { UpdateButtons(); });
  // QComboBox::activated fires only on a choice made by the user, so the setCurrentIndex calls in
  // Fill do not reach ChooseStandard.
  connect(standard_, &QComboBox::activated, this, [this](int index) { ChooseStandard(index); });
  // There is no selection yet, so Edit and Delete start disabled and the detail label starts
  // empty.
  UpdateButtons();
}

void TRoomsPanel::Fill() {
  // Without a project the list keeps whatever it showed.
  if (!core_.HasProject()) return;
  // While this flag is set, selection changes made by Sync and changes to the chooser are ignored.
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
  // The chooser's index is the position of the project's standard in standards_.
  standard_->setCurrentIndex(static_cast<int>(chosen - standards_.begin()));

  const std::vector<LTRoomListRow> rows = RoomListRows(project);
  // The model's keys are the rooms' record ids, widened to 64 bits.
  std::vector<std::uint64_t> keys(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    keys[i] = static_cast<std::uint64_t>(rows[i].recordId);
  // Rooms added, deleted or renamed replace the rows between; the rows kept are updated where
  // their texts changed, keeping the selection and the scroll position.
  const auto [first, end] = model_->Sync(
      keys, [&rows](std::size_t i) { return RowOf(rows[i]); }, [](std::size_t) { return true; });
  // When rows were replaced, every column is fitted to its contents afresh and may become
  // narrower.
  if (end > first) {
    for (int c = 0; c < model_->columnCount(); ++c) list_->resizeColumnToContents(c);
  } else {
    // A text that grew (a rule's name, a result) widens its column; none is made narrower.
    for (int c = 0; c < model_->columnCount(); ++c) {
      const int before = list_->columnWidth(c);
      list_->resizeColumnToContents(c);
      // For example, a column 200 pixels wide whose contents now need 150 is set back to 200.
      if (list_->columnWidth(c) < before) list_->setColumnWidth(c, before);
    }
  }
  filling_ = false;
  // This runs only after filling_ is cleared, because the selection changes made during Sync were
  // skipped.
  UpdateButtons();
}

void TRoomsPanel::Clear() {
  // An empty key list removes every row; the standards chooser and standards_ are left unchanged.
  model_->Reset({});
}

TRecordRow TRoomsPanel::RowOf(const LTRoomListRow& row) {
  TRecordRow shown;
  shown.key = static_cast<std::uint64_t>(row.recordId);
  for (const std::string& cell : row.cells) shown.cells << FromProgramText(cell);
  shown.detail = FromProgramText(row.detail);
  // A failed room and an unchecked room share the warning image; a room with no circuit keeps
  // TRecordRow's default image.
  switch (row.state) {
    case TRoomListState::kPass:
      shown.image = kImagePass;
      break;
    case TRoomListState::kFail:
    case TRoomListState::kNotChecked:
      shown.image = kImageWarning;
      break;
    case TRoomListState::kNoCircuit:
      break;
  }
  return shown;
}

std::vector<int> TRoomsPanel::SelectedRooms() const {
  QModelIndexList rows = list_->selectionModel()->selectedRows();
  // selectedRows gives rows in no fixed order, so they are sorted to put the ids in list order;
  // selected rows 5 and 2 give the ids of row 2, then row 5.
  std::sort(rows.begin(), rows.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<int> ids;
  for (const QModelIndex& row : rows) ids.push_back(static_cast<int>(model_->KeyAt(row.row())));
  return ids;
}

void TRoomsPanel::Select(int recordId) {
  const int row = model_->RowOfKey(static_cast<std::uint64_t>(recordId));
  // An id with no row leaves the selection as it was.
  if (row < 0) return;
  list_->clearSelection();
  // In extended selection mode, making the row current also selects it, so it ends up the only
  // selected row.
  list_->setCurrentIndex(model_->index(row, 0));
}

int TRoomsPanel::ShowRoomDialog(Cls_QsRoom* room) {
  // The dialog lives on the stack for the length of exec; a null room makes it a new-room dialog.
  TDlgQsRoom dialog(std::make_unique<CTRoomDialog>(core_.Project(), room), window());
  if (dialog.exec() != QDialog::Accepted) return 0;
  // A new room has no record id until the dialog creates it, so its id is taken from the dialog's
  // logic.
  return room ? room->RecordId() : dialog.Logic().RoomId();
}

void TRoomsPanel::AddRoom() {
  if (!core_.HasProject()) return;
  // The scope prefix calls the free AddRoom command rather than this member.
  const int added = ::AddRoom(core_, [this](Cls_QsRoom* room) { return ShowRoomDialog(room); });
  // Zero means the dialog was cancelled.
  if (added == 0) return;
  if (onDesignChanged) onDesignChanged();
  // Select runs after onDesignChanged; if no row exists for the id by then, it does nothing.
  Select(added);
  list_->setFocus();
}

void TRoomsPanel::EditSelected() {
  const std::vector<int> selected = SelectedRooms();
  // Editing needs exactly one selected room.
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
  // onDesignChanged runs only when at least one room was actually deleted.
  if (DeleteRooms(core_, selected) > 0 && onDesignChanged) onDesignChanged();
  list_->setFocus();
}

void TRoomsPanel::ChooseStandard(int index) {
  // Choices made during Fill are ignored, and so is an index outside standards_, such as -1 from
  // an empty chooser.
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
  if (selected.size() == 1) {
    const int row = model_->RowOfKey(static_cast<std::uint64_t>(selected.front()));
    // The detail comes from the text RowOf stored in the model row, so no lookup in the project is
    // needed.
    if (row >= 0) detail = ToProgramText(model_->Row(row).detail);
  }
  detail_->setText(FromProgramText(detail));
  // The hint is sent only while the list has focus, so selection changes made from elsewhere leave
  // the status bar alone.
  if (onStatusText && list_->hasFocus()) onStatusText(UiText(TTextId::kRoomsHint));
}

bool TRoomsPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only a Delete release with no modifiers counts, and only while at least one room is
    // selected; it is consumed so that no other handler sees it.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier &&
        delete_->isEnabled()) {
      DeleteSelected();
      return true;
    }
  }
  // Entering the list shows its hint.
  if (watched == list_ && event->type() == QEvent::FocusIn) UpdateButtons();
  // Every other event goes through unchanged, including the focus-in that was handled above.
  return QWidget::eventFilter(watched, event);
}
