#pragma once

#include <string>
#include <vector>

#include "design/safety/RoomSafetyRules.h"

class Cls_QsIndPlacement;
class Cls_QsProject;

// The room refrigerant check: for every room (rooms of one group joined into one) the
// circuits that reach it through the units standing in it or supplying it, the largest
// circuit's charge leaking into it whole, and the rules of RoomSafetyRules.h under the
// project's standard set. Texts are in the program's code page.

// A circuit that reaches a room.
struct LTRoomCircuit {
  std::string system;  // the system's name
  bool known = false;  // LTCircuitCharge::known
  double charge = 0;   // kg
  bool estimated = false;
};

enum class TRoomVerdict {
  kPass,
  kFail,
  kNoCircuit,      // no unit of a circuit serves the room: nothing to check
  kChargeUnknown,  // a circuit has no model (its system has an error) or no charge
  kNoVolume,       // neither a volume nor area and height (or a value that is impossible)
  kNoArea,         // the area rule applies and the floor area is missing
  kNoLimits,       // the catalogue has no limits for the refrigerant under the standard set
};

// Whether a row is a group's rooms joined into one, and why a room of a group stands alone.
enum class TGroupJoin {
  kAlone,            // the room belongs to no group
  kJoined,           // the rooms of a group, each with an opening as large as it needs
  kOpeningMissing,   // a room of the group has no permanent opening given
  kOpeningTooSmall,  // a room's opening is smaller than the check asks of it
  kUnderground,      // a room that needs the opening is on the lowest underground floor
};

// One row of the check: a room, or the rooms of a group as one.
struct LTRoomSafetyRow {
  std::string name;   // the room's name; a group's rooms joined by " + "
  std::string group;  // blank for a room alone; the group of a room kept apart
  TGroupJoin join = TGroupJoin::kAlone;
  // The permanent opening (m²) each member has, and for a room kept apart from its group the
  // opening it would need (0: none asked of it, only one given).
  std::vector<double> openings;
  double openingNeeded = 0;
  std::vector<std::string> members;   // the rooms, in the project's order
  std::vector<int> memberIds;         // their record ids, in the same order
  double area = 0;                    // m², 0: not given
  double volume = 0;                  // m³, 0: not known
  bool underground = false;           // some room of the group is on the lowest underground floor
  bool aboveGroundWithExits = false;  // every room of the group is, with emergency exits
  int occupancy = 0;                  // TRoomOccupancy, the strictest of the group
  double releaseHeight = 0;           // h0, m: the lowest of the units serving the room
  std::vector<LTRoomCircuit> circuits;
  std::size_t governing = 0;  // index of the largest charge among circuits (when any)
  TRoomVerdict verdict = TRoomVerdict::kNoCircuit;
  LTRoomRuleResult result;  // kPass and kFail only
  // The units serving the room (each once), for the warnings.
  std::vector<Cls_QsIndPlacement*> units;
};

struct LTRoomSafetyReport {
  std::string standard;     // the project's standard set
  std::string refrigerant;  // the project's refrigerant
  LTRefrigerantLimit limits;
  bool hasLimits = false;
  std::vector<LTRoomSafetyRow> rows;  // in the order of the project's first room of each row
};

// The rows of the project's rooms as the last check of each system left the charges; reads
// the store, changes nothing.
LTRoomSafetyReport EvaluateRoomSafety(Cls_QsProject& project);

// Gives every unit of a room that fails or cannot be checked a warning (messages 10142 to
// 10146), unless the unit already has an error or a warning from its system's check; first
// clears the warnings an earlier room check left on any unit of the project. Returns the units
// whose warning it changed (a room serves units of several systems, so they may hang below
// systems that were not checked again).
std::vector<Cls_QsIndPlacement*> ApplyRoomWarnings(Cls_QsProject& project,
                                                   const LTRoomSafetyReport& report);

// Whether a message number is one of the room check's warnings.
bool IsRoomSafetyMessage(int number);

// The largest values a room may hold; beyond them (or not finite, or negative) a stored value
// is impossible and the room is not checked.
inline constexpr double kRoomMaxArea = 100000;   // m²
inline constexpr double kRoomMaxHeight = 100;    // m
inline constexpr double kRoomMaxVolume = 1.0e7;  // m³
