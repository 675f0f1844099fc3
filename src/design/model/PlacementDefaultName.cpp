// Default names of new placements: the kind's prefix and the next free number.

#include <string>
#include <vector>

#include "design/model/QsDevicePlacement.h"
#include "design/model/QsIndPlacement.h"
#include "objectstore/NameNumbers.h"
#include "objectstore/TableInfo.h"

std::string NextDefaultName(const std::string& prefix, const std::vector<std::string>& names) {
  CTNameNumbers numbers;
  for (const std::string& name : names) numbers.Add(name);
  return prefix + NextNumber(numbers.Largest());
}

// The store keeps the trailing numbers of every table's names counted, so a new placement is
// named in logarithmic time however many placements the project has.
void Cls_QsDevicePlacement::MakeDefaultName(std::string& text) {
  // Indoor units and their variants are numbered together.
  const bool indoor = Table().DescendsFrom(Cls_QsIndPlacement::kTableId);
  const int tableId = indoor ? Cls_QsIndPlacement::kTableId : TableId();
  std::string prefix;
  GetNamePrefix(prefix);
  text = prefix + NextNumber(LargestNameNumber(tableId, indoor, this, &Factory()));
}
