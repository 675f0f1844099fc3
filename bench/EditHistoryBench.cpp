// Undo and redo on the 1,000-unit design (50 systems of 20 units, tests/app/MixedDesign) through
// the application core, as Edit → Undo and Redo run them: the step taken in the project
// database, the project rebuilt from it and recalculated, the (headless) views refilled. Also the
// user action itself, a rename of one unit, with its transaction. The goal for an edit on screen
// is one frame (16 ms); the numbers say how far the whole-project refresh is from it.
// Run: build/release/bench/edit_history_bench.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/EditHistory.h"
#include "app/QRNSolvoMain.h"
#include "catalogue/PipingTables.h"
#include "design/MixedDesign.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsProject.h"
#include "i18n/BuiltinMessages.h"
#include "i18n/HeadlessMessageUi.h"
#include "i18n/MessageUi.h"
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"

namespace {

// The core started on settings of its own with the mixed design built into its project.
struct LTHistoryBenchProgram {
  LTHistoryBenchProgram()
      : settings(dir.File("user.txt"), dir.File("machine.txt")),
        scopedSettings(settings),
        scopedUi(ui) {
    RegisterBuiltinMessages();
    if (core.StartUp({}) != TStartUpResult::kRunning) return;
    for (const auto& refrigerant : core.Refrigerants()) {
      if (refrigerant->Name() == "R410A") {
        core.Project().ChangeRefrigerant(refrigerant.get(), core.OutdoorUnits());
      }
    }
    ready = BuildMixedDesign(core.Project(), core.OutdoorUnits());
    core.RecalculateProject();
  }
  testsupport::TempDir dir;
  CTSettingsStore settings;
  CTScopedProcessSettings scopedSettings;
  CTHeadlessMessageUi ui;
  CTScopedMessageUi scopedUi;
  CTQRNSolvoMainImpl core;
  bool ready = false;
};

LTHistoryBenchProgram& Program() {
  static auto* program = new LTHistoryBenchProgram;
  return *program;
}

// Renames the first unit as one user action.
void RenameFirstUnit(CTQRNSolvoMainImpl& core, int round) {
  const CTUserAction action(core.History(), "rename");
  Cls_QsIndPlacement* unit = core.Project().GetIndoorPlacements().front();
  unit->SetName("U" + std::to_string(round));
  unit->Post();
}

void BM_RenameAsAction(benchmark::State& state) {
  LTHistoryBenchProgram& program = Program();
  if (!program.ready) state.SkipWithError("the design was not built");
  int round = 0;
  for (auto _ : state) RenameFirstUnit(program.core, ++round);
}

void BM_Undo(benchmark::State& state) {
  LTHistoryBenchProgram& program = Program();
  if (!program.ready) state.SkipWithError("the design was not built");
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RenameFirstUnit(program.core, ++round);
    state.ResumeTiming();
    if (!program.core.Undo()) state.SkipWithError("nothing to undo");
  }
}

void BM_UndoRedo(benchmark::State& state) {
  LTHistoryBenchProgram& program = Program();
  if (!program.ready) state.SkipWithError("the design was not built");
  RenameFirstUnit(program.core, 0);
  for (auto _ : state) {
    program.core.Undo();
    program.core.Redo();
  }
}

}  // namespace

BENCHMARK(BM_RenameAsAction)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
