// Pipe lengths measured on floor plans, worked by hand: a 20 x 10 m floor drawn in millimetres,
// a second floor 3.5 m above it.

#include <gtest/gtest.h>

#include <vector>

#include "design/plans/PlanLengths.h"

namespace {

constexpr double kMillimetres = 0.001;

TEST(PlanLengths, RunsAndRisersAddUp) {
  const struct {
    const char* what;
    LTRoute route;
    double horizontal;
    double vertical;
  } cases[] = {
      // A straight run along the 20 m wall, at the ceiling of the ground floor (2.7 m).
      {"straight", {2.7, {{{{0, 0}, {20000, 0}}, kMillimetres, 2.7}}, 2.7}, 20, 0},
      // Along the wall and across the floor: 12 + 8.
      {"L-shaped", {2.7, {{{{0, 0}, {12000, 0}, {12000, 8000}}, kMillimetres, 2.7}}, 2.7}, 20, 0},
      // From the outdoor unit on the ground (0.3 m) up to the ceiling run of the first floor
      // (2.7 m), 5 m there, through a riser to the second floor's ceiling (3.5 + 2.7 m), 4 m
      // there and down to a wall unit at 3.5 + 2.0 m: 2.4 + 3.5 + 0.7 vertical.
      {"two floors with a riser",
       {0.3,
        {{{{0, 0}, {5000, 0}}, kMillimetres, 2.7}, {{{5000, 0}, {5000, 4000}}, kMillimetres, 6.2}},
        5.5},
       9,
       6.6},
  };
  for (const auto& c : cases) {
    const LTRouteLength length = MeasureRoute(c.route);
    EXPECT_TRUE(length.known) << c.what;
    EXPECT_NEAR(length.horizontal, c.horizontal, 1e-9) << c.what;
    EXPECT_NEAR(length.vertical, c.vertical, 1e-9) << c.what;
    EXPECT_NEAR(length.Total(), c.horizontal + c.vertical, 1e-9) << c.what;
  }
  // A plan without a scale gives no length.
  EXPECT_FALSE(MeasureRoute({0, {{{{0, 0}, {1, 0}}, 0, 0}}, 0}).known);
}

// A joint between two units: moved along the main pipe, it shortens the main pipe by as much as
// it lengthens both branches.
TEST(PlanLengths, MovingAJointMovesLengthBetweenThePipes) {
  const LTPlanPoint outdoor{0, 0}, unitA{10000, 3000}, unitB{10000, -3000};
  for (const double jointX : {4000.0, 7000.0}) {
    const LTPlanPoint joint{jointX, 0};
    const double main = PolylineLength(ProposeOrthogonalRoute(outdoor, joint)) * kMillimetres;
    const double a = PolylineLength(ProposeOrthogonalRoute(joint, unitA)) * kMillimetres;
    const double b = PolylineLength(ProposeOrthogonalRoute(joint, unitB)) * kMillimetres;
    EXPECT_NEAR(main, jointX / 1000, 1e-9);
    EXPECT_NEAR(a, (10000 - jointX) / 1000 + 3, 1e-9);
    EXPECT_NEAR(b, a, 1e-9);
  }
  // The proposed route runs along the axes: one bend, or none when the points line up.
  EXPECT_EQ(ProposeOrthogonalRoute({0, 0}, {3, 4}).size(), 3u);
  EXPECT_EQ(ProposeOrthogonalRoute({0, 0}, {0, 4}).size(), 2u);
}

}  // namespace
