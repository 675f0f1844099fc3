// Rooms in designs: what the reader and the builder refuse, and the room refrigerant check of
// built designs on numbers checked by hand, through full and partial recalculations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliProject.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "design/piping/RefrigerantCharge.h"
#include "design/safety/RoomSafety.h"
#include "design/selection/Recalculation.h"
#include "designfile/DesignBuilder.h"
#include "designfile/DesignCatalogue.h"
#include "designfile/DesignReader.h"
#include "designfile/DesignWriter.h"
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"

namespace {

using TRoomJson = nlohmann::ordered_json;

// Two rooms, a cassette in A, a ducted unit supplying A and B and a ventilation unit, on one
// heat-pump system with estimated piping.
TRoomJson RoomBaseDesign() {
  return TRoomJson::parse(R"({
    "project": {"name": "T", "refrigerant": "R410A"},
    "rooms": [
      {"name": "A", "area_m2": 20, "height_m": 3},
      {"name": "B", "area_m2": 30, "height_m": 3}
    ],
    "indoor_units": [
      {"name": "U1", "family": "CF", "cooling": {"total_kW": 3.2}, "room": "A"},
      {"name": "U2", "family": "DM", "cooling": {"total_kW": 7}, "rooms": ["A", "B"]}
    ],
    "ventilation_units": [{"name": "V1", "model": "QVE-500"}],
    "systems": [
      {"name": "S1", "series": "QOH", "piping_length_m": 30, "first_branch_to_indoor_m": 10,
       "connections": ["U1", "U2", "V1"]}
    ]
  })");
}

// Builds a design's text into the session's new project; the problems as "path: message" lines.
std::string RoomBuild(CTCliProject& session, const std::string& text) {
  LTDesign design;
  LTDesignErrors errors = ReadDesign(text, design);
  if (errors.empty()) {
    if (!session.Create()) return "no project";
    errors = BuildDesign(design, CTDesignCatalogue(session.Factory()), session.Project());
  }
  std::string lines;
  for (const LTDesignError& e : errors) lines += e.path + ": " + e.message + "\n";
  return lines;
}

