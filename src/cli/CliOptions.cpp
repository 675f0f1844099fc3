/*
 * Reads command options against a table of LTCliOption, one word or word pair at a time after the
 * command word, and reads the leading --lang options before any command. Every accepted option is
 * entered in values_, flags as empty text and numbers as written, and that map also answers Has;
 * numbers are stored again, parsed, in numbers_. Any fault returns nothing after its message is
 * printed.
 */
#include "cli/CliOptions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliErrors.h"
#include "designfile/PlainText.h"
#include "i18n/ProgramLanguage.h"
#include "objectstore/FloatText.h"

std::string LTCliOption::RangeText() const {
  std::string text = what;
  if (aboveMin) {
    text += " above " + GeneralText(min) + " and at most " + GeneralText(max);
  } else {
    text += " from " + GeneralText(min) + " to " + GeneralText(max);
  }
  // The unit is appended directly, so it carries its own leading space.
  return text + unit;
}

const std::string& CTCliOptions::Text(std::string_view name) const {
  // A static empty string keeps the returned reference valid for options that were not given.
  static const std::string none;
  const auto it = values_.find(name);
  return it == values_.end() ? none : it->second;
}

double CTCliOptions::Number(std::string_view name, double otherwise) const {
  const auto it = numbers_.find(name);
  return it == numbers_.end() ? otherwise : it->second;
}

std::optional<CTCliOptions> ParseCliOptions(const std::vector<std::string>& args,
                                            const std::vector<LTCliOption>& options,
                                            const char* usage, std::ostream& err) {
  CTCliOptions parsed;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&](const LTCliOption& o) { return args[i] == o.name; });
    const bool flag = option != options.end() && option->kind == LTCliOption::Kind::Flag;
    // An unknown word, or a valued option in last place, prints the whole usage. A valued option
    // takes the next word whatever it is, so a text option followed by "--json" gets "--json" as
    // its value.
    if (option == options.end() || (!flag && i + 1 >= args.size())) {
      err << usage;
      return std::nullopt;
    }
    if (parsed.Has(option->name)) {
      CliReport(err, std::string(option->name) + " is given twice", kCliNotUnderstood);
      return std::nullopt;
    }
    const std::string value = flag ? std::string() : args[++i];
    if (option->kind == LTCliOption::Kind::Number) {
      const auto number = ParseStoreFloat(value);
      // With aboveMin and min 0, a value of 0 fails and 0.001 passes; with a humidity from 0 to
      // 100, 100 passes and 100.5 fails.
      const bool inRange = number && std::isfinite(*number) && *number <= option->max &&
                           (option->aboveMin ? *number > option->min : *number >= option->min);
      if (!inRange) {
        CliReport(
            err,
            std::string(option->name) + " needs " + option->RangeText() + ", not '" + value + "'",
            kCliNotUnderstood);
        return std::nullopt;
      }
      parsed.numbers_[option->name] = *number;
    } else if (!flag && value.empty()) {
      CliReport(err, std::string(option->name) + " needs a value", kCliNotUnderstood);
      return std::nullopt;
    }
    parsed.values_[option->name] = value;
  }
  return parsed;
}

std::optional<LTCliGlobalOptions> ParseCliGlobalOptions(const std::vector<std::string>& args,
                                                        std::ostream& err) {
  LTCliGlobalOptions parsed;
  bool languageGiven = false;
  std::size_t i = 0;
  // Only options before the command word are read here; a --lang after it is left to the command's
  // own parser.
  while (i < args.size() && args[i] == "--lang") {
    if (languageGiven) {
      CliReport(err, "--lang is given twice", kCliNotUnderstood);
      return std::nullopt;
    }
    // A missing value is taken as empty, so a trailing "--lang" reports not ''.
    const std::string value = i + 1 < args.size() ? args[i + 1] : std::string();
    if (value != "ru" && value != "en") {
      CliReport(err, "--lang needs ru or en, not '" + value + "'", kCliNotUnderstood);
      return std::nullopt;
    }
    parsed.language = value == "en" ? kLanguageEnglish : kLanguageRussian;
    languageGiven = true;
    i += 2;
  }
  // With nothing after the options the command is empty, and RunCli then prints the usage.
  parsed.command.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  return parsed;
}
