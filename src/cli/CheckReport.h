#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "design/model/ProjectRepair.h"
#include "design/model/QsProject.h"
#include "design/safety/RoomSafety.h"
#include "designfile/PipingNames.h"

// What qrnsolvo-cli check reports of a recalculated project: per system the model, capacity
// index and ratio, available capacities, the piping tree with its sizes, the lengths and
// piping factors of each indoor unit, the refrigerant charge and every error and warning; per
// indoor-side unit the model, the required and available capacities and the error state. Texts
// are UTF-8; capacities in kW, lengths in m, diameters in mm, charges in kg.

// An error or warning of a placement.
struct LTCheckMessage {
  std::string element;  // the placement's name
  int number = 0;
  int level = 0;  // -1 warning, 1..3 error
  std::string text;
};

struct LTCheckPipe {
  LTPipingElement from;  // upstream
  LTPipingElement to;    // downstream
  double length = 0;
  int pipeCount = 0;  // 0: not sized
  double liquid = 0;
  double suction = 0;
  double discharge = 0;  // three-pipe systems
  bool reducer = false;
  bool sizedUp = false;
  std::string sizeText;  // as the program prints it ("9.5 x 15.9 *")
  std::string fitting;   // the joint or header model at the downstream end; empty for none
};

struct LTCheckUnitPiping {
  std::string name;
  double actual = 0;
  double equivalent = 0;
  double effective = 0;
  double coolingFactor = 1;
  double heatingFactor = 1;
};

struct LTCheckSystem {
  std::string name;
  std::string series;
  int family = 0;
  std::string model;  // empty: none found
  bool manualPiping = false;
  bool lengthsFromFloors = false;  // the entered lengths are the ones measured on the floors
  // Laid out on the floors: the heights above ground (m) of the outdoor unit's connection and of
  // the highest and the lowest indoor unit's.
  bool heightsKnown = false;
  double outdoorHeight = 0;
  double highestIndoor = 0;
  double lowestIndoor = 0;
  double pipingLength = 0;  // estimated piping only
  double firstBranchLength = 0;
  double outdoorLevel = 0;
  double capacityIndex = 0;
  double indexAt100 = 0;
  std::optional<double> combination;  // %, with a model
  double coolingOutdoor = 0;
  double heatingOutdoor = 0;
  double cooling = 0;
  std::optional<double> heating;  // none for cooling only
  std::vector<LTCheckPipe> pipes;
  std::vector<LTCheckUnitPiping> unitPiping;
  // The additional charge of entered lengths (0 otherwise: without lengths it is not known).
  double additionalCharge = 0;
  double baseCharge = 0;
  // Without entered lengths: the estimate the room check uses (the longest piping length on the
  // main liquid pipe), when the catalogue has the coefficient it needs.
  std::optional<double> additionalEstimate;
  std::vector<LTCheckMessage> messages;  // the system and everything in it, tree order
  // The manual piping check's findings (level 2: what error 10057 of the system sums up).
  std::vector<LTCheckMessage> pipingErrors;
};

struct LTCheckCapacities {
  double coolingTotal = 0;
  double coolingSensible = 0;
  double heating = 0;
};

struct LTCheckUnit {
  std::string name;
  std::string kind;    // "indoor", "dx_coil", "ventilation", "adapter"
  std::string system;  // empty: not connected
  std::string model;
  bool manual = false;
  LTCheckCapacities required;
  LTCheckCapacities available;
  std::optional<LTCheckMessage> error;
};

// A controller the project's central control needs, as many times as its units need it.
struct LTCheckController {
  std::string model;
  int quantity = 0;
};

// A room of the room refrigerant check (RoomSafety.h): names UTF-8, charges kg, areas m²,
// volumes m³, concentrations kg/m³.
struct LTCheckRoomCircuit {
  std::string system;
  std::optional<double> charge;  // none: unknown
  bool estimated = false;
};

struct LTCheckRoom {
  std::string name;
  std::string group;
  TGroupJoin join = TGroupJoin::kAlone;
  std::vector<double> openings;  // m², per member (0: not given)
  double openingNeeded = 0;      // a room kept apart from its group: the opening it needs
  std::vector<std::string> members;
  double area = 0;    // 0: not given
  double volume = 0;  // 0: not known
  bool underground = false;
  bool aboveGroundWithExits = false;
  int occupancy = 0;  // TRoomOccupancy
  double releaseHeight = 0;
  std::vector<LTCheckRoomCircuit> circuits;
  std::size_t governing = 0;
  TRoomVerdict verdict = TRoomVerdict::kNoCircuit;
  LTRoomRuleResult result;  // kPass and kFail
};

struct LTCheckReport {
  std::string name;
  std::string reference;
  std::string client;
  std::string address;
  std::string refrigerant;
  // The central control tab's choices as a design names them (empty: none), the controllers
  // the basic controller's solution needs (counted and merged as the tab lists them) and, when
  // there is no solution, the tab's message (10039 or 10040) and its text.
  std::string centralController;
  std::string managementSystem;
  std::vector<LTCheckController> centralControllers;
  int centralErrorNumber = 0;
  std::string centralErrorText;
  std::vector<LTCheckSystem> systems;
  std::vector<LTCheckUnit> units;  // the project's indoor-side list order
  // The room refrigerant check: the standard set, the refrigerant's limits under it (when the
  // catalogue has them) and the rooms. The units' warnings are counted with the units.
  std::string safetyStandard;
  bool hasSafetyLimits = false;
  LTRefrigerantLimit safetyLimits;
  std::vector<LTCheckRoom> rooms;
  std::vector<LTCheckMessage> otherMessages;  // of the placements connected nowhere
  // The repairs made to a damaged project when it was read (level 3, element empty). The
  // numbers above are those of the repaired project, so each repair counts as an error: a
  // repaired project never checks clean.
  std::vector<LTCheckMessage> repairs;
  int errors = 0;
  int warnings = 0;
};

// The report of a project that RecalculateAll has just checked; the central controllers are
// assigned anew, as the central control tab does. The manual piping check runs
// once more on each system with entered lengths, for its lines.
LTCheckReport ComputeCheckReport(Cls_QsProject& project);

// Adds the repairs made when the project was read to the report, each counted as an error.
void AddCheckRepairs(LTCheckReport& report, const LTProjectRepairList& repairs);

void WriteCheckText(const LTCheckReport& report, std::ostream& out);
void WriteCheckJson(const LTCheckReport& report, std::ostream& out);
