#pragma once

#include <string>
#include <vector>

#include "designfile/Design.h"

class Cls_QsProject;
class CTDesignCatalogue;

// The way back from a project to a JSON design (docs/design-format.md): a design that the
// design builder turns into an equal project, as far as the format can say what the project
// holds.

// Something of the project the design cannot say: the placement it belongs to (its name in the
// program's code page; empty for the project as a whole) and what is lost or changed (English,
// UTF-8).
struct LTDesignWarning {
  std::string element;
  std::string message;
  bool operator==(const LTDesignWarning&) const = default;
};
using LTDesignWarnings = std::vector<LTDesignWarning>;

// The design of a project: identity, refrigerant and central-control choices; the indoor-side
// units grouped by kind, each kind in the project's list order, with the model only where it
// was chosen by hand (otherwise family and series, so that the selection chooses again), room
// conditions, loads, remote-controller arrangement and the options where they differ from what
// the builder chooses by default; the systems with their settings, connection trees in tree
// order and, for manual piping, the length of every pipe. The paths of the design's parts are
// left empty. What the design cannot say is appended to warnings; the rest is still exported.
// The project should be recalculated (the default options depend on the selected models).
LTDesign DesignFromProject(Cls_QsProject& project, const CTDesignCatalogue& catalogue,
                           LTDesignWarnings& warnings);

// The design as JSON text: UTF-8, indented by two blanks, the keys in the documentation's order,
// values equal to the format's defaults left out, numbers in the shortest form that reads back
// to the same value.
std::string DesignJsonText(const LTDesign& design);

// Reads the text of the design back and appends what the reader refuses (a name or value the
// project holds but the format does not take) to warnings, with the unit or system it belongs to.
void AddReadBackWarnings(const LTDesign& design, const std::string& text,
                         LTDesignWarnings& warnings);
