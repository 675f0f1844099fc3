/*
 * Turns a loaded project into a design value, then into the JSON text of the design format, and
 * checks that this text reads back. CTDesignWriter walks the project in a fixed order. The project
 * header comes first, then the floors, which also gather plan positions and pipe routes. The rooms
 * follow, which also gather each unit's linked rooms, then the indoor-side units, and last each
 * top-level outdoor placement as a system with its connections, layout and pipes. Values equal to
 * what the reader and builder would fill in are left unset, and anything the format cannot express
 * is dropped or rounded with a warning, never an error. DesignJsonText serializes the result, and
 * AddReadBackWarnings runs ReadDesign on that text and reports each problem as a warning tied to
 * the element its path names.
 */
#include "designfile/DesignWriter.h"
#include "design/piping/SystemPiping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/DeviceOptions.h"
#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorUnits.h"
#include "design/model/CentralControllers.h"
#include "design/model/PlacementOptions.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsFloors.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "design/plans/FloorPlans.h"
#include "design/plans/PlanMeasure.h"
#include "designfile/DesignCatalogue.h"
#include "designfile/DesignFields.h"
#include "designfile/DesignJson.h"
#include "designfile/DesignReader.h"
#include "designfile/PipingNames.h"
#include "designfile/PlainText.h"
#include "objectstore/ValueList.h"
#include "platform/CodePage.h"

namespace {

// The values a design leaves out (docs/design-format.md), as the reader and builder fill them.
constexpr double kDefaultCoolRoomTemp = 24;
constexpr double kDefaultCoolRoomHumidity = 50;
constexpr double kDefaultHeatRoomTemp = 20;
// A percentage: SystemJson leaves combination_pct out when a system's selected combination equals
// this value.
constexpr double kDefaultCombination = 100;
constexpr double kDefaultCoolOutdoorTemp = 32;
constexpr double kDefaultOutdoorHumidity = 50;
// WriteSystem leaves heatOutdoorTemp unset at this value, and SystemJson also skips it, so 0 °C
// never appears in the text.
constexpr double kDefaultHeatOutdoorTemp = 0;
// The outdoor levels the format names, as the systems store them (m).
constexpr double kLevelAbove = 10;
// WriteSystem maps any negative height difference to this value and any positive one to
// kLevelAbove. For example, -3.5 m is written as -10 m, with a warning.
constexpr double kLevelBelow = -10;

// Tests the three special placement kinds first; any other indoor placement counts as plain
// indoor. WriteUnits sorts units by the enum order of this result.
LTDesignUnit::Kind UnitKind(const Cls_QsIndPlacement& unit) {
  if (dynamic_cast<const Cls_QsHXB415Placement*>(&unit)) return LTDesignUnit::Kind::kAdapter;
  if (dynamic_cast<const Cls_QsAEXPlacement*>(&unit)) return LTDesignUnit::Kind::kVentilation;
  if (dynamic_cast<const Cls_QsAXDPlacement*>(&unit)) return LTDesignUnit::Kind::kDxCoil;
  return LTDesignUnit::Kind::kIndoor;
}

// The arrangement taken as implied when remote_controller is absent. UnitJson leaves the key out
// when a unit has it, and WriteUnit falls back to it for an unknown stored value.
TDesignRemote DefaultRemote(LTDesignUnit::Kind kind) {
  switch (kind) {
    case LTDesignUnit::Kind::kDxCoil:
      return TDesignRemote::kPrevious;
    case LTDesignUnit::Kind::kAdapter:
      return TDesignRemote::kNone;
    default:
      return TDesignRemote::kOwn;
  }
}

// Compares table and record ids rather than pointers, so two objects loaded for the same record
// count as one. A null on either side never matches.
bool SameObject(const CTDbObject* a, const CTDbObject* b) {
  return a && b && a->TableId() == b->TableId() && a->RecordId() == b->RecordId();
}

// Converts a code-page-1251 name to UTF-8 and wraps it in double quotes for warning texts.
std::string Quoted(const std::string& cp1251) {
  return "\"" + Utf8FromCp1251(cp1251) + "\"";
}

// Write moves design_ out, so each writer yields one design. The maps filled on the way (floors,
// positions, routes, unit rooms, placements by name) serve the later steps of that same call.
class CTDesignWriter {
 public:
  CTDesignWriter(Cls_QsProject& project, const CTDesignCatalogue& catalogue,
                 LTDesignWarnings& warnings)
      : project_(project), catalogue_(catalogue), warnings_(warnings) {}

  // The order is needed. WriteFloors fills the positions that units and systems look up, and
  // WriteRooms fills unitRooms_, which WriteUnit reads.
  LTDesign Write() {
    WriteProject();
    WriteFloors();
    WriteRooms();
    WriteUnits();
    // Indoor placements at the top level are skipped silently here, because WriteUnits has already
    // written them from the project's indoor list.
    for (Cls_QsDevicePlacement* top : project_.GetTopLevelPlacements()) {
      if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(top)) {
        WriteSystem(*system);
      } else if (!dynamic_cast<Cls_QsIndPlacement*>(top)) {
        // Boxes and headers exist in a design only inside a system's connections.
        Warn(*top, "is connected to no system: left out with everything below it");
      }
    }
    return std::move(design_);
  }

 private:
  // Warnings accumulate in the caller's list. An empty element name stands for the project as a
  // whole.
  void Warn(const std::string& element, const std::string& message) {
    warnings_.push_back({element, message});
  }
  void Warn(const Cls_QsDevicePlacement& placement, const std::string& message) {
    Warn(placement.Name(), message);
  }

  // -- The project ------------------------------------------------------------------------------

