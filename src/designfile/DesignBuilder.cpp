/*
 * Turns a read design into placements of a project in two passes. The first pass sets the
 * project's identity and refrigerant. It then resolves every unit, system, controller and safety
 * setting against the catalogue and only collects errors; any error ends the build there. The
 * second pass adds floors, units, rooms and systems with their connection trees, renumbers the
 * top-level placements, stores the controllers and recalculates so that the selection picks
 * models. Only after that are options, pipe lengths and layout applied, and a final recalculation
 * runs when nothing was reported.
 */
#include "designfile/DesignBuilder.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/SystemPiping.h"
#include "design/selection/Recalculation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "catalogue/DeviceOptions.h"
#include "catalogue/Devices.h"
#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/RefrigerantLimits.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "designfile/DesignBuildSteps.h"
#include "designfile/DesignCatalogue.h"
#include "designfile/DesignFields.h"
#include "designfile/DesignLayout.h"
#include "designfile/DesignReader.h"
#include "designfile/PlainText.h"
#include "i18n/TextCase.h"
#include "platform/CodePage.h"

namespace {

// The pieces of the catalogue a unit names.
struct LTUnitChoice {
  // series and family stay empty when resolution failed; for a hand-picked indoor model they are
  // the model's own.
  std::string series;
  std::string family;
  CTDbObject* model = nullptr;  // indoor model by hand, ventilation model or adapter option
  // One entry for each listed option name the catalogue knows, in the design's order.
  std::vector<Cls_DeviceOption*> options;
};

// The catalogue's spelling of the outdoor series and a family code such as kDesignHeatRecovery,
// kDesignHeatPump or kDesignCoolingOnly.
struct LTSystemChoice {
  std::string series;
  int family = 0;
};

// Joins names for messages, converting each from CP1251 to UTF-8 because messages are UTF-8. {"A",
// "B"} gives "A, B"; an empty list gives an empty string.
std::string JoinedList(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + Utf8FromCp1251(item);
  return text;
}

// Keeps references to the design, the catalogue and the project for one Build call and changes the
// project in place.
class CTDesignBuilder {
 public:
  CTDesignBuilder(const LTDesign& design, const CTDesignCatalogue& catalogue,
                  Cls_QsProject& project)
      : design_(design), catalogue_(catalogue), project_(project) {}

  LTDesignErrors Build() {
    // Without a refrigerant nothing else can be resolved, because the outdoor series lists and the
    // system checks depend on it.
    if (!SetIdentity()) return errors_;
    // Units are resolved before ResolveSafety, which reads their families from unitChoices_.
    for (const LTDesignUnit& unit : design_.units) unitChoices_.push_back(ResolveUnit(unit));
    for (const LTDesignSystem& system : design_.systems) {
      systemChoices_.push_back(ResolveSystem(system));
    }
    ResolveControllers();
    ResolveSafety();
    // Any resolution error stops the build here, before placements are added, so the later steps
    // only see choices that were found.
    if (!errors_.empty()) return errors_;

    // Floors are added before any unit or system is handed to the layout.
    layout_.AddFloors(errors_);
    if (!errors_.empty()) return errors_;
    // Units come before rooms and systems: AddRooms links rooms to units_, and Connect finds units
    // in unitsByName_.
    for (std::size_t i = 0; i < design_.units.size(); ++i) AddUnit(i);
    AddRooms();
    // Systems come first, then each unit left without a parent after the connection trees were
    // built.
    std::vector<Cls_QsDevicePlacement*> topLevel;
    for (std::size_t i = 0; i < design_.systems.size(); ++i) topLevel.push_back(AddSystem(i));
    for (std::size_t i = 0; i < units_.size(); ++i) {
      if (!units_[i]->GetParent()) topLevel.push_back(units_[i]);
    }
    project_.RenumberPlacements(topLevel);
    SetControllers();
    // This first recalculation lets the selection choose the models that ApplyDesignOptions checks
    // options against.
    RecalculateAll(project_, catalogue_.OutdoorUnits());

    // The options fit the models the selection chose; the lengths go on the grown trees.
    for (std::size_t i = 0; i < units_.size(); ++i) {
      ApplyDesignOptions(design_.units[i], unitChoices_[i].options, *units_[i], errors_);
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) {
      ApplyDesignPipes(design_.systems[i], *systems_[i], errors_);
      layout_.PlaceSystem(design_.systems[i], *systems_[i], errors_);
    }
    // Runs again only on a clean build, so that the results take the applied options, lengths and
    // layout into account.
    if (errors_.empty()) RecalculateAll(project_, catalogue_.OutdoorUnits());
    return errors_;
  }

