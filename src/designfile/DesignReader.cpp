/*
 * Turns a parsed design JSON document into an LTDesign and a list of errors, reading on past each
 * problem instead of stopping at the first. ReadDesign bounds the text size, parses it and runs
 * CTDesignReader over the root. ReadDesignFile reads the file under the same bound and records its
 * folder, so relative plan names can be resolved later. Reading order matters: floors, rooms and
 * units come before systems, because positions look up floor names, units look up room names, and
 * systems look up units by name and claim names in the space units use. Lists longer than
 * kDesignMaxErrors are cut down, ending with a count of the rest.
 */
#include "designfile/DesignReader.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "design/safety/RoomSafety.h"
#include "designfile/DesignFields.h"
#include "designfile/DesignJson.h"
#include "designfile/PlainText.h"
#include "i18n/TextCase.h"
#include "platform/CodePage.h"
#include "platform/FileStream.h"
#include "platform/Stream.h"

namespace {

// A name as the program compares names whatever their case (in its code page).
std::string FoldedName(const std::string& utf8) {
  // Case is lowered after conversion to code page 1251, so names that differ only in letter case
  // within that code page fold to one key.
  return LowerText(Cp1251FromUtf8(utf8));
}

// The ranges the indoor and outdoor dialogs accept.
constexpr LTDesignRange kRoomCoolingDryBulb{"a dry bulb", " °C", 20, 32};
constexpr LTDesignRange kRoomHumidity{"a relative humidity", " %", 10, 100};
constexpr LTDesignRange kRoomHeatingDryBulb{"a dry bulb", " °C", 0, 24};
// A capacity of 0 is in range; ReadUnit takes 0 as "not given" when it checks that a required
// capacity exists.
constexpr LTDesignRange kRequiredCapacity{"a capacity", " kW", 0, 500};
// When a cooling object is given but omits them, ReadSystem falls back to 32 °C dry bulb and 50 %
// humidity.
constexpr LTDesignRange kOutdoorCoolingDryBulb{"an outdoor dry bulb", " °C", -20, 60};
constexpr LTDesignRange kOutdoorHeatingDryBulb{"an outdoor dry bulb", " °C", -20, 30};
constexpr LTDesignRange kOutdoorHumidity{"a relative humidity", " %", 0, 100};
// Wide bounds here; the catalogue's series and models narrow them (DesignCatalogue.cpp).
constexpr LTDesignRange kCombination{"a combination ratio", " %", 10, 1000, false, true};
constexpr LTDesignRange kHighRatioLimit{"a ratio limit", " %", 10, 1000, false, true};
constexpr LTDesignRange kEstimatedLength{"a length", " m", 0, 1000};
constexpr LTDesignRange kPipeLength{"a length", " m", 0, 1000, true};
constexpr LTDesignRange kOutlets{"a number of outlets", "", 3, 64, false, true};
// Rooms: the bounds beyond which the room check takes a stored value for impossible, and
// heights a person can stand in.
constexpr LTDesignRange kRoomArea{"a floor area", " m²", 0, kRoomMaxArea, true};
constexpr LTDesignRange kRoomOpening{"an opening", " m²", 0, kRoomMaxArea, true};
// The same range checks the height derived from a room's volume and area.
constexpr LTDesignRange kRoomHeight{"a room height", " m", 1, kRoomMaxHeight};
// A release height above the floor (m), within the highest room.
constexpr LTDesignRange kReleaseHeightRange{"a release height", " m", 0, kRoomMaxHeight, true};
constexpr LTDesignRange kRoomVolume{"a volume", " m³", 0, kRoomMaxVolume, true};

// The defaults of the estimated lengths (those of a new system).

// Elements (units, boxes, headers) connected in one system: several times the most indoor units
// any outdoor model takes, and few enough that growing the piping tree stays quick (each
// connection rebuilds the system's tree).
constexpr std::size_t kMaxSystemElements = 256;
// The floors and the layout on them.
constexpr std::size_t kMaxFloors = 200;
constexpr LTDesignTextRule kPlanFileRule{1000};
constexpr std::size_t kMaxRouteBends = 1000;
// Levels below the reference are accepted, down to -100 m.
constexpr LTDesignRange kFloorLevel{"a floor level", " m", -100, 1000};
constexpr LTDesignRange kFloorHeight{"a floor-to-floor height", " m", 0, 100};
constexpr LTDesignRange kCeilingVoid{"a ceiling void", " m", 0, 10};
constexpr LTDesignRange kFloorCoordinate{"a coordinate", " m", -100000, 100000};
constexpr LTDesignRange kRotation{"an angle", " degrees", -360, 360};
constexpr LTDesignRange kConnectionHeight{"a height above the floor", " m", 0, 100};

constexpr LTDesignTextRule kAddressRule{1000, true, true};
constexpr LTDesignTextRule kIdentityRule{200, true};

// Only indoor and DX-coil units have a refrigerant pipe. Only they may name rooms, connect below
// boxes and headers, and be named by joints, routes and pipes.
bool HasPipe(LTDesignUnit::Kind kind) {
  return kind == LTDesignUnit::Kind::kIndoor || kind == LTDesignUnit::Kind::kDxCoil;
}

// Fills design_ and appends to errors_, and carries names between sections in its maps. Those maps
// persist across calls to Read, so each document needs a fresh reader; ReadDesign makes one.
class CTDesignReader {
 public:
  CTDesignReader(LTDesign& design, LTDesignErrors& errors) : design_(design), errors_(errors) {}

