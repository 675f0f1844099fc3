/*
 * Defines the stored fields of floors, plan positions, pipe routes and floor drawings, and
 * converts a route's bends to and from text. RoutePointsText writes each bend as the floor id, a
 * colon, x, a comma and y, with bends joined by semicolons and coordinates rounded to millimetres.
 * ParseRoutePoints reads that form strictly and yields either every bend or none. ProjectFloors
 * loads the floors that reference a project and orders them from the bottom up.
 */
#include "design/model/QsFloors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "design/model/QsProject.h"
#include "objectstore/TableInfo.h"

Cls_QsFloor::Cls_QsFloor(int recordId, CTBaseFactory* factory)
    : CTDbObject(kTableId, recordId, factory) {}

// Field ids follow the enum; kProject takes two ids, for the referenced table and record.
void Cls_QsFloor::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  CTDbObject::DefineFields(table, ProjectIdFieldName(idFieldName));
  table.AddField(kName, CTFieldInfo::String("Fld_Name", false, true, ""), true);
  table.AddField(kLevel, CTFieldInfo::Double("Fld_Level", true, 0));
  table.AddField(kHeight, CTFieldInfo::Double("Fld_Height", true, 0));
  table.AddField(kCeilingVoid, CTFieldInfo::Double("Fld_CeilingVoid", true, 0));
  table.AddField(kRoof, CTFieldInfo::Boolean("Fld_Roof", true, false));
  table.AddField(kSeqNr, CTFieldInfo::Integer("Fld_SeqNr", true, 0));
  AddReferenceFields(table, kProject, "Fld_QsProject");
}

void Cls_QsFloor::GetName(int& charset, std::string& text) const {
  charset = 0;
  text = Values().GetBytes(kName);
}

void Cls_QsFloor::SetName(const std::string& text) {
  SetString(kName, text);
}

Cls_QsPlanPosition::Cls_QsPlanPosition(int recordId, CTBaseFactory* factory)
    : CTDbObject(kTableId, recordId, factory) {}

// A position names either a placement or a piping node, each in its own pair of reference fields,
// plus the floor it stands on.
void Cls_QsPlanPosition::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  CTDbObject::DefineFields(table, ProjectIdFieldName(idFieldName));
  AddReferenceFields(table, kPlacement, "Fld_QsDevicePlacement");
  AddReferenceFields(table, kNode, "Fld_QsPipingNode");
  AddReferenceFields(table, kFloor, "Fld_QsFloor");
  table.AddField(kX, CTFieldInfo::Double("Fld_X", true, 0));
  table.AddField(kY, CTFieldInfo::Double("Fld_Y", true, 0));
  table.AddField(kRotation, CTFieldInfo::Double("Fld_Rotation", true, 0));
  table.AddField(kHeight, CTFieldInfo::Double("Fld_Height", true, 0));
}

Cls_QsPlanRoute::Cls_QsPlanRoute(int recordId, CTBaseFactory* factory)
    : CTDbObject(kTableId, recordId, factory) {}

void Cls_QsPlanRoute::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  CTDbObject::DefineFields(table, ProjectIdFieldName(idFieldName));
  AddReferenceFields(table, kNode, "Fld_QsPipingNode");
  // The bends are kept as one text field in the form RoutePointsText writes, not as separate
  // records.
  table.AddField(kPoints, CTFieldInfo::String("Fld_Points", false, true, ""));
  table.AddField(kTypedLength, CTFieldInfo::Double("Fld_TypedLength", true, 0));
}

Cls_QsFloorPlan::Cls_QsFloorPlan(int recordId, CTBaseFactory* factory)
    : CTDbObject(kTableId, recordId, factory) {}

void Cls_QsFloorPlan::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  CTDbObject::DefineFields(table, ProjectIdFieldName(idFieldName));
  AddReferenceFields(table, kFloor, "Fld_QsFloor");
  table.AddField(kKind, CTFieldInfo::Integer("Fld_Kind", true, 0));
  table.AddField(kFileName, CTFieldInfo::String("Fld_FileName", false, true, ""));
  // The drawing's bytes go in a blob, and kSize records the file's size separately.
  table.AddField(kData, CTFieldInfo::Blob("Fld_Data"));
  table.AddField(kSize, CTFieldInfo::Integer("Fld_Size", true, 0));
  table.AddField(kMetresPerUnit, CTFieldInfo::Double("Fld_MetresPerUnit", true, 0));
  table.AddField(kOriginX, CTFieldInfo::Double("Fld_OriginX", true, 0));
  table.AddField(kOriginY, CTFieldInfo::Double("Fld_OriginY", true, 0));
}

