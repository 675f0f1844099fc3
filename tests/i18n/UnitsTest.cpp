/*
 * Tests the program's unit table, which holds for each dimension a list of units, each with a
 * name, a factor, an offset and a count of decimals, plus a current display unit. Values are kept
 * in the dimension's base unit, which is unit 0, and are converted into the current unit for
 * display. The tests cover the built table, conversion, indexes out of range, units added by
 * callers, names that follow the program language, formatting and reading with the user's decimal
 * separator, listeners told of a change of current unit, reset, and the current units saved to and
 * loaded from a settings key. The fixture resets the table around each test, so units added,
 * renames and listeners never leak from one test into the next.
 */
#include "i18n/Units.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "i18n/NumberText.h"
#include "i18n/ProgramLanguage.h"
#include "platform/SettingsKey.h"
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"

using testsupport::Ansi;

namespace {

// Each test starts with the program's unit table and leaves it so.
class UnitsTest : public ::testing::Test {
 protected:
  void SetUp() override { CTUnitData::ResetUnits(); }
  void TearDown() override {
    CTUnitData::ResetUnits();
    // FormatValue reads the user's decimal separator, which some tests set to ','; putting '.'
    // back keeps later tests from depending on the order they run in.
    SetUserDecimalSeparator('.');
  }
};

// One expected unit of the table. The name is written here in UTF-8 and converted with Ansi before
// it is compared, because the table holds names in the program's code page.
struct UnitRow {
  U_RepUnit dimension;
  int unit;
  const char* name;  // UTF-8
  // The conversions below fit base = (value - offset) * factor: 68 °F gives (68 - 32) * 5/9 = 20
  // °C.
  double factor;
  double offset;
  int decimals;
};

TEST_F(UnitsTest, TableHoldsTheProgramsUnits) {
  // One count per dimension, in the order of U_RepUnit, so each entry lines up with the dimension
  // of the same index.
  const int counts[kUnitDimensionCount] = {1, 3, 1, 2, 3, 2, 2, 1, 1, 2, 2, 1,
                                           2, 3, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1};
  for (int d = 0; d < kUnitDimensionCount; ++d)
    EXPECT_EQ(CTUnitData::UnitCount(static_cast<U_RepUnit>(d)), counts[d]) << "dimension " << d;

  // Only some units of each dimension are checked; UnitCount above already pins how many there
  // are.
  const UnitRow rows[] = {
      {U_None, 0, "Нет...", 1, 0, 1},
      {U_Airflow, 0, "л/с", 1, 0, 1},
      {U_Airflow, 1, "м3/ч", 1 / 3.6, 0, 0},
      {U_Airflow, 2, "м3/с", 1000, 0, 1},
      {U_Current, 0, "А", 1, 0, 1},  // the Cyrillic letter
      {U_Density, 0, "кг/л", 1, 0, 3},
      {U_Density, 1, "кг/м3", 0.001, 0, 3},
      {U_Energy, 0, "кДж", 1, 0, 1},
      {U_Energy, 1, "кВт·ч", 3600, 0, 1},
      {U_Energy, 2, "ккал", 4.1868, 0, 0},
      {U_Enthalpy, 0, "кДж/кг", 1, 0, 1},
      {U_Enthalpy, 1, "ккал/кг", 4.1868, 0, 1},
      {U_HeatTransfer, 1, "ккал/(ч·м2)", 4.1868 / 3.6, 0, 1},
      {U_Length, 0, "м", 1, 0, 3},
      {U_MediumLength, 0, "см", 1, 0, 1},
      {U_ShortLength, 0, "мм", 1, 0, 0},
      {U_ShortLength, 1, "дюйм", 25.4, 0, 1},
      {U_Mass, 1, "фунт", 0.45359237, 0, 3},
      {U_ShortMass, 0, "г", 1, 0, 0},
      {U_Power, 0, "кВт", 1, 0, 1},
      {U_Power, 1, "ккал/ч", 4.1868 / 3600, 0, 0},
      {U_Pressure, 1, "мБар", 100, 0, 3},
      {U_Pressure, 2, "мм вод. ст.", 9.80665, 0, 3},
      {U_RotationalSpeed, 0, "Число оборотов в мин.", 1, 0, 0},
      {U_Sound, 0, "дБ(А)", 1, 0, 0},
      {U_Speed, 0, "м/с", 1, 0, 0},
      {U_Speed, 1, "км/ч", 1 / 3.6, 0, 3},
      {U_Surface, 0, "м2", 1, 0, 3},
      {U_Temperature, 0, "°C", 1, 0, 1},
      {U_Temperature, 1, "°F", 5.0 / 9.0, 32, 1},
      {U_Tension, 0, "В", 1, 0, 0},
      {U_Volume, 0, "м3", 1, 0, 3},
      {U_Appl3, 0, "", 1, 0, 1},
  };
  for (const UnitRow& row : rows) {
    // Units() is read directly, without the fallback to the base unit that UnitName and Decimals
    // apply to an index out of range.
    const CTDimData& unit = CTUnitData::Dimension(row.dimension).Units().at(row.unit);
    const std::string where = std::to_string(row.dimension) + "/" + std::to_string(row.unit);
    EXPECT_EQ(unit.Name(), Ansi(row.name)) << where;
    // The stored factor and offset are cast to double, so EXPECT_DOUBLE_EQ allows only a few ULPs
    // of double around the expected value.
    EXPECT_DOUBLE_EQ(static_cast<double>(unit.factor), row.factor) << where;
    EXPECT_DOUBLE_EQ(static_cast<double>(unit.offset), row.offset) << where;
    EXPECT_EQ(unit.decimals, row.decimals) << where;
  }
  // The literal is split in two because "\xB0C" would be read as one longer hex escape.
  EXPECT_EQ(CTUnitData::UnitName(U_Temperature, 0),
            "\xB0"
            "C");  // stored as CP1251
  EXPECT_EQ(CTUnitData::Dimension(U_None).Caption(), Ansi("Нет..."));
  EXPECT_EQ(CTUnitData::Dimension(U_Power).Caption(), Ansi("Потребл. мощность"));
  EXPECT_EQ(CTUnitData::Dimension(U_Volume).Caption(), Ansi("Обьем"));
  // This caption is plain ASCII and stays the same under English, as
  // UnitNamesFollowTheProgramLanguage checks.
  EXPECT_EQ(CTUnitData::Dimension(U_Appl2).Caption(), "Appl2");
}

struct ConvertCase {
  U_RepUnit dimension;
  int from;
  int to;
  double value;
  double expected;
};

TEST_F(UnitsTest, ConvertGoesThroughTheBaseUnit) {
  // Each case goes from unit to base and from base to unit: 3600 m3/h gives 3600 * (1/3.6) = 1000
  // in the base unit, then 1000 / 1000 = 1 m3/s; 1 mBar gives a base of 100, then 100 / 9.80665 in
  // the third pressure unit.
  const ConvertCase cases[] = {
      {U_Temperature, 0, 1, 20, 68},
      {U_Temperature, 1, 0, 68, 20},
      {U_Temperature, 1, 1, 68, 68},
      {U_Airflow, 1, 2, 3600, 1},
      {U_Airflow, 2, 1, 1, 3600},
      {U_Airflow, 0, 1, 1, 3.6},
      {U_Pressure, 1, 2, 1, 100 / 9.80665},
      // A unit out of range counts as the base unit.
      {U_Temperature, 7, 0, 68, 68},
      {U_Temperature, 0, 7, 20, 20},
      {U_Temperature, 7, 1, 20, 68},
      {U_Temperature, -1, 1, 20, 68},
      // A dimension out of range has only its base unit.
      {static_cast<U_RepUnit>(kUnitDimensionCount), 0, 1, 5, 5},
  };
  for (const ConvertCase& c : cases) {
    EXPECT_DOUBLE_EQ(CTUnitData::Convert(c.dimension, c.from, c.to, c.value), c.expected)
        << c.dimension << ": " << c.from << " -> " << c.to;
  }
}

TEST_F(UnitsTest, OutOfRangeUnitsReadAsTheBaseUnitAndAreNotChanged) {
  // Speed has two units, so index 2 is one past the last; it and -1 both fall back to unit 0.
  EXPECT_EQ(CTUnitData::UnitName(U_Speed, 2), Ansi("м/с"));
  EXPECT_EQ(CTUnitData::UnitName(U_Speed, -1), Ansi("м/с"));
  EXPECT_EQ(CTUnitData::Decimals(U_Speed, 5), 0);
  // Each setter given index 2 must be ignored: the list does not grow and the current unit stays
  // 0.
  CTUnitData::SetUnitName(U_Speed, 2, "x");
  CTUnitData::SetDecimals(U_Speed, 2, 7);
  CTUnitData::SetCurrentUnit(U_Speed, 2);
  EXPECT_EQ(CTUnitData::UnitCount(U_Speed), 2);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Speed), 0);

  CTUnitData::SetUnitName(U_Speed, 1, "km/h");
  CTUnitData::SetDecimals(U_Speed, 1, 1);
  CTUnitData::SetCurrentUnit(U_Speed, 1);
  // CurrentUnitName follows the rename of the current unit, while BaseUnitName keeps reading unit
  // 0.
  EXPECT_EQ(CTUnitData::CurrentUnitName(U_Speed), "km/h");
  EXPECT_EQ(CTUnitData::BaseUnitName(U_Speed), Ansi("м/с"));
  EXPECT_EQ(CTUnitData::Decimals(U_Speed, 1), 1);

  // UnitChoice gives the dimension's caption, one item per unit in index order, and the current
  // unit as the selected item.
  const LTUnitChoice choice = CTUnitData::UnitChoice(U_Speed);
  EXPECT_EQ(choice.caption, Ansi("Скорость"));
  EXPECT_EQ(choice.items, (std::vector<std::string>{Ansi("м/с"), "km/h"}));
  EXPECT_EQ(choice.selected, 1);
}

