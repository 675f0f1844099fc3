/*
 * Keeps one system's piping nodes as an in-memory tree that mirrors their stored records. owned_
 * owns every node, nodes_ lists the nodes in the tree, byPlacement_ maps a placement's key to its
 * node, and leftOut_ holds further nodes. Nodes are inserted into the store as they are made. They
 * are linked through SetChildren, InsertChild or ReplaceInParent, whose SetParent sets both the
 * pointer and the stored parent reference. RenumberChildren writes each position back as a
 * sequence number. Deleting removes a record first, then forgets the node in every list; erasing
 * it from owned_ frees it.
 */
#include "design/piping/PipingTree.h"

#include <algorithm>
#include <unordered_set>

#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsOutPlacement.h"

CTPipingTree::CTPipingTree(Cls_QsOutPlacement& system) : system_(system) {}

CTPipingTree::~CTPipingTree() = default;

bool CTPipingTree::Contains(const Cls_QsPipingNode* node) const {
  return node && std::find(nodes_.begin(), nodes_.end(), node) != nodes_.end();
}

Cls_QsPipingNode* CTPipingTree::NodeOf(const Cls_QsDevicePlacement& placement) const {
  const auto it = byPlacement_.find(KeyOf(placement));
  return it == byPlacement_.end() ? nullptr : it->second;
}

// The returned reference stays valid while owned_ grows, because each node has its own heap block.
Cls_QsPipingNode& CTPipingTree::Adopt(std::unique_ptr<Cls_QsPipingNode> node) {
  owned_.push_back(std::move(node));
  return *owned_.back();
}

// Header placements get a header node; every other placement, the system included, gets a device
// node. If the placement already has a node, only byPlacement_ moves to the new one, and the old
// one stays in nodes_.
Cls_QsPipingNode& CTPipingTree::CreateNodeFor(Cls_QsDevicePlacement& placement) {
  CTBaseFactory* factory = &system_.Factory();
  std::unique_ptr<Cls_QsPipingNode> node;
  if (dynamic_cast<Cls_QsHeaderPlacement*>(&placement)) {
    auto header = std::make_unique<Cls_QsHeaderPipingNode>(0, factory);
    header->SetHeaderPlacement(&placement);
    node = std::move(header);
  } else {
    auto device = std::make_unique<Cls_QsDevicePipingNode>(0, factory);
    device->SetPlacement(&placement);
    node = std::move(device);
  }
  node->SetSystem(&system_);
  node->Insert();
  node->placement_ = &placement;
  Cls_QsPipingNode& created = Adopt(std::move(node));
  nodes_.push_back(&created);
  byPlacement_[KeyOf(placement)] = &created;
  return created;
}

Cls_QsPipingNode& CTPipingTree::CreateJoint() {
  auto joint = std::make_unique<Cls_QsJointPipingNode>(0, &system_.Factory());
  joint->SetSystem(&system_);
  joint->Insert();
  Cls_QsPipingNode& created = Adopt(std::move(joint));
  nodes_.push_back(&created);
  return created;
}

// The root is the system placement's own node. It is made on the first call, and later calls
// return the same node.
Cls_QsPipingNode& CTPipingTree::EnsureRoot() {
  if (!root_) {
    root_ = &CreateNodeFor(system_);
    root_->root_ = true;
  }
  return *root_;
}

void CTPipingTree::SetParent(Cls_QsPipingNode& node, Cls_QsPipingNode* parent) {
  node.parent_ = parent;
  node.SetParentNode(parent);
}

// The replacement must come detached, because it is written into the slot without being taken from
// an earlier parent. A null replacement drops the slot, so later siblings move up and are
// renumbered.
void CTPipingTree::ReplaceInParent(Cls_QsPipingNode& node, Cls_QsPipingNode* replacement) {
  Cls_QsPipingNode* parent = node.parent_;
  node.parent_ = nullptr;
  if (!parent) return;
  auto& slots = parent->children_;
  const auto at = std::find(slots.begin(), slots.end(), &node);
  if (at == slots.end()) return;
  if (replacement) {
    *at = replacement;
    SetParent(*replacement, parent);
  } else {
    slots.erase(at);
  }
  RenumberChildren(*parent);
}

// Only the in-memory links change; the stored parent reference is rewritten when SetParent next
// gives the child a parent.
void CTPipingTree::Detach(Cls_QsPipingNode& child) {
  if (!child.parent_) return;
  auto& siblings = child.parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &child), siblings.end());
  child.parent_ = nullptr;
}

// The list is replaced whole, and former children keep their parent pointers, so callers detach
// them first.
void CTPipingTree::SetChildren(Cls_QsPipingNode& parent,
                               const std::vector<Cls_QsPipingNode*>& children) {
  parent.children_ = children;
  for (Cls_QsPipingNode* child : children) SetParent(*child, &parent);
}

