#include "report/CsvExport.h"

#include <mutex>

#include "app/QRNSolvoMain.h"
#include "design/QsOutPlacement.h"
#include "i18n/MessageCatalog.h"
#include "i18n/NumberText.h"
#include "platform/CodePage.h"
#include "platform/SafeFileWriter.h"
#include "platform/Stream.h"
#include "report/IndoorDetails.h"
#include "report/MaterialList.h"
#include "report/OptionsTables.h"
#include "report/OutdoorTables.h"
#include "report/ReportValues.h"

namespace {

constexpr int kMsgCsvCannotCreate = -3;
constexpr int kMsgCsvProjectNotSaved = 10121;
constexpr const char* kCsvLineEnd = "\r\n";

std::mutex& CsvSeparatorMutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<std::string>& CsvSeparatorOverride() {
  static std::optional<std::string> separator;
  return separator;
}

void AddCsvLine(std::string& text, const std::string& line) {
  text += line;
  text += kCsvLineEnd;
}

void AddCsvTitle(std::string& text, const char* utf8) {
  AddCsvLine(text, Cp1251FromUtf8(utf8));
}

}  // namespace

std::string CsvListSeparator() {
  {
    std::lock_guard<std::mutex> lock(CsvSeparatorMutex());
    if (CsvSeparatorOverride()) return *CsvSeparatorOverride();
  }
  return UserDecimalSeparator() == ',' ? ";" : ",";
}

void SetCsvListSeparatorOverride(std::optional<std::string> separator) {
  std::lock_guard<std::mutex> lock(CsvSeparatorMutex());
  CsvSeparatorOverride() = std::move(separator);
}

CTScopedCsvListSeparator::CTScopedCsvListSeparator(std::string separator) {
  std::lock_guard<std::mutex> lock(CsvSeparatorMutex());
  previous_ = CsvSeparatorOverride();
  CsvSeparatorOverride() = std::move(separator);
}

CTScopedCsvListSeparator::~CTScopedCsvListSeparator() {
  SetCsvListSeparatorOverride(previous_);
}

std::string CsvCell(const std::string& text) {
  std::string cell = "\"";
  for (const char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  cell += '"';
  return cell;
}

std::string CsvTableText(const CTDocGrid& grid, const std::string& separator) {
  std::string text;
  for (int r = 0; r < grid.Rows(); ++r) {
    for (int c = 0; c < grid.Cols(); ++c) {
      if (c > 0) text += separator;
      text += CsvCell(grid.Cell(r, c).text);
    }
    text += kCsvLineEnd;
  }
  return text;
}

std::string CsvReportText(CTQRNSolvoMainImpl& core, const std::vector<Cls_QsOutPlacement*>& systems,
                          const CTPreferences& preferences, const LTCsvSections& sections,
                          const std::string& separator) {
  std::string text;
  if (sections.materialList) {
    AddCsvTitle(text, "Список материалов");
    text += CsvTableText(MaterialListTable(ComputeMaterialList(core)), separator);
    AddCsvLine(text, {});
  }
  if (sections.indoorDetails) {
    AddCsvTitle(text, "Детали внутр. блока");
    for (Cls_QsOutPlacement* system : systems) {
      AddCsvLine(text, SystemTitle(*system));
      text += CsvTableText(IndoorDetailsTable(core, *system, preferences), separator);
    }
    AddCsvLine(text, {});
  }
  if (sections.outdoorDetails) {
    AddCsvTitle(text, "Детали наружного блока");
    text += CsvTableText(OutdoorSummaryTable(core, systems, preferences), separator);
    text += CsvTableText(OutdoorElectricalTable(systems), separator);
    AddCsvLine(text, {});
  }
  if (sections.options) {
    AddCsvTitle(text, "Опции устройства");
    const CTDocGrid outdoor = OptionsTable(core.Project(), LTOptionsTableKind::kOutdoorUnits);
    if (outdoor.Rows() > 1) {
      AddCsvTitle(text, "Опции наружного блока");
      text += CsvTableText(outdoor, separator);
    }
    const CTDocGrid boxes = OptionsTable(core.Project(), LTOptionsTableKind::kBSBoxes);
    if (boxes.Rows() > 1) {
      AddCsvTitle(text, "Опции BS-блока");
      text += CsvTableText(boxes, separator);
      AddCsvLine(text, {});
    }
    const CTDocGrid indoor = OptionsTable(core.Project(), LTOptionsTableKind::kIndoorUnits);
    if (indoor.Rows() > 1) {
      AddCsvTitle(text, "Опции внутр. блока");
      text += CsvTableText(indoor, separator);
    }
    AddCsvLine(text, {});
  }
  return text;
}

void WriteCsvReport(CTStream& stream, CTQRNSolvoMainImpl& core,
                    const std::vector<Cls_QsOutPlacement*>& systems,
                    const CTPreferences& preferences, const LTCsvSections& sections,
                    const std::string& separator) {
  stream.WriteAll(CsvReportText(core, systems, preferences, sections, separator));
}

bool ExportReportToFile(CTQRNSolvoMainImpl& core, const std::string& fileName,
                        const std::vector<Cls_QsOutPlacement*>& systems,
                        const CTPreferences& preferences, const LTCsvSections& sections) {
  // The content is computed before the file is touched, so a failure leaves no partial file.
  const std::string text = CsvReportText(core, systems, preferences, sections, CsvListSeparator());
  std::string reason;
  if (!WriteFileSafely(
          fileName, [&](CTStream& out) { out.WriteAll(text); }, reason)) {
    TBaseMsg::ShowErrorWithReason(kMsgCsvCannotCreate, CTMsgList{fileName}, reason);
    return false;
  }
  if (core.IsModified()) TBaseMsg::ShowWarning(kMsgCsvProjectNotSaved);
  return true;
}
