/*
 * Keeps a floor's DXF plan in its plan record. AttachDxfPlan parses the bytes first and stores
 * nothing when they are refused, then writes the record's fields and the compressed bytes as its
 * blob. FloorPlanDrawing expands and parses them again on each call. The scale lives in the
 * record, so the drawing read back carries the record's scale rather than the one parsed from the
 * file, and SetFloorPlanScale changes only that field.
 */
#include "design/plans/FloorPlans.h"

#include <cmath>
#include <memory>
#include <vector>

#include "design/model/QsFloors.h"
#include "i18n/ProgramTexts.h"
#include "objectstore/DbEngine.h"
#include "objectstore/TableInfo.h"
#include "platform/CompressedWrapper.h"
#include "platform/MemoryStream.h"

namespace {

// The first related object of the plan table that is a Cls_QsFloorPlan, with ownership passed to
// the caller; nullptr when there is none.
std::unique_ptr<Cls_QsFloorPlan> PlanOf(Cls_QsFloor& floor) {
  auto plans = floor.RelatedObjects(Cls_QsFloorPlan::kTableId, Cls_QsFloorPlan::kFloor);
  for (auto& object : plans) {
    if (dynamic_cast<Cls_QsFloorPlan*>(object.get())) {
      return std::unique_ptr<Cls_QsFloorPlan>(static_cast<Cls_QsFloorPlan*>(object.release()));
    }
  }
  return nullptr;
}

// The stored bytes expanded, at most limit bytes: a damaged record must not make the program
// allocate what its bytes claim.
bool Expand(const std::string& stored, std::size_t limit, std::string& bytes) {
  CTMemoryStream source(stored);
  CTCompressedTextReader reader;
  if (!reader.Open(source, kCompressedMagic)) return false;
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const std::size_t n = reader.Text().Read(buffer, sizeof buffer);
    if (n == 0) break;
    // Checked before appending, so bytes never grows past limit; a longer stream is refused as a
    // whole, not cut.
    if (bytes.size() + n > limit) return false;
    bytes.append(buffer, n);
  }
  // Reading to the end is not enough: the reader must also report that the whole stream finished.
  return reader.FinishedWhole();
}

// Whole mebibytes, rounded down: the default 64u << 20 gives "64".
std::string Megabytes(std::size_t bytes) {
  return std::to_string(bytes >> 20);
}

}  // namespace

std::string PlanRefusalText(const std::string& fileName, const LTPlanReadResult& result,
                            const LTPlanLimits& limits) {
  std::string reason;
  switch (result.error) {
    case TPlanReadError::kTooLarge:
      // The limit is shown, not the file's size.
      reason = UiText(TTextId::kPlanTooLarge, {Megabytes(limits.maxBytes)});
      break;
    case TPlanReadError::kNotDxf:
      reason = UiText(TTextId::kPlanNotDxf);
      break;
    case TPlanReadError::kCutShort:
      reason = UiText(TTextId::kPlanCutShort);
      break;
    case TPlanReadError::kTooComplex:
      reason = UiText(TTextId::kPlanTooComplex, {std::to_string(limits.maxSegments)});
      break;
    case TPlanReadError::kNothingDrawn:
      reason = UiText(TTextId::kPlanNothingDrawn);
      break;
    case TPlanReadError::kNone:
      return {};
  }
  return UiText(TTextId::kPlanRefused, {fileName, reason});
}

LTPlanAttach AttachDxfPlan(Cls_QsFloor& floor, const std::string& fileName,
                           const std::string& bytes, const LTPlanLimits& limits) {
  LTPlanAttach result;
  const LTPlanReadResult read = ReadDxfPlan(bytes, limits);
  if (!read.Ok()) {
    result.error = read.error;
    result.message = PlanRefusalText(fileName, read, limits);
    return result;
  }
  std::unique_ptr<Cls_QsFloorPlan> plan = PlanOf(floor);
  const bool adding = plan == nullptr;
  if (adding) {
    plan = std::make_unique<Cls_QsFloorPlan>(0, &floor.Factory());
    plan->SetFloor(&floor);
  }
  plan->SetKind(Cls_QsFloorPlan::kDxf);
  plan->SetFileName(fileName);
  plan->SetSize(static_cast<int>(bytes.size()));
  plan->SetMetresPerUnit(read.drawing.metresPerUnit);
  if (adding) {
    plan->Insert();
  } else {
    plan->Post();
  }
  // The blob is written after Insert or Post, for the record just stored.
  CTMemoryStream data(CompressedForm(bytes));
  plan->Table().Engine()->WriteBlob(*plan, Cls_QsFloorPlan::kData, data);
  result.ok = true;
  return result;
}

LTPlanReadResult FloorPlanDrawing(Cls_QsFloor& floor, const LTPlanLimits& limits) {
  LTPlanReadResult result;
  std::unique_ptr<Cls_QsFloorPlan> plan = PlanOf(floor);
  if (!plan) {
    result.error = TPlanReadError::kNothingDrawn;
    return result;
  }
  CTMemoryStream stored;
  std::string bytes;
  if (!plan->GetBlob(Cls_QsFloorPlan::kData, stored) ||
      !Expand(stored.Text(), limits.maxBytes, bytes)) {
    result.error = TPlanReadError::kCutShort;
    return result;
  }
  result = ReadDxfPlan(bytes, limits);
  if (result.Ok()) {
    const double scale = plan->GetMetresPerUnit();
    // A stored scale that is not a finite positive number becomes 0, which FloorDrawingDxf takes
    // as no plan to draw.
    result.drawing.metresPerUnit = std::isfinite(scale) && scale > 0 ? scale : 0;
  }
  return result;
}

std::string FloorPlanFileName(Cls_QsFloor& floor) {
  std::unique_ptr<Cls_QsFloorPlan> plan = PlanOf(floor);
  return plan ? plan->GetFileName() : std::string();
}

bool SetFloorPlanScale(Cls_QsFloor& floor, double metresPerUnit) {
  // !(x > 0) also refuses NaN; isfinite refuses infinity.
  if (!(metresPerUnit > 0) || !std::isfinite(metresPerUnit)) return false;
  std::unique_ptr<Cls_QsFloorPlan> plan = PlanOf(floor);
  if (!plan) return false;
  plan->SetMetresPerUnit(metresPerUnit);
  plan->Post();
  return true;
}
