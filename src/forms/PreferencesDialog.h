#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "i18n/BasicDialog.h"
#include "i18n/Units.h"
#include "preferences/Preferences.h"

class CTSettingsStore;

// The preferences dialog without its window. It works on a copy of the preferences and of the
// display units and changes neither until it is confirmed; then it checks the discharge
// temperatures, copies everything into the preferences, makes the chosen units the display units
// and saves the whole set. Four pages: units ("Блоки"), diagram colours and line styles
// ("Диаграммы"), name prefixes ("Название") and report options ("Отчеты").
class CTPreferencesDialog : public CTBasicDialog {
 public:
  // One unit choice of the units page.
  struct LTUnitGroup {
    U_RepUnit dimension;
    std::string caption;             // CP1251
    std::vector<std::string> units;  // the unit names, in unit order
    int selected = 0;
  };
  // One element of the diagrams page: its colour and, for lines, its line style.
  struct LTDiagramRow {
    std::string caption;  // CP1251
    std::uint32_t colour = 0;
    int lineStyle = -1;  // index of the line-style list; -1 for an element without lines
  };
  enum class Report {
    kPiping,
    kWiring,
    kMaterialList,
    kIndoorDetails,
    kOutdoorDetails,
    kOptions,
    kOpenReport,
    kOpenExport,
    kPipingVertical,
    kDiversified,
    kRequiredCapacity,
    kCopEer,
    kDischarge,
  };
  static constexpr int kReportCount = 13;
  enum class Field { kNone, kSuctionTemp, kOutsideTemp };
  enum class Prefix { kIndoor, kOutdoor, kBox };

  // Over the preferences it confirms into and the store it saves them to. dataRegion is the
  // catalogue's (region 2 has no COP/EER option); the terminal names complete the labels of the
  // Q1/Q2 and F1/F2 wiring rows (empty: the bare label).
  CTPreferencesDialog(CTPreferences& preferences, CTSettingsStore& store, int dataRegion,
                      const std::string& q1q2Terminals = {}, const std::string& f1f2Terminals = {});

  static std::string WindowCaption();
  // "Блоки", "Диаграммы", "Название", "Отчеты".
  static std::vector<std::string> PageCaptions();

  // -- Units page
  const std::vector<LTUnitGroup>& UnitGroups() const { return unitGroups_; }
  // Chooses a unit of a group (ignored out of range).
  void ChooseUnit(std::size_t group, int unit);
  int ConditionType() const { return edited_.indoorConditionType; }
  void SetConditionType(int type);
  static std::string ConditionTypeCaption();
  // The three modes' captions, in mode order: "DBT/  RH", "DBT / WBT", "WBT / RH".
  static const std::vector<std::string>& ConditionTypeItems();

  // -- Diagrams page
  const std::vector<LTDiagramRow>& DiagramRows() const { return diagramRows_; }
  void SetColour(std::size_t row, std::uint32_t colour);
  void SetLineStyle(std::size_t row, int index);
  // "Сплошная линия 1pt." .. "Штрих-пунктир", in index order.
  static std::vector<std::string> LineStyleItems();

  // -- Names page
  const std::string& GetPrefix(Prefix prefix) const;
  void SetPrefix(Prefix prefix, std::string text);
  static std::string PrefixCaption(Prefix prefix);

  // -- Reports page
  static std::string ReportCaption(Report option);
  bool IsReportVisible(Report option) const;
  bool IsReportChecked(Report option) const;
  void SetReportChecked(Report option, bool checked);
  // The suction and outside temperature (°C) show only while the discharge option is ticked.
  bool DischargePanelVisible() const { return edited_.reportDischarge; }
  double SuctionTemp() const { return edited_.reportSuctionTemp; }
  double OutsideTemp() const { return edited_.reportOutsideTemp; }
  void SetSuctionTemp(double celsius) { edited_.reportSuctionTemp = celsius; }
  void SetOutsideTemp(double celsius) { edited_.reportOutsideTemp = celsius; }
  static std::string SuctionCaption();
  static std::string OutsideCaption();
  static std::string DischargePanelCaption();
  // The CSV export's encoding (0 UTF-8 with a byte-order mark, 1 CP1251) and number convention
  // (0 "12,5" with ";" between cells, 1 "12.5" with ","); indexes out of range are ignored.
  int CsvEncoding() const { return edited_.csvEncoding; }
  void SetCsvEncoding(int index);
  int CsvNumbers() const { return edited_.csvDecimalComma ? 0 : 1; }
  void SetCsvNumbers(int index);
  static std::string CsvEncodingCaption();
  static std::vector<std::string> CsvEncodingItems();
  static std::string CsvNumbersCaption();
  static std::vector<std::string> CsvNumbersItems();

  // -- Language (on the units page): confirmed, the choice becomes the program language at once,
  // as the note says (index 0 Russian, 1 English, 2 the system's locale; indexes out of range are
  // ignored).
  int Language() const { return static_cast<int>(edited_.language); }
  void SetLanguage(int index);
  // "Язык интерфейса".
  static std::string LanguageCaption();
  // "Русский", "English", "Как в системе", in choice order.
  static std::vector<std::string> LanguageItems();
  static std::string LanguageNote();

  // -- Confirmation
  // OK: validates; on success copies the values into the preferences, sets the display units and
  // the program language and saves. False (the message shown, FocusedField set) keeps the dialog
  // open.
  bool Accept();
  // Whether the confirmation changed the program language (the windows then show their texts
  // again).
  bool LanguageChanged() const { return languageChanged_; }
  // The field a refusal points at.
  Field FocusedField() const { return focused_; }
  // Whether the confirmed set was written to the store.
  bool Saved() const { return saved_; }

 protected:
  bool Validate() override;

 private:
  void Apply();

  CTPreferences& preferences_;
  CTSettingsStore& store_;
  int dataRegion_;
  CTPreferences edited_;
  std::vector<LTUnitGroup> unitGroups_;
  std::vector<LTDiagramRow> diagramRows_;
  Field focused_ = Field::kNone;
  bool saved_ = false;
  bool languageChanged_ = false;
};
