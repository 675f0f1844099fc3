// Floor plans: reading a DXF plan of 100,000 entities (lines, polylines with arcs, arcs and
// texts, a tenth of them inside a block inserted ten times), and what one moved joint
// costs: the 1,000-unit design of tests/design/MixedDesign laid out on one floor (every unit,
// system and joint placed), then a joint moved, its system measured, the lengths taken over and
// the system recalculated (the charge and the limits), as the plan tab does for every drag.
// Run: build/release/bench/plan_bench. items_per_second counts entities, respectively moves.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ShippedProgram.h"
#include "design/MixedDesign.h"
#include "design/model/QsFloors.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "design/piping/SystemPiping.h"
#include "design/plans/DxfPlanReader.h"
#include "design/plans/PlanMeasure.h"
#include "design/selection/Recalculation.h"
#include "preferences/Preferences.h"

namespace {

// The number of loop indices in LargePlan. Nine in ten become top-level entities (90,000) and one
// in ten, 10,000, becomes a block line; the ten inserts come on top.
constexpr int kEntities = 100000;

// One group is a code line followed by a value line: Group(8, "Walls") gives "8\nWalls\n".
std::string Group(int code, const std::string& value) {
  return std::to_string(code) + "\n" + value + "\n";
}

// std::to_string on a double prints six decimals, so 900.0 becomes "900.000000".
std::string Number(double value) {
  return std::to_string(value);
}

// A floor drawn in millimetres: walls, furniture outlines, door swings and room labels.
std::string LargePlan() {
  std::string entities;
  std::string block;
  // A grid of 300 entities per row, 1,000 apart: i = 301 gives x = 1000, y = 1000; the last index
  // lands in row 333.
  for (int i = 0; i < kEntities; ++i) {
    const double x = (i % 300) * 1000.0;
    const double y = (i / 300) * 1000.0;
    std::string e;
    // By i % 10: five in ten lines, two polylines, one arc, one text, one block line.
    switch (i % 10) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
        e = Group(0, "LINE") + Group(8, "Walls") + Group(10, Number(x)) + Group(20, Number(y)) +
            Group(11, Number(x + 900)) + Group(21, Number(y));
        break;
      case 5:
      case 6:
        // A closed 600 by 400 rectangle of four vertices; the bulge 0.4 follows the first vertex,
        // so only the segment leaving it is an arc.
        e = Group(0, "LWPOLYLINE") + Group(8, "Furniture") + Group(90, "4") + Group(70, "1") +
            Group(10, Number(x)) + Group(20, Number(y)) + Group(42, "0.4") +
            Group(10, Number(x + 600)) + Group(20, Number(y)) + Group(10, Number(x + 600)) +
            Group(20, Number(y + 400)) + Group(10, Number(x)) + Group(20, Number(y + 400));
        break;
      case 7:
        // A quarter arc of radius 900 from 0 to 90 degrees.
        e = Group(0, "ARC") + Group(8, "Doors") + Group(10, Number(x)) + Group(20, Number(y)) +
            Group(40, "900") + Group(50, "0") + Group(51, "90");
        break;
      case 8:
        e = Group(0, "TEXT") + Group(8, "Labels") + Group(10, Number(x)) + Group(20, Number(y)) +
            Group(40, "250") + Group(1, "Room " + std::to_string(i));
        break;
      // Here i % 10 is 9, so i % 1000 is 9, 19, up to 999, and each block line runs 50 across and
      // 50 up from there.
      default:
        // A tenth of the entities go into the block, inserted ten times below.
        block += Group(0, "LINE") + Group(8, "Equipment") + Group(10, Number(i % 1000)) +
                 Group(20, "0") + Group(11, Number(i % 1000 + 50)) + Group(21, "50");
        // Skips the append below; block lines go only into the block text.
        continue;
    }
    entities += e;
  }
  // Ten inserts of the block, 2,000 apart on one row below the grid, turned by 90 and scaled by
  // 0.5 in x and y.
  for (int i = 0; i < 10; ++i) {
    entities += Group(0, "INSERT") + Group(8, "Equipment") + Group(2, "Rack") +
                Group(10, Number(i * 2000.0)) + Group(20, "-5000") + Group(50, "90") +
                Group(41, "0.5") + Group(42, "0.5");
  }
  // The header sets only the insertion units, the BLOCKS section defines Rack, and the ENTITIES
  // section holds the grid and the inserts.
  return Group(0, "SECTION") + Group(2, "HEADER") + Group(9, "$INSUNITS") + Group(70, "4") +
         Group(0, "ENDSEC") + Group(0, "SECTION") + Group(2, "BLOCKS") + Group(0, "BLOCK") +
         Group(8, "0") + Group(2, "Rack") + Group(70, "0") + Group(10, "0") + Group(20, "0") +
         Group(3, "Rack") + block + Group(0, "ENDBLK") + Group(8, "0") + Group(0, "ENDSEC") +
         Group(0, "SECTION") + Group(2, "ENTITIES") + entities + Group(0, "ENDSEC") +
         Group(0, "EOF");
}

// The text is built once outside the timed loop; each iteration parses the same string, and the
// counters report its size in MiB and the path count of the last read.
void BM_ReadDxfPlan(benchmark::State& state) {
  const std::string bytes = LargePlan();
  std::size_t paths = 0;
  for (auto _ : state) {
    const LTPlanReadResult r = ReadDxfPlan(bytes);
    if (!r.Ok()) state.SkipWithError("the plan was refused");
    paths = r.drawing.paths.size();
    benchmark::DoNotOptimize(paths);
  }
  state.counters["MB"] = static_cast<double>(bytes.size()) / (1 << 20);
  state.counters["paths"] = static_cast<double>(paths);
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_ReadDxfPlan)->Unit(benchmark::kMillisecond);

