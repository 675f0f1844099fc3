// The series the project's refrigerant allows, and fitting the placements to a new refrigerant.

#include <algorithm>

#include "catalogue/Devices.h"
#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorUnits.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "i18n/TextCase.h"
#include "preferences/Preferences.h"

namespace {

// A series counts as AXD only when it begins with these exact capitals: unlike the list
// comparisons here, this test is case-sensitive.
constexpr char kAXDPrefix[] = "AXD";

bool IsAXDSeries(const std::string& series) {
  return series.starts_with(kAXDPrefix);
}

// False for an empty list.
bool ContainsNoCase(const std::vector<std::string>& list, const std::string& text) {
  return std::any_of(list.begin(), list.end(),
                     [&](const std::string& entry) { return EqualNoCase(entry, text); });
}

// The first indoor model of the same capacity index (exactly), of the series and of the family,
// both compared without regard to case; null when there is none.
Cls_IndoorUnit* SameSizeModel(const CTDbObjectList& models, double capIndex,
                              const std::string& series, const std::string& family) {
  for (const auto& object : models) {
    auto* model = dynamic_cast<Cls_IndoorUnit*>(object.get());
    if (!model || model->IsDeleted()) continue;
    // The capacity index must match exactly as a double, with no tolerance; deleted models are
    // passed over.
    if (model->CapIndex() == capIndex && EqualNoCase(model->Series(), series) &&
        EqualNoCase(model->Family(), family)) {
      return model;
    }
  }
  return nullptr;
}

}  // namespace

// Outdoor units of another refrigerant, and null entries, are skipped. The series names keep the
// order first met, each once regardless of case. Each default is the first series found: from the
// indoor units compatible with the units in list order, and from the first compatible box of the
// first unit that has any.
void Cls_QsProject::BuildSeriesLists(const LTOutdoorUnitList& outdoorUnits) {
  seriesNames_.clear();
  defaultBoxSeries_.clear();
  defaultIndoorSeries_.clear();
  defaultAXDSeries_.clear();
  const LTRecordRef refrigerant = GetRefrigerantRef();
  for (Cls_OutdoorUnit* unit : outdoorUnits) {
    if (!unit || unit->RefrigerantRef() != refrigerant) continue;
    if (!ContainsNoCase(seriesNames_, unit->Series())) seriesNames_.push_back(unit->Series());
    // Once both indoor defaults are set, no further unit's indoor list is walked. Within one unit
    // the whole list is walked, but each default is set only once.
    if (defaultIndoorSeries_.empty() || defaultAXDSeries_.empty()) {
      for (Cls_IndoorUnit* indoor : unit->GetCompatibleIndoorUnits()) {
        const std::string& series = indoor->Series();
        if (IsAXDSeries(series)) {
          if (defaultAXDSeries_.empty()) defaultAXDSeries_ = series;
        } else if (defaultIndoorSeries_.empty()) {
          defaultIndoorSeries_ = series;
        }
      }
    }
    if (defaultBoxSeries_.empty()) {
      const auto& boxes = unit->GetCompatibleBSBoxes();
      if (!boxes.empty()) defaultBoxSeries_ = boxes.front()->Series();
    }
  }
  // The shared preference is rewritten only when it names no allowed series: with allowed {"A",
  // "B"}, "c" becomes "A" and "a" stays. When no unit fits the refrigerant, the preference is left
  // alone.
  std::string& preferred = CTPreferences::Current().outdoorSeries;
  if (!seriesNames_.empty() && !ContainsNoCase(seriesNames_, preferred)) {
    preferred = seriesNames_.front();
  }
}

// The refrigerant must be set before the lists are built, because BuildSeriesLists keeps only
// units matching GetRefrigerantRef.
void Cls_QsProject::ChangeRefrigerant(const CTDbObject* refrigerant,
                                      const LTOutdoorUnitList& outdoorUnits) {
  SetRefrigerant(refrigerant);
  StoreAsDefaults();
  BuildSeriesLists(outdoorUnits);
  const CTDbObjectList indoorModels = AllObjects(Cls_IndoorUnit::kTableId, false, &Factory());
  std::string& preferred = CTPreferences::Current().outdoorSeries;
  for (const auto& owned : GetPlacements()) {
    Cls_QsDevicePlacement* p = owned.get();
    const int table = p->TableId();
    if (table == Cls_QsOutPlacement::kTableId) {
      // An outdoor system keeps an allowed series. If the refrigerant allows none, it keeps its
      // old one.
      if (!ContainsNoCase(seriesNames_, p->GetSeries())) {
        if (ContainsNoCase(seriesNames_, preferred)) {
          p->SetSeries(preferred);
        } else if (!seriesNames_.empty()) {
          preferred = seriesNames_.front();
          p->SetSeries(preferred);
        }
      }
    } else if (table == Cls_QsBSBPlacement::kTableId) {
      // Boxes always take the default box series, even an empty one.
      p->SetSeries(defaultBoxSeries_);
    } else if (table == Cls_QsIndPlacement::kTableId || table == Cls_QsAXDPlacement::kTableId) {
      auto& indoor = static_cast<Cls_QsIndPlacement&>(*p);
      const std::string& series =
          table == Cls_QsAXDPlacement::kTableId ? defaultAXDSeries_ : defaultIndoorSeries_;
      indoor.SetSeries(series);
      auto* oldModel = dynamic_cast<Cls_IndoorUnit*>(indoor.GetModel());
      // Only a manually selected model is replaced, and only when a same-size model of the new
      // series and family exists; otherwise the old model stays.
      if (indoor.GetManualSelect() && oldModel) {
        if (Cls_IndoorUnit* replacement =
                SameSizeModel(indoorModels, oldModel->CapIndex(), series, indoor.GetFamily())) {
          indoor.SetModel(replacement);
        }
      }
    }
    // Every placement is posted, changed or not.
    p->Post();
  }
}
