/*
 * Shows the indoor tab. At the top are the project's identity fields, the refrigerant choice, an
 * award note and an explanation memo. Below, a splitter holds the indoor units list with its
 * buttons above the rooms panel. Fill rebuilds everything from the project. Refresh applies one
 * LTDesignChange, remaking only the rows that need it through the row model's Sync. Add, edit,
 * delete and move run the command functions and then report through onDesignChanged. filling_
 * mutes the edit handlers while fields are set from the project, and syncing_ mutes selection
 * handling while rows are synced. hiddenKey_ keeps the unit an add dialog is still filling in out
 * of the list.
 */
#include "ui/IndoorTabPage.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/DesignChange.h"
#include "app/QRNSolvoMain.h"
#include "catalogue/PipingTables.h"
#include "commands/IndoorCommands.h"
#include "commands/ProjectCommands.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsProject.h"
#include "design/model/VentilationChoice.h"
#include "forms/AdapterDialog.h"
#include "forms/ExplainTopics.h"
#include "forms/IndoorDialog.h"
#include "forms/IndoorTab.h"
#include "forms/ListSplice.h"
#include "forms/VentilationDialog.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/TableInfo.h"
#include "preferences/Preferences.h"
#include "report/IndoorRows.h"
#include "ui/AdapterDialogWindow.h"
#include "ui/ChooseAEXSeriesWindow.h"
#include "ui/DragScroller.h"
#include "ui/ExplainWindow.h"
#include "ui/IndoorDialogWindow.h"
#include "ui/ProjectImages.h"
#include "ui/QtText.h"
#include "ui/RecordRowsModel.h"
#include "ui/RoomsPanel.h"
#include "ui/VentilationDialogWindow.h"

namespace {

// The selected units as the placements of their kind (all of one table).
template <class TPlacement>
std::vector<TPlacement*> UnitsOfKind(const std::vector<Cls_QsIndPlacement*>& units) {
  // Units of another placement type fail the dynamic_cast and are left out.
  std::vector<TPlacement*> result;
  for (Cls_QsIndPlacement* unit : units) {
    if (auto* placement = dynamic_cast<TPlacement*>(unit)) result.push_back(placement);
  }
  return result;
}

// The list with drag-to-reorder: a drop of one row onto another moves its unit before that
// row's unit. The drag carries the dragged row's key (RecordRowsModel.h).
class TIndoorList : public QTreeView {
 public:
  TIndoorList(TIndoorTabPage& page, TRecordRowsModel& model)
      : page_(page), model_(model), scroller_(*this) {}

 protected:
  void dragMoveEvent(QDragMoveEvent* event) override {
    // The scroller sees every move before the view's own handling, which draws the drop indicator.
    scroller_.Track(event->position().toPoint());
    QTreeView::dragMoveEvent(event);
  }
  void dragLeaveEvent(QDragLeaveEvent* event) override {
    scroller_.Stop();
    QTreeView::dragLeaveEvent(event);
  }
  void dropEvent(QDropEvent* event) override {
    scroller_.Stop();
    // The drop is reported to Qt as ignored, so neither the view nor the drag's source moves or
    // removes rows itself. The move is done on the project instead, and the list follows it.
    event->ignore();
    const QModelIndex target = indexAt(event->position().toPoint());
    const std::vector<std::uint64_t> keys = KeysOfDrag(event->mimeData());
    // Only a single row dragged inside this same list and dropped onto a row is taken.
    if (event->source() != this || !target.isValid() || keys.size() != 1) return;
    const int from = model_.RowOfKey(keys.front());
    // A key that is no longer listed, or a drop onto the dragged row itself, does nothing.
    if (from < 0 || from == target.row()) return;
    // For example, dragging row 4 onto row 1 calls MoveRow(4, 1), which puts row 4's unit before
    // row 1's unit.
    page_.MoveRow(from, target.row());
  }

 private:
  TIndoorTabPage& page_;
  TRecordRowsModel& model_;
  TDragScroller scroller_;
};

}  // namespace

