// The preferences dialog's logic over the program's units: the discharge-temperature checks and
// their bounds in the display unit, confirming units and options into saved preferences, the
// data region without COP/EER, and the explanation topics with the indoor list's columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "design/ProgramEnvironment.h"
#include "design/model/TabReadiness.h"
#include "forms/ExplainTopics.h"
#include "forms/IndoorTab.h"
#include "forms/PreferencesDialog.h"
#include "i18n/HeadlessMessageUi.h"
#include "i18n/ProgramLanguage.h"
#include "i18n/Units.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Ansi;
using TReport = CTPreferencesDialog::Report;

// The core started on settings of the test's own, so that the units are the program's.
class PreferencesDialog : public ::testing::Test {
 protected:
  // StartUp with no arguments has to reach the running state before any dialog is built. Clearing
  // the shown-message log here means each test checks only the messages that it causes itself.
  void SetUp() override {
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    programtest::Ui().ClearShown();
  }
  // The display units are process-wide: back to the base units for the tests after.
  void TearDown() override {
    // The loop covers every dimension after U_None up to, but not including, kUnitDimensionCount.
    // Each is reset to unit index 0, because tests below switch temperature and mass to index 1.
    // Without this reset, a later test that expects °C bounds would get °F text.
    for (int dimension = U_None + 1; dimension < kUnitDimensionCount; ++dimension)
      CTUnitData::SetCurrentUnit(static_cast<U_RepUnit>(dimension), 0);
  }

  // Linear search over the dialog's unit groups by dimension. A miss is a non-fatal failure that
  // returns 0, so the caller still indexes the first group and the test goes on to report its own
  // mismatches.
  std::size_t Group(U_RepUnit dimension, const CTPreferencesDialog& dialog) {
    for (std::size_t i = 0; i < dialog.UnitGroups().size(); ++i) {
      if (dialog.UnitGroups()[i].dimension == dimension) return i;
    }
    ADD_FAILURE() << "no group for dimension " << dimension;
    return 0;
  }

  // Members are built in declaration order: the settings store needs the temp dir's files, and the
  // scoped objects need their targets. They are destroyed in reverse order, so the core goes
  // before the scopes that it started on.
  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTPreferences preferences;
  CTScopedPreferences scoped{preferences};
  CTQRNSolvoMainImpl core;
};

// The valid ranges in °C are suction 0 to 24 and outside -20 to 30, both ends included. For
// example, 24 is accepted and 24.1 is refused. With the discharge report unticked, even 99/99
// passes, because nothing is checked.
TEST_F(PreferencesDialog, DischargeTemperaturesAreCheckedInclusivelyOnlyWhileTicked) {
  struct Case {
    bool discharge;
    double suction;
    double outside;
    CTPreferencesDialog::Field refused;
    const char* placeholder;  // UTF-8
  };
  using F = CTPreferencesDialog::Field;
  // Each row is: discharge ticked, suction, outside, the field expected to be refused (kNone for
  // acceptance), and the bound text that should appear in the error.
  const Case cases[] = {
      {true, 24, 30, F::kNone, ""},
      {true, 0, -20, F::kNone, ""},
      {true, 24.1, 0, F::kSuctionTemp, "Т. на всасывании > 24.0°C"},
      {true, -0.5, 0, F::kSuctionTemp, "Т. на всасывании < 0.0°C"},
      {true, 18, -20.1, F::kOutsideTemp, "Т. наружного воздуха < -20.0°C"},
      {true, 18, 31, F::kOutsideTemp, "Т. наружного воздуха > 30.0°C"},
      {false, 99, 99, F::kNone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.suction << " / " << c.outside);
    programtest::Ui().ClearShown();
    // A fresh dialog per case, since a refused Accept leaves the dialog open with focus moved and
    // its staged values in place.
    CTPreferencesDialog dialog(preferences, settings, 0);
    dialog.SetReportChecked(TReport::kDischarge, c.discharge);
    EXPECT_EQ(dialog.DischargePanelVisible(), c.discharge);
    dialog.SetSuctionTemp(c.suction);
    dialog.SetOutsideTemp(c.outside);
    // Accept succeeds only when no field is refused. A refusal focuses that field and keeps the
    // dialog open, and an acceptance closes it.
    const bool accepted = dialog.Accept();
    EXPECT_EQ(accepted, c.refused == F::kNone);
    EXPECT_EQ(dialog.FocusedField(), c.refused);
    EXPECT_EQ(dialog.Closed(), accepted);
    const auto& shown = programtest::Ui().Shown();
    if (c.refused == F::kNone) {
      EXPECT_TRUE(shown.empty());
      // Without the option the stored temperatures stay.
      EXPECT_EQ(preferences.reportSuctionTemp, c.discharge ? c.suction : 18);
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].kind, TShownKind::Error);
      // The single error message wraps the first refused bound, written as caption, comparison and
      // limit with its unit, inside a fixed prefix and closing quote.
      EXPECT_EQ(shown[0].text, Ansi("Уровень проверки ошибки: '") + Ansi(c.placeholder) + "'.");
    }
    // Back to defaults for the next case. The unticked case relies on the default suction
    // temperature being 18.
    preferences = CTPreferences();
  }
}