TEST_F(UnitsTest, AddUnitAppendsAUnitWithAUsableFactor) {
  // The arguments after the name are offset, factor and decimals; the return value is the new
  // index, 1 because length had one unit. 10 ft then converts to 10 * 0.3048 = 3.048 m.
  EXPECT_EQ(CTUnitData::AddUnit(U_Length, Ansi("фут"), 0, 0.3048L, 1), 1);
  EXPECT_DOUBLE_EQ(CTUnitData::Convert(U_Length, 1, 0, 10), 3.048);
  EXPECT_EQ(CTUnitData::UnitName(U_Length, 1), Ansi("фут"));
  EXPECT_EQ(CTUnitData::Decimals(U_Length, 1), 1);

  // A factor of 0 and a dimension out of range are both refused with -1, and neither adds a unit:
  // length keeps two.
  EXPECT_EQ(CTUnitData::AddUnit(U_Length, "zero", 0, 0, 1), -1);
  EXPECT_EQ(CTUnitData::AddUnit(static_cast<U_RepUnit>(-1), "x", 0, 1, 1), -1);
  EXPECT_EQ(CTUnitData::UnitCount(U_Length), 2);
}

TEST_F(UnitsTest, ValuesShowTheSymbolAndTheChoiceOfUnitsTheLongName) {
  const int btu = CTUnitData::AddUnit(U_Power, Ansi("БТЕ/ч"), 0, 0.000293071L, 0,
                                      Ansi("Британская единица теплоты в час"));
  // Power had two units, so the added one gets index 2.
  ASSERT_EQ(btu, 2);
  CTUnitData::SetCurrentUnit(U_Power, btu);
  EXPECT_EQ(CTUnitData::CurrentUnitName(U_Power), Ansi("БТЕ/ч"));
  EXPECT_EQ(CTUnitData::UnitLongName(U_Power, btu), Ansi("Британская единица теплоты в час"));
  // A unit without a long name is offered by its symbol.
  EXPECT_EQ(CTUnitData::UnitLongName(U_Power, 0), Ansi("кВт"));
  // The choice shows the long name where one was given and the symbol otherwise.
  EXPECT_EQ(CTUnitData::UnitChoice(U_Power).items,
            (std::vector<std::string>{Ansi("кВт"), Ansi("ккал/ч"),
                                      Ansi("Британская единица теплоты в час")}));
}

