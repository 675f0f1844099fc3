/*
 * Tests CTPreferences. Load reads named values from the preferences key of a settings store into
 * fields and sets the current units of the global unit table; Save writes them back. Static
 * helpers read the language alone, map line-style indices to pens and back, and check discharge
 * temperatures. The fixture builds a store in a temporary folder and resets the unit table around
 * each test. Changed gives preferences with every field off its default, so a save and load round
 * trip moves every field both ways.
 */
#include "preferences/Preferences.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "i18n/ProgramLanguage.h"
#include "i18n/Units.h"
#include "platform/SettingsKey.h"
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"

using testsupport::Ansi;

namespace {

constexpr auto kUser = CTSettingsHive::CurrentUser;
constexpr char kKey[] = "Software\\Ostrel\\Hi-QRN Selection\\QRNSolvo\\Preferences";
// Units are stored in a subkey below the preferences key.
constexpr char kUnitsKey[] = "Software\\Ostrel\\Hi-QRN Selection\\QRNSolvo\\Preferences\\Units";

// Settings in a temporary folder; each test starts and ends with the program's unit table, with
// enough units appended that every region default names an existing unit (as start-up does).
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CTUnitData::ResetUnits();
    for (int i = 0; i < 2; ++i) CTUnitData::AddUnit(U_Airflow, "flow", 0, 1 + i, 1);
    CTUnitData::AddUnit(U_Power, "power", 0, 3.5, 1);
    CTUnitData::AddUnit(U_Length, "length", 0, 0.3, 1);
    CTUnitData::AddUnit(U_Appl1, "diameter", 0, 25.4, 1);
  }
  // Resetting afterwards keeps one test's current units from reaching the next through the global
  // table.
  void TearDown() override { CTUnitData::ResetUnits(); }

  std::string UserFile() const { return dir_.File("user.txt"); }
  void Write(const char* name, const LTSettingsValue& value) {
    // An ASSERT inside a void helper ends only the helper, so the test goes on after a failed
    // write.
    ASSERT_TRUE(store_.WriteValue(kUser, kKey, name, value)) << name;
  }
  // Region 0 is the default; region 2 changes some unit and report defaults (see
  // DataRegionTwoStartsWithItsUnitsAndWithoutCopEer).
  CTPreferences Loaded(int dataRegion = 0) {
    CTPreferences preferences;
    preferences.Load(store_, dataRegion);
    return preferences;
  }

  testsupport::TempDir dir_;
  CTSettingsStore store_{UserFile(), dir_.File("machine.txt")};
};

// Every value away from its default, pens among the line-style list's.
CTPreferences Changed() {
  CTPreferences p;
  p.indoorConditionType = 2;
  p.refrigerant = {201, 7};
  p.outdoorSeries = Ansi("Серия X");
  p.outdoorFamily = 0;
  p.outdoorCombination = 130;
  p.outdoorHighCombination = 200;
  p.allowHighCombination = true;
  p.indoorFamily = "FXSQ";
  p.indoorModel = 31;
  p.ventilationModel = 12;
  p.adapterOption = {96, 4};
  p.coolRoomTemp = 26.5;
  p.coolRoomRH = 45;
  p.heatRoomTemp = 21.25;
  p.heatRoomRH = 40;
  p.coolOutdoorTemp = 35;
  p.coolOutdoorRH = 60;
  p.heatOutdoorTemp = -7;
  p.heatOutdoorRH = 85;
  p.coolLoadSensible = 1.8;
  p.coolLoadTotal = 2.4;
  p.heatLoad = 3.1;
  p.outdoorPipingLength = 70;
  p.outdoorMaxDistToIndoor = 30;
  p.indoorManualSelect = true;
  p.shapeDrawColour = 0x101010;
  p.shapeFillColour = 0xFFFFFF;
  p.piping2Colour = 0x0000FF;
  // Each pen is one of the six that PenOfLineStyle gives, so saving it as a style index and
  // loading it back yields the same pen.
  p.piping2Pen = {3, LTPen::kSolid};
  p.piping3Colour = 0x00FF00;
  p.piping3Pen = {2, LTPen::kSolid};
  p.pipingOilColour = 0x404040;
  p.pipingOilPen = {0, LTPen::kDashDot};
  p.wiringF1F2Colour = 0x00FFFF;
  p.wiringF1F2Pen = {0, LTPen::kDotted};
  p.wiredRemoteColour = 0xFF00FF;
  p.wiredRemotePen = {0, LTPen::kDashed};
  p.wirelessRemoteColour = 0x123456;
  p.wirelessRemotePen = {0, LTPen::kSolid};
  p.wiringQ1Q2Colour = 0x654321;
  p.wiringQ1Q2Pen = {3, LTPen::kSolid};
  p.wiringACColour = 0xFEDCBA;
  p.wiringACPen = {0, LTPen::kDotted};
  p.remoteSensorColour = 0xABCDEF;
  p.remoteSensorPen = {0, LTPen::kDashDot};
  p.indoorPrefix = Ansi("Внутр. ");
  p.outdoorPrefix = "";
  p.boxPrefix = "B-";
  p.reportPiping = false;
  p.reportWiring = false;
  p.reportMaterialList = false;
  p.reportIndoorDetails = false;
  p.reportOutdoorDetails = false;
  p.reportOptions = false;
  p.openReport = false;
  p.openExport = false;
  p.reportPipingVertical = false;
  p.reportDiversified = true;
  p.reportRequiredCapacity = true;
  p.reportCopEer = true;
  p.reportDischarge = false;
  p.reportSuctionTemp = 20;
  p.reportOutsideTemp = -10;
  p.csvEncoding = 1;
  p.csvDecimalComma = false;
  p.language = TLanguageChoice::kEnglish;
  return p;
}

}  // namespace