TIndoorTabPage::TIndoorTabPage(CTQRNSolvoMainImpl& core, QWidget* parent)
    : QWidget(parent), core_(core) {
  auto* identity = new QGroupBox;
  auto* form = new QFormLayout(identity);
  name_ = new QLineEdit;
  name_->setObjectName(QStringLiteral("Txt_Name"));
  reference_ = new QLineEdit;
  reference_->setObjectName(QStringLiteral("Txt_ProjectReference"));
  client_ = new QLineEdit;
  client_->setObjectName(QStringLiteral("Txt_ClientName"));
  address_ = new QPlainTextEdit;
  address_->setObjectName(QStringLiteral("Txt_ClientAddress"));
  address_->setMaximumHeight(60);
  form->addRow(UiString(TTextId::kProjectName), name_);
  form->addRow(UiString(TTextId::kProjectReference), reference_);
  form->addRow(UiString(TTextId::kClientName), client_);
  form->addRow(UiString(TTextId::kClientAddress), address_);

  auto* refrigerantGroup = new QGroupBox(UiString(TTextId::kIndoorTabRefrigerant));
  auto* refrigerantLayout = new QVBoxLayout(refrigerantGroup);
  refrigerant_ = new QComboBox;
  refrigerant_->setObjectName(QStringLiteral("Cmb_Refrigerant"));
  refrigerantLayout->addWidget(refrigerant_);
  award_ = new QGroupBox(UiString(TTextId::kIndoorTabAward));
  auto* awardLayout = new QVBoxLayout(award_);
  awardText_ = new QLabel;
  awardText_->setObjectName(QStringLiteral("Lbl_Award"));
  awardLayout->addWidget(awardText_);
  auto* side = new QVBoxLayout;
  side->addWidget(refrigerantGroup);
  side->addWidget(award_);
  side->addStretch();

  // Nine text lines high; see MakeTabExplanationMemo.
  QPlainTextEdit* explanation = MakeTabExplanationMemo(TQsTab::kIndoor, 9);
  explanation->setObjectName(QStringLiteral("Mem_IUExplain"));

  auto* top = new QHBoxLayout;
  top->addWidget(identity, 1);
  top->addLayout(side);
  top->addWidget(explanation, 1);

  // The name column comes first, followed by the list's own columns.
  QStringList headers{UiString(TTextId::kName)};
  for (const std::string& caption : IndoorListColumnCaptions()) {
    headers << FromProgramText(caption);
  }
  model_ = new TRecordRowsModel(headers, this);
  model_->SetDraggable(true);
  list_ = new TIndoorList(*this, *model_);
  list_->setObjectName(QStringLiteral("Lvw_IU"));
  list_->setModel(model_);
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setDragDropMode(QAbstractItemView::InternalMove);
  // The page filters the list's key events to handle the Delete key (see eventFilter).
  list_->installEventFilter(this);
  // Every row is one line: the view need not measure each row to lay the list out.
  list_->setUniformRowHeights(true);

  auto* buttons = new QVBoxLayout;
  auto* add = new QPushButton(UiString(TTextId::kButtonAdd));
  add->setObjectName(QStringLiteral("Btn_AddIU"));
  edit_ = new QPushButton(UiString(TTextId::kButtonEdit));
  edit_->setObjectName(QStringLiteral("Btn_EditIU"));
  // Adapter-connected devices are not added from this tab; existing ones are listed and edited.
  addAdapter_ = new QPushButton(UiString(TTextId::kIndoorTabOtherDevice));
  addAdapter_->setObjectName(QStringLiteral("Btn_AddHXB415"));
  addAdapter_->setVisible(false);
  addVentilation_ = new QPushButton(UiString(TTextId::kIndoorTabAddVentilation));
  addVentilation_->setObjectName(QStringLiteral("Btn_AddAEX"));
  // Each handler is a lambda, so the page member is called at the time of the click.
  connect(add, &QPushButton::clicked, this, [this] { AddUnits(); });
  connect(addAdapter_, &QPushButton::clicked, this, [this] { AddAdapterUnits(); });
  connect(addVentilation_, &QPushButton::clicked, this, [this] { AddVentilationUnits(); });
  connect(edit_, &QPushButton::clicked, this, [this] { EditSelected(); });
  connect(list_, &QTreeView::doubleClicked, this, [this] { EditSelected(); });
  delete_ = new QPushButton(UiString(TTextId::kButtonDelete));
  delete_->setObjectName(QStringLiteral("Btn_DelIU"));
  buttons->addWidget(add);
  buttons->addWidget(addAdapter_);
  buttons->addWidget(addVentilation_);
  buttons->addWidget(edit_);
  buttons->addWidget(delete_);
  buttons->addStretch();
  auto* helpOnColumns = new QPushButton(UiString(TTextId::kAbbreviations));
  helpOnColumns->setObjectName(QStringLiteral("Btn_HelpOnDischarge"));
  connect(helpOnColumns, &QPushButton::clicked, this, [this] { ExplainColumns(); });
  buttons->addWidget(helpOnColumns);
  // Clicking a column header explains that column in the status text instead of sorting.
  list_->header()->setSectionsClickable(true);
  connect(list_->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { ExplainColumn(column); });
  auto* units = new QWidget;
  auto* middle = new QHBoxLayout(units);
  middle->setContentsMargins(0, 0, 0, 0);
  middle->addWidget(list_, 1);
  middle->addLayout(buttons);

  // The rooms below the units, the units list taking the larger part.
  rooms_ = new TRoomsPanel(core_);
  // The callbacks are read when the panel calls them, so callbacks the owner sets on the page
  // later are still reached.
  rooms_->onDesignChanged = [this] {
    if (onDesignChanged) onDesignChanged();
  };
  rooms_->onStatusText = [this](const std::string& text) {
    if (onStatusText) onStatusText(text);
  };
  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->setObjectName(QStringLiteral("Spl_IndoorRooms"));
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(units);
  splitter->addWidget(rooms_);
  // The units list takes three parts of the height and the rooms take two.
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(splitter, 1);

  // The line fields are stored on editingFinished, which a setText from the program does not emit.
  // The address is stored on each textChanged, so Fill and Refresh set filling_ while writing it.
  connect(name_, &QLineEdit::editingFinished, this,
          [this] { IdentityEdited(static_cast<int>(TQsControl::kProjectName), name_->text()); });
  connect(reference_, &QLineEdit::editingFinished, this, [this] {
    IdentityEdited(static_cast<int>(TQsControl::kProjectReference), reference_->text());
  });
  connect(client_, &QLineEdit::editingFinished, this,
          [this] { IdentityEdited(static_cast<int>(TQsControl::kClientName), client_->text()); });
  connect(address_, &QPlainTextEdit::textChanged, this, [this] {
    IdentityEdited(static_cast<int>(TQsControl::kClientAddress), address_->toPlainText());
  });
  connect(refrigerant_, &QComboBox::activated, this, [this](int index) {
    // Index -1 means no item; filling_ ignores choices during a refill.
    if (filling_ || index < 0) return;
    if (ChooseRefrigerant(core_, static_cast<std::size_t>(index)) && onDesignChanged) {
      onDesignChanged();
    }
  });
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // During a sync the selection can change many times; FillRows and Refresh update the buttons
    // once afterwards.
    if (!syncing_) UpdateButtons();
  });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteSelected(); });
}

