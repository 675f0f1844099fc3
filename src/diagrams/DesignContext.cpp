/*
 * Award text is the project's award string without its first two characters.
 */
#include "diagrams/DesignContext.h"

std::string CTDesignContext::AwardText() const {
  const std::string award = project_.GetAwardString();
  return award.size() > 2 ? award.substr(2) : std::string();
}
