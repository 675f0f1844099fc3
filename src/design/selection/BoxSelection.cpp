// Selecting a BS box's model for the indoor units below it.

#include <string>
#include <vector>

#include "catalogue/CompatTables.h"
#include "catalogue/Devices.h"
#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorUnits.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/ValueFormat.h"
#include "design/selection/SystemSelection.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/TextCase.h"
#include "objectstore/ListSort.h"

namespace {

// The outdoor family whose systems take boxes.
constexpr int kBoxFamilyHeatRecovery = 0;

// What the box serves: its indoor units, found below it depth first through headers.
struct LTBoxLoad {
  // Every indoor unit counts here, including one without a model, so a box whose units have no
  // models yet is still loaded and does not take the "no indoor unit" error.
  int units = 0;
  // The sum of CapIndex over the units whose model is a Cls_IndoorDevice; each candidate box's
  // MaxCapIndex is compared with it.
  double capacityIndex = 0;
  // The models of the units that have one, as their references.
  std::vector<LTRecordRef> models;
};

// Recurses into header children, so units below headers also load this box; a child that is
// neither a header nor an indoor unit is skipped together with everything below it.
void CollectBoxLoad(const Cls_QsDevicePlacement& parent, LTBoxLoad& load) {
  for (Cls_QsDevicePlacement* child : parent.Children()) {
    if (dynamic_cast<Cls_QsHeaderPlacement*>(child)) {
      CollectBoxLoad(*child, load);
      continue;
    }
    if (!dynamic_cast<Cls_QsIndPlacement*>(child)) continue;
    ++load.units;
    CTDbObject* model = child->GetModel();
    if (!model) continue;
    if (auto* indoor = dynamic_cast<Cls_IndoorDevice*>(model))
      load.capacityIndex += indoor->CapIndex();
    load.models.push_back({model->TableId(), model->RecordId()});
  }
}

// Whether the box model lists every one of the models among its compatible indoor models.
bool BoxAcceptsModels(Cls_BSBox& box, const std::vector<LTRecordRef>& models) {
  // Each model is searched by table and record id in the box's compatible list; one model missing
  // rejects the box, and an empty list of models is accepted.
  const std::vector<Cls_IndoorUnit*>& compatible = GetCompatibleIndoorUnits(box);
  for (const LTRecordRef& model : models) {
    bool listed = false;
    for (Cls_IndoorUnit* unit : compatible) {
      if (unit->TableId() == model.tableId && unit->RecordId() == model.recordId) {
        listed = true;
        break;
      }
    }
    if (!listed) return false;
  }
  return true;
}

}  // namespace

void SelectBoxModel(Cls_QsBSBPlacement& placement, Cls_OutdoorUnit* outdoorModel) {
  // The earlier error is cleared first, so a box that now gets a model carries none.
  placement.ClearError();
  LTBoxLoad load;
  CollectBoxLoad(placement, load);

  if (load.units == 0) {
    placement.SetBoxModel(nullptr);
    std::string fullName;
    placement.GetFullName(fullName);
    placement.SetError(kMsgBoxNoIndoorUnit, fullName, Cls_QsDevicePlacement::kErrorLevel3);
    return;
  }
  // Without an outdoor model the box gets no model and no error.
  if (!outdoorModel) {
    placement.SetBoxModel(nullptr);
    return;
  }
  if (outdoorModel->Family() != kBoxFamilyHeatRecovery) {
    placement.SetBoxModel(nullptr);
    std::string fullName;
    placement.GetFullName(fullName);
    placement.SetError(kMsgBoxNotHeatRecovery, fullName, Cls_QsDevicePlacement::kErrorLevel3,
                       outdoorModel->Name());
    return;
  }

  const std::string series = placement.GetSeries();
  std::vector<Cls_BSBox*> candidates;
  // Only boxes of the placement's series count, compared without regard to case.
  for (Cls_BSBox* box : outdoorModel->GetCompatibleBSBoxes()) {
    if (EqualNoCase(box->Series(), series)) candidates.push_back(box);
  }
  if (candidates.empty()) {
    placement.SetBoxModel(nullptr);
    placement.SetError(kMsgBoxNoSeriesForOutdoor, series, Cls_QsDevicePlacement::kErrorLevel3,
                       outdoorModel->Name());
    return;
  }
  // The candidates are ordered by MaxCapIndex, and the first in that order that holds the load and
  // accepts every model is taken.
  ListSort(candidates, [](Cls_BSBox* later, Cls_BSBox* earlier) {
    return later->MaxCapIndex() < earlier->MaxCapIndex();
  });

  // The error reported when no box is taken: "none large enough", unless some box large enough
  // rejected an indoor model, after which that message stays.
  int pending = kMsgBoxNoneLargeEnough;
  for (Cls_BSBox* box : candidates) {
    if (box->MaxCapIndex() < load.capacityIndex) continue;
    if (!BoxAcceptsModels(*box, load.models)) {
      pending = kMsgBoxNoneForIndoorModel;
      continue;
    }
    placement.SetBoxModel(box);
    return;
  }
  placement.SetBoxModel(nullptr);
  // The message names the series and the load's capacity index as text.
  placement.SetError(pending, series, Cls_QsDevicePlacement::kErrorLevel3,
                     FormatGeneralNumber(load.capacityIndex));
}
