#include "forms/ExplainTopics.h"

#include <initializer_list>

#include "platform/CodePage.h"
#include "report/IndoorRows.h"

namespace {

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
    default:
      return std::nullopt;
  }
}
