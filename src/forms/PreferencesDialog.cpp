#include "forms/PreferencesDialog.h"

#include <utility>

#include "i18n/MessageCatalog.h"
#include "i18n/ProgramLanguage.h"
#include "platform/CodePage.h"

namespace {

using TReport = CTPreferencesDialog::Report;

constexpr int kMsgPrefsOutOfRange = 5011;
// The data region whose catalogue has no COP/EER figures.
constexpr int kPrefsRegionWithoutCopEer = 2;

// The dimensions of the units page, in page order; the pipe diameters are the first
// application dimension.
constexpr U_RepUnit kPrefsUnitDimensions[] = {U_Temperature, U_Power, U_Airflow, U_ShortLength,
                                              U_Length,      U_Mass,  U_Appl1};

struct LTPrefsDiagramElement {
  const char* caption;  // UTF-8
  std::uint32_t CTPreferences::*colour;
  LTPen CTPreferences::*pen;  // null for an element without lines
};
// The diagram elements, in page order; the two wiring rows whose labels get the terminals.
constexpr LTPrefsDiagramElement kPrefsDiagramElements[] = {
    {"Контур устройства", &CTPreferences::shapeDrawColour, nullptr},
    {"Заливка устройства", &CTPreferences::shapeFillColour, nullptr},
    {"Двухтрубная система", &CTPreferences::piping2Colour, &CTPreferences::piping2Pen},
    {"Трехтрубная система", &CTPreferences::piping3Colour, &CTPreferences::piping3Pen},
    {"Выравнивание масла", &CTPreferences::pipingOilColour, &CTPreferences::pipingOilPen},
    {"Линия управления", &CTPreferences::wiringF1F2Colour, &CTPreferences::wiringF1F2Pen},
    {"Проводной пульт ДУ", &CTPreferences::wiredRemoteColour, &CTPreferences::wiredRemotePen},
    {"Беспроводной пульт ДУ", &CTPreferences::wirelessRemoteColour,
     &CTPreferences::wirelessRemotePen},
    {"Линия между модулями", &CTPreferences::wiringQ1Q2Colour, &CTPreferences::wiringQ1Q2Pen},
    {"Электропитание", &CTPreferences::wiringACColour, &CTPreferences::wiringACPen},
    {"Выносной датчик", &CTPreferences::remoteSensorColour, &CTPreferences::remoteSensorPen},
};
constexpr std::size_t kPrefsF1F2Row = 5;
constexpr std::size_t kPrefsQ1Q2Row = 8;

struct LTPrefsReportOption {
  TReport option;
  const char* caption;  // UTF-8
  bool CTPreferences::*value;
};
constexpr LTPrefsReportOption kPrefsReportOptions[CTPreferencesDialog::kReportCount] = {
    {TReport::kPiping, "Схема трубопровода", &CTPreferences::reportPiping},
    {TReport::kWiring, "Схема электропроводки", &CTPreferences::reportWiring},
    {TReport::kMaterialList, "Список материалов", &CTPreferences::reportMaterialList},
    {TReport::kIndoorDetails, "Данные внутренних блоков", &CTPreferences::reportIndoorDetails},
    {TReport::kOutdoorDetails, "Данные наружных блоков", &CTPreferences::reportOutdoorDetails},
    {TReport::kOptions, "Опции", &CTPreferences::reportOptions},
    {TReport::kOpenReport, "Открыть отчет после создания", &CTPreferences::openReport},
    {TReport::kOpenExport, "Открыть экспорт после создания", &CTPreferences::openExport},
    {TReport::kPipingVertical, "Вертикальная схема трубопровода",
     &CTPreferences::reportPipingVertical},
    {TReport::kDiversified, "Показать варианты решений", &CTPreferences::reportDiversified},
    {TReport::kRequiredCapacity, "Показать требуемую мощность",
     &CTPreferences::reportRequiredCapacity},
    {TReport::kCopEer, "Показать COP и EER", &CTPreferences::reportCopEer},
    {TReport::kDischarge, "Показать темпер. нагнетания", &CTPreferences::reportDischarge},
};

const LTPrefsReportOption& PrefsReportOption(TReport option) {
  return kPrefsReportOptions[static_cast<std::size_t>(option)];
}

std::vector<std::string> PrefsTexts(std::initializer_list<const char*> utf8) {
  std::vector<std::string> texts;
  for (const char* text : utf8) texts.push_back(Cp1251FromUtf8(text));
  return texts;
}

}  // namespace