  void WriteProject() {
    LTDesignProject& p = design_.project;
    p.name = project_.Name();
    p.reference = project_.GetProjectReference();
    p.client = project_.GetClientName();
    p.address = project_.GetClientAddress();
    const LTRecordRef refrigerantRef = project_.GetRefrigerantRef();
    // An unset reference leaves refrigerant_ null. WriteSystem still passes that null to
    // OutdoorUnitsOf.
    refrigerant_ = refrigerantRef.IsSet()
                       ? CTDbObject::CachedObject(refrigerantRef.tableId, refrigerantRef.recordId,
                                                  &project_.Factory())
                       : nullptr;
    if (!refrigerant_) {
      Warn("", "the project has no refrigerant: the design gets the catalogue's first");
    } else if (!SameObject(refrigerant_, catalogue_.FirstRefrigerant())) {
      p.refrigerant = refrigerant_->Name();
    }

    const LTRecordRef management = project_.GetIntelligentControllerRef();
    // The controller is matched against the catalogue's offers by table and record. Its design
    // name comes from DesignControllerName over the whole offer list.
    if (management.IsSet()) {
      const LTControllerVariant* choice = nullptr;
      for (const LTControllerVariant& offered : catalogue_.ManagementSystems()) {
        if (SameRef(offered.controller, management)) {
          choice = &offered;
          break;
        }
      }
      if (choice) {
        p.managementSystem = DesignControllerName(catalogue_.ManagementSystems(), *choice);
      } else {
        Warn("", "the management system is not one the central control tab offers: left out");
      }
    }
    const LTRecordRef basic = project_.GetBasicControllerRef();
    if (basic.IsSet()) {
      const bool sub = project_.GetUseBasicControllerSubComponents();
      const LTControllerVariant* choice = nullptr;
      for (const LTControllerVariant& offered : catalogue_.BasicControllers()) {
        // An offer matches only when its sub-component flag also agrees with the project's, so the
        // same controller with and without sub-components counts as two choices.
        if (SameRef(offered.controller, basic) && offered.HasSubComponents() == sub) {
          choice = &offered;
          break;
        }
      }
      if (choice) {
        p.centralController = DesignControllerName(catalogue_.BasicControllers(), *choice);
      } else {
        Warn("", "the central controller is not one the central control tab offers: left out");
      }
    }
  }

  // -- The rooms ----------------------------------------------------------------------------------

  // The rooms in the project's order, and the rooms of each unit in the order given.
  void WriteRooms() {
    design_.project.safetyStandard = ProjectSafetyStandard(project_);
    // The default standard is cleared, so PutText writes no safety_standard key for it.
    if (design_.project.safetyStandard == kDefaultSafetyStandard) {
      design_.project.safetyStandard.clear();
    }
    // Room names are keyed by record id, so the room-unit links below can find them.
    std::map<int, std::string> roomNames;
    for (const auto& owned : ProjectRooms(project_)) {
      Cls_QsRoom* room = owned.get();
      LTDesignRoom r;
      r.name = room->Name();
      // A stored zero means not given: area, height, volume and opening stay unset, and RoomJson
      // writes no key for them.
      if (room->GetArea() != 0) r.area = room->GetArea();
      if (room->GetHeight() != 0) r.height = room->GetHeight();
      if (room->GetVolume() != 0) r.volume = room->GetVolume();
      r.underground = room->GetUnderground();
      r.aboveGroundWithExits = room->GetAboveGroundWithExits();
      r.occupancy = room->GetOccupancy();
      // Categories 0 to 2 stand for A, B and C (kOccupancyWords). Any other value is replaced by
      // 0, which RoomJson leaves out as the default.
      if (r.occupancy < 0 || r.occupancy > 2) {
        Warn(r.name, "has an unknown occupancy category: written as A");
        r.occupancy = 0;
      }
      r.group = room->GetGroup();
      if (room->GetOpeningArea() != 0) r.opening = room->GetOpeningArea();
      roomNames.emplace(room->RecordId(), r.name);
      design_.rooms.push_back(std::move(r));
    }
    // Every link record of the table is visited. A link whose room reference is not a room, or
    // names a room outside ProjectRooms, is skipped.
    for (auto& object :
         CTDbObject::AllObjects(Cls_QsRoomUnit::kTableId, false, &project_.Factory())) {
      auto* link = dynamic_cast<Cls_QsRoomUnit*>(object.get());
      if (!link || link->GetRoomRef().tableId != Cls_QsRoom::kTableId) continue;
      const auto room = roomNames.find(link->GetRoomRef().recordId);
      if (room == roomNames.end()) continue;
      const LTRecordRef unit = link->GetPlacementRef();
      // The key is the unit placement's (table, record). Sequence number and record id are kept so
      // the rooms can be ordered below.
      unitRooms_[{unit.tableId, unit.recordId}].push_back(
          {link->GetSeqNr(), link->RecordId(), room->second, link->GetReleaseHeight()});
    }
    // Rooms are ordered by sequence number, with record id breaking ties. For example, links (seq
    // 2, id 7), (seq 1, id 9) and (seq 1, id 4) give the order id 4, 9, 7.
    for (auto& [unit, rooms] : unitRooms_) {
      std::sort(rooms.begin(), rooms.end(), [](const auto& a, const auto& b) {
        return a.seqNr != b.seqNr ? a.seqNr < b.seqNr : a.recordId < b.recordId;
      });
    }
  }

  // Only indoor and DX-coil units keep their rooms. A room linked twice is written once, with the
  // release height of its first link; a height of 0 or less counts as not given.
  void WriteUnitRooms(Cls_QsIndPlacement& p, LTDesignUnit& unit) {
    const auto found = unitRooms_.find({p.TableId(), p.RecordId()});
    if (found == unitRooms_.end()) return;
    if (unit.kind != LTDesignUnit::Kind::kIndoor && unit.kind != LTDesignUnit::Kind::kDxCoil) {
      Warn(p, "has no refrigerant pipe: its rooms are left out");
      return;
    }
    for (const auto& room : found->second) {
      if (std::find(unit.rooms.begin(), unit.rooms.end(), room.name) == unit.rooms.end()) {
        unit.rooms.push_back(room.name);
        if (room.releaseHeight > 0) unit.releaseHeights[room.name] = room.releaseHeight;
      }
    }
  }

  static bool SameRef(const CTDbObject* object, const LTRecordRef& ref) {
    return object && object->TableId() == ref.tableId && object->RecordId() == ref.recordId;
  }

  // -- The indoor-side units --------------------------------------------------------------------

  // The units of the project's list, grouped by kind as the design lists them.
  void WriteUnits() {
    // The stable sort keeps the project's order within each kind. The copy in listed finds the
    // first position where the order changed.
    std::vector<Cls_QsIndPlacement*> units = project_.GetIndoorPlacements();
    const std::vector<Cls_QsIndPlacement*> listed = units;
    std::stable_sort(units.begin(), units.end(), [](Cls_QsIndPlacement* a, Cls_QsIndPlacement* b) {
      return UnitKind(*a) < UnitKind(*b);
    });
    // A single warning names the unit the project had at the first changed position. For example,
    // [indoor A, ventilation V, indoor B] sorts to [A, B, V]; index 1 differs, so the warning
    // names V.
    for (std::size_t i = 0; i < units.size(); ++i) {
      if (units[i] != listed[i]) {
        Warn(*listed[i],
             "the design lists the indoor-side units by kind (indoor, DX-coil, ventilation, "
             "adapter): the project's list order changes from here on");
        break;
      }
    }
    for (Cls_QsIndPlacement* unit : units) design_.units.push_back(WriteUnit(*unit));
  }