 private:
  void Report(const std::string& path, const std::string& message) {
    errors_.push_back({path, message});
  }

  bool SetIdentity() {
    const LTDesignProject& p = design_.project;
    project_.SetIdentificationText(Cls_QsProject::kName, p.name);
    project_.SetIdentificationText(Cls_QsProject::kProjectReference, p.reference);
    project_.SetIdentificationText(Cls_QsProject::kClientName, p.client);
    project_.SetIdentificationText(Cls_QsProject::kClientAddress, p.address);
    // An empty name takes the catalogue's first refrigerant; a name that is not found yields null.
    refrigerant_ = p.refrigerant.empty() ? catalogue_.FirstRefrigerant()
                                         : catalogue_.Refrigerant(p.refrigerant);
    if (!refrigerant_) {
      // The path is project when no name was given and project.refrigerant when the given name is
      // unknown.
      Report(p.refrigerant.empty() ? "project" : "project.refrigerant",
             p.refrigerant.empty()
                 ? "the catalogue has no refrigerant in use"
                 : "no refrigerant " + QuotedDesignText(p.refrigerant) + " in the catalogue");
      return false;
    }
    // The refrigerant is set without storing it as the user's default.
    project_.SetRefrigerant(refrigerant_);
    project_.Post();
    // ResolveSystem matches series names against the lists built here for the refrigerant.
    project_.BuildSeriesLists(catalogue_.OutdoorUnits());
    return true;
  }

  // A key of the central control tab's choices, what it names and the choices offered for it.
  struct LTDesignControllerKey {
    const char* key;
    const char* what;
    const LTControllerVariantList& offered;
  };

  // The central control tab's choices, each looked up in the list the tab offers for it.
  void ResolveControllers() {
    const LTDesignProject& p = design_.project;
    const LTDesignControllerKey basic{"central_controller", "central controller",
                                      catalogue_.BasicControllers()};
    const LTDesignControllerKey management{"management_system", "management system",
                                           catalogue_.ManagementSystems()};
    // An empty name leaves its choice null, so SetControllers stores nothing for it.
    if (!p.centralController.empty()) {
      basicController_ = ResolveController(p.centralController, basic, management);
    }
    if (!p.managementSystem.empty()) {
      managementSystem_ = ResolveController(p.managementSystem, management, basic);
    }
  }

  const LTControllerVariant* ResolveController(const std::string& name,
                                               const LTDesignControllerKey& own,
                                               const LTDesignControllerKey& other) {
    if (const LTControllerVariant* choice = FindDesignController(own.offered, name)) return choice;
    const std::string path = DesignKeyPath("project", own.key);
    // Example: a management system's name given under central_controller is reported with the hint
    // to give it as management_system, not as an unknown name.
    if (FindDesignController(other.offered, name)) {
      Report(path, QuotedDesignText(name) + " is a " + other.what + ": give it as " + other.key);
      return nullptr;
    }
    // Otherwise the message lists every name the key's own list offers, or "none".
    std::vector<std::string> names;
    for (const LTControllerVariant& choice : own.offered) {
      names.push_back(DesignControllerName(own.offered, choice));
    }
    Report(path, std::string("no ") + own.what + " " + QuotedDesignText(name) +
                     " in the catalogue (" + (names.empty() ? "none" : JoinedList(names)) + ")");
    return nullptr;
  }

