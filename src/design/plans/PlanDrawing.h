#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A floor plan as the program draws it behind the installation: every curve of the drawing
// flattened to paths of straight segments, and the texts, in the drawing's own units, with the
// drawing's layers. The scale turns drawing units into metres.

struct LTPlanPoint {
  double x = 0;
  double y = 0;
};

struct LTPlanPath {
  int layer = 0;  // index into LTPlanDrawing::layers
  bool closed = false;
  std::vector<LTPlanPoint> points;
};

struct LTPlanText {
  int layer = 0;
  LTPlanPoint at;
  double height = 0;  // drawing units
  double angle = 0;   // degrees, counter-clockwise
  std::string text;   // UTF-8 as the drawing gives it
};

struct LTPlanLayer {
  std::string name;
  bool visible = true;  // off or frozen in the drawing: hidden
};

struct LTPlanBounds {
  LTPlanPoint min;
  LTPlanPoint max;
  bool empty = true;
};

struct LTPlanDrawing {
  std::vector<LTPlanLayer> layers;
  std::vector<LTPlanPath> paths;
  std::vector<LTPlanText> texts;
  int insUnits = 0;          // the drawing's $INSUNITS code; 0: not given
  double metresPerUnit = 0;  // the scale; 0: not known (asked, or set by two points)

  // The layer of that name, added when new.
  int LayerIndex(const std::string& name);
  LTPlanBounds Bounds() const;
  std::size_t SegmentCount() const;
};

// The metres of one drawing unit for a $INSUNITS code; 0 for "unitless" and codes without a
// length (the scale must then be asked).
double MetresPerInsUnit(int code);

// The scale (metres per drawing unit) that makes two picked points the distance apart the user
// typed; 0 when the points coincide or the distance is not a positive length.
double ScaleFromTwoPoints(LTPlanPoint a, LTPlanPoint b, double metres);