  LTDesignUnit WriteUnit(Cls_QsIndPlacement& p) {
    LTDesignUnit unit;
    unit.kind = UnitKind(p);
    unit.name = p.Name();
    // A value in the placement's valid range is cast straight to TDesignRemote, which relies on
    // both using the same numbers.
    const int remote = p.GetRemoteType();
    if (remote >= Cls_QsIndPlacement::kOwnRemote &&
        remote <= Cls_QsIndPlacement::kRemoteOfPreviousUnit) {
      unit.remote = static_cast<TDesignRemote>(remote);
    } else {
      Warn(p, "has an unknown remote-controller arrangement: written as the default");
      unit.remote = DefaultRemote(unit.kind);
    }
    // Runs after kind is set, because WriteUnitRooms drops the rooms of ventilation units and
    // adapters.
    WriteUnitRooms(p, unit);
    unit.position = PositionOf(p);
    switch (unit.kind) {
      case LTDesignUnit::Kind::kIndoor:
      case LTDesignUnit::Kind::kDxCoil:
        WriteIndoorUnit(p, unit);
        break;
      case LTDesignUnit::Kind::kVentilation:
        WriteVentilationUnit(p, unit);
        break;
      case LTDesignUnit::Kind::kAdapter:
        // The cast holds because UnitKind returns kAdapter only when the dynamic_cast to this
        // placement type succeeded.
        WriteAdapterUnit(static_cast<Cls_QsHXB415Placement&>(p), unit);
        break;
    }
    return unit;
  }

  void WriteIndoorUnit(Cls_QsIndPlacement& p, LTDesignUnit& unit) {
    const bool dxCoil = unit.kind == LTDesignUnit::Kind::kDxCoil;
    unit.coolDryBulb = p.GetCoolIndoorTemp();
    unit.coolHumidity = p.GetCoolIndoorRH();
    unit.coolTotal = p.GetCoolCapReqTotal();
    unit.coolSensible = p.GetCoolCapReqSensible();
    unit.heatDryBulb = p.GetHeatIndoorTemp();
    unit.heatTotal = p.GetHeatCapReq();
    auto* model = dynamic_cast<Cls_IndoorUnit*>(p.GetModel());
    if (p.GetManualSelect()) {
      // A hand-chosen model is written only when the catalogue finds this same object by its name.
      // Family and series are then left out, because the model decides them.
      if (model && catalogue_.IndoorUnit(model->Name()) == model) {
        // The model decides series and family.
        unit.model = model->Name();
        WriteOptions(p, unit, model);
        return;
      }
      Warn(p, "its model chosen by hand is not in the catalogue: the selection chooses one");
    }
    // The series is written only when it differs from the project's default series for this kind
    // (DX-coil or indoor).
    const std::string& defaultSeries =
        dxCoil ? project_.GetDefaultAXDSeries() : project_.GetDefaultIndoorSeries();
    if (p.GetSeries() != defaultSeries) unit.series = p.GetSeries();
    unit.family = p.GetFamily();
    if (unit.family.empty()) {
      Warn(p, "has neither a family nor a model chosen by hand");
    } else if (unit.coolTotal <= 0 && unit.coolSensible <= 0 && unit.heatTotal <= 0) {
      Warn(p, "has no required capacity and no model chosen by hand");
    }
    // model may be null or a model not chosen by hand. With null, WriteOptions treats only an
    // empty list as the default.
    WriteOptions(p, unit, model);
  }

  void WriteVentilationUnit(Cls_QsIndPlacement& p, LTDesignUnit& unit) {
    CTDbObject* model = p.GetModel();
    // The model must be the record the catalogue finds by its name. Otherwise no model key value
    // is set, and UnitJson writes an empty name.
    if (model && SameObject(catalogue_.VentilationUnit(model->Name()), model)) {
      unit.model = model->Name();
    } else {
      Warn(p, model ? "its ventilation model is not in the catalogue" : "has no ventilation model");
    }
    WriteOptions(p, unit, model);
  }

  void WriteAdapterUnit(Cls_QsHXB415Placement& p, LTDesignUnit& unit) {
    Cls_DeviceOption* adapter = p.GetAdapter();
    if (adapter && catalogue_.IndoorOption(adapter->Name()) == adapter) {
      unit.model = adapter->Name();
    } else {
      Warn(p, adapter ? "its interface adapter is not in the catalogue" : "has no adapter");
    }
    // Options are not written for adapters, and an own remote is turned into none, since an
    // adapter cannot have one.
    if (unit.remote == TDesignRemote::kOwn) {
      Warn(p, "a device behind an adapter has no remote controller of its own: written as none");
      unit.remote = TDesignRemote::kNone;
    }
  }

  // The options the builder gives a unit without an options list (DesignBuildSteps.cpp): the
  // model's standard and preferred offers, less the remote controllers when the unit uses
  // another's or none, less the remote sensors with none, or with "own" when no remote
  // controller is among them (the placement's reconciling drops them then).
  static std::vector<Cls_DeviceOption*> DefaultOptions(Cls_QsIndPlacement& p, CTDbObject* model,
                                                       TDesignRemote remote) {
    std::vector<Cls_DeviceOption*> options;
    // Offers that are neither standard nor preferred are skipped, and each option is taken once,
    // even when several offers include it.
    for (const auto& offer : p.GetOptionCombinations(model)) {
      if (!offer->IsStandard() && !offer->IsPreferred()) continue;
      Cls_DeviceOption* option = CatalogueOption(offer->DeviceOptionRef(), &p.Factory());
      if (!option || std::find(options.begin(), options.end(), option) != options.end()) continue;
      if (remote != TDesignRemote::kOwn && IsRemote(p, *option)) continue;
      options.push_back(option);
    }
    const bool hasRemote = std::any_of(options.begin(), options.end(),
                                       [&](Cls_DeviceOption* o) { return IsRemote(p, *o); });
    // For example, with remote none every remote sensor is removed. With own but no wired or
    // wireless remote among the offers, the sensors are removed too.
    if (remote == TDesignRemote::kNone || (remote == TDesignRemote::kOwn && !hasRemote)) {
      std::erase_if(options, [&](Cls_DeviceOption* o) { return p.IsRemoteSensor(*o); });
    }
    return options;
  }

  static bool IsRemote(Cls_QsIndPlacement& p, Cls_DeviceOption& option) {
    return p.IsWiredRemote(option) || p.IsWirelessRemote(option);
  }

  // Takes copies so it can sort them: the lists are compared as sorted pointer sequences, ignoring
  // order but not duplicates.
  static bool SameOptions(std::vector<Cls_DeviceOption*> a, std::vector<Cls_DeviceOption*> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
  }

