/*
 * Edits a copy of the preferences without a window and writes it back only on confirmation. The
 * constructor copies the preferences into edited_. It also takes each unit dimension's current
 * choice into unitGroups_ and reads each diagram element into diagramRows_ through the member
 * pointers of kPrefsDiagramElements. The setters check their index and change only these copies.
 * Accept applies only after the base class's CloseWith succeeds. Apply then writes the rows back
 * through the same table, switches the display units, copies edited_ into the preferences, saves
 * them and sets the program language.
 */
#include "forms/PreferencesDialog.h"

#include <utility>

#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/ProgramLanguage.h"
#include "i18n/ProgramTexts.h"
#include "platform/CodePage.h"

namespace {

using TReport = CTPreferencesDialog::Report;

// The data region whose catalogue has no COP/EER figures.
constexpr int kPrefsRegionWithoutCopEer = 2;

// The dimensions of the units page, in page order; the pipe diameters are the first
// application dimension.
constexpr U_RepUnit kPrefsUnitDimensions[] = {U_Temperature, U_Power, U_Airflow, U_ShortLength,
                                              U_Length,      U_Mass,  U_Appl1};

// Member pointers let one table both fill a row in the constructor and write it back in Apply, so
// row i of diagramRows_ always belongs to element i of kPrefsDiagramElements.
struct LTPrefsDiagramElement {
  TTextId caption;
  std::uint32_t CTPreferences::*colour;
  LTPen CTPreferences::*pen;  // null for an element without lines
};
// The diagram elements, in page order; the two wiring rows whose labels get the terminals.
constexpr LTPrefsDiagramElement kPrefsDiagramElements[] = {
    {TTextId::kPrefsShapeOutline, &CTPreferences::shapeDrawColour, nullptr},
    {TTextId::kPrefsShapeFill, &CTPreferences::shapeFillColour, nullptr},
    {TTextId::kPrefsTwoPipe, &CTPreferences::piping2Colour, &CTPreferences::piping2Pen},
    {TTextId::kPrefsThreePipe, &CTPreferences::piping3Colour, &CTPreferences::piping3Pen},
    {TTextId::kPrefsOilEqualization, &CTPreferences::pipingOilColour, &CTPreferences::pipingOilPen},
    {TTextId::kPrefsControlLine, &CTPreferences::wiringF1F2Colour, &CTPreferences::wiringF1F2Pen},
    {TTextId::kPrefsWiredRemote, &CTPreferences::wiredRemoteColour, &CTPreferences::wiredRemotePen},
    {TTextId::kPrefsWirelessRemote, &CTPreferences::wirelessRemoteColour,
     &CTPreferences::wirelessRemotePen},
    {TTextId::kPrefsModuleLine, &CTPreferences::wiringQ1Q2Colour, &CTPreferences::wiringQ1Q2Pen},
    {TTextId::kPrefsPowerSupply, &CTPreferences::wiringACColour, &CTPreferences::wiringACPen},
    {TTextId::kPrefsRemoteSensor, &CTPreferences::remoteSensorColour,
     &CTPreferences::remoteSensorPen},
};
// Indexes into kPrefsDiagramElements of the control-line (wiringF1F2) and module-line (wiringQ1Q2)
// rows; they must follow any change to the table's order.
constexpr std::size_t kPrefsF1F2Row = 5;
constexpr std::size_t kPrefsQ1Q2Row = 8;

struct LTPrefsReportOption {
  TReport option;
  TTextId caption;
  bool CTPreferences::*value;
};
// Indexed by the Report value through a cast, so the entries must stay in enum order; the 13
// values fill kReportCount entries exactly.
constexpr LTPrefsReportOption kPrefsReportOptions[CTPreferencesDialog::kReportCount] = {
    {TReport::kPiping, TTextId::kPrefsReportPiping, &CTPreferences::reportPiping},
    {TReport::kWiring, TTextId::kPrefsReportWiring, &CTPreferences::reportWiring},
    {TReport::kMaterialList, TTextId::kReportMaterialList, &CTPreferences::reportMaterialList},
    {TReport::kIndoorDetails, TTextId::kPrefsReportIndoorData, &CTPreferences::reportIndoorDetails},
    {TReport::kOutdoorDetails, TTextId::kPrefsReportOutdoorData,
     &CTPreferences::reportOutdoorDetails},
    {TReport::kOptions, TTextId::kPrefsReportOptions, &CTPreferences::reportOptions},
    {TReport::kOpenReport, TTextId::kPrefsOpenReport, &CTPreferences::openReport},
    {TReport::kOpenExport, TTextId::kPrefsOpenExport, &CTPreferences::openExport},
    {TReport::kPipingVertical, TTextId::kPrefsVerticalPiping, &CTPreferences::reportPipingVertical},
    {TReport::kDiversified, TTextId::kPrefsDiversified, &CTPreferences::reportDiversified},
    {TReport::kRequiredCapacity, TTextId::kPrefsRequiredCapacity,
     &CTPreferences::reportRequiredCapacity},
    {TReport::kCopEer, TTextId::kPrefsCopEer, &CTPreferences::reportCopEer},
    {TReport::kDischarge, TTextId::kPrefsDischarge, &CTPreferences::reportDischarge},
};

// No range check: option must be one of the Report values.
const LTPrefsReportOption& PrefsReportOption(TReport option) {
  return kPrefsReportOptions[static_cast<std::size_t>(option)];
}

std::vector<std::string> PrefsTexts(std::initializer_list<TTextId> ids) {
  std::vector<std::string> texts;
  for (const TTextId id : ids) texts.push_back(UiText(id));
  return texts;
}

}  // namespace