// Temperature unit index 1 is °F. The entered values are still compared in °C, and only the
// message converts the bound: 24 °C × 9/5 + 32 = 75.2 °F, and -20 °C gives -4.0 °F.
TEST_F(PreferencesDialog, BoundsAreWrittenInTheTemperatureDisplayUnit) {
  CTUnitData::SetCurrentUnit(U_Temperature, 1);
  CTPreferencesDialog dialog(preferences, settings, 0);
  dialog.SetSuctionTemp(24.1);
  EXPECT_FALSE(dialog.Accept());
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
  EXPECT_EQ(programtest::Ui().Shown()[0].text,
            Ansi("Уровень проверки ошибки: 'Т. на всасывании > 75.2°F'."));
  programtest::Ui().ClearShown();
  // Suction is brought back into range, so only the outside temperature of -25 is refused this
  // time.
  dialog.SetSuctionTemp(18);
  dialog.SetOutsideTemp(-25);
  EXPECT_FALSE(dialog.Accept());
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
  EXPECT_EQ(programtest::Ui().Shown()[0].text,
            Ansi("Уровень проверки ошибки: 'Т. наружного воздуха < -4.0°F'."));
  EXPECT_FALSE(dialog.Closed());
}

TEST_F(PreferencesDialog, ConfirmationSetsTheUnitsAndSavesEverything) {
  // The two extra strings end up in the captions of diagram rows 8 and 5, as the checks below
  // show.
  CTPreferencesDialog dialog(preferences, settings, 0, "Q1Q2", "F1F2");
  // Seven groups, the same seven dimensions that the region-two test walks through.
  ASSERT_EQ(dialog.UnitGroups().size(), 7u);
  const auto& temperature = dialog.UnitGroups()[Group(U_Temperature, dialog)];
  EXPECT_EQ(temperature.units, (std::vector<std::string>{Ansi("°C"), Ansi("°F")}));
  EXPECT_EQ(temperature.selected, 0);
  // The pipe diameters offer millimetres and inches under a caption of their own.
  const auto& diameter = dialog.UnitGroups()[Group(U_Appl1, dialog)];
  EXPECT_EQ(diameter.units, (std::vector<std::string>{Ansi("мм"), Ansi("дюйм")}));
  EXPECT_EQ(diameter.caption, Ansi("Диаметр трубы"));
  EXPECT_EQ(dialog.DiagramRows()[5].caption, Ansi("Линия управления - F1F2"));
  EXPECT_EQ(dialog.DiagramRows()[8].caption, Ansi("Линия между модулями - Q1Q2"));
  // Row 0 has no line style (-1), which is why SetLineStyle on it is ignored further down.
  EXPECT_EQ(dialog.DiagramRows()[0].lineStyle, -1);
  EXPECT_EQ(dialog.DiagramRows()[7].lineStyle, 3);  // the wireless remote controller: dotted

  // -1 marks that the listener never fired. The listener is keyed by this test object and removed
  // after Accept, so it can only have heard the confirmed change.
  int heard = -1;
  CTUnitData::AddListener(
      U_Temperature, this,
      [&](int, const std::string&, const std::string&, int unit) { heard = unit; });
  dialog.ChooseUnit(Group(U_Temperature, dialog), 1);
  dialog.ChooseUnit(Group(U_Mass, dialog), 1);
  dialog.ChooseUnit(Group(U_Mass, dialog), 7);  // out of range: ignored
  dialog.SetConditionType(1);
  dialog.SetConditionType(3);  // not a mode: ignored
  dialog.SetPrefix(CTPreferencesDialog::Prefix::kIndoor, Ansi("Вн "));
  dialog.SetReportChecked(TReport::kWiring, false);
  dialog.SetReportChecked(TReport::kCopEer, true);
  // Row 2 with style 4 is saved as a dashed pen of width 0 in piping2Pen, and row 3's colour goes
  // to piping3Colour.
  dialog.SetLineStyle(2, 4);
  dialog.SetLineStyle(0, 4);  // an element without lines keeps none
  dialog.SetColour(3, 0x123456);
  EXPECT_EQ(dialog.CsvEncoding(), 0);
  EXPECT_EQ(dialog.CsvNumbers(), 0);
  dialog.SetCsvEncoding(1);
  dialog.SetCsvNumbers(1);
  dialog.SetCsvEncoding(2);  // not an encoding: ignored
  // Both -1 here and 2 above are out of range and leave the earlier choice of 1 in place. Number
  // format 1 is saved as no decimal comma.
  dialog.SetCsvNumbers(-1);
  EXPECT_EQ(dialog.CsvEncoding(), 1);
  EXPECT_EQ(dialog.CsvNumbers(), 1);
  // Nothing changes before the confirmation.
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Temperature), 0);
  EXPECT_EQ(preferences.indoorConditionType, 0);

  // Only on confirmation are the units applied, their listeners notified and the preferences
  // written to the settings.
  ASSERT_TRUE(dialog.Accept());
  EXPECT_TRUE(dialog.Saved());
  CTUnitData::RemoveListener(U_Temperature, this);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Mass), 1);
  EXPECT_EQ(preferences.indoorConditionType, 1);
  EXPECT_EQ(preferences.indoorPrefix, Ansi("Вн "));
  EXPECT_FALSE(preferences.reportWiring);
  EXPECT_TRUE(preferences.reportCopEer);
  EXPECT_EQ(preferences.piping2Pen, (LTPen{0, LTPen::kDashed}));
  EXPECT_EQ(preferences.piping3Colour, 0x123456u);
  // Unchanged pens keep their exact widths.
  EXPECT_EQ(preferences.piping3Pen, (LTPen{1, LTPen::kSolid}));
  EXPECT_EQ(preferences.csvEncoding, 1);
  EXPECT_FALSE(preferences.csvDecimalComma);

  // What was saved comes back, units included.
  CTUnitData::SetCurrentUnit(U_Temperature, 0);
  CTUnitData::SetCurrentUnit(U_Mass, 0);
  CTPreferences loaded;
  loaded.Load(settings, 0);
  EXPECT_EQ(loaded.indoorConditionType, 1);
  EXPECT_EQ(loaded.indoorPrefix, preferences.indoorPrefix);
  EXPECT_FALSE(loaded.reportWiring);
  EXPECT_EQ(loaded.piping2Pen, preferences.piping2Pen);
  EXPECT_EQ(loaded.piping3Colour, 0x123456u);
  EXPECT_EQ(loaded.csvEncoding, 1);
  EXPECT_FALSE(loaded.csvDecimalComma);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Temperature), 1);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Mass), 1);
}