TEST_F(PreferencesTest, FirstStartGivesEveryDefaultAndWritesNothing) {
  // The unit is changed first, so the check below shows that Load resets it.
  CTUnitData::SetCurrentUnit(U_Temperature, 1);
  CTPreferences preferences = Changed();
  // With an empty store, Load returns every field to its default, the changed ones included.
  preferences.Load(store_);
  EXPECT_EQ(preferences, CTPreferences());
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Temperature), 0);  // a missing "Units" reads as empty
  EXPECT_FALSE(CTPreferences::UnitsStored(store_));
  // Loading never creates the settings file.
  EXPECT_FALSE(testsupport::FileExists(UserFile()));
}

TEST_F(PreferencesTest, SavedValuesLoadBackWithTheirStoredTypes) {
  CTUnitData::SetCurrentUnit(U_Temperature, 1);
  CTUnitData::SetCurrentUnit(U_Pressure, 2);
  ASSERT_TRUE(Changed().Save(store_));
  // Saving values that are already stored still returns true.
  ASSERT_TRUE(Changed().Save(store_));  // unchanged values are written again without failing
  EXPECT_TRUE(CTPreferences::UnitsStored(store_));

  struct Stored {
    const char* name;
    LTSettingsValue value;
  };
  // Booleans are stored as integers 0 or 1, temperatures as doubles, colours as integers and pens
  // as their line-style index: the dash-dot oil pen is 5. The English choice is stored as 1.
  const Stored stored[] = {
      {"IND_COND_TYPE", LTSettingsValue::Integer(2)},
      {"REFRIGERANT_CLS_ID", LTSettingsValue::Integer(201)},
      {"OU_SERIES", LTSettingsValue::String(Ansi("Серия X"))},
      {"COOL_ROOM_TEMP", LTSettingsValue::Double(26.5)},
      {"OU_ALW_HI_COMBPERC", LTSettingsValue::Integer(1)},
      {"RPT_PIPING", LTSettingsValue::Integer(0)},
      {"CLR_SHAPE_FILL", LTSettingsValue::Integer(0xFFFFFF)},
      {"LS_PIPING_OIL", LTSettingsValue::Integer(5)},
      {"LS_WIRELESS_REMCON", LTSettingsValue::Integer(0)},
      {"DFT_PFX_OU", LTSettingsValue::String("")},
      {"RPT_DT_OUTSIDE", LTSettingsValue::Double(-10)},
      {"CSV_ENCODING", LTSettingsValue::Integer(1)},
      {"CSV_DECIMAL_COMMA", LTSettingsValue::Integer(0)},
      {"LANGUAGE", LTSettingsValue::Integer(1)},
  };
  for (const Stored& s : stored)
    EXPECT_EQ(store_.ReadValue(kUser, kKey, s.name), s.value) << s.name;
  EXPECT_EQ(store_.ReadValue(kUser, kUnitsKey, "Units18"), LTSettingsValue::Integer(1));

  // With the units reset and a new store on the same file, the current units can come only from
  // the file.
  CTUnitData::ResetUnits();
  CTSettingsStore reopened(UserFile(), dir_.File("machine.txt"));
  CTPreferences loaded;
  loaded.Load(reopened);
  EXPECT_EQ(loaded, Changed());
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Temperature), 1);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Pressure), 2);
}