CTPreferencesDialog::CTPreferencesDialog(CTPreferences& preferences, CTSettingsStore& store,
                                         int dataRegion, const std::string& q1q2Terminals,
                                         const std::string& f1f2Terminals)
    : preferences_(preferences), store_(store), dataRegion_(dataRegion), edited_(preferences) {
  // Each group starts at the dimension's current unit, so the display units change only when Apply
  // finds a different choice.
  for (U_RepUnit dimension : kPrefsUnitDimensions) {
    const LTUnitChoice choice = CTUnitData::UnitChoice(dimension);
    // The application dimension has no caption of its own to show.
    std::string caption =
        dimension == U_Appl1 ? UiText(TTextId::kPrefsPipeDiameter) : choice.caption;
    unitGroups_.push_back({dimension, std::move(caption), choice.items, choice.selected});
  }
  for (const LTPrefsDiagramElement& element : kPrefsDiagramElements) {
    // Elements without a pen get lineStyle -1, which SetLineStyle refuses to change and Apply
    // skips.
    diagramRows_.push_back(
        {UiText(element.caption), edited_.*element.colour,
         element.pen ? CTPreferences::LineStyleOfPen(edited_.*element.pen) : -1});
  }
  // A caption "C" with terminals "T" becomes "C - T"; empty terminals leave the bare label.
  if (!f1f2Terminals.empty()) diagramRows_[kPrefsF1F2Row].caption += " - " + f1f2Terminals;
  if (!q1q2Terminals.empty()) diagramRows_[kPrefsQ1Q2Row].caption += " - " + q1q2Terminals;
  // In that region the COP/EER option is hidden and forced off in the copy, so confirming stores
  // false. SetReportChecked cannot turn it back on there.
  if (dataRegion_ == kPrefsRegionWithoutCopEer) edited_.reportCopEer = false;
}

std::string CTPreferencesDialog::WindowCaption() {
  return UiText(TTextId::kPrefsCaption);
}