  // The standard set the catalogue must hold limits for, and the units that name several rooms:
  // only a ducted unit supplies more than the room it stands in.
  void ResolveSafety() {
    const std::string& standard = design_.project.safetyStandard;
    // An empty standard is not checked here; AddRooms passes it on unchanged.
    if (!standard.empty()) {
      const std::vector<std::string> known = RefrigerantLimitStandards(&catalogue_.Factory());
      if (std::find(known.begin(), known.end(), standard) == known.end()) {
        Report("project.safety_standard", "no refrigerant limits under " +
                                              QuotedDesignText(standard) + " in the catalogue (" +
                                              (known.empty() ? "none" : JoinedList(known)) + ")");
      }
    }
    for (std::size_t i = 0; i < design_.units.size(); ++i) {
      const LTDesignUnit& unit = design_.units[i];
      const std::string& family = unitChoices_[i].family;
      // Units with fewer than two rooms are passed over, and so are units whose family is empty:
      // ventilation and adapter units, and failed lookups.
      if (unit.rooms.size() < 2 || family.empty()) continue;
      auto found = Cls_IndFamily::FindByCode(family, &catalogue_.Factory());
      // A family code the catalogue does not know is reported in the same way as a family that is
      // not ducted.
      if (!found || found->GetMounting() != Cls_IndFamily::kDucted) {
        Report(DesignKeyPath(unit.path, "rooms"),
               "only a ducted unit supplies several rooms; family " + QuotedDesignText(family) +
                   " is not ducted");
      }
    }
  }

  // The rooms, the rooms each unit serves and the standard set.
  void AddRooms() {
    // The map owns the rooms until this method returns, so the room pointers the links take stay
    // valid while the links are inserted.
    std::map<std::string, std::unique_ptr<Cls_QsRoom>> rooms;
    for (const LTDesignRoom& r : design_.rooms) {
      auto room = std::make_unique<Cls_QsRoom>(0, &project_.Factory());
      room->SetName(r.name);
      // A missing area, height, volume or opening is stored as 0.
      room->SetArea(r.area.value_or(0));
      room->SetHeight(r.height.value_or(0));
      room->SetVolume(r.volume.value_or(0));
      room->SetUnderground(r.underground);
      room->SetAboveGroundWithExits(r.aboveGroundWithExits);
      room->SetOccupancy(r.occupancy);
      room->SetGroup(r.group);
      room->SetOpeningArea(r.opening.value_or(0));
      room->SetProject(&project_);
      room->Insert();
      rooms.emplace(r.name, std::move(room));
    }
    for (std::size_t i = 0; i < design_.units.size(); ++i) {
      const std::vector<std::string>& names = design_.units[i].rooms;
      for (std::size_t j = 0; j < names.size(); ++j) {
        // One link for each room a unit names, numbered 0, 1, 2 and so on in the design's order.
        Cls_QsRoomUnit link(0, &project_.Factory());
        link.SetRoom(rooms.at(names[j]).get());
        link.SetPlacement(units_[i]);
        link.SetSeqNr(static_cast<int>(j));
        const auto height = design_.units[i].releaseHeights.find(names[j]);
        // A release height is set on the link only when the design gives one for that room.
        if (height != design_.units[i].releaseHeights.end()) link.SetReleaseHeight(height->second);
        link.Insert();
      }
    }
    SetProjectSafetyStandard(project_, design_.project.safetyStandard);
  }

  // The choices stored as the central control tab stores them.
  void SetControllers() {
    // The management system is stored before the basic controller, and each is posted on its own.
    if (managementSystem_) {
      project_.SetIntelligentController(managementSystem_->controller);
      project_.Post();
    }
    if (basicController_) {
      project_.SetBasicController(basicController_->controller);
      // Whether the basic controller's sub-components are used follows the chosen variant.
      project_.SetUseBasicControllerSubComponents(basicController_->HasSubComponents());
      project_.Post();
    }
  }

