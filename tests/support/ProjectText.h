#pragma once

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CompressedWrapper.h"
#include "platform/MemoryStream.h"
#include "platform/Stream.h"
#include "support/TestSupport.h"

// Test helpers that damage project files the way a hand edit or a faulty program would: the
// plain text form of a project taken apart into tables and records whose values a test edits.
namespace testsupport {

// A project's plain text taken apart into what a test edits: the declarations as written, each
// table's field names, and each table's records as their value tokens ("2 17", "5 3 abc").
class LTProjectText {
 public:
  explicit LTProjectText(const std::string& text) : text_(text) {
    Line();  // the header
    while (Token() != "0") {
      const int table = std::stoi(Declaration().second);
      std::vector<std::string>& names = fields_[table];
      while (Token() != "0") names.push_back(Declaration().first);
    }
    declarations_ = text_.substr(0, pos_);
    while (Token() != "0") {
      const int table = std::stoi(Token());
      Token();
      const int count = std::stoi(Token());
      auto& rows = records_[table];
      for (int r = 0; r < count; ++r) {
        std::vector<std::string>& values = rows.emplace_back();
        for (std::size_t f = 0; f < fields_[table].size(); ++f) values.push_back(Value());
      }
    }
  }

  std::string Text() const {
    std::string text = declarations_ + "\r\n";
    for (const auto& [table, rows] : records_) {
      text += "2 " + std::to_string(table) + " 2 " + std::to_string(rows.size()) + "\r\n";
      for (const auto& values : rows) {
        for (const std::string& value : values) text += value + " ";
        text += "\r\n";
      }
    }
    return text + "0\r\n";
  }

  std::vector<std::vector<std::string>>& Records(int table) { return records_[table]; }
  std::size_t Field(int table, const std::string& name) const {
    const auto& names = fields_.at(table);
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) throw std::runtime_error("no field " + name);
    return static_cast<std::size_t>(it - names.begin());
  }
  // A record's integer value ("2 n") of a field, and setting one.
  int Int(int table, std::size_t record, const std::string& field) const {
    return std::stoi(records_.at(table)[record][Field(table, field)].substr(2));
  }
  void SetInt(int table, std::size_t record, const std::string& field, int value) {
    records_[table][record][Field(table, field)] = "2 " + std::to_string(value);
  }
  // Writes a number into a record's field, keeping the field's type code ("3 1e308").
  void SetNumber(int table, std::size_t record, const std::string& field, const std::string& n) {
    std::string& value = records_[table][record][Field(table, field)];
    value = value.substr(0, value.find(' ') + 1) + n;
  }
  // The record of a table with that id.
  std::size_t IndexOf(int table, int id) const {
    const auto& rows = records_.at(table);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (Int(table, i, FirstField(table)) == id) return i;
    }
    throw std::runtime_error("no record " + std::to_string(id));
  }
  const std::string& FirstField(int table) const { return fields_.at(table).front(); }
  int HighestId(int table) const {
    int highest = 0;
    for (std::size_t i = 0; i < records_.at(table).size(); ++i) {
      highest = std::max(highest, Int(table, i, FirstField(table)));
    }
    return highest;
  }

 private:
  void SkipSpace() {
    while (pos_ < text_.size() && std::string_view(" \r\n").find(text_[pos_]) != std::string::npos)
      ++pos_;
  }
  std::string Token() {
    SkipSpace();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && std::string_view(" \r\n").find(text_[pos_]) == std::string::npos)
      ++pos_;
    return text_.substr(start, pos_ - start);
  }
  void Line() { pos_ = text_.find('\n') + 1; }
  // A declaration after its "5": the length-prefixed name and the number after it.
  std::pair<std::string, std::string> Declaration() {
    const std::size_t length = std::stoul(Token());
    const std::string name = text_.substr(pos_ + 1, length);
    pos_ += 1 + length;
    return {name, Token()};
  }
  std::string Value() {
    const std::string type = Token();
    if (type != "5" && type != "8" && type != "9") return type + " " + Token();
    const std::string length = Token();
    const std::string bytes = text_.substr(pos_ + 1, std::stoul(length));
    pos_ += 1 + bytes.size();
    return type + " " + length + " " + bytes;
  }

  std::string text_;
  std::size_t pos_ = 0;
  std::string declarations_;
  std::map<int, std::vector<std::string>> fields_;
  std::map<int, std::vector<std::vector<std::string>>> records_;
};

// Points a record's reference (the _CLS_REF/_OBJ_REF pair) at a record.
inline void SetRef(LTProjectText& text, int table, std::size_t record, const std::string& reference,
                   int targetTable, int targetId) {
  text.SetInt(table, record, reference + "_CLS_REF", targetTable);
  text.SetInt(table, record, reference + "_OBJ_REF", targetId);
}

// The plain text of a compressed project file (the form a test edits); empty when the file is
// no compressed store.
inline std::string PlainProjectText(const std::string& file) {
  CTMemoryStream source(ReadFile(file));
  CTCompressedTextReader reader;
  std::string plain;
  if (!reader.Open(source, "Q3T") || !ReadRest(reader.Text(), plain)) return {};
  return plain;
}

}  // namespace testsupport