  void Read(const TDesignJson& root) {
    CTDesignObject top(root, "", errors_);
    // A missing version is accepted. Any other value than the number 1 is reported, including the
    // text "1". Numbers are shown as written, and other values by their type name.
    if (const TDesignJson* version = top.Find("version"); version && *version != 1) {
      Report(top.PathOf("version"),
             "needs 1, the version of this format, not " +
                 (version->is_number() ? version->dump() : DesignTypeName(*version)));
    }
    if (const TDesignJson* project = top.Find("project")) ReadProject(*project);
    // Floors come before units and systems, whose positions name floors.
    if (const TDesignJson* floors = top.List("floors")) ReadFloors(*floors);
    // Rooms come before units, which name the rooms they serve.
    if (const TDesignJson* rooms = top.List("rooms")) {
      for (std::size_t i = 0; i < rooms->size(); ++i) {
        ReadRoom((*rooms)[i], DesignIndexPath("rooms", i));
      }
    }
    for (auto kind : {LTDesignUnit::Kind::kIndoor, LTDesignUnit::Kind::kDxCoil,
                      LTDesignUnit::Kind::kVentilation, LTDesignUnit::Kind::kAdapter}) {
      const TDesignJson* list = top.List(DesignUnitListKey(kind));
      if (!list) continue;
      for (std::size_t i = 0; i < list->size(); ++i) {
        ReadUnit((*list)[i], DesignIndexPath(DesignUnitListKey(kind), i), kind);
      }
    }
    // Units are looked up by name from here on; the list does not change any more.
    for (const LTDesignUnit& unit : design_.units) {
      // Unnamed units are left out of the map, so nothing can connect them. A unit is unnamed when
      // its name is missing, refused or already claimed.
      if (!unit.name.empty()) unitsByName_.emplace(unit.name, &unit);
    }
    if (const TDesignJson* systems = top.List("systems")) {
      for (std::size_t i = 0; i < systems->size(); ++i) {
        ReadSystem((*systems)[i], DesignIndexPath("systems", i));
      }
    }
    top.Finish();
  }

 private:
  void Report(const std::string& path, const std::string& message) {
    errors_.push_back({path, message});
  }

  // Every name of the design names one thing: a unit, a box, a header or a system.
  bool ClaimName(const std::string& name, const std::string& path) {
    // The first claim wins. A later one is reported with the first one's path, and the caller
    // leaves its own name empty. Example: a box named "A" after indoor_units[0] took "A" is
    // reported as already used at indoor_units[0].name.
    const auto [it, added] = names_.emplace(name, path);
    if (!added) {
      Report(path, "the name " + QuotedDesignText(name) + " is already used at " + it->second);
    }
    return added;
  }

  void ReadProject(const TDesignJson& value) {
    CTDesignObject o(value, "project", errors_);
    LTDesignProject& p = design_.project;
    p.path = "project";
    p.name = o.Text("name", kIdentityRule).value_or("");
    p.reference = o.Text("reference", kIdentityRule).value_or("");
    p.client = o.Text("client", kIdentityRule).value_or("");
    p.address = o.Text("address", kAddressRule).value_or("");
    p.refrigerant = o.Text("refrigerant", kDesignCodeRule).value_or("");
    p.centralController = o.Text("central_controller", kDesignCodeRule).value_or("");
    p.managementSystem = o.Text("management_system", kDesignCodeRule).value_or("");
    p.safetyStandard = o.Text("safety_standard", kDesignCodeRule).value_or("");
    o.Finish();
  }