  LTUnitChoice ResolveUnit(const LTDesignUnit& unit) {
    LTUnitChoice choice;
    // A ventilation unit's model is looked up among the ventilation units, an adapter unit's among
    // the indoor options, and an indoor or DX-coil unit's through ResolveIndoorModel.
    if (unit.kind == LTDesignUnit::Kind::kVentilation) {
      choice.model = catalogue_.VentilationUnit(unit.model);
      if (!choice.model) {
        Report(DesignKeyPath(unit.path, "model"),
               "no ventilation unit " + QuotedDesignText(unit.model) + " in the catalogue");
      }
    } else if (unit.kind == LTDesignUnit::Kind::kAdapter) {
      Cls_DeviceOption* adapter = catalogue_.IndoorOption(unit.model);
      // An indoor option of any other type is refused, so only an interface adapter can be an
      // adapter unit's model.
      if (adapter && adapter->Type() == Cls_QsIndPlacement::kOptionInterfaceAdapter) {
        choice.model = adapter;
      } else {
        Report(DesignKeyPath(unit.path, "adapter"),
               "no interface adapter " + QuotedDesignText(unit.model) + " in the catalogue");
      }
    } else {
      ResolveIndoorModel(unit, choice);
    }
    // Option names are resolved for every kind of unit. Each unknown name is reported at its own
    // path and left out of choice.options.
    if (unit.options) {
      for (std::size_t i = 0; i < unit.options->size(); ++i) {
        const std::string& name = (*unit.options)[i];
        Cls_DeviceOption* option = unit.kind == LTDesignUnit::Kind::kVentilation
                                       ? catalogue_.VentilationOption(name)
                                       : catalogue_.IndoorOption(name);
        if (option) {
          choice.options.push_back(option);
        } else {
          Report(
              unit.optionPaths[i],
              std::string("no ") +
                  (unit.kind == LTDesignUnit::Kind::kVentilation ? "ventilation-unit" : "indoor") +
                  " option " + QuotedDesignText(name) + " in the catalogue");
        }
      }
    }
    return choice;
  }

  void ResolveIndoorModel(const LTDesignUnit& unit, LTUnitChoice& choice) {
    const bool dxCoil = unit.kind == LTDesignUnit::Kind::kDxCoil;
    // A given series must be known to the catalogue, which returns its own spelling. Without one,
    // the project's default series for DX-coil or indoor units is used, and that default may be
    // empty.
    if (!unit.series.empty()) {
      choice.series = catalogue_.IndoorSeries(unit.series);
      if (choice.series.empty()) {
        Report(DesignKeyPath(unit.path, "series"),
               "no indoor models of series " + QuotedDesignText(unit.series) + " in the catalogue");
        return;
      }
    } else {
      choice.series = dxCoil ? project_.GetDefaultAXDSeries() : project_.GetDefaultIndoorSeries();
    }
    // A hand-picked model fixes the series and the family. A given series or family must match it,
    // compared without case, and the model's values then replace the default series.
    if (!unit.model.empty()) {
      auto* model = catalogue_.IndoorUnit(unit.model);
      if (!model) {
        Report(DesignKeyPath(unit.path, "model"),
               "no indoor model " + QuotedDesignText(unit.model) + " in the catalogue");
        return;
      }
      // The series is compared only when the design gives one, so a model outside the default
      // series is accepted.
      if (!unit.series.empty() && !EqualNoCase(model->Series(), choice.series)) {
        Report(
            DesignKeyPath(unit.path, "model"),
            QuotedDesignText(model->Name()) + " is of series " + QuotedDesignText(model->Series()));
        return;
      }
      if (!unit.family.empty() && !EqualNoCase(model->Family(), unit.family)) {
        Report(
            DesignKeyPath(unit.path, "model"),
            QuotedDesignText(model->Name()) + " is of family " + QuotedDesignText(model->Family()));
        return;
      }
      choice.series = model->Series();
      choice.family = model->Family();
      choice.model = model;
      return;
    }
    // Reached only without a model; an empty default series leaves nothing to resolve the family
    // in.
    if (choice.series.empty()) {
      Report(unit.path, std::string("the refrigerant has no default ") +
                            (dxCoil ? "DX-coil" : "indoor") + " series: give \"series\"");
      return;
    }
    // An empty result means the series has no models of that family; the message quotes the family
    // as the design gives it.
    choice.family = catalogue_.IndoorFamily(choice.series, unit.family);
    if (choice.family.empty()) {
      Report(DesignKeyPath(unit.path, "family"), "no indoor models of family " +
                                                     QuotedDesignText(unit.family) + " in series " +
                                                     QuotedDesignText(choice.series));
    }
  }

