/*
 * Builds the preferences dialog over a CTPreferencesDialog logic object that it owns. The
 * constructor creates the four pages in caption order, and each page keeps its controls in member
 * vectors in the logic's own order, so ReadControls can write them back by index. Colour choices,
 * line styles and the discharge option go to the logic at once; the remaining controls are read
 * into the logic only by Ok, after which the logic's Accept decides whether the dialog closes or a
 * temperature field gets the focus.
 */
#include "ui/PreferencesWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "i18n/DialogCaptions.h"
#include "ui/DimValueWidget.h"
#include "ui/ExplainWindow.h"
#include "ui/MessageBoxDialog.h"
#include "ui/QtText.h"

namespace {

using TReport = CTPreferencesDialog::Report;
using TPrefix = CTPreferencesDialog::Prefix;

// Colours are held as 0x00BBGGRR.
QColor PrefsColour(std::uint32_t bgr) {
  // Red is the low byte: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}
// Packs the channels back in the same order and drops the alpha, so PrefsBgr(PrefsColour(x))
// returns x for any value whose top byte is zero.
std::uint32_t PrefsBgr(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red()) |
         (static_cast<std::uint32_t>(colour.green()) << 8) |
         (static_cast<std::uint32_t>(colour.blue()) << 16);
}

// A radio group with the items in order, the selected one checked; the buttons carry their
// index as id.
QGroupBox* PrefsRadioGroup(const QString& caption, const std::vector<std::string>& items,
                           int selected, const QString& namePrefix, QButtonGroup*& group,
                           QWidget* owner) {
  auto* box = new QGroupBox(caption);
  auto* layout = new QVBoxLayout(box);
  // The group is parented to owner rather than to the box and is exclusive by default, so checking
  // one radio unchecks the rest; a selected index outside the items leaves none checked, and
  // checkedId then gives -1.
  group = new QButtonGroup(owner);
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* radio = new QRadioButton(FromProgramText(items[i]));
    // Object names are the prefix followed by the index, e.g. "Rbt_IndCond2" for the third item.
    radio->setObjectName(namePrefix + QString::number(i));
    radio->setChecked(static_cast<int>(i) == selected);
    group->addButton(radio, static_cast<int>(i));
    layout->addWidget(radio);
  }
  layout->addStretch();
  return box;
}

QPushButton* PrefsHelpButton(const QString& name) {
  auto* help = new QPushButton(QStringLiteral("?"));
  help->setObjectName(name);
  help->setFixedWidth(help->fontMetrics().horizontalAdvance(QStringLiteral("?")) + 20);
  return help;
}

}  // namespace