// Every unit text of the table survives the program's code page: nothing turned into "?".
TEST_F(UnitsTest, UnitTextsHoldOnlyCharactersOfTheCodePage) {
  for (int d = 0; d < kUnitDimensionCount; ++d) {
    const CTUnitData& dimension = CTUnitData::Dimension(static_cast<U_RepUnit>(d));
    // Captions are checked as well as unit names and long names.
    EXPECT_EQ(dimension.Caption().find('?'), std::string::npos) << d;
    for (const CTDimData& unit : dimension.Units()) {
      EXPECT_EQ(unit.Name().find('?'), std::string::npos) << d << " " << unit.Name();
      EXPECT_EQ(unit.LongName().find('?'), std::string::npos) << d << " " << unit.Name();
    }
  }
}

struct LanguageNameCase {
  U_RepUnit dimension;
  int unit;
  const char* russian;
  const char* english;
};

// The program's unit names and dimension captions follow the program language as they are asked
// for, also after the table was built; a unit named by the caller keeps its name in both.
TEST_F(UnitsTest, UnitNamesFollowTheProgramLanguage) {
  const LanguageNameCase cases[] = {
      {U_Airflow, 1, "м3/ч", "m3/h"},   {U_Length, 0, "м", "m"},
      {U_ShortLength, 1, "дюйм", "in"}, {U_Power, 0, "кВт", "kW"},
      {U_Mass, 0, "кг", "kg"},          {U_Pressure, 2, "мм вод. ст.", "mm H2O"},
      {U_Temperature, 0, "°C", "°C"},
  };
  // A unit added with its own name and long name has no translation, so English must leave both as
  // given.
  const int added = CTUnitData::AddUnit(U_Length, "ell", 0, 1.143L, 1, "Flemish ell");
  for (const LanguageNameCase& c : cases) {
    EXPECT_EQ(CTUnitData::UnitName(c.dimension, c.unit), Ansi(c.russian));
    // The scoped language holds only until the end of this loop body, so the next case's Russian
    // check runs under the default language again.
    const CTScopedProgramLanguage english(kLanguageEnglish);
    EXPECT_EQ(CTUnitData::UnitName(c.dimension, c.unit), Ansi(c.english));
  }
  // The current unit is set before the switch, to check that CurrentUnitName also takes the
  // language at the time of the call.
  CTUnitData::SetCurrentUnit(U_Airflow, 1);
  {
    const CTScopedProgramLanguage english(kLanguageEnglish);
    EXPECT_EQ(CTUnitData::CurrentUnitName(U_Airflow), "m3/h");
    EXPECT_EQ(CTUnitData::Dimension(U_Airflow).Caption(), "Air flow");
    EXPECT_EQ(CTUnitData::UnitChoice(U_Power).caption, "Power");
    EXPECT_EQ(CTUnitData::Dimension(U_Appl2).Caption(), "Appl2");
    EXPECT_EQ(CTUnitData::UnitName(U_Length, added), "ell");
    EXPECT_EQ(CTUnitData::UnitLongName(U_Length, added), "Flemish ell");
  }
  EXPECT_EQ(CTUnitData::UnitName(U_Length, added), "ell");
  EXPECT_EQ(CTUnitData::Dimension(U_Airflow).Caption(), Ansi("Поток воздуха"));
}