const LTRoomSafetyRow* RoomRow(const LTRoomSafetyReport& report, const std::string& name) {
  for (const LTRoomSafetyRow& row : report.rows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

Cls_QsOutPlacement* RoomSystem(Cls_QsProject& project, const std::string& name) {
  for (Cls_QsDevicePlacement* top : project.GetTopLevelPlacements()) {
    auto* system = dynamic_cast<Cls_QsOutPlacement*>(top);
    if (system && system->Name() == name) return system;
  }
  return nullptr;
}

Cls_QsIndPlacement* RoomUnit(Cls_QsProject& project, const std::string& name) {
  for (Cls_QsIndPlacement* unit : project.GetIndoorPlacements()) {
    if (unit->Name() == name) return unit;
  }
  return nullptr;
}

// Every placement's error or warning: "name number text" a line, in the project's order.
std::string RoomStates(Cls_QsProject& project) {
  std::string text;
  for (const auto& p : project.GetPlacements()) {
    text += p->Name() + " " + std::to_string(p->GetErrorNumber()) + " " + p->GetErrorText() + "\n";
  }
  return text;
}

class RoomDesign : public ::testing::Test {
 protected:
  void SetUp() override { CTSettingsStore::SetProcess(&settings_); }
  void TearDown() override { CTSettingsStore::SetProcess(nullptr); }

  // Builds the design (failing the test on problems) into session_.
  void BuildOk(const TRoomJson& design) {
    ASSERT_EQ(RoomBuild(session_, design.dump()), "") << design.dump(2);
  }
  Cls_QsProject& Project() { return session_.Project(); }
  double ChargeOf(const std::string& system) {
    Cls_QsOutPlacement* s = RoomSystem(Project(), system);
    EXPECT_NE(s, nullptr) << system;
    return s ? s->CircuitCharge().Total() : 0;
  }

  testsupport::TempDir dir_;
  CTSettingsStore settings_{dir_.File("user.txt"), dir_.File("machine.txt")};
  std::ostringstream err_;
  CTCliProject session_{err_};
};

struct LTRoomRefusal {
  const char* what;
  std::function<void(TRoomJson&)> change;
  const char* line;  // the start of the one problem line
};

TEST_F(RoomDesign, TheReaderAndTheBuilderRefuseImpossibleRooms) {
  const LTRoomRefusal cases[] = {
      {"negative area", [](TRoomJson& d) { d["rooms"][0]["area_m2"] = -5; },
       "rooms[0].area_m2: needs a floor area above 0 and at most 100000 m², not -5"},
      {"absurd area", [](TRoomJson& d) { d["rooms"][0]["area_m2"] = 1e9; },
       "rooms[0].area_m2: needs a floor area above 0 and at most 100000 m², not 1000000000"},
      {"absurd height", [](TRoomJson& d) { d["rooms"][0]["height_m"] = 500; },
       "rooms[0].height_m: needs a room height from 1 to 100 m, not 500"},
      {"too low", [](TRoomJson& d) { d["rooms"][0]["height_m"] = 0.5; },
       "rooms[0].height_m: needs a room height from 1 to 100 m, not 0.5"},
      {"absurd volume",
       [](TRoomJson& d) {
         d["rooms"][1] = {{"name", "B"}, {"volume_m3", 1e8}};
       },
       "rooms[1].volume_m3: needs a volume above 0 and at most 10000000 m³, not 100000000"},
      {"volume against area", [](TRoomJson& d) { d["rooms"][0]["volume_m3"] = 5; },
       "rooms[0].volume_m3: a volume of 5 m³ on a floor of 20 m² gives a room height of 0.25 m"},
      {"duplicate room names",
       [](TRoomJson& d) {
         d["rooms"][1]["name"] = "A";
         d["indoor_units"][1]["rooms"] = {"A"};
       },
       "rooms[1].name: the room name 'A' is already used at rooms[0].name"},
      {"a release height for a room the unit does not serve",
       [](TRoomJson& d) {
         d["indoor_units"][0]["release_heights_m"] = {{"B", 1.0}};
       },
       "indoor_units[0].release_heights_m.B: unknown key"},
      {"a release height of 0",
       [](TRoomJson& d) {
         d["indoor_units"][1]["release_heights_m"] = {{"B", 0}};
       },
       "indoor_units[1].release_heights_m.B: needs a release height above 0 and at most 100 m, "
       "not 0"},
      {"below and above ground",
       [](TRoomJson& d) {
         d["rooms"][0]["lowest_underground_floor"] = true;
         d["rooms"][0]["above_ground_with_exits"] = true;
       },
       "rooms[0].above_ground_with_exits: a room on the lowest underground floor is not above "
       "ground"},
      // Whatever the case: "a" names the room "A" is.
      {"room names differing in case",
       [](TRoomJson& d) {
         d["rooms"][1]["name"] = "a";
         d["indoor_units"][1]["rooms"] = {"A"};
       },
       "rooms[1].name: the room name 'a' is already used at rooms[0].name"},
      {"room without name",
       [](TRoomJson& d) {
         d["rooms"][1].erase("name");
         d["indoor_units"][1]["rooms"] = {"A"};
       },
       "rooms[1].name: is missing"},
      {"unknown occupancy", [](TRoomJson& d) { d["rooms"][0]["occupancy"] = "D"; },
       "rooms[0].occupancy: needs \"A\", \"B\" or \"C\""},
      {"unknown room name", [](TRoomJson& d) { d["indoor_units"][0]["room"] = "C"; },
       "indoor_units[0].room: no room named 'C' in rooms"},
      {"a room named twice",
       [](TRoomJson& d) {
         d["indoor_units"][1]["rooms"] = {"B", "B"};
       },
       "indoor_units[1].rooms[1]: 'B' is named twice"},
      {"room and rooms", [](TRoomJson& d) { d["indoor_units"][1]["room"] = "A"; },
       "indoor_units[1].rooms: give either \"room\" or \"rooms\""},
      {"a ventilation unit in a room",
       [](TRoomJson& d) { d["ventilation_units"][0]["room"] = "A"; },
       "ventilation_units[0].room: ventilation and adapter units hold no refrigerant"},
      {"several rooms for a cassette",
       [](TRoomJson& d) {
         d["indoor_units"][0].erase("room");
         d["indoor_units"][0]["rooms"] = {"A", "B"};
       },
       "indoor_units[0].rooms: only a ducted unit supplies several rooms; family 'CF' is not "
       "ducted"},
      {"unknown standard", [](TRoomJson& d) { d["project"]["safety_standard"] = "EN 378:2008"; },
       "project.safety_standard: no refrigerant limits under 'EN 378:2008' in the catalogue "
       "(EN 378-1:2016 + IEC 60335-2-40:2018, EN 378-1:2016)"},
  };
  for (const LTRoomRefusal& c : cases) {
    TRoomJson design = RoomBaseDesign();
    c.change(design);
    std::ostringstream err;
    CTCliProject session(err);
    const std::string lines = RoomBuild(session, design.dump());
    EXPECT_EQ(lines.rfind(c.line, 0), 0u) << c.what << ":\n" << lines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << c.what << ":\n" << lines;
  }
  std::ostringstream err;
  CTCliProject session(err);
  EXPECT_EQ(RoomBuild(session, RoomBaseDesign().dump()), "");
}

// The base design's charge: QOH-08 (7.5 kg) and 30 m on the main pipe's liquid size.
TEST_F(RoomDesign, WithoutEnteredLengthsTheChargeIsEstimatedOnTheMainLiquidSize) {
  BuildOk(RoomBaseDesign());
  Cls_QsOutPlacement* system = RoomSystem(Project(), "S1");
  ASSERT_NE(system, nullptr);
  const LTCircuitCharge& charge = system->CircuitCharge();
  ASSERT_TRUE(charge.known);
  EXPECT_TRUE(charge.estimated);
  EXPECT_EQ(charge.factory, 7.5);
  // The main pipe of 100 index (3.2 kW + 7 kW units, 36 + 71) is 9.5 mm: 0.054 kg/m.
  EXPECT_NEAR(charge.additional, 30 * 0.054, 1e-9);
}

TEST_F(RoomDesign, ADuctedUnitSupplyingTwoRoomsIsGovernedByTheSmaller) {
  TRoomJson design = RoomBaseDesign();
  design["rooms"][0] = {{"name", "A"}, {"area_m2", 6}, {"height_m", 3}};  // 18 m³
  BuildOk(design);
  const double charge = ChargeOf("S1");  // 9.12 kg
  const LTRoomSafetyReport report = EvaluateRoomSafety(Project());
  const LTRoomSafetyRow* a = RoomRow(report, "A");
  const LTRoomSafetyRow* b = RoomRow(report, "B");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->verdict, TRoomVerdict::kFail);  // 9.12 / 18 = 0.507 > 0.44
  EXPECT_NEAR(a->result.concentration, charge / 18, 1e-12);
  EXPECT_EQ(b->verdict, TRoomVerdict::kPass);  // 9.12 / 90 = 0.101
  EXPECT_NEAR(b->result.concentration, charge / 90, 1e-12);
  // Both units serve A: both carry its warning; the ventilation unit holds no refrigerant.
  for (const char* name : {"U1", "U2"}) {
    Cls_QsIndPlacement* unit = RoomUnit(Project(), name);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->HasWarning()) << name;
    EXPECT_EQ(unit->GetErrorNumber(), 10142) << name;
    EXPECT_NE(unit->GetErrorText().find("\"A\""), std::string::npos) << unit->GetErrorText();
  }
  EXPECT_EQ(RoomUnit(Project(), "V1")->GetErrorNumber(), 0);
}

