#pragma once

#include <string>
#include <vector>

class CTDocOutput;
class CTQRNSolvoMainImpl;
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

// The scale a diagram of w × h drawing units is inserted at: 1, reduced to 750 ÷ w when it is
// wider than 750, and further to 950 ÷ h when it is higher than 950 and that is smaller, so that
// a diagram fits the page.
double DiagramPictureScale(int width, int height);

// Writes the whole report into the stream as a rich-text document with the report's page
// decorations (the central tab's choices are refreshed first, as the report draws them). Write
// errors of the stream propagate (CTStreamError); the document is then incomplete.
void WriteReportDocument(CTQRNSolvoMainImpl& core, CTStream& stream,
                         const LTReportRequest& request);

// Writes the report's content into a document writer that has its fonts and decorations.
void WriteReportContent(CTQRNSolvoMainImpl& core, CTDocOutput& document,
                        const LTReportRequest& request);

// Today's date as the report's title line gives it: "dd.mm.yyyy".
std::string ReportDateToday();