namespace {

std::string PointNumber(double value) {
  // Millimetres are enough on a floor; the shortest text that keeps them.
  char buffer[32];
  // Example: 2.5 prints "2.500" and becomes "2.5"; 3 prints "3.000", then "3.", then "3".
  std::snprintf(buffer, sizeof buffer, "%.3f", std::round(value * 1000) / 1000);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  // A value that rounds to zero from below, such as -0.0004, prints "-0.000" and would otherwise
  // be written "-0".
  return text == "-0" ? "0" : text;
}

// Reads one number from pos up to the next end character, or to the text's end when end is '\0',
// and moves pos past the separator only on success.
bool ReadNumber(const std::string& text, std::size_t& pos, char end, double& value) {
  const std::size_t stop = end ? text.find(end, pos) : text.size();
  if (stop == std::string::npos) return false;
  const char* first = text.data() + pos;
  const char* last = text.data() + stop;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  // The whole span must be the number, so "1.5x" or an empty span fails, and non-finite values are
  // refused. std::from_chars accepts no leading '+' or spaces, so those fail too.
  if (ec != std::errc() || ptr != last || !std::isfinite(value)) return false;
  pos = stop + (end ? 1 : 0);
  return true;
}

}  // namespace

// Example: bends {3, 1.5, -2} and {4, 1.5, -2} give "3:1.5,-2;4:1.5,-2"; no bends give an empty
// text.
std::string RoutePointsText(const std::vector<LTRoutePoint>& points) {
  std::string text;
  for (const LTRoutePoint& p : points) {
    if (!text.empty()) text += ';';
    text += std::to_string(p.floor) + ':' + PointNumber(p.x) + ',' + PointNumber(p.y);
  }
  return text;
}

bool ParseRoutePoints(const std::string& text, std::vector<LTRoutePoint>& points) {
  points.clear();
  // An empty text is a valid route with no bends.
  if (text.empty()) return true;
  std::size_t pos = 0;
  // One item per ';'. A trailing ';' leaves an empty last item, which has no colon and fails the
  // whole text.
  while (pos <= text.size()) {
    const std::size_t item = text.find(';', pos);
    const std::string part =
        text.substr(pos, item == std::string::npos ? std::string::npos : item - pos);
    LTRoutePoint p;
    const std::size_t colon = part.find(':');
    if (colon == std::string::npos) break;
    // Traced on "3:1.5,-2": the colon at index 1 gives floor 3, the comma at index 5 ends x at
    // 1.5, and the rest gives y -2.
    const auto [ptr, ec] = std::from_chars(part.data(), part.data() + colon, p.floor);
    if (ec != std::errc() || ptr != part.data() + colon) break;
    std::size_t at = colon + 1;
    // x must end at a comma and y must run to the item's end, so an extra field, as in "3:1,2,4",
    // fails.
    if (!ReadNumber(part, at, ',', p.x) || !ReadNumber(part, at, '\0', p.y)) break;
    points.push_back(p);
    if (item == std::string::npos) return true;
    pos = item + 1;
  }
  // Any bad item also discards the bends read before it, so callers never see part of a route.
  points.clear();
  return false;
}

std::vector<std::unique_ptr<Cls_QsFloor>> ProjectFloors(Cls_QsProject& project) {
  std::vector<std::unique_ptr<Cls_QsFloor>> floors;
  // An unstored project yields no floors without a query.
  if (!project.IsStored()) return floors;
  for (auto& object : project.RelatedObjects(Cls_QsFloor::kTableId, Cls_QsFloor::kProject)) {
    // Only objects that are floors are kept, and ownership of each moves into the result.
    if (dynamic_cast<Cls_QsFloor*>(object.get())) {
      floors.emplace_back(static_cast<Cls_QsFloor*>(object.release()));
    }
  }
  // Ties on level are broken by sequence number, then by record id. Two floors at level 0 with
  // sequence numbers 1 and 0 come out with 0 first, and both come before a floor at level 3.
  std::stable_sort(floors.begin(), floors.end(), [](const auto& a, const auto& b) {
    return std::make_tuple(a->GetLevel(), a->GetSeqNr(), a->RecordId()) <
           std::make_tuple(b->GetLevel(), b->GetSeqNr(), b->RecordId());
  });
  return floors;
}