// The language is a choice of three that is saved with the rest; confirmed, it becomes the
// program language at once (and is said to have changed only when it did).
TEST_F(PreferencesDialog, TheLanguageChoiceIsSavedAndTakesEffectWhenConfirmed) {
  // The scoped language brings the program language back when the test ends, because Accept below
  // changes it process-wide.
  const CTScopedProgramLanguage restored(kLanguageRussian);
  EXPECT_EQ(CTPreferencesDialog::LanguageCaption(), Ansi("Язык интерфейса"));
  EXPECT_EQ(CTPreferencesDialog::LanguageItems(),
            (std::vector<std::string>{Ansi("Русский"), "English", Ansi("Как в системе")}));
  EXPECT_FALSE(CTPreferencesDialog::LanguageNote().empty());

  preferences.language = TLanguageChoice::kSystem;
  CTPreferencesDialog dialog(preferences, settings, 0);
  // The system choice sits at index 2, following the item order Russian, English, system.
  EXPECT_EQ(dialog.Language(), 2);
  dialog.SetLanguage(1);
  dialog.SetLanguage(3);  // not a choice: ignored
  dialog.SetLanguage(-1);
  EXPECT_EQ(dialog.Language(), 1);
  EXPECT_EQ(preferences.language, TLanguageChoice::kSystem);  // nothing before the confirmation

  EXPECT_EQ(ProgramLanguage(), kLanguageRussian);

  ASSERT_TRUE(dialog.Accept());
  EXPECT_TRUE(dialog.Saved());
  EXPECT_EQ(preferences.language, TLanguageChoice::kEnglish);
  EXPECT_EQ(ProgramLanguage(), kLanguageEnglish);
  // Reported as changed because the program language moved from Russian to English.
  EXPECT_TRUE(dialog.LanguageChanged());
  EXPECT_EQ(CTPreferencesDialog::LanguageCaption(), "Interface language");
  // The language names stay each in its own language, whichever the program speaks.
  EXPECT_EQ(CTPreferencesDialog::LanguageItems(),
            (std::vector<std::string>{Ansi("Русский"), "English", "As the system"}));
  CTPreferences loaded;
  loaded.Load(settings, 0);
  EXPECT_EQ(loaded.language, TLanguageChoice::kEnglish);

  // Confirming the language the program speaks changes nothing.
  CTPreferencesDialog again(preferences, settings, 0);
  ASSERT_TRUE(again.Accept());
  EXPECT_FALSE(again.LanguageChanged());
  EXPECT_EQ(ProgramLanguage(), kLanguageEnglish);
  // Back to Russian.
  CTPreferencesDialog back(preferences, settings, 0);
  // Index 0 is Russian, the first item.
  back.SetLanguage(0);
  ASSERT_TRUE(back.Accept());
  EXPECT_TRUE(back.LanguageChanged());
  EXPECT_EQ(ProgramLanguage(), kLanguageRussian);
}