void TIndoorTabPage::IdentityEdited(int control, const QString& text) {
  if (filling_ || !core_.HasProject()) return;
  // If the edit command did not change the project, nothing else is updated or reported.
  if (!EditIdentityText(core_, static_cast<TQsControl>(control), ToProgramText(text))) return;
  const std::string award = core_.AwardText();
  // An identity edit can make the award note appear or disappear.
  award_->setVisible(!award.empty());
  if (onDesignChanged) onDesignChanged();
}

void TIndoorTabPage::TakeTyping() {
  if (filling_ || !core_.HasProject()) return;
  // The line fields are stored when they lose the focus (the address as it is typed): a text
  // still being typed is stored before anything reads or replaces the project.
  Cls_QsProject& project = core_.Project();
  // Each line field, paired with the text the project holds now, so only fields that differ are
  // stored.
  const struct {
    QLineEdit* field;
    TQsControl control;
    std::string stored;
  } fields[] = {
      {name_, TQsControl::kProjectName, project.Name()},
      {reference_, TQsControl::kProjectReference, project.GetProjectReference()},
      {client_, TQsControl::kClientName, project.GetClientName()},
  };
  // Every text is read before the first is stored: storing one shows the project's fields anew.
  std::vector<std::pair<TQsControl, QString>> typed;
  for (const auto& f : fields) {
    if (ToProgramText(f.field->text()) != f.stored) typed.emplace_back(f.control, f.field->text());
  }
  if (ToProgramText(address_->toPlainText()) != project.GetClientAddress()) {
    typed.emplace_back(TQsControl::kClientAddress, address_->toPlainText());
  }
  for (const auto& [control, text] : typed) IdentityEdited(static_cast<int>(control), text);
}

