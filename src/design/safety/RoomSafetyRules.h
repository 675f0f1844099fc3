#pragma once

#include <string>

#include "catalogue/RefrigerantLimits.h"

// The rules of the room refrigerant check: what a room may hold when the whole charge of one
// circuit leaks into it, and what would let a failing room pass. Plain numbers in, plain
// numbers out (kg, m, m², m³, kg/m³), so that every rule can be checked on paper.
//
// The limit. A refrigerant under the area rule (A2L refrigerants: IEC 60335-2-40:2018 Annex GG,
// EN 378-1:2016 Annex C) is limited by the floor area of the room, in three bands of the
// circuit's charge m (LFL the lower flammability limit, kg/m³):
// - up to m1 = 6 m³ × LFL (1.842 kg of R32; 4 m³ × LFL for A2 and A3) the area does not limit
//   the charge (GG.1, the A2L value of m1);
// - above m1 up to m2 = 26 m³ × LFL (7.98 kg of R32) the room may take at most
//     m_max = 2.5 × LFL^(5/4) × h0 × A^(1/2)   (GG.2),
//   so m needs A_min = (m / (2.5 × LFL^(5/4) × h0))²;
// - above m2 the circuit is a VRF system of enhanced tightness (factory-made joints, no joint
//   that can be undone in the room), whose charge a room may take up to
//     m_max = SF × LFL × h0 × A,  SF 0.75, 0.5 on the lowest underground floor,
//   so m needs A_min = m / (SF × LFL × h0); no circuit above 260 m³ × LFL (79.8 kg of R32)
//   serves an occupied room.
// Independently the concentration must stay within the toxicity limit (ATEL/ODL); the lower
// of the two charges governs. Every other case (A1 refrigerants, or standard sets without the
// area rule) takes the EN 378-1 practical limit. h0 is the release height of the unit's
// mounting, never below 0.6 m.
//
// The measures (computed only for a failing room):
// - Leak detection with alarm: the program raises the governing limit to twice its value, for
//   a flammable refrigerant at most half its LFL. People must be able to react to the alarm,
//   so it is not accepted in general occupancy (category A), only in supervised (B) and
//   authorised (C) occupancy.
// - Natural ventilation into an adjacent room: the two rooms count as one, so the adjacent room
//   must add the volume (and under the area rule the floor area) the charge lacks; above m2 the
//   joined floor counts with SF 0.5. Not accepted on the lowest underground floor, where the
//   refrigerant, heavier than air, has nowhere lower to go. The permanent openings, under the
//   area rule (Annex GG, natural ventilation):
//     A_nv,min = (m − m_max) / (LFL × 104) × (A / (g × m_max))^(1/2) × (M / (M − 29))^(1/2)
//   with m_max the charge the room alone may hold, A its floor area, g 9.81 m/s² and M the
//   refrigerant's molar mass (kg/kmol): the lower opening at least A_nv,min within 300 mm of
//   the floor, the upper one at least half of it, 1.5 m or more above the floor. Otherwise the
//   opening at floor level needs at least 0.14 × m^(1/2) m² (the EN 378-3 free area of natural
//   ventilation, the larger figure).
// - Shut-off valves: the circuit is divided so that the largest section that can leak into the
//   room holds no more than the charge the room may hold.
// - Mechanical ventilation started by a detector: an airflow of at least 0.014 × m^(2/3) m³/s
//   (EN 378-3 emergency ventilation), given in m³/h.

// Release heights (m) of IEC 60335-2-40 Annex GG by mounting, and the lowest one.
inline constexpr double kReleaseHeightFloor = 0.6;
inline constexpr double kReleaseHeightWall = 1.8;
inline constexpr double kReleaseHeightCeiling = 2.2;

// The release height of a Cls_IndFamily mounting (ducted units as ceiling units).
double ReleaseHeightOfMounting(int mounting);

// The largest charge (kg) a room of floor area (m²) may take under Annex GG; 0 without LFL.
double AnnexGgMaxCharge(double lfl, double releaseHeight, double area);
// The least floor area (m²) a charge (kg) needs under Annex GG; 0 without LFL.
double AnnexGgMinArea(double lfl, double releaseHeight, double charge);
// The same for a system of enhanced tightness, with its safety factor SF.
double TightSystemMaxCharge(double lfl, double releaseHeight, double area, double safetyFactor);
double TightSystemMinArea(double lfl, double releaseHeight, double charge, double safetyFactor);