struct FormatValueCase {
  U_RepUnit dimension;
  int unit;
  int width;
  double value;  // in the base unit
  const char* expected;
};

TEST_F(UnitsTest, FormatValueShowsTheDisplayUnitWithItsDecimals) {
  SetUserDecimalSeparator(',');
  // Values are in the base unit and shown in the unit just set: 20 °C shows as 68,0 °F padded to
  // width 8; -5.25 rounds to -5,3; "21,5" is longer than width 3 and is not cut; 1000 shows as
  // 3600 m3/h; 100 shows as 100 / 9.80665 with three decimals; 12.5 mm with no decimals shows as
  // 13.
  const FormatValueCase cases[] = {
      {U_Temperature, 1, 8, 20, "    68,0"}, {U_Temperature, 0, 0, -5.25, "-5,3"},
      {U_Temperature, 0, 3, 21.5, "21,5"},   {U_Airflow, 1, 6, 1000, "  3600"},
      {U_Pressure, 2, 0, 100, "10,197"},     {U_ShortLength, 0, 4, 12.5, "  13"},
  };
  for (const FormatValueCase& c : cases) {
    CTUnitData::SetCurrentUnit(c.dimension, c.unit);
    EXPECT_EQ(CTUnitData::FormatValue(c.dimension, c.width, c.value), c.expected)
        << c.dimension << "/" << c.unit << " " << c.value;
  }
  // A negative count switches to exponent form; with -2, 68 shows as 6,8E+01, two significant
  // digits.
  CTUnitData::SetDecimals(U_Temperature, 1, -2);
  CTUnitData::SetCurrentUnit(U_Temperature, 1);
  EXPECT_EQ(CTUnitData::FormatValue(U_Temperature, 0, 20), "6,8E+01");
}

