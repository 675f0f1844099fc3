// Design work on the catalogue the program ships with: the series a project's refrigerant
// offers and the placements made with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/OutdoorUnits.h"
#include "catalogue/PipingTables.h"
#include "design/ProgramEnvironment.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/piping/SystemPiping.h"
#include "design/selection/Recalculation.h"
#include "i18n/TextCase.h"
#include "preferences/Preferences.h"

namespace {

// Switches the project to each refrigerant in the catalogue and checks the series it then offers.
// Each pass also adds one system and one indoor unit below it, so the placements add up across
// passes.
TEST(ShippedProject, EveryRefrigerantOffersSeriesForEveryPlacement) {
  ASSERT_TRUE(programtest::Connected());
  programtest::ResetProject();
  CTFactory& factory = programtest::Factory();
  CTPreferences preferences;
  CTScopedPreferences scoped(preferences);

  LTOutdoorUnitList units;
  // Deleted outdoor units are skipped. The same list is handed to ChangeRefrigerant and searched
  // to confirm each offered series.
  for (const auto& object : CTDbObject::AllObjects(Cls_OutdoorUnit::kTableId, false, &factory)) {
    auto* unit = dynamic_cast<Cls_OutdoorUnit*>(
        CTDbObject::CachedObject(Cls_OutdoorUnit::kTableId, object->RecordId(), &factory));
    if (unit && !unit->IsDeleted()) units.push_back(unit);
  }
  Cls_QsProject project(0, &factory);
  project.InitDefaults();
  project.Insert();
  // The project is never cleared inside this loop.
  for (const auto& object : CTDbObject::AllObjects(Cls_Refrigerant::kTableId, false, &factory)) {
    SCOPED_TRACE(object->Name());
    project.ChangeRefrigerant(object.get(), units);
    const std::vector<std::string>& series = project.GetSeriesNames();
    ASSERT_FALSE(series.empty());
    for (const std::string& name : series) {
      // Each offered series must name at least one listed outdoor unit that uses this
      // refrigerant's record.
      EXPECT_TRUE(std::any_of(units.begin(), units.end(), [&](Cls_OutdoorUnit* u) {
        return u->Series() == name && u->RefrigerantRef().recordId == object->RecordId();
      })) << name;
    }
    // The preferred outdoor series must be among those offered, since a new system takes it.
    EXPECT_NE(std::find(series.begin(), series.end(), preferences.outdoorSeries), series.end());
    EXPECT_FALSE(project.GetDefaultIndoorSeries().empty());
    // AXD series are reached through GetDefaultAXDSeries and HasAXDSeries instead.
    EXPECT_FALSE(project.GetDefaultIndoorSeries().starts_with("AXD"));

    Cls_QsOutPlacement* system = project.AddOutdoorPlacement();
    EXPECT_TRUE(EqualNoCase(system->GetSeries(), preferences.outdoorSeries));
    Cls_QsIndPlacement* unit = project.AddIndoorPlacement();
    EXPECT_EQ(unit->GetSeries(), project.GetDefaultIndoorSeries());
    // The system is passed as the unit's parent, so the unit hangs directly below it.
    ConnectPlacement(*system, unit, system, nullptr);
  }
  // The DX-coil kits come with the R410A systems, and so do the boxes.
  project.ChangeRefrigerant(CTDbObject::CachedObject(Cls_Refrigerant::kTableId, 1, &factory),
                            units);
  EXPECT_EQ(project.GetDefaultAXDSeries(), "AXD");
  EXPECT_TRUE(project.HasAXDSeries());
  EXPECT_EQ(project.GetDefaultBoxSeries(), "QBS");
  // With two placements added per pass, four holds for a catalogue of two refrigerants and a
  // project that starts empty.
  EXPECT_EQ(project.GetPlacements().size(), 4u);
  RecalculateAll(project, units);
  // Every system finds a model of its series (the default indoor family is empty, so the units
  // stay without model).
  for (const auto& p : project.GetPlacements()) {
    // Only outdoor placements are expected to have a model.
    if (p->TableId() == Cls_QsOutPlacement::kTableId) {
      EXPECT_NE(p->GetModel(), nullptr) << p->Name();
    }
  }
}

}  // namespace