// A save with COP/EER ticked, with the units key removed afterwards. Loading for region 2 then
// falls back to that region's own units and clears the COP/EER option.
TEST_F(PreferencesDialog, RegionTwoStartsWithItsUnitsAndHasNoCopEer) {
  CTPreferences stored;
  stored.reportCopEer = true;
  ASSERT_TRUE(stored.Save(settings));
  settings.DeleteKey(CTSettingsHive::CurrentUser, CTPreferences::kUnitsKeyPath);
  CTPreferences loaded;
  loaded.Load(settings, 2);
  EXPECT_FALSE(loaded.reportCopEer);
  CTPreferencesDialog dialog(loaded, settings, 2);
  // The unit index each group of region 2 should start with, for example power at 2 and airflow at
  // 4.
  const std::pair<U_RepUnit, int> regionUnits[] = {
      {U_Temperature, 1}, {U_Power, 2}, {U_Airflow, 4}, {U_ShortLength, 1},
      {U_Length, 1},      {U_Mass, 1},  {U_Appl1, 1}};
  for (const auto& [dimension, unit] : regionUnits) {
    EXPECT_EQ(dialog.UnitGroups()[Group(dimension, dialog)].selected, unit) << dimension;
  }
  EXPECT_FALSE(dialog.IsReportVisible(TReport::kCopEer));
  EXPECT_TRUE(dialog.IsReportVisible(TReport::kDiversified));
  // In region 2 the COP/EER box is hidden, and ticking it has no effect, so the confirmed
  // preferences keep it off.
  dialog.SetReportChecked(TReport::kCopEer, true);
  EXPECT_FALSE(dialog.IsReportChecked(TReport::kCopEer));
  ASSERT_TRUE(dialog.Accept());
  EXPECT_FALSE(loaded.reportCopEer);
}