TFrm_Preferences::TFrm_Preferences(std::unique_ptr<CTPreferencesDialog> logic, QWidget* parent)
    : QDialog(parent), logic_(std::move(logic)) {
  setObjectName(QStringLiteral("TFrm_Preferences"));
  setFont(DialogFont());
  setWindowTitle(FromProgramText(logic_->WindowCaption()));
  pages_ = new QTabWidget;
  pages_->setObjectName(QStringLiteral("Pgc_Preferences"));
  const auto& captions = CTPreferencesDialog::PageCaptions();
  // The captions are taken by index, so the page order here must match the logic's caption order;
  // Ok relies on the reports page being index 3.
  pages_->addTab(UnitsPage(), FromProgramText(captions[0]));
  pages_->addTab(DiagramsPage(), FromProgramText(captions[1]));
  pages_->addTab(NamesPage(), FromProgramText(captions[2]));
  pages_->addTab(ReportsPage(), FromProgramText(captions[3]));

  auto* ok = new QPushButton(FromProgramText(ButtonCaption(kBtnOK)));
  ok->setObjectName(QStringLiteral("Btn_OK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(FromProgramText(ButtonCaption(kBtnCancel)));
  cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  // OK goes through Ok, which validates first and closes the dialog only when the logic accepts.
  connect(ok, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(buttons);
}

TFrm_Preferences::~TFrm_Preferences() = default;

QWidget* TFrm_Preferences::UnitsPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("Tab_Units"));
  auto* grid = new QGridLayout(page);
  // Groups fill the grid row by row, four per row: the sixth group (cell 5) lands at row 1, column
  // 1.
  constexpr int kColumns = 4;
  int cell = 0;
  for (const auto& group : logic_->UnitGroups()) {
    QButtonGroup* buttons = nullptr;
    QGroupBox* box = PrefsRadioGroup(
        FromProgramText(group.caption), group.units, group.selected,
        QStringLiteral("Rbt_Unit%1_").arg(static_cast<int>(group.dimension)), buttons, this);
    box->setObjectName(QStringLiteral("Rgp_Unit%1").arg(static_cast<int>(group.dimension)));
    // unitGroups_ follows UnitGroups' order, so ReadControls can pass each group's index to
    // ChooseUnit.
    unitGroups_.push_back(buttons);
    grid->addWidget(box, cell / kColumns, cell % kColumns);
    ++cell;
  }
  // The condition-type group takes the next free cell after the unit groups.
  QGroupBox* condition =
      PrefsRadioGroup(FromProgramText(CTPreferencesDialog::ConditionTypeCaption()),
                      CTPreferencesDialog::ConditionTypeItems(), logic_->ConditionType(),
                      QStringLiteral("Rbt_IndCond"), conditionGroup_, this);
  condition->setObjectName(QStringLiteral("Rgp_IndCondType"));
  grid->addWidget(condition, cell / kColumns, cell % kColumns);
  // The language, with a note that the windows change to it when the dialog is confirmed.
  auto* language = new QFormLayout;
  language->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  language_ = new QComboBox;
  language_->setObjectName(QStringLiteral("Cmb_Language"));
  for (const std::string& item : CTPreferencesDialog::LanguageItems())
    language_->addItem(FromProgramText(item));
  language_->setCurrentIndex(logic_->Language());
  auto* note = new QLabel(FromProgramText(CTPreferencesDialog::LanguageNote()));
  note->setObjectName(QStringLiteral("Lbl_LanguageNote"));
  language->addRow(FromProgramText(CTPreferencesDialog::LanguageCaption()), language_);
  language->addRow(QString(), note);
  // rowCount is one past the last used row, so the language form starts a new row spanning all
  // four columns, and the stretch row added after it pushes everything to the top.
  grid->addLayout(language, grid->rowCount(), 0, 1, kColumns);
  grid->setRowStretch(grid->rowCount(), 1);
  return page;
}

QWidget* TFrm_Preferences::DiagramsPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("Tab_Diagrams"));
  auto* grid = new QGridLayout(page);
  QStringList styles;
  for (const std::string& item : CTPreferencesDialog::LineStyleItems()) {
    styles << FromProgramText(item);
  }
  const auto& rows = logic_->DiagramRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i);
    grid->addWidget(new QLabel(FromProgramText(rows[i].caption)), r, 0);
    auto* colour = new QPushButton;
    colour->setObjectName(QStringLiteral("Shp_Colour%1").arg(r));
    colour->setFixedSize(48, 20);
    // i is captured by value and the logic's current colour is read again on each click, so the
    // colour dialog opens at the colour last chosen; cancelling it returns an invalid colour and
    // changes nothing.
    connect(colour, &QPushButton::clicked, this, [this, i] {
      const QColor chosen =
          QColorDialog::getColor(PrefsColour(logic_->DiagramRows()[i].colour), this);
      if (!chosen.isValid()) return;
      logic_->SetColour(i, PrefsBgr(chosen));
      ShowColour(i);
    });
    colourButtons_.push_back(colour);
    grid->addWidget(colour, r, 1);
    QComboBox* style = nullptr;
    // A negative lineStyle marks a row without a line style; a null entry still goes into
    // lineStyles_ to keep it aligned with the rows.
    if (rows[i].lineStyle >= 0) {
      style = new QComboBox;
      style->setObjectName(QStringLiteral("Cmb_LineStyle%1").arg(r));
      style->addItems(styles);
      style->setCurrentIndex(rows[i].lineStyle);
      // activated fires only on a user's choice, not on the setCurrentIndex above, so nothing is
      // written to the logic while the page is built.
      connect(style, &QComboBox::activated, this,
              [this, i](int index) { logic_->SetLineStyle(i, index); });
      grid->addWidget(style, r, 2);
    }
    lineStyles_.push_back(style);
    // Paints the row's initial swatch from the logic's colour.
    ShowColour(i);
  }
  // Stretch in the empty fourth column and below the last row keeps the controls at the top left.
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(static_cast<int>(rows.size()), 1);
  return page;
}