void TIndoorTabPage::Fill() {
  if (!core_.HasProject()) return;
  filling_ = true;
  Cls_QsProject& project = core_.Project();
  name_->setText(FromProgramText(project.Name()));
  reference_->setText(FromProgramText(project.GetProjectReference()));
  client_->setText(FromProgramText(project.GetClientName()));
  address_->setPlainText(FromProgramText(project.GetClientAddress()));
  refrigerant_->clear();
  // The project's refrigerant is found in the list by matching both its record id and its table
  // id.
  const LTRecordRef current = project.GetRefrigerantRef();
  // If no entry matches, -1 leaves the combo box with no current item.
  int selected = -1;
  for (const auto& refrigerant : core_.Refrigerants()) {
    refrigerant_->addItem(FromProgramText(refrigerant->Name()));
    if (refrigerant->RecordId() == current.recordId &&
        refrigerant->Table().Id() == current.tableId) {
      selected = refrigerant_->count() - 1;
    }
  }
  // The core gives every project it opens a refrigerant of the list.
  refrigerant_->setCurrentIndex(selected);
  const std::string award = core_.AwardText();
  awardText_->setText(FromProgramText(award));
  award_->setVisible(!award.empty());
  // The ventilation button is offered when ventilation units exist or the project has the AXD
  // series.
  addVentilation_->setVisible(core_.VentilationUnitsAvailable() || project.HasAXDSeries());
  filling_ = false;
  // Rows and rooms are filled after filling_ is cleared; they are not touched by the field
  // handlers.
  FillRows();
  rooms_->Fill();
}

void TIndoorTabPage::Clear() {
  // An empty key list leaves the list with no rows.
  model_->Reset({});
}

void TIndoorTabPage::FillRows() {
  // Remembered so Refresh can tell when the project gains or loses its system, which calls for a
  // full Fill.
  rowsHaveSystem_ = ProjectHasSystem(core_.Project());
  std::vector<LTIndoorRow> rows =
      MakeIndoorRows(core_.Project(), core_.Air(), CTPreferences::Current().indoorConditionType);
  // The unit an add dialog is filling in is no row until it is added.
  std::erase_if(rows, [this](const LTIndoorRow& row) {
    // A key of 0 means no unit is hidden.
    return hiddenKey_ != 0 && RecordKeyOf(*row.placement) == hiddenKey_;
  });
  std::vector<std::uint64_t> keys(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) keys[i] = RecordKeyOf(*rows[i].placement);
  // Every row is brought to the project; the rows kept keep their selection.
  syncing_ = true;
  model_->Sync(
      keys, [&rows](std::size_t i) { return RowOf(rows[i]); }, [](std::size_t) { return true; });
  syncing_ = false;
  // A full fill fits each column to its contents, both narrower and wider; Refresh only widens.
  FitColumns();
  UpdateButtons();
}

TRecordRow TIndoorTabPage::RowOf(const LTIndoorRow& row) {
  TRecordRow shown;
  shown.key = RecordKeyOf(*row.placement);
  // One cell more than the unit's cells, for the caption in the name column.
  shown.cells.reserve(static_cast<qsizetype>(row.cells.size()) + 1);
  shown.cells << FromProgramText(row.caption);
  for (const std::string& cell : row.cells) shown.cells << FromProgramText(cell);
  shown.image = row.image;
  shown.stateImage = row.stateImage;
  if (row.stateImage == 3) shown.foreground = QColor(0xB0, 0x20, 0x20);
  return shown;
}

