// The images of the project's trees and lists.

#include "design/model/QsBSBPlacement.h"
#include "design/model/QsCentralControl.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"

int Cls_QsProject::GetPlacementImageIndex(CTDbObject& object) {
  // The match is on the exact table id, so a table derived from a listed one falls to -1 unless it
  // is listed itself.
  switch (object.TableId()) {
    case Cls_QsOutPlacement::kTableId:
      // Cls_QsOutPlacement records pick their image by family: 0 gives 5, 2 gives 6, and any other
      // family gives 7.
      switch (static_cast<Cls_QsOutPlacement&>(object).GetFamily()) {
        case 0:
          return 5;
        case 2:
          return 6;
        default:
          return 7;
      }
    case Cls_QsBSBPlacement::kTableId:
      return 0;
    case Cls_QsCenCoPlacement::kTableId:
      return 8;
    case Cls_QsProject::kTableId:
      return 10;
    case Cls_QsHeaderPlacement::kTableId:
      return 11;
    case Cls_QsHXB415Placement::kTableId:
      return 14;
    case Cls_QsAEXPlacement::kTableId:
      return 15;
    case Cls_QsAXDPlacement::kTableId:
      // Cls_QsAXDPlacement objects are read through the Cls_QsIndPlacement cast; a set
      // manual-select flag picks the second image of each pair.
      return static_cast<Cls_QsIndPlacement&>(object).GetManualSelect() ? 13 : 12;
    case Cls_QsIndPlacement::kTableId:
      return static_cast<Cls_QsIndPlacement&>(object).GetManualSelect() ? 4 : 1;
    default:
      return -1;
  }
}

int Cls_QsProject::GetPlacementStateImage(const Cls_QsDevicePlacement& placement) {
  // An error outranks a warning, and -1 means no state image.
  if (placement.HasError()) return 3;
  if (placement.HasWarning()) return 9;
  return -1;
}
