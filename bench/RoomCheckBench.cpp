// What the room refrigerant check adds to a recalculation: the 1,000-unit design of
// tests/app/MixedDesign recalculated whole before and after every unit gets a room of its own
// (40 to 80 m², 2.7 m high; every tenth one has 8 m², too small for its circuit), the room check
// alone (every room evaluated and the warnings set), and the recheck of one system after an
// edit, which evaluates every room again. The whole recalculation varies with the machine's load
// by more than the check costs, so the check is measured alone as well. The counters say how
// the rooms came out.
// Run: build/release/bench/room_check_bench. items_per_second counts rooms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ShippedProgram.h"
#include "design/MixedDesign.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "design/safety/RoomSafety.h"
#include "design/selection/Recalculation.h"
#include "preferences/Preferences.h"

namespace {

class LTDesignWithRooms {
 public:
  LTDesignWithRooms() : preferences_(preferenceValues_) {
    if (!program_.Factory().ConnectAll()) return;
    units_ = ShippedOutdoorUnits(program_.Factory());
    project_ = std::make_unique<Cls_QsProject>(0, &program_.Factory());
    project_->InitDefaults();
    project_->Insert();
    ready_ = BuildMixedDesign(*project_, units_);
  }

  // Gives every indoor-side unit a room of its own, once.
  void AddRooms() {
    if (roomsAdded_) return;
    roomsAdded_ = true;
    int n = 0;
    for (Cls_QsIndPlacement* unit : project_->GetIndoorPlacements()) {
      Cls_QsRoom room(0, &program_.Factory());
      room.SetName("R" + std::to_string(++n));
      room.SetArea(n % 10 == 0 ? 8 : 40 + n % 41);
      room.SetHeight(2.7);
      room.SetProject(project_.get());
      room.Insert();
      Cls_QsRoomUnit link(0, &program_.Factory());
      link.SetRoom(&room);
      link.SetPlacement(unit);
      link.Insert();
    }
    RecalculateAll(*project_, units_);
  }
  ~LTDesignWithRooms() { project_.reset(); }

  bool Ready() const { return ready_; }
  Cls_QsProject& Project() { return *project_; }
  const LTOutdoorUnitList& OutdoorUnits() const { return units_; }

 private:
  LTShippedProgram program_;
  CTPreferences preferenceValues_;
  CTScopedPreferences preferences_;
  LTOutdoorUnitList units_;
  std::unique_ptr<Cls_QsProject> project_;
  bool ready_ = false;
  bool roomsAdded_ = false;
};

LTDesignWithRooms* g_design = nullptr;

void CountRooms(benchmark::State& state, const LTRoomSafetyReport& report) {
  int failing = 0;
  for (const LTRoomSafetyRow& row : report.rows) {
    if (row.verdict == TRoomVerdict::kFail) ++failing;
  }
  state.counters["rooms"] = static_cast<double>(report.rows.size());
  state.counters["failing"] = failing;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(report.rows.size()));
}

// The same design before its rooms are added (benchmarks run in the order registered).
void BM_RecalculateAllWithoutRooms(benchmark::State& state) {
  Cls_QsProject& project = g_design->Project();
  for (auto _ : state) RecalculateAll(project, g_design->OutdoorUnits());
  CountRooms(state, EvaluateRoomSafety(project));
}
BENCHMARK(BM_RecalculateAllWithoutRooms)->Unit(benchmark::kMillisecond);

void BM_RecalculateAllWithRooms(benchmark::State& state) {
  g_design->AddRooms();
  Cls_QsProject& project = g_design->Project();
  for (auto _ : state) RecalculateAll(project, g_design->OutdoorUnits());
  CountRooms(state, EvaluateRoomSafety(project));
}
BENCHMARK(BM_RecalculateAllWithRooms)->Unit(benchmark::kMillisecond);

// The part of every recalculation that the rooms add.
void BM_RoomCheck(benchmark::State& state) {
  g_design->AddRooms();
  Cls_QsProject& project = g_design->Project();
  for (auto _ : state) ApplyRoomWarnings(project, EvaluateRoomSafety(project));
  CountRooms(state, EvaluateRoomSafety(project));
}
BENCHMARK(BM_RoomCheck)->Unit(benchmark::kMillisecond);

// The recalculation after an edit of one system, rooms included.
void BM_RecalculateOneSystem(benchmark::State& state) {
  g_design->AddRooms();
  Cls_QsProject& project = g_design->Project();
  std::vector<Cls_QsDevicePlacement*> tops;
  for (Cls_QsDevicePlacement* top : project.GetTopLevelPlacements()) {
    if (dynamic_cast<Cls_QsOutPlacement*>(top)) {
      tops.push_back(top);
      break;
    }
  }
  for (auto _ : state) RecalculateTops(project, tops, g_design->OutdoorUnits());
  CountRooms(state, EvaluateRoomSafety(project));
}
BENCHMARK(BM_RecalculateOneSystem)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  LTDesignWithRooms design;
  if (!design.Ready()) return 1;
  g_design = &design;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