TEST_F(PreferencesTest, EachStoredValueReachesItsFieldAndAWrongTypeKeepsTheDefault) {
  using P = CTPreferences;
  struct Row {
    const char* name;
    LTSettingsValue value;
    void (*expect)(P&);  // the change from the defaults; null: the defaults stand
  };
  // Accepted forms: a double for the high-combination field, any non-zero integer as true, and -1
  // as the colour 0xFFFFFFFF, its unsigned bits. Names also match regardless of case
  // ("rpt_dt_suction"). Refused: an integer or binary for a double, NaN and infinity, strings in
  // numeric fields, and integers out of range for an encoding, a language or a line style.
  const Row rows[] = {
      {"IND_COND_TYPE", LTSettingsValue::Integer(1), [](P& p) { p.indoorConditionType = 1; }},
      {"REFRIGERANT_OBJ_ID", LTSettingsValue::Integer(9), [](P& p) { p.refrigerant.recordId = 9; }},
      {"HXB415_CLS_ID", LTSettingsValue::Integer(96), [](P& p) { p.adapterOption.tableId = 96; }},
      {"IU_FAMILY", LTSettingsValue::String("FXZQ"), [](P& p) { p.indoorFamily = "FXZQ"; }},
      {"OU_HI_COMBPERC", LTSettingsValue::Double(160),
       [](P& p) { p.outdoorHighCombination = 160; }},
      {"IU_MANUAL_SELECT", LTSettingsValue::Integer(7), [](P& p) { p.indoorManualSelect = true; }},
      {"RPT_OPEN_EXP", LTSettingsValue::Integer(0), [](P& p) { p.openExport = false; }},
      {"CLR_WIRING_AC", LTSettingsValue::Integer(-1), [](P& p) { p.wiringACColour = 0xFFFFFFFF; }},
      {"LS_PIPING_2", LTSettingsValue::Integer(3),
       [](P& p) {
         p.piping2Pen = {0, LTPen::kDotted};
       }},
      {"LS_WIRING_AC", LTSettingsValue::Integer(0),
       [](P& p) {
         p.wiringACPen = {0, LTPen::kSolid};
       }},
      {"DFT_PFX_BS", LTSettingsValue::String(""), [](P& p) { p.boxPrefix = ""; }},
      {"rpt_dt_suction", LTSettingsValue::Double(12), [](P& p) { p.reportSuctionTemp = 12; }},
      {"CSV_ENCODING", LTSettingsValue::Integer(1), [](P& p) { p.csvEncoding = 1; }},
      {"CSV_DECIMAL_COMMA", LTSettingsValue::Integer(0), [](P& p) { p.csvDecimalComma = false; }},
      {"LANGUAGE", LTSettingsValue::Integer(1),
       [](P& p) { p.language = TLanguageChoice::kEnglish; }},
      {"LANGUAGE", LTSettingsValue::Integer(2),
       [](P& p) { p.language = TLanguageChoice::kSystem; }},
      // Wrong types and values the program cannot use.
      {"COOL_ROOM_TEMP", LTSettingsValue::Integer(26), nullptr},
      {"COOL_ROOM_TEMP", LTSettingsValue::Binary("1234"), nullptr},
      {"HEAT_LOAD", LTSettingsValue::Double(std::numeric_limits<double>::quiet_NaN()), nullptr},
      {"COOL_LOAD_S", LTSettingsValue::Double(std::numeric_limits<double>::infinity()), nullptr},
      {"OU_SERIES", LTSettingsValue::Integer(1), nullptr},
      {"CSV_ENCODING", LTSettingsValue::Integer(7), nullptr},
      {"LANGUAGE", LTSettingsValue::Integer(3), nullptr},
      {"LANGUAGE", LTSettingsValue::Integer(-1), nullptr},
      {"LANGUAGE", LTSettingsValue::String("1"), nullptr},
      {"DFT_PFX_IU", LTSettingsValue::Binary("Ind "), nullptr},
      {"OU_FAMILY", LTSettingsValue::String("0"), nullptr},
      {"RPT_PIPING", LTSettingsValue::String("0"), nullptr},
      {"LS_WIRELESS_REMCON", LTSettingsValue::Integer(6), nullptr},
      {"LS_WIRELESS_REMCON", LTSettingsValue::Integer(-1), nullptr},
      {"CLR_PIPING_3", LTSettingsValue::Double(1), nullptr},
  };
  // Each row is written alone and loaded, then compared with the defaults plus the row's change.
  // The value is deleted afterwards so the next row starts from an empty key.
  for (const Row& row : rows) {
    Write(row.name, row.value);
    CTPreferences expected;
    if (row.expect) row.expect(expected);
    EXPECT_EQ(Loaded(), expected) << row.name;
    ASSERT_TRUE(store_.DeleteValue(kUser, kKey, row.name));
  }
}

