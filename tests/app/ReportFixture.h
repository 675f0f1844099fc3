#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ProgramEnvironment.h"
#include "app/QRNSolvoMain.h"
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

  // A heat-pump system of the QOH series.
  Cls_QsOutPlacement* System(const std::string& name) {
    Cls_QsOutPlacement* system = core.Project().AddOutdoorPlacement();
    system->SetName(name);
    system->SetSeries("QOH");
    system->SetFamily(1);
    system->Post();
    return system;
  }

  // An indoor unit of a family with a cooling requirement, connected to the system when given.
  Cls_QsIndPlacement* Unit(const std::string& name, const std::string& family, double coolKw,
                           Cls_QsOutPlacement* system) {
    Cls_QsIndPlacement* unit = core.Project().AddIndoorPlacement();
    unit->SetName(name);
    unit->SetSeries("QRN");
    unit->SetFamily(family);
    unit->SetCoolIndoorTemp(26);
    unit->SetCoolIndoorRH(50);
    unit->SetCoolCapReqTotal(coolKw);
    unit->SetCoolCapReqSensible(0);
    unit->SetHeatCapReq(0);
    unit->Post();
    if (system) ConnectPlacement(*system, unit, system, nullptr);
    return unit;
  }

  // The catalogue's cached record of a table by its name; null when there is none.
  template <class T>
  T* Catalogue(const std::string& name) {
    for (const auto& object : CTDbObject::AllObjects(T::kTableId, false, &core.Factory())) {
      if (object->Name() == name) {
        return dynamic_cast<T*>(
            CTDbObject::CachedObject(T::kTableId, object->RecordId(), &core.Factory()));
      }
    }
    return nullptr;
  }

  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTPreferences preferences;
  CTScopedPreferences scoped{preferences};
  CTQRNSolvoMainImpl core;
};
