// The desktop program's refreshes on the 1,000-unit design (50 systems of 20 indoor units,
// tests/app/MixedDesign), each until the window has painted it:
// - an edit of one unit as the indoor tab's edit runs it after its dialog (the command: the
//   step, the touched system checked again, the change shown in the indoor list and the project
//   tree where it touched them);
// - Edit → Undo and Redo of such an edit, through the window's own menu action;
// - entering the outdoor tab from the indoor tab, and the indoor tab from the outdoor tab (the
//   views follow every change while hidden: entering fills nothing);
// - the outdoor tab and the indoor list filled whole (as when a project is opened);
// - the recovery copy's bytes taken from the store;
// - the same edit once every unit has a room of its own (the rooms list below the indoor units
//   shows every room's result again after each step).
// The goals: an edit, an undo and a redo under 8 ms CPU each, entering a tab under 16 ms.
// Runs on Qt's offscreen platform with settings in a temporary folder.
// Run: build/release/bench/window_bench.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "catalogue/PipingTables.h"
#include "commands/IndoorCommands.h"
#include "design/MixedDesign.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsRooms.h"
#include "i18n/HeadlessMessageUi.h"
#include "objectstore/MemDbEngine.h"
#include "platform/MemoryStream.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"
#include "ui/IndoorTabPage.h"
#include "ui/MainWindow.h"
#include "ui/OutdoorTabPage.h"
#include "ui/ProjectTreeModel.h"
#include "ui/RecordRowsModel.h"
#include "ui/RoomsPanel.h"

namespace {

struct LTWindowDesign {
  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTHeadlessMessageUi messages;
  CTScopedMessageUi scopedMessages{messages};
  CTPreferences preferences;
  CTScopedPreferences scopedPreferences{preferences};
  CTQRNSolvoMainImpl core;
  std::unique_ptr<TFrmQRNSolvoMain> window;
  bool ready = false;

