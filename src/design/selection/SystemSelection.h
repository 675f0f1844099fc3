#pragma once

#include <memory>
#include <string>
#include <vector>

class CTPipingErrorList;
class Cls_IndoorUnit;
class Cls_OutdoorUnit;
class Cls_QsBSBPlacement;
class Cls_QsIndPlacement;
class Cls_QsOutPlacement;
class TAir;

// The compatible indoor models of an outdoor model that a unit of the given series and family
// may get in a system whose highest combination ratio is maxCombination (models limited to a
// ratio above 100 % but below it are left out), ascending by capacity index (the list sort).
std::vector<Cls_IndoorUnit*> IndoorCandidates(Cls_OutdoorUnit& outdoor, const std::string& series,
                                              const std::string& family, double maxCombination);

// What one system check works out once and every model choice of its indoor units reuses: the
// system's highest combination ratio (its model, target and connected series do not change
// during the check) and the candidate lists per outdoor model, series and family.
class CTSelectionContext {
 public:
  explicit CTSelectionContext(double maxCombination) : maxCombination_(maxCombination) {}
  double MaxCombination() const { return maxCombination_; }
  // IndoorCandidates, built on first request and kept with the catalogue's views of the outdoor
  // model; the list lives at least as long as the context.
  const std::vector<Cls_IndoorUnit*>& Candidates(Cls_OutdoorUnit& outdoor,
                                                 const std::string& series,
                                                 const std::string& family);
  // The wet bulb of room air at a dry bulb and humidity, computed once per check for every
  // distinct room condition.
  double WetBulb(const TAir& air, double dryBulb, double humidity);

 private:
  struct LTCandidateEntry {
    Cls_OutdoorUnit* outdoor;
    std::string series;
    std::string family;
    const std::vector<Cls_IndoorUnit*>* models;
  };
  struct LTWetBulb {
    double dryBulb;
    double humidity;
    double wetBulb;
  };
  double maxCombination_;
  // A system has few distinct series, families and room conditions: short lists searched in
  // order.
  std::vector<std::unique_ptr<LTCandidateEntry>> entries_;
  std::vector<std::unique_ptr<std::vector<Cls_IndoorUnit*>>> own_;
  std::vector<LTWetBulb> wetBulbs_;
};

// Re-selects the system: the outdoor model, the indoor and box models below it, and the checks
// that set the error states of the system and everything below it; the system keeps the charge
// of its circuit (CircuitCharge). The manual piping check lists its findings in errors when
// given.
void CheckSystem(Cls_QsOutPlacement& system, const std::vector<Cls_OutdoorUnit*>& outdoorUnits,
                 CTPipingErrorList* errors = nullptr);

// Chooses or checks the unit's model within the system for the outdoor model under trial (null:
// none) with the estimated total capacity indexes at which the outdoor capacity is shared, and
// sets the error state. A system check passes its context, which keeps what all its units share.
void SelectModelInSystem(Cls_QsIndPlacement& unit, Cls_QsOutPlacement& system,
                         Cls_OutdoorUnit* outdoorModel, const TAir& air, double heatingEstimate,
                         double coolingEstimate, CTSelectionContext* context = nullptr);
// The capacity (kW) the unit delivers in its system: cooling total (totalOnly) or sensible, or
// heating; at100 evaluates the outdoor unit at its 100 % index. 0 without indoor model or
// outdoor model, and in heating where the unit cannot heat.
double GetUnitCapacity(Cls_QsIndPlacement& unit, bool cooling, bool totalOnly, bool at100);

// Selects the box model for the indoor units below the box (through headers) in a system with
// the given outdoor model (null: none): the box of the placement's series, among the outdoor
// model's compatible boxes, with the smallest maximum capacity index that carries the units'
// summed index and lists every unit's model. Without indoor unit, outside a heat-recovery system
// or when no box fits, the model is cleared and the box gets a level-3 error; without outdoor
// model it is cleared without error. The box's error state is cleared first.
void SelectBoxModel(Cls_QsBSBPlacement& box, Cls_OutdoorUnit* outdoorModel);