  // Room names are a name space of their own: a room may be named like the unit in it.
  void ReadRoom(const TDesignJson& value, const std::string& path) {
    CTDesignObject o(value, path, errors_);
    LTDesignRoom room;
    room.path = path;
    if (auto name = o.Text("name", kDesignNameRule, true)) {
      // Room names are unique whatever the case ("Office" and "OFFICE" are one room's name).
      const auto [it, added] = roomsByFoldedName_.emplace(FoldedName(*name), o.PathOf("name"));
      // Only the first spelling is kept. roomsByName_ holds it exactly, so units must name the
      // room as first written: a unit naming "OFFICE" for a room read as "Office" is told that no
      // such room exists.
      if (added) {
        room.name = *name;
        roomsByName_.emplace(*name, o.PathOf("name"));
      } else {
        Report(o.PathOf("name"),
               "the room name " + QuotedDesignText(*name) + " is already used at " + it->second);
      }
    }
    room.area = o.Number("area_m2", kRoomArea);
    room.height = o.Number("height_m", kRoomHeight);
    room.volume = o.Number("volume_m3", kRoomVolume);
    // A volume with an area gives a height; one no room has is a typing error.
    if (room.area && room.volume) {
      // Example: 10 m³ over 20 m² gives 0.5 m. That is below the 1 m minimum height, so it is
      // reported at volume_m3.
      const double height = *room.volume / *room.area;
      if (!kRoomHeight.Contains(height)) {
        Report(o.PathOf("volume_m3"), "a volume of " + GeneralText(*room.volume) +
                                          " m³ on a floor of " + GeneralText(*room.area) +
                                          " m² gives a room height of " + GeneralText(height) +
                                          " m, not " + kRoomHeight.Text());
      }
    }
    room.underground = o.Flag("lowest_underground_floor").value_or(false);
    room.aboveGroundWithExits = o.Flag("above_ground_with_exits").value_or(false);
    if (room.underground && room.aboveGroundWithExits) {
      Report(o.PathOf("above_ground_with_exits"),
             "a room on the lowest underground floor is not above ground");
    }
    // Word gives the index of the matching word, so occupancy is 0, 1 or 2 for A, B or C, and 0
    // when it is missing.
    room.occupancy = o.Word("occupancy", {"A", "B", "C"}).value_or(0);
    room.group = o.Text("group", kDesignNameRule).value_or("");
    room.opening = o.Number("opening_area_m2", kRoomOpening);
    if (room.opening && room.group.empty()) {
      Report(o.PathOf("opening_area_m2"), "an opening joins a room to its group: give \"group\"");
    }
    o.Finish();
    design_.rooms.push_back(std::move(room));
  }

  // The room ("room": a name) or rooms ("rooms": a list of names) a unit serves.
  void ReadUnitRooms(CTDesignObject& o, LTDesignUnit& unit) {
    // When both keys are given, neither is taken and the unit serves no room.
    if (o.Has("room") && o.Has("rooms")) {
      Report(o.PathOf("rooms"), "give either \"room\" or \"rooms\"");
      o.Find("room");
      o.Find("rooms");
      return;
    }
    // A name is kept once, and only when a room of exactly that name was read. unit.rooms and
    // unit.roomPaths grow together, index for index.
    const auto take = [&](const TDesignJson& value, const std::string& path) {
      const auto name = DesignText(value, path, kDesignNameRule, errors_);
      if (!name) return;
      if (!roomsByName_.count(*name)) {
        Report(path, "no room named " + QuotedDesignText(*name) + " in rooms");
      } else if (std::find(unit.rooms.begin(), unit.rooms.end(), *name) != unit.rooms.end()) {
        Report(path, QuotedDesignText(*name) + " is named twice");
      } else {
        unit.rooms.push_back(*name);
        unit.roomPaths.push_back(path);
      }
    };
    if (const TDesignJson* room = o.Find("room")) take(*room, o.PathOf("room"));
    if (const TDesignJson* rooms = o.List("rooms")) {
      for (std::size_t i = 0; i < rooms->size(); ++i) {
        take((*rooms)[i], DesignIndexPath(o.PathOf("rooms"), i));
      }
    }
    // The release height in each room where given: for a ducted unit the lowest duct opening
    // into the room; a name that is not one of the unit's rooms is reported.
    if (const TDesignJson* heights = o.Find("release_heights_m")) {
      CTDesignObject h(*heights, o.PathOf("release_heights_m"), errors_);
      // Only the unit's accepted rooms are looked up as keys, so a height is never stored for a
      // room the unit does not serve.
      for (const std::string& room : unit.rooms) {
        if (const auto height = h.Number(room.c_str(), kReleaseHeightRange)) {
          unit.releaseHeights[room] = *height;
        }
      }
      h.Finish();
    }
  }