  LTWindowDesign() {
    window = std::make_unique<TFrmQRNSolvoMain>(core);
    core.SetFrontEnd(window.get());
    if (core.StartUp({}) != TStartUpResult::kRunning) return;
    // The design is made as one command, and the history starts after it.
    core.BeginCommand("design");
    core.Project().ChangeRefrigerant(core.Refrigerants()[0].get(), core.OutdoorUnits());
    ready = BuildMixedDesign(core.Project(), core.OutdoorUnits());
    core.EndCommand(true);
    core.History().Attach(core.Factory().Engine(CTFactory::kProject), true);
    window->resize(1280, 800);
    window->show();
    window->IndoorPage().Fill();
    window->OutdoorPage().Fill();
    QApplication::processEvents();
  }
  ~LTWindowDesign() {
    core.SetModified(false);
    core.SetFrontEnd(nullptr);
  }
};

LTWindowDesign* g_window = nullptr;

// Changes the cooling load of one unit of the 25th system, as the indoor dialog would, and shows
// it as the indoor tab does after the dialog.
void EditOneUnit(LTWindowDesign& design, int round) {
  Cls_QsIndPlacement* unit = design.core.Project().GetIndoorPlacements()[500];
  EditIndoorUnits(design.core, {unit}, [round](const std::vector<Cls_QsIndPlacement*>& units) {
    units[0]->SetCoolCapReqTotal(round % 2 ? 4.5 : 3.6);
    units[0]->Post();
    return true;
  });
  QApplication::processEvents();
}

void BM_EditOneUnit(benchmark::State& state) {
  int round = 0;
  for (auto _ : state) EditOneUnit(*g_window, ++round);
}
BENCHMARK(BM_EditOneUnit)->Unit(benchmark::kMillisecond);

void BM_UndoRedoOneEdit(benchmark::State& state) {
  auto* undo = g_window->window->findChild<QAction*>(QStringLiteral("Act_EditUndo"));
  auto* redo = g_window->window->findChild<QAction*>(QStringLiteral("Act_EditRedo"));
  if (!undo || !redo) state.SkipWithError("no Edit menu actions");
  EditOneUnit(*g_window, 1);
  EditOneUnit(*g_window, 2);
  bool undoing = true;
  for (auto _ : state) {
    (undoing ? undo : redo)->trigger();
    QApplication::processEvents();
    undoing = !undoing;
  }
}
BENCHMARK(BM_UndoRedoOneEdit)->Unit(benchmark::kMillisecond);

// Enters a tab from another, until painted; the way back is not measured.
void EnterTab(benchmark::State& state, TQsTab from, TQsTab to) {
  QTabWidget& tabs = g_window->window->Tabs();
  for (auto _ : state) {
    state.PauseTiming();
    tabs.setCurrentIndex(static_cast<int>(from));
    QApplication::processEvents();
    state.ResumeTiming();
    tabs.setCurrentIndex(static_cast<int>(to));
    QApplication::processEvents();
  }
  if (tabs.currentIndex() != static_cast<int>(to)) state.SkipWithError("the tab was refused");
}

void BM_EnterOutdoorTab(benchmark::State& state) {
  EnterTab(state, TQsTab::kIndoor, TQsTab::kOutdoor);
}
BENCHMARK(BM_EnterOutdoorTab)->Unit(benchmark::kMillisecond);

void BM_EnterIndoorTab(benchmark::State& state) {
  EnterTab(state, TQsTab::kOutdoor, TQsTab::kIndoor);
}
BENCHMARK(BM_EnterIndoorTab)->Unit(benchmark::kMillisecond);

void BM_OutdoorTabFill(benchmark::State& state) {
  TOutdoorTabPage& outdoor = g_window->window->OutdoorPage();
  for (auto _ : state) {
    outdoor.Fill();
    QApplication::processEvents();
  }
  state.counters["systems"] = static_cast<double>(outdoor.TreeModel().SystemCount());
}
BENCHMARK(BM_OutdoorTabFill)->Unit(benchmark::kMillisecond);

void BM_IndoorTabFill(benchmark::State& state) {
  TIndoorTabPage& indoor = g_window->window->IndoorPage();
  for (auto _ : state) {
    indoor.Fill();
    QApplication::processEvents();
  }
  state.counters["rows"] = static_cast<double>(indoor.ListModel().Size());
}
BENCHMARK(BM_IndoorTabFill)->Unit(benchmark::kMillisecond);

// The recovery copy: the records taken on the user-interface thread every third change, and
// their text, which the recovery file's own thread makes and writes.
void BM_RecoverySnapshotTaken(benchmark::State& state) {
  auto* engine = dynamic_cast<CTMemDbEngine*>(g_window->core.Factory().Engine(CTFactory::kProject));
  if (!engine) state.SkipWithError("no memory engine");
  for (auto _ : state) benchmark::DoNotOptimize(engine->TakeSnapshot());
}
BENCHMARK(BM_RecoverySnapshotTaken)->Unit(benchmark::kMillisecond);

void BM_RecoverySnapshotText(benchmark::State& state) {
  auto* engine = dynamic_cast<CTMemDbEngine*>(g_window->core.Factory().Engine(CTFactory::kProject));
  if (!engine) state.SkipWithError("no memory engine");
  const auto snapshot = engine->TakeSnapshot();
  std::size_t bytes = 0;
  for (auto _ : state) {
    CTMemoryStream stream;
    CTMemDbEngine::WriteSnapshot(*snapshot, stream);
    bytes = stream.Text().size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RecoverySnapshotText)->Unit(benchmark::kMillisecond);

// Registered last: the rooms stay for good.
void BM_EditOneUnitWithARoomEach(benchmark::State& state) {
  LTWindowDesign& design = *g_window;
  Cls_QsProject& project = design.core.Project();
  if (ProjectRooms(project).empty()) {
    design.core.BeginCommand("rooms");
    int n = 0;
    for (Cls_QsIndPlacement* unit : project.GetIndoorPlacements()) {
      Cls_QsRoom room(0, &design.core.Factory());
      room.SetName("R" + std::to_string(++n));
      room.SetArea(n % 10 == 0 ? 8 : 40 + n % 41);
      room.SetHeight(2.7);
      room.SetProject(&project);
      room.Insert();
      SetUnitRoomIds(*unit, {room.RecordId()});
    }
    design.core.EndCommand(true);
    design.core.History().Attach(design.core.Factory().Engine(CTFactory::kProject), true);
    QApplication::processEvents();
  }
  int round = 0;
  for (auto _ : state) EditOneUnit(design, ++round);
  state.counters["rooms"] =
      static_cast<double>(design.window->IndoorPage().Rooms().ListModel().Size());
}
BENCHMARK(BM_EditOneUnitWithARoomEach)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  LTWindowDesign design;
  if (!design.ready) return 1;
  g_window = &design;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
