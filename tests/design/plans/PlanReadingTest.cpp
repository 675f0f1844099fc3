// Floor plans read from DXF files made in the tests: every kind of entity the plan shows, the
// units, blocks inserted with their transforms, and the files that are refused.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "DxfText.h"
#include "design/plans/DxfPlanReader.h"
#include "design/plans/PlanLengths.h"

namespace {

using plantest::DxfFile;
using plantest::Group;
using plantest::Line;

constexpr double kPi = std::numbers::pi;

LTPlanReadResult ReadEntities(const std::string& entities, const std::string& blocks = "") {
  return ReadDxfPlan(DxfFile(plantest::Units(6), "", blocks, entities));
}

double PathsLength(const LTPlanDrawing& drawing) {
  double length = 0;
  for (const LTPlanPath& path : drawing.paths) {
    length += PolylineLength(path.points);
    if (path.closed && path.points.size() > 2) {
      length += std::hypot(path.points.front().x - path.points.back().x,
                           path.points.front().y - path.points.back().y);
    }
  }
  return length;
}

// Each entity kind with the length its paths must have, worked by hand; curves are flattened to
// segments of at most 5 degrees, so a circle's chords fall 0.03 % short of its perimeter.
TEST(PlanReading, EveryEntityKindBecomesPathsOfItsLength) {
  const struct {
    const char* what;
    std::string entities;
    double length;
    bool closed;
  } cases[] = {
      {"LINE", Line(0, 0, 20, 0), 20, false},
      {"LWPOLYLINE closed 20 x 10",
       Group(0, "LWPOLYLINE") + Group(8, "0") + Group(90, "4") + Group(70, "1") + Group(10, "0") +
           Group(20, "0") + Group(10, "20") + Group(20, "0") + Group(10, "20") + Group(20, "10") +
           Group(10, "0") + Group(20, "10"),
       60, true},
      // A bulge of 1 is a half circle over the chord: from (0,0) to (2,0), π long.
      {"LWPOLYLINE with a bulge",
       Group(0, "LWPOLYLINE") + Group(8, "0") + Group(90, "2") + Group(70, "0") + Group(10, "0") +
           Group(20, "0") + Group(42, "1") + Group(10, "2") + Group(20, "0"),
       kPi, false},
      {"POLYLINE with vertices",
       Group(0, "POLYLINE") + Group(8, "0") + Group(66, "1") + Group(70, "0") + Group(0, "VERTEX") +
           Group(8, "0") + Group(10, "0") + Group(20, "0") + Group(0, "VERTEX") + Group(8, "0") +
           Group(10, "3") + Group(20, "4") + Group(0, "SEQEND") + Group(8, "0"),
       5, false},
      {"ARC of 90 degrees",
       Group(0, "ARC") + Group(8, "0") + Group(10, "0") + Group(20, "0") + Group(40, "1") +
           Group(50, "0") + Group(51, "90"),
       kPi / 2, false},
      {"CIRCLE",
       Group(0, "CIRCLE") + Group(8, "0") + Group(10, "5") + Group(20, "5") + Group(40, "1"),
       2 * kPi, true},
      // Semi-axes 2 and 1: perimeter 9.68845 (Ramanujan).
      {"ELLIPSE",
       Group(0, "ELLIPSE") + Group(8, "0") + Group(10, "0") + Group(20, "0") + Group(11, "2") +
           Group(21, "0") + Group(40, "0.5") + Group(41, "0") + Group(42, "6.283185307179586"),
       9.68845, false},
      // A quadratic spline over (0,0), (1,1), (2,0): the parabola y = x - x²/2, 2.2956 long.
      {"SPLINE",
       Group(0, "SPLINE") + Group(8, "0") + Group(70, "8") + Group(71, "2") + Group(72, "6") +
           Group(73, "3") + Group(40, "0") + Group(40, "0") + Group(40, "0") + Group(40, "1") +
           Group(40, "1") + Group(40, "1") + Group(10, "0") + Group(20, "0") + Group(10, "1") +
           Group(20, "1") + Group(10, "2") + Group(20, "0"),
       2.2956, false},
  };
  for (const auto& c : cases) {
    const LTPlanReadResult r = ReadEntities(c.entities);
    ASSERT_TRUE(r.Ok()) << c.what << " " << r.detail;
    ASSERT_EQ(r.drawing.paths.size(), 1u) << c.what;
    EXPECT_EQ(r.drawing.paths[0].closed, c.closed) << c.what;
    EXPECT_NEAR(PathsLength(r.drawing), c.length, 0.001 * c.length) << c.what;
  }
}

TEST(PlanReading, TextsKeepTheirWordsWithoutFormatting) {
  const LTPlanReadResult r = ReadEntities(
      Group(0, "TEXT") + Group(8, "0") + Group(10, "5") + Group(20, "6") + Group(40, "0.3") +
      Group(1, "Кабинет 201") + Group(0, "MTEXT") + Group(8, "0") + Group(10, "1") +
      Group(20, "1") + Group(40, "0.25") + Group(1, "\\A1;{\\H0.3;Зал}\\PВход"));
  ASSERT_TRUE(r.Ok());
  ASSERT_EQ(r.drawing.texts.size(), 2u);
  EXPECT_EQ(r.drawing.texts[0].text, "Кабинет 201");
  EXPECT_EQ(r.drawing.texts[0].at.x, 5);
  EXPECT_DOUBLE_EQ(r.drawing.texts[0].height, 0.3);
  EXPECT_EQ(r.drawing.texts[1].text, "Зал Вход");
}

TEST(PlanReading, TheScaleComesFromTheDrawingsUnits) {
  const struct {
    int code;
    double metres;
  } cases[] = {{0, 0}, {1, 0.0254}, {2, 0.3048}, {4, 0.001}, {5, 0.01}, {6, 1}, {14, 0.1}, {20, 0}};
  for (const auto& c : cases) {
    const LTPlanReadResult r =
        ReadDxfPlan(DxfFile(plantest::Units(c.code), "", "", Line(0, 0, 1, 0)));
    ASSERT_TRUE(r.Ok()) << c.code;
    EXPECT_EQ(r.drawing.insUnits, c.code);
    EXPECT_DOUBLE_EQ(r.drawing.metresPerUnit, c.metres) << c.code;
  }
  // Without the variable the scale is not known: picked by two points.
  EXPECT_EQ(ReadDxfPlan(DxfFile("", "", "", Line(0, 0, 1, 0))).drawing.metresPerUnit, 0);
  EXPECT_DOUBLE_EQ(ScaleFromTwoPoints({0, 0}, {300, 400}, 5), 0.01);
  EXPECT_EQ(ScaleFromTwoPoints({1, 1}, {1, 1}, 5), 0);
  EXPECT_EQ(ScaleFromTwoPoints({0, 0}, {1, 0}, -2), 0);
}

// A block whose base point is (1, 0) holds the line (1,0)-(2,0). Inserted at (10, 10), scaled
// twice and turned by 90 degrees, the line runs from (10, 10) to (10, 12); in a block that is
// itself inserted at (100, 0) and repeated in three columns 5 apart, it appears three times.
TEST(PlanReading, InsertsPlaceTheirBlocksScaledAndTurned) {
  const std::string blockB = Group(0, "BLOCK") + Group(8, "0") + Group(2, "B") + Group(70, "0") +
                             Group(10, "1") + Group(20, "0") + Group(3, "B") + Line(1, 0, 2, 0) +
                             Group(0, "ENDBLK") + Group(8, "0");
  const std::string blockC = Group(0, "BLOCK") + Group(8, "0") + Group(2, "C") + Group(70, "0") +
                             Group(10, "0") + Group(20, "0") + Group(3, "C") + Group(0, "INSERT") +
                             Group(8, "0") + Group(2, "B") + Group(10, "0") + Group(20, "0") +
                             Group(0, "ENDBLK") + Group(8, "0");
  const std::string entities =
      Group(0, "INSERT") + Group(8, "0") + Group(2, "B") + Group(10, "10") + Group(20, "10") +
      Group(41, "2") + Group(42, "2") + Group(50, "90") + Group(0, "INSERT") + Group(8, "0") +
      Group(2, "C") + Group(10, "100") + Group(20, "0") + Group(70, "3") + Group(44, "5");
  const LTPlanReadResult r = ReadEntities(entities, blockB + blockC);
  ASSERT_TRUE(r.Ok()) << r.detail;
  ASSERT_EQ(r.drawing.paths.size(), 4u);
  const auto& turned = r.drawing.paths[0].points;
  EXPECT_NEAR(turned[0].x, 10, 1e-9);
  EXPECT_NEAR(turned[0].y, 10, 1e-9);
  EXPECT_NEAR(turned[1].x, 10, 1e-9);
  EXPECT_NEAR(turned[1].y, 12, 1e-9);
  for (int i = 0; i < 3; ++i) {
    const auto& copy = r.drawing.paths[1 + i].points;
    EXPECT_NEAR(copy[0].x, 100 + 5 * i, 1e-9) << i;
    EXPECT_NEAR(copy[1].x, 101 + 5 * i, 1e-9) << i;
    EXPECT_NEAR(copy[1].y, 0, 1e-9) << i;
  }
}

// Numbers a damaged file may hold: a block scaled beyond what a double holds leaves nothing
// drawn, and a text at "nan" has a place that is a number or is left out.
TEST(PlanReading, OverflowingInsertsAndTextsWithoutAPlaceAreLeftOut) {
  const std::string block = Group(0, "BLOCK") + Group(8, "0") + Group(2, "B") + Group(70, "0") +
                            Group(10, "0") + Group(20, "0") + Group(3, "B") + Line(0, 0, 1, 0) +
                            Group(0, "TEXT") + Group(8, "0") + Group(10, "1") + Group(20, "1") +
                            Group(40, "1") + Group(1, "x") + Group(0, "ENDBLK") + Group(8, "0");
  const LTPlanReadResult r = ReadEntities(
      Line(0, 0, 1, 0) + Group(0, "INSERT") + Group(8, "0") + Group(2, "B") + Group(10, "1e308") +
          Group(20, "0") + Group(41, "1e308") + Group(42, "1e308") + Group(0, "TEXT") +
          Group(8, "0") + Group(10, "nan") + Group(20, "0") + Group(40, "1") + Group(1, "y"),
      block);
  ASSERT_TRUE(r.Ok());
  ASSERT_EQ(r.drawing.paths.size(), 1u);  // the plain line only
  for (const LTPlanText& text : r.drawing.texts) {
    EXPECT_NE(text.text, "x");  // the block's text went with the block
    EXPECT_TRUE(std::isfinite(text.at.x) && std::isfinite(text.at.y)) << text.text;
  }
  EXPECT_TRUE(std::isfinite(r.drawing.Bounds().max.x));
}

TEST(PlanReading, LayersOffOrFrozenAreHidden) {
  const std::string tables = Group(0, "TABLE") + Group(2, "LAYER") + Group(70, "2") +
                             Group(0, "LAYER") + Group(2, "Walls") + Group(70, "0") +
                             Group(62, "7") + Group(6, "CONTINUOUS") + Group(0, "LAYER") +
                             Group(2, "Furniture") + Group(70, "1") + Group(62, "3") +
                             Group(6, "CONTINUOUS") + Group(0, "ENDTAB");
  const LTPlanReadResult r = ReadDxfPlan(DxfFile(
      plantest::Units(4), tables, "", Line(0, 0, 1, 0, "Walls") + Line(0, 1, 1, 1, "Furniture")));
  ASSERT_TRUE(r.Ok());
  ASSERT_EQ(r.drawing.paths.size(), 2u);
  const LTPlanLayer& walls = r.drawing.layers[r.drawing.paths[0].layer];
  const LTPlanLayer& furniture = r.drawing.layers[r.drawing.paths[1].layer];
  EXPECT_EQ(walls.name, "Walls");
  EXPECT_TRUE(walls.visible);
  EXPECT_EQ(furniture.name, "Furniture");
  EXPECT_FALSE(furniture.visible);
}

// Refused files: each with its reason, and nothing of a drawing kept.
TEST(PlanReading, DamagedTooLargeAndTooComplexFilesAreRefused) {
  const std::string good = DxfFile(plantest::Units(6), "", "", Line(0, 0, 1, 0));
  LTPlanLimits small;
  small.maxBytes = 100;
  // Ten inserts of a block of ten inserts of ... four levels deep: 10 000 lines unfolded from a
  // file of a few kilobytes.
  std::string blocks;
  std::string inner = "L0";
  blocks += Group(0, "BLOCK") + Group(8, "0") + Group(2, "L0") + Group(70, "0") + Group(10, "0") +
            Group(20, "0") + Group(3, "L0") + Line(0, 0, 1, 0) + Group(0, "ENDBLK") + Group(8, "0");
  for (int level = 1; level <= 4; ++level) {
    const std::string name = "L" + std::to_string(level);
    blocks += Group(0, "BLOCK") + Group(8, "0") + Group(2, name) + Group(70, "0") + Group(10, "0") +
              Group(20, "0") + Group(3, name);
    for (int i = 0; i < 10; ++i) {
      blocks += Group(0, "INSERT") + Group(8, "0") + Group(2, inner) +
                Group(10, std::to_string(i)) + Group(20, "0");
    }
    blocks += Group(0, "ENDBLK") + Group(8, "0");
    inner = name;
  }
  const std::string bomb = DxfFile(
      plantest::Units(6), "", blocks,
      Group(0, "INSERT") + Group(8, "0") + Group(2, "L4") + Group(10, "0") + Group(20, "0"));
  LTPlanLimits few;
  few.maxSegments = 5000;
  const struct {
    const char* what;
    std::string bytes;
    LTPlanLimits limits;
    TPlanReadError error;
  } cases[] = {
      {"too large", good, small, TPlanReadError::kTooLarge},
      {"a text file", "hello\nworld\n", {}, TPlanReadError::kNotDxf},
      {"a binary DXF",
       std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "....",
       {},
       TPlanReadError::kNotDxf},
      {"cut short", good.substr(0, good.size() / 2), {}, TPlanReadError::kCutShort},
      {"nothing drawn", DxfFile(plantest::Units(6), "", "", ""), {}, TPlanReadError::kNothingDrawn},
      {"unfolds beyond the limit", bomb, few, TPlanReadError::kTooComplex},
      {"empty", "", {}, TPlanReadError::kNotDxf},
  };
  for (const auto& c : cases) {
    const LTPlanReadResult r = ReadDxfPlan(c.bytes, c.limits);
    EXPECT_EQ(r.error, c.error) << c.what;
    EXPECT_TRUE(r.drawing.paths.empty()) << c.what;
  }
  // Within the limit the same file unfolds whole.
  const LTPlanReadResult whole = ReadDxfPlan(bomb);
  ASSERT_TRUE(whole.Ok());
  EXPECT_EQ(whole.drawing.paths.size(), 10000u);
}

}  // namespace
