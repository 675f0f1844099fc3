#pragma once

// A heat-pump system of the shipped catalogue with three indoor units, as the piping tests
// draw and click it: root -> J1(U1, J2(U2, U3)). Base holds the design: the application core
// (ReportFixture) or the test design without it (DesignFixture); it gives DesignProject(),
// DesignOutdoorUnits(), FirstRefrigerant() and RecalculateDesign().
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/PipingTables.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/piping/SystemPiping.h"

template <class Base>
class PipingSystemOn : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    if (::testing::Test::HasFatalFailure()) return;
    this->DesignProject().ChangeRefrigerant(this->FirstRefrigerant(), this->DesignOutdoorUnits());
    system = this->DesignProject().AddOutdoorPlacement();
    system->SetSeries("QOH");
    system->SetFamily(1);
    system->Post();
    for (int i = 0; i < 3; ++i) units.push_back(AddUnit());
    this->RecalculateDesign();
    ASSERT_NE(system->GetModel(), nullptr) << system->GetErrorText();
  }

  Cls_QsIndPlacement* AddUnit() {
    Cls_QsIndPlacement* unit = this->DesignProject().AddIndoorPlacement();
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

  Cls_QsOutPlacement* system = nullptr;
  std::vector<Cls_QsIndPlacement*> units;
};
