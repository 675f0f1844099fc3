// The design commands of qrnsolvo-cli on large designs, run as the command line runs them (the
// command's function with its arguments; only the process start is left out): building 5,000
// indoor units in 200 systems into a project file, and checking a design of 10,000 systems
// without units. Every new placement is named after the largest number among the names of its
// kind, so these show whether adding placements stays linear in the size of the project.
// The designs are written into a temporary folder first: the indoor units are entered by
// family and loads (the selection chooses their models), 25 to a system of the QOH series.
// Run: build/release/bench/design_command_bench. items_per_second counts placements (indoor
// units and systems); the counter exit is the command's exit status (check: 1, the systems
// without units are errors).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/DesignCommands.h"
#include "support/TestSupport.h"

namespace {

constexpr int kBuildSystems = 200;
constexpr int kUnitsPerSystem = 25;
constexpr int kEmptySystems = 10000;

std::string SystemText(int number, const std::string& connections) {
  return R"({"name":"System )" + std::to_string(number) + R"(","series":"QOH")" + connections + "}";
}

// 200 systems of 25 indoor units each, every unit with a cooling and a heating load.
std::string UnitsDesign() {
  std::string units;
  std::string systems;
  int unit = 0;
  for (int s = 1; s <= kBuildSystems; ++s) {
    std::string connections;
    for (int u = 0; u < kUnitsPerSystem; ++u) {
      const std::string name = "Room " + std::to_string(++unit);
      units += std::string(units.empty() ? "" : ",") + R"({"name":")" + name +
               R"(","family":"CF","cooling":{"total_kW":1.8},"heating":{"total_kW":2.0}})";
      connections += std::string(connections.empty() ? "" : ",") + "\"" + name + "\"";
    }
    systems += std::string(systems.empty() ? "" : ",") +
               SystemText(s, R"(,"connections":[)" + connections + "]");
  }
  return R"({"version":1,"indoor_units":[)" + units + R"(],"systems":[)" + systems + "]}";
}

std::string EmptySystemsDesign() {
  std::string systems;
  for (int s = 1; s <= kEmptySystems; ++s) {
    systems += std::string(systems.empty() ? "" : ",") + SystemText(s, "");
  }
  return R"({"version":1,"systems":[)" + systems + "]}";
}

// Runs the command once per iteration; the outputs are discarded, the first error stream is
// shown when the command fails otherwise than expected.
template <class Command>
void RunCommand(benchmark::State& state, Command command, const std::vector<std::string>& args,
                int expectedExit, int placements) {
  int exit = -1;
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    exit = command(args, out, err);
    if (exit != expectedExit) {
      state.SkipWithError(("exit " + std::to_string(exit) + ": " + err.str()).c_str());
      break;
    }
  }
  state.counters["exit"] = exit;
  state.SetItemsProcessed(state.iterations() * placements);
}

void BM_BuildUnitsDesign(benchmark::State& state) {
  const testsupport::TempDir dir;
  const std::string design = dir.File("units.json");
  testsupport::WriteFile(design, UnitsDesign());
  RunCommand(state, RunBuildCommand, {"build", design, "-o", dir.File("units.qrn")}, 0,
             kBuildSystems * (kUnitsPerSystem + 1));
}
BENCHMARK(BM_BuildUnitsDesign)->Unit(benchmark::kMillisecond);

void BM_CheckEmptySystemsDesign(benchmark::State& state) {
  const testsupport::TempDir dir;
  const std::string design = dir.File("systems.json");
  testsupport::WriteFile(design, EmptySystemsDesign());
  RunCommand(state, RunCheckCommand, {"check", design}, 1, kEmptySystems);
}
BENCHMARK(BM_CheckEmptySystemsDesign)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
