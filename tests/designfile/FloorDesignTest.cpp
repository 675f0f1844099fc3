// Designs laid out on floors: lengths measured from the layout equal the same lengths entered
// by hand, the layout survives the design's round trip, and what the reader refuses.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliProject.h"
#include "design/model/QsFloors.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "design/plans/DxfPlanReader.h"
#include "design/plans/FloorDrawing.h"
#include "design/plans/FloorPlans.h"
#include "design/plans/PlanLengths.h"
#include "designfile/DesignBuilder.h"
#include "designfile/DesignCatalogue.h"
#include "designfile/DesignReader.h"
#include "designfile/DesignWriter.h"
#include "designfile/PipingNames.h"
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"

namespace {

using TFloorJson = nlohmann::ordered_json;

// Two floors 3.5 m apart with a 0.5 m ceiling void and the roof at 7 m: the outdoor unit on the
// roof at (0, 0), the joint in the first floor's void at (10, 0), U1 beside it at (10, 4), U2
// on the ground floor at (10, -6) reached through a riser, connected 2 m above its floor.
TFloorJson LaidOutDesign() {
  return TFloorJson::parse(R"({
    "project": {"name": "F", "refrigerant": "R410A"},
    "floors": [
      {"name": "1", "level_m": 0, "height_m": 3.5, "ceiling_void_m": 0.5},
      {"name": "2", "level_m": 3.5, "height_m": 3.5, "ceiling_void_m": 0.5},
      {"name": "Roof", "level_m": 7, "roof": true}
    ],
    "indoor_units": [
      {"name": "U1", "family": "CF", "cooling": {"total_kW": 3.2},
       "position": {"floor": "2", "x_m": 10, "y_m": 4}},
      {"name": "U2", "family": "CF", "cooling": {"total_kW": 3.2},
       "position": {"floor": "1", "x_m": 10, "y_m": -6, "height_m": 2}}
    ],
    "systems": [
      {"name": "S1", "series": "QOH", "connections": ["U1", "U2"],
       "position": {"floor": "Roof", "x_m": 0, "y_m": 0},
       "joints": [{"joint": ["U1", "U2"], "position": {"floor": "2", "x_m": 10, "y_m": 0}}],
       "routes": [{"to": "U2", "bends": [{"floor": "2", "x_m": 10, "y_m": -6},
                                          {"floor": "1", "x_m": 10, "y_m": -6}]}]}
    ]
  })");
}

class FloorDesign : public ::testing::Test {
 protected:
  void SetUp() override { CTSettingsStore::SetProcess(&settings_); }
  void TearDown() override { CTSettingsStore::SetProcess(nullptr); }

  // The problems of building the design into a new project, as "path: message" lines.
  std::string Build(const TFloorJson& json, const std::string& folder = "") {
    LTDesign design;
    LTDesignErrors errors = ReadDesign(json.dump(), design);
    design.folder = folder;
    if (errors.empty()) {
      // Each design in a session of its own.
      if (session_) earlier_.push_back(std::move(session_));
      session_ = std::make_unique<CTCliProject>(err_);
      if (!session_->Create()) return "no project";
      errors = BuildDesign(design, CTDesignCatalogue(session_->Factory()), session_->Project());
    }
    std::string lines;
    for (const LTDesignError& e : errors) lines += e.path + ": " + e.message + "\n";
    return lines;
  }
  Cls_QsOutPlacement* System() {
    for (Cls_QsDevicePlacement* top : session_->Project().GetTopLevelPlacements()) {
      if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(top)) return system;
    }
    return nullptr;
  }
  // The system's pipe lengths in tree order, "element=length" joined by spaces.
  std::string Lengths() {
    std::string text;
    for (Cls_QsPipingNode* node : NodesInTreeOrder(*System())) {
      if (node->IsRoot()) continue;
      text += PipingElementText(DescribePipingNode(*node)) + "=" +
              std::to_string(node->GetBranchLength()) + " ";
    }
    return text;
  }
  std::string DesignText() {
    LTDesignWarnings warnings;
    return DesignJsonText(
        DesignFromProject(session_->Project(), CTDesignCatalogue(session_->Factory()), warnings));
  }

  testsupport::TempDir dir_;
  CTSettingsStore settings_{dir_.File("user.txt"), dir_.File("machine.txt")};
  std::ostringstream err_;
  std::unique_ptr<CTCliProject> session_;
  std::vector<std::unique_ptr<CTCliProject>> earlier_;
};