  void ReadUnit(const TDesignJson& value, const std::string& path, LTDesignUnit::Kind kind) {
    CTDesignObject o(value, path, errors_);
    LTDesignUnit unit;
    unit.path = path;
    unit.kind = kind;
    // The count taken here decides, at the end of the indoor branch, whether the family and
    // capacity checks run. A unit that already has any problem gets no further report on these.
    const std::size_t errorsBefore = errors_.size();
    if (auto name = o.Text("name", kDesignNameRule, true)) {
      if (ClaimName(*name, o.PathOf("name"))) unit.name = *name;
    }
    const bool indoorLike = HasPipe(kind);
    if (indoorLike) {
      ReadUnitRooms(o, unit);
    } else {
      for (const char* key : {"room", "rooms"}) {
        if (!o.Has(key)) continue;
        Report(o.PathOf(key),
               "ventilation and adapter units hold no refrigerant of a system: only units with a "
               "refrigerant pipe name rooms");
        o.Find(key);
      }
    }
    if (indoorLike) {
      // Indoor units default to their own remote controller and DX coils to the previous unit's. A
      // remote_controller key given below overrides either.
      unit.remote =
          kind == LTDesignUnit::Kind::kDxCoil ? TDesignRemote::kPrevious : TDesignRemote::kOwn;
      unit.family = o.Text("family", kDesignCodeRule).value_or("");
      unit.series = o.Text("series", kDesignCodeRule).value_or("");
      unit.model = o.Text("model", kDesignCodeRule).value_or("");
      if (const TDesignJson* cooling = o.Find("cooling")) {
        CTDesignObject c(*cooling, o.PathOf("cooling"), errors_);
        unit.coolDryBulb = c.Number("db_C", kRoomCoolingDryBulb).value_or(unit.coolDryBulb);
        unit.coolHumidity = c.Number("rh_pct", kRoomHumidity).value_or(unit.coolHumidity);
        unit.coolTotal = c.Number("total_kW", kRequiredCapacity).value_or(0);
        unit.coolSensible = c.Number("sensible_kW", kRequiredCapacity).value_or(0);
        // Checked only when a total is given. Example: total 5 kW with sensible 6 kW is reported,
        // while sensible 6 kW with no total passes.
        if (unit.coolTotal > 0 && unit.coolSensible > unit.coolTotal) {
          Report(c.PathOf("sensible_kW"), "needs a sensible capacity not above the total (" +
                                              GeneralText(unit.coolTotal) + " kW)");
        }
        c.Finish();
      }
      if (const TDesignJson* heating = o.Find("heating")) {
        CTDesignObject h(*heating, o.PathOf("heating"), errors_);
        unit.heatDryBulb = h.Number("db_C", kRoomHeatingDryBulb).value_or(unit.heatDryBulb);
        unit.heatTotal = h.Number("total_kW", kRequiredCapacity).value_or(0);
        h.Finish();
      }
      // A model chosen by hand needs neither a family nor a capacity.
      if (errors_.size() == errorsBefore && unit.model.empty()) {
        if (unit.family.empty()) {
          Report(o.PathOf("family"), "is missing (or give a model chosen by hand)");
        } else if (unit.coolTotal <= 0 && unit.coolSensible <= 0 && unit.heatTotal <= 0) {
          Report(path,
                 "needs a required capacity (cooling.total_kW, cooling.sensible_kW or "
                 "heating.total_kW) or a model chosen by hand");
        }
      }
    } else if (kind == LTDesignUnit::Kind::kVentilation) {
      unit.model = o.Text("model", kDesignCodeRule, true).value_or("");
    } else {
      // An adapter starts with no remote controller.
      unit.remote = TDesignRemote::kNone;
      unit.model = o.Text("adapter", kDesignCodeRule, true).value_or("");
    }
    if (kind == LTDesignUnit::Kind::kAdapter) {
      // A device of another range has no remote controller of its own.
      if (auto remote = o.Word("remote_controller", {"none", "next", "previous"})) {
        // The adapter list lacks "own", so each index is shifted by one. "none" is index 0 here
        // and becomes 1, the value "none" has as index 1 in the other list.
        unit.remote = static_cast<TDesignRemote>(*remote + 1);
      }
    } else {
      if (auto remote = o.Word("remote_controller", {"own", "none", "next", "previous"})) {
        unit.remote = static_cast<TDesignRemote>(*remote);
      }
      if (const TDesignJson* options = o.List("options")) {
        // A given list, even an empty one, sets unit.options. Accepted texts and their paths stay
        // in step, and refused entries are skipped.
        unit.options.emplace();
        for (std::size_t i = 0; i < options->size(); ++i) {
          const std::string optionPath = DesignIndexPath(o.PathOf("options"), i);
          if (auto option = DesignText((*options)[i], optionPath, kDesignCodeRule, errors_)) {
            unit.options->push_back(*option);
            unit.optionPaths.push_back(optionPath);
          }
        }
      }
    }
    unit.position = ReadPosition(o);
    o.Finish();
    design_.units.push_back(std::move(unit));
  }

  void ReadFloors(const TDesignJson& list) {
    // When the limit is passed no floor is read at all. Every position and bend that names a floor
    // is then reported as naming an unknown one.
    if (list.size() > kMaxFloors) {
      Report("floors", "more than " + std::to_string(kMaxFloors) + " floors");
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      CTDesignObject o(list[i], DesignIndexPath("floors", i), errors_);
      if (!o.IsObject()) continue;
      LTDesignFloor floor;
      floor.path = o.Path();
      if (auto name = o.Text("name", kDesignNameRule, true)) {
        // Floor names are compared exactly, unlike room names: "Level 1" and "LEVEL 1" are two
        // floors.
        const auto [it, added] = floorsByName_.emplace(*name, o.PathOf("name"));
        if (added) {
          floor.name = *name;
        } else {
          Report(o.PathOf("name"),
                 "the floor name " + QuotedDesignText(*name) + " is already used at " + it->second);
        }
      }
      floor.level = o.Number("level_m", kFloorLevel, true).value_or(0);
      floor.height = o.Number("height_m", kFloorHeight).value_or(0);
      floor.ceilingVoid = o.Number("ceiling_void_m", kCeilingVoid).value_or(0);
      // Example: a 3 m void under a 3 m floor-to-floor height is reported. With the height missing
      // (0), any positive void is reported. A void of 0 is never checked.
      if (floor.ceilingVoid > 0 && floor.ceilingVoid >= floor.height) {
        Report(o.PathOf("ceiling_void_m"),
               "a ceiling void of " + GeneralText(floor.ceilingVoid) +
                   " m leaves no room under a floor-to-floor height of " +
                   GeneralText(floor.height) + " m");
      }
      floor.roof = o.Flag("roof").value_or(false);
      if (const TDesignJson* plan = o.Find("plan")) {
        CTDesignObject p(*plan, o.PathOf("plan"), errors_);
        floor.planFile = p.Text("file", kPlanFileRule, true).value_or("");
        p.Finish();
      }
      o.Finish();
      design_.floors.push_back(std::move(floor));
    }
  }

