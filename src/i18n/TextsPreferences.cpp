// The texts of the preferences window.
#include <span>

#include "i18n/ProgramTexts.h"

// Returns the texts of the preferences window as a span over a static constexpr array, so the span
// stays valid after the call and callers may keep it. Each entry pairs a TTextId with a Russian
// string and then an English string. The entries are grouped by the window's parts: captions and
// page names, diagram element names, line styles, name prefixes for unit kinds, report options,
// CSV encoding and number format, and the interface language. Quotes inside the CSV texts are
// escaped, so they appear as literal quote characters in both languages.
std::span<const LTProgramText> PreferencesTexts() {
  using enum TTextId;
  // clang-format off
  static constexpr LTProgramText kTexts[] = {
      {kPrefsCaption, "Параметры", "Preferences"},
      {kPrefsPageUnits, "Блоки", "Units"},
      {kPrefsPageDiagrams, "Диаграммы", "Diagrams"},
      {kPrefsPageNames, "Название", "Names"},
      {kPrefsPageReports, "Отчеты", "Reports"},
      {kPrefsPipeDiameter, "Диаметр трубы", "Pipe diameter"},
      {kPrefsRoomConditions, "Условия в помещении", "Room conditions"},

      {kPrefsShapeOutline, "Контур устройства", "Device outline"},
      {kPrefsShapeFill, "Заливка устройства", "Device fill"},
      {kPrefsTwoPipe, "Двухтрубная система", "Two-pipe system"},
      {kPrefsThreePipe, "Трехтрубная система", "Three-pipe system"},
      {kPrefsOilEqualization, "Выравнивание масла", "Oil equalisation"},
      {kPrefsControlLine, "Линия управления", "Control line"},
      {kPrefsWiredRemote, "Проводной пульт ДУ", "Wired remote controller"},
      {kPrefsWirelessRemote, "Беспроводной пульт ДУ", "Wireless remote controller"},
      {kPrefsModuleLine, "Линия между модулями", "Line between modules"},
      {kPrefsPowerSupply, "Электропитание", "Power supply"},
      {kPrefsRemoteSensor, "Выносной датчик", "Remote sensor"},

      {kPrefsLineSolid1, "Сплошная линия 1pt.", "Solid line 1pt."},
      {kPrefsLineSolid2, "Сплошная линия 2pt.", "Solid line 2pt."},
      {kPrefsLineSolid3, "Сплошная линия 3pt.", "Solid line 3pt."},
      {kPrefsLineDashed, "Пунктирная", "Dashed"},
      {kPrefsLineDotted, "Подчеркнутый пунктиром", "Dotted"},
      {kPrefsLineDashDot, "Штрих-пунктир", "Dash-dot"},

      {kPrefsPrefixOutdoor, "Наружные блоки", "Outdoor units"},
      {kPrefsPrefixBox, "BS-блоки", "BS boxes"},
      {kPrefsPrefixIndoor, "Внутренние блоки", "Indoor units"},

      {kPrefsReportPiping, "Схема трубопровода", "Piping diagram"},
      {kPrefsReportWiring, "Схема электропроводки", "Wiring diagram"},
      {kPrefsReportIndoorData, "Данные внутренних блоков", "Indoor unit data"},
      {kPrefsReportOutdoorData, "Данные наружных блоков", "Outdoor unit data"},
      {kPrefsReportOptions, "Опции", "Options"},
      {kPrefsOpenReport, "Открыть отчет после создания", "Open the report once written"},
      {kPrefsOpenExport, "Открыть экспорт после создания", "Open the export once written"},
      {kPrefsVerticalPiping, "Вертикальная схема трубопровода", "Vertical piping diagram"},
      {kPrefsDiversified, "Показать варианты решений", "Show solution variants"},
      {kPrefsRequiredCapacity, "Показать требуемую мощность", "Show required capacities"},
      {kPrefsCopEer, "Показать COP и EER", "Show COP and EER"},
      {kPrefsDischarge, "Показать темпер. нагнетания", "Show discharge temperatures"},
      {kPrefsSuctionTemp, "Т. на всасывании", "Suction temp."},
      {kPrefsOutsideTemp, "Т. наружного воздуха", "Outdoor air temp."},
      {kPrefsDischargePanel, "Температура нагнетания", "Discharge Temperature"},

      {kPrefsCsvEncoding, "Кодировка CSV", "CSV encoding"},
      {kPrefsCsvUtf8, "UTF-8 (с меткой BOM)", "UTF-8 (with BOM)"},
      {kPrefsCsvNumbers, "Числа в CSV", "Numbers in CSV"},
      {kPrefsCsvDecimalComma, "12,5 и разделитель \";\"", "12,5 and separator \";\""},
      {kPrefsCsvDecimalPoint, "12.5 и разделитель \",\"", "12.5 and separator \",\""},

      {kPrefsLanguage, "Язык интерфейса", "Interface language"},
      {kPrefsLanguageSystem, "Как в системе", "As the system"},
      {kPrefsLanguageNote, "Окна программы переходят на выбранный язык после нажатия OK",
       "The program's windows change to the chosen language when OK is pressed"},
  };
  // clang-format on
  return kTexts;
}