// A ducted unit's release height in a room is its lowest duct opening there, where given
// (never below 0.6 m); elsewhere its family's mounting counts (ducted: 2.2 m).
TEST_F(RoomDesign, ADuctedUnitsLowestOpeningIsItsReleaseHeightInThatRoom) {
  TRoomJson design = RoomBaseDesign();
  design["indoor_units"][1]["release_heights_m"] = {{"A", 0.2}, {"B", 1.2}};
  BuildOk(design);
  const LTRoomSafetyReport report = EvaluateRoomSafety(Project());
  EXPECT_DOUBLE_EQ(RoomRow(report, "B")->releaseHeight, 1.2);
  // In A the cassette hangs at 2.2 m; the duct opens at 0.2 m, counted as 0.6 m.
  EXPECT_DOUBLE_EQ(RoomRow(report, "A")->releaseHeight, 0.6);
  // Taken out of A (as the room dialog does), the unit keeps its height in B.
  int roomB = 0;
  for (const auto& room : ProjectRooms(Project())) {
    if (room->Name() == "B") roomB = room->RecordId();
  }
  SetUnitRoomIds(*RoomUnit(Project(), "U2"), {roomB});
  EXPECT_DOUBLE_EQ(RoomRow(EvaluateRoomSafety(Project()), "B")->releaseHeight, 1.2);
  // A stored height no room can have (a damaged file) leaves the room unchecked with its
  // warning, rather than computed on.
  SetUnitReleaseHeight(*RoomUnit(Project(), "U2"), roomB, 1e9);
  EXPECT_EQ(RoomRow(EvaluateRoomSafety(Project()), "B")->verdict, TRoomVerdict::kNoVolume);
}

