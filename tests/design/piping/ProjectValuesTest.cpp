/*
 * Checks how project values are shown and looked up: power, temperature, air flow, mass and length
 * formatted in the current display units and decimal separator, whether a file's format version is
 * accepted by a program version, the image index for each placement kind and its error state, and
 * which ventilation kind is added from the catalogue, the project and an optional chooser. Cases
 * that change units or the separator set them back themselves, and the fixture's TearDown resets
 * both again so one failed case leaves nothing behind for the next test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/IndoorUnits.h"
#include "design/DesignStore.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsCentralControl.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/ValueFormat.h"
#include "design/model/VentilationChoice.h"
#include "design/piping/PlacementNodes.h"
#include "i18n/NumberText.h"
#include "i18n/Units.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Ansi;

class ProjectValues : public ::testing::Test {
 protected:
  // Runs after each ProjectValues test even when an expectation failed, so units chosen through
  // CTUnitData and the comma separator cannot leak into later tests.
  void TearDown() override {
    CTUnitData::ResetUnits();
    SetUserDecimalSeparator('.');
  }
};

TEST_F(ProjectValues, FormattedInTheDisplayUnits) {
  using P = Cls_QsProject;
  struct Case {
    std::string what;
    std::function<std::string()> format;
    std::string expected;  // UTF-8
  };
  // Wraps a formatter so it runs with unit index 1 (or whichever is passed) chosen for one
  // dimension, then chooses index 0 again; every case not built with in therefore sees index 0,
  // e.g. kW, °C, l/s, kg, mm.
  auto in = [](U_RepUnit dimension, int unit, std::function<std::string()> format) {
    return [=] {
      CTUnitData::SetCurrentUnit(dimension, unit);
      const std::string text = format();
      CTUnitData::SetCurrentUnit(dimension, 0);
      return text;
    };
  };
  // Zero power, mass and length format as empty text, while zero temperature, air flow and short
  // length still show a number; a mass rounded to an integer that becomes 0 keeps only the unit
  // when the unit is asked for, e.g. 0.4 gives "кг".
  const std::vector<Case> cases = {
      {"power", [] { return P::FormatPower(false, 2.54); }, "2.5"},
      {"power with unit", [] { return P::FormatPower(true, 2.54); }, "2.5 кВт"},
      {"no power", [] { return P::FormatPower(true, 0); }, ""},
      {"power in kcal/h", in(U_Power, 1, [] { return P::FormatPower(true, 1.163); }),
       "1000 ккал/ч"},
      {"temperature 0", [] { return P::FormatTemperature(true, 0); }, "0.0 °C"},
      {"temperature in F", in(U_Temperature, 1, [] { return P::FormatTemperature(true, 20); }),
       "68.0 °F"},
      // Air flows are given in m³/h and shown in l/s by default.
      {"air flow", [] { return P::FormatAirflow(true, 360); }, "100.0 л/с"},
      {"air flow 0", [] { return P::FormatAirflow(false, 0); }, "0.0"},
      {"air flow in m3/h", in(U_Airflow, 1, [] { return P::FormatAirflow(true, 360); }),
       "360 м3/ч"},
      {"mass", [] { return P::FormatMass(true, false, 12.3456); }, "12.346 кг"},
      {"no mass", [] { return P::FormatMass(true, false, 0); }, ""},
      {"mass as integer", [] { return P::FormatMass(true, true, 12.6); }, "13 кг"},
      {"mass rounding to 0", [] { return P::FormatMass(false, true, 0.4); }, ""},
      {"mass rounding to 0 with unit", [] { return P::FormatMass(true, true, 0.4); }, "кг"},
      {"mass in lbs", in(U_Mass, 1, [] { return P::FormatMass(true, true, 1); }), "2 фунт"},
      {"length", [] { return P::FormatLength(true, 45); }, "45.000 м"},
      {"no length", [] { return P::FormatLength(true, 0); }, ""},
      {"short length 0", [] { return P::FormatShortLength(true, 0); }, "0 мм"},
      {"short length in inches",
       in(U_ShortLength, 1, [] { return P::FormatShortLength(true, 25.4); }), "1.0 дюйм"},
      {"the user's decimal separator",
       [] {
         // Set and put back inside the lambda so the cases after it see '.' again; both
         // FormatPower and FormatGeneralNumber must follow the user's separator.
         SetUserDecimalSeparator(',');
         const std::string text = P::FormatPower(false, 2.5) + " " + FormatGeneralNumber(22.5);
         SetUserDecimalSeparator('.');
         return text;
       },
       "2,5 22,5"},
      {"general numbers", [] { return FormatGeneralNumber(45) + " " + FormatGeneralNumber(0.1); },
       "45 0.1"},
  };
  // Expected texts are written in UTF-8 and passed through Ansi before the comparison, and the
  // case name is streamed so a failure says which value was wrong.
  for (const Case& c : cases) EXPECT_EQ(c.format(), Ansi(c.expected)) << c.what;
}

TEST_F(ProjectValues, FormatVersionAcceptance) {
  struct Case {
    std::string file;
    std::string program;
    bool accepted;
  };
  // Spaces around the file's version are tolerated, but a comma, letters, an empty string, a bare
  // 0 or 1.0 are refused; a 1.3 program also takes 1.1, 1.2 and 2.0, while a 1.1 program refuses
  // 1.3 and an empty program version accepts nothing.
  for (const Case& c : std::vector<Case>{{"1.3", "1.3", true},
                                         {"1.1", "1.3", true},
                                         {"2.0", "1.3", true},
                                         {" 1.2 ", "1.3", true},
                                         {"1.0", "1.3", false},
                                         {"", "1.3", false},
                                         {"abc", "1.3", false},
                                         {"0", "1.3", false},
                                         {"1,3", "1.3", false},
                                         // An older program reads only its own version.
                                         {"1.1", "1.1", true},
                                         {"1.3", "1.1", false},
                                         {"1.3", "", false}}) {
    EXPECT_EQ(Cls_QsProject::IsFormatVersionAccepted(c.file, c.program), c.accepted)
        << "'" << c.file << "' in " << c.program;
  }
  // Called without a program version, a 1.1 file must still be accepted.
  EXPECT_TRUE(Cls_QsProject::IsFormatVersionAccepted("1.1"));
}

// Each placement kind maps to a fixed image index; choosing an indoor unit or DX-coil unit by hand
// moves it to another index, and a catalogue model, which is not a placement, gives -1.
TEST(PlacementImages, IndexesByKindAndChoice) {
  DesignStore d;
  Cls_QsOutPlacement* system = d.AddSystem();
  struct Case {
    std::string what;
    CTDbObject* object;
    int index;
  };
  Cls_QsIndPlacement* automatic = d.project->AddIndoorPlacement();
  Cls_QsIndPlacement* manual = d.project->AddIndoorPlacement();
  manual->SetManualSelect(true);
  Cls_QsAXDPlacement* axd = d.project->AddAXDPlacement();
  Cls_QsAXDPlacement* axdManual = d.project->AddAXDPlacement();
  axdManual->SetManualSelect(true);
  // Built directly on the test's factory rather than added through the project.
  Cls_QsCenCoPlacement controller(0, &d.store.factory);
  const std::vector<Case> cases = {
      {"box", AddBSBoxPlacement(*d.project, *system, *system, nullptr), 0},
      {"indoor unit", automatic, 1},
      {"indoor unit by hand", manual, 4},
      {"controller", &controller, 8},
      {"project", d.project.get(), 10},
      {"header", AddHeaderPlacement(*d.project, *system, *system, nullptr, 2), 11},
      {"unit with DX coil", axd, 12},
      {"unit with DX coil by hand", axdManual, 13},
      {"adapter-connected", d.project->AddAdapterPlacement(), 14},
      {"ventilation unit", d.project->AddAEXPlacement(), 15},
      {"catalogue model", d.Catalogue<Cls_IndoorUnit>("QFC-20"), -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cls_QsProject::GetPlacementImageIndex(*c.object), c.index) << c.what;
  }
  // An outdoor system's image follows its family: 0 gives 5, 1 gives 7 and 2 gives 6.
  for (const auto& [family, index] : std::vector<std::pair<int, int>>{{0, 5}, {1, 7}, {2, 6}}) {
    system->SetFamily(family);
    EXPECT_EQ(Cls_QsProject::GetPlacementImageIndex(*system), index) << family;
  }

  // With no error the state image is -1; the same error 10042 gives image 9 when its third
  // argument is -1 and image 3 when it is 1.
  EXPECT_EQ(Cls_QsProject::GetPlacementStateImage(*system), -1);
  system->SetError(10042, "", -1);
  EXPECT_EQ(Cls_QsProject::GetPlacementStateImage(*system), 9);
  system->SetError(10042, "", 1);
  EXPECT_EQ(Cls_QsProject::GetPlacementStateImage(*system), 3);
}

TEST(VentilationChoice, KindToAdd) {
  using K = TVentilationKind;
  struct Case {
    bool catalogueHasUnits;
    bool projectHasAXD;
    std::optional<std::optional<bool>> answer;  // unset: the chooser must not be asked
    K expected;
  };
  // Without catalogue units AXD is added only when the project has one; with catalogue units and
  // no AXD, AEX is added without asking; only when both exist is the chooser asked, true giving
  // AEX, false AXD and no answer kNone.
  const std::vector<Case> cases = {
      {true, false, std::nullopt, K::kAEX},
      {true, true, std::optional<bool>(true), K::kAEX},
      {true, true, std::optional<bool>(false), K::kAXD},
      {true, true, std::optional<bool>(), K::kNone},
      {false, true, std::nullopt, K::kAXD},
      {false, false, std::nullopt, K::kNone},
  };
  for (const Case& c : cases) {
    bool asked = false;
    // The chooser records that it ran and returns the case's inner answer, or nullopt for cases
    // where it must not be called at all.
    const K kind = ChooseVentilationKind(c.catalogueHasUnits, c.projectHasAXD, [&] {
      asked = true;
      return c.answer.value_or(std::nullopt);
    });
    EXPECT_EQ(kind, c.expected) << c.catalogueHasUnits << c.projectHasAXD;
    EXPECT_EQ(asked, c.answer.has_value()) << c.catalogueHasUnits << c.projectHasAXD;
  }
  // A null chooser, where one would be needed, gives kNone.
  EXPECT_EQ(ChooseVentilationKind(true, true, nullptr), K::kNone);
}

}  // namespace