CTPreferencesDialog::CTPreferencesDialog(CTPreferences& preferences, CTSettingsStore& store,
                                         int dataRegion, const std::string& q1q2Terminals,
                                         const std::string& f1f2Terminals)
    : preferences_(preferences), store_(store), dataRegion_(dataRegion), edited_(preferences) {
  for (U_RepUnit dimension : kPrefsUnitDimensions) {
    const LTUnitChoice choice = CTUnitData::UnitChoice(dimension);
    // The application dimension has no caption of its own to show.
    std::string caption = dimension == U_Appl1 ? Cp1251FromUtf8("Диаметр трубы") : choice.caption;
    unitGroups_.push_back({dimension, std::move(caption), choice.items, choice.selected});
  }
  for (const LTPrefsDiagramElement& element : kPrefsDiagramElements) {
    diagramRows_.push_back(
        {Cp1251FromUtf8(element.caption), edited_.*element.colour,
         element.pen ? CTPreferences::LineStyleOfPen(edited_.*element.pen) : -1});
  }
  if (!f1f2Terminals.empty()) diagramRows_[kPrefsF1F2Row].caption += " - " + f1f2Terminals;
  if (!q1q2Terminals.empty()) diagramRows_[kPrefsQ1Q2Row].caption += " - " + q1q2Terminals;
  if (dataRegion_ == kPrefsRegionWithoutCopEer) edited_.reportCopEer = false;
}

std::string CTPreferencesDialog::WindowCaption() {
  return Cp1251FromUtf8("Параметры");
}

const std::vector<std::string>& CTPreferencesDialog::PageCaptions() {
  static const std::vector<std::string> captions =
      PrefsTexts({"Блоки", "Диаграммы", "Название", "Отчеты"});
  return captions;
}

void CTPreferencesDialog::ChooseUnit(std::size_t group, int unit) {
  if (group >= unitGroups_.size()) return;
  LTUnitGroup& g = unitGroups_[group];
  if (unit < 0 || static_cast<std::size_t>(unit) >= g.units.size()) return;
  g.selected = unit;
}

void CTPreferencesDialog::SetConditionType(int type) {
  if (type >= 0 && type < static_cast<int>(ConditionTypeItems().size()))
    edited_.indoorConditionType = type;
}

std::string CTPreferencesDialog::ConditionTypeCaption() {
  return Cp1251FromUtf8("Условия в помещении");
}

const std::vector<std::string>& CTPreferencesDialog::ConditionTypeItems() {
  static const std::vector<std::string> items = PrefsTexts({"DBT/  RH", "DBT / WBT", "WBT / RH"});
  return items;
}

void CTPreferencesDialog::SetColour(std::size_t row, std::uint32_t colour) {
  if (row < diagramRows_.size()) diagramRows_[row].colour = colour & 0xFFFFFFu;
}

void CTPreferencesDialog::SetLineStyle(std::size_t row, int index) {
  if (row >= diagramRows_.size() || diagramRows_[row].lineStyle < 0) return;
  if (index >= 0 && index < static_cast<int>(LineStyleItems().size()))
    diagramRows_[row].lineStyle = index;
}

const std::vector<std::string>& CTPreferencesDialog::LineStyleItems() {
  static const std::vector<std::string> items =
      PrefsTexts({"Сплошная линия 1pt.", "Сплошная линия 2pt.", "Сплошная линия 3pt.", "Пунктирная",
                  "Подчеркнутый пунктиром", "Штрих-пунктир"});
  return items;
}

const std::string& CTPreferencesDialog::GetPrefix(Prefix prefix) const {
  switch (prefix) {
    case Prefix::kOutdoor:
      return edited_.outdoorPrefix;
    case Prefix::kBox:
      return edited_.boxPrefix;
    case Prefix::kIndoor:
      break;
  }
  return edited_.indoorPrefix;
}

void CTPreferencesDialog::SetPrefix(Prefix prefix, std::string text) {
  switch (prefix) {
    case Prefix::kIndoor:
      edited_.indoorPrefix = std::move(text);
      break;
    case Prefix::kOutdoor:
      edited_.outdoorPrefix = std::move(text);
      break;
    case Prefix::kBox:
      edited_.boxPrefix = std::move(text);
      break;
  }
}

std::string CTPreferencesDialog::PrefixCaption(Prefix prefix) {
  switch (prefix) {
    case Prefix::kOutdoor:
      return Cp1251FromUtf8("Наружные блоки");
    case Prefix::kBox:
      return Cp1251FromUtf8("BS-блоки");
    case Prefix::kIndoor:
      break;
  }
  return Cp1251FromUtf8("Внутренние блоки");
}

std::string CTPreferencesDialog::ReportCaption(Report option) {
  return Cp1251FromUtf8(PrefsReportOption(option).caption);
}

