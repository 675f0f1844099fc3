#include "preferences/ProgramUnits.h"

#include <optional>

#include "i18n/TextId.h"
#include "i18n/Units.h"
#include "preferences/Preferences.h"

namespace {

// The units the program adds to the table of units of measure: dimension, symbol, factor to the
// dimension's base unit, decimals and the long name offered where units are chosen (none: the
// symbol), the names from the table of texts. Cubic measures are written "м3", "фут3": the code
// page has no superscript three.
struct LTAddedUnit {
  U_RepUnit dimension;
  TTextId name;
  long double factor;
  int decimals;
  std::optional<TTextId> longName;
};
constexpr LTAddedUnit kAddedUnits[] = {
    {U_Airflow, TTextId::kUnitCubicMetrePerMinute, 16.666666666666668L, 1, std::nullopt},
    {U_Airflow, TTextId::kUnitCubicFootPerHour, 0.0078658L, 0, TTextId::kUnitCubicFootPerHourName},
    {U_Airflow, TTextId::kUnitCubicFootPerMinute, 0.4719475L, 0,
     TTextId::kUnitCubicFootPerMinuteName},
    {U_Airflow, TTextId::kUnitCubicFootPerSecond, 28.316847L, 1,
     TTextId::kUnitCubicFootPerSecondName},
    {U_Power, TTextId::kUnitBtuPerHour, 0.000293071L, 0, TTextId::kUnitBtuPerHourName},
    {U_Power, TTextId::kUnitRefrigerationTon, 3.516852L, 1, TTextId::kUnitRefrigerationTonName},
    {U_Length, TTextId::kUnitFoot, 0.3048L, 1, std::nullopt},
};

}  // namespace

void AddProgramUnits() {
  CTUnitData::ResetUnits();
  CTUnitData::SetDecimals(U_Airflow, 0, 0);
  CTUnitData::SetDecimals(U_Airflow, 1, 0);
  CTUnitData::SetDecimals(U_Airflow, 2, 2);
  CTUnitData::SetDecimals(U_Length, 0, 1);
  CTUnitData::SetDecimals(U_Mass, 0, 1);
  CTUnitData::SetDecimals(U_Mass, 1, 1);
  CTUnitData::SetDecimals(U_None, 0, 0);
  for (const LTAddedUnit& unit : kAddedUnits) {
    CTUnitData::AddUnit(unit.dimension, unit.name, 0, unit.factor, unit.decimals, unit.longName);
  }
  // Pipe diameters: millimetres as the short lengths show them, and inches.
  CTUnitData::SetUnitText(U_Appl1, 0, TTextId::kUnitMillimetre);
  CTUnitData::SetDecimals(U_Appl1, 0, CTUnitData::Decimals(U_ShortLength, 0));
  CTUnitData::AddUnit(U_Appl1, TTextId::kUnitInch, 0, 25.4L, 1);
}
