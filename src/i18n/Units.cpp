/*
 * Keeps one process-wide table of measurement dimensions, each with a list of units, and answers
 * lookups, conversions and formatting through static methods that take a dimension index. The
 * table is built from kDimensions on first use and can be rebuilt with ResetUnits. Unit 0 of each
 * dimension is its base unit, and values are converted by going through it. Each dimension also
 * remembers a current unit, which listeners are told about when it changes, and which
 * SaveCurrentUnits and LoadCurrentUnits store as integers under a settings key.
 */
#include "i18n/Units.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "i18n/ProgramTexts.h"
#include "platform/SettingsKey.h"

namespace {

using T = TTextId;

// One unit of the program's table, named by the table of texts; a unit without a name ends the
// dimension's units.
struct LTUnitRow {
  std::optional<TTextId> name;
  // The number of base units that one of this unit equals, as the rows show: 1 m³/h is 1/3.6 L/s,
  // and 1 inch is 25.4 mm.
  long double factor = 1.0L;
  // Digits after the decimal point, which FormatValue passes to FormatNumber.
  int decimals = 0;
  // Zero in every row except Fahrenheit, which pairs 32 with a factor of 5/9.
  long double offset = 0.0L;
};

// A dimension with the name of the table of texts, or (the application dimensions) a name of its
// own.
struct LTDimensionRow {
  // When absent, the dimension is an application dimension, and ownCaption names it instead.
  std::optional<TTextId> caption;
  const char* ownCaption;
  // Room for at most three units per row; unlisted entries are value-initialised with no name, so
  // DefaultTable skips them.
  LTUnitRow units[3];
};

// clang-format off
const LTDimensionRow kDimensions[] = {
    {T::kDimensionNone,         "", {{T::kUnitNone, 1.0L, 1}}},
    {T::kDimensionAirflow,      "", {{T::kUnitLitrePerSecond, 1.0L, 1}, {T::kUnitCubicMetrePerHour, 1.0L / 3.6L, 0}, {T::kUnitCubicMetrePerSecond, 1000.0L, 1}}},
    {T::kDimensionCurrent,      "", {{T::kUnitAmpere, 1.0L, 1}}},
    {T::kDimensionDensity,      "", {{T::kUnitKilogramPerLitre, 1.0L, 3}, {T::kUnitKilogramPerCubicMetre, 0.001L, 3}}},
    {T::kDimensionEnergy,       "", {{T::kUnitKilojoule, 1.0L, 1}, {T::kUnitKilowattHour, 3600.0L, 1}, {T::kUnitKilocalorie, 4.1868L, 0}}},
    {T::kDimensionEnthalpy,     "", {{T::kUnitKilojoulePerKilogram, 1.0L, 1}, {T::kUnitKilocaloriePerKilogram, 4.1868L, 1}}},
    {T::kDimensionHeatTransfer, "", {{T::kUnitWattPerSquareMetre, 1.0L, 1}, {T::kUnitKilocaloriePerHourSquareMetre, 4.1868L / 3.6L, 1}}},
    {T::kDimensionLength,       "", {{T::kUnitMetre, 1.0L, 3}}},
    {T::kDimensionMediumLength, "", {{T::kUnitCentimetre, 1.0L, 1}}},
    {T::kDimensionShortLength,  "", {{T::kUnitMillimetre, 1.0L, 0}, {T::kUnitInch, 25.4L, 1}}},
    {T::kDimensionMass,         "", {{T::kUnitKilogram, 1.0L, 3}, {T::kUnitPound, 0.45359237L, 3}}},
    {T::kDimensionSmallMass,    "", {{T::kUnitGram, 1.0L, 0}}},
    {T::kDimensionPower,        "", {{T::kUnitKilowatt, 1.0L, 1}, {T::kUnitKilocaloriePerHour, 4.1868L / 3600.0L, 0}}},
    {T::kDimensionPressure,     "", {{T::kUnitPascal, 1.0L, 1}, {T::kUnitMillibar, 100.0L, 3}, {T::kUnitMillimetreOfWater, 9.80665L, 3}}},
    {T::kDimensionRotation,     "", {{T::kUnitRevolutionsPerMinute, 1.0L, 0}}},
    {T::kDimensionSound,        "", {{T::kUnitDecibel, 1.0L, 0}}},
    {T::kDimensionSpeed,        "", {{T::kUnitMetrePerSecond, 1.0L, 0}, {T::kUnitKilometrePerHour, 1.0L / 3.6L, 3}}},
    {T::kDimensionSurface,      "", {{T::kUnitSquareMetre, 1.0L, 3}}},
    {T::kDimensionTemperature,  "", {{T::kUnitCelsius, 1.0L, 1}, {T::kUnitFahrenheit, 5.0L / 9.0L, 1, 32.0L}}},
    {T::kDimensionVoltage,      "", {{T::kUnitVolt, 1.0L, 0}}},
    {T::kDimensionVolume,       "", {{T::kUnitCubicMetre, 1.0L, 3}}},
    {std::nullopt,              "Appl1", {}},
    {std::nullopt,              "Appl2", {}},
    {std::nullopt,              "Appl3", {}},
};
// clang-format on
static_assert(std::size(kDimensions) == kUnitDimensionCount);

// Checks the sign before the cast so that -1 fails instead of wrapping to a huge size_t.
bool InRange(int index, std::size_t count) {
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

}  // namespace

// A text id, when set, hides ownName, which is why SetUnitName clears it.
std::string CTDimData::Name() const {
  return nameText ? UiText(*nameText) : ownName;
}

// Falls back twice: the units of kDimensions set no long name, so the list of choices shows their
// short Name.
std::string CTDimData::LongName() const {
  if (longNameText) return UiText(*longNameText);
  return ownLongName.empty() ? Name() : ownLongName;
}

// Builds one CTUnitData per kDimensions row in row order, so a dimension's index in the table
// equals its U_RepUnit value. The first listed unit has factor 1 in every row and becomes unit 0,
// the base.
std::vector<CTUnitData> CTUnitData::DefaultTable() {
  std::vector<CTUnitData> table;
  table.reserve(kUnitDimensionCount);
  for (const LTDimensionRow& row : kDimensions) {
    std::vector<CTDimData> units;
    // An application dimension has one unit without a name.
    if (!row.caption) {
      // Gives an application dimension a base unit, so UnitOrBase always has an entry 0 to fall
      // back on.
      CTDimData unnamed;
      unnamed.decimals = 1;
      units.push_back(std::move(unnamed));
    }
    for (const LTUnitRow& unit : row.units) {
      if (!unit.name) continue;
      CTDimData data;
      data.nameText = unit.name;
      data.offset = unit.offset;
      data.factor = unit.factor;
      data.decimals = unit.decimals;
      units.push_back(std::move(data));
    }
    table.push_back(CTUnitData(row.caption, row.ownCaption, std::move(units)));
  }
  return table;
}

std::string CTUnitData::Caption() const {
  return captionText_ ? UiText(*captionText_) : ownCaption_;
}

// A function-local static, built on the first call and shared by every static method, so all
// callers see the same units, current choices and listeners.
std::vector<CTUnitData>& CTUnitData::Table() {
  static std::vector<CTUnitData> table = DefaultTable();
  return table;
}

void CTUnitData::ResetUnits() {
  // Every dimension returns to the units of kDimensions, so units added by AddUnit and changed
  // names or decimals are lost. The current units and listeners become those of the rebuilt rows.
  Table() = DefaultTable();
}

// Returns null for an index outside the table; the mutating methods go through this and do nothing
// then.
CTUnitData* CTUnitData::Find(U_RepUnit dimension) {
  std::vector<CTUnitData>& table = Table();
  return InRange(dimension, table.size()) ? &table[static_cast<std::size_t>(dimension)] : nullptr;
}

// Readers fall back to the first row (kDimensionNone, one unit), so for example UnitCount of an
// unknown dimension gives 1 rather than failing.
const CTUnitData& CTUnitData::Dimension(U_RepUnit dimension) {
  const CTUnitData* data = Find(dimension);
  return data != nullptr ? *data : Table().front();
}

// An out-of-range unit reads as the base unit 0, which every dimension built by DefaultTable has.
const CTDimData& CTUnitData::UnitOrBase(int unit) const {
  return units_[InRange(unit, units_.size()) ? static_cast<std::size_t>(unit) : 0];
}

// Items are listed in unit-index order, so the position a user picks is the unit number to pass to
// SetCurrentUnit.
LTUnitChoice CTUnitData::UnitChoice(U_RepUnit dimension) {
  const CTUnitData& data = Dimension(dimension);
  LTUnitChoice choice{data.Caption(), {}, data.current_};
  for (const CTDimData& unit : data.units_) choice.items.push_back(unit.LongName());
  return choice;
}

int CTUnitData::UnitCount(U_RepUnit dimension) {
  return static_cast<int>(Dimension(dimension).units_.size());
}

std::string CTUnitData::UnitName(U_RepUnit dimension, int unit) {
  return Dimension(dimension).UnitOrBase(unit).Name();
}

std::string CTUnitData::UnitLongName(U_RepUnit dimension, int unit) {
  return Dimension(dimension).UnitOrBase(unit).LongName();
}

// Ignores an unknown dimension or unit; the long name is left unchanged.
void CTUnitData::SetUnitName(U_RepUnit dimension, int unit, std::string name) {
  CTUnitData* data = Find(dimension);
  if (data == nullptr || !InRange(unit, data->units_.size())) return;
  CTDimData& named = data->units_[static_cast<std::size_t>(unit)];
  named.nameText.reset();
  named.ownName = std::move(name);
}

// The unit's ownName stays stored but is hidden while the text id is set.
void CTUnitData::SetUnitText(U_RepUnit dimension, int unit, TTextId name) {
  CTUnitData* data = Find(dimension);
  if (data != nullptr && InRange(unit, data->units_.size()))
    data->units_[static_cast<std::size_t>(unit)].nameText = name;
}

std::string CTUnitData::BaseUnitName(U_RepUnit dimension) {
  return UnitName(dimension, 0);
}

std::string CTUnitData::CurrentUnitName(U_RepUnit dimension) {
  const CTUnitData& data = Dimension(dimension);
  return data.UnitOrBase(data.current_).Name();
}

int CTUnitData::CurrentUnit(U_RepUnit dimension) {
  return Dimension(dimension).current_;
}

// Listeners are told even when unit equals the current one, because there is no equality check.
// Both names are read before the change, so callbacks receive the old and new names.
void CTUnitData::SetCurrentUnit(U_RepUnit dimension, int unit) {
  CTUnitData* data = Find(dimension);
  if (data == nullptr || !InRange(unit, data->units_.size())) return;
  const int oldUnit = data->current_;
  const std::string oldName = data->UnitOrBase(oldUnit).Name();
  const std::string newName = data->UnitOrBase(unit).Name();
  data->current_ = unit;
  // A listener may add or remove listeners, itself included, while it is told: the others are
  // told from a copy of the list, each only while it is still registered.
  const auto listeners = data->listeners_;
  // A listener added during the loop is not in the copy and is not told this time. One removed and
  // re-added under the same key is still called with its old callback.
  for (const auto& told : listeners) {
    const auto& now = data->listeners_;
    const bool registered = std::any_of(
        now.begin(), now.end(), [&](const auto& entry) { return entry.first == told.first; });
    if (registered) told.second(oldUnit, oldName, newName, unit);
  }
}

// Returns the new unit's index, or -1 when the dimension is unknown or the factor or offset is not
// finite; decimals is not checked.
int CTUnitData::AddUnitData(U_RepUnit dimension, CTDimData unit) {
  CTUnitData* data = Find(dimension);
  // A zero factor would turn every value shown in the unit into an infinity.
  if (data == nullptr || unit.factor == 0.0L || !std::isfinite(unit.factor) ||
      !std::isfinite(unit.offset))
    return -1;
  data->units_.push_back(std::move(unit));
  return static_cast<int>(data->units_.size()) - 1;
}

// An empty longName makes LongName fall back to name.
int CTUnitData::AddUnit(U_RepUnit dimension, std::string name, long double offset,
                        long double factor, int decimals, std::string longName) {
  CTDimData unit;
  unit.ownName = std::move(name);
  unit.offset = offset;
  unit.factor = factor;
  unit.decimals = decimals;
  unit.ownLongName = std::move(longName);
  return AddUnitData(dimension, std::move(unit));
}

// With longName absent, LongName shows this unit's Name.
int CTUnitData::AddUnit(U_RepUnit dimension, TTextId name, long double offset, long double factor,
                        int decimals, std::optional<TTextId> longName) {
  CTDimData unit;
  unit.nameText = name;
  unit.offset = offset;
  unit.factor = factor;
  unit.decimals = decimals;
  unit.longNameText = longName;
  return AddUnitData(dimension, std::move(unit));
}

int CTUnitData::Decimals(U_RepUnit dimension, int unit) {
  return Dimension(dimension).UnitOrBase(unit).decimals;
}

// Stores decimals as given, without bounds; an unknown dimension or unit is ignored.
void CTUnitData::SetDecimals(U_RepUnit dimension, int unit, int decimals) {
  CTUnitData* data = Find(dimension);
  if (data != nullptr && InRange(unit, data->units_.size()))
    data->units_[static_cast<std::size_t>(unit)].decimals = decimals;
}

// Goes from the from unit to the base unit and then out to the to unit, in long double. An
// out-of-range index counts as the base unit, so with two units Convert(d, 5, 0, v) returns v
// unchanged.
double CTUnitData::Convert(U_RepUnit dimension, int from, int to, double value) {
  const CTUnitData& data = Dimension(dimension);
  if (!InRange(from, data.units_.size())) from = 0;
  if (!InRange(to, data.units_.size())) to = 0;
  if (from == to) return value;
  long double result = value;
  if (from != 0) result = data.UnitOrBase(from).ToBase(result);
  if (to != 0) result = data.UnitOrBase(to).FromBase(result);
  return static_cast<double>(result);
}

// value is in the base unit; it is shown in the current unit with that unit's decimals, and width
// goes straight to FormatNumber.
std::string CTUnitData::FormatValue(U_RepUnit dimension, int width, double value) {
  const CTUnitData& data = Dimension(dimension);
  return FormatNumber(width, data.UnitOrBase(data.current_).decimals,
                      Convert(dimension, 0, data.current_, value));
}

// Listeners are keyed by the pointer. A second registration under the same key, an empty callback
// or an unknown dimension returns false and stores nothing.
bool CTUnitData::AddListener(U_RepUnit dimension, const void* listener, TUnitListener callback) {
  CTUnitData* data = Find(dimension);
  if (data == nullptr || !callback) return false;
  for (const auto& entry : data->listeners_)
    if (entry.first == listener) return false;
  data->listeners_.emplace_back(listener, std::move(callback));
  return true;
}

// Removes every entry with this key; it may be called from a callback, and SetCurrentUnit then
// skips the removed listener.
void CTUnitData::RemoveListener(U_RepUnit dimension, const void* listener) {
  CTUnitData* data = Find(dimension);
  if (data == nullptr) return;
  std::erase_if(data->listeners_, [&](const auto& entry) { return entry.first == listener; });
}

namespace {

// For example, dimension 3 becomes "Units3".
std::string UnitsValueName(int dimension) {
  return "Units" + std::to_string(dimension);
}

}  // namespace

// Dimension 0 (kDimensionNone) is skipped, so one value is written for each other dimension,
// application dimensions included. The result is whatever WriteValues reports.
bool CTUnitData::SaveCurrentUnits(CTSettingsKey& key) {
  std::vector<std::pair<std::string, LTSettingsValue>> values;
  for (int dimension = 1; dimension < kUnitDimensionCount; ++dimension)
    values.emplace_back(UnitsValueName(dimension),
                        LTSettingsValue::Integer(CurrentUnit(static_cast<U_RepUnit>(dimension))));
  return key.WriteValues(values);
}

// A missing value reads as 0, the base unit. An index beyond the units the dimension has now is
// ignored, so units added by AddUnit must exist before this call for their stored index to take
// effect. Each accepted value tells that dimension's listeners.
void CTUnitData::LoadCurrentUnits(const CTSettingsKey& key) {
  for (int dimension = 1; dimension < kUnitDimensionCount; ++dimension) {
    const int unit = key.ReadInteger(UnitsValueName(dimension)).value_or(0);
    SetCurrentUnit(static_cast<U_RepUnit>(dimension), unit);  // ignores a unit out of range
  }
}
