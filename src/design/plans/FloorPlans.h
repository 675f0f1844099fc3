#pragma once

#include <string>

#include "design/plans/DxfPlanReader.h"

class Cls_QsFloor;

// A floor's plan drawing kept in the project: the file's bytes compressed in the floor's plan
// record, read again whenever the drawing is needed.

struct LTPlanAttach {
  bool ok = false;
  TPlanReadError error = TPlanReadError::kNone;  // why the file was refused
  std::string message;  // the same in the program language, naming the file
};

// Reads the bytes of a DXF file as the floor's plan and stores them with the floor, replacing
// the plan it had, with the scale of the drawing's units (0 when it names none: set by two
// points). A file that is refused leaves the project as it was; the message names the file and
// what is wrong.
LTPlanAttach AttachDxfPlan(Cls_QsFloor& floor, const std::string& fileName,
                           const std::string& bytes, const LTPlanLimits& limits = {});

// The floor's plan drawing with the plan record's scale; kNothingDrawn without a plan. A stored
// plan that no longer reads (a damaged file) gives its reason.
LTPlanReadResult FloorPlanDrawing(Cls_QsFloor& floor, const LTPlanLimits& limits = {});

// The name of the file the floor's plan was read from; empty without a plan.
std::string FloorPlanFileName(Cls_QsFloor& floor);

// Sets the scale of the floor's plan (metres per drawing unit, above 0); false without a plan.
bool SetFloorPlanScale(Cls_QsFloor& floor, double metresPerUnit);

// "Чертёж «FILE» не принят: reason" in the program language.
std::string PlanRefusalText(const std::string& fileName, const LTPlanReadResult& result,
                            const LTPlanLimits& limits = {});