// The desktop program reads the language alone before it starts: as Load reads it, and without
// creating anything.
TEST_F(PreferencesTest, TheLanguageChoiceIsReadOnItsOwn) {
  // With nothing stored the choice is kRussian, and reading it does not create the file.
  EXPECT_EQ(CTPreferences::StoredLanguage(store_), TLanguageChoice::kRussian);
  EXPECT_FALSE(testsupport::FileExists(UserFile()));
  // Integers beyond 2 and values of the wrong type fall back to kRussian, as Load does.
  const struct {
    LTSettingsValue value;
    TLanguageChoice choice;
  } cases[] = {
      {LTSettingsValue::Integer(0), TLanguageChoice::kRussian},
      {LTSettingsValue::Integer(1), TLanguageChoice::kEnglish},
      {LTSettingsValue::Integer(2), TLanguageChoice::kSystem},
      {LTSettingsValue::Integer(3), TLanguageChoice::kRussian},
      {LTSettingsValue::String("1"), TLanguageChoice::kRussian},
  };
  for (const auto& c : cases) {
    Write("LANGUAGE", c.value);
    EXPECT_EQ(CTPreferences::StoredLanguage(store_), c.choice);
    EXPECT_EQ(Loaded().language, c.choice);
  }
}

TEST_F(PreferencesTest, LineStylesAndPens) {
  // Index order: solid pens of widths 0, 2 and 3, then dotted, dashed and dash-dot pens of width
  // 0.
  const LTPen pens[] = {{0, LTPen::kSolid},  {2, LTPen::kSolid},  {3, LTPen::kSolid},
                        {0, LTPen::kDotted}, {0, LTPen::kDashed}, {0, LTPen::kDashDot}};
  for (int index = 0; index < 6; ++index) {
    EXPECT_EQ(CTPreferences::PenOfLineStyle(index), pens[index]) << index;
    EXPECT_EQ(CTPreferences::LineStyleOfPen(pens[index]), index) << index;
  }
  // The style decides before the width; a solid pen of another width is the one-pixel line.
  EXPECT_EQ(CTPreferences::LineStyleOfPen({2, LTPen::kDotted}), 3);
  EXPECT_EQ(CTPreferences::LineStyleOfPen({3, LTPen::kDashed}), 4);
  EXPECT_EQ(CTPreferences::LineStyleOfPen({2, LTPen::kDashDot}), 5);
  // The default piping pen is style 0.
  EXPECT_EQ(CTPreferences::LineStyleOfPen(CTPreferences().piping2Pen), 0);
  EXPECT_EQ(CTPreferences::LineStyleOfPen({5, LTPen::kSolid}), 0);

  Write("LS_WIRING_Q1Q2", LTSettingsValue::Integer(3));
  CTPreferences loaded = Loaded();
  EXPECT_EQ(loaded.wiringQ1Q2Pen, (LTPen{0, LTPen::kDotted}));
  // Saving writes the loaded pen back as the same style index.
  ASSERT_TRUE(loaded.Save(store_));
  EXPECT_EQ(store_.ReadValue(kUser, kKey, "LS_WIRING_Q1Q2"), LTSettingsValue::Integer(3));
}

