#include "design/safety/RoomSafetyRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogue/IndoorUnits.h"
#include "design/model/QsRooms.h"

namespace {

// The factor of the formula of Annex GG.2, and the charge bands as volumes (m³) times the LFL:
// m1 (GG.1; A2L refrigerants 1.5 times that of A2 and A3), m2, and the largest circuit of
// enhanced tightness that may serve an occupied room.
constexpr double kAnnexGgFactor = 2.5;
constexpr double kM1Volume = 4;
constexpr double kM1VolumeA2L = 6;
constexpr double kM2Volume = 26;
constexpr double kBoundVolume = 260;
// Leak detection with alarm doubles the limit, for a flammable refrigerant up to half its LFL.
constexpr double kDetectionFactor = 2;
constexpr double kDetectionLflShare = 0.5;
// EN 378-3: natural ventilation opening 0.14 × m^(1/2) m², emergency ventilation
// 0.014 × m^(2/3) m³/s.
constexpr double kOpeningFactor = 0.14;
constexpr double kAirflowFactor = 0.014 * 3600;
// Annex GG natural ventilation: the constant of the formula, the acceleration of gravity
// (m/s²), the mean molar mass of air (kg/kmol) and the share of the lower opening the upper
// one needs.
constexpr double kOpeningDivisor = 104;
constexpr double kGravity = 9.81;
constexpr double kAirMolarMass = 29;
constexpr double kUpperOpeningShare = 0.5;

// What a measure asks for is rounded up to the hundredth it is shown with, so that the room
// joined with exactly that much passes when checked again.
double RoundedUp(double value) {
  return std::ceil(value * 100 - 1e-9) / 100;
}

double GgCoefficient(double lfl, double releaseHeight) {
  return kAnnexGgFactor * std::pow(lfl, 1.25) * std::max(releaseHeight, kReleaseHeightFloor);
}

double TightCoefficient(double lfl, double releaseHeight, double safetyFactor) {
  return safetyFactor * lfl * std::max(releaseHeight, kReleaseHeightFloor);
}

}  // namespace

double ReleaseHeightOfMounting(int mounting) {
  switch (mounting) {
    case Cls_IndFamily::kFloor:
      return kReleaseHeightFloor;
    case Cls_IndFamily::kWall:
      return kReleaseHeightWall;
    default:
      return kReleaseHeightCeiling;
  }
}

double AnnexGgMaxCharge(double lfl, double releaseHeight, double area) {
  if (!(lfl > 0) || !(area > 0)) return 0;
  return GgCoefficient(lfl, releaseHeight) * std::sqrt(area);
}

double AnnexGgMinArea(double lfl, double releaseHeight, double charge) {
  if (!(lfl > 0) || !(charge > 0)) return 0;
  const double root = charge / GgCoefficient(lfl, releaseHeight);
  return root * root;
}

double TightSystemMaxCharge(double lfl, double releaseHeight, double area, double safetyFactor) {
  if (!(lfl > 0) || !(area > 0)) return 0;
  return TightCoefficient(lfl, releaseHeight, safetyFactor) * area;
}

double TightSystemMinArea(double lfl, double releaseHeight, double charge, double safetyFactor) {
  if (!(lfl > 0) || !(charge > 0) || !(safetyFactor > 0)) return 0;
  return charge / TightCoefficient(lfl, releaseHeight, safetyFactor);
}

double NaturalVentilationOpening(double charge, double maxCharge, double area, double lfl,
                                 double molarMass) {
  if (!(charge > maxCharge)) return 0;
  if (!(lfl > 0) || !(maxCharge > 0) || !(area > 0) || !(molarMass > kAirMolarMass)) {
    // Outside what the formula covers (a gas not heavier than air, no charge the room may
    // hold): the larger EN 378-3 free area.
    return kOpeningFactor * std::sqrt(charge);
  }
  return (charge - maxCharge) / (lfl * kOpeningDivisor) * std::sqrt(area / (kGravity * maxCharge)) *
         std::sqrt(molarMass / (molarMass - kAirMolarMass));
}

LTChargeBands AreaRuleBands(double lfl, const std::string& safetyClass) {
  LTChargeBands bands;
  bands.m1 = (safetyClass == "A2L" ? kM1VolumeA2L : kM1Volume) * lfl;
  bands.m2 = kM2Volume * lfl;
  bands.bound = kBoundVolume * lfl;
  return bands;
}