TEST_F(FloorDesign, MeasuredLengthsChargeAsTheSameLengthsEnteredByHand) {
  ASSERT_EQ(Build(LaidOutDesign()), "");
  ASSERT_NE(System(), nullptr);
  EXPECT_TRUE(System()->GetLocked());
  EXPECT_EQ(System()->GetPipingHeightDiff(), 10);  // the outdoor unit above the indoor units
  const std::string measured = Lengths();
  const double charge = System()->CircuitCharge().Total();
  // 0.3 + 10 + 0.5 to the joint; 4 to U1; 6 + 3.5 + 1 to U2.
  TFloorJson typed = LaidOutDesign();
  TFloorJson& system = typed["systems"][0];
  for (const char* key : {"position", "joints", "routes"}) system.erase(key);
  for (auto& unit : typed["indoor_units"]) unit.erase("position");
  typed.erase("floors");
  system["manual_piping"] = true;
  system["outdoor_level"] = "above";
  system["pipes"] = TFloorJson::parse(R"([{"joint": ["U1", "U2"], "length_m": 10.8},
      {"to": "U1", "length_m": 4}, {"to": "U2", "length_m": 10.5}])");
  ASSERT_EQ(Build(typed), "");
  EXPECT_EQ(Lengths(), measured);
  EXPECT_GT(charge, 0);
  EXPECT_DOUBLE_EQ(System()->CircuitCharge().Total(), charge);
}

// Written back, the layout is the design's again: the lengths are not written as entered ones,
// and the written design builds the same design once more.
TEST_F(FloorDesign, TheLayoutSurvivesTheRoundTrip) {
  ASSERT_EQ(Build(LaidOutDesign()), "");
  const std::string text = DesignText();
  const TFloorJson written = TFloorJson::parse(text);
  EXPECT_EQ(written["floors"].size(), 3u);
  EXPECT_FALSE(written["systems"][0].contains("pipes"));
  EXPECT_FALSE(written["systems"][0].contains("manual_piping"));
  EXPECT_EQ(written["systems"][0]["joints"][0]["position"]["x_m"], 10);
  EXPECT_EQ(written["systems"][0]["routes"][0]["bends"].size(), 2u);
  EXPECT_EQ(written["indoor_units"][1]["position"]["height_m"], 2);
  const std::string lengths = Lengths();
  ASSERT_EQ(Build(written), "");
  EXPECT_EQ(Lengths(), lengths);
  EXPECT_EQ(DesignText(), text);
}

// The first floor's drawing: U1 and the joint on UNITS, the system's 10 m of pipe on
// that floor (4 m to U1, 6 m towards U2's riser) on PIPES_1 with their sizes, and the risers
// where the pipes come from the roof and leave for the ground floor.
TEST_F(FloorDesign, AFloorsDrawingHasItsPipesAndUnitsOnLayersOfTheirOwn) {
  ASSERT_EQ(Build(LaidOutDesign()), "");
  std::unique_ptr<Cls_QsFloor> first;
  for (auto& floor : ProjectFloors(session_->Project())) {
    if (floor->Name() == "2") first = std::move(floor);
  }
  ASSERT_TRUE(first);
  const LTPlanReadResult drawing = ReadDxfPlan(FloorDrawingDxf(session_->Project(), *first));
  ASSERT_TRUE(drawing.Ok());
  std::map<std::string, double> length;  // mm of paths per layer
  std::map<std::string, int> paths;
  std::map<std::string, int> texts;
  for (const LTPlanPath& path : drawing.drawing.paths) {
    const std::string& layer = drawing.drawing.layers[path.layer].name;
    ++paths[layer];
    if (!path.closed) length[layer] += PolylineLength(path.points);
  }
  for (const LTPlanText& text : drawing.drawing.texts)
    ++texts[drawing.drawing.layers[text.layer].name];
  EXPECT_NEAR(length["PIPES_1"], 10000, 1e-6);
  EXPECT_EQ(paths["UNITS"], 2);    // U1 and the joint
  EXPECT_EQ(texts["UNITS"], 1);    // U1's name; U2 stands on the ground floor
  EXPECT_EQ(texts["PIPES_1"], 2);  // the sizes of the pipes to U1 and to U2
  EXPECT_EQ(paths["RISERS"], 2);
}