  // The options list, written only where it differs from the builder's default.
  void WriteOptions(Cls_QsIndPlacement& p, LTDesignUnit& unit, CTDbObject* model) {
    const bool ventilation = unit.kind == LTDesignUnit::Kind::kVentilation;
    std::vector<Cls_DeviceOption*> used;
    for (const auto& option : p.GetUsedOptions()) {
      Cls_DeviceOption* o = CatalogueOption(option->GetOptionRef(), &p.Factory());
      if (!o) {
        Warn(p, "has an option that is not in the catalogue: left out");
        continue;
      }
      // The design names options, so an option is kept only when name lookup in the list for the
      // unit's kind (ventilation or indoor) returns this same record.
      Cls_DeviceOption* named = ventilation ? catalogue_.VentilationOption(o->Name())
                                            : catalogue_.IndoorOption(o->Name());
      if (named != o) {
        Warn(p, "its option " + Quoted(o->Name()) + " is not found by its name: left out");
        continue;
      }
      used.push_back(o);
    }
    if (model) CheckRemoteArrangement(p, unit.remote, used);
    // A list equal to the default leaves options unset, so UnitJson writes no key. Otherwise the
    // list is set, even when empty, and an explicit "options": [] is written.
    if (model ? SameOptions(used, DefaultOptions(p, model, unit.remote)) : used.empty()) return;
    unit.options.emplace();
    for (Cls_DeviceOption* option : used) unit.options->push_back(option->Name());
  }

  // The builder refuses an arrangement its options contradict.
  void CheckRemoteArrangement(Cls_QsIndPlacement& p, TDesignRemote remote,
                              const std::vector<Cls_DeviceOption*>& options) {
    // Only warns. The first matching case wins, so a unit with no remote arrangement of its own
    // that lists a remote gets no separate sensor warning.
    const auto has = [&](auto&& test) {
      return std::any_of(options.begin(), options.end(),
                         [&](Cls_DeviceOption* o) { return test(*o); });
    };
    const bool hasRemote = has([&](Cls_DeviceOption& o) { return IsRemote(p, o); });
    const bool hasSensor = has([&](Cls_DeviceOption& o) { return p.IsRemoteSensor(o); });
    if (remote == TDesignRemote::kOwn && !hasRemote) {
      Warn(p, "has its own remote controller but none among its options");
    } else if (remote != TDesignRemote::kOwn && hasRemote) {
      Warn(p, "uses another unit's remote controller or none, but has one among its options");
    } else if (remote == TDesignRemote::kNone && hasSensor) {
      Warn(p, "has a remote sensor but no remote controller");
    }
  }

  // -- The systems ------------------------------------------------------------------------------

  void WriteSystem(Cls_QsOutPlacement& p) {
    LTDesignSystem s;
    s.name = p.Name();
    s.series = p.GetSeries();
    const auto& series = project_.GetSeriesNames();
    // The series must be one the project offers. A missing or foreign series is still written as
    // it stands, with a warning.
    if (s.series.empty() || std::find(series.begin(), series.end(), s.series) == series.end()) {
      Warn(p, s.series.empty() ? "has no outdoor series"
                               : "its outdoor series is not one of the project's refrigerant");
    }
    const int family = p.GetFamily();
    if (family < kDesignHeatRecovery || family > kDesignCoolingOnly) {
      Warn(p, "has an unknown outdoor family");
    }
    std::vector<int> families;
    // Gathers the distinct families of the catalogue's outdoor units for this refrigerant and
    // series.
    for (Cls_OutdoorUnit* unit : catalogue_.OutdoorUnitsOf(refrigerant_, s.series, -1)) {
      if (std::find(families.begin(), families.end(), unit->Family()) == families.end()) {
        families.push_back(unit->Family());
      }
    }
    // The family key is left out only when all of the series' outdoor units share one family and
    // it is the system's. For example, a series offering two families always writes it.
    if (families.size() != 1 || families.front() != family) s.family = family;
    s.combination = p.GetSelCombination();
    s.allowHighRatio = p.GetAllowHighCombPerc();
    if (s.allowHighRatio) s.highRatioLimit = p.GetHighCombinationLimit();
    s.coolOutdoorTemp = p.GetCoolOutdoorTemp();
    s.coolOutdoorHumidity = p.GetCoolOutdoorRH();
    // A cooling-only system writes no heating conditions. Otherwise the humidity is always set and
    // the temperature only when it is not the default.
    if (family != kDesignCoolingOnly) {
      s.heatOutdoorHumidity = p.GetHeatOutdoorRH();
      if (p.GetHeatOutdoorTemp() != kDefaultHeatOutdoorTemp) {
        s.heatOutdoorTemp = p.GetHeatOutdoorTemp();
      }
    }
    // A locked system is written as manual piping. Only unlocked systems give an estimated piping
    // length and first-branch length, each when it differs from its default.
    s.manualPiping = p.GetLocked();
    if (!s.manualPiping) {
      if (p.GetPipingLength() != kDesignDefaultPipingLength) s.pipingLength = p.GetPipingLength();
      if (p.GetDistBranchToIndoors() != kDesignDefaultFirstBranchLength) {
        s.firstBranchLength = p.GetDistBranchToIndoors();
      }
    }
    const double level = p.GetPipingHeightDiff();
    // For example, a difference of 2.5 m becomes 10 m and -0.2 m becomes -10 m, each with a
    // warning, while exactly 0 stays 0.
    s.outdoorLevel = level > 0 ? kLevelAbove : level < 0 ? kLevelBelow : 0;
    if (level != s.outdoorLevel) {
      Warn(p, "its outdoor level of " + GeneralText(level) +
                  " m is written as the nearest the design names (" + GeneralText(s.outdoorLevel) +
                  " m)");
    }
    WriteConnections(p, family, p, s.connections);
    // Compares the tree's text with the text of the tree the builder would grow. Any difference
    // means the read-back design would be piped differently.
    if (PipingShape(p) != DefaultPipingShape(p)) {
      Warn(p,
           "its piping tree was rearranged: the design gives the piping as it grows when the "
           "units are connected in order");
    }
    s.position = PositionOf(p);
    WriteLayout(p, s);
    // Lengths measured on the floors are given by the layout, not as entered ones.
    if (LengthsFromFloors(p)) {
      s.manualPiping = false;
    } else if (s.manualPiping) {
      WritePipes(p, s);
    } else {
      WarnOfEnteredLengths(p);
    }
    design_.systems.push_back(std::move(s));
  }