TEST_F(PreferencesTest, DataRegionTwoStartsWithItsUnitsAndWithoutCopEer) {
  Write("RPT_COP_EER", LTSettingsValue::Integer(1));
  // Under region 2 a stored COP/EER choice of 1 still loads as off, while region 0 loads it as on.
  EXPECT_FALSE(Loaded(2).reportCopEer);
  EXPECT_TRUE(Loaded(0).reportCopEer);

  Loaded(2);
  // Loading for region 2 with no stored units sets these current units, and pressure stays at 0.
  const std::pair<U_RepUnit, int> regionUnits[] = {
      {U_Temperature, 1}, {U_Power, 2}, {U_Airflow, 4}, {U_ShortLength, 1},
      {U_Length, 1},      {U_Mass, 1},  {U_Appl1, 1}};
  for (const auto& [dimension, unit] : regionUnits)
    EXPECT_EQ(CTUnitData::CurrentUnit(dimension), unit) << dimension;
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Pressure), 0);

  // Stored units win over the region's.
  ASSERT_TRUE(store_.WriteValue(kUser, kUnitsKey, "Units18", LTSettingsValue::Integer(0)));
  // With a Units subkey stored, temperature and power both go back to 0 instead of the region's 1
  // and 2.
  Loaded(2);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Temperature), 0);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Power), 0);
}

TEST_F(PreferencesTest, AnUnwritableLocationFailsTheSave) {
  testsupport::WriteFile(dir_.File("plain"), "a file, not a folder");
  CTSettingsStore blocked(dir_.File("plain/user.txt"), dir_.File("plain/machine.txt"));
  bool saved = true;
  // Save reports failure through its return value without throwing, and loading from the blocked
  // store gives the defaults.
  EXPECT_NO_THROW(saved = Changed().Save(blocked));
  EXPECT_FALSE(saved);
  CTPreferences loaded = Changed();
  loaded.Load(blocked);
  EXPECT_EQ(loaded, CTPreferences());
}

TEST_F(PreferencesTest, DischargeTemperaturesMustLieInTheirRanges) {
  const std::string degC = Ansi("°C"), degF = Ansi("°F");
  struct Case {
    int unit;  // temperature display unit
    bool discharge;
    double suction, outside;  // °C
    std::optional<LTPreferencesRefusal> expected;
  };
  // Every refusal carries its field, the number 5011 and the text that fills the message
  // placeholder.
  const auto refused = [](LTPreferencesRefusal::Field field, std::string placeholder) {
    return std::optional<LTPreferencesRefusal>({field, 5011, std::move(placeholder)});
  };
  const auto S = LTPreferencesRefusal::kSuctionTemp, O = LTPreferencesRefusal::kOutsideTemp;
  // Inputs are in °C. Suction may be 0 to 24 and outside -20 to 30, both ends included, and limits
  // are shown with one decimal in the current display unit, so in °F 24 °C reads 75.2 and -20 °C
  // reads -4.0. When both temperatures are out of range only suction is reported, and with
  // discharge off nothing is checked.
  const Case cases[] = {
      {0, true, 24, 30, std::nullopt},
      {0, true, 0, -20, std::nullopt},
      {0, true, 24.1, 0, refused(S, "Suction > 24.0" + degC)},
      {0, true, -0.1, 0, refused(S, "Suction < 0.0" + degC)},
      {0, true, 18, 30.1, refused(O, "Outside > 30.0" + degC)},
      {0, true, 18, -20.1, refused(O, "Outside < -20.0" + degC)},
      {0, true, 25, 31, refused(S, "Suction > 24.0" + degC)},  // the suction field first
      {0, false, 99, -99, std::nullopt},
      {1, true, 24, 30, std::nullopt},
      {1, true, CTUnitData::Convert(U_Temperature, 1, 0, 75.2), 0, std::nullopt},
      {1, true, 24.1, 0, refused(S, "Suction > 75.2" + degF)},
      {1, true, 18, -20.1, refused(O, "Outside < -4.0" + degF)},
  };
  for (const Case& c : cases) {
    // The display unit is set for each case, because the refusal text depends on it.
    CTUnitData::SetCurrentUnit(U_Temperature, c.unit);
    EXPECT_EQ(DischargeTemperatureRefusal(c.discharge, c.suction, "Suction", c.outside, "Outside"),
              c.expected)
        << c.unit << " " << c.suction << " " << c.outside;
  }
}
