#pragma once

#include <string>

// The program's version: 252, shown as "2.5.2"; the character set of its texts and the language
// they are written in (Russian, Russia).
inline constexpr int kProgramVersionNumber = 252;
inline constexpr int kProgramCharset = 204;
inline constexpr int kProgramLanguageId = 0x0419;
// The catalogue version the program reads.
inline constexpr const char* kRequiredCatalogueVersion = "5.3";

// The version text the program writes into the projects it saves.
inline std::string ProgramVersionText() {
  const int v = kProgramVersionNumber;
  return std::to_string(v / 100) + "." + std::to_string(v / 10 % 10) + "." + std::to_string(v % 10);
}
