#include "forms/ExplainTopics.h"

#include <initializer_list>

#include "diagrams/PipingDiagram.h"
#include "platform/CodePage.h"
#include "report/IndoorRows.h"

namespace {

std::vector<std::string> ExplanationLinesOf(std::initializer_list<const char*> lines) {
  std::vector<std::string> converted;
  for (const char* line : lines) converted.push_back(Cp1251FromUtf8(line));
  return converted;
}

LTExplanation ExplanationOf(const char* title, std::initializer_list<const char*> lines) {
  LTExplanation explanation{Cp1251FromUtf8(title), {}};
  for (const char* line : lines) explanation.lines.push_back(Cp1251FromUtf8(line));
  return explanation;
}

}  // namespace

std::optional<LTExplanation> ExplanationTopic(int topic, int conditionType) {
  switch (topic) {
    case kExplainDiversity:
      return ExplanationOf(
          "Варианты решений",
          {"Вариант решения: Работа каждого внутреннего блока, в случае неодновременной работы "
           "всех блоков",
           "",
           "Примечание: Вариант выбора одного из возможных решений зависит от тепловых нагрузок "
           "и тепловыделения самого здания"});
    case kExplainDischarge:
      return ExplanationOf(
          "Температура Нагнетания",
          {"Внимание:",
           "Вводимая температура на всасывании это температура в помещении в начале работы "
           "цикла разогрева. Например, после оснанова в выходные, в понедельник утром в 6 ч. "
           "утра.",
           "", "Помните, что миним. значение температуры для работы внутри помещения 15°CDB."});
    case kExplainIndoorList: {
      LTExplanation explanation = ExplanationOf("Аббревиатуры", {});
      for (int column = 0; column <= kIndoorListCellCount; ++column) {
        explanation.lines.push_back(IndoorListColumnCaption(column) + " - " +
                                    IndoorListColumnExplanation(column, conditionType));
      }
      return explanation;
    }
    case kExplainPiping:
      return LTExplanation{Cp1251FromUtf8("Пояснения к схеме трубопровода"),
                           TabExplanationLines(TQsTab::kPiping)};
    default:
      return std::nullopt;
  }
}

std::vector<std::string> TabExplanationLines(TQsTab tab) {
  switch (tab) {
    case TQsTab::kIndoor:
      return ExplanationLinesOf(
          {"Здесь перечислены все внутренние блоки проекта. Кнопка \"Добавить\" создаёт блок: "
           "задайте для него требуемую мощность охлаждения и обогрева и условия в помещении.",
           "Модель блока подбирается, когда блок подсоединён к наружному блоку на вкладке "
           "\"Наружные блоки\". Двойной щелчок по строке открывает блок для изменения, "
           "клавиша Delete удаляет выбранные блоки, порядок строк меняется перетаскиванием."});
    case TQsTab::kOutdoor:
      return ExplanationLinesOf(
          {"Кнопка \"Добавить\" создаёт систему с наружным блоком. Перетащите внутренние блоки "
           "из списка неподсоединённых блоков на систему, BS-блок или гребенку, чтобы "
           "подсоединить их.",
           "Двойной щелчок или кнопка \"Изменить\" открывает выбранный элемент, клавиша Delete "
           "удаляет его. Значок ошибки или предупреждения означает, что подбор не завершён; "
           "причина показана в строке состояния."});
    case TQsTab::kPiping: {
      std::vector<std::string> lines = ExplanationLinesOf(
          {"Схема показывает трубопровод выбранной системы: наружный блок, разветвители, "
           "гребенки, BS-блоки и внутренние блоки с диаметрами труб (жидкость x газ).",
           "Щелчок по элементу называет его над схемой. В вертикальном расположении двойной "
           "щелчок по блоку переносит его ветвь влево; кнопка \"Сброс\" восстанавливает "
           "исходную схему.",
           "Если длины труб системы вводятся вручную, двойной щелчок по элементу открывает ввод "
           "длины трубы, идущей к нему сверху; трубы без длины показаны красным."});
      lines.push_back(PipingReducerNote());
      return lines;
    }
    default:
      return {};
  }
}

std::string TabRefusalText(TQsTab tab) {
  switch (tab) {
    case TQsTab::kOutdoor:
      return Cp1251FromUtf8("Сначала добавьте внутренние блоки на вкладке \"Внутренние Блоки\"");
    case TQsTab::kPiping:
      return Cp1251FromUtf8(
          "Трубопровод доступен, когда подобрана хотя бы одна система без серьёзных ошибок");
    case TQsTab::kWiring:
    case TQsTab::kCentral:
    case TQsTab::kReports:
      return Cp1251FromUtf8("Вкладка доступна, когда хотя бы одна система подобрана без ошибок");
    default:
      return {};
  }
}