bool CTPreferencesDialog::IsReportVisible(Report option) const {
  return option != Report::kCopEer || dataRegion_ != kPrefsRegionWithoutCopEer;
}

bool CTPreferencesDialog::IsReportChecked(Report option) const {
  return edited_.*PrefsReportOption(option).value;
}

void CTPreferencesDialog::SetReportChecked(Report option, bool checked) {
  if (IsReportVisible(option)) edited_.*PrefsReportOption(option).value = checked;
}

std::string CTPreferencesDialog::SuctionCaption() {
  return Cp1251FromUtf8("Т. на всасывании");
}

std::string CTPreferencesDialog::OutsideCaption() {
  return Cp1251FromUtf8("Т. наружного воздуха");
}

std::string CTPreferencesDialog::DischargePanelCaption() {
  return Cp1251FromUtf8("Температура нагнетания");
}

void CTPreferencesDialog::SetCsvEncoding(int index) {
  if (index >= 0 && index < static_cast<int>(CsvEncodingItems().size())) {
    edited_.csvEncoding = index;
  }
}

void CTPreferencesDialog::SetCsvNumbers(int index) {
  if (index >= 0 && index < static_cast<int>(CsvNumbersItems().size())) {
    edited_.csvDecimalComma = index == 0;
  }
}

std::string CTPreferencesDialog::CsvEncodingCaption() {
  return Cp1251FromUtf8("Кодировка CSV");
}

const std::vector<std::string>& CTPreferencesDialog::CsvEncodingItems() {
  static const std::vector<std::string> items =
      PrefsTexts({"UTF-8 (с меткой BOM)", "Windows-1251"});
  return items;
}

std::string CTPreferencesDialog::CsvNumbersCaption() {
  return Cp1251FromUtf8("Числа в CSV");
}

const std::vector<std::string>& CTPreferencesDialog::CsvNumbersItems() {
  static const std::vector<std::string> items =
      PrefsTexts({"12,5 и разделитель \";\"", "12.5 и разделитель \",\""});
  return items;
}

void CTPreferencesDialog::SetLanguage(int index) {
  if (index >= 0 && index < static_cast<int>(LanguageItems().size())) {
    edited_.language = static_cast<TLanguageChoice>(index);
  }
}

std::string CTPreferencesDialog::LanguageCaption() {
  return Cp1251FromUtf8("Язык интерфейса");
}

const std::vector<std::string>& CTPreferencesDialog::LanguageItems() {
  // Each language by its own name, so that it can be found whichever one the program speaks.
  static const std::vector<std::string> items = PrefsTexts({"Русский", "English", "Как в системе"});
  return items;
}

std::string CTPreferencesDialog::LanguageNote() {
  return Cp1251FromUtf8("Язык изменится при следующем запуске программы");
}

bool CTPreferencesDialog::Validate() {
  focused_ = Field::kNone;
  const auto refusal =
      DischargeTemperatureRefusal(edited_.reportDischarge, edited_.reportSuctionTemp,
                                  SuctionCaption(), edited_.reportOutsideTemp, OutsideCaption());
  if (!refusal) return true;
  TBaseMsg::ShowError(refusal->message, {refusal->placeholder});
  focused_ = refusal->field == LTPreferencesRefusal::kSuctionTemp ? Field::kSuctionTemp
                                                                  : Field::kOutsideTemp;
  return false;
}

bool CTPreferencesDialog::Accept() {
  if (!CloseWith(kResultOK)) return false;
  Apply();
  return true;
}

void CTPreferencesDialog::Apply() {
  // The discharge temperatures were checked only with the option ticked; without it the stored
  // ones stay.
  if (!edited_.reportDischarge) {
    edited_.reportSuctionTemp = preferences_.reportSuctionTemp;
    edited_.reportOutsideTemp = preferences_.reportOutsideTemp;
  }
  for (std::size_t i = 0; i < diagramRows_.size(); ++i) {
    const LTPrefsDiagramElement& element = kPrefsDiagramElements[i];
    edited_.*element.colour = diagramRows_[i].colour;
    // A pen the list shows as it is keeps its exact width (a one-pixel default stays as it was).
    if (element.pen &&
        CTPreferences::LineStyleOfPen(edited_.*element.pen) != diagramRows_[i].lineStyle) {
      edited_.*element.pen = CTPreferences::PenOfLineStyle(diagramRows_[i].lineStyle);
    }
  }
  // Every unit control and every view follows its dimension from here.
  for (const LTUnitGroup& group : unitGroups_) {
    if (CTUnitData::CurrentUnit(group.dimension) != group.selected)
      CTUnitData::SetCurrentUnit(group.dimension, group.selected);
  }
  preferences_ = edited_;
  saved_ = preferences_.Save(store_);
}
