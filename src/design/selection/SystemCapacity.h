#pragma once

#include <string>

class Cls_OutdoorUnit;
class Cls_QsOutPlacement;
class TAir;

// What an outdoor system delivers (kW): its model's capacities at the system's conditions, the
// highest combination ratio it may reach and the room conditions its indoor units ask for.

// The model's capacity in cooling at the total connected capacity index, the system's cooling
// outdoor temperature and the indoor wet bulb of the given room conditions; 0 without model.
// status receives why the value is 0 (LTCapacityStatus).
double GetCoolingCapacity(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, const TAir& air,
                          int& status, double totalIndex, double indoorRh, double indoorTemp);
// The same in heating at the heating outdoor temperature and the indoor dry bulb, with the
// defrost correction.
double GetHeatingCapacity(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, const TAir& air,
                          int& status, double totalIndex, double indoorRh, double indoorTemp);
double GetCoolingPowerInput(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, const TAir& air,
                            double totalIndex, double indoorRh, double indoorTemp);
double GetHeatingPowerInput(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, const TAir& air,
                            double totalIndex, double indoorRh, double indoorTemp);

// The highest combination ratio (%) the system may reach: the target, limited by the model's
// largest ratio and, with high ratios allowed, by the high limit and raised to what the
// connected indoor series allow.
double GetMaxCombination(Cls_QsOutPlacement& system);
// The capacity-index-weighted room conditions of the indoor units that count in the mode
// (defaults of the preferences when none counts), and their index total.
void GetIndoorConditions(Cls_QsOutPlacement& system, bool cooling, double& totalIndex,
                         double& humidity, double& temperature);
// What the system delivers at the given outdoor conditions: at its connected capacity index,
// at the model's index at 100 %, and at 100 % and the model's rating conditions. 0 without
// model and in heating for a cooling-only system.
double GetAvailableCapacity(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, bool cooling,
                            double outdoorRh, double outdoorTemp);
double GetCapacityAt100(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, bool cooling,
                        double outdoorRh, double outdoorTemp);
double GetNominalCapacity(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, bool cooling);
// The power inputs at 100 % and at the rating conditions.
double GetPowerInputAt100(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, bool cooling,
                          double outdoorRh, double outdoorTemp);
double GetNominalPowerInput(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, bool cooling);
