// Recalculating the project: the systems' checks, then the rooms they serve.

#include "design/selection/Recalculation.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/safety/RoomSafety.h"
#include "design/selection/SystemSelection.h"
#include "i18n/MessageNumbers.h"

void RecalculateAll(Cls_QsProject& project, const LTOutdoorUnitList& outdoorUnits) {
  RecalculateTops(project, project.GetTopLevelPlacements(), outdoorUnits);
}

void RecalculateTops(Cls_QsProject& project, const std::vector<Cls_QsDevicePlacement*>& topLevel,
                     const LTOutdoorUnitList& outdoorUnits) {
  // Every system is checked first, then what is connected nowhere is flagged.
  for (Cls_QsDevicePlacement* p : topLevel) {
    if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(p)) CheckSystem(*system, outdoorUnits);
  }
  for (Cls_QsDevicePlacement* p : topLevel) {
    if (dynamic_cast<Cls_QsOutPlacement*>(p)) continue;
    std::string fullName;
    p->GetFullName(fullName);
    p->SetError(kMsgNotConnected, fullName, Cls_QsDevicePlacement::kErrorLevel3);
    auto* indoor = dynamic_cast<Cls_QsIndPlacement*>(p);
    const bool keepsModel = indoor && indoor->GetManualSelect();
    if (!keepsModel && p->GetDeviceRef().IsSet()) p->SetModel(nullptr);
    if (indoor) {
      // A unit connected nowhere has no piping: what a system's check left on it when it was
      // connected must not correct its capacities any more.
      indoor->SetPipingFactors(1.0, 1.0);
      indoor->SetPipingLengths(0, 0, 0);
    }
  }
  // The rooms last: a room served by a system checked here may also be served by systems that
  // were not, so every room is evaluated again, on the charges the systems' checks keep, and
  // the warnings follow; the project then stands as a full recalculation leaves it.
  std::vector<LTRecordRef> tops;
  for (Cls_QsIndPlacement* unit : ApplyRoomWarnings(project, EvaluateRoomSafety(project))) {
    const Cls_QsDevicePlacement* top = unit->GetTopAncestor();
    const LTRecordRef ref{top->TableId(), top->RecordId()};
    if (std::find(tops.begin(), tops.end(), ref) == tops.end()) tops.push_back(ref);
  }
  project.SetRoomWarningTops(std::move(tops));
}
