// The rules of the room refrigerant check on numbers worked out by hand: the IEC 60335-2-40
// Annex GG charge and area, the EN 378-1 practical limit, the toxicity limit and the measures
// a failing room is given.

#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/IndoorUnits.h"
#include "design/model/QsRooms.h"
#include "design/safety/RoomSafetyRules.h"

namespace {

// R410A and R32 under EN 378-1:2016 + IEC 60335-2-40:2018, as the catalogue holds them.
const LTRefrigerantLimit kR410A{
    "EN 378-1:2016 + IEC 60335-2-40:2018", "A1", 0.44, 0.42, 0, false, 72.6};
const LTRefrigerantLimit kR32{
    "EN 378-1:2016 + IEC 60335-2-40:2018", "A2L", 0.061, 0.30, 0.307, true, 52.0};
// R32 under a standard without the area rule: the practical limit governs.
const LTRefrigerantLimit kR32NoArea{"EN 378-1:2016", "A2L", 0.061, 0.30, 0.307, false, 52.0};

// 2.5 × 0.307^1.25 = 0.571298...
constexpr double kR32Factor = 0.5712983608753525;

LTRoomRuleInput RuleRoom(double volume, double area, double h0, double charge, int occupancy = 0,
                         bool underground = false) {
  LTRoomRuleInput room;
  room.volume = volume;
  room.area = area;
  room.releaseHeight = h0;
  room.charge = charge;
  room.occupancy = occupancy;
  room.underground = underground;
  return room;
}

TEST(RoomSafetyRules, ReleaseHeightFollowsTheMounting) {
  EXPECT_EQ(ReleaseHeightOfMounting(Cls_IndFamily::kFloor), 0.6);
  EXPECT_EQ(ReleaseHeightOfMounting(Cls_IndFamily::kWall), 1.8);
  EXPECT_EQ(ReleaseHeightOfMounting(Cls_IndFamily::kCeiling), 2.2);
  EXPECT_EQ(ReleaseHeightOfMounting(Cls_IndFamily::kDucted), 2.2);
}

struct AnnexGgCase {
  double charge;
  double h0;
  double minArea;  // (charge / (0.5713 × h0))²
};

TEST(RoomSafetyRules, AnnexGgAreaAndChargeAreEachOthersInverse) {
  const AnnexGgCase cases[] = {
      {1.84, 0.6, 28.81},  // (1.84 / 0.34278)² = 5.3678²
      {1.84, 2.2, 2.14},   // (1.84 / 1.25686)² = 1.4640²
      {5.0, 1.8, 23.64},   // (5 / 1.02834)² = 4.8622²
      {10.0, 2.2, 63.30},  // (10 / 1.25686)² = 7.9564²
      {1.84, 0.3, 28.81},  // below 0.6 m the floor height counts
  };
  for (const AnnexGgCase& c : cases) {
    const double area = AnnexGgMinArea(0.307, c.h0, c.charge);
    EXPECT_NEAR(area, c.minArea, 0.005) << c.charge << " kg at " << c.h0 << " m";
    EXPECT_NEAR(AnnexGgMaxCharge(0.307, c.h0, area), c.charge, 1e-9);
  }
  EXPECT_NEAR(AnnexGgMaxCharge(0.307, 0.6, 100), kR32Factor * 0.6 * 10, 1e-12);
  // Without a flammability limit there is no area rule.
  EXPECT_EQ(AnnexGgMinArea(0, 2.2, 10), 0);
  EXPECT_EQ(AnnexGgMaxCharge(0, 2.2, 10), 0);
}

struct VerdictCase {
  const char* what;
  const LTRefrigerantLimit* limits;
  LTRoomRuleInput room;
  TRoomRule rule;
  double concentration;
  double limit;
  double minArea;
  bool passes;
};

// Rows of makers' published R32 tables. GG.2 for a floor unit (h0 0.6 m): 1.84 kg → 28.81 m²,
// 1.9 → 30.72, 2.30 → 45.02, 3.5 → 104.26. The safety-factor rule of a system of enhanced
// tightness, ceiling unit (h0 2.2 m), in whole square metres rounded up: 5 kg → 10 m², 15 m² on
// the lowest underground floor; and the bands of R32: m1 1.842, m2 7.982, bound 79.82 kg.
TEST(RoomSafetyRules, TheMakersTablesOfR32) {
  const struct {
    double charge;
    double minArea;
  } floorUnit[] = {{1.84, 28.81}, {1.9, 30.72}, {2.30, 45.02}, {3.5, 104.26}};
  for (const auto& row : floorUnit) {
    EXPECT_NEAR(AnnexGgMinArea(0.307, 0.6, row.charge), row.minArea, 0.005) << row.charge;
  }
  EXPECT_EQ(std::ceil(TightSystemMinArea(0.307, 2.2, 5, kSafetyFactor)), 10);
  EXPECT_EQ(std::ceil(TightSystemMinArea(0.307, 2.2, 5, kSafetyFactorUnderground)), 15);
  EXPECT_NEAR(TightSystemMinArea(0.307, 2.2, 14.755, kSafetyFactor), 29.13, 0.005);
  const LTChargeBands bands = AreaRuleBands(0.307, "A2L");
  EXPECT_NEAR(bands.m1, 1.842, 1e-9);
  EXPECT_NEAR(bands.m2, 7.982, 1e-9);
  EXPECT_NEAR(bands.bound, 79.82, 1e-9);
  EXPECT_NEAR(AreaRuleBands(0.038, "A3").m1, 0.152, 1e-9);
}

TEST(RoomSafetyRules, TheGoverningLimitAndTheVerdict) {
  const VerdictCase cases[] = {
      {"R410A 10 kg in 20 m³: 0.50 above 0.44", &kR410A, RuleRoom(20, 8, 2.2, 10),
       TRoomRule::kPracticalLimit, 0.5, 0.44, 0, false},
      {"R410A 8.8 kg in 20 m³: at the limit", &kR410A, RuleRoom(20, 8, 2.2, 8.8),
       TRoomRule::kPracticalLimit, 0.44, 0.44, 0, true},
      // GG.2, above m1 = 6 m³ × 0.307 = 1.842 kg: A = 20 m², h0 0.6: m_max = 0.34278 × 4.4721 =
      // 1.5330 kg, yet any room takes m1, so 1.842 kg (below 0.30 × 50 = 15 kg); 1.9 kg needs
      // (1.9 / 0.34278)² = 30.72 m².
      {"R32 1.9 kg, floor unit, 20 m²", &kR32, RuleRoom(50, 20, 0.6, 1.9), TRoomRule::kAnnexGg,
       0.038, 1.842 / 50, 30.72, false},
      {"R32 1.9 kg, floor unit, 31 m²", &kR32, RuleRoom(77.5, 31, 0.6, 1.9), TRoomRule::kAnnexGg,
       1.9 / 77.5, 1.90851 / 77.5, 30.72, true},
      // Up to m1 the area does not count; the toxicity limit does: 1.84 kg (just below 1.842)
      // in a 2 m² room of 10 m³.
      {"R32 1.84 kg just below m1", &kR32, RuleRoom(10, 2, 0.6, 1.84), TRoomRule::kToxicityLimit,
       0.184, 0.3, 0, true},
      {"R32 1.2 kg below m1", &kR32, RuleRoom(6, 2, 0.6, 1.2), TRoomRule::kToxicityLimit, 0.2, 0.3,
       0, true},
      // A tall room of small volume: 0.30 × 10 = 3 kg is below m_max = 1.25686 × 10 = 12.57 kg.
      {"R32 5 kg, toxicity governs", &kR32, RuleRoom(10, 100, 2.2, 5), TRoomRule::kToxicityLimit,
       0.5, 0.3, 15.83, false},
      // Above m2 = 7.982 kg, a system of enhanced tightness: 14.755 kg from a ceiling cassette
      // needs 14.755 / (0.75 × 0.307 × 2.2) = 29.13 m²; 30 m² × 2.7 m takes 0.50655 × 30 =
      // 15.197 kg (below 0.30 × 81 = 24.3 kg).
      {"R32 14.755 kg, ceiling, 30 m²", &kR32, RuleRoom(81, 30, 2.2, 14.755),
       TRoomRule::kSafetyFactor, 14.755 / 81, 15.1965 / 81, 29.13, true},
      // On the lowest underground floor SF 0.5: 14.755 / 0.3377 = 43.69 m², 10.131 kg in 30 m².
      {"R32 14.755 kg, ceiling, 30 m², lowest underground floor", &kR32,
       RuleRoom(81, 30, 2.2, 14.755, 0, true), TRoomRule::kSafetyFactor, 14.755 / 81, 10.131 / 81,
       43.69, false},
      // Above 260 m³ × 0.307 = 79.82 kg no occupied room takes the circuit, however large.
      {"R32 80 kg", &kR32, RuleRoom(3000, 1000, 2.2, 80), TRoomRule::kChargeBound, 80.0 / 3000,
       79.82 / 3000, 0, false},
      {"R32 without the area rule", &kR32NoArea, RuleRoom(100, 40, 2.2, 5),
       TRoomRule::kPracticalLimit, 0.05, 0.061, 0, true},
  };
  for (const VerdictCase& c : cases) {
    const LTRoomRuleResult r = ApplyRoomRules(c.room, *c.limits);
    EXPECT_EQ(r.rule, c.rule) << c.what;
    EXPECT_NEAR(r.concentration, c.concentration, 1e-4) << c.what;
    EXPECT_NEAR(r.limit, c.limit, 1e-4) << c.what;
    EXPECT_NEAR(r.minArea, c.minArea, 0.01) << c.what;
    EXPECT_EQ(r.passes, c.passes) << c.what;
    EXPECT_NEAR(r.allowedCharge, r.limit * c.room.volume, 1e-9) << c.what;
    EXPECT_NEAR(r.margin, 100 * (r.allowedCharge - c.room.charge) / r.allowedCharge, 1e-9)
        << c.what;
  }
}

// EN 378-1 Table C.1: in supervised (B) and authorised (C) occupancy, a room on the ground
// floor or above it with emergency exits enough is not restricted by toxicity; in general
// occupancy (A) and below ground it is. The floor-area rule of A2L refrigerants still holds.
TEST(RoomSafetyRules, TableC1LiftsTheToxicityLimitAboveGroundWithExits) {
  const auto withExits = [](LTRoomRuleInput room) {
    room.aboveGroundWithExits = true;
    return room;
  };
  struct LTCase {
    const char* what;
    const LTRefrigerantLimit* limits;
    LTRoomRuleInput room;
    TRoomRule rule;
    bool passes;
  };
  // R410A 22.2 kg in 36 m³: 0.617 above 0.44.
  const LTCase cases[] = {
      {"R410A, B, above ground with exits", &kR410A, withExits(RuleRoom(36, 12, 2.2, 22.2, 1)),
       TRoomRule::kNoRestriction, true},
      {"R410A, C, above ground with exits", &kR410A, withExits(RuleRoom(36, 12, 2.2, 22.2, 2)),
       TRoomRule::kNoRestriction, true},
      {"R410A, A, above ground with exits", &kR410A, withExits(RuleRoom(36, 12, 2.2, 22.2, 0)),
       TRoomRule::kPracticalLimit, false},
      {"R410A, C, without exits", &kR410A, RuleRoom(36, 12, 2.2, 22.2, 2),
       TRoomRule::kPracticalLimit, false},
      {"R410A, C, lowest underground floor", &kR410A,
       withExits(RuleRoom(36, 12, 2.2, 22.2, 2, true)), TRoomRule::kPracticalLimit, false},
      // R32 13 kg in 40 m³ (0.325 above 0.30) of 400 m²: with exits the toxicity limit goes and
      // the safety-factor rule holds: 0.50655 × 400 = 202.6 kg.
      {"R32, B, above ground with exits", &kR32, withExits(RuleRoom(40, 400, 2.2, 13, 1)),
       TRoomRule::kSafetyFactor, true},
      // 14.755 kg in 20 m²: the floor is too small whatever the exits (29.13 m² needed).
      {"R32, C, above ground with exits, small floor", &kR32,
       withExits(RuleRoom(54, 20, 2.2, 14.755, 2)), TRoomRule::kSafetyFactor, false},
      // Up to m1 nothing limits it.
      {"R32 1.5 kg, B, above ground with exits", &kR32, withExits(RuleRoom(2, 1, 0.6, 1.5, 1)),
       TRoomRule::kNoRestriction, true},
  };
  for (const LTCase& c : cases) {
    const LTRoomRuleResult r = ApplyRoomRules(c.room, *c.limits);
    EXPECT_EQ(r.rule, c.rule) << c.what;
    EXPECT_EQ(r.passes, c.passes) << c.what;
  }
}

// Above the bound of 260 m³ × LFL no measure helps: no alarm, no opening.
TEST(RoomSafetyRules, AboveTheBoundNoMeasureIsAccepted) {
  const LTRoomRuleResult r = ApplyRoomRules(RuleRoom(3000, 1000, 2.2, 80, 2), kR32);
  ASSERT_EQ(r.rule, TRoomRule::kChargeBound);
  EXPECT_FALSE(r.measures.detectionAccepted);
  EXPECT_FALSE(r.measures.detectionPasses);
  EXPECT_FALSE(r.measures.openingAccepted);
}

TEST(RoomSafetyRules, APassingRoomGetsNoMeasures) {
  const LTRoomRuleResult r = ApplyRoomRules(RuleRoom(100, 40, 2.2, 10), kR410A);
  EXPECT_TRUE(r.passes);
  EXPECT_EQ(r.measures.sectionCharge, 0);
  EXPECT_EQ(r.measures.airflow, 0);
}

struct MeasureCase {
  const char* what;
  const LTRefrigerantLimit* limits;
  LTRoomRuleInput room;
  bool detectionAccepted;
  double detectionLimit;
  bool detectionPasses;
  bool openingAccepted;
  double adjacentVolume;
  double adjacentArea;
  double openingArea;       // 0.14 × √m; under the area rule A_nv,min of Annex GG
  double upperOpeningArea;  // half of A_nv,min under the area rule, else not asked
  double sectionCharge;     // the allowed charge
  double airflow;           // 50.4 × m^(2/3)
};

TEST(RoomSafetyRules, TheMeasuresOfAFailingRoom) {
  const MeasureCase cases[] = {
      // 22.2 kg in 36 m³ (0.617): 22.2 / 0.44 = 50.45 m³ needed, 14.45 more (rounded up to the
      // hundredth shown: 14.46); √22.2 = 4.7117;
      // 22.2^(2/3) = 7.8990.
      {"server room, occupancy C", &kR410A, RuleRoom(36, 12, 2.2, 22.2, 2), true, 0.88, true, true,
       14.46, 0, 0.66, 0, 15.84, 398.11},
      {"the same in occupancy A", &kR410A, RuleRoom(36, 12, 2.2, 22.2, 0), false, 0.88, false, true,
       14.46, 0, 0.66, 0, 15.84, 398.11},
      // 10 kg in 20 m³: 10 / 0.44 = 22.73 m³; √10 = 3.1623; 10^(2/3) = 4.6416. Doubled 0.88
      // is above 0.5, so detection passes; on the lowest underground floor no opening counts.
      {"10 kg in 20 m³ underground, occupancy B", &kR410A, RuleRoom(20, 8, 2.2, 10, 1, true), true,
       0.88, true, false, 2.73, 0, 0.45, 0, 8.8, 233.94},
      // R32 1.9 kg, floor unit, 20 m² × 2.5 m: the room takes m1 = 1.842 kg (0.03684 kg/m³);
      // detection doubles it to 0.07368, below half the LFL (0.1535), and 0.038 passes. The
      // adjacent
      // room adds 10.73 m² (30.724 - 20, rounded up); by volume 1.9 / 0.30 = 6.33 m³ is less
      // than 50. Annex GG: A_nv,min = 0.058 / 31.928 × √(20 / (9.81 × 1.842)) × √(52 / 23)
      // = 0.00287 m², the upper opening half of it, both 0.01 m² rounded up;
      // 50.4 × 1.9^(2/3) = 77.32 m³/h.
      {"R32 floor unit in 20 m²", &kR32, RuleRoom(50, 20, 0.6, 1.9, 1), true, 0.07368, true, true,
       0, 10.73, 0.01, 0.01, 1.842, 77.32},
  };
  for (const MeasureCase& c : cases) {
    const LTRoomRuleResult r = ApplyRoomRules(c.room, *c.limits);
    ASSERT_FALSE(r.passes) << c.what;
    const LTRoomMeasures& m = r.measures;
    EXPECT_EQ(m.detectionAccepted, c.detectionAccepted) << c.what;
    EXPECT_NEAR(m.detectionLimit, c.detectionLimit, 1e-5) << c.what;
    EXPECT_EQ(m.detectionPasses, c.detectionPasses) << c.what;
    EXPECT_EQ(m.openingAccepted, c.openingAccepted) << c.what;
    EXPECT_NEAR(m.adjacentVolume, c.adjacentVolume, 1e-3) << c.what;
    EXPECT_NEAR(m.adjacentArea, c.adjacentArea, 1e-3) << c.what;
    EXPECT_NEAR(m.openingArea, c.openingArea, 1e-4) << c.what;
    EXPECT_NEAR(m.upperOpeningArea, c.upperOpeningArea, 1e-4) << c.what;
    EXPECT_NEAR(m.sectionCharge, c.sectionCharge, 1e-4) << c.what;
    EXPECT_NEAR(m.airflow, c.airflow, 0.01) << c.what;
  }
}

// Capped at half the LFL, the doubled limit of R32 (0.1535) would fall below the toxicity limit
// that failed (0.30): a measure never lowers what the room may hold.
TEST(RoomSafetyRules, DetectionNeverLowersTheLimit) {
  // 13 kg of R32 in 40 m³ (0.325) above the toxicity limit (0.30).
  const LTRoomRuleResult r = ApplyRoomRules(RuleRoom(40, 400, 2.2, 13, 2), kR32);
  ASSERT_EQ(r.rule, TRoomRule::kToxicityLimit);
  EXPECT_NEAR(r.measures.detectionLimit, 0.30, 1e-12);
  EXPECT_FALSE(r.measures.detectionPasses);
}

// Annex GG natural ventilation, A_nv,min = (m − m_max) / (LFL × 104) × √(A / (g × m_max)) ×
// √(M / (M − 29)), against a maker's published R32 table for a wall unit (h0 1.8 m) in a room of
// 0.64 m², where m_max = 0.5713 × 1.8 × √0.64 = 0.8227 kg. The printed rows lie 4-5 % below the
// formula with these values (the maker's rounding of LFL, M and the room is not printed): the
// program asks the larger opening.
TEST(RoomSafetyRules, NaturalVentilationOpeningOfAnnexGg) {
  const double mMax = AnnexGgMaxCharge(0.307, 1.8, 0.64);
  ASSERT_NEAR(mMax, 0.82267, 1e-5);
  const struct {
    double charge;
    double printed;  // cm²
    double formula;  // cm², worked by hand
  } rows[] = {{1.224, 51.2, 53.22}, {3.0, 275.9, 288.76}, {5.0, 528.9, 554.00}};
  for (const auto& row : rows) {
    const double opening = 1e4 * NaturalVentilationOpening(row.charge, mMax, 0.64, 0.307, 52.0);
    EXPECT_NEAR(opening, row.formula, 0.01) << row.charge;
    EXPECT_GE(opening, row.printed) << row.charge;
    EXPECT_LE(opening, 1.05 * row.printed) << row.charge;
  }
  // No opening for a charge the room holds; outside the formula (a gas not heavier than air,
  // or a room that may hold nothing) the larger EN 378-3 free area 0.14 × √m.
  EXPECT_EQ(NaturalVentilationOpening(0.8, mMax, 0.64, 0.307, 52.0), 0);
  EXPECT_NEAR(NaturalVentilationOpening(4, 1, 10, 0.307, 17.0), 0.28, 1e-12);
  EXPECT_NEAR(NaturalVentilationOpening(4, 0, 10, 0.307, 52.0), 0.28, 1e-12);
}

// Each failing room joined with the adjacent room the natural-ventilation measure asks for (its
// volume and, under the area rule, its floor area) passes when checked again.
TEST(RoomSafetyRules, TheJoinedRoomOfTheOpeningPasses) {
  struct LTCase {
    const char* what;
    const LTRefrigerantLimit* limits;
    LTRoomRuleInput room;
    double adjacentArea;  // m², asked for under the area rule
  };
  const LTCase cases[] = {
      {"R410A server room", &kR410A, RuleRoom(36, 12, 2.2, 22.2, 2), 0},
      {"R32 floor unit in 20 m²", &kR32, RuleRoom(50, 20, 0.6, 1.9, 1), 10.73},
      // Above m2 the joined floor counts with SF 0.5: 14.755 / (0.5 × 0.307 × 2.2) = 43.69 m²,
      // so a 20 m² room needs 23.70 m² more.
      {"R32 14.755 kg, ceiling, 20 m²", &kR32, RuleRoom(54, 20, 2.2, 14.755, 1), 23.70},
      // 2 kg of R32 from a ceiling unit in 1.2 m² × 2.5 m: toxicity governs (0.30 × 3 = 0.9 kg
      // against 1.2569 × √1.2 = 1.377 kg by area), yet the floor is also below the 2.532 m²
      // (2 / 1.25686)² the charge needs: the neighbour must bring 1.332 m² (1.34) as well.
      {"R32 toxicity governing in a small room", &kR32, RuleRoom(3, 1.2, 2.2, 2, 1), 1.34},
      {"R32 above the toxicity limit in a large room", &kR32, RuleRoom(40, 400, 2.2, 13, 2), 0},
      {"R32 without the area rule", &kR32NoArea, RuleRoom(30, 12, 2.2, 5, 0), 0},
  };
  for (const LTCase& c : cases) {
    const LTRoomRuleResult r = ApplyRoomRules(c.room, *c.limits);
    ASSERT_FALSE(r.passes) << c.what;
    EXPECT_NEAR(r.measures.adjacentArea, c.adjacentArea, 1e-3) << c.what;
    LTRoomRuleInput joined = c.room;
    joined.volume += r.measures.adjacentVolume;
    joined.area += r.measures.adjacentArea;
    EXPECT_TRUE(ApplyRoomRules(joined, *c.limits).passes) << c.what;
  }
}

}  // namespace