TEST_F(UnitsTest, StoredAirFlowsInCubicMetresPerHourShowInEveryUnit) {
  SetUserDecimalSeparator('.');
  const double stored = 1260.0;  // m³/h, as a fan flow is stored
  CTUnitData::SetCurrentUnit(U_Airflow, 0);
  // The stored 1260 m³/h becomes 1260 / 3.6 = 350 in the base unit, shown with unit 0's one
  // decimal; unit 1 shows it back as 1260 with no decimals.
  EXPECT_EQ(CTUnitData::FormatValue(U_Airflow, 0, AirflowBaseFromStored(stored)), "350.0");
  CTUnitData::SetCurrentUnit(U_Airflow, 1);
  EXPECT_EQ(CTUnitData::FormatValue(U_Airflow, 0, AirflowBaseFromStored(stored)), "1260");
  EXPECT_DOUBLE_EQ(AirflowStoredFromBase(AirflowBaseFromStored(stored)), stored);
}

TEST_F(UnitsTest, TypedTextIsReadWithTheUsersSeparator) {
  // As expected here, the space reads as 0 and ',' as the separator, so "1 5,5" gives 105.5.
  EXPECT_DOUBLE_EQ(CTUnitData::ParseValue("1 5,5"), 105.5);
  // The second '.' and the second 'e' each come out as '0', and 'e' is written as 'E', giving
  // "1.203E40".
  EXPECT_EQ(CTUnitData::FilterTyping("1.2.3e4e"), "1.203E40");
}

// One recorded listener call, tagged with the id of the recorder that received it.
struct Notice {
  int listener;
  int oldUnit;
  std::string oldName;
  std::string newName;
  int newUnit;
};

// EXPECT_EQ on two vectors of Notice needs this comparison.
bool operator==(const Notice& a, const Notice& b) {
  return a.listener == b.listener && a.oldUnit == b.oldUnit && a.oldName == b.oldName &&
         a.newName == b.newName && a.newUnit == b.newUnit;
}

TEST_F(UnitsTest, ListenersOfTheDimensionAreToldOfEachChange) {
  std::vector<Notice> notices;
  int first = 1;
  int second = 2;
  int other = 3;
  // The addresses of first, second and other serve only as listener keys; the id passed here tags
  // each notice with the listener that received it.
  auto recorder = [&notices](int id) {
    return [&notices, id](int oldUnit, const std::string& oldName, const std::string& newName,
                          int newUnit) {
      notices.push_back({id, oldUnit, oldName, newName, newUnit});
    };
  };
  EXPECT_TRUE(CTUnitData::AddListener(U_Temperature, &first, recorder(first)));
  EXPECT_FALSE(CTUnitData::AddListener(U_Temperature, &first, recorder(99)));  // no duplicate
  EXPECT_TRUE(CTUnitData::AddListener(U_Temperature, &second, recorder(second)));
  EXPECT_TRUE(CTUnitData::AddListener(U_Pressure, &other, recorder(other)));
  // An empty TUnitListener is refused even under a key not yet used for that dimension.
  EXPECT_FALSE(CTUnitData::AddListener(U_Pressure, &first, TUnitListener()));

  // The change to 1 reaches both temperature listeners in the order they were added; the change
  // back reaches only the second, since the first is removed by then.
  CTUnitData::SetCurrentUnit(U_Temperature, 1);
  CTUnitData::SetCurrentUnit(U_Temperature, 5);  // out of range: nothing happens
  CTUnitData::RemoveListener(U_Temperature, &first);
  CTUnitData::SetCurrentUnit(U_Temperature, 0);

  const std::string c = Ansi("°C");
  const std::string f = Ansi("°F");
  const std::vector<Notice> expected = {
      {1, 0, c, f, 1},
      {2, 0, c, f, 1},
      {2, 1, f, c, 0},
  };
  EXPECT_EQ(notices, expected);
}

TEST_F(UnitsTest, AListenerMayRemoveListenersWhileBeingTold) {
  int first = 0;
  int second = 0;
  int firstCalls = 0;
  int secondCalls = 0;
  // While the change to unit 1 is being told, this listener removes itself and the second one, so
  // the second is never called and the change back to 0 calls nobody.
  CTUnitData::AddListener(U_Mass, &first, [&](int, const std::string&, const std::string&, int) {
    ++firstCalls;
    CTUnitData::RemoveListener(U_Mass, &first);
    CTUnitData::RemoveListener(U_Mass, &second);  // gone before its turn
  });
  CTUnitData::AddListener(U_Mass, &second,
                          [&](int, const std::string&, const std::string&, int) { ++secondCalls; });
  CTUnitData::SetCurrentUnit(U_Mass, 1);
  CTUnitData::SetCurrentUnit(U_Mass, 0);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 0);
}

