/*
 * Builds small text DXF files for tests: each group is its code and its value on two lines,
 * DxfFile wraps header, tables, blocks and entities in SECTION/ENDSEC pairs and ends with EOF,
 * Units writes the $INSUNITS header variable, and Line writes a LINE entity on a layer.
 */
#pragma once

#include <string>

// Small DXF files written in the tests: sections of group-code/value lines.
namespace plantest {

inline std::string Group(int code, const std::string& value) {
  return std::to_string(code) + "\n" + value + "\n";
}

inline std::string DxfFile(const std::string& header, const std::string& tables,
                           const std::string& blocks, const std::string& entities) {
  return Group(0, "SECTION") + Group(2, "HEADER") + header + Group(0, "ENDSEC") +
         Group(0, "SECTION") + Group(2, "TABLES") + tables + Group(0, "ENDSEC") +
         Group(0, "SECTION") + Group(2, "BLOCKS") + blocks + Group(0, "ENDSEC") +
         Group(0, "SECTION") + Group(2, "ENTITIES") + entities + Group(0, "ENDSEC") +
         Group(0, "EOF");
}

inline std::string Units(int code) {
  return Group(9, "$INSUNITS") + Group(70, std::to_string(code));
}

inline std::string Line(double x1, double y1, double x2, double y2,
                        const std::string& layer = "0") {
  // std::to_string prints six decimals, so 20000 is written as 20000.000000.
  return Group(0, "LINE") + Group(8, layer) + Group(10, std::to_string(x1)) +
         Group(20, std::to_string(y1)) + Group(11, std::to_string(x2)) +
         Group(21, std::to_string(y2));
}

}  // namespace plantest