  // The "position" of a device or joint, when given.
  std::optional<LTDesignPosition> ReadPosition(CTDesignObject& owner) {
    // Every field is read and Finish is run before deciding, so all problems in one position are
    // reported together. The position is kept only with a known floor and both coordinates;
    // rotation and height default to 0.
    const TDesignJson* value = owner.Find("position");
    if (!value) return std::nullopt;
    CTDesignObject o(*value, owner.PathOf("position"), errors_);
    if (!o.IsObject()) return std::nullopt;
    LTDesignPosition p;
    p.path = o.Path();
    bool known = true;
    if (auto floor = o.Text("floor", kDesignNameRule, true)) {
      if (floorsByName_.count(*floor)) {
        p.floor = *floor;
      } else {
        Report(o.PathOf("floor"), "no floor named " + QuotedDesignText(*floor) + " in floors");
        known = false;
      }
    } else {
      known = false;
    }
    const auto x = o.Number("x_m", kFloorCoordinate, true);
    const auto y = o.Number("y_m", kFloorCoordinate, true);
    p.rotation = o.Number("rotation_deg", kRotation).value_or(0);
    p.height = o.Number("height_m", kConnectionHeight).value_or(0);
    o.Finish();
    if (!known || !x || !y) return std::nullopt;
    p.x = *x;
    p.y = *y;
    return p;
  }

  // "joint": the two elements whose pipes part at a joint of the system being read.
  bool ReadJointPair(CTDesignObject& o, std::string& first, std::string& second) {
    const TDesignJson* pair = o.List("joint");
    if (!pair) return false;
    // Both names are read before any check, so each text is reported on its own. Equal names fail
    // first. IsPipedElement then checks the first name, and the second only when the first passes.
    if (pair->size() != 2) {
      Report(o.PathOf("joint"), "needs two elements, one on each branch of the joint");
      return false;
    }
    auto a =
        DesignText((*pair)[0], DesignIndexPath(o.PathOf("joint"), 0), kDesignNameRule, errors_);
    auto b =
        DesignText((*pair)[1], DesignIndexPath(o.PathOf("joint"), 1), kDesignNameRule, errors_);
    if (a && b && *a == *b) {
      Report(o.PathOf("joint"), "needs two different elements");
      return false;
    }
    if (!a || !b || !IsPipedElement(*a, DesignIndexPath(o.PathOf("joint"), 0)) ||
        !IsPipedElement(*b, DesignIndexPath(o.PathOf("joint"), 1))) {
      return false;
    }
    first = *a;
    second = *b;
    return true;
  }

