#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/QRNSolvoMain.h"
#include "catalogue/PipingTables.h"
#include "design/DesignBuilders.h"
#include "design/ProgramEnvironment.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/piping/SystemPiping.h"
#include "objectstore/DbObject.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"

// The core started on the shipped catalogue with an empty project, and helpers that build the
// systems and units the report's tests look at.
class ReportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    programtest::Ui().ClearShown();
  }

  // The design as the shared fixtures build on it.
  Cls_QsProject& DesignProject() { return core.Project(); }
  const LTOutdoorUnitList& DesignOutdoorUnits() const { return core.OutdoorUnits(); }
  Cls_Refrigerant* FirstRefrigerant() { return core.Refrigerants()[0].get(); }
  void RecalculateDesign() { core.RecalculateProject(); }

  // A heat-pump system of the QOH series.
  Cls_QsOutPlacement* System(const std::string& name) {
    return designtest::AddSystem(core.Project(), name);
  }
  // An indoor unit of a family with a cooling requirement, connected to the system when given.
  Cls_QsIndPlacement* Unit(const std::string& name, const std::string& family, double coolKw,
                           Cls_QsOutPlacement* system) {
    return designtest::AddUnit(core.Project(), name, family, coolKw, system);
  }
  // The catalogue's cached record of a table by its name; null when there is none.
  template <class T>
  T* Catalogue(const std::string& name) {
    return designtest::CatalogueRecord<T>(core.Factory(), name);
  }

  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTPreferences preferences;
  CTScopedPreferences scoped{preferences};
  CTQRNSolvoMainImpl core;
};