LTRoomRuleResult ApplyRoomRules(const LTRoomRuleInput& room, const LTRefrigerantLimit& limits) {
  LTRoomRuleResult r;
  const double m = room.charge;
  const double v = room.volume;
  r.concentration = m / v;
  const bool areaRule = limits.areaRule && limits.lowerFlammabilityLimit > 0;
  // EN 378-1 Table C.1: in supervised (b) and authorised (c) occupancy a room on the ground
  // floor or above it, with emergency exits enough, is not restricted by toxicity.
  const bool toxicityFree = room.aboveGroundWithExits && !room.underground &&
                            room.occupancy != static_cast<int>(TRoomOccupancy::kA);
  const auto unrestricted = [&r] {
    r.rule = TRoomRule::kNoRestriction;
    r.margin = 100;
    r.passes = true;
    return r;
  };
  if (!areaRule && toxicityFree) return unrestricted();
  if (!areaRule) {
    r.rule = TRoomRule::kPracticalLimit;
    r.allowedCharge = limits.practicalLimit * v;
  } else {
    const double lfl = limits.lowerFlammabilityLimit;
    const double toxic =
        toxicityFree ? std::numeric_limits<double>::infinity() : limits.toxicityLimit * v;
    const LTChargeBands bands = AreaRuleBands(lfl, limits.safetyClass);
    if (toxicityFree && m <= bands.m1) return unrestricted();
    double byArea = toxic;
    TRoomRule areaRuleKind = TRoomRule::kAnnexGg;
    if (m <= bands.m1) {
      // Up to m1 the area does not limit the charge.
    } else if (m <= bands.m2) {
      byArea = std::max(AnnexGgMaxCharge(lfl, room.releaseHeight, room.area), bands.m1);
      r.minArea = AnnexGgMinArea(lfl, room.releaseHeight, m);
    } else if (m <= bands.bound) {
      const double sf = room.underground ? kSafetyFactorUnderground : kSafetyFactor;
      areaRuleKind = TRoomRule::kSafetyFactor;
      byArea = TightSystemMaxCharge(lfl, room.releaseHeight, room.area, sf);
      r.minArea = TightSystemMinArea(lfl, room.releaseHeight, m, sf);
    } else {
      // No occupied room takes it: no floor is large enough, no measure helps.
      areaRuleKind = TRoomRule::kChargeBound;
      byArea = bands.bound;
    }
    r.rule = byArea < toxic ? areaRuleKind : TRoomRule::kToxicityLimit;
    if (areaRuleKind == TRoomRule::kChargeBound) r.rule = areaRuleKind;
    r.allowedCharge = std::min(byArea, toxic);
  }
  r.limit = r.allowedCharge / v;
  r.margin = r.allowedCharge > 0 ? 100 * (r.allowedCharge - m) / r.allowedCharge : -100;
  r.passes = m <= r.allowedCharge;
  if (r.passes) return r;

  LTRoomMeasures& s = r.measures;
  const double lfl = limits.lowerFlammabilityLimit;
  // Above the bound no measure lets an occupied room take the circuit.
  s.detectionAccepted =
      room.occupancy != static_cast<int>(TRoomOccupancy::kA) && r.rule != TRoomRule::kChargeBound;
  s.detectionLimit = kDetectionFactor * r.limit;
  if (lfl > 0) s.detectionLimit = std::min(s.detectionLimit, kDetectionLflShare * lfl);
  // A measure never lowers what the room may hold.
  s.detectionLimit = std::max(s.detectionLimit, r.limit);
  s.detectionPasses = s.detectionAccepted && r.concentration <= s.detectionLimit;

  // The adjacent room must bring both what the volume lacks (against the toxicity limit under
  // the area rule, else the governing one) and, under the area rule, what the floor lacks,
  // whichever of the two governs here: joined, the rooms must pass on both counts.
  s.openingAccepted = !room.underground;
  if (r.rule == TRoomRule::kChargeBound) s.openingAccepted = false;
  const double volumeLimit = areaRule ? limits.toxicityLimit : r.limit;
  if (volumeLimit > 0) s.adjacentVolume = RoundedUp(std::max(0.0, m / volumeLimit - v));
  s.areaRule = areaRule && r.minArea > 0;
  if (s.areaRule) {
    // Joined through the opening, a system of enhanced tightness counts the rooms' floors
    // with the lower safety factor.
    const double joinedArea =
        AreaRuleBands(lfl, limits.safetyClass).m2 < m
            ? TightSystemMinArea(lfl, room.releaseHeight, m, kSafetyFactorJoined)
            : r.minArea;
    s.adjacentArea = RoundedUp(std::max(0.0, joinedArea - room.area));
  }
  if (areaRule) {
    // Annex GG: the lower opening from the charge the room alone cannot hold, the upper one
    // at least half of it.
    const double opening =
        NaturalVentilationOpening(m, r.allowedCharge, room.area, lfl, limits.molarMass);
    s.openingArea = RoundedUp(opening);
    s.upperOpeningArea = RoundedUp(kUpperOpeningShare * opening);
  } else {
    s.openingArea = RoundedUp(kOpeningFactor * std::sqrt(m));
  }
  s.sectionCharge = r.allowedCharge;
  s.airflow = kAirflowFactor * std::cbrt(m * m);
  return r;
}
