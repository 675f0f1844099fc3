// The outdoor dialog's trial selection, which runs after every change the user makes: the
// largest system of the 1,000-unit design (tests/app/MixedDesign), one design value changed per
// iteration (the cooling outdoor temperature, alternating), so that each iteration writes the
// dialog's values into the system, selects the system and its units, shows the results and puts
// the system's values back. Target: well under 20 ms per change.
// Run: build/release/bench/outdoor_dialog_bench. The counter says how many units the system has.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ShippedProgram.h"
#include "design/MixedDesign.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/selection/Recalculation.h"
#include "forms/OutdoorDialog.h"
#include "preferences/Preferences.h"

namespace {

class LTDialogDesign {
 public:
  LTDialogDesign() : preferences_(preferenceValues_) {
    if (!program_.Factory().ConnectAll()) return;
    units_ = ShippedOutdoorUnits(program_.Factory());
    project_ = std::make_unique<Cls_QsProject>(0, &program_.Factory());
    project_->InitDefaults();
    project_->Insert();
    if (!BuildMixedDesign(*project_, units_)) return;
    RecalculateAll(*project_, units_);
    for (Cls_QsDevicePlacement* top : project_->GetTopLevelPlacements()) {
      auto* system = dynamic_cast<Cls_QsOutPlacement*>(top);
      if (system &&
          (!largest_ || system->GetIndoorUnits().size() > largest_->GetIndoorUnits().size() ||
           (system->GetIndoorUnits().size() == largest_->GetIndoorUnits().size() &&
            system->GetCapacityIndexSum(true) > largest_->GetCapacityIndexSum(true)))) {
        largest_ = system;
      }
    }
  }
  ~LTDialogDesign() { project_.reset(); }

  bool Ready() const { return largest_ != nullptr; }
  Cls_QsProject& Project() { return *project_; }
  const LTOutdoorUnitList& OutdoorUnits() const { return units_; }
  Cls_QsOutPlacement& Largest() { return *largest_; }

 private:
  LTShippedProgram program_;
  CTPreferences preferenceValues_;
  CTScopedPreferences preferences_;
  LTOutdoorUnitList units_;
  std::unique_ptr<Cls_QsProject> project_;
  Cls_QsOutPlacement* largest_ = nullptr;
};

LTDialogDesign* g_dialogDesign = nullptr;

void BM_OutdoorDialogTrialSelection(benchmark::State& state) {
  CTOutdoorDialog dialog(g_dialogDesign->Project(), g_dialogDesign->OutdoorUnits(),
                         g_dialogDesign->Largest(), false);
  bool warmer = false;
  for (auto _ : state) {
    const std::string text = warmer ? "35" : "34";
    int caret = static_cast<int>(text.size());
    dialog.TypeValue(CTOutdoorDialog::DimField::kCoolOutdoorTemp, text, caret);
    dialog.LeaveValue(CTOutdoorDialog::DimField::kCoolOutdoorTemp);
    benchmark::DoNotOptimize(dialog.AvailableCoolingText());
    warmer = !warmer;
  }
  state.counters["units"] = static_cast<double>(g_dialogDesign->Largest().GetIndoorUnits().size());
  state.counters["has_model"] = dialog.ModelText().empty() ? 0 : 1;
}
BENCHMARK(BM_OutdoorDialogTrialSelection)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  LTDialogDesign design;
  if (!design.Ready()) return 1;
  g_dialogDesign = &design;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