TEST_F(RoomDesign, JoinedRoomsCountAsOneWithTheirAreasAndVolumesAdded) {
  TRoomJson design = RoomBaseDesign();
  design["rooms"][0] = {
      {"name", "A"}, {"area_m2", 6}, {"height_m", 3}, {"group", "G"}, {"opening_area_m2", 1}};
  // Group names are one whatever their case.
  design["rooms"][1] = {
      {"name", "B"}, {"volume_m3", 42}, {"group", "g"}, {"occupancy", "C"}, {"opening_area_m2", 1}};
  BuildOk(design);
  const LTRoomSafetyReport report = EvaluateRoomSafety(Project());
  ASSERT_EQ(report.rows.size(), 1u);
  const LTRoomSafetyRow& row = report.rows.front();
  EXPECT_EQ(row.name, "A + B");
  EXPECT_EQ(row.volume, 18 + 42);
  // The area of B is not given: the joined room has none (R410A does not need it).
  EXPECT_EQ(row.area, 0);
  EXPECT_EQ(row.occupancy, 0);  // the strictest of A and C
  EXPECT_EQ(row.verdict, TRoomVerdict::kPass);
  EXPECT_NEAR(row.result.concentration, ChargeOf("S1") / 60, 1e-12);
}

TEST_F(RoomDesign, ARoomReachedByTwoCircuitsTakesTheLargerCharge) {
  TRoomJson design = RoomBaseDesign();
  design["indoor_units"][1].erase("rooms");
  design["indoor_units"][1]["room"] = "A";
  design["systems"][0]["connections"] = {"U1", "V1"};
  design["systems"].push_back({{"name", "S2"},
                               {"series", "QOH"},
                               {"piping_length_m", 120},
                               {"first_branch_to_indoor_m", 10},
                               {"connections", {"U2"}}});
  BuildOk(design);
  const double small = ChargeOf("S1");
  const double large = ChargeOf("S2");
  ASSERT_GT(large, small);
  const LTRoomSafetyReport report = EvaluateRoomSafety(Project());
  const LTRoomSafetyRow* a = RoomRow(report, "A");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->circuits.size(), 2u);
  EXPECT_EQ(a->circuits[a->governing].system, "S2");
  EXPECT_NEAR(a->result.concentration, large / 60, 1e-12);
  EXPECT_EQ(RoomRow(report, "B")->verdict, TRoomVerdict::kNoCircuit);
}