void TFrm_Preferences::ShowColour(std::size_t row) {
  // name() gives the colour as "#rrggbb", so a stored 0x00FF8000 is painted as #0080ff.
  colourButtons_[row]->setStyleSheet(
      QStringLiteral("background-color: %1; border: 1px solid black;")
          .arg(PrefsColour(logic_->DiagramRows()[row].colour).name()));
}

QWidget* TFrm_Preferences::NamesPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("Tab_Names"));
  auto* form = new QFormLayout(page);
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  // The prefix order here (indoor, outdoor, box) must match the array in ReadControls, which pairs
  // prefixes_ with the prefixes by index.
  const std::pair<TPrefix, const char*> prefixes[] = {{TPrefix::kIndoor, "Txt_PfxIU"},
                                                      {TPrefix::kOutdoor, "Txt_PfxOU"},
                                                      {TPrefix::kBox, "Txt_PfxBS"}};
  for (const auto& [prefix, name] : prefixes) {
    auto* edit = new QLineEdit(FromProgramText(logic_->GetPrefix(prefix)));
    edit->setObjectName(QString::fromLatin1(name));
    prefixes_.push_back(edit);
    form->addRow(FromProgramText(CTPreferencesDialog::PrefixCaption(prefix)), edit);
  }
  return page;
}

QWidget* TFrm_Preferences::ReportsPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("Tab_Reports"));
  auto* layout = new QVBoxLayout(page);
  // Every report option gets a checkbox in reports_, visible or not, so reports_ can be indexed by
  // the report value (as the discharge lookup below does) and ReadControls writes every option
  // back.
  for (int i = 0; i < CTPreferencesDialog::kReportCount; ++i) {
    const auto option = static_cast<TReport>(i);
    auto* check = new QCheckBox(FromProgramText(CTPreferencesDialog::ReportCaption(option)));
    check->setObjectName(QStringLiteral("Chb_Report%1").arg(i));
    check->setChecked(logic_->IsReportChecked(option));
    reports_.push_back(check);
    if (!logic_->IsReportVisible(option)) {
      // Hidden options keep their place in the order but show nothing.
      check->setParent(page);
      check->hide();
      continue;
    }
    // Only the diversified and discharge options get a help button beside their checkbox.
    if (option != TReport::kDiversified && option != TReport::kDischarge) {
      layout->addWidget(check);
      continue;
    }
    auto* row = new QHBoxLayout;
    row->addWidget(check);
    const bool diversity = option == TReport::kDiversified;
    QPushButton* help = PrefsHelpButton(diversity ? QStringLiteral("Btn_HelpDiversified")
                                                  : QStringLiteral("Btn_HelpDischarge"));
    // The explanation is chosen by the captured flag and follows the logic's condition type at the
    // time of the click.
    connect(help, &QPushButton::clicked, this, [this, diversity] {
      TFrmExplain::Explain(diversity ? kExplainDiversity : kExplainDischarge,
                           logic_->ConditionType(), this);
    });
    row->addWidget(help);
    row->addStretch();
    layout->addLayout(row);
  }
  auto* panel = new QGroupBox(FromProgramText(CTPreferencesDialog::DischargePanelCaption()));
  panel->setObjectName(QStringLiteral("Pnl_Discharge"));
  auto* panelLayout = new QVBoxLayout(panel);
  suction_ = new TDimValue(CTPreferencesDialog::SuctionCaption(), U_Temperature);
  suction_->setObjectName(QStringLiteral("Txt_DtSuction"));
  // Both titles get the same minimum width so that the two value fields line up.
  suction_->Title().setMinimumWidth(160);
  suction_->SetValue(logic_->SuctionTemp());
  outside_ = new TDimValue(CTPreferencesDialog::OutsideCaption(), U_Temperature);
  outside_->setObjectName(QStringLiteral("Txt_DtOutside"));
  outside_->Title().setMinimumWidth(160);
  outside_->SetValue(logic_->OutsideTemp());
  panelLayout->addWidget(suction_, 0, Qt::AlignLeft);
  panelLayout->addWidget(outside_, 0, Qt::AlignLeft);
  layout->addWidget(panel);
  // The CSV export's encoding and number convention.
  auto* csv = new QFormLayout;
  // Builds a combo box with the items in order and the given index selected.
  const auto combo = [](const QString& name, const std::vector<std::string>& items, int current) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (const std::string& item : items) box->addItem(FromProgramText(item));
    box->setCurrentIndex(current);
    return box;
  };
  csvEncoding_ = combo(QStringLiteral("Cmb_CsvEncoding"), CTPreferencesDialog::CsvEncodingItems(),
                       logic_->CsvEncoding());
  csvNumbers_ = combo(QStringLiteral("Cmb_CsvNumbers"), CTPreferencesDialog::CsvNumbersItems(),
                      logic_->CsvNumbers());
  csv->addRow(FromProgramText(CTPreferencesDialog::CsvEncodingCaption()), csvEncoding_);
  csv->addRow(FromProgramText(CTPreferencesDialog::CsvNumbersCaption()), csvNumbers_);
  layout->addLayout(csv);
  layout->addStretch();
  dischargePanel_ = panel;
  // The panel follows the discharge option (a hidden widget keeps its place in the layout empty).
  QCheckBox* discharge = reports_[static_cast<std::size_t>(TReport::kDischarge)];
  // Retaining the size means hiding the panel leaves its space empty instead of moving the CSV
  // rows up.
  QSizePolicy policy = panel->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  panel->setSizePolicy(policy);
  panel->setVisible(logic_->DischargePanelVisible());
  // The toggle writes to the logic at once, so DischargePanelVisible reflects the new state before
  // the panel is shown or hidden.
  connect(discharge, &QCheckBox::toggled, this, [this](bool checked) {
    logic_->SetReportChecked(TReport::kDischarge, checked);
    dischargePanel_->setVisible(logic_->DischargePanelVisible());
  });
  return page;
}