// A floor's plan named by the design is read from beside it and kept in the project; the
// exported design names it again. A file that cannot be read or is no drawing is an error at
// its key, and nothing is built.
TEST_F(FloorDesign, APlanNamedByTheDesignIsReadFromBesideIt) {
  testsupport::TempDir dir;
  const std::string dxf =
      "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\n"
      "ENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n20000\n21\n0\n0\nENDSEC\n"
      "0\nEOF\n";
  testsupport::WriteFile(dir.File("first-floor.dxf"), dxf);
  testsupport::WriteFile(dir.File("cut.dxf"), dxf.substr(0, dxf.size() / 2));
  TFloorJson design = LaidOutDesign();
  design["floors"][1]["plan"] = {{"file", "first-floor.dxf"}};
  ASSERT_EQ(Build(design, dir.Path()), "");
  std::unique_ptr<Cls_QsFloor> first;
  for (auto& floor : ProjectFloors(session_->Project())) {
    if (floor->Name() == "2") first = std::move(floor);
  }
  ASSERT_TRUE(first);
  EXPECT_EQ(FloorPlanFileName(*first), "first-floor.dxf");
  const LTPlanReadResult plan = FloorPlanDrawing(*first);
  ASSERT_TRUE(plan.Ok());
  EXPECT_DOUBLE_EQ(plan.drawing.metresPerUnit, 0.001);
  EXPECT_EQ(TFloorJson::parse(DesignText())["floors"][1]["plan"]["file"], "first-floor.dxf");

  design["floors"][1]["plan"]["file"] = "cut.dxf";
  EXPECT_EQ(Build(design, dir.Path()),
            "floors[1].plan.file: the drawing is cut short or damaged (no end of file)\n");
  design["floors"][1]["plan"]["file"] = "missing.dxf";
  EXPECT_EQ(Build(design, dir.Path()).rfind("floors[1].plan.file: cannot be opened: ", 0), 0u);
}

TEST_F(FloorDesign, TheReaderRefusesLayoutsThatNameNothing) {
  const struct {
    const char* what;
    std::function<void(TFloorJson&)> edit;
    const char* expected;
  } cases[] = {
      {"unknown floor", [](TFloorJson& d) { d["indoor_units"][0]["position"]["floor"] = "3"; },
       "indoor_units[0].position.floor: no floor named '3' in floors"},
      {"floor named twice", [](TFloorJson& d) { d["floors"][1]["name"] = "1"; },
       "floors[1].name: the floor name '1' is already used at floors[0].name"},
      {"void above the height", [](TFloorJson& d) { d["floors"][0]["ceiling_void_m"] = 4; },
       "floors[0].ceiling_void_m: a ceiling void of 4 m leaves no room under a floor-to-floor "
       "height of 3.5 m"},
      {"no x", [](TFloorJson& d) { d["systems"][0]["position"].erase("x_m"); },
       "systems[0].position.x_m: is missing"},
      {"a joint of one element",
       [](TFloorJson& d) {
         d["systems"][0]["joints"][0]["joint"] = {"U1", "U1"};
       },
       "systems[0].joints[0].joint: needs two different elements"},
      {"a bend on no floor",
       [](TFloorJson& d) { d["systems"][0]["routes"][0]["bends"][1]["floor"] = "B"; },
       "systems[0].routes[0].bends[1].floor: no floor named 'B' in floors"},
      {"a route without bends",
       [](TFloorJson& d) { d["systems"][0]["routes"][0]["bends"] = TFloorJson::array(); },
       "systems[0].routes[0].bends: needs 1 to 1000 bends"},
  };
  for (const auto& c : cases) {
    TFloorJson design = LaidOutDesign();
    c.edit(design);
    LTDesign read;
    const LTDesignErrors errors = ReadDesign(design.dump(), read);
    ASSERT_FALSE(errors.empty()) << c.what;
    EXPECT_EQ(errors.front().path + ": " + errors.front().message, c.expected) << c.what;
  }
}

}  // namespace
