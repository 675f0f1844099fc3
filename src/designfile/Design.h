#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// A design as docs/design-format.md describes it: the plain value the design reader makes of a
// JSON design and the design builder turns into a project. Texts are in the program's code page
// (CP1251); every part keeps the JSON path it was read from, so that the builder can name the
// place of what the catalogue refuses.

// One problem of a design: where it is ("systems[0].connections[2].box") and what is wrong
// (English, UTF-8).
struct LTDesignError {
  std::string path;
  std::string message;
  bool operator==(const LTDesignError&) const = default;
};
using LTDesignErrors = std::vector<LTDesignError>;

struct LTDesignProject {
  std::string path;
  std::string name;
  std::string reference;
  std::string client;
  std::string address;
  std::string refrigerant;  // empty: the catalogue's first refrigerant
  // The central control tab's choices by name (empty: none): the basic central controller and
  // the management system (the intelligent controller).
  std::string centralController;
  std::string managementSystem;
  // The safety standards of the room refrigerant check (empty: the program's default).
  std::string safetyStandard;
};

// A room of the room refrigerant check: the area and height, or the volume (nothing: not
// given), whether it is on the lowest underground floor, the occupancy category (0 A, 1 B,
// 2 C) and the group of rooms joined by permanent openings (empty: none) with the room's opening.
struct LTDesignRoom {
  std::string path;
  std::string name;
  std::optional<double> area;    // m²
  std::optional<double> height;  // m
  std::optional<double> volume;  // m³
  bool underground = false;
  bool aboveGroundWithExits = false;  // EN 378-1 Table C.1 location; false when not given
  int occupancy = 0;
  std::string group;
  // The permanent opening joining the room to the rest of its group (m²); nothing: not given.
  std::optional<double> opening;
};

// A floor of the building: its level above ground, floor-to-floor height and ceiling void (m),
// and whether it is the roof.
struct LTDesignFloor {
  std::string path;
  std::string name;
  double level = 0;
  double height = 0;
  double ceilingVoid = 0;
  bool roof = false;
  // The floor's plan: a DXF file, named relative to the design's folder (empty: none).
  std::string planFile;
};

// Where a device or a joint stands: on a floor (by name), in metres on the floor, turned by
// degrees, its connection a height above the floor (0: by its mounting).
struct LTDesignPosition {
  std::string path;
  std::string floor;
  double x = 0;
  double y = 0;
  double rotation = 0;
  double height = 0;
};

// A bend of a pipe's route.
struct LTDesignBend {
  std::string floor;
  double x = 0;
  double y = 0;
};

// The route of one pipe, named as an entered length names it: the pipe up to an element, or up
// to the joint where the pipes to two elements part; or the place of such a joint.
struct LTDesignRoute {
  std::string path;
  std::string to;
  std::string jointFirst;
  std::string jointSecond;
  std::vector<LTDesignBend> bends;
};
struct LTDesignJoint {
  std::string path;
  std::string first;
  std::string second;
  LTDesignPosition position;
};

// The remote-controller arrangements, numbered as the indoor placements store them.
enum class TDesignRemote : int { kOwn = 0, kNone = 1, kNext = 2, kPrevious = 3 };

// A unit on the indoor side: a plain indoor unit, a ventilation unit with DX coil, a heat-reclaim
// ventilation unit or a device connected through an adapter.
struct LTDesignUnit {
  enum class Kind { kIndoor, kDxCoil, kVentilation, kAdapter };
  std::string path;
  Kind kind = Kind::kIndoor;
  std::string name;
  // Indoor and DX-coil units: the family code (empty: the hand-picked model's family) and the
  // series (empty: the project's default series of the kind).
  std::string family;
  std::string series;
  // Indoor and DX-coil units: the hand-picked model (empty: chosen for the loads); ventilation
  // units: the model; adapter units: the adapter option.
  std::string model;
  // Room conditions (°C, %) and required capacities (kW, 0: none).
  double coolDryBulb = 24;
  double coolHumidity = 50;
  double coolTotal = 0;
  double coolSensible = 0;
  double heatDryBulb = 20;
  double heatTotal = 0;
  TDesignRemote remote = TDesignRemote::kOwn;
  // The options by name; nothing: the model's standard and preferred options.
  std::optional<std::vector<std::string>> options;
  std::vector<std::string> optionPaths;
  // Units with refrigerant piping: the room the unit stands in, or the rooms a ducted unit
  // supplies, by name (empty: none), and where each was given.
  std::vector<std::string> rooms;
  std::vector<std::string> roomPaths;
  // The release height (m) in each of those rooms where given (a ducted unit's lowest duct
  // opening); otherwise the family's mounting counts.
  std::map<std::string, double> releaseHeights;
  std::optional<LTDesignPosition> position;
};

// An element of a system's connection tree: a unit (by name), or a BS box or header with the
// elements connected below it.
struct LTDesignNode {
  enum class Kind { kUnit, kBox, kHeader };
  std::string path;
  Kind kind = Kind::kUnit;
  std::string name;
  int outlets = 0;  // headers
  std::vector<LTDesignNode> children;
  std::optional<LTDesignPosition> position;  // boxes and headers
};

// The length of one pipe entered by hand: the pipe up to the named element, or up to the joint
// where the pipes to two elements part.
struct LTDesignPipe {
  std::string path;
  std::string to;          // empty for a joint
  std::string jointFirst;  // joints: an element on each branch
  std::string jointSecond;
  double length = 0;  // m
};

// The estimated lengths (m) of a system whose design gives none.
inline constexpr double kDesignDefaultPipingLength = 45;
inline constexpr double kDesignDefaultFirstBranchLength = 40;

// Outdoor families as the systems store them.
inline constexpr int kDesignHeatRecovery = 0;
inline constexpr int kDesignHeatPump = 1;
inline constexpr int kDesignCoolingOnly = 2;

struct LTDesignSystem {
  std::string path;
  std::string name;
  std::string series;
  std::optional<int> family;  // nothing: the family of the series
  double combination = 100;   // target combination ratio, %
  bool allowHighRatio = false;
  std::optional<double> highRatioLimit;  // %, with allowHighRatio
  double coolOutdoorTemp = 32;
  double coolOutdoorHumidity = 50;
  std::optional<double> heatOutdoorTemp;  // nothing: 0 °C (none for cooling only)
  double heatOutdoorHumidity = 50;
  std::optional<double> pipingLength;       // m; nothing: 45 (estimated piping only)
  std::optional<double> firstBranchLength;  // m; nothing: 40
  double outdoorLevel = 0;                  // +10 above, 0 same level, -10 below
  bool manualPiping = false;
  std::vector<LTDesignNode> connections;
  std::vector<LTDesignPipe> pipes;
  // The layout on the floors: the outdoor unit's place, the joints' places and the pipes'
  // routes. With every pipe's two ends placed the lengths are measured on the floors, unless
  // they are entered by hand.
  std::optional<LTDesignPosition> position;
  std::vector<LTDesignJoint> joints;
  std::vector<LTDesignRoute> routes;
};

struct LTDesign {
  // The folder of the design file, for the files it names (empty: the working folder).
  std::string folder;
  LTDesignProject project;
  std::vector<LTDesignFloor> floors;
  std::vector<LTDesignRoom> rooms;
  // Indoor units, DX-coil units, ventilation units, adapter units: each list in its order.
  std::vector<LTDesignUnit> units;
  std::vector<LTDesignSystem> systems;
};
