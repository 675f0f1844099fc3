/*
 * Lists the catalogue's outdoor units, indoor units and BS boxes that are not marked deleted, and
 * prints them either as three aligned text tables or as one JSON document. RunCatalogueCommand
 * parses the options, opens the catalogue, builds an LTCatalogueListing through ListCatalogue and
 * passes it to one of the two writers. Catalogue strings are converted with Utf8FromCp1251 while
 * the listing is built, so both writers work on UTF-8 text only. An outdoor row takes its cooling
 * and heating kilowatts from the model's combination row at 100 %, and leaves them empty when
 * there is no such row.
 */
#include "cli/CatalogueCommand.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "catalogue/CapacityTables.h"
#include "catalogue/Devices.h"
#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/PipingTables.h"
#include "cli/CliCatalogue.h"
#include "cli/CliErrors.h"
#include "cli/CliOptions.h"
#include "cli/CliTexts.h"
#include "designfile/PlainText.h"
#include "i18n/TextId.h"
#include "platform/CodePage.h"

namespace {

const char kCatalogueUsage[] = "usage: qrnsolvo-cli catalogue [--json] [--catalogue FILE]\n";

std::string Text(const std::string& codePageBytes) {
  return Utf8FromCp1251(codePageBytes);
}

// Family numbers 0, 1 and 2 map to the heat recovery, heat pump and cooling only texts; any other
// value prints "?" rather than failing.
std::string FamilyText(int family) {
  switch (family) {
    case 0:
      return CliText(TTextId::kCliHeatRecovery);
    case 1:
      return CliText(TTextId::kCliHeatPump);
    case 2:
      return CliText(TTextId::kCliCoolingOnly);
  }
  return "?";
}

// The row of the outdoor model's combination table at 100 %, if it has one.
std::unique_ptr<Cls_OutCombination> RatedRow(Cls_OutdoorUnit& unit) {
  for (auto& object :
       unit.RelatedObjects(Cls_OutCombination::kTableId, Cls_OutCombination::kOutdoorUnit)) {
    // The related objects belong to the list RelatedObjects returns, which lives only as long as
    // this loop; the comparison with 100.0 is exact.
    auto* row = dynamic_cast<Cls_OutCombination*>(object.get());
    if (row && row->Combination() == 100.0) {
      // Releasing the matching object before rewrapping it keeps it alive past the list's
      // destruction; without this, the list would delete the row and the returned pointer would
      // dangle.
      object.release();
      return std::unique_ptr<Cls_OutCombination>(row);
    }
  }
  return nullptr;
}

std::string RefrigerantName(Cls_OutdoorUnit& unit, CTBaseFactory& factory) {
  const LTRecordRef ref = unit.RefrigerantRef();
  // An unset reference gives an empty name, which the text table prints as "-" and the JSON writes
  // as an empty string.
  if (!ref.IsSet()) return std::string();
  CTDbObject* refrigerant = CTDbObject::CachedObject(ref.tableId, ref.recordId, &factory);
  return refrigerant ? Text(refrigerant->Name()) : std::string();
}

// The models of a table that are not retired, in catalogue order.
CTDbObjectList LiveModels(int tableId, CTBaseFactory& factory) {
  CTDbObjectList models;
  for (auto& object : CTDbObject::AllObjects(tableId, false, &factory)) {
    // Records whose IsDeleted is true are dropped, and the rest keep the order AllObjects returns
    // them in.
    if (!object->IsDeleted()) models.push_back(std::move(object));
  }
  return models;
}

std::string Cell(const std::optional<double>& value) {
  return value ? GeneralText(*value) : "-";
}

// JSON numbers; null for nothing and for a value that is not finite.
nlohmann::ordered_json Json(const std::optional<double>& value) {
  // Both an empty optional and a NaN or infinite value become JSON null; plain doubles reach this
  // function through the implicit conversion to std::optional.
  return value && std::isfinite(*value) ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

// Prints a titled table: the text columns left-aligned, the number columns right-aligned.
void PrintTable(std::ostream& out, const std::string& title, const std::vector<std::string>& header,
                const std::vector<bool>& numeric,
                const std::vector<std::vector<std::string>>& rows) {
  // Widths are counted in characters with CharacterCount, not bytes, so multi-byte UTF-8 names
  // still line up. Each row must have no more cells than the header, and numeric must have one
  // flag per header column, or the indexing here and below goes out of range.
  std::vector<std::size_t> widths(header.size());
  for (std::size_t c = 0; c < header.size(); ++c) widths[c] = CharacterCount(header[c]);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], CharacterCount(row[c]));
  }
  auto line = [&](const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      // The subtraction cannot underflow, because each width is the largest count of its column
      // over the header and all rows. For example, with width 5 a numeric "12" becomes "   12" and
      // a text "ab" becomes "ab   ".
      const std::string pad(widths[c] - CharacterCount(cells[c]), ' ');
      if (c > 0) text += "  ";
      text += numeric[c] ? pad + cells[c] : cells[c] + pad;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out << text << '\n';
  };
  // The title is followed by the row count, for example "title (3)", and then by the header line.
  out << title << " (" << rows.size() << ")\n";
  line(header);
  for (const auto& row : rows) line(row);
}

}  // namespace

