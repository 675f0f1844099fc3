#pragma once

#include <string>
#include <utility>
#include <vector>

#include "diagrams/DiagramBoxes.h"

class CTDocOutput;
class CTDesignContext;
class CTStream;
class Cls_QsOutPlacement;

// The project report: the title line, the award, the project's identity, the notes on where
// the selection criteria stand, and the sections asked for, written through a document writer.

// The sections of the report (each one enabled and ticked on the reports tab).
struct LTReportSections {
  bool materialList = false;
  bool indoorDetails = false;
  bool outdoorDetails = false;
  bool piping = false;
  bool wiring = false;
  bool options = false;

  bool Any() const {
    return materialList || indoorDetails || outdoorDetails || piping || wiring || options;
  }
  // The sections that need a complete project: the material list, the details and the options.
  bool NeedComplete() const { return materialList || indoorDetails || outdoorDetails || options; }
};

struct LTReportRequest {
  LTReportSections sections;
  // The piping diagrams arranged vertically.
  bool vertical = true;
  // All complete systems are reported; the central-control diagram precedes the wiring diagrams.
  bool allSystems = true;
  // The report systems, in order (complete systems only).
  std::vector<Cls_QsOutPlacement*> systems;
  // The date of the title line (the short date, without a time).
  std::string date;
};

// The paper and margins of the report, in centimetres.
inline constexpr double kReportPaperWidth = 21.0;
inline constexpr double kReportPaperHeight = 29.7;
inline constexpr double kReportMarginLeft = 1.5;
inline constexpr double kReportMarginRight = 1.5;
inline constexpr double kReportMarginTop = 2.8;
inline constexpr double kReportMarginBottom = 1.5;

// The report's diagrams are enhanced metafiles whose logical unit is a drawing unit; at scale 1
// a picture is inserted at 80 % of its size at 96 pixels per inch, so its 9-pixel texts print at
// 5.4 pt. The room for a diagram on a page of the paper and on a turned (landscape) page, in
// drawing units at scale 1 (the text's width; its height less room for the headings and the
// legend), and the scales a diagram is inserted at: at most 1.25 (its size at 96 pixels per
// inch, texts of 6.75 pt), at least kDiagramMinScale (texts of 6.1 pt; the report prints no
// diagram text smaller than 6 pt).
inline constexpr int kDiagramPageWidth = 850;
inline constexpr int kDiagramPageHeight = 945;
inline constexpr int kDiagramTurnedPageWidth = 1260;
inline constexpr int kDiagramTurnedPageHeight = 600;
// What the wiring section's heading and cable legend take above a diagram on their page.
inline constexpr int kWiringLegendHeight = 150;
inline constexpr double kDiagramMaxScale = 1.25;
inline constexpr double kDiagramMinScale = 1.125;

// The room of a page, turned or not.
LTDiagramSize DiagramPageRoom(bool turned);
// The scale a picture of w × h drawing units fits a page at: kDiagramMaxScale, reduced to the
// room's width ÷ w and height ÷ h when those are smaller. A diagram whose scale would fall below
// kDiagramMinScale is printed at that scale over several pages instead.
double DiagramPictureScale(int width, int height, bool turned = false);

// The parts of a picture too large for one page at kDiagramMinScale: cut positions along one
// axis, from 0 to the extent, no two more than room apart. A cut goes where it crosses none of
// the items (texts, boxes, pictures and symbols, as [from, to) intervals along the axis) when
// there is such a place in the second half of a part's room, else at the room's end. Parts go as
// far as the items do: the empty margin after the last item makes no part of its own, and the
// last part ends at the extent or at its room's end, whichever comes first.
// With firstRoom the first part has that room (less than the others': a page that begins
// with a section's heading and legend).
std::vector<int> DiagramCuts(int extent, int room, const std::vector<std::pair<int, int>>& items,
                             int firstRoom = 0);

// Writes the whole report into the stream as a rich-text document with the report's page
// decorations (the central tab's choices are refreshed first, as the report draws them). Write
// errors of the stream propagate (CTStreamError); the document is then incomplete.
void WriteReportDocument(const CTDesignContext& design, CTStream& stream,
                         const LTReportRequest& request);

// Writes the report's content into a document writer that has its fonts and decorations.
void WriteReportContent(const CTDesignContext& design, CTDocOutput& document,
                        const LTReportRequest& request);

// Today's date as the report's title line gives it: "dd.mm.yyyy".
std::string ReportDateToday();
