/*
 * Computes pipe lengths from a piping node up to the outdoor unit and accepts an entered branch
 * length. Each length walks the parent links from the node up to, but not including, the root,
 * adding every branch length as the chosen rule counts it. The equivalent lengths also add an
 * amount for each fitting passed above the start node: either a fixed allowance or the equivalent
 * length of the catalogue model that the node or its placement references. EnterBranchLength
 * checks a value against zero and the catalogue limit before it sets and posts it.
 */
#include "design/piping/PipingLengths.h"

#include <algorithm>
#include <cmath>

#include "catalogue/Devices.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/PipingTables.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsDevicePlacement.h"
#include "design/model/QsPipingNodes.h"
#include "i18n/ProgramTexts.h"

namespace {

// Only a device node whose placement is a BS-box placement counts; joint and header nodes never
// do.
bool IsBoxNode(const Cls_QsPipingNode& node) {
  return node.IsDevice() && dynamic_cast<Cls_QsBSBPlacement*>(node.GetPlacement()) != nullptr;
}

template <class Model>
Model* ModelAt(CTDbObject& object, int field) {
  // The reference is resolved through the cache of the object's own factory; an unset field or an
  // object of another type gives null.
  const LTRecordRef ref = ReadReference(object, field);
  if (!ref.IsSet()) return nullptr;
  return dynamic_cast<Model*>(
      CTDbObject::CachedObject(ref.tableId, ref.recordId, &object.Factory()));
}

// The sum over the node and the nodes above it, without the root, of each one's counted branch
// length and what its kind adds.
template <class Added>
double SumToRoot(Cls_QsPipingNode& from, TBranchLengthRule rule, Added added) {
  double sum = 0;
  // The start node's own fitting is never added, only those passed on the way up. Example: device
  // D below joint J below root R gives rule(D) + rule(J) + added(J), and R adds nothing.
  for (Cls_QsPipingNode* node = &from; node && !node->IsRoot(); node = node->GetParent()) {
    sum += rule(*node);
    if (node != &from) sum += added(*node);
  }
  return sum;
}

}  // namespace

double PlainBranchLength(Cls_QsPipingNode& node) {
  return node.GetBranchLength();
}

double HalvedWhenSizedUp(Cls_QsPipingNode& node) {
  const double length = node.GetBranchLength();
  return node.GetSizeUpMark() ? length / 2 : length;
}

double DoubledWhenSizedUp(Cls_QsPipingNode& node) {
  const double length = node.GetBranchLength();
  const bool fitting = node.IsJoint() || node.IsHeader();
  // A marked fitting hanging directly below the root keeps its single length.
  const bool leavesRoot = node.GetParent() && node.GetParent()->IsRoot();
  return fitting && node.GetSizeUpMark() && !leavesRoot ? 2 * length : length;
}

double ActualLength(Cls_QsPipingNode& node, TBranchLengthRule rule) {
  return SumToRoot(node, rule, [](Cls_QsPipingNode&) { return 0.0; });
}

double EquivalentLengthWithAllowances(Cls_QsPipingNode& node, const LTPipingAllowances& allowances,
                                      TBranchLengthRule rule) {
  return SumToRoot(node, rule, [&](Cls_QsPipingNode& n) {
    if (n.IsJoint()) return allowances.joint;
    if (n.IsHeader()) return allowances.header;
    return IsBoxNode(n) ? allowances.bsBox : 0.0;
  });
}

double EquivalentLengthWithModels(Cls_QsPipingNode& node, TBranchLengthRule rule) {
  return SumToRoot(node, rule, [](Cls_QsPipingNode& n) {
    if (n.IsJoint() || n.IsHeader()) {
      // Joint and header nodes both take their model from the same header-joint field.
      auto* model = ModelAt<Cls_HeaderJoint>(n, Cls_QsHJPipingNode::kHeaderJoint);
      return model ? model->EquivalentLength() : 0.0;
    }
    if (!IsBoxNode(n)) return 0.0;
    // The box model is read from the placement's device field, not from the node.
    auto* box = ModelAt<Cls_BSBox>(*n.GetPlacement(), Cls_QsDevicePlacement::kDevice);
    return box ? box->EquivalentLength() : 0.0;
  });
}

const std::string& BranchLengthCaption() {
  return UiText(TTextId::kLength);
}

double LargestMaxActualLength(const CTDbObjectList& outdoorUnits) {
  double largest = 0;
  for (const auto& object : outdoorUnits) {
    if (auto* unit = dynamic_cast<Cls_OutdoorUnit*>(object.get())) {
      largest = std::max(largest, unit->MaxActualLength());
    }
  }
  return largest;
}

bool EnterBranchLength(Cls_QsPipingNode& node, double value, double largestActualLength,
                       const std::string& caption) {
  // The negated test refuses NaN as well as zero and negatives, and shows 0 as the bound.
  if (!(value > 0)) {
    CTDbObject::ShowValueOutOfRange(caption, 0, true);
    return false;
  }
  // Infinity passes the first test and is refused here; with a limit of 0, only a non-finite value
  // fails.
  if (!std::isfinite(value) || (largestActualLength > 0 && value > largestActualLength)) {
    CTDbObject::ShowValueOutOfRange(caption, largestActualLength, false);
    return false;
  }
  node.SetBranchLength(value);
  node.Post();
  return true;
}