LTCatalogueListing ListCatalogue(CTBaseFactory& factory) {
  LTCatalogueListing listing;
  for (auto& object : LiveModels(Cls_OutdoorUnit::kTableId, factory)) {
    // The cast to a reference throws std::bad_cast if a record of the outdoor table is not a
    // Cls_OutdoorUnit.
    auto& unit = dynamic_cast<Cls_OutdoorUnit&>(*object);
    const auto rated = RatedRow(unit);
    LTCatalogueListing::Outdoor row;
    row.name = Text(unit.Name());
    row.series = Text(unit.Series());
    row.family = unit.Family();
    row.horsepower = unit.Horsepower();
    row.capacityIndex = unit.GetCapacityIndexAt(100.0);
    // Without a 100 % combination row, coolingKW and heatingKW stay empty; the text table then
    // shows "-" and the JSON shows null.
    if (rated) {
      row.coolingKW = rated->CUnitSize();
      row.heatingKW = rated->HUnitSize();
    }
    row.refrigerant = RefrigerantName(unit, factory);
    row.maxIndoorUnits = unit.MaxIndoorUnits();
    listing.outdoorUnits.push_back(std::move(row));
  }
  for (auto& object : LiveModels(Cls_IndoorUnit::kTableId, factory)) {
    auto& unit = dynamic_cast<Cls_IndoorUnit&>(*object);
    listing.indoorUnits.push_back({Text(unit.Name()), Text(unit.Family()), Text(unit.Series()),
                                   unit.CapIndex(), unit.CUnitSize(), unit.HUnitSize()});
  }
  for (auto& object : LiveModels(Cls_BSBox::kTableId, factory)) {
    auto& box = dynamic_cast<Cls_BSBox&>(*object);
    listing.bsBoxes.push_back({Text(box.Name()), Text(box.Series()), box.MaxCapIndex()});
  }
  return listing;
}

