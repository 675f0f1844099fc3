#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/CatalogueLists.h"
#include "catalogue/PipingTables.h"
#include "catalogue/VersionInfo.h"
#include "design/DesignBuilders.h"
#include "design/ProgramEnvironment.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsProject.h"
#include "design/selection/Recalculation.h"
#include "diagrams/DesignContext.h"
#include "physics/MoistAir.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "preferences/ProgramUnits.h"
#include "support/TestSupport.h"

// A new project on the shipped catalogue of the program's test environment, opened as the
// program opens one (units of measure, preferences, the catalogue's lists, the refrigerant, the
// series), without the application core: what the diagrams and the report read.
class CTTestDesign {
 public:
  CTTestDesign() : factory_(programtest::Factory()) {
    AddProgramUnits();
    CTPreferences::Current().Load(CTSettingsStore::Process(), CatalogueDataRegion(&factory_));
    // The project database connects through its data-source entry in the settings in use.
    EnsureProjectDataSource();
    programtest::ResetProject();
    lists_ = ReadCatalogueLists(&factory_);
    Cls_QsProject created(0, &factory_);
    created.InitDefaults();
    created.SetOstrelDefinedVersion(CatalogueDataVersion(&factory_));
    created.Insert();
    project_ = std::make_unique<Cls_QsProject>(created.RecordId(), &factory_);
    if (!lists_.refrigerants.empty() && !HasCatalogueRefrigerant()) {
      project_->SetRefrigerant(lists_.refrigerants.front().get());
      project_->Post();
    }
    project_->BuildSeriesLists(lists_.outdoorUnits);
    RecalculateProject();
  }

  Cls_QsProject& Project() { return *project_; }
  CTBaseFactory& Factory() { return factory_; }
  const TAir& Air() const { return air_; }
  const LTOutdoorUnitList& OutdoorUnits() const { return lists_.outdoorUnits; }
  const std::vector<std::unique_ptr<Cls_CentralController>>& CentralControllerChoices() const {
    return lists_.controllerChoices;
  }
  bool HighCombinationSupported() const { return lists_.highCombination; }
  const std::vector<std::unique_ptr<Cls_Refrigerant>>& Refrigerants() const {
    return lists_.refrigerants;
  }
  void RecalculateProject() { RecalculateAll(*project_, lists_.outdoorUnits); }
  CTDesignContext DesignContext() {
    return CTDesignContext(*project_, air_, factory_, lists_.outdoorUnits, lists_.controllerChoices,
                           lists_.highCombination);
  }

 private:
  bool HasCatalogueRefrigerant() {
    const LTRecordRef current = project_->GetRefrigerantRef();
    for (const auto& refrigerant : lists_.refrigerants) {
      if (refrigerant->RecordId() == current.recordId &&
          refrigerant->TableId() == current.tableId) {
        return true;
      }
    }
    return false;
  }

  CTBaseFactory& factory_;
  LTCatalogueLists lists_;
  TAir air_;
  std::unique_ptr<Cls_QsProject> project_;
};

// The test design with settings and preferences of its own, and the helpers that build the
// systems and units the tests of the diagrams and the report look at.
class DesignFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(programtest::Connected());
    programtest::Ui().ClearShown();
  }

  // The design as the shared fixtures build on it.
  Cls_QsProject& DesignProject() { return design.Project(); }
  const LTOutdoorUnitList& DesignOutdoorUnits() const { return design.OutdoorUnits(); }
  Cls_Refrigerant* FirstRefrigerant() { return design.Refrigerants()[0].get(); }
  void RecalculateDesign() { design.RecalculateProject(); }

  Cls_QsOutPlacement* System(const std::string& name) {
    return designtest::AddSystem(design.Project(), name);
  }
  Cls_QsIndPlacement* Unit(const std::string& name, const std::string& family, double coolKw,
                           Cls_QsOutPlacement* system) {
    return designtest::AddUnit(design.Project(), name, family, coolKw, system);
  }
  template <class T>
  T* Catalogue(const std::string& name) {
    return designtest::CatalogueRecord<T>(design.Factory(), name);
  }

  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTPreferences preferences;
  CTScopedPreferences scoped{preferences};
  CTTestDesign design;
};
