/*
 * Keeps a tree of nodes, each owned by its parent through unique_ptr and pointing back to it, and
 * serves it to Qt views. Sync and SyncNode compare the nodes with fresh source nodes and, through
 * SyncChildren, remove and insert only the rows of the differing stretch, reusing kept nodes so
 * their indexes and view state survive; changed text or images emit dataChanged. An index's
 * internal pointer is its node, and the root stands for the invalid index. Icons are made on first
 * paint and cached by image and state.
 */
#include "ui/ProjectTreeModel.h"

#include <QMimeData>
#include <QVariant>
#include <algorithm>

#include "design/model/QsDevicePlacement.h"
#include "forms/ListSplice.h"
#include "forms/OutdoorTab.h"
#include "ui/ProjectImages.h"
#include "ui/QtText.h"
#include "ui/RecordRowsModel.h"

namespace {

// The colours of a node's text by its state: error 3, warning 9.
QColor StateColour(int stateImage) {
  // Any other state gives an invalid colour, which data turns into no foreground, leaving the
  // view's own text colour.
  if (stateImage == 3) return QColor(0xB0, 0x20, 0x20);
  if (stateImage == 9) return QColor(0x9A, 0x6A, 0x00);
  return {};
}

std::vector<std::uint64_t> KeysOf(const std::vector<LTProjectTreeNode>& nodes) {
  std::vector<std::uint64_t> keys(nodes.size());
  // Each source node must carry a placement; it is dereferenced here.
  for (std::size_t i = 0; i < nodes.size(); ++i) keys[i] = RecordKeyOf(*nodes[i].placement);
  return keys;
}

}  // namespace

TProjectTreeModel::TProjectTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

TProjectTreeModel::~TProjectTreeModel() = default;

void TProjectTreeModel::Clear() {
  beginResetModel();
  root_.children.clear();
  endResetModel();
}

std::unique_ptr<TProjectTreeModel::TNode> TProjectTreeModel::MakeNode(
    const LTProjectTreeNode& source, TNode* parent) {
  // parent is set before the children are made, and the unique_ptr keeps this node's address fixed
  // when it is later moved into its parent's vector.
  auto node = std::make_unique<TNode>();
  node->key = RecordKeyOf(*source.placement);
  node->text = FromProgramText(source.text);
  node->image = source.image;
  node->stateImage = source.stateImage;
  node->parent = parent;
  node->children.reserve(source.children.size());
  for (const LTProjectTreeNode& child : source.children) {
    node->children.push_back(MakeNode(child, node.get()));
  }
  return node;
}

void TProjectTreeModel::Sync(const std::vector<std::uint64_t>& keys,
                             const std::function<LTProjectTreeNode(std::size_t)>& make,
                             const std::function<bool(std::size_t)>& refresh) {
  // The root stands at the invalid index; new systems are built whole, and kept ones are brought
  // up to date only when refresh(i) is true, so a false refresh leaves their whole subtree
  // untouched.
  SyncChildren(
      root_, {}, keys, [&](std::size_t i, TNode* parent) { return MakeNode(make(i), parent); },
      [&](std::size_t i, TNode& node, const QModelIndex& index) {
        if (refresh(i)) SyncNode(node, index, make(i));
      });
}

