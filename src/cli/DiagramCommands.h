#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class CTQRNSolvoMainImpl;

// The diagram commands of qrnsolvo-cli (args[0] is the command word).
//
// render PROJECT.qrn [--system NAME] --diagram piping|wiring|central [--vertical]
//        -o FILE.svg|FILE.emf: draws one diagram of the recalculated project as the report shows
// it (an SVG picture or an enhanced metafile, by the file's extension). The system (its name as
// typed, UTF-8) is needed for the piping and wiring diagrams. Exit 0 written; 1 the project,
// the system or the diagram is not there or the file cannot be written; 2 the command line was
// not understood.
int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// export-dxf PROJECT.qrn --dir DIR [--vertical] [--piping] [--wiring]: writes the piping and
// wiring diagrams (both when neither is named) of every complete system, and the central-control
// diagram before the wiring diagrams when the project has a central controller, as DXF files
// into DIR (made when missing). Exit 0 all written; 1 failed; 2 not understood.
int RunExportDxfCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Writes the demo's pictures into DIR: one SVG per diagram of every complete system
// (piping-ID.svg vertically, wiring-ID.svg), central.svg when there is a central controller, and
// the DXF files in DIR/dxf. Returns the files written; false (reported) on a failure.
bool WriteDemoDiagrams(CTQRNSolvoMainImpl& core, const std::string& dir,
                       std::vector<std::string>& written, std::ostream& err);
