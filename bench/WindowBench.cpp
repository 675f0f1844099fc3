// The desktop program's refreshes on the 1,000-unit design (50 systems of 20 indoor units,
// tests/app/MixedDesign): the outdoor tab after a change (the whole project recalculated and the
// project tree, the unconnected list and the selection panel filled anew) and the indoor tab's
// list. Runs on Qt's offscreen platform with settings in a temporary folder.
// Run: build/release/bench/window_bench.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>

#include "app/MixedDesign.h"
#include "app/QRNSolvoMain.h"
#include "catalogue/PipingTables.h"
#include "design/Preferences.h"
#include "i18n/HeadlessMessageUi.h"
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"
#include "ui/IndoorTabPage.h"
#include "ui/MainWindow.h"
#include "ui/OutdoorTabPage.h"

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
    core.Project().ChangeRefrigerant(core.Refrigerants()[0].get(), core.OutdoorUnits());
    ready = BuildMixedDesign(core.Project(), core.OutdoorUnits());
    core.RecalculateProject();
    window->resize(1280, 800);
    window->show();
  }
  ~LTWindowDesign() {
    core.SetModified(false);
    core.SetFrontEnd(nullptr);
  }
};

LTWindowDesign* g_window = nullptr;

void BM_OutdoorTabRefresh(benchmark::State& state) {
  TOutdoorTabPage& outdoor = g_window->window->OutdoorPage();
  for (auto _ : state) {
    g_window->core.RecalculateProject();
    outdoor.Fill();
    QApplication::processEvents();
  }
  int nodes = 0;
  for (QTreeWidgetItemIterator it(&outdoor.Tree()); *it; ++it) ++nodes;
  state.counters["tree_nodes"] = nodes;
}
BENCHMARK(BM_OutdoorTabRefresh)->Unit(benchmark::kMillisecond);

void BM_IndoorTabFill(benchmark::State& state) {
  TIndoorTabPage& indoor = g_window->window->IndoorPage();
  for (auto _ : state) {
    indoor.Fill();
    QApplication::processEvents();
  }
  state.counters["rows"] = indoor.List().topLevelItemCount();
}
BENCHMARK(BM_IndoorTabFill)->Unit(benchmark::kMillisecond);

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