std::vector<std::string> CTPreferencesDialog::PageCaptions() {
  return PrefsTexts({TTextId::kPrefsPageUnits, TTextId::kPrefsPageDiagrams,
                     TTextId::kPrefsPageNames, TTextId::kPrefsPageReports});
}

// An out-of-range group or unit is ignored; the choice takes effect only in Apply.
void CTPreferencesDialog::ChooseUnit(std::size_t group, int unit) {
  if (group >= unitGroups_.size()) return;
  LTUnitGroup& g = unitGroups_[group];
  if (unit < 0 || static_cast<std::size_t>(unit) >= g.units.size()) return;
  g.selected = unit;
}

// Valid types are 0 to 2, one for each caption of ConditionTypeItems.
void CTPreferencesDialog::SetConditionType(int type) {
  if (type >= 0 && type < static_cast<int>(ConditionTypeItems().size()))
    edited_.indoorConditionType = type;
}

std::string CTPreferencesDialog::ConditionTypeCaption() {
  return UiText(TTextId::kPrefsRoomConditions);
}

const std::vector<std::string>& CTPreferencesDialog::ConditionTypeItems() {
  // Built once and shown as they are, in every language.
  static const std::vector<std::string> items = {"DBT/  RH", "DBT / WBT", "WBT / RH"};
  return items;
}

void CTPreferencesDialog::SetColour(std::size_t row, std::uint32_t colour) {
  // Keeps the low 24 bits only, e.g. 0x12345678 is stored as 0x345678.
  if (row < diagramRows_.size()) diagramRows_[row].colour = colour & 0xFFFFFFu;
}

void CTPreferencesDialog::SetLineStyle(std::size_t row, int index) {
  // A row without lines keeps -1, and an index outside the six line styles is ignored.
  if (row >= diagramRows_.size() || diagramRows_[row].lineStyle < 0) return;
  if (index >= 0 && index < static_cast<int>(LineStyleItems().size()))
    diagramRows_[row].lineStyle = index;
}

// The list order is the lineStyle index stored in the rows and passed to PenOfLineStyle.
std::vector<std::string> CTPreferencesDialog::LineStyleItems() {
  return PrefsTexts({TTextId::kPrefsLineSolid1, TTextId::kPrefsLineSolid2,
                     TTextId::kPrefsLineSolid3, TTextId::kPrefsLineDashed,
                     TTextId::kPrefsLineDotted, TTextId::kPrefsLineDashDot});
}

const std::string& CTPreferencesDialog::GetPrefix(Prefix prefix) const {
  // kIndoor leaves the switch for the final return.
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
  // A value outside the three prefixes changes nothing.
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
      return UiText(TTextId::kPrefsPrefixOutdoor);
    case Prefix::kBox:
      return UiText(TTextId::kPrefsPrefixBox);
    case Prefix::kIndoor:
      break;
  }
  return UiText(TTextId::kPrefsPrefixIndoor);
}

std::string CTPreferencesDialog::ReportCaption(Report option) {
  return UiText(PrefsReportOption(option).caption);
}

// Only the COP/EER option is ever hidden, and only for the region without COP/EER figures.
bool CTPreferencesDialog::IsReportVisible(Report option) const {
  return option != Report::kCopEer || dataRegion_ != kPrefsRegionWithoutCopEer;
}

bool CTPreferencesDialog::IsReportChecked(Report option) const {
  return edited_.*PrefsReportOption(option).value;
}

void CTPreferencesDialog::SetReportChecked(Report option, bool checked) {
  // A hidden option keeps its value whatever the page asks.
  if (IsReportVisible(option)) edited_.*PrefsReportOption(option).value = checked;
}

std::string CTPreferencesDialog::SuctionCaption() {
  return UiText(TTextId::kPrefsSuctionTemp);
}

std::string CTPreferencesDialog::OutsideCaption() {
  return UiText(TTextId::kPrefsOutsideTemp);
}

std::string CTPreferencesDialog::DischargePanelCaption() {
  return UiText(TTextId::kPrefsDischargePanel);
}