void CTPipingTree::InsertChild(Cls_QsPipingNode& parent, std::size_t index,
                               Cls_QsPipingNode& child) {
  auto& slots = parent.children_;
  // An index past the end appends. A std::find position that found nothing therefore puts the
  // child last.
  slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(std::min(index, slots.size())), &child);
  SetParent(child, &parent);
}

// Only changed numbers are posted: children holding 1 and 0 in slots 0 and 1 are both rewritten.
void CTPipingTree::RenumberChildren(Cls_QsPipingNode& node) {
  if (node.IsDevice()) return;
  for (std::size_t i = 0; i < node.children_.size(); ++i) {
    Cls_QsPipingNode* child = node.children_[i];
    if (child->GetSeqNr() != static_cast<int>(i)) {
      child->SetSeqNr(static_cast<int>(i));
      child->Post();
    }
  }
}

void CTPipingTree::DeleteRecord(CTDbObject& record) {
  if (root_ && root_ != &record && root_->GetParentNodeRef().IsSet()) root_->SetParentNode(nullptr);
  record.Delete();
}

void CTPipingTree::Forget(Cls_QsPipingNode& node) {
  nodes_.erase(std::remove(nodes_.begin(), nodes_.end(), &node), nodes_.end());
  leftOut_.erase(std::remove(leftOut_.begin(), leftOut_.end(), &node), leftOut_.end());
  if (node.placement_) {
    const auto it = byPlacement_.find(KeyOf(*node.placement_));
    // The entry goes only while it still maps to this node, so a placement already mapped to a
    // newer node keeps its entry.
    if (it != byPlacement_.end() && it->second == &node) byPlacement_.erase(it);
  }
  if (root_ == &node) root_ = nullptr;
  const auto owned = std::find_if(owned_.begin(), owned_.end(),
                                  [&](const auto& held) { return held.get() == &node; });
  if (owned != owned_.end()) owned_.erase(owned);
}

void CTPipingTree::DeleteNode(Cls_QsPipingNode& node) {
  Detach(node);
  DeleteRecord(node);
  // The subtree is gathered breadth first by index, since push_back may reallocate. Only the top
  // node's record is deleted here; the nodes below are forgotten and freed.
  std::vector<Cls_QsPipingNode*> gone{&node};
  for (std::size_t i = 0; i < gone.size(); ++i) {
    for (Cls_QsPipingNode* child : gone[i]->children_) gone.push_back(child);
  }
  for (Cls_QsPipingNode* n : gone) Forget(*n);
}

std::size_t CTPipingTree::DeleteLeftOut() {
  // The left-out nodes are forgotten all at once: one by one, each would search the lists, and
  // a broken file may hold very many of them.
  const std::size_t count = leftOut_.size();
  for (Cls_QsPipingNode* node : leftOut_) DeleteRecord(*node);
  const std::unordered_set<const Cls_QsPipingNode*> gone(leftOut_.begin(), leftOut_.end());
  leftOut_.clear();
  std::erase_if(owned_, [&](const auto& held) { return gone.count(held.get()) != 0; });
  return count;
}

void CTPipingTree::ClearToRoot() {
  DeleteLeftOut();
  if (root_) {
    // The children are copied because DeleteNode detaches each one from this same list during the
    // loop.
    for (Cls_QsPipingNode* child : std::vector<Cls_QsPipingNode*>(root_->children_)) {
      DeleteNode(*child);
    }
  }
  // Nodes in the tree always hang below the root; anything else still listed goes too.
  for (Cls_QsPipingNode* node : std::vector<Cls_QsPipingNode*>(nodes_)) {
    if (node != root_) DeleteNode(*node);
  }
}

void CTPipingTree::DeleteStrayNodeOf(Cls_QsDevicePlacement& placement) {
  // Only a stored placement is searched for node records that refer to it.
  if (!placement.IsStored()) return;
  const bool header = dynamic_cast<Cls_QsHeaderPlacement*>(&placement) != nullptr;
  const int table = header ? Cls_QsHeaderPipingNode::kTableId : Cls_QsDevicePipingNode::kTableId;
  const int field = header ? static_cast<int>(Cls_QsHeaderPipingNode::kHeaderPlacement)
                           : static_cast<int>(Cls_QsDevicePipingNode::kPlacement);
  // A referring record that matches no listed node by key is deleted, and a left-out node with
  // that key is forgotten.
  for (auto& stray : placement.RelatedObjects(table, field)) {
    const Key key = KeyOf(*stray);
    const auto inTree = std::find_if(nodes_.begin(), nodes_.end(),
                                     [&](Cls_QsPipingNode* n) { return KeyOf(*n) == key; });
    if (inTree != nodes_.end()) continue;
    DeleteRecord(*stray);
    const auto leftOut = std::find_if(leftOut_.begin(), leftOut_.end(),
                                      [&](Cls_QsPipingNode* n) { return KeyOf(*n) == key; });
    if (leftOut != leftOut_.end()) Forget(**leftOut);
  }
}
