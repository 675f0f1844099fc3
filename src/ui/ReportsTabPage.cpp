/*
 * Builds the reports tab's widgets over an LTReportsTab that holds the ticks, the included and
 * excluded systems, the enable states and the validation rows, and keeps both sides in step.
 * TakeChecks and TakeSelections copy the widgets into the logic, and ShowState copies the whole
 * logic back, rebuilding the lists. Each tick or selection change runs Changed, which takes the
 * widgets, lets UpdateReportButtons recompute the enable states and shows the result. The four
 * action buttons only call the std::function commands the owning window sets.
 */
#include "ui/ReportsTabPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "preferences/Preferences.h"
#include "ui/ProjectImages.h"
#include "ui/QtText.h"

namespace {

// Object names are set on each widget so the controls can be found by name.
QCheckBox* CheckBox(const char* name, TTextId caption) {
  auto* box = new QCheckBox(UiString(caption));
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QPushButton* Button(const char* name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QListWidget* SystemList(const char* name) {
  auto* list = new QListWidget;
  list->setObjectName(QString::fromLatin1(name));
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  return list;
}

// Rebuilds the list from scratch; the row order matches items, which TakeSelection relies on.
void FillList(QListWidget& list, const std::vector<LTReportSystemItem>& items) {
  list.clear();
  for (const LTReportSystemItem& item : items) {
    auto* row = new QListWidgetItem(FromProgramText(item.text), &list);
    row->setSelected(item.selected);
  }
}

// Selections go back by position, up to the shorter of the list and items, so a list out of step
// with items never writes past the vector.
void TakeSelection(const QListWidget& list, std::vector<LTReportSystemItem>& items) {
  for (int i = 0; i < list.count() && i < static_cast<int>(items.size()); ++i) {
    items[static_cast<std::size_t>(i)].selected = list.item(i)->isSelected();
  }
}

}  // namespace

TReportsTabPage::TReportsTabPage(CTQRNSolvoMainImpl& core, QWidget* parent)
    : QWidget(parent), core_(core) {
  // The saved report options go into tab_ before any widget exists; the widgets only get them at
  // the first ShowState.
  LoadReportOptions(CTPreferences::Current(), tab_);

  // The systems: all of them, or those moved into the included list.
  auto* systems = new QGroupBox(UiString(TTextId::kReportsTabSystems));
  auto* systemsLayout = new QGridLayout(systems);
  allSystems_ = CheckBox("Chb_RptAllSystems", TTextId::kReportsTabAllSystems);
  included_ = SystemList("Lbx_RptIncludedOU");
  excluded_ = SystemList("Lbx_RptExcludedOU");
  add_ = Button("Btn_RptAddOU", QStringLiteral("<"));
  drop_ = Button("Btn_RptDropOU", QStringLiteral(">"));
  auto* moves = new QVBoxLayout;
  moves->addStretch();
  moves->addWidget(add_);
  moves->addWidget(drop_);
  moves->addStretch();
  systemsLayout->addWidget(allSystems_, 0, 0, 1, 3);
  systemsLayout->addWidget(included_, 1, 0);
  systemsLayout->addLayout(moves, 1, 1);
  systemsLayout->addWidget(excluded_, 1, 2);

  // The sections.
  auto* sections = new QGroupBox(UiString(TTextId::kReportsTabReport));
  auto* sectionsLayout = new QVBoxLayout(sections);
  piping_ = CheckBox("Chb_RptPiping", TTextId::kReportPipingDiagrams);
  vertical_ = CheckBox("Chb_RptVertical", TTextId::kVertical);
  wiring_ = CheckBox("Chb_RptWiring", TTextId::kReportWiringDiagrams);
  materialList_ = CheckBox("Chb_RptMatList", TTextId::kReportMaterialList);
  indoorDetails_ = CheckBox("Chb_RptIUDetails", TTextId::kReportIndoorDetails);
  outdoorDetails_ = CheckBox("Chb_RptOUDetails", TTextId::kReportOutdoorDetails);
  options_ = CheckBox("Chb_RptOptions", TTextId::kReportOptions);
  openReport_ = CheckBox("Chb_RptOpenReport", TTextId::kReportsTabOpenReport);
  openExport_ = CheckBox("Chb_RptOpenExport", TTextId::kReportsTabOpenExport);
  // Indents the vertical tick under the piping diagrams it belongs to.
  vertical_->setContentsMargins(20, 0, 0, 0);
  for (QCheckBox* box : {piping_, vertical_, wiring_, materialList_, indoorDetails_,
                         outdoorDetails_, options_, openReport_, openExport_}) {
    sectionsLayout->addWidget(box);
  }
  sectionsLayout->addStretch();

  auto* buttons = new QHBoxLayout;
  auto* distributor = Button("Btn_RptDistrib", UiString(TTextId::kReportsTabDistributor));
  go_ = Button("Btn_RptGo", UiString(TTextId::kReportsTabCreate));
  export_ = Button("Btn_RptExport", UiString(TTextId::kReportsTabExport));
  dxf_ = Button("Btn_RptDXF", QStringLiteral("DXF"));
  dxf_->setToolTip(UiString(TTextId::kReportsTabExportDxf));
  buttons->addWidget(distributor);
  buttons->addStretch();
  buttons->addWidget(go_);
  buttons->addWidget(export_);
  buttons->addWidget(dxf_);

  validationGroup_ = new QGroupBox(UiString(TTextId::kReportsTabIncomplete));
  validationGroup_->setObjectName(QStringLiteral("Grb_RptValidation"));
  auto* validationLayout = new QVBoxLayout(validationGroup_);
  validation_ = new QTreeWidget;
  validation_->setObjectName(QStringLiteral("Lvw_RptValidation"));
  validation_->setRootIsDecorated(false);
  validation_->setHeaderLabels({UiString(TTextId::kName), UiString(TTextId::kReportsTabToCorrect)});
  validation_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  validationLayout->addWidget(validation_);

  auto* top = new QHBoxLayout;
  top->addWidget(systems, 2);
  top->addWidget(sections, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  layout->addWidget(validationGroup_, 1);

  // Every tick goes through Changed, so enable states such as those of the detail sections follow
  // a tick at once.
  for (QCheckBox* box : {allSystems_, piping_, vertical_, wiring_, materialList_, indoorDetails_,
                         outdoorDetails_, options_, openReport_, openExport_}) {
    connect(box, &QCheckBox::toggled, this, [this] { Changed(); });
  }
  for (QListWidget* list : {included_, excluded_}) {
    connect(list, &QListWidget::itemSelectionChanged, this, [this] { Changed(); });
  }
  // The current selections are taken first, so IncludeSystems moves the rows selected at this
  // moment, not those of the last ShowState.
  const auto include = [this] {
    TakeSelections();
    IncludeSystems(tab_);
    ShowState();
  };
  const auto exclude = [this] {
    TakeSelections();
    ExcludeSystems(tab_);
    ShowState();
  };
  connect(add_, &QPushButton::clicked, this, include);
  connect(drop_, &QPushButton::clicked, this, exclude);
  // A double click moves a system to the other list, the same as the arrow button between them.
  connect(excluded_, &QListWidget::itemDoubleClicked, this, include);
  connect(included_, &QListWidget::itemDoubleClicked, this, exclude);
  connect(validation_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    // The row's position maps to tab_.validation, because ShowState adds one top-level item per
    // validation row in order.
    const int row = validation_->indexOfTopLevelItem(item);
    if (row >= 0 && row < static_cast<int>(tab_.validation.size())) {
      ShowValidationItem(core_, tab_.validation[static_cast<std::size_t>(row)]);
    }
  });
  // A command the owner never set makes its button do nothing.
  const auto hook = [](const std::function<void()>& command) {
    if (command) command();
  };
  connect(distributor, &QPushButton::clicked, this, [this, hook] { hook(onDistributor); });
  connect(go_, &QPushButton::clicked, this, [this, hook] { hook(onWriteReport); });
  connect(export_, &QPushButton::clicked, this, [this, hook] { hook(onExport); });
  connect(dxf_, &QPushButton::clicked, this, [this, hook] { hook(onExportDxf); });
  // Enable states are computed before the first ShowState, so the page never shows buttons enabled
  // from default values.
  UpdateReportButtons(tab_);
  ShowState();
}

void TReportsTabPage::Fill() {
  // The widgets are read first, so FillReportsTab starts from the user's current ticks and
  // selections rather than older ones.
  TakeChecks();
  TakeSelections();
  FillReportsTab(core_, tab_);
  ShowState();
}

void TReportsTabPage::Clear() {
  // The ticks stay as they are; only the project's systems and validation rows are dropped, and
  // the buttons are recomputed without them.
  tab_.included.clear();
  tab_.excluded.clear();
  tab_.validation.clear();
  UpdateReportButtons(tab_);
  ShowState();
}

void TReportsTabPage::TakeChecks() {
  tab_.allSystems = allSystems_->isChecked();
  tab_.piping = piping_->isChecked();
  tab_.vertical = vertical_->isChecked();
  tab_.wiring = wiring_->isChecked();
  tab_.materialList = materialList_->isChecked();
  tab_.indoorDetails = indoorDetails_->isChecked();
  tab_.outdoorDetails = outdoorDetails_->isChecked();
  tab_.options = options_->isChecked();
  tab_.openReport = openReport_->isChecked();
  tab_.openExport = openExport_->isChecked();
}

void TReportsTabPage::TakeSelections() {
  TakeSelection(*included_, tab_.included);
  TakeSelection(*excluded_, tab_.excluded);
}

void TReportsTabPage::Changed() {
  // showing_ is set while ShowState writes the widgets, whose setChecked, clear and setSelected
  // raise toggled and itemSelectionChanged; without the guard each of those would reread
  // half-written widgets back into tab_.
  if (showing_) return;
  TakeChecks();
  TakeSelections();
  UpdateReportButtons(tab_);
  ShowState();
}

void TReportsTabPage::ShowState() {
  showing_ = true;
  const std::pair<QCheckBox*, bool> checks[] = {
      {allSystems_, tab_.allSystems},
      {piping_, tab_.piping},
      {vertical_, tab_.vertical},
      {wiring_, tab_.wiring},
      {materialList_, tab_.materialList},
      {indoorDetails_, tab_.indoorDetails},
      {outdoorDetails_, tab_.outdoorDetails},
      {options_, tab_.options},
      {openReport_, tab_.openReport},
      {openExport_, tab_.openExport},
  };
  // setChecked emits toggled only when the tick actually changes, but showing_ covers that case
  // anyway.
  for (const auto& [box, ticked] : checks) box->setChecked(ticked);
  FillList(*included_, tab_.included);
  FillList(*excluded_, tab_.excluded);
  included_->setEnabled(tab_.listsEnabled);
  excluded_->setEnabled(tab_.listsEnabled);
  add_->setEnabled(tab_.addEnabled);
  drop_->setEnabled(tab_.dropEnabled);
  materialList_->setEnabled(tab_.materialListEnabled);
  indoorDetails_->setEnabled(tab_.indoorDetailsEnabled);
  outdoorDetails_->setEnabled(tab_.outdoorDetailsEnabled);
  options_->setEnabled(tab_.optionsEnabled);
  vertical_->setEnabled(tab_.verticalEnabled);
  go_->setEnabled(tab_.goEnabled);
  export_->setEnabled(tab_.exportEnabled);
  dxf_->setEnabled(tab_.dxfEnabled);

  // Rebuilt on every ShowState, one item per tab_.validation row in the same order, which the
  // double-click handler relies on.
  validation_->clear();
  for (const LTValidationRow& row : tab_.validation) {
    auto* item = new QTreeWidgetItem(validation_);
    item->setText(0, FromProgramText(row.caption));
    item->setText(1, FromProgramText(row.problem));
    item->setIcon(0, ProjectImageWithState(row.image, row.stateImage));
  }
  // The whole validation group is hidden when the logic says there is nothing to show.
  validationGroup_->setVisible(tab_.validationVisible);
  showing_ = false;
}