TEST_F(RoomDesign, ARoomWithoutVolumeIsNotCheckedAndItsUnitsSaySo) {
  TRoomJson design = RoomBaseDesign();
  design["rooms"][0] = {{"name", "A"}, {"area_m2", 20}};
  BuildOk(design);
  const LTRoomSafetyReport report = EvaluateRoomSafety(Project());
  const LTRoomSafetyRow* a = RoomRow(report, "A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->verdict, TRoomVerdict::kNoVolume);
  EXPECT_EQ(a->result.concentration, 0);
  Cls_QsIndPlacement* unit = RoomUnit(Project(), "U1");
  EXPECT_EQ(unit->GetErrorNumber(), 10144);
  EXPECT_TRUE(unit->HasWarning());
  EXPECT_EQ(RoomRow(report, "B")->verdict, TRoomVerdict::kPass);
}

// A room reached only by a system whose charge is unknown (a system without model carries its
// own error) is not checked and adds no warning, even without a volume: what the room lacks
// matters once a charge is known.
TEST_F(RoomDesign, ARoomOfASystemWithoutChargeAddsNoWarning) {
  TRoomJson design = RoomBaseDesign();
  design["rooms"][0] = {{"name", "A"}, {"area_m2", 20}};
  BuildOk(design);
  Cls_QsOutPlacement* system = nullptr;
  for (const auto& placement : Project().GetPlacements()) {
    if (placement->Name() == "S1") system = dynamic_cast<Cls_QsOutPlacement*>(placement.get());
  }
  ASSERT_NE(system, nullptr);
  // As the system check leaves a system without model.
  system->SetCircuitCharge({});
  const LTRoomSafetyReport report = EvaluateRoomSafety(Project());
  const LTRoomSafetyRow* a = RoomRow(report, "A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->verdict, TRoomVerdict::kChargeUnknown);
  ApplyRoomWarnings(Project(), report);
  EXPECT_EQ(RoomUnit(Project(), "U1")->GetErrorNumber(), 0);
}

TEST_F(RoomDesign, AnR32WallUnitNeedsTheFloorAreaOfAnnexGg) {
  const TRoomJson design = TRoomJson::parse(R"({
    "project": {"refrigerant": "R32"},
    "rooms": [{"name": "Office", "area_m2": 12, "height_m": 2.7},
              {"name": "Hall", "area_m2": 80, "height_m": 2.7}],
    "indoor_units": [
      {"name": "W1", "family": "WL", "cooling": {"total_kW": 2.2}, "room": "Office"},
      {"name": "C1", "family": "CF", "cooling": {"total_kW": 7}, "room": "Hall"}
    ],
    "systems": [{"name": "M1", "series": "QOM", "piping_length_m": 20,
                 "first_branch_to_indoor_m": 5, "connections": ["W1", "C1"]}]
  })");
  BuildOk(design);
  const double m = ChargeOf("M1");
  const LTRoomSafetyReport report = EvaluateRoomSafety(Project());
  const LTRoomSafetyRow* office = RoomRow(report, "Office");
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->releaseHeight, 1.8);
  EXPECT_EQ(office->result.rule, TRoomRule::kAnnexGg);
  const double factor = 2.5 * std::pow(0.307, 1.25) * 1.8;
  EXPECT_NEAR(office->result.minArea, (m / factor) * (m / factor), 1e-9);
  EXPECT_EQ(office->verdict, TRoomVerdict::kFail);  // about 4 kg needs 15 m²
  EXPECT_EQ(RoomUnit(Project(), "W1")->GetErrorNumber(), 10143);
  const LTRoomSafetyRow* hall = RoomRow(report, "Hall");
  EXPECT_EQ(hall->releaseHeight, 2.2);
  EXPECT_EQ(hall->verdict, TRoomVerdict::kPass);
}

// Rooms of a group count as one only through permanent openings of a size: without an opening
// given, or with one smaller than the room alone asks for (Annex GG natural ventilation), each
// room is checked alone; with the opening the measure asked for, the joined room passes.
TEST_F(RoomDesign, AGroupCountsAsOneRoomOnlyThroughItsOpenings) {
  const TRoomJson design = TRoomJson::parse(R"({
    "project": {"refrigerant": "R32"},
    "rooms": [{"name": "Office", "area_m2": 12, "height_m": 2.7, "group": "G"},
              {"name": "Hall", "area_m2": 80, "height_m": 2.7, "group": "g"}],
    "indoor_units": [
      {"name": "W1", "family": "WL", "cooling": {"total_kW": 2.2}, "room": "Office"},
      {"name": "C1", "family": "CF", "cooling": {"total_kW": 7}, "room": "Hall"}
    ],
    "systems": [{"name": "M1", "series": "QOM", "piping_length_m": 20,
                 "first_branch_to_indoor_m": 5, "connections": ["W1", "C1"]}]
  })");
  BuildOk(design);
  LTRoomSafetyReport report = EvaluateRoomSafety(Project());
  ASSERT_EQ(report.rows.size(), 2u);
  const LTRoomSafetyRow* office = RoomRow(report, "Office");
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->join, TGroupJoin::kOpeningMissing);
  EXPECT_EQ(RoomRow(report, "Hall")->join, TGroupJoin::kOpeningMissing);
  ASSERT_EQ(office->verdict, TRoomVerdict::kFail);
  const double needed = office->result.measures.openingArea;
  EXPECT_GT(needed, 0);
  EXPECT_LT(needed, 0.1);  // of the order of the makers' tables, not EN 378-3's 0.28 m²

  // The openings as the room dialog stores them.
  const auto setOpenings = [this](double office, double hall) {
    for (const auto& room : ProjectRooms(Project())) {
      room->SetOpeningArea(room->Name() == "Office" ? office : hall);
      room->Post();
    }
  };
  setOpenings(needed - 0.01, 0.01);
  report = EvaluateRoomSafety(Project());
  ASSERT_EQ(report.rows.size(), 2u);
  office = RoomRow(report, "Office");
  EXPECT_EQ(office->join, TGroupJoin::kOpeningTooSmall);
  EXPECT_NEAR(office->openingNeeded, needed, 1e-12);
  EXPECT_EQ(office->verdict, TRoomVerdict::kFail);
  EXPECT_EQ(RoomRow(report, "Hall")->openingNeeded, 0);  // Hall alone holds the charge

  setOpenings(needed, 0.01);
  report = EvaluateRoomSafety(Project());
  ASSERT_EQ(report.rows.size(), 1u);
  EXPECT_EQ(report.rows[0].name, "Office + Hall");
  EXPECT_EQ(report.rows[0].join, TGroupJoin::kJoined);
  EXPECT_EQ(report.rows[0].verdict, TRoomVerdict::kPass);
  EXPECT_EQ(report.rows[0].openings, (std::vector<double>{needed, 0.01}));
}