  LTSystemChoice ResolveSystem(const LTDesignSystem& system) {
    LTSystemChoice choice;
    // SetIdentity built these names for the project's refrigerant. The match ignores case, and the
    // stored name takes the list's spelling.
    const auto& series = project_.GetSeriesNames();
    const auto known = std::find_if(series.begin(), series.end(), [&](const std::string& s) {
      return EqualNoCase(s, system.series);
    });
    if (known == series.end()) {
      Report(DesignKeyPath(system.path, "series"),
             "no outdoor series " + QuotedDesignText(system.series) + " for " +
                 Utf8FromCp1251(refrigerant_->Name()) + " (" + JoinedList(series) + ")");
      return choice;
    }
    choice.series = *known;
    std::vector<int> families;
    // Collects each distinct family among the series' outdoor models, in the order first met.
    for (Cls_OutdoorUnit* unit : catalogue_.OutdoorUnitsOf(refrigerant_, choice.series, -1)) {
      if (std::find(families.begin(), families.end(), unit->Family()) == families.end()) {
        families.push_back(unit->Family());
      }
    }
    // A given family must be among them. Without one, a series with a single family takes it, and
    // a series with several is an error; for example, a series with heat-pump and heat-recovery
    // models reports "is missing".
    if (system.family) {
      choice.family = *system.family;
      if (std::find(families.begin(), families.end(), choice.family) == families.end()) {
        Report(DesignKeyPath(system.path, "family"),
               "series " + QuotedDesignText(choice.series) + " has no " +
                   DesignFamilyWord(choice.family) + " models");
        return choice;
      }
    } else if (families.size() == 1) {
      choice.family = families.front();
    } else {
      Report(DesignKeyPath(system.path, "family"),
             "is missing: series " + QuotedDesignText(choice.series) + " has several families");
      return choice;
    }
    if (choice.family == kDesignCoolingOnly && system.heatOutdoorTemp) {
      Report(DesignKeyPath(system.path, "heating"),
             "a cooling-only system has no heating conditions");
    }
    CheckSystemRanges(system, choice);
    CheckNodes(system.connections, choice);
    // Entered pipe lengths are checked only against the longest actual length of any outdoor
    // model, and only when the catalogue gives a bound above 0.
    for (const LTDesignPipe& pipe : system.pipes) {
      const double bound = catalogue_.LargestActualLength();
      if (bound > 0 && pipe.length > bound) {
        Report(DesignKeyPath(pipe.path, "length_m"),
               "needs a length above 0 and at most " + GeneralText(bound) +
                   " m (the longest actual length any outdoor model allows), not " +
                   GeneralText(pipe.length));
      }
    }
    return choice;
  }

  // The ranges the outdoor dialog takes for the series and family.
  void CheckSystemRanges(const LTDesignSystem& system, const LTSystemChoice& choice) {
    // Both ends start at 100, so the accepted range always includes 100. Example: models with
    // minimum ratios 49.6 and 80 and maximum ratios 130 and 150 give 50 to 150; with no models the
    // range is 100 to 100.
    double lowest = 100;
    double highest = 100;
    bool high = false;
    for (Cls_OutdoorUnit* unit :
         catalogue_.OutdoorUnitsOf(refrigerant_, choice.series, choice.family)) {
      lowest = std::min(lowest, std::round(unit->MinConnRatio()));
      highest = std::max(highest, std::round(unit->GetMaxCombinationRatio(true)));
      high = high || unit->SupportsHighCombPerc();
    }
    // The lower end never goes below 10.
    lowest = std::max(lowest, 10.0);
    if (system.combination < lowest || system.combination > highest) {
      Report(DesignKeyPath(system.path, "combination_pct"),
             "needs a whole combination ratio from " + GeneralText(lowest) + " to " +
                 GeneralText(highest) + " % for series " + QuotedDesignText(choice.series) +
                 ", not " + GeneralText(system.combination));
    }
    // High ratios need at least one model of the series and family that supports them.
    if (system.allowHighRatio && !high) {
      Report(DesignKeyPath(system.path, "allow_high_ratio"),
             "series " + QuotedDesignText(choice.series) +
                 " has no model that takes high combination ratios");
    }
    // With allowHighRatio a limit must be given; a limit given without it is still checked against
    // the catalogue's bounds.
    if (system.allowHighRatio && !system.highRatioLimit) {
      Report(DesignKeyPath(system.path, "high_ratio_limit_pct"),
             "is missing (the limit of the ratio with allow_high_ratio true)");
    } else if (system.highRatioLimit && (*system.highRatioLimit < catalogue_.HighLimitMin() ||
                                         *system.highRatioLimit > catalogue_.HighLimitMax())) {
      Report(DesignKeyPath(system.path, "high_ratio_limit_pct"),
             "needs a whole ratio limit from " + GeneralText(catalogue_.HighLimitMin()) + " to " +
                 GeneralText(catalogue_.HighLimitMax()) + " %, not " +
                 GeneralText(*system.highRatioLimit));
    }
    // Lengths are checked only from above and only when given; absent values become the defaults
    // in AddSystem.
    const auto bound = [&](const char* key, const std::optional<double>& value, double limit) {
      if (value && *value > limit) {
        Report(DesignKeyPath(system.path, key),
               "needs a length from 0 to " + GeneralText(limit) + " m, not " + GeneralText(*value));
      }
    };
    bound("piping_length_m", system.pipingLength, catalogue_.PipingLengthBound());
    bound("first_branch_to_indoor_m", system.firstBranchLength, catalogue_.FirstBranchBound());
  }