  // The floors, and where each floor's devices, joints and bends are.
  void WriteFloors() {
    for (const auto& floor : ProjectFloors(project_)) {
      LTDesignFloor f;
      f.name = floor->Name();
      f.level = floor->GetLevel();
      f.height = floor->GetHeight();
      f.ceilingVoid = floor->GetCeilingVoid();
      f.roof = floor->GetRoof();
      f.planFile = FloorPlanFileName(*floor);
      // Floor names are keyed by record id. Positions and route bends name their floor by that id.
      floorNames_.emplace(floor->RecordId(), f.name);
      design_.floors.push_back(std::move(f));
    }
    // Without floors, no positions or routes are read, and WriteLayout returns at once.
    if (floorNames_.empty()) return;
    CTDbObject::VisitAll(
        Cls_QsPlanPosition::kTableId,
        [&](const CTValueList& v) {
          // A reference takes two columns, table then record, so the floor's record id is in the
          // column after kFloor.
          const auto floor = floorNames_.find(v.GetInt(Cls_QsPlanPosition::kFloor + 1));
          if (floor == floorNames_.end()) return;
          LTDesignPosition p;
          p.floor = floor->second;
          p.x = v.GetDouble(Cls_QsPlanPosition::kX);
          p.y = v.GetDouble(Cls_QsPlanPosition::kY);
          p.rotation = v.GetDouble(Cls_QsPlanPosition::kRotation);
          p.height = v.GetDouble(Cls_QsPlanPosition::kHeight);
          // A position belongs to a placement when the placement column is set, and otherwise to a
          // piping node. Its key is that reference's (table, record).
          const int element = v.GetInt(Cls_QsPlanPosition::kPlacement) != 0
                                  ? Cls_QsPlanPosition::kPlacement
                                  : Cls_QsPlanPosition::kNode;
          // A second position for the same element replaces the first.
          positions_[{v.GetInt(element), v.GetInt(element + 1)}] = p;
        },
        &project_.Factory());
    CTDbObject::VisitAll(
        Cls_QsPlanRoute::kTableId,
        [&](const CTValueList& v) {
          // Route points stay raw bytes here. WriteLayout parses them per piping node.
          routes_[{v.GetInt(Cls_QsPlanRoute::kNode), v.GetInt(Cls_QsPlanRoute::kNode + 1)}] =
              v.GetBytes(Cls_QsPlanRoute::kPoints);
        },
        &project_.Factory());
  }

  std::optional<LTDesignPosition> PositionOf(const CTDbObject& element) const {
    const auto it = positions_.find({element.TableId(), element.RecordId()});
    if (it == positions_.end()) return std::nullopt;
    return it->second;
  }

  // The places of the system's boxes, headers and joints and its pipes' routes.
  void WriteLayout(Cls_QsOutPlacement& system, LTDesignSystem& s) {
    if (floorNames_.empty()) return;
    // Needs placementsByName_, which WriteConnections filled for this system just before.
    PlaceNodes(s.connections);
    for (Cls_QsPipingNode* node : NodesInTreeOrder(system)) {
      if (node->IsRoot()) continue;
      const LTPipingElement element = DescribePipingNode(*node);
      // Only joints that have a position get a joint entry. A joint without one is still checked
      // for a route below.
      if (node->IsJoint()) {
        if (auto position = PositionOf(*node)) {
          s.joints.push_back({"", element.first, element.second, *position});
        }
      }
      const auto route = routes_.find({node->TableId(), node->RecordId()});
      std::vector<LTRoutePoint> points;
      // A node without a route, or with an unparseable or empty one, is skipped without a warning.
      if (route == routes_.end() || !ParseRoutePoints(route->second, points) || points.empty()) {
        continue;
      }
      LTDesignRoute r;
      if (element.kind == LTPipingElement::Kind::kJoint) {
        r.jointFirst = element.first;
        r.jointSecond = element.second;
      } else {
        r.to = element.name;
      }
      // Once a bend names an unknown floor, known stays false. The whole route is dropped with one
      // warning, rather than written in part.
      bool known = true;
      for (const LTRoutePoint& point : points) {
        const auto floor = floorNames_.find(point.floor);
        known = known && floor != floorNames_.end();
        if (known) r.bends.push_back({floor->second, point.x, point.y});
      }
      if (known) {
        s.routes.push_back(std::move(r));
      } else {
        Warn(system, "the route of the pipe to " + PipingElementText(element) +
                         " names a floor that is gone: left out");
      }
    }
  }

  // Unit nodes are skipped because units carry their own position. A name that WriteConnections
  // did not record yields null, and that node stays unplaced.
  void PlaceNodes(std::vector<LTDesignNode>& nodes) {
    for (LTDesignNode& node : nodes) {
      if (node.kind != LTDesignNode::Kind::kUnit) {
        if (Cls_QsDevicePlacement* placement = placementsByName_[node.name]) {
          node.position = PositionOf(*placement);
        }
      }
      PlaceNodes(node.children);
    }
  }

  void WriteConnections(Cls_QsOutPlacement& system, int family, Cls_QsDevicePlacement& parent,
                        std::vector<LTDesignNode>& nodes) {
    // Walks the placement tree depth first. A node is added after its own children are written,
    // and a child of an unsupported kind is dropped with its whole subtree.
    for (Cls_QsDevicePlacement* child : parent.Children()) {
      LTDesignNode node;
      node.name = child->Name();
      if (dynamic_cast<Cls_QsIndPlacement*>(child)) {
        node.kind = LTDesignNode::Kind::kUnit;
      } else if (dynamic_cast<Cls_QsBSBPlacement*>(child)) {
        node.kind = LTDesignNode::Kind::kBox;
        // A BS box in a system that is not heat recovery is still written, with a warning.
        if (family != kDesignHeatRecovery)
          Warn(*child, "is a BS box outside a heat-recovery system");
        if (child->GetSeries() != project_.GetDefaultBoxSeries()) {
          Warn(*child, "its series " + Quoted(child->GetSeries()) +
                           " is not the project's box series: the design gets " +
                           Quoted(project_.GetDefaultBoxSeries()));
        }
      } else if (auto* header = dynamic_cast<Cls_QsHeaderPlacement*>(child)) {
        node.kind = LTDesignNode::Kind::kHeader;
        // The outlet count is written as it stands, even when no catalogue header has that size.
        node.outlets = header->GetNbConnections();
        const auto& sizes = catalogue_.HeaderSizes();
        if (std::find(sizes.begin(), sizes.end(), node.outlets) == sizes.end()) {
          Warn(*child, "has " + std::to_string(node.outlets) +
                           " outlets, a size of which the catalogue has no header");
        }
      } else {
        Warn(*child, "is of a kind the design cannot connect: left out");
        continue;
      }
      placementsByName_[node.name] = child;
      WriteConnections(system, family, *child, node.children);
      nodes.push_back(std::move(node));
    }
  }

