#pragma once

#include <cstddef>
#include <string>

#include "design/plans/PlanDrawing.h"

// Reads a floor plan from the bytes of a DXF file (ASCII) into an LTPlanDrawing: LINE,
// LWPOLYLINE and POLYLINE (with their arcs), ARC, CIRCLE, ELLIPSE, SPLINE (evaluated along its
// knots), TEXT and MTEXT, and INSERT of blocks with their position, scale, rotation and arrays,
// blocks within blocks included. The scale comes from $INSUNITS where the drawing gives a
// length unit. A file that is too large, not a DXF drawing, cut short, or that would unfold
// into more segments than the limit is refused with what is wrong; nothing the file merely
// claims (counts, nesting) is allocated or followed beyond the limits.

struct LTPlanLimits {
  std::size_t maxBytes = 64u << 20;     // the file
  std::size_t maxSegments = 2'000'000;  // points of the drawing, read and unfolded
  int maxInsertDepth = 8;               // blocks within blocks
};

enum class TPlanReadError {
  kNone,
  kTooLarge,      // detail: the size and the limit
  kNotDxf,        // not an ASCII DXF drawing (a binary DXF, another kind of file)
  kCutShort,      // no end of file marker: the file was cut or damaged
  kTooComplex,    // more segments than the limit once blocks are unfolded
  kNothingDrawn,  // a DXF drawing without anything the plan can show
};

struct LTPlanReadResult {
  TPlanReadError error = TPlanReadError::kNone;
  std::string detail;  // for the message: numbers, in plain ASCII
  LTPlanDrawing drawing;
  bool Ok() const { return error == TPlanReadError::kNone; }
};

LTPlanReadResult ReadDxfPlan(const std::string& bytes, const LTPlanLimits& limits = {});
