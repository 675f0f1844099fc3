#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QMimeData;

// One row of a list of records: the record it shows (its key, ListSplice.h) and what it shows.
struct TRecordRow {
  std::uint64_t key = 0;
  QStringList cells;    // one text per column
  int image = -1;       // the first column's image (ProjectImages.h); -1: none
  int stateImage = -1;  // drawn in its corner: error 3, warning 9, none -1
  QColor foreground;    // the first column's text colour; invalid: the palette's
  QString detail;       // the first column's tool tip and what the view shows of a selected row
  bool operator==(const TRecordRow& other) const = default;
};

// The item model of a flat list of records (the indoor units, the rooms, the units connected
// nowhere). It keeps what it shows, made when a change named the rows, so that painting never
// reads the project; it keeps the records' keys, never their objects, which a step of the
// history replaces. A change replaces only the rows between the first and the last row that
// differ by record and updates the rows kept that the change names: the view keeps its
// selection, current row and scroll position for every row kept.
class TRecordRowsModel : public QAbstractTableModel {
 public:
  // The key of a row's record, as an unsigned 64-bit number.
  static constexpr int kKeyRole = Qt::UserRole + 2;
  // The detail of a row (TRecordRow::detail).
  static constexpr int kDetailRole = Qt::UserRole + 3;
  // The type of the drag data: the dragged rows' keys.
  static const QString& KeysMimeType();

  explicit TRecordRowsModel(QStringList headers, QObject* parent = nullptr);

  // Columns whose texts are right-aligned (numbers).
  void SetRightAligned(std::vector<int> columns) { rightAligned_ = std::move(columns); }
  // Rows may be dragged (their keys travel in the drag), and dropped between rows.
  void SetDraggable(bool dropBetweenRows);

  std::size_t Size() const { return rows_.size(); }
  std::uint64_t KeyAt(int row) const;
  // The row of a record; -1 when it has none.
  int RowOfKey(std::uint64_t key) const;
  const TRecordRow& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }

  // Shows these rows instead of all the model held (a new project).
  void Reset(std::vector<TRecordRow> rows);
  // Brings the rows to the records of keys, in their order: rows of records added, removed or
  // moved are made with make(i) (i indexes keys); rows kept are made again with make(i) where
  // refresh(i) says their record changed, and told to the view only when they differ. Returns
  // the range of rows inserted, [first, end).
  std::pair<int, int> Sync(const std::vector<std::uint64_t>& keys,
                           const std::function<TRecordRow(std::size_t)>& make,
                           const std::function<bool(std::size_t)>& refresh);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDropActions() const override;

 private:
  void Update(int row, TRecordRow value);

  QStringList headers_;
  std::vector<TRecordRow> rows_;
  std::vector<int> rightAligned_;
  bool draggable_ = false;
  bool dropBetweenRows_ = false;
  mutable std::map<std::pair<int, int>, QIcon> icons_;  // by image and state image
};

// The keys a drag of such rows (or of the project tree's nodes) carries; empty when it carries
// none.
std::vector<std::uint64_t> KeysOfDrag(const QMimeData* data);
// Drag data carrying keys.
QMimeData* MakeKeysDrag(const std::vector<std::uint64_t>& keys);