// The charge bands of the area rule (kg) for a refrigerant of that LFL and safety class.
struct LTChargeBands {
  double m1 = 0;     // up to it, no area requirement
  double m2 = 0;     // up to it, the square-root rule; above it, the safety-factor rule
  double bound = 0;  // above it, in no occupied room
};
LTChargeBands AreaRuleBands(double lfl, const std::string& safetyClass);

// The least height (m) of the upper opening of natural ventilation above the floor, and the
// highest the lower one may reach (Annex GG).
inline constexpr double kUpperOpeningHeight = 1.5;
inline constexpr double kLowerOpeningTop = 0.3;

// The lower opening (m²) of natural ventilation into an adjacent room under Annex GG, for a
// charge (kg) above what the room alone may hold (maxCharge, kg) on its floor area (m²); 0
// when the room holds the charge. A refrigerant not heavier than air, or a room that may hold
// nothing, takes the larger EN 378-3 free area 0.14 × m^(1/2).
double NaturalVentilationOpening(double charge, double maxCharge, double area, double lfl,
                                 double molarMass);

// The safety factors of a system of enhanced tightness: in general, on the lowest underground
// floor, and for two rooms joined by a natural-ventilation opening.
inline constexpr double kSafetyFactor = 0.75;
inline constexpr double kSafetyFactorUnderground = 0.5;
inline constexpr double kSafetyFactorJoined = 0.5;

// Which limit governs a room.
enum class TRoomRule {
  kNoRestriction,   // EN 378-1 Table C.1: supervised or authorised occupancy above ground with
                    // emergency exits, nothing else limiting
  kPracticalLimit,  // EN 378-1 practical limit
  kToxicityLimit,   // ATEL/ODL
  kAnnexGg,         // IEC 60335-2-40 Annex GG.2, by floor area
  kSafetyFactor,    // Annex GG, a system of enhanced tightness, by floor area with SF
  kChargeBound,     // a circuit too large for any occupied room
};

// A room (or rooms joined into one) as the rules see it.
struct LTRoomRuleInput {
  double volume = 0;         // m³, above 0
  double area = 0;           // m², above 0 where the area rule applies
  double releaseHeight = 0;  // h0, m
  double charge = 0;         // kg, the largest circuit's
  bool underground = false;  // on the lowest underground floor
  // On the ground floor or above it with emergency exits enough (EN 378-1 Table C.1).
  bool aboveGroundWithExits = false;
  int occupancy = 0;  // TRoomOccupancy
};

struct LTRoomMeasures {
  // Leak detection with alarm: whether it is accepted here, the limit it allows (kg/m³) and
  // whether the room then passes.
  bool detectionAccepted = false;
  double detectionLimit = 0;
  bool detectionPasses = false;
  // Natural ventilation: whether accepted here, the volume (m³) and, under the area rule, the
  // floor area (m²) the adjacent room must add, and the least opening (m²).
  bool openingAccepted = false;
  double adjacentVolume = 0;
  bool areaRule = false;  // the floor area counts here (else adjacentArea is not asked)
  double adjacentArea = 0;
  double openingArea = 0;       // the lower opening (at floor level)
  double upperOpeningArea = 0;  // the upper opening, under the area rule; 0: not asked
  // Shut-off valves: the largest charge (kg) one section may hold.
  double sectionCharge = 0;
  // Mechanical ventilation: the least airflow (m³/h).
  double airflow = 0;
};

struct LTRoomRuleResult {
  double concentration = 0;  // kg/m³
  TRoomRule rule = TRoomRule::kPracticalLimit;
  double limit = 0;          // kg/m³, the governing limit as a concentration in this room
  double allowedCharge = 0;  // kg, limit × volume
  double minArea = 0;        // m², under the area rule (0: none needed, up to m1)
  double margin = 0;         // % of the allowed charge left (negative: exceeded)
  bool passes = false;
  LTRoomMeasures measures;  // computed when the room fails
};

LTRoomRuleResult ApplyRoomRules(const LTRoomRuleInput& room, const LTRefrigerantLimit& limits);
