#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QIcon>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct LTProjectTreeNode;

// The item model of the project tree: the systems with everything connected below them. It keeps
// what each node shows and the key of its placement's record (ListSplice.h), never the
// placement's object, which a step of the history replaces; painting never reads the project.
// A change is brought in node by node: the children of a node are kept where their records stay
// in place and replaced only between the first and the last that differ, so that the view keeps
// its selection, current node and the nodes the user opened or closed for every node kept.
class TProjectTreeModel : public QAbstractItemModel {
 public:
  // The key of a node's placement, as an unsigned 64-bit number.
  static constexpr int kKeyRole = Qt::UserRole + 2;

  explicit TProjectTreeModel(QObject* parent = nullptr);
  ~TProjectTreeModel() override;

  // Shows no system (a new project).
  void Clear();
  // Brings the systems to the records of keys, in their order: systems added, removed or moved
  // are made with make(i) (i indexes keys); systems kept are brought to make(i) node by node
  // where refresh(i) says their subtree changed.
  void Sync(const std::vector<std::uint64_t>& keys,
            const std::function<LTProjectTreeNode(std::size_t)>& make,
            const std::function<bool(std::size_t)>& refresh);

  std::uint64_t KeyOf(const QModelIndex& index) const;
  // The index of a placement's node; invalid when the tree has none.
  QModelIndex IndexOfKey(std::uint64_t key) const;
  std::size_t SystemCount() const;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDropActions() const override;

 private:
  struct TNode {
    std::uint64_t key = 0;
    QString text;
    int image = -1;
    int stateImage = -1;
    TNode* parent = nullptr;
    std::vector<std::unique_ptr<TNode>> children;
  };

  static std::unique_ptr<TNode> MakeNode(const LTProjectTreeNode& source, TNode* parent);
  // Brings the children of node (shown at index) to those of source, and each kept child to its
  // source node.
  void SyncChildren(TNode& node, const QModelIndex& index, const std::vector<std::uint64_t>& keys,
                    const std::function<std::unique_ptr<TNode>(std::size_t, TNode*)>& make,
                    const std::function<void(std::size_t, TNode&, const QModelIndex&)>& keep);
  void SyncNode(TNode& node, const QModelIndex& index, const LTProjectTreeNode& source);
  TNode* NodeOf(const QModelIndex& index) const;
  QModelIndex IndexOfNode(const TNode* node) const;

  TNode root_;
  mutable std::map<std::pair<int, int>, QIcon> icons_;  // by image and state image
};
