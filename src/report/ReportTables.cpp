#include "report/ReportTables.h"

#include <string>
#include <utility>

#include "app/QRNSolvoMain.h"
#include "design/Preferences.h"
#include "design/QsIndPlacement.h"
#include "design/QsOutPlacement.h"
#include "design/QsPipingNodes.h"
#include "design/QsProject.h"
#include "platform/CodePage.h"
#include "report/IndoorDetails.h"
#include "report/IndoorRows.h"
#include "report/ReportValues.h"

namespace {

using LTAbbreviation = std::pair<std::string, std::string>;

std::string Utf8(const char* text) {
  return Cp1251FromUtf8(text);
}

// Pairs filled down columns 0-1 for the given number of rows, then down columns 2-3.
CTDocGrid AbbreviationGrid(const std::vector<LTAbbreviation>& pairs, int rows) {
  CTDocGrid grid(rows, 4);
  MakeBorderless(grid);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const int row = static_cast<int>(i) % rows;
    const int col = static_cast<int>(i) / rows * 2;
    if (col + 1 >= grid.Cols()) break;
    grid.Set(row, col, pairs[i].first);
    grid.Set(row, col + 1, pairs[i].second);
  }
  return grid;
}

// Line ends as the multi-line cells want them: carriage return and line feed.
std::string WithCrLf(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      result += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      result += "\r\n";
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace

CTDocGrid IdentityTable(Cls_QsProject& project, int fontSize) {
  struct LTField {
    const char* label;
    std::string text;
    bool multiLine;
  };
  const LTField fields[] = {
      {"Название проекта", project.Name(), false},
      {"Контакт", project.GetProjectReference(), false},
      {"Имя клиента", project.GetClientName(), false},
      {"Адрес клиента", WithCrLf(project.GetClientAddress()), true},
  };
  CTDocGrid grid(0, 3);
  MakeBorderless(grid);
  grid.font.size = fontSize;
  for (const LTField& field : fields) {
    if (field.text.empty()) continue;
    const int row = grid.Rows();
    grid.Resize(row + 1, 3);
    grid.Set(row, 0, Utf8(field.label), kCellItalicLabel);
    grid.Set(row, 2, field.text, field.multiLine ? kCellMultiLine : 0);
  }
  return grid;
}

CTDocGrid IndoorAbbreviationTable(const CTQRNSolvoMainImpl& core,
                                  const CTPreferences& preferences) {
  const bool required = preferences.reportRequiredCapacity;
  const bool discharge = ReportsDischarge(core, preferences);
  const int conditionType = preferences.indoorConditionType;
  std::vector<LTAbbreviation> pairs;
  // The indoor list's columns: name, model, room condition, Rq TC, TC, Rq SC, SC, heating room
  // temperature, Rq HC, HC.
  for (int column = 0; column <= kIndoorListCellCount; ++column) {
    const bool isRequired = column == 3 || column == 5 || column == 8;
    if (isRequired && !required) continue;
    pairs.emplace_back(IndoorListColumnCaption(column),
                       IndoorListColumnExplanation(column, conditionType));
  }
  if (discharge) {
    pairs.emplace_back(Utf8("Всас."), Utf8("Темпер. всасывания"));
    pairs.emplace_back(Utf8("Нагн."), Utf8("Температура нагнетания"));
  }
  pairs.emplace_back(Utf8("Поток воздуха"),
                     Utf8("Подаваемый воздух на низк. и выс. скор. вент-ра"));
  pairs.emplace_back(Utf8("Шум"), Utf8("Низкий и высокий уровень шума"));
  pairs.emplace_back("MCA", Utf8("Мин. ток в контуре, Ампер"));
  pairs.emplace_back(Utf8("ШxВxГ"), Utf8("Ширина x высота x глубина"));
  pairs.emplace_back(Utf8("Масса"), Utf8("Масса устройства"));
  const int rows = (required ? 8 : 6) + (discharge ? 1 : 0);
  return AbbreviationGrid(pairs, rows);
}

CTDocGrid OutdoorAbbreviationTable(const std::vector<Cls_QsOutPlacement*>& systems,
                                   const CTPreferences& preferences) {
  const bool efficiency = preferences.reportCopEer;
  const bool manual = HasManualLengths(systems);
  std::vector<LTAbbreviation> pairs;
  pairs.emplace_back(Utf8("Название"), Utf8("Логическое название устройсва"));
  pairs.emplace_back(Utf8("Модель"), Utf8("Название модели устройства"));
  pairs.emplace_back(Utf8("Комбинация"), Utf8("Процентное соотношение"));
  pairs.emplace_back(Utf8("Т. охлажд."), Utf8("Т. наружн. воздуха при охлажд. (по сух.терм.)"));
  pairs.emplace_back("CC", Utf8("Мощность охлаждения"));
  if (efficiency) pairs.emplace_back("EER", Utf8("EER в выбранных и номин. условиях"));
  pairs.emplace_back(Utf8("Т.  обогрева"), Utf8("Т. наружн. воздуха при обогреве (по сух. терм.)"));
  pairs.emplace_back(Utf8("НС"), Utf8("Мощность обогрева (с учетом размораживания)  "));
  if (efficiency) pairs.emplace_back("COP", Utf8("COP в выбранных и номинальных условиях"));
  pairs.emplace_back(Utf8("Трубопровод"), Utf8("Наибольшое расстояние между ВБ и НБ"));
  pairs.emplace_back(manual ? std::string("Bse Refr") : Utf8("Хладагент"),
                     Utf8("Станд. заправка хладагентом на заводе(длина труб 5м)"));
  pairs.emplace_back(std::string(), Utf8("дозаправка хладагентом "));
  pairs.emplace_back(std::string(),
                     Utf8("Для расчета  дозаправки хладагентом, см. тех. документ. QRN"));
  if (manual) pairs.emplace_back("Ex Refr", "Extra refrigerant charge");
  pairs.emplace_back(Utf8("ИП"), Utf8("ИП (напряжение и фазность)"));
  pairs.emplace_back(Utf8("Рабочий ток, А"), Utf8("Рабочий ток, А"));
  pairs.emplace_back(Utf8("Пусковой ток"), Utf8("Пусковой ток"));
  pairs.emplace_back(Utf8("Предохранители"), Utf8("Предохранители"));
  pairs.emplace_back(Utf8("ШxВxГ"), Utf8("Ширина x высота x глубина"));
  pairs.emplace_back(Utf8("Масса"), Utf8("Масса устройства"));
  return AbbreviationGrid(pairs, efficiency ? 10 : 11);
}

CTDocGrid JunctionBoxLegendTable(Cls_QsOutPlacement& system) {
  CTDocGrid grid(0, 2);
  MakeBorderless(grid);
  const auto add = [&](Cls_QsDevicePlacement& placement) {
    if (!dynamic_cast<Cls_QsIndPlacement*>(&placement)) return;
    const std::string option = IndoorJunctionBoxOptionName(placement);
    if (option.empty()) return;
    const int row = grid.Rows();
    grid.Resize(row + 1, 2);
    grid.Set(row, 0, placement.Name());
    grid.Set(row, 1, "= " + PlacementModelText(placement) + " + " + option);
  };
  for (Cls_QsDevicePlacement* child : system.Children()) {
    add(*child);
    for (Cls_QsDevicePlacement* grandchild : child->Children()) add(*grandchild);
  }
  return grid;
}
