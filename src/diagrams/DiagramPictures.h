#pragma once

#include <string>
#include <vector>

#include "diagrams/DiagramBoxes.h"

class CTCanvasBackend;
class CTDesignContext;
class Cls_QsOutPlacement;

// The diagrams as pictures: laid out at scale 1 and drawn with labels into a picture a little
// larger than the diagram, as the report and the drawing export show them.

enum class TDiagramKind { kPiping, kWiring, kCentral };

struct LTDiagramRequest {
  TDiagramKind kind = TDiagramKind::kPiping;
  // The system of a piping or wiring diagram; unused for the central-control diagram.
  Cls_QsOutPlacement* system = nullptr;
  // The piping diagram's arrangement.
  bool vertical = true;
};

// The diagram's size at scale 1 (drawing units).
LTDiagramSize LayoutDiagramPicture(const CTDesignContext& design, const LTDiagramContext& context,
                                   const LTDiagramRequest& request);
// The picture's size for a diagram of that size: 10 units more each way.
LTDiagramSize PictureSize(const LTDiagramSize& diagram);
// Draws the laid-out diagram into a picture of PictureSize: two invisible strokes in its corners
// fix the picture's extent, the font is the piping paint box's at full size, labels are drawn,
// and a piping diagram shows its lengths when they are entered by hand.
void DrawDiagramPicture(const CTDesignContext& design, const LTDiagramContext& context,
                        const LTDiagramRequest& request, const LTDiagramSize& diagram,
                        CTCanvasBackend& backend);

// Whether the central-control diagram can be drawn: a management system or a basic central
// controller with an object is chosen, and with a controller its assignment succeeds (it is
// computed anew).
bool CentralDiagramAvailable(const CTDesignContext& design);

// The systems the report and the export work on: the complete top-level systems (no placement
// of their subtree with an error) in project order.
std::vector<Cls_QsOutPlacement*> CompleteSystems(const CTDesignContext& design);

// What ExportDiagrams writes.
struct LTDiagramExportOptions {
  bool piping = true;
  bool wiring = true;
  bool vertical = true;
  // With all systems the wiring diagrams are preceded by the central-control diagram.
  bool allSystems = true;
  // The systems to export when not all: only the complete ones among them are written.
  std::vector<Cls_QsOutPlacement*> systems;
};

// Writes the diagrams of the report systems as DXF files into a folder: "Трубопровод <id>_<name>
// .dxf" per system, "Централизованные Контроллеры.dxf" and "Электропроводка  <id>_<name>.dxf"
// (the tab captions in the program language: "Piping <id>_<name>.dxf" in English; the system's
// record id and name; characters a file name cannot hold are replaced by "_"). A device fill that
// is near white is written as white. A file that cannot be written ends the export with message -3
// (the files before it remain). Returns the files written (UTF-8 paths), empty on failure before
// any.
std::vector<std::string> ExportDiagrams(const CTDesignContext& design, const std::string& folder,
                                        const LTDiagramExportOptions& options, bool& failed);

// The file name (without folder and extension) of a system's diagram: the caption, a blank,
// the record id, "_" and the name, as UTF-8 with "/" and control characters replaced by "_".
std::string DiagramFileName(const std::string& caption, const Cls_QsOutPlacement* system);