void CTPreferencesDialog::SetCsvEncoding(int index) {
  if (index >= 0 && index < static_cast<int>(CsvEncodingItems().size())) {
    edited_.csvEncoding = index;
  }
}

void CTPreferencesDialog::SetCsvNumbers(int index) {
  if (index >= 0 && index < static_cast<int>(CsvNumbersItems().size())) {
    // Index 0 is the decimal comma and 1 the point, in the order of CsvNumbersItems.
    edited_.csvDecimalComma = index == 0;
  }
}

std::string CTPreferencesDialog::CsvEncodingCaption() {
  return UiText(TTextId::kPrefsCsvEncoding);
}

std::vector<std::string> CTPreferencesDialog::CsvEncodingItems() {
  // The second entry is the same in every language.
  return {UiText(TTextId::kPrefsCsvUtf8), "Windows-1251"};
}

std::string CTPreferencesDialog::CsvNumbersCaption() {
  return UiText(TTextId::kPrefsCsvNumbers);
}

std::vector<std::string> CTPreferencesDialog::CsvNumbersItems() {
  return PrefsTexts({TTextId::kPrefsCsvDecimalComma, TTextId::kPrefsCsvDecimalPoint});
}

void CTPreferencesDialog::SetLanguage(int index) {
  if (index >= 0 && index < static_cast<int>(LanguageItems().size())) {
    // The index becomes the TLanguageChoice directly, so LanguageItems must stay in the enum's
    // order.
    edited_.language = static_cast<TLanguageChoice>(index);
  }
}

std::string CTPreferencesDialog::LanguageCaption() {
  return UiText(TTextId::kPrefsLanguage);
}

std::vector<std::string> CTPreferencesDialog::LanguageItems() {
  // Each language by its own name, so that it can be found whichever one the program speaks.
  return {Cp1251FromUtf8("Русский"), "English", UiText(TTextId::kPrefsLanguageSystem)};
}

std::string CTPreferencesDialog::LanguageNote() {
  return UiText(TTextId::kPrefsLanguageNote);
}

bool CTPreferencesDialog::Validate() {
  // Cleared first so that a field from an earlier refusal does not stay focused after a successful
  // check.
  focused_ = Field::kNone;
  // The captions let the refusal message name the field. An empty result means the temperatures
  // pass or the option is off.
  const auto refusal =
      DischargeTemperatureRefusal(edited_.reportDischarge, edited_.reportSuctionTemp,
                                  SuctionCaption(), edited_.reportOutsideTemp, OutsideCaption());
  if (!refusal) return true;
  TBaseMsg::ShowError(refusal->message, {refusal->placeholder});
  // Any refusal that is not about the suction temperature points at the outside temperature.
  focused_ = refusal->field == LTPreferencesRefusal::kSuctionTemp ? Field::kSuctionTemp
                                                                  : Field::kOutsideTemp;
  return false;
}

bool CTPreferencesDialog::Accept() {
  // When CloseWith fails, Apply does not run and the preferences, units and language stay as they
  // were.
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
  // Relies on diagramRows_ having been built in table order, one row per element.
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
    // SetCurrentUnit is called only for the groups whose choice differs from the current unit.
    if (CTUnitData::CurrentUnit(group.dimension) != group.selected)
      CTUnitData::SetCurrentUnit(group.dimension, group.selected);
  }
  // Fields no page edits reach the preferences unchanged, since edited_ began as their copy.
  preferences_ = edited_;
  // A failed save is only recorded in saved_; the confirmed values stay in the preferences.
  saved_ = preferences_.Save(store_);
  const int language = LanguageOfChoice(preferences_.language);
  // Compared before SetProgramLanguage, otherwise the new language would always equal the current
  // one and the change would never be reported.
  languageChanged_ = language != ProgramLanguage();
  SetProgramLanguage(language);
}
