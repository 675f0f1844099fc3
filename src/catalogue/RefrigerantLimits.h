#pragma once

#include <string>
#include <vector>

#include "catalogue/CatalogueFields.h"
#include "objectstore/DbObject.h"

// The concentration limits of a refrigerant under one set of safety standards (the room
// refrigerant check): one record per standard set and refrigerant. Limits in kg/m³.
class Cls_RefrigerantLimit : public CTDbObject {
 public:
  static constexpr int kTableId = 229;
  enum Fields : int {
    kStandard = 1,
    kRefrigerant = 2,  // reference, 2-3
    kSafetyClass = 4,
    kPracticalLimit = 5,
    kToxicityLimit = 6,
    kLowerFlammabilityLimit = 7,
    kAreaRule = 8,
    kMolarMass = 9,
  };

  explicit Cls_RefrigerantLimit(int recordId, CTBaseFactory* factory = nullptr)
      : CTDbObject(kTableId, recordId, factory) {}
  int TableId() const override { return kTableId; }
  static void DefineFields(CTTableInfo& table, const std::string& idFieldName = "");

  // The standard set and its edition, as a project names it ("EN 378-1:2016 + ...").
  const std::string& Standard() { return GetString(kStandard); }
  LTRecordRef RefrigerantRef() { return ReadReference(*this, kRefrigerant); }
  // The safety class ("A1", "A2L").
  const std::string& SafetyClass() { return GetString(kSafetyClass); }
  // EN 378-1 practical limit.
  double PracticalLimit() { return GetDouble(kPracticalLimit); }
  // Acute-toxicity exposure or oxygen-deprivation limit (ATEL/ODL).
  double ToxicityLimit() { return GetDouble(kToxicityLimit); }
  // Lower flammability limit; 0 for a refrigerant that does not burn.
  double LowerFlammabilityLimit() { return GetDouble(kLowerFlammabilityLimit); }
  // Whether the charge of the room is limited by its floor area (IEC 60335-2-40 Annex GG)
  // instead of by the practical limit.
  bool AreaRule() { return GetBool(kAreaRule); }
  // Molar mass (kg/kmol), for the natural-ventilation opening of a flammable refrigerant;
  // 0: not given.
  double MolarMass() { return GetDouble(kMolarMass); }
};

// One record's values, copied out of the catalogue.
struct LTRefrigerantLimit {
  std::string standard;
  std::string safetyClass;
  double practicalLimit = 0;
  double toxicityLimit = 0;
  double lowerFlammabilityLimit = 0;
  bool areaRule = false;
  double molarMass = 0;  // kg/kmol, 0: not given
};

// The limits of the refrigerant under the standard set (its name matched exactly, the
// refrigerant by table and record); false when the catalogue holds none.
bool FindRefrigerantLimit(const std::string& standard, const LTRecordRef& refrigerant,
                          LTRefrigerantLimit& limit, CTBaseFactory* factory = nullptr);
// The standard sets the catalogue holds limits for, in catalogue order, each once.
std::vector<std::string> RefrigerantLimitStandards(CTBaseFactory* factory = nullptr);