  // The piping tree as text: a joint "<first,second>", a device or header "[name:children]".
  static std::string NodeShape(const Cls_QsPipingNode& node) {
    if (node.IsJoint()) {
      const auto shape = [](const Cls_QsPipingNode* n) { return n ? NodeShape(*n) : "?"; };
      return "<" + shape(node.ChildAt(0)) + "," + shape(node.ChildAt(1)) + ">";
    }
    std::string text = "[" + (node.GetPlacement() ? node.GetPlacement()->Name() : "?") + ":";
    for (std::size_t i = 0; i < node.Children().size(); ++i) {
      text += (i ? "," : "") + (node.Children()[i] ? NodeShape(*node.Children()[i]) : "?");
    }
    return text + "]";
  }

  static std::string PipingShape(Cls_QsOutPlacement& system) {
    Cls_QsPipingNode* root = GetRootNode(system);
    return root ? NodeShape(*root) : "";
  }

  // The same text of the tree the builder grows: below the system or a box each further element
  // splits the pipe of the one before with a joint; a header's elements have an outlet each.
  static std::string DefaultShape(const Cls_QsDevicePlacement& placement) {
    std::vector<const Cls_QsDevicePlacement*> piped;
    for (const Cls_QsDevicePlacement* child : placement.Children()) {
      if (child->HasPipingNode()) piped.push_back(child);
    }
    std::string text = "[" + placement.Name() + ":";
    if (dynamic_cast<const Cls_QsHeaderPlacement*>(&placement)) {
      for (std::size_t i = 0; i < piped.size(); ++i) {
        text += (i ? "," : "") + DefaultShape(*piped[i]);
      }
      return text + "]";
    }
    std::string chain = piped.empty() ? "" : DefaultShape(*piped.back());
    for (std::size_t i = piped.size(); i-- > 1;) {
      chain = "<" + DefaultShape(*piped[i - 1]) + "," + chain + ">";
    }
    return text + chain + "]";
  }

  // Without a root node, both shapes are empty, so WriteSystem gives no rearrangement warning.
  static std::string DefaultPipingShape(Cls_QsOutPlacement& system) {
    return GetRootNode(system) ? DefaultShape(system) : "";
  }

  // One pipe per non-root node, in tree order. A joint's pipe is named by the two elements it
  // joins, any other by the element it leads to.
  void WritePipes(Cls_QsOutPlacement& system, LTDesignSystem& s) {
    for (Cls_QsPipingNode* node : NodesInTreeOrder(system)) {
      if (node->IsRoot()) continue;
      LTDesignPipe pipe;
      const LTPipingElement element = DescribePipingNode(*node);
      if (element.kind == LTPipingElement::Kind::kJoint) {
        pipe.jointFirst = element.first;
        pipe.jointSecond = element.second;
      } else {
        pipe.to = element.name;
      }
      pipe.length = node->GetBranchLength();
      s.pipes.push_back(std::move(pipe));
    }
  }

  // A length entered for a pipe of a system whose lengths are estimated counts in the check (the
  // additional charge), but the design gives pipe lengths only with manual piping: each is said.
  void WarnOfEnteredLengths(Cls_QsOutPlacement& system) {
    for (Cls_QsPipingNode* node : NodesInTreeOrder(system)) {
      // The test !(length > 0) skips zero, negative and NaN lengths alike.
      if (node->IsRoot() || !(node->GetBranchLength() > 0)) continue;
      Warn(system, "the length of the pipe to " + PipingElementText(DescribePipingNode(*node)) +
                       " (" + GeneralText(node->GetBranchLength()) +
                       " m), entered while the system's lengths are estimated, is left out: the "
                       "design gives pipe lengths only with manual_piping");
    }
  }

  Cls_QsProject& project_;
  const CTDesignCatalogue& catalogue_;
  struct LTLinkedRoom {
    int seqNr;
    int recordId;
    std::string name;
    // Holds the release height of a room-unit link, used by WriteUnitRooms.
    double releaseHeight;  // 0: not given
  };
  // The rooms of each unit (table, record), in their order.
  std::map<std::pair<int, int>, std::vector<LTLinkedRoom>> unitRooms_;
  LTDesignWarnings& warnings_;
  // Null when the project has no refrigerant. Set by WriteProject and used by WriteSystem.
  CTDbObject* refrigerant_ = nullptr;
  LTDesign design_;
  // The layout: floor names by record id, positions and routes by the element's record.
  std::map<int, std::string> floorNames_;
  // Keyed by the element's (table, record), as PositionOf looks it up.
  std::map<std::pair<int, int>, LTDesignPosition> positions_;
  std::map<std::pair<int, int>, std::string> routes_;
  // Boxes and headers by name, filled by WriteConnections and read by PlaceNodes.
  std::map<std::string, Cls_QsDevicePlacement*> placementsByName_;
};

// -- JSON text --------------------------------------------------------------------------------

// A whole number as an integer ("24", not "24.0"); any other in nlohmann's shortest form that
// reads back to the same double.
TDesignJson Number(double value) {
  // Below 2^53 in magnitude, every whole double converts to int64 exactly. For example, 24.0
  // becomes 24, while 2.5, NaN and infinity stay doubles.
  constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
  if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < kExactIntegers) {
    return static_cast<std::int64_t>(value);
  }
  return value;
}

std::string Utf8(const std::string& cp1251) {
  return Utf8FromCp1251(cp1251);
}

// A value outside the four enumerators yields an empty word.
const char* RemoteWord(TDesignRemote remote) {
  switch (remote) {
    case TDesignRemote::kOwn:
      return "own";
    case TDesignRemote::kNone:
      return "none";
    case TDesignRemote::kNext:
      return "next";
    case TDesignRemote::kPrevious:
      return "previous";
  }
  return "";
}

// The order in which the unit lists appear in the text. PathElement uses it to find which list a
// path names.
constexpr LTDesignUnit::Kind kUnitKinds[] = {
    LTDesignUnit::Kind::kIndoor, LTDesignUnit::Kind::kDxCoil, LTDesignUnit::Kind::kVentilation,
    LTDesignUnit::Kind::kAdapter};

// An empty string is never written, so empty means not given throughout the text.
void PutText(TDesignJson& object, const char* key, const std::string& cp1251) {
  if (!cp1251.empty()) object[key] = Utf8(cp1251);
}

// Floor, x and y are always written. Rotation and height are written only when they are non-zero.
TDesignJson PositionJson(const LTDesignPosition& p) {
  TDesignJson o = TDesignJson::object();
  o["floor"] = Utf8(p.floor);
  o["x_m"] = Number(p.x);
  o["y_m"] = Number(p.y);
  if (p.rotation != 0) o["rotation_deg"] = Number(p.rotation);
  if (p.height != 0) o["height_m"] = Number(p.height);
  return o;
}