void TIndoorTabPage::FitColumns() {
  for (int column = 0; column < model_->columnCount(); ++column) {
    list_->resizeColumnToContents(column);
  }
}

void TIndoorTabPage::WidenColumnsFor(int row) {
  QHeaderView* header = list_->header();
  for (int column = 0; column < model_->columnCount(); ++column) {
    // Widens only. For example, a column 80 wide whose new text wants 95 becomes 95, but one
    // wanting 60 stays 80, so columns do not jump on each edit.
    const int wanted = list_->sizeHintForIndex(model_->index(row, column)).width();
    if (wanted > header->sectionSize(column)) header->resizeSection(column, wanted);
  }
}

void TIndoorTabPage::Refresh(const LTDesignChange& change) {
  if (!core_.HasProject()) return;
  Cls_QsProject& project = core_.Project();
  // A full Fill is used when the change asks for it or when the rows' kind changes; that kind is
  // rowsHaveSystem_, passed to MakeIndoorRow below.
  if (change.everything || ProjectHasSystem(project) != rowsHaveSystem_) {
    Fill();
    return;
  }
  if (change.projectRecord) {
    // The setText calls are muted here; the address's textChanged would otherwise store it again.
    filling_ = true;
    name_->setText(FromProgramText(project.Name()));
    reference_->setText(FromProgramText(project.GetProjectReference()));
    client_->setText(FromProgramText(project.GetClientName()));
    // The address is rewritten only when it differs, because setPlainText puts the caret back at
    // the start of a text the user may be typing.
    if (address_->toPlainText() != FromProgramText(project.GetClientAddress())) {
      address_->setPlainText(FromProgramText(project.GetClientAddress()));
    }
    filling_ = false;
  }
  std::vector<Cls_QsIndPlacement*> units = project.GetIndoorPlacements();
  // The unit an add dialog is filling in is no row until it is added.
  std::erase_if(units, [this](Cls_QsIndPlacement* unit) {
    return hiddenKey_ != 0 && RecordKeyOf(*unit) == hiddenKey_;
  });
  std::vector<std::uint64_t> keys(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) keys[i] = RecordKeyOf(*units[i]);
  const TAir& air = core_.Air();
  const int conditionType = CTPreferences::Current().indoorConditionType;
  std::vector<int> made;  // the rows made or made again, whose texts may need wider columns
  syncing_ = true;
  model_->Sync(
      keys,
      [&](std::size_t i) {
        // Index i is remembered so the columns can be widened for the new text once the sync is
        // done.
        made.push_back(static_cast<int>(i));
        return RowOf(MakeIndoorRow(*units[i], rowsHaveSystem_, air, conditionType));
      },
      // The rows kept whose units hang below a touched placement (an undo may have replaced
      // their objects, and their values may have changed).
      [&](std::size_t i) {
        // A kept row is remade when the change touches its unit's top ancestor, identified by
        // table id and record id.
        const Cls_QsDevicePlacement* top = units[i]->GetTopAncestor();
        return change.Touches({top->TableId(), top->RecordId()});
      });
  syncing_ = false;
  // Widening is done after syncing_ is cleared and the rows are in place.
  for (int row : made) WidenColumnsFor(row);
  // The rooms' results follow the charges of every system that reaches them.
  rooms_->Fill();
  UpdateButtons();
}