// After an edit the program checks only the systems the edit touched. A room served by such a
// system and by another one is evaluated again all the same, so the units of the other system
// end with the warnings a full recalculation gives them.
TEST_F(RoomDesign, ARecheckOfOneSystemLeavesTheWarningsOfAFullRecalculation) {
  TRoomJson design = RoomBaseDesign();
  design["rooms"][0] = {{"name", "A"}, {"area_m2", 8}, {"height_m", 2.5}};  // 20 m³: 8.8 kg
  design["indoor_units"][1].erase("rooms");
  design["indoor_units"][1]["room"] = "A";
  design["systems"][0]["connections"] = {"U1", "V1"};
  design["systems"][0]["piping_length_m"] = 10;
  design["systems"].push_back({{"name", "S2"},
                               {"series", "QOH"},
                               {"piping_length_m", 10},
                               {"first_branch_to_indoor_m", 5},
                               {"connections", {"U2"}}});
  BuildOk(design);
  const CTDesignCatalogue catalogue(session_.Factory());
  Cls_QsOutPlacement* s2 = RoomSystem(Project(), "S2");
  Cls_QsIndPlacement* u1 = RoomUnit(Project(), "U1");
  ASSERT_TRUE(s2 && u1);
  ASSERT_EQ(u1->GetErrorNumber(), 0);
  for (const double length : {150.0, 10.0}) {
    s2->SetPipingLength(length);
    s2->Post();
    RecalculateTops(Project(), {s2}, catalogue.OutdoorUnits());
    const std::string partial = RoomStates(Project());
    // U1 hangs on S1, which was not checked again: with 150 m of S2 the room fails.
    EXPECT_EQ(u1->GetErrorNumber(), length > 100 ? 10142 : 0) << length;
    RecalculateAll(Project(), catalogue.OutdoorUnits());
    EXPECT_EQ(partial, RoomStates(Project())) << length;
  }
}

// Rooms, the rooms of each unit and the standard set come back from an export as they went in.
TEST_F(RoomDesign, RoomsRoundTripThroughTheFormat) {
  TRoomJson design = RoomBaseDesign();
  design["project"]["safety_standard"] = "EN 378-1:2016";
  design["rooms"] = TRoomJson::parse(R"([
    {"name": "A", "area_m2": 20, "height_m": 3, "lowest_underground_floor": true},
    {"name": "B", "volume_m3": 75.5, "above_ground_with_exits": true, "occupancy": "B",
     "group": "G"},
    {"name": "C", "area_m2": 12.5, "occupancy": "C", "group": "G"}
  ])");
  design["indoor_units"][1]["rooms"] = {"C", "A"};
  design["indoor_units"][1]["release_heights_m"] = {{"A", 0.8}};
  BuildOk(design);
  LTDesignWarnings warnings;
  const LTDesign exported =
      DesignFromProject(Project(), CTDesignCatalogue(session_.Factory()), warnings);
  const std::string text = DesignJsonText(exported);
  EXPECT_TRUE(warnings.empty());
  const TRoomJson back = TRoomJson::parse(text);
  EXPECT_EQ(back["project"]["safety_standard"], "EN 378-1:2016");
  EXPECT_EQ(back["rooms"], design["rooms"]);
  EXPECT_EQ(back["indoor_units"][0]["room"], "A");
  EXPECT_EQ(back["indoor_units"][1]["rooms"], design["indoor_units"][1]["rooms"]);
  EXPECT_EQ(back["indoor_units"][1]["release_heights_m"],
            design["indoor_units"][1]["release_heights_m"]);
  // Built again and exported, the same text.
  std::ostringstream err;
  CTCliProject again(err);
  ASSERT_EQ(RoomBuild(again, text), "");
  LTDesignWarnings none;
  EXPECT_EQ(
      DesignJsonText(DesignFromProject(again.Project(), CTDesignCatalogue(again.Factory()), none)),
      text);
}

}  // namespace