  void ReadJoints(const TDesignJson& list, const std::string& path, LTDesignSystem& system) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      CTDesignObject o(list[i], DesignIndexPath(path, i), errors_);
      if (!o.IsObject()) continue;
      LTDesignJoint joint;
      joint.path = o.Path();
      const bool pair = ReadJointPair(o, joint.first, joint.second);
      // These reports add to ReadJointPair's and ReadPosition's own. A joint is kept only with a
      // valid pair and a position.
      if (!o.Has("joint")) Report(o.PathOf("joint"), "is missing");
      if (!o.Has("position")) Report(o.PathOf("position"), "is missing");
      const auto position = ReadPosition(o);
      o.Finish();
      if (pair && position) {
        joint.position = *position;
        system.joints.push_back(std::move(joint));
      }
    }
  }

  void ReadRoutes(const TDesignJson& list, const std::string& path, LTDesignSystem& system) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      CTDesignObject o(list[i], DesignIndexPath(path, i), errors_);
      if (!o.IsObject()) continue;
      LTDesignRoute route;
      route.path = o.Path();
      bool named = false;
      // The two Has results are equal when both keys or neither are given; in either case no
      // target is taken.
      if (o.Has("joint") == o.Has("to")) {
        Report(o.Path(), "needs either \"to\" (an element) or \"joint\" (two elements)");
        o.Find("to");
        o.Find("joint");
      } else if (o.Has("to")) {
        if (auto to = o.Text("to", kDesignNameRule); to && IsPipedElement(*to, o.PathOf("to"))) {
          route.to = *to;
          named = true;
        }
      } else {
        named = ReadJointPair(o, route.jointFirst, route.jointSecond);
      }
      bool bendsRead = true;
      // A refused bend stops the loop and drops the whole route, as does an empty list or one
      // longer than kMaxRouteBends. Without a bends list the route is dropped too.
      if (const TDesignJson* bends = o.List("bends", true)) {
        if (bends->empty() || bends->size() > kMaxRouteBends) {
          Report(o.PathOf("bends"), "needs 1 to " + std::to_string(kMaxRouteBends) + " bends");
          bendsRead = false;
        }
        for (std::size_t b = 0; bendsRead && b < bends->size(); ++b) {
          CTDesignObject bend((*bends)[b], DesignIndexPath(o.PathOf("bends"), b), errors_);
          const auto floor = bend.Text("floor", kDesignNameRule, true);
          const auto x = bend.Number("x_m", kFloorCoordinate, true);
          const auto y = bend.Number("y_m", kFloorCoordinate, true);
          bend.Finish();
          // An unknown floor name is reported here; the route is dropped below in either case.
          if (floor && !floorsByName_.count(*floor)) {
            Report(bend.PathOf("floor"),
                   "no floor named " + QuotedDesignText(*floor) + " in floors");
          }
          if (!floor || !floorsByName_.count(*floor) || !x || !y) {
            bendsRead = false;
            continue;
          }
          route.bends.push_back({*floor, *x, *y});
        }
      } else {
        bendsRead = false;
      }
      o.Finish();
      if (named && bendsRead) system.routes.push_back(std::move(route));
    }
  }

  void ReadSystem(const TDesignJson& value, const std::string& path) {
    CTDesignObject o(value, path, errors_);
    LTDesignSystem s;
    s.path = path;
    if (auto name = o.Text("name", kDesignNameRule, true)) {
      if (ClaimName(*name, o.PathOf("name"))) s.name = *name;
    }
    s.series = o.Text("series", kDesignCodeRule, true).value_or("");
    if (auto family = o.Word("family", {"heat_recovery", "heat_pump", "cooling_only"})) {
      s.family = *family;
    }
    // The combination ratio defaults to 100 %.
    s.combination = o.Number("combination_pct", kCombination).value_or(100);
    s.allowHighRatio = o.Flag("allow_high_ratio").value_or(false);
    // When the flag is off, the limit is reported and highRatioLimit stays unset.
    if (o.Has("high_ratio_limit_pct") && !s.allowHighRatio) {
      Report(o.PathOf("high_ratio_limit_pct"), "is only taken with allow_high_ratio true");
      o.Find("high_ratio_limit_pct");
    } else {
      s.highRatioLimit = o.Number("high_ratio_limit_pct", kHighRatioLimit);
    }
    if (const TDesignJson* cooling = o.Find("cooling")) {
      CTDesignObject c(*cooling, o.PathOf("cooling"), errors_);
      s.coolOutdoorTemp = c.Number("outdoor_db_C", kOutdoorCoolingDryBulb).value_or(32);
      s.coolOutdoorHumidity = c.Number("outdoor_rh_pct", kOutdoorHumidity).value_or(50);
      c.Finish();
    }
    if (const TDesignJson* heating = o.Find("heating")) {
      // For a cooling-only system the heating object is reported and none of it is read.
      if (s.family == kDesignCoolingOnly) {
        Report(o.PathOf("heating"), "a cooling-only system has no heating conditions");
      } else {
        CTDesignObject h(*heating, o.PathOf("heating"), errors_);
        s.heatOutdoorTemp = h.Number("outdoor_db_C", kOutdoorHeatingDryBulb);
        // A heating object with a missing or refused outdoor dry bulb still sets 0 °C, so the
        // value is never left unset once heating is given.
        if (!s.heatOutdoorTemp) s.heatOutdoorTemp = 0;
        s.heatOutdoorHumidity = h.Number("outdoor_rh_pct", kOutdoorHumidity).value_or(50);
        h.Finish();
      }
    }
    s.manualPiping = o.Flag("manual_piping").value_or(false);
    for (const char* key : {"piping_length_m", "first_branch_to_indoor_m"}) {
      if (s.manualPiping && o.Has(key)) {
        Report(o.PathOf(key), "is not used with manual_piping true (give the pipes' lengths)");
        o.Find(key);
      }
    }
    if (!s.manualPiping) {
      s.pipingLength = o.Number("piping_length_m", kEstimatedLength);
      s.firstBranchLength = o.Number("first_branch_to_indoor_m", kEstimatedLength);
      // A missing value takes the default of a new system, so a lone first-branch length is
      // checked against the default longest length. Example: 50 m from the first branch with 40 m
      // longest is reported at first_branch_to_indoor_m. If only piping_length_m is given and it
      // is below the default first-branch length, the error lands there.
      const double longest = s.pipingLength.value_or(kDesignDefaultPipingLength);
      const double first = s.firstBranchLength.value_or(kDesignDefaultFirstBranchLength);
      if (first > longest) {
        Report(o.PathOf(s.firstBranchLength ? "first_branch_to_indoor_m" : "piping_length_m"),
               "the length from the first branch (" + GeneralText(first) +
                   " m) exceeds the longest piping length (" + GeneralText(longest) + " m)");
      }
    }
    if (auto level = o.Word("outdoor_level", {"above", "same", "below"})) {
      // "above" gives 10, "same" gives 0 and "below" gives -10.
      s.outdoorLevel = *level == 0 ? 10 : *level == 1 ? 0 : -10;
    }
    // The piped names and the element count start afresh for each system, so joints, routes and
    // pipes can name only elements connected in this one. connectedAt_ is kept across systems, so
    // a unit connects at one place in the whole design.
    systemPiped_.clear();
    systemElements_ = 0;
    // Connections are read before pipes, joints and routes, which check their names against
    // systemPiped_.
    if (const TDesignJson* connections = o.List("connections")) {
      ReadNodes(*connections, o.PathOf("connections"), LTDesignNode::Kind::kUnit, s.connections);
    }
    if (const TDesignJson* pipes = o.List("pipes")) {
      // An empty pipes list is accepted even without manual piping.
      if (!s.manualPiping && !pipes->empty()) {
        Report(o.PathOf("pipes"), "lengths per pipe are only taken with manual_piping true");
      } else {
        ReadPipes(*pipes, o.PathOf("pipes"), s);
      }
    }
    s.position = ReadPosition(o);
    if (const TDesignJson* joints = o.List("joints")) ReadJoints(*joints, o.PathOf("joints"), s);
    if (const TDesignJson* routes = o.List("routes")) ReadRoutes(*routes, o.PathOf("routes"), s);
    o.Finish();
    design_.systems.push_back(std::move(s));
  }

  // The elements below a parent: the system (kind kUnit stands for it here), a box or a header.
  void ReadNodes(const TDesignJson& list, const std::string& path, LTDesignNode::Kind parent,
                 std::vector<LTDesignNode>& nodes) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const TDesignJson& value = list[i];
      const std::string nodePath = DesignIndexPath(path, i);
      // The count covers every nesting level of the system. Example: the 257th element is
      // reported, and the rest of its list is dropped. The count stays above the limit, so each
      // later list in the system stops at its first element with the same report.
      if (++systemElements_ > kMaxSystemElements) {
        Report(nodePath, "more than " + std::to_string(kMaxSystemElements) +
                             " units, boxes and headers in one system");
        return;
      }
      // A plain string stands for a unit connected by name.
      if (value.is_string()) {
        ReadUnitReference(value, nodePath, parent, nodes);
        continue;
      }
      CTDesignObject o(value, nodePath, errors_);
      if (!o.IsObject()) continue;
      const bool box = o.Has("box");
      if (box == o.Has("header")) {
        Report(nodePath, "needs either a \"box\" or a \"header\"");
        continue;
      }
      LTDesignNode node;
      node.path = nodePath;
      node.kind = box ? LTDesignNode::Kind::kBox : LTDesignNode::Kind::kHeader;
      const char* key = box ? "box" : "header";
      if (auto name = o.Text(key, kDesignNameRule)) {
        if (ClaimName(*name, o.PathOf(key))) {
          node.name = *name;
          systemPiped_.insert(*name);
        }
      }
      // These two nesting reports still keep the node and read its children.
      if (box && parent == LTDesignNode::Kind::kBox) {
        Report(nodePath, "a BS box connects to the system or to a header, not to a BS box");
      }
      if (!box && parent == LTDesignNode::Kind::kHeader) {
        Report(nodePath, "a header connects to the system or to a BS box, not to a header");
      }
      // A refused or missing outlet count leaves 0, and a header with 0 outlets skips the capacity
      // check below.
      if (!box) node.outlets = static_cast<int>(o.Number("outlets", kOutlets, true).value_or(0));
      if (const TDesignJson* children = o.List("connections")) {
        // Example: a header with 4 outlets and 5 connections is reported, but all five are still
        // read.
        if (!box && node.outlets > 0 && children->size() > static_cast<std::size_t>(node.outlets)) {
          Report(o.PathOf("connections"), std::to_string(children->size()) +
                                              " connections on a header with " +
                                              std::to_string(node.outlets) + " outlets");
        }
        ReadNodes(*children, o.PathOf("connections"), node.kind, node.children);
      }
      node.position = ReadPosition(o);
      o.Finish();
      nodes.push_back(std::move(node));
    }
  }

  void ReadUnitReference(const TDesignJson& value, const std::string& path,
                         LTDesignNode::Kind parent, std::vector<LTDesignNode>& nodes) {
    const auto name = DesignText(value, path, kDesignNameRule, errors_);
    if (!name) return;
    const auto unit = unitsByName_.find(*name);
    if (unit == unitsByName_.end()) {
      Report(path, "no unit named " + QuotedDesignText(*name) +
                       " in indoor_units, dx_coil_units, ventilation_units or adapter_units");
      return;
    }
    const auto [connected, first] = connectedAt_.emplace(*name, path);
    if (!first) {
      Report(path, QuotedDesignText(*name) + " is already connected at " + connected->second);
      return;
    }
    if (!HasPipe(unit->second->kind) && parent != LTDesignNode::Kind::kUnit) {
      Report(path, "ventilation and adapter units connect directly to the system");
      return;
    }
    if (HasPipe(unit->second->kind)) systemPiped_.insert(*name);
    // A unit node has no children and no position of its own; the unit's position is kept on its
    // LTDesignUnit.
    nodes.push_back({path, LTDesignNode::Kind::kUnit, *name, 0, {}, std::nullopt});
  }

  void ReadPipes(const TDesignJson& list, const std::string& path, LTDesignSystem& system) {
    // Only pipes given by "to" are checked for repeats, one pipe per target element within this
    // list.
    std::map<std::string, std::string> pipeTo;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string pipePath = DesignIndexPath(path, i);
      CTDesignObject o(list[i], pipePath, errors_);
      if (!o.IsObject()) continue;
      LTDesignPipe pipe;
      pipe.path = pipePath;
      const bool joint = o.Has("joint");
      if (joint == o.Has("to")) {
        Report(pipePath, "needs either \"to\" (an element) or \"joint\" (two elements)");
        o.Find("to");
        o.Find("joint");
      } else if (!joint) {
        if (auto to = o.Text("to", kDesignNameRule); to && IsPipedElement(*to, o.PathOf("to"))) {
          const auto [given, first] = pipeTo.emplace(*to, o.PathOf("to"));
          if (first) {
            pipe.to = *to;
          } else {
            Report(o.PathOf("to"), "the pipe to " + QuotedDesignText(*to) +
                                       " is already given at " + given->second);
          }
        }
      } else {
        ReadJointPair(o, pipe.jointFirst, pipe.jointSecond);
      }
      const auto length = o.Number("length_m", kPipeLength, true);
      o.Finish();
      // jointFirst is filled only when ReadJointPair succeeds, so a joint pipe is kept only with a
      // valid pair. Either kind also needs a length.
      if (length && (!pipe.to.empty() || !pipe.jointFirst.empty())) {
        pipe.length = *length;
        system.pipes.push_back(std::move(pipe));
      }
    }
  }

  // Whether the name is an element of the system being read that has a pipe (a unit with
  // refrigerant piping, a box or a header connected in it); reported otherwise.
  bool IsPipedElement(const std::string& name, const std::string& path) {
    if (systemPiped_.count(name)) return true;
    const auto unit = unitsByName_.find(name);
    // The message tells a known unit that has no pipe apart from a name that is not connected in
    // this system at all.
    if (unit != unitsByName_.end() && !HasPipe(unit->second->kind)) {
      Report(path, QuotedDesignText(name) + " has no refrigerant pipe");
    } else {
      Report(path, "no unit, box or header named " + QuotedDesignText(name) +
                       " is connected in this system");
    }
    return false;
  }

  LTDesign& design_;
  LTDesignErrors& errors_;
  std::map<std::string, std::string> names_;  // name -> where it was first given
  // Points into design_.units. It is filled only after every unit is pushed, so the vector no
  // longer grows and the pointers stay valid.
  std::map<std::string, const LTDesignUnit*> unitsByName_;
  std::map<std::string, std::string> roomsByName_;        // room name -> where it was given
  std::map<std::string, std::string> floorsByName_;       // floor name -> where it was given
  std::map<std::string, std::string> roomsByFoldedName_;  // the same, names in lower case
  std::map<std::string, std::string> connectedAt_;        // unit name -> where it is connected
  std::set<std::string> systemPiped_;  // the system's units with pipes, boxes and headers
  std::size_t systemElements_ = 0;     // the elements connected in the system so far
};

}  // namespace