std::vector<Cls_QsIndPlacement*> TIndoorTabPage::SelectedUnits() const {
  std::vector<Cls_QsIndPlacement*> units;
  if (!core_.HasProject()) return units;
  // selectedRows gives one index per selected row; it is sorted so the units come in list order,
  // whatever order they were clicked in.
  QModelIndexList rows = list_->selectionModel()->selectedRows();
  std::sort(rows.begin(), rows.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  for (const QModelIndex& row : rows) {
    auto* unit = dynamic_cast<Cls_QsIndPlacement*>(
        FindPlacementOfKey(core_.Project(), model_->KeyAt(row.row())));
    // A key that has no placement in the project (or a placement that is not an indoor unit) is
    // skipped.
    if (unit) units.push_back(unit);
  }
  return units;
}

bool TIndoorTabPage::SelectUnit(const Cls_QsDevicePlacement& unit) {
  const int row = model_->RowOfKey(RecordKeyOf(unit));
  // False when the unit has no row, for example while it is hidden.
  if (row < 0) return false;
  list_->setCurrentIndex(model_->index(row, 0));
  return true;
}

void TIndoorTabPage::ShowUnitsSoFar(const Cls_QsIndPlacement* pending) {
  // The add dialog adds units one by one: each is listed at the end at once, the one it goes on
  // with is not.
  hiddenKey_ = pending ? RecordKeyOf(*pending) : 0;
  Refresh(core_.LastStepChange());
}

void TIndoorTabPage::AddUnits() {
  if (!core_.HasProject()) return;
  Cls_QsProject& project = core_.Project();
  // New units are created by the project's plain indoor placement factory.
  AddIndoorUnits([&project] { return project.AddIndoorPlacement(); });
}

template <class TWindow, class TLogic>
void TIndoorTabPage::RunAddDialog(const std::function<std::unique_ptr<TLogic>()>& makeLogic) {
  ::AddIndoorUnits(core_, [&](const std::vector<Cls_QsIndPlacement*>& before) {
    TWindow dialog(makeLogic(), window());
    // The unit the dialog starts on is hidden from the list at once.
    ShowUnitsSoFar(dialog.Logic().Current());
    // Each unit added is listed at once; the one the dialog goes on with is not.
    dialog.onAdded = [&](auto&) {
      // Newly added units are appended to the list, and the unit the dialog now goes on with is
      // hidden in turn.
      AppendAddedUnits(core_.Project(), before);
      ShowUnitsSoFar(dialog.Logic().Current());
    };
    dialog.exec();
    // Cleared after the dialog closes, so later refreshes list every unit.
    hiddenKey_ = 0;
  });
  // The command has shown the units added.
  list_->setFocus();
  if (onDesignChanged) onDesignChanged();
}

void TIndoorTabPage::AddIndoorUnits(const std::function<Cls_QsIndPlacement*()>& creator) {
  // The creator is captured by reference; makeLogic is only called inside RunAddDialog, while
  // creator still exists.
  RunAddDialog<TDlgQsIndPlacement, CTIndoorDialog>(
      [&] { return std::make_unique<CTIndoorDialog>(core_.Project(), creator); });
}

void TIndoorTabPage::AddVentilationUnits() {
  if (!core_.HasProject()) return;
  Cls_QsProject& project = core_.Project();
  // The ask callback opens the series chooser as its own window; the kind returned picks which add
  // dialog follows.
  const TVentilationKind kind =
      ChooseVentilationKind(core_.VentilationUnitsAvailable(), project.HasAXDSeries(),
                            [this] { return TFrmChooseAEXSeries::Ask(window()); });
  if (kind == TVentilationKind::kAXD) {
    AddIndoorUnits([&project]() -> Cls_QsIndPlacement* { return project.AddAXDPlacement(); });
    return;
  }
  // Any kind other than AXD or AEX (nothing chosen) adds nothing.
  if (kind != TVentilationKind::kAEX) {
    list_->setFocus();
    return;
  }
  RunAddDialog<TDlgQsAEXPlacement, CTVentilationDialog>(
      [&] { return std::make_unique<CTVentilationDialog>(core_.Project()); });
}

void TIndoorTabPage::AddAdapterUnits() {
  if (!core_.HasProject()) return;
  RunAddDialog<TDlgQsHXB415Placement, CTAdapterDialog>(
      [&] { return std::make_unique<CTAdapterDialog>(core_.Project()); });
}

void TIndoorTabPage::EditSelected() {
  const std::vector<Cls_QsIndPlacement*> selected = SelectedUnits();
  // An empty selection, or one the rules do not allow to be edited together, opens no dialog.
  if (selected.empty() || !MayEditTogether(selected)) {
    list_->setFocus();
    return;
  }
  EditIndoorUnits(core_, selected, [this](const std::vector<Cls_QsIndPlacement*>& units) {
    // The edit command runs the dialog through this callback and is given whether it was accepted.
    return ShowEditDialog(units);
  });
  list_->setFocus();
  if (onDesignChanged) onDesignChanged();
}

bool TIndoorTabPage::ShowEditDialog(const std::vector<Cls_QsIndPlacement*>& selected) {
  Cls_QsProject& project = core_.Project();
  // One unit opens the single-unit logic (its third argument false); several units open the logic
  // that works on a group.
  const bool one = selected.size() == 1;
  // The first unit's table picks the dialog; UnitsOfKind then keeps the units of that table.
  switch (selected.front()->TableId()) {
    case Cls_QsAEXPlacement::kTableId: {
      const std::vector<Cls_QsAEXPlacement*> units = UnitsOfKind<Cls_QsAEXPlacement>(selected);
      TDlgQsAEXPlacement dialog(
          one ? std::make_unique<CTVentilationDialog>(project, *units.front(), false)
              : std::make_unique<CTVentilationDialog>(project, units),
          window());
      return dialog.exec() == QDialog::Accepted;
    }
    case Cls_QsHXB415Placement::kTableId: {
      const std::vector<Cls_QsHXB415Placement*> units =
          UnitsOfKind<Cls_QsHXB415Placement>(selected);
      TDlgQsHXB415Placement dialog(
          one ? std::make_unique<CTAdapterDialog>(project, *units.front(), false)
              : std::make_unique<CTAdapterDialog>(project, units),
          window());
      return dialog.exec() == QDialog::Accepted;
    }
    default: {
      // Plain indoor units and units with DX coil.
      TDlgQsIndPlacement dialog(
          one ? std::make_unique<CTIndoorDialog>(project, *selected.front(), false)
              : std::make_unique<CTIndoorDialog>(project, selected),
          window());
      return dialog.exec() == QDialog::Accepted;
    }
  }
}

void TIndoorTabPage::ExplainColumn(int column) {
  // The error text is cleared first, so only the column explanation remains shown.
  if (onErrorText) onErrorText({});
  if (onStatusText) {
    onStatusText(IndoorListColumnExplanation(column, CTPreferences::Current().indoorConditionType));
  }
}

void TIndoorTabPage::ExplainColumns() {
  TFrmExplain::Explain(kExplainIndoorList, CTPreferences::Current().indoorConditionType, window());
}

void TIndoorTabPage::UpdateButtons() {
  const std::vector<Cls_QsIndPlacement*> selected = SelectedUnits();
  delete_->setEnabled(!selected.empty());
  edit_->setEnabled(!selected.empty());
  std::string error;
  // An error or warning text is shown only for a single selected unit. Any other selection reports
  // an empty text, which clears the last one.
  if (selected.size() == 1 && (selected[0]->HasError() || selected[0]->HasWarning())) {
    error = selected[0]->GetErrorText();
  }
  if (onErrorText) onErrorText(error);
}

void TIndoorTabPage::DeleteSelected() {
  const std::vector<Cls_QsIndPlacement*> selected = SelectedUnits();
  if (selected.empty()) return;
  // The design is reported as changed only when at least one unit was deleted.
  if (DeleteIndoorUnits(core_, selected) > 0 && onDesignChanged) onDesignChanged();
}

void TIndoorTabPage::MoveRow(int from, int to) {
  const std::uint64_t moved = model_->KeyAt(from);
  const std::uint64_t target = model_->KeyAt(to);
  // Key 0 means the row has no record; nothing moves.
  if (moved == 0 || target == 0 || !core_.HasProject()) return;
  auto* unit = dynamic_cast<Cls_QsIndPlacement*>(FindPlacementOfKey(core_.Project(), moved));
  auto* before = dynamic_cast<Cls_QsIndPlacement*>(FindPlacementOfKey(core_.Project(), target));
  // The move command decides whether the move is allowed; a refusal leaves the list and the
  // selection as they are.
  if (!unit || !before || !MoveIndoorUnit(core_, *unit, *before)) return;
  // The moved unit is selected at the row its key has in the list.
  SelectUnit(*unit);
  if (onDesignChanged) onDesignChanged();
}

bool TIndoorTabPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only a Delete key with no modifier counts, and only while the delete button is enabled, so
    // the key follows the same rules as the button.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier &&
        delete_->isEnabled()) {
      DeleteSelected();
      return true;
    }
  }
  // Every other event goes on to the base class.
  return QWidget::eventFilter(watched, event);
}