TDesignJson FloorJson(const LTDesignFloor& f) {
  TDesignJson o = TDesignJson::object();
  o["name"] = Utf8(f.name);
  o["level_m"] = Number(f.level);
  if (f.height != 0) o["height_m"] = Number(f.height);
  if (f.ceilingVoid != 0) o["ceiling_void_m"] = Number(f.ceilingVoid);
  if (f.roof) o["roof"] = true;
  if (!f.planFile.empty()) o["plan"] = {{"file", Utf8(f.planFile)}};
  return o;
}

TDesignJson UnitJson(const LTDesignUnit& unit) {
  TDesignJson o = TDesignJson::object();
  o["name"] = Utf8(unit.name);
  // Indoor and DX-coil units write family, series, model and conditions. A ventilation unit writes
  // only "model" and an adapter only "adapter", even when the name is empty.
  const bool indoorLike =
      unit.kind == LTDesignUnit::Kind::kIndoor || unit.kind == LTDesignUnit::Kind::kDxCoil;
  if (indoorLike) {
    PutText(o, "family", unit.family);
    PutText(o, "series", unit.series);
    PutText(o, "model", unit.model);
    TDesignJson cooling = TDesignJson::object();
    if (unit.coolDryBulb != kDefaultCoolRoomTemp) cooling["db_C"] = Number(unit.coolDryBulb);
    if (unit.coolHumidity != kDefaultCoolRoomHumidity) {
      cooling["rh_pct"] = Number(unit.coolHumidity);
    }
    if (unit.coolTotal != 0) cooling["total_kW"] = Number(unit.coolTotal);
    if (unit.coolSensible != 0) cooling["sensible_kW"] = Number(unit.coolSensible);
    if (!cooling.empty()) o["cooling"] = std::move(cooling);
    TDesignJson heating = TDesignJson::object();
    if (unit.heatDryBulb != kDefaultHeatRoomTemp) heating["db_C"] = Number(unit.heatDryBulb);
    if (unit.heatTotal != 0) heating["total_kW"] = Number(unit.heatTotal);
    if (!heating.empty()) o["heating"] = std::move(heating);
  } else {
    o[unit.kind == LTDesignUnit::Kind::kAdapter ? "adapter" : "model"] = Utf8(unit.model);
  }
  if (unit.remote != DefaultRemote(unit.kind)) o["remote_controller"] = RemoteWord(unit.remote);
  // One room is written as "room", two or more as the array "rooms", and none as neither.
  if (unit.rooms.size() == 1) {
    o["room"] = Utf8(unit.rooms.front());
  } else if (!unit.rooms.empty()) {
    TDesignJson rooms = TDesignJson::array();
    for (const std::string& room : unit.rooms) rooms.push_back(Utf8(room));
    o["rooms"] = std::move(rooms);
  }
  if (!unit.releaseHeights.empty()) {
    TDesignJson heights = TDesignJson::object();
    // Walks unit.rooms rather than the map, so only heights of listed rooms are written.
    for (const std::string& room : unit.rooms) {
      const auto height = unit.releaseHeights.find(room);
      if (height != unit.releaseHeights.end()) heights[Utf8(room)] = Number(height->second);
    }
    o["release_heights_m"] = std::move(heights);
  }
  // An options list that is set but empty is still written as an empty array. Adapters never get
  // one.
  if (unit.options && unit.kind != LTDesignUnit::Kind::kAdapter) {
    TDesignJson options = TDesignJson::array();
    for (const std::string& option : *unit.options) options.push_back(Utf8(option));
    o["options"] = std::move(options);
  }
  if (unit.position) o["position"] = PositionJson(*unit.position);
  return o;
}

const char* const kOccupancyWords[] = {"A", "B", "C"};

TDesignJson RoomJson(const LTDesignRoom& room) {
  TDesignJson o = TDesignJson::object();
  o["name"] = Utf8(room.name);
  if (room.area) o["area_m2"] = Number(*room.area);
  if (room.height) o["height_m"] = Number(*room.height);
  if (room.volume) o["volume_m3"] = Number(*room.volume);
  if (room.underground) o["lowest_underground_floor"] = true;
  if (room.aboveGroundWithExits) o["above_ground_with_exits"] = true;
  // Category 0 (A) is the default and is left out. Values outside 0 to 2 never reach here, since
  // WriteRooms replaced them.
  if (room.occupancy > 0 && room.occupancy <= 2) o["occupancy"] = kOccupancyWords[room.occupancy];
  PutText(o, "group", room.group);
  if (room.opening) o["opening_area_m2"] = Number(*room.opening);
  return o;
}

// Units appear as plain names. Boxes and headers become objects with their own nested connections,
// written recursively, and a header always states its outlets.
TDesignJson NodesJson(const std::vector<LTDesignNode>& nodes) {
  TDesignJson list = TDesignJson::array();
  for (const LTDesignNode& node : nodes) {
    if (node.kind == LTDesignNode::Kind::kUnit) {
      list.push_back(Utf8(node.name));
      continue;
    }
    TDesignJson o = TDesignJson::object();
    if (node.kind == LTDesignNode::Kind::kBox) {
      o["box"] = Utf8(node.name);
    } else {
      o["header"] = Utf8(node.name);
      o["outlets"] = node.outlets;
    }
    if (!node.children.empty()) o["connections"] = NodesJson(node.children);
    if (node.position) o["position"] = PositionJson(*node.position);
    list.push_back(std::move(o));
  }
  return list;
}