TEST_F(PreferencesDialog, ExplanationTopics) {
  // Topics are looked up by constant and indoor mode. Ids 4 and -1 give an empty result.
  const auto variants = ExplanationTopic(kExplainDiversity, 0);
  ASSERT_TRUE(variants);
  EXPECT_EQ(variants->title, Ansi("Варианты решений"));
  ASSERT_EQ(variants->lines.size(), 3u);
  // The middle line of the three is an empty separator.
  EXPECT_EQ(variants->lines[1], "");
  const auto discharge = ExplanationTopic(kExplainDischarge, 0);
  ASSERT_TRUE(discharge);
  EXPECT_EQ(discharge->title, Ansi("Температура Нагнетания"));
  EXPECT_EQ(discharge->lines.size(), 4u);
  EXPECT_FALSE(ExplanationTopic(4, 0));
  EXPECT_FALSE(ExplanationTopic(-1, 0));

  // One line per column of the list; the room condition names the mode.
  const char* const modes[] = {"(темп. по сух. терм./ RH)",
                               "(темп. по сух. терм./ влажн. термометру)",
                               "(Т. по влажн. терм./ RH)"};
  for (int mode = 0; mode < 3; ++mode) {
    const auto columns = ExplanationTopic(kExplainIndoorList, mode);
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->title, Ansi("Аббревиатуры"));
    ASSERT_EQ(columns->lines.size(), 10u);
    EXPECT_EQ(columns->lines[0], Ansi("Название - Логическое название устройсва"));
    EXPECT_EQ(columns->lines[2],
              Ansi("Т. охлажд. - Условия в помещ. при охлажд. ") + Ansi(modes[mode]));
    EXPECT_EQ(columns->lines[9], Ansi("НС - Факт. мощность обогрева (с учетом разморозки)"));
    EXPECT_EQ(IndoorListColumnExplanation(2, mode),
              Ansi("Условия в помещ. при охлажд. ") + Ansi(modes[mode]));
  }
  // There are 10 columns, 0 through 9, so column 10 gives an empty explanation.
  EXPECT_EQ(IndoorListColumnExplanation(10, 0), "");
  {
    // Switched to English inside the block only. Mode 1 names dry bulb / wet bulb.
    const CTScopedProgramLanguage english(kLanguageEnglish);
    const auto columns = ExplanationTopic(kExplainIndoorList, 1);
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->title, "Abbreviations");
    EXPECT_EQ(columns->lines[0], "Name - Logical name of the unit");
    EXPECT_EQ(columns->lines[2],
              "Cool. T - Room conditions in cooling (dry bulb / wet bulb temperature)");
    EXPECT_EQ(columns->lines[9], "HC - Actual heating capacity (incl. defrost)");
  }
}

TEST_F(PreferencesDialog, TheTabsExplanationsAndWhyATabIsClosed) {
  // The piping tab's explanation window shows the tab's explanation, ending with the note on
  // the pipes marked "*".
  const auto piping = ExplanationTopic(kExplainPiping, 0);
  ASSERT_TRUE(piping);
  // The piping topic's lines are exactly the piping tab's explanation lines.
  EXPECT_EQ(piping->lines, TabExplanationLines(TQsTab::kPiping));
  ASSERT_GT(piping->lines.size(), 1u);
  EXPECT_EQ(piping->lines.back(), Ansi("Трубы обозначенные * на схеме должны присоединяться к "
                                       "устройству с переходной муфтой.  "));
  for (TQsTab tab : {TQsTab::kIndoor, TQsTab::kOutdoor}) {
    EXPECT_FALSE(TabExplanationLines(tab).empty()) << static_cast<int>(tab);
  }
  // The wiring tab has no explanation lines, unlike indoor, outdoor and piping.
  EXPECT_TRUE(TabExplanationLines(TQsTab::kWiring).empty());
  // The indoor tab is always open; every other tab says what it waits for.
  EXPECT_EQ(TabRefusalText(TQsTab::kIndoor), "");
  for (TQsTab tab :
       {TQsTab::kOutdoor, TQsTab::kPiping, TQsTab::kWiring, TQsTab::kCentral, TQsTab::kReports}) {
    EXPECT_FALSE(TabRefusalText(tab).empty()) << static_cast<int>(tab);
  }
}

}  // namespace
