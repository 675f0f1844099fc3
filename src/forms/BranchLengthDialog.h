#pragma once

#include <string>

#include "i18n/BasicDialog.h"
#include "i18n/DimValue.h"

class Cls_QsPipingNode;

// The entry of one pipe's length (a node's branch length: the pipe from the node up to its
// parent) without its window, for systems whose lengths are entered by hand. The length is one
// dimensioned value shown and typed in the user's length unit; OK reads what is typed, refuses
// what is not a number or lies outside (0, the largest actual length of the catalogue's outdoor
// units], naming the bound in the display unit, and writes and posts the accepted length.
class CTBranchLengthDialog : public CTBasicDialog {
 public:
  // largestActualLength in metres; 0 sets no upper bound (a catalogue without outdoor units).
  CTBranchLengthDialog(Cls_QsPipingNode& node, double largestActualLength);
  ~CTBranchLengthDialog() override;

  Cls_QsPipingNode& Node() const { return node_; }
  // "Enter Piping Length".
  static std::string WindowCaption();
  // Which pipe is edited: "Труба от «<upper end>» до «<lower end>»", each end named by its
  // placement's full name or, for a joint, by its caption and its fitting's name.
  const std::string& PipeText() const { return pipeText_; }
  // Where the length comes from in a building laid out on floors: measured on the plan, or
  // typed by hand over it; empty otherwise.
  const std::string& SourceText() const { return sourceText_; }
  // The value's caption ("Длина").
  static const std::string& LengthCaption();
  // The value: dimension length, shown in the user's length unit; it starts at the node's
  // length (empty while the node has none).
  CTDimValue& Length() { return length_; }
  std::string UnitName() const { return length_.UnitName(); }
  double LargestActualLength() const { return largest_; }

  // What is typed, in the display unit (CP1251).
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }

  // OK: validates what is typed and writes it; false (with the message shown) keeps the dialog
  // open.
  bool Accept();
  bool Validate() override;

 private:
  // The accepted length in metres, set by Validate.
  double accepted_ = 0;
  Cls_QsPipingNode& node_;
  double largest_;
  CTDimValue length_;
  std::string initialText_;
  std::string text_;
  std::string pipeText_;
  std::string sourceText_;
};