  void CheckNodes(const std::vector<LTDesignNode>& nodes, const LTSystemChoice& choice) {
    for (const LTDesignNode& node : nodes) {
      // The recursion at the end applies these checks on every level of the tree.
      if (node.kind == LTDesignNode::Kind::kBox && choice.family != kDesignHeatRecovery) {
        Report(node.path, "BS boxes are for heat-recovery systems");
      }
      if (node.kind == LTDesignNode::Kind::kHeader) {
        const auto& sizes = catalogue_.HeaderSizes();
        if (std::find(sizes.begin(), sizes.end(), node.outlets) == sizes.end()) {
          std::string list;
          // Example: sizes {4, 6, 8} give "4, 6 or 8"; a single size gives just that number.
          for (std::size_t i = 0; i < sizes.size(); ++i) {
            list += (i == 0                  ? ""
                     : i + 1 == sizes.size() ? " or "
                                             : ", ") +
                    std::to_string(sizes[i]);
          }
          Report(DesignKeyPath(node.path, "outlets"),
                 "needs " + list + " outlets (the catalogue's headers), not " +
                     std::to_string(node.outlets));
        }
      }
      CheckNodes(node.children, choice);
    }
  }

  void AddUnit(std::size_t i) {
    const LTDesignUnit& unit = design_.units[i];
    const LTUnitChoice& choice = unitChoices_[i];
    Cls_QsIndPlacement* p = nullptr;
    switch (unit.kind) {
      case LTDesignUnit::Kind::kIndoor:
        p = project_.AddIndoorPlacement();
        break;
      case LTDesignUnit::Kind::kDxCoil:
        p = project_.AddAXDPlacement();
        break;
      case LTDesignUnit::Kind::kVentilation:
        p = project_.AddAEXPlacement();
        break;
      case LTDesignUnit::Kind::kAdapter:
        p = project_.AddAdapterPlacement();
        break;
    }
    p->SetName(unit.name);
    // Sequence numbers start at 1 and follow the design's unit order.
    p->SetIuSeqNr(static_cast<int>(i) + 1);
    // Series, family, room conditions and loads apply only to indoor and DX-coil units.
    if (unit.kind == LTDesignUnit::Kind::kIndoor || unit.kind == LTDesignUnit::Kind::kDxCoil) {
      p->SetSeries(choice.series);
      p->SetFamily(choice.family);
      p->SetCoolIndoorTemp(unit.coolDryBulb);
      p->SetCoolIndoorRH(unit.coolHumidity);
      p->SetCoolCapReqTotal(unit.coolTotal);
      p->SetCoolCapReqSensible(unit.coolSensible);
      p->SetHeatIndoorTemp(unit.heatDryBulb);
      p->SetHeatCapReq(unit.heatTotal);
      // A model given by hand turns off the choice of model for the loads.
      p->SetManualSelect(choice.model != nullptr);
    }
    // The enum's values are the numbers the indoor placements store.
    p->SetRemoteTypeValue(static_cast<int>(unit.remote));
    p->Post();
    if (unit.kind == LTDesignUnit::Kind::kAdapter) {
      // An adapter placement takes the adapter option through its own setter. Other kinds take the
      // resolved model, which is null when the selection is to choose it.
      static_cast<Cls_QsHXB415Placement*>(p)->SetAdapter(choice.model);
    } else {
      p->SetModel(choice.model);
    }
    units_.push_back(p);
    // Connect finds units here by the names the connection trees use.
    unitsByName_.emplace(unit.name, p);
    layout_.PlaceUnit(unit, *p);
  }