void WriteCatalogueText(const LTCatalogueListing& listing, std::ostream& out) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& u : listing.outdoorUnits) {
    rows.push_back({u.name, u.series, FamilyText(u.family), std::to_string(u.horsepower),
                    GeneralText(u.capacityIndex), Cell(u.coolingKW), Cell(u.heatingKW),
                    u.refrigerant.empty() ? "-" : u.refrigerant, std::to_string(u.maxIndoorUnits)});
  }
  PrintTable(out, CliText(TTextId::kCliOutdoorUnits),
             {CliText(TTextId::kCliColName), CliText(TTextId::kCliColSeries),
              CliText(TTextId::kCliColFamily), CliText(TTextId::kCliColHorsepower),
              CliText(TTextId::kCliColIndex), CliText(TTextId::kCliColCoolingKw),
              CliText(TTextId::kCliColHeatingKw), CliText(TTextId::kCliRefrigerantLower),
              CliText(TTextId::kCliColMaxIndoor)},
             {false, false, false, true, true, true, true, false, true}, rows);
  rows.clear();
  for (const auto& u : listing.indoorUnits) {
    rows.push_back({u.name, u.family, u.series, GeneralText(u.capacityIndex),
                    GeneralText(u.coolingKW), GeneralText(u.heatingKW)});
  }
  // A blank line separates each table from the one before it.
  out << '\n';
  PrintTable(out, CliText(TTextId::kCliIndoorUnits),
             {CliText(TTextId::kCliColName), CliText(TTextId::kCliColFamily),
              CliText(TTextId::kCliColSeries), CliText(TTextId::kCliColIndex),
              CliText(TTextId::kCliColCoolingKw), CliText(TTextId::kCliColHeatingKw)},
             {false, false, false, true, true, true}, rows);
  rows.clear();
  for (const auto& b : listing.bsBoxes) {
    rows.push_back({b.name, b.series, GeneralText(b.maxCapacityIndex)});
  }
  out << '\n';
  PrintTable(out, CliText(TTextId::kCliBsBoxes),
             {CliText(TTextId::kCliColName), CliText(TTextId::kCliColSeries),
              CliText(TTextId::kCliColMaxIndex)},
             {false, false, true}, rows);
}

void WriteCatalogueJson(const LTCatalogueListing& listing, std::ostream& out) {
  nlohmann::ordered_json json;
  // ordered_json keeps the keys in insertion order, so the output always lists outdoor_units,
  // indoor_units and bs_boxes in that order, each as an array even when it is empty.
  auto& outdoor = json["outdoor_units"] = nlohmann::ordered_json::array();
  for (const auto& u : listing.outdoorUnits) {
    outdoor.push_back({
        {"name", u.name},
        {"series", u.series},
        {"family", u.family},
        {"horsepower", u.horsepower},
        {"capacity_index", Json(u.capacityIndex)},
        {"cooling_kW", Json(u.coolingKW)},
        {"heating_kW", Json(u.heatingKW)},
        {"refrigerant", u.refrigerant},
        {"max_indoor_units", u.maxIndoorUnits},
    });
  }
  auto& indoor = json["indoor_units"] = nlohmann::ordered_json::array();
  for (const auto& u : listing.indoorUnits) {
    indoor.push_back({
        {"name", u.name},
        {"family", u.family},
        {"series", u.series},
        {"capacity_index", Json(u.capacityIndex)},
        {"cooling_kW", Json(u.coolingKW)},
        {"heating_kW", Json(u.heatingKW)},
    });
  }
  auto& boxes = json["bs_boxes"] = nlohmann::ordered_json::array();
  for (const auto& b : listing.bsBoxes) {
    boxes.push_back({
        {"name", b.name},
        {"series", b.series},
        {"max_capacity_index", Json(b.maxCapacityIndex)},
    });
  }
  // The document is indented by two spaces per level and ends with a newline.
  out << json.dump(2) << '\n';
}

int RunCatalogueCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
  const auto options = ParseCliOptions(args, {FlagOption("--json"), TextOption("--catalogue")},
                                       kCatalogueUsage, err);
  // Bad options stop the command before the catalogue is opened.
  if (!options) return kCliNotUnderstood;
  CTCliCatalogue catalogue(err);
  if (!catalogue.Open(options->Text("--catalogue"))) return kCliFailed;
  // The listing is fully built before anything is written, so a failed open writes nothing to out.
  const LTCatalogueListing listing = ListCatalogue(catalogue.Factory());
  if (options->Has("--json")) {
    WriteCatalogueJson(listing, out);
  } else {
    WriteCatalogueText(listing, out);
  }
  return kCliDone;
}