TEST_F(UnitsTest, ResetRestoresTheProgramsTable) {
  int listener = 0;
  int calls = 0;
  CTUnitData::AddListener(U_Energy, &listener,
                          [&](int, const std::string&, const std::string&, int) { ++calls; });
  CTUnitData::AddUnit(U_Energy, "MJ", 0, 1000, 2);
  CTUnitData::SetUnitName(U_Energy, 0, "kJ");
  CTUnitData::SetDecimals(U_Energy, 0, 4);
  // The added unit is index 3. This change is the only call the listener gets; the one after the
  // reset must not reach it.
  CTUnitData::SetCurrentUnit(U_Energy, 3);
  CTUnitData::ResetUnits();
  EXPECT_EQ(CTUnitData::UnitCount(U_Energy), 3);
  EXPECT_EQ(CTUnitData::BaseUnitName(U_Energy), Ansi("кДж"));
  EXPECT_EQ(CTUnitData::Decimals(U_Energy, 0), 1);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Energy), 0);
  CTUnitData::SetCurrentUnit(U_Energy, 1);
  EXPECT_EQ(calls, 1);  // the listener went with the old table
}

// Settings go to a store on two files in a temporary directory; Key opens the test's key under the
// current user, creating it if needed.
class UnitsSettingsTest : public UnitsTest {
 protected:
  CTSettingsKey Key() {
    auto key = CTSettingsKey::Open(store_, CTSettingsHive::CurrentUser, "Software\\Test\\Units",
                                   CTSettingsKey::Access::Create);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(key.has_value());
    return *key;
  }

  testsupport::TempDir dir_;
  CTSettingsStore store_{dir_.File("user.txt"), dir_.File("machine.txt")};
};

TEST_F(UnitsSettingsTest, SavedUnitsLoadBack) {
  CTUnitData::SetCurrentUnit(U_Airflow, 2);
  CTUnitData::SetCurrentUnit(U_Pressure, 1);
  CTUnitData::SetCurrentUnit(U_Temperature, 1);
  CTSettingsKey key = Key();
  ASSERT_TRUE(CTUnitData::SaveCurrentUnits(key));

  // The value name is "Units" followed by the dimension's index; dimension 0 is not saved, so
  // there is one value for each of the other 23 dimensions, including those left at unit 0.
  EXPECT_FALSE(key.ValueExists("Units0"));
  EXPECT_EQ(key.ReadInteger("Units1"), 2);
  EXPECT_EQ(key.ReadInteger("Units23"), 0);
  EXPECT_EQ(key.ValueNames().size(), 23u);

  CTUnitData::ResetUnits();
  // A second store on the same files reads back what the save wrote to them.
  CTSettingsStore reopened(dir_.File("user.txt"), dir_.File("machine.txt"));
  auto readKey = CTSettingsKey::Open(reopened, CTSettingsHive::CurrentUser, "Software\\Test\\Units",
                                     CTSettingsKey::Access::Read);
  ASSERT_TRUE(readKey);
  CTUnitData::LoadCurrentUnits(*readKey);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Airflow), 2);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Pressure), 1);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Temperature), 1);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Energy), 0);
}

TEST_F(UnitsSettingsTest, LoadKeepsADimensionWhoseStoredUnitIsOutOfRange) {
  for (U_RepUnit dimension : {U_Airflow, U_Energy, U_Pressure, U_Mass, U_Speed})
    CTUnitData::SetCurrentUnit(dimension, 1);
  CTSettingsKey key = Key();
  key.WriteInteger("Units13", 5);  // pressure has three units
  key.WriteInteger("Units4", -1);
  key.WriteString("Units10", "1");  // unreadable: counts as 0
  key.WriteInteger("Units16", 1);
  // Units1 is missing: counts as 0.
  CTUnitData::LoadCurrentUnits(key);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Pressure), 1);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Energy), 1);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Mass), 0);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Speed), 1);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Airflow), 0);
}

}  // namespace