  Cls_QsOutPlacement* AddSystem(std::size_t i) {
    const LTDesignSystem& s = design_.systems[i];
    Cls_QsOutPlacement* system = project_.AddOutdoorPlacement();
    system->SetName(s.name);
    system->SetSeries(systemChoices_[i].series);
    system->SetFamily(systemChoices_[i].family);
    system->SetSelCombination(s.combination);
    system->SetAllowHighCombPerc(s.allowHighRatio);
    // Absent values take defaults: a high-ratio limit of 100, a heating temperature of 0 °C, and
    // the 45 and 40 m that kDesignDefaultPipingLength and kDesignDefaultFirstBranchLength give.
    system->SetHighCombinationLimit(s.highRatioLimit.value_or(100));
    system->SetCoolOutdoorTemp(s.coolOutdoorTemp);
    system->SetCoolOutdoorRH(s.coolOutdoorHumidity);
    system->SetHeatOutdoorTemp(s.heatOutdoorTemp.value_or(0));
    system->SetHeatOutdoorRH(s.heatOutdoorHumidity);
    system->SetPipingLength(s.pipingLength.value_or(45));
    system->SetDistBranchToIndoors(s.firstBranchLength.value_or(40));
    system->SetPipingHeightDiff(s.outdoorLevel);
    system->Post();
    // The system itself is the parent of its tree's top level.
    Connect(s.connections, *system, *system);
    systems_.push_back(system);
    return system;
  }

  void Connect(const std::vector<LTDesignNode>& nodes, Cls_QsOutPlacement& system,
               Cls_QsDevicePlacement& parent) {
    // Works depth first in the design's order. A unit is connected under the current parent; a box
    // or header is added, named and posted, and then its children go below it.
    for (const LTDesignNode& node : nodes) {
      if (node.kind == LTDesignNode::Kind::kUnit) {
        ConnectPlacement(system, unitsByName_.at(node.name), &parent, nullptr);
        continue;
      }
      Cls_QsDevicePlacement* added =
          node.kind == LTDesignNode::Kind::kBox
              ? static_cast<Cls_QsDevicePlacement*>(
                    AddBSBoxPlacement(project_, system, parent, nullptr))
              : AddHeaderPlacement(project_, system, parent, nullptr, node.outlets);
      added->SetName(node.name);
      added->Post();
      Connect(node.children, system, *added);
    }
  }

  const LTDesign& design_;
  const CTDesignCatalogue& catalogue_;
  Cls_QsProject& project_;
  // Set in SetIdentity and non-null from then on, because Build stops when it is missing.
  CTDbObject* refrigerant_ = nullptr;
  // Each controller choice stays null when it is not given or not found.
  const LTControllerVariant* basicController_ = nullptr;
  const LTControllerVariant* managementSystem_ = nullptr;
  LTDesignErrors errors_;
  std::vector<LTUnitChoice> unitChoices_;
  std::vector<LTSystemChoice> systemChoices_;
  // units_, unitChoices_ and design_.units share indexes, and so do systems_, systemChoices_ and
  // design_.systems.
  std::vector<Cls_QsIndPlacement*> units_;
  std::map<std::string, Cls_QsIndPlacement*> unitsByName_;
  std::vector<Cls_QsOutPlacement*> systems_;
  // Must stay declared after design_ and project_, which it is initialised from, because members
  // are initialised in declaration order.
  CTDesignLayout layout_{design_, project_};
};

}  // namespace

// One builder per call; the collected errors go through LimitDesignErrors before they are
// returned.
LTDesignErrors BuildDesign(const LTDesign& design, const CTDesignCatalogue& catalogue,
                           Cls_QsProject& project) {
  LTDesignErrors errors = CTDesignBuilder(design, catalogue, project).Build();
  LimitDesignErrors(errors);
  return errors;
}
