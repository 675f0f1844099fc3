#pragma once

#include <optional>
#include <string>
#include <vector>

class Cls_Device;
class Cls_QsDevicePlacement;
class Cls_QsOutPlacement;
struct CTPreferences;

// Values that the report's tables, its paragraphs and the CSV export share. Texts are the
// program's 8-bit text (CP1251).

// The model's name of a placement (empty without model).
std::string PlacementModelText(const Cls_QsDevicePlacement& placement);
// The line that introduces a system: its name, " - " and its model's name.
std::string SystemTitle(const Cls_QsOutPlacement& system);
// The combination ratio of a system in whole per cent: 100 × the counted capacity-index sum ÷
// the model's index at 100 %, rounded; none without model or with an index of 0 at 100 %.
std::optional<long> CombinationRatioPercent(Cls_QsOutPlacement& system);
// Message 10019 with the combination ratio (0 when there is none).
std::string CombinationRatioLine(Cls_QsOutPlacement& system);
// Whether some of the systems has its piping lengths entered pipe by pipe.
bool HasManualLengths(const std::vector<Cls_QsOutPlacement*>& systems);
// Width "x" height "x" depth of a device's documentation in the short-length display unit, when
// all three are not 0; else empty.
std::string DimensionsText(Cls_Device& device);
// A current (A) as a plain decimal number, empty unless it is greater than 0.
std::string CurrentText(double amps);
// Message 10021 for every system whose outdoor unit recharges itself but is loaded below the
// ratio that needs.
std::vector<std::string> AutoRechargeLines(const std::vector<Cls_QsOutPlacement*>& systems);
// The note below an indoor details table with discharge temperatures: the outdoor temperature
// they are computed for, in the display unit.
std::string DischargeNote(const CTPreferences& preferences);
