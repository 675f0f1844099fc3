#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "design/model/QsProject.h"
#include "diagrams/DiagramBoxes.h"

class CTVirtualCanvas;
class Cls_OutdoorUnit;
class Cls_QsDevicePlacement;
class Cls_QsOutPlacement;
class Cls_QsPipingNode;

// The piping diagram of one system: the refrigerant tree drawn left to right, laid out in
// drawing units in a horizontal or a vertical arrangement, drawn on a drawing surface and hit
// tested. The screen, the report and the drawing export share it.

// The note that explains the " *" of a diameter label: the pipe meets its device's connection
// with a reducer (CP1251). The report prints it above the diagrams, the piping tab's
// explanation ends with it.
const std::string& PipingReducerNote();

// What a drawing shows: on screen (pictures 1 unit inside the box; 3 when printing), the
// arrangement, the labels (joint names and diameters; pictures and model names need scale 1
// too), and the entered lengths with the pipes still without one in red. fullDetail draws
// pictures, model names and lengths at any scale, for a surface whose font is scaled with the
// drawing (the texts then keep their places between the boxes and pipes).
struct LTPipingDrawFlags {
  bool onScreen = true;
  bool vertical = true;
  bool labels = true;
  bool manualLengths = false;
  bool fullDetail = false;
};

class CTPipingDiagram {
 public:
  CTPipingDiagram(Cls_QsOutPlacement& system, const LTOutdoorBoxScale& range);

  Cls_QsOutPlacement& System() const { return system_; }
  // The column width of the last layout.
  int ColumnWidth() const { return columnWidth_; }

  // Builds the tree, sizes its pipes, places every node and its pipe to the parent, and returns
  // the size of the diagram; nothing (size 0) when the system has no piping.
  LTDiagramSize Layout(bool vertical);
  // Lays out for flags.vertical and draws with the canvas's font; the pipes are rebuilt with it.
  // Texts are measured in the canvas's font, so that none covers another or a picture: the
  // boxes' texts and pictures go where LayoutDiagramBox puts them, joint names right of their
  // symbols, and each pipe's label (its diameters, the entered length above them) ends left of
  // its node above the pipe, else below it, else further along the pipe's last run, moving an
  // earlier label aside where that makes room.
  void Draw(CTVirtualCanvas& canvas, const LTPipingDrawFlags& flags);
  // The node at a point (drawing units) of the last layout: first a node's own symbol or box,
  // then a pipe, each in node order; null when none.
  Cls_QsPipingNode* HitTest(double x, double y) const;

 private:
  void PlaceVertical(Cls_QsPipingNode& node, int& row);
  void PlaceHorizontal(Cls_QsPipingNode& node);
  void BuildPipes(bool vertical);
  void PlaceTexts(CTVirtualCanvas& canvas, const LTPipingDrawFlags& flags, bool scaleOne);
  void PlacePipeLabel(CTVirtualCanvas& canvas, Cls_QsPipingNode& node,
                      const LTPipingDrawFlags& flags, bool scaleOne);
  void DrawNode(CTVirtualCanvas& canvas, Cls_QsPipingNode& node, const LTPipingDrawFlags& flags,
                bool scaleOne);
  void DrawBox(CTVirtualCanvas& canvas, Cls_QsPipingNode& node, const LTPipingDrawFlags& flags,
               bool scaleOne);
  void DrawModules(CTVirtualCanvas& canvas, Cls_QsPipingNode& root, bool scaleOne);
  void DrawPipe(CTVirtualCanvas& canvas, Cls_QsPipingNode& node, const LTPipingDrawFlags& flags,
                bool scaleOne);

  Cls_QsOutPlacement& system_;
  LTOutdoorBoxScale range_;
  int columnWidth_ = 246;
  bool vertical_ = true;
  Cls_QsPipingNode* root_ = nullptr;
  std::vector<Cls_QsPipingNode*> nodes_;
  // What the drawing in progress has covered: the boxes' texts and pictures, the symbols, the
  // joint names and the labels placed so far.
  CTDiagramTextSpace space_;
  // The pipe labels of the drawing in progress, by node.
  struct LTPipeLabel {
    std::string sizes;
    std::string length;
    int width = 0;
    int label = -1;
  };
  std::map<const Cls_QsPipingNode*, LTPipeLabel> pipeLabels_;
};

// The diameter label of a node's pipe: liquid x gas (x discharge), written only when every
// diameter needed is known, and " *" behind it whenever the pipe needs a reducer (also when the
// diameters are not written).
std::string PipingDiameterLabel(const Cls_QsPipingNode& node);

// The points of the pipe from a laid-out node to its parent (empty for the root).
std::vector<std::pair<int, int>> PipingPipePoints(const Cls_QsPipingNode& node, bool vertical);