class LTLaidOutDesign {
 public:
  // The preference scope is built from preferenceValues_, which is declared before it and so
  // exists first; program_ is the first member, so its factory is ready for the connect.
  LTLaidOutDesign() : preferences_(preferenceValues_) {
    if (!program_.Factory().ConnectAll()) return;
    units_ = ShippedOutdoorUnits(program_.Factory());
    project_ = std::make_unique<Cls_QsProject>(0, &program_.Factory());
    project_->InitDefaults();
    project_->Insert();
    if (!BuildMixedDesign(*project_, units_)) return;
    // The floor is inserted before any plan position refers to it.
    floor_ = std::make_unique<Cls_QsFloor>(0, &program_.Factory());
    floor_->SetName("1");
    floor_->SetHeight(3.5);
    floor_->SetCeilingVoid(0.5);
    floor_->SetProject(project_.get());
    floor_->Insert();
    // Every element of every system on the floor, systems 60 m apart.
    int s = 0;
    for (Cls_QsDevicePlacement* top : project_->GetTopLevelPlacements()) {
      auto* system = dynamic_cast<Cls_QsOutPlacement*>(top);
      if (!system) continue;
      int n = 0;
      // A node with a placement is positioned through its placement; a node without one, a joint,
      // is positioned itself. The first joint met becomes the one the benchmark moves.
      for (Cls_QsPipingNode* node : GetPipingNodes(*system)) {
        const CTDbObject& element = node->GetPlacement()
                                        ? static_cast<const CTDbObject&>(*node->GetPlacement())
                                        : static_cast<const CTDbObject&>(*node);
        Cls_QsPlanPosition position(0, &program_.Factory());
        if (node->GetPlacement()) {
          position.SetPlacement(&element);
        } else {
          position.SetNode(&element);
          if (!joint_) {
            joint_ = node;
            system_ = system;
          }
        }
        position.SetFloor(floor_.get());
        // Rows of ten, 2 m across and 3 m down, each system 60 m to the right of the previous one:
        // s = 2, n = 13 gives x = 126, y = 3.
        position.SetX(60.0 * s + 2.0 * (n % 10));
        position.SetY(3.0 * (n / 10));
        position.Insert();
        // The joint's position is kept by record id so the benchmark can open it again.
        if (node == joint_) jointPosition_ = position.RecordId();
        ++n;
        ++placed_;
      }
      const LTSystemMeasure measure = MeasureSystemOnFloors(*system);
      // Lengths are taken over only when the measure is complete; otherwise the system keeps the
      // lengths it had.
      if (measure.Complete()) TakeMeasuredLengths(*system, measure);
      ++s;
    }
    // One recalculation after every system is laid out, so the lengths taken above are in the
    // results.
    RecalculateAll(*project_, units_);
    ready_ = joint_ != nullptr;
  }
  // The floor is released before the project it belongs to.
  ~LTLaidOutDesign() {
    floor_.reset();
    project_.reset();
  }

  bool Ready() const { return ready_; }
  Cls_QsProject& Project() { return *project_; }
  Cls_QsOutPlacement& System() { return *system_; }
  int JointPosition() const { return jointPosition_; }
  int Placed() const { return placed_; }
  CTBaseFactory& Factory() { return program_.Factory(); }
  const LTOutdoorUnitList& OutdoorUnits() const { return units_; }

 private:
  LTShippedProgram program_;
  CTPreferences preferenceValues_;
  CTScopedPreferences preferences_;
  LTOutdoorUnitList units_;
  std::unique_ptr<Cls_QsProject> project_;
  std::unique_ptr<Cls_QsFloor> floor_;
  Cls_QsPipingNode* joint_ = nullptr;
  Cls_QsOutPlacement* system_ = nullptr;
  int jointPosition_ = 0;
  int placed_ = 0;
  bool ready_ = false;
};

LTLaidOutDesign* g_design = nullptr;

// The joint's position is opened again from its record id, and only its system is passed as the
// tops to recalculate. Every iteration moves the joint 0.25 further along x and posts the change
// before measuring, so the measure sees the new place. The lengths are then taken over
// unconditionally.
void BM_MoveAJoint(benchmark::State& state) {
  Cls_QsPlanPosition position(g_design->JointPosition(), &g_design->Factory());
  std::vector<Cls_QsDevicePlacement*> tops{&g_design->System()};
  double x = position.GetX();
  for (auto _ : state) {
    x += 0.25;
    position.SetX(x);
    position.Post();
    const LTSystemMeasure measure = MeasureSystemOnFloors(g_design->System());
    TakeMeasuredLengths(g_design->System(), measure);
    RecalculateTops(g_design->Project(), tops, g_design->OutdoorUnits());
  }
  // Counts every element placed on the floor across all systems, not just the moved system.
  state.counters["placed"] = g_design->Placed();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MoveAJoint)->Unit(benchmark::kMillisecond);

}  // namespace

// The design is laid out after the benchmark flags are parsed. If the factory fails to connect,
// the build fails or no joint is found, it exits with 1 before any benchmark runs.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  LTLaidOutDesign design;
  if (!design.Ready()) return 1;
  g_design = &design;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
