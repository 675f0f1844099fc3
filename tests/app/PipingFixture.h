#pragma once

// A heat-pump system of the shipped catalogue with three indoor units, as the piping tests
// draw and click it: root -> J1(U1, J2(U2, U3)).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "catalogue/PipingTables.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/piping/SystemPiping.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"

class PipingSystemFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    core.Project().ChangeRefrigerant(core.Refrigerants()[0].get(), core.OutdoorUnits());
    system = core.Project().AddOutdoorPlacement();
    system->SetSeries("QOH");
    system->SetFamily(1);
    system->Post();
    for (int i = 0; i < 3; ++i) units.push_back(AddUnit());
    core.RecalculateProject();
    ASSERT_NE(system->GetModel(), nullptr) << system->GetErrorText();
  }

  Cls_QsIndPlacement* AddUnit() {
    Cls_QsIndPlacement* unit = core.Project().AddIndoorPlacement();
    unit->SetSeries("QRN");
    unit->SetFamily("CF");
    unit->SetCoolCapReqTotal(5);
    unit->SetCoolCapReqSensible(0);
    unit->SetHeatCapReq(5);
    unit->Post();
    ConnectPlacement(*system, unit, system, nullptr);
    return unit;
  }

  Cls_QsPipingNode* NodeOf(Cls_QsDevicePlacement* placement) {
    for (Cls_QsPipingNode* node : GetPipingNodes(*system)) {
      if (node->IsDevice() && node->GetPlacement() == placement) return node;
    }
    return nullptr;
  }

  static std::vector<std::string> Matching(const std::vector<std::string>& lines,
                                           const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) found.push_back(line);
    }
    return found;
  }

  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTPreferences preferences;
  CTScopedPreferences scoped{preferences};
  CTQRNSolvoMainImpl core;
  Cls_QsOutPlacement* system = nullptr;
  std::vector<Cls_QsIndPlacement*> units;
};