void TProjectTreeModel::SyncChildren(
    TNode& node, const QModelIndex& index, const std::vector<std::uint64_t>& keys,
    const std::function<std::unique_ptr<TNode>(std::size_t, TNode*)>& make,
    const std::function<void(std::size_t, TNode&, const QModelIndex&)>& keep) {
  std::vector<std::uint64_t> before(node.children.size());
  for (std::size_t i = 0; i < before.size(); ++i) before[i] = node.children[i]->key;
  // The splice bounds the stretch between the first and the last key that differ: children A B C D
  // brought to A X D give first 1, oldEnd 3, newEnd 2, so B and C are removed, X is inserted at
  // row 1, and A and D are kept.
  const LTListSplice splice = SpliceOf(before, keys);
  const int first = static_cast<int>(splice.first);
  auto& children = node.children;
  if (splice.oldEnd > splice.first) {
    beginRemoveRows(index, first, static_cast<int>(splice.oldEnd) - 1);
    children.erase(children.begin() + first,
                   children.begin() + static_cast<std::ptrdiff_t>(splice.oldEnd));
    endRemoveRows();
  }
  if (splice.newEnd > splice.first) {
    std::vector<std::unique_ptr<TNode>> added;
    for (std::size_t i = splice.first; i < splice.newEnd; ++i) added.push_back(make(i, &node));
    beginInsertRows(index, first, static_cast<int>(splice.newEnd) - 1);
    children.insert(children.begin() + first, std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
    endInsertRows();
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Skips the rows just inserted, which were made from their sources; in the example i goes 0,
    // then jumps from 1 to 2.
    if (i == splice.first) i = splice.newEnd;
    if (i >= keys.size()) break;
    // The index is taken after the removal and insertion, so its row is current.
    keep(i, *children[i], this->index(static_cast<int>(i), 0, index));
  }
}

void TProjectTreeModel::SyncNode(TNode& node, const QModelIndex& index,
                                 const LTProjectTreeNode& source) {
  const QString text = FromProgramText(source.text);
  // Only a real change signals the views, so an unchanged node is not repainted.
  if (node.text != text || node.image != source.image || node.stateImage != source.stateImage) {
    node.text = text;
    node.image = source.image;
    node.stateImage = source.stateImage;
    emit dataChanged(index, index);
  }
  SyncChildren(
      node, index, KeysOf(source.children),
      [&](std::size_t i, TNode* parent) { return MakeNode(source.children[i], parent); },
      [&](std::size_t i, TNode& child, const QModelIndex& childIndex) {
        SyncNode(child, childIndex, source.children[i]);
      });
}

std::uint64_t TProjectTreeModel::KeyOf(const QModelIndex& index) const {
  const TNode* node = NodeOf(index);
  // Zero for the invalid index and the root, the same value IndexOfKey treats as no node.
  return node && node != &root_ ? node->key : 0;
}

QModelIndex TProjectTreeModel::IndexOfKey(std::uint64_t key) const {
  if (key == 0) return {};
  // A depth-first walk over every node with an explicit stack; its cost grows with the whole tree.
  std::vector<const TNode*> pending{&root_};
  while (!pending.empty()) {
    const TNode* node = pending.back();
    pending.pop_back();
    if (node != &root_ && node->key == key) return IndexOfNode(node);
    for (const auto& child : node->children) pending.push_back(child.get());
  }
  return {};
}

std::size_t TProjectTreeModel::SystemCount() const {
  return root_.children.size();
}

TProjectTreeModel::TNode* TProjectTreeModel::NodeOf(const QModelIndex& index) const {
  // The invalid index stands for the root; const_cast because the model interface is const while
  // nodes are reached through it.
  if (!index.isValid()) return const_cast<TNode*>(&root_);
  return static_cast<TNode*>(index.internalPointer());
}

QModelIndex TProjectTreeModel::IndexOfNode(const TNode* node) const {
  if (!node || node == &root_ || !node->parent) return {};
  const auto& siblings = node->parent->children;
  // The row is found by a linear search among the siblings.
  const auto at = std::find_if(siblings.begin(), siblings.end(),
                               [node](const auto& sibling) { return sibling.get() == node; });
  if (at == siblings.end()) return {};
  return createIndex(static_cast<int>(at - siblings.begin()), 0, const_cast<TNode*>(node));
}

QModelIndex TProjectTreeModel::index(int row, int column, const QModelIndex& parent) const {
  const TNode* node = NodeOf(parent);
  // One column only; out-of-range rows give an invalid index.
  if (!node || column != 0 || row < 0 || static_cast<std::size_t>(row) >= node->children.size()) {
    return {};
  }
  return createIndex(row, 0, node->children[static_cast<std::size_t>(row)].get());
}

QModelIndex TProjectTreeModel::parent(const QModelIndex& child) const {
  const TNode* node = NodeOf(child);
  if (!node || node == &root_) return {};
  return IndexOfNode(node->parent);
}

int TProjectTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() && parent.column() != 0) return 0;
  const TNode* node = NodeOf(parent);
  return node ? static_cast<int>(node->children.size()) : 0;
}

int TProjectTreeModel::columnCount(const QModelIndex&) const {
  return 1;
}

QVariant TProjectTreeModel::data(const QModelIndex& index, int role) const {
  const TNode* node = NodeOf(index);
  if (!index.isValid() || !node) return {};
  switch (role) {
    case Qt::DisplayRole:
      return node->text;
    case Qt::DecorationRole: {
      if (node->image < 0) return {};
      // The cache is mutable because data is const; a null icon, an image with no file, is asked
      // for again on each call.
      QIcon& icon = icons_[{node->image, node->stateImage}];
      if (icon.isNull()) icon = ProjectImageWithState(node->image, node->stateImage);
      return icon;
    }
    case Qt::ForegroundRole: {
      const QColor colour = StateColour(node->stateImage);
      return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case kKeyRole:
      return QVariant::fromValue(static_cast<qulonglong>(node->key));
    default:
      return {};
  }
}

Qt::ItemFlags TProjectTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Every real node can be selected, dragged and dropped on.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList TProjectTreeModel::mimeTypes() const {
  return {TRecordRowsModel::KeysMimeType()};
}

QMimeData* TProjectTreeModel::mimeData(const QModelIndexList& indexes) const {
  std::vector<std::uint64_t> keys;
  for (const QModelIndex& index : indexes) {
    const std::uint64_t key = KeyOf(index);
    // Skips zero keys and duplicates, such as the same row listed twice, keeping first-seen order.
    if (key != 0 && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  return MakeKeysDrag(keys);
}

Qt::DropActions TProjectTreeModel::supportedDropActions() const {
  return Qt::CopyAction;
}
