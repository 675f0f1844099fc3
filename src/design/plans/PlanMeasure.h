#pragma once

#include <map>
#include <vector>

class CTBaseFactory;
class Cls_QsFloor;
class Cls_QsOutPlacement;
class Cls_QsPipingNode;

// The lengths of a system's pipes measured on the floors: for every pipe of the system's piping
// tree (from a node up to its parent) whose two ends stand on floors, the length along its route
// (or, without a drawn route, along the axes from end to end), with the vertical runs.
//
// Heights: a pipe runs under the ceiling of its floor, at level + height − ceiling void (at the
// floor's level on the roof or on a floor without height). An end stands at the height given
// with its position above its floor; otherwise joints, BS boxes, headers and ceiling and ducted
// units at the floor's pipe run, wall units at 2.0 m, floor units at 0.2 m and outdoor units
// at 0.3 m above the floor. Coordinates are metres on the floor.

inline constexpr double kWallUnitConnection = 2.0;
inline constexpr double kFloorUnitConnection = 0.2;
inline constexpr double kOutdoorUnitConnection = 0.3;

// A point of a pipe: on which floor (record id), where on it and how high above ground (m).
struct LTPipeVertex {
  int floor = 0;
  double x = 0;
  double y = 0;
  double z = 0;
};

struct LTMeasuredPipe {
  Cls_QsPipingNode* node = nullptr;    // the pipe from this node up to its parent
  double length = 0;                   // m
  double horizontal = 0;               // m
  double vertical = 0;                 // m
  bool routed = false;                 // along a drawn route, else along the axes
  bool typed = false;                  // the length typed by hand for the pipe, which wins
  std::vector<LTPipeVertex> vertices;  // from the upstream end to the downstream end
};

struct LTSystemMeasure {
  std::vector<LTMeasuredPipe> pipes;  // the pipes whose ends are both placed, in tree order
  std::size_t pipeCount = 0;          // the pipes of the tree
  bool Complete() const { return pipeCount > 0 && pipes.size() == pipeCount; }
  // The heights (m above ground) of the outdoor unit and of the highest and lowest indoor-side
  // unit, where placed.
  bool heightsKnown = false;
  double outdoorHeight = 0;
  double highestIndoor = 0;
  double lowestIndoor = 0;
};

// Reads the system's floors, positions and routes from the store; changes nothing.
LTSystemMeasure MeasureSystemOnFloors(Cls_QsOutPlacement& system);

// The levels the outdoor unit's choice stores: above the indoor units, at their level, below.
inline constexpr double kOutdoorAbove = 10;
inline constexpr double kOutdoorBelow = -10;

// With every pipe of the system measured: the system's lengths are entered per pipe, each the
// measured one to the centimetre, and the outdoor unit's level follows from the heights (above
// the highest indoor unit, below the lowest, else the same level). Writes only what differs;
// whether anything changed. Nothing happens while a pipe is not measured.
bool TakeMeasuredLengths(Cls_QsOutPlacement& system, const LTSystemMeasure& measure);

// The length typed by hand for the pipe from the node up to its parent (m), kept with its
// route so that measuring on the floors leaves it; 0 removes it.
void SetTypedPipeLength(Cls_QsPipingNode& node, double metres);
double TypedPipeLength(Cls_QsPipingNode& node);
// Whether the store holds any floor (a project laid out on floors).
bool ProjectHasFloors(CTBaseFactory& factory);
// Whether both ends of the pipe from the node up to its parent stand on floors (the node from a
// system's tree, so that its parent is known).
bool PipeEndsPlaced(Cls_QsPipingNode& node);

// Where the length of each pipe of a system laid out on floors comes from, for the marks of the
// diagrams: measured on the plan, or typed by hand over it. Pipes not in the map have their
// lengths entered as usual (or the project has no floors).
enum class TPipeLengthSource { kPlan, kTyped };
std::map<const Cls_QsPipingNode*, TPipeLengthSource> PipeLengthSources(Cls_QsOutPlacement& system);

// Whether the system's lengths are the ones measured on the floors (entered per pipe, every
// pipe measured, each length the measured one to the centimetre).
bool LengthsFromFloors(Cls_QsOutPlacement& system);
// The same with the system measured already.
bool LengthsFromFloors(Cls_QsOutPlacement& system, const LTSystemMeasure& measure);