// Keeps kDesignMaxErrors - 1 errors and adds one for the rest, so the list ends at exactly
// kDesignMaxErrors. Example for a limit of 100 and 250 errors: 99 stay and the last says "and 151
// more problems".
void LimitDesignErrors(LTDesignErrors& errors) {
  if (errors.size() <= kDesignMaxErrors) return;
  const std::size_t more = errors.size() - (kDesignMaxErrors - 1);
  errors.resize(kDesignMaxErrors - 1);
  errors.push_back({"design", "and " + std::to_string(more) + " more problems"});
}

LTDesignErrors ReadDesign(const std::string& text, LTDesign& design) {
  // The design is reset first, so a refused text leaves an empty design rather than earlier
  // content.
  design = LTDesign{};
  LTDesignErrors errors;
  if (text.size() > kDesignMaxBytes) {
    errors.push_back({"design", "larger than " + std::to_string(kDesignMaxBytes) + " bytes"});
    return errors;
  }
  LTDesignError parseError;
  const auto root = ParseDesignJson(text, parseError);
  if (!root) {
    // The parse error is always the only error; when it has no path, it is reported under
    // "design".
    if (parseError.path.empty()) parseError.path = "design";
    errors.push_back(parseError);
    return errors;
  }
  CTDesignReader(design, errors).Read(*root);
  LimitDesignErrors(errors);
  return errors;
}

LTDesignErrors ReadDesignFile(const std::string& path, LTDesign& design) {
  std::string reason;
  const auto file = CTFileStream::Open(path, CTFileStream::Mode::Read, &reason);
  if (!file) return {{"design", "cannot be opened: " + reason}};
  std::string text;
  try {
    if (!ReadRest(*file, text, kDesignMaxBytes)) {
      return {{"design", "larger than " + std::to_string(kDesignMaxBytes) + " bytes"}};
    }
  } catch (const CTStreamError& e) {
    return {{"design", std::string("cannot be read: ") + e.what()}};
  }
  LTDesignErrors errors = ReadDesign(text, design);
  // The folder is set after ReadDesign, because ReadDesign begins by resetting the design.
  // AttachPlan resolves relative plan names against this folder.
  design.folder = std::filesystem::path(path).parent_path().string();
  return errors;
}
