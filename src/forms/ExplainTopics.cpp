/*
 * Builds the explanation window's topics and the tabs' memo and refusal texts from fixed lists of
 * text ids, each turned into a string by UiText. Topic numbers without an entry give std::nullopt,
 * and tabs without a memo or refusal give empty results.
 */
#include "forms/ExplainTopics.h"

#include <initializer_list>
#include <optional>

#include "diagrams/PipingDiagram.h"
#include "i18n/ProgramTexts.h"
#include "report/IndoorRows.h"

namespace {

// Turns the ids into strings in the order given, with no empty lines.
std::vector<std::string> ExplanationLinesOf(std::initializer_list<TTextId> lines) {
  std::vector<std::string> texts;
  for (const TTextId line : lines) texts.push_back(UiText(line));
  return texts;
}

// An empty line of an explanation.
constexpr std::optional<TTextId> kEmptyLine;

LTExplanation ExplanationOf(TTextId title, std::initializer_list<std::optional<TTextId>> lines) {
  LTExplanation explanation{UiText(title), {}};
  for (const std::optional<TTextId>& line : lines)
    explanation.lines.push_back(line ? UiText(*line) : std::string());
  return explanation;
}

}  // namespace

std::optional<LTExplanation> ExplanationTopic(int topic, int conditionType) {
  using enum TTextId;
  switch (topic) {
    case kExplainDiversity:
      return ExplanationOf(kExplainDiversityTitle,
                           {kExplainDiversityText, kEmptyLine, kExplainDiversityNote});
    case kExplainDischarge:
      return ExplanationOf(kExplainDischargeTitle,
                           {kExplainDischargeAttention, kExplainDischargeText, kEmptyLine,
                            kExplainDischargeMinimum});
    case kExplainIndoorList: {
      LTExplanation explanation = ExplanationOf(kAbbreviations, {});
      // The bound is inclusive, so kIndoorListCellCount + 1 lines follow, one "caption -
      // explanation" line for each column. Each explanation depends on conditionType.
      for (int column = 0; column <= kIndoorListCellCount; ++column) {
        explanation.lines.push_back(IndoorListColumnCaption(column) + " - " +
                                    IndoorListColumnExplanation(column, conditionType));
      }
      return explanation;
    }
    case kExplainPiping:
      // The piping topic reuses the piping tab's memo lines, so both show the same text, reducer
      // note included.
      return LTExplanation{UiText(kExplainPipingTitle), TabExplanationLines(TQsTab::kPiping)};
    default:
      return std::nullopt;
  }
}

std::vector<std::string> TabExplanationLines(TQsTab tab) {
  using enum TTextId;
  switch (tab) {
    case TQsTab::kIndoor:
      return ExplanationLinesOf({kExplainIndoorTab1, kExplainIndoorTab2});
    case TQsTab::kOutdoor:
      return ExplanationLinesOf({kExplainOutdoorTab1, kExplainOutdoorTab2});
    case TQsTab::kPiping: {
      std::vector<std::string> lines =
          ExplanationLinesOf({kExplainPipingTab1, kExplainPipingTab2, kExplainPipingTab3});
      // The reducer note always comes after the three fixed paragraphs.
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
      return UiText(TTextId::kRefusalOutdoorTab);
    case TQsTab::kPiping:
      return UiText(TTextId::kRefusalPipingTab);
    case TQsTab::kWiring:
    // The wiring, central and reports tabs share one refusal text.
    case TQsTab::kCentral:
    case TQsTab::kReports:
      return UiText(TTextId::kRefusalOtherTabs);
    default:
      return {};
  }
}