TDesignJson SystemJson(const LTDesignSystem& s) {
  TDesignJson o = TDesignJson::object();
  o["name"] = Utf8(s.name);
  // The series is always written, even when empty, unlike the optional keys below it.
  o["series"] = Utf8(s.series);
  if (s.family) o["family"] = DesignFamilyWord(*s.family);
  if (s.combination != kDefaultCombination) o["combination_pct"] = Number(s.combination);
  if (s.allowHighRatio) {
    o["allow_high_ratio"] = true;
    if (s.highRatioLimit) o["high_ratio_limit_pct"] = Number(*s.highRatioLimit);
  }
  TDesignJson cooling = TDesignJson::object();
  if (s.coolOutdoorTemp != kDefaultCoolOutdoorTemp) {
    cooling["outdoor_db_C"] = Number(s.coolOutdoorTemp);
  }
  if (s.coolOutdoorHumidity != kDefaultOutdoorHumidity) {
    cooling["outdoor_rh_pct"] = Number(s.coolOutdoorHumidity);
  }
  if (!cooling.empty()) o["cooling"] = std::move(cooling);
  TDesignJson heating = TDesignJson::object();
  if (s.heatOutdoorTemp && *s.heatOutdoorTemp != kDefaultHeatOutdoorTemp) {
    heating["outdoor_db_C"] = Number(*s.heatOutdoorTemp);
  }
  if (s.heatOutdoorHumidity != kDefaultOutdoorHumidity) {
    heating["outdoor_rh_pct"] = Number(s.heatOutdoorHumidity);
  }
  if (!heating.empty()) o["heating"] = std::move(heating);
  // Estimated lengths are given only without manual piping. With manual piping, the pipes list
  // below carries the lengths instead.
  if (!s.manualPiping) {
    if (s.pipingLength) o["piping_length_m"] = Number(*s.pipingLength);
    if (s.firstBranchLength) o["first_branch_to_indoor_m"] = Number(*s.firstBranchLength);
  }
  if (s.outdoorLevel != 0) o["outdoor_level"] = s.outdoorLevel > 0 ? "above" : "below";
  if (s.manualPiping) o["manual_piping"] = true;
  if (!s.connections.empty()) o["connections"] = NodesJson(s.connections);
  if (s.manualPiping && !s.pipes.empty()) {
    TDesignJson pipes = TDesignJson::array();
    for (const LTDesignPipe& pipe : s.pipes) {
      TDesignJson p = TDesignJson::object();
      if (pipe.to.empty()) {
        p["joint"] = TDesignJson::array({Utf8(pipe.jointFirst), Utf8(pipe.jointSecond)});
      } else {
        p["to"] = Utf8(pipe.to);
      }
      p["length_m"] = Number(pipe.length);
      pipes.push_back(std::move(p));
    }
    o["pipes"] = std::move(pipes);
  }
  if (s.position) o["position"] = PositionJson(*s.position);
  if (!s.joints.empty()) {
    TDesignJson joints = TDesignJson::array();
    for (const LTDesignJoint& joint : s.joints) {
      // Each joint is named by the two elements it joins, then its position.
      joints.push_back({{"joint", TDesignJson::array({Utf8(joint.first), Utf8(joint.second)})},
                        {"position", PositionJson(joint.position)}});
    }
    o["joints"] = std::move(joints);
  }
  if (!s.routes.empty()) {
    TDesignJson routes = TDesignJson::array();
    for (const LTDesignRoute& route : s.routes) {
      TDesignJson r = TDesignJson::object();
      if (route.to.empty()) {
        r["joint"] = TDesignJson::array({Utf8(route.jointFirst), Utf8(route.jointSecond)});
      } else {
        r["to"] = Utf8(route.to);
      }
      TDesignJson bends = TDesignJson::array();
      for (const LTDesignBend& bend : route.bends) {
        bends.push_back(
            {{"floor", Utf8(bend.floor)}, {"x_m", Number(bend.x)}, {"y_m", Number(bend.y)}});
      }
      r["bends"] = std::move(bends);
      routes.push_back(std::move(r));
    }
    o["routes"] = std::move(routes);
  }
  return o;
}

// The element a reader's path belongs to: the unit or system of a path below one of the lists.
std::string PathElement(const LTDesign& design, const std::string& path) {
  // For example, "systems[2].series" gives the third system's name. A path without a valid
  // bracketed number gives an empty element.
  const auto open = path.find('[');
  const auto close = path.find(']');
  if (open == std::string::npos || close == std::string::npos || close < open) return {};
  const std::string list = path.substr(0, open);
  std::size_t index = 0;
  try {
    index = std::stoul(path.substr(open + 1, close - open - 1));
  } catch (const std::exception&) {
    return {};
  }
  if (list == "systems") return index < design.systems.size() ? design.systems[index].name : "";
  if (list == "rooms") return index < design.rooms.size() ? design.rooms[index].name : "";
  // Units of all kinds share one vector, so the index counts only units of the listed kind. For
  // example, index 1 skips the first of that kind (1 becomes 0) and returns the second.
  for (LTDesignUnit::Kind kind : kUnitKinds) {
    if (list != DesignUnitListKey(kind)) continue;
    for (const LTDesignUnit& unit : design.units) {
      if (unit.kind == kind && index-- == 0) return unit.name;
    }
  }
  return {};
}

}  // namespace

// Warnings are appended to the caller's list. The returned design holds what could be expressed.
LTDesign DesignFromProject(Cls_QsProject& project, const CTDesignCatalogue& catalogue,
                           LTDesignWarnings& warnings) {
  return CTDesignWriter(project, catalogue, warnings).Write();
}

std::string DesignJsonText(const LTDesign& design) {
  TDesignJson root = TDesignJson::object();
  // The object always has a version. The project object appears only when at least one of its
  // texts is non-empty.
  root["version"] = 1;
  TDesignJson project = TDesignJson::object();
  PutText(project, "name", design.project.name);
  PutText(project, "reference", design.project.reference);
  PutText(project, "client", design.project.client);
  PutText(project, "address", design.project.address);
  PutText(project, "refrigerant", design.project.refrigerant);
  PutText(project, "central_controller", design.project.centralController);
  PutText(project, "management_system", design.project.managementSystem);
  PutText(project, "safety_standard", design.project.safetyStandard);
  if (!project.empty()) root["project"] = std::move(project);
  if (!design.floors.empty()) {
    TDesignJson floors = TDesignJson::array();
    for (const LTDesignFloor& floor : design.floors) floors.push_back(FloorJson(floor));
    root["floors"] = std::move(floors);
  }
  if (!design.rooms.empty()) {
    TDesignJson rooms = TDesignJson::array();
    for (const LTDesignRoom& room : design.rooms) rooms.push_back(RoomJson(room));
    root["rooms"] = std::move(rooms);
  }
  // Units are written per kind in kUnitKinds order, under each kind's list key. A kind with no
  // units gets no key.
  for (LTDesignUnit::Kind kind : kUnitKinds) {
    TDesignJson list = TDesignJson::array();
    for (const LTDesignUnit& unit : design.units) {
      if (unit.kind == kind) list.push_back(UnitJson(unit));
    }
    if (!list.empty()) root[DesignUnitListKey(kind)] = std::move(list);
  }
  if (!design.systems.empty()) {
    TDesignJson systems = TDesignJson::array();
    for (const LTDesignSystem& system : design.systems) systems.push_back(SystemJson(system));
    root["systems"] = std::move(systems);
  }
  // Indents by two spaces and ends with a newline.
  return root.dump(2) + "\n";
}

void AddReadBackWarnings(const LTDesign& design, const std::string& text,
                         LTDesignWarnings& warnings) {
  LTDesign readBack;
  // The design read back is discarded. Since WriteUnits sorted units by kind in the same order the
  // text lists them, a reader path's index finds the matching element of the original design.
  for (const LTDesignError& error : ReadDesign(text, readBack)) {
    warnings.push_back({PathElement(design, error.path),
                        "the design does not read back: " + error.path + ": " + error.message});
  }
}
