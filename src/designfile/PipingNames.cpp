/*
 * Turns the nodes of a system's piping tree into named elements for the design. A joint is named
 * by the first non-joint node down each of its two branches; any other node is named by its
 * placement's name and given a kind. Text for messages converts these code-page names to UTF-8.
 * The helpers walk a tree depth first from its root, index piped placements by name, and find the
 * joint where the paths of two elements to the root meet.
 */
#include "designfile/PipingNames.h"
#include "design/piping/SystemPiping.h"

#include <map>
#include <set>

#include "design/model/QsBSBPlacement.h"
#include "design/model/QsDevicePlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "platform/CodePage.h"

namespace {

// The first named element down a branch; null for a joint without children (a tree that was
// repaired while it was read).
const Cls_QsPipingNode* BranchHead(const Cls_QsPipingNode* node) {
  while (node && node->IsJoint()) node = node->ChildAt(0);
  // The result is null when the node is null or when a joint has no child at index 0.
  return node;
}

std::string NodeName(const Cls_QsPipingNode* node) {
  const Cls_QsDevicePlacement* placement = node ? node->GetPlacement() : nullptr;
  // "?" stands for a missing node or placement, so a joint in a repaired tree still gets text.
  return placement ? placement->Name() : std::string("?");
}

}  // namespace

LTPipingElement DescribePipingNode(const Cls_QsPipingNode& node) {
  LTPipingElement element;
  if (node.IsJoint()) {
    element.kind = LTPipingElement::Kind::kJoint;
    element.first = NodeName(BranchHead(node.ChildAt(0)));
    element.second = NodeName(BranchHead(node.ChildAt(1)));
    return element;
  }
  // Root means outdoor, and a BSB placement means box; a node matching none of the checks keeps
  // the element's default kind.
  element.name = NodeName(&node);
  if (node.IsRoot()) {
    element.kind = LTPipingElement::Kind::kOutdoor;
  } else if (node.IsHeader()) {
    element.kind = LTPipingElement::Kind::kHeader;
  } else if (dynamic_cast<const Cls_QsBSBPlacement*>(node.GetPlacement())) {
    element.kind = LTPipingElement::Kind::kBox;
  }
  return element;
}

const char* PipingKindName(LTPipingElement::Kind kind) {
  switch (kind) {
    case LTPipingElement::Kind::kOutdoor:
      return "outdoor";
    case LTPipingElement::Kind::kUnit:
      return "unit";
    case LTPipingElement::Kind::kBox:
      return "box";
    case LTPipingElement::Kind::kHeader:
      return "header";
    case LTPipingElement::Kind::kJoint:
      return "joint";
  }
  // Reached only for a value outside the listed enumerators.
  return "";
}

std::string PipingElementText(const LTPipingElement& element) {
  if (element.kind == LTPipingElement::Kind::kJoint) {
    return "joint " + Utf8FromCp1251(element.first) + " / " + Utf8FromCp1251(element.second);
  }
  return Utf8FromCp1251(element.name);
}

std::map<std::string, Cls_QsPipingNode*> PipedElementsByName(Cls_QsOutPlacement& system) {
  std::map<std::string, Cls_QsPipingNode*> byName;
  for (Cls_QsPipingNode* node : NodesInTreeOrder(system)) {
    if (!node->IsRoot() && !node->IsJoint() && node->GetPlacement()) {
      // emplace keeps the first node with a given name in tree order and drops any later
      // duplicate.
      byName.emplace(node->GetPlacement()->Name(), node);
    }
  }
  return byName;
}

std::vector<Cls_QsPipingNode*> NodesInTreeOrder(Cls_QsOutPlacement& system) {
  std::vector<Cls_QsPipingNode*> order;
  Cls_QsPipingNode* root = GetRootNode(system);
  if (!root) return order;
  // Depth first without recursion: a tree may be as deep as its joint chains are long.
  std::vector<Cls_QsPipingNode*> stack{root};
  while (!stack.empty()) {
    Cls_QsPipingNode* node = stack.back();
    stack.pop_back();
    order.push_back(node);
    const auto& children = node->Children();
    // Pushing the children in reverse puts the first child on top of the stack. For a root with
    // children A and B, the order is root, A with its subtree, then B.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (*it) stack.push_back(*it);
    }
  }
  return order;
}

Cls_QsPipingNode* JointBetween(Cls_QsPipingNode& a, Cls_QsPipingNode& b) {
  std::set<const Cls_QsPipingNode*> aboveA;
  // The set includes a itself, so when b lies below a the walk stops at a and the result is null.
  for (Cls_QsPipingNode* n = &a; n; n = n->GetParent()) aboveA.insert(n);
  Cls_QsPipingNode* common = &b;
  while (common && !aboveA.count(common)) common = common->GetParent();
  // The result is null when the paths never meet, when one node is above the other, or when they
  // meet at a node that is not a joint. For example, units under child 0 and child 1 of joint J
  // give J.
  if (!common || common == &a || common == &b || !common->IsJoint()) return nullptr;
  return common;
}
