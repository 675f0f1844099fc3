/*
 * Maps the catalogue and project facts to a ventilation kind, calling the chooser only when both
 * kinds remain possible.
 */
#include "design/model/VentilationChoice.h"

TVentilationKind ChooseVentilationKind(bool catalogueHasVentilationUnits, bool projectHasAXDSeries,
                                       const TVentilationChooser& chooser) {
  if (!catalogueHasVentilationUnits) {
    return projectHasAXDSeries ? TVentilationKind::kAXD : TVentilationKind::kNone;
  }
  if (!projectHasAXDSeries) return TVentilationKind::kAEX;
  const std::optional<bool> heatReclaim = chooser ? chooser() : std::nullopt;
  // An empty chooser and a cancelled answer both end here.
  if (!heatReclaim) return TVentilationKind::kNone;
  return *heatReclaim ? TVentilationKind::kAEX : TVentilationKind::kAXD;
}
