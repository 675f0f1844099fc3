#pragma once

#include <memory>
#include <string>
#include <vector>

#include "design/model/QsProject.h"

class CTBaseFactory;
class Cls_CentralController;
class TAir;

// What the diagrams and the report read besides the design's own records: the project, the
// moist-air calculator and the lists of the catalogue the running program keeps. It refers to
// them and owns nothing; whoever makes it (the application core, or a test on a store of its
// own) keeps them alive while it is used.
class CTDesignContext {
 public:
  using LTControllerChoices = std::vector<std::unique_ptr<Cls_CentralController>>;

  CTDesignContext(Cls_QsProject& project, const TAir& air, CTBaseFactory& factory,
                  const LTOutdoorUnitList& outdoorUnits, const LTControllerChoices& controllers,
                  bool highCombination)
      : project_(project),
        air_(air),
        factory_(factory),
        outdoorUnits_(outdoorUnits),
        controllers_(controllers),
        highCombination_(highCombination) {}

  Cls_QsProject& Project() const { return project_; }
  const TAir& Air() const { return air_; }
  // The factory of the catalogue and the project.
  CTBaseFactory& Factory() const { return factory_; }
  // Every outdoor unit of the catalogue that is not marked deleted, in catalogue order.
  const LTOutdoorUnitList& OutdoorUnits() const { return outdoorUnits_; }
  // The central controllers the central-control tab offers.
  const LTControllerChoices& CentralControllerChoices() const { return controllers_; }
  // Some outdoor model of the catalogue supports combination ratios above its table.
  bool HighCombinationSupported() const { return highCombination_; }
  // The project's quality award text: its award string without the first two characters.
  std::string AwardText() const;

 private:
  Cls_QsProject& project_;
  const TAir& air_;
  CTBaseFactory& factory_;
  const LTOutdoorUnitList& outdoorUnits_;
  const LTControllerChoices& controllers_;
  bool highCombination_;
};