void TFrm_Preferences::ReadControls() {
  for (std::size_t i = 0; i < unitGroups_.size(); ++i) {
    // The checked id is the unit's index within its group, as PrefsRadioGroup assigns it.
    logic_->ChooseUnit(i, unitGroups_[i]->checkedId());
  }
  logic_->SetConditionType(conditionGroup_->checkedId());
  const TPrefix prefixes[] = {TPrefix::kIndoor, TPrefix::kOutdoor, TPrefix::kBox};
  // prefixes_ holds the indoor, outdoor and box edits in that order, matching this array.
  for (std::size_t i = 0; i < prefixes_.size(); ++i) {
    logic_->SetPrefix(prefixes[i], ToProgramText(prefixes_[i]->text()));
  }
  for (std::size_t i = 0; i < reports_.size(); ++i) {
    // Hidden options are written too, with the checked state they were created with.
    logic_->SetReportChecked(static_cast<TReport>(i), reports_[i]->isChecked());
  }
  logic_->SetSuctionTemp(suction_->Value());
  logic_->SetOutsideTemp(outside_->Value());
  logic_->SetCsvEncoding(csvEncoding_->currentIndex());
  logic_->SetCsvNumbers(csvNumbers_->currentIndex());
  logic_->SetLanguage(language_->currentIndex());
}

void TFrm_Preferences::Ok() {
  ReadControls();
  if (logic_->Accept()) {
    accept();
    return;
  }
  // Only a refused suction or outside temperature gets the focus; any other refusal leaves the
  // dialog open as it is.
  TDimValue* field = logic_->FocusedField() == CTPreferencesDialog::Field::kSuctionTemp   ? suction_
                     : logic_->FocusedField() == CTPreferencesDialog::Field::kOutsideTemp ? outside_
                                                                                          : nullptr;
  if (field) {
    // The reports page is made current first, since a field on a page that is not shown cannot
    // take the focus.
    pages_->setCurrentIndex(3);
    field->Edit().setFocus();
    field->Edit().selectAll();
  }
}
