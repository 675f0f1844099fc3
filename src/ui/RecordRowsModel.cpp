/*
 * Holds the rows of a flat record list as plain values and gives them to Qt views by role. Sync
 * updates them with at most one removal and one insertion around the changed span, then refreshes
 * the kept rows in place. Rows are found by record key, and key 0 stands for no record. A drag
 * carries the dragged rows' keys as a count followed by 64-bit numbers under one MIME type, which
 * KeysOfDrag reads back; flags and supportedDropActions tell the view where a drop may land.
 */
#include "ui/RecordRowsModel.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QVariant>
#include <algorithm>

#include "forms/ListSplice.h"
#include "ui/ProjectImages.h"

const QString& TRecordRowsModel::KeysMimeType() {
  static const QString type = QStringLiteral("application/x-qrnsolvo-record-keys");
  return type;
}

TRecordRowsModel::TRecordRowsModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)) {}

void TRecordRowsModel::SetDraggable(bool dropBetweenRows) {
  draggable_ = true;
  dropBetweenRows_ = dropBetweenRows;
}

std::uint64_t TRecordRowsModel::KeyAt(int row) const {
  // An out-of-range row gives 0, the same as a row without a record, so callers need no range
  // check.
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return 0;
  return rows_[static_cast<std::size_t>(row)].key;
}

int TRecordRowsModel::RowOfKey(std::uint64_t key) const {
  // 0 is never searched for, so rows without a record are never found by key.
  if (key == 0) return -1;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

void TRecordRowsModel::Reset(std::vector<TRecordRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

std::pair<int, int> TRecordRowsModel::Sync(const std::vector<std::uint64_t>& keys,
                                           const std::function<TRecordRow(std::size_t)>& make,
                                           const std::function<bool(std::size_t)>& refresh) {
  std::vector<std::uint64_t> before(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) before[i] = rows_[i].key;
  // Example: if SpliceOf gives first 1, oldEnd 2 and newEnd 3 for before [10, 20, 30] and keys
  // [10, 40, 50, 30], row 1 is removed, rows for keys 1 and 2 are made and inserted at 1, rows 0
  // and 3 are only offered to refresh, and the result is {1, 3}.
  const LTListSplice splice = SpliceOf(before, keys);
  const int first = static_cast<int>(splice.first);
  if (splice.oldEnd > splice.first) {
    beginRemoveRows({}, first, static_cast<int>(splice.oldEnd) - 1);
    rows_.erase(rows_.begin() + first, rows_.begin() + static_cast<std::ptrdiff_t>(splice.oldEnd));
    endRemoveRows();
  }
  if (splice.newEnd > splice.first) {
    std::vector<TRecordRow> added;
    added.reserve(splice.newEnd - splice.first);
    for (std::size_t i = splice.first; i < splice.newEnd; ++i) added.push_back(make(i));
    beginInsertRows({}, first, static_cast<int>(splice.newEnd) - 1);
    rows_.insert(rows_.begin() + first, std::make_move_iterator(added.begin()),
                 std::make_move_iterator(added.end()));
    endInsertRows();
  }
  // After the splice, rows_[i] holds the record of keys[i] for every i, so kept rows are addressed
  // by their index in keys; the just-made span [first, newEnd) is jumped over.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i == splice.first) i = splice.newEnd;
    if (i >= keys.size()) break;
    if (refresh(i)) Update(static_cast<int>(i), make(i));
  }
  return {first, static_cast<int>(splice.newEnd)};
}

// Equal rows send no dataChanged, so a refresh that changed nothing leaves the view alone;
// otherwise every column of the row is repainted.
void TRecordRowsModel::Update(int row, TRecordRow value) {
  TRecordRow& held = rows_[static_cast<std::size_t>(row)];
  if (held == value) return;
  held = std::move(value);
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int TRecordRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TRecordRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant TRecordRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_.size()) return {};
  const TRecordRow& row = rows_[static_cast<std::size_t>(index.row())];
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return column < row.cells.size() ? row.cells[column] : QString();
    case Qt::DecorationRole: {
      if (column != 0 || row.image < 0) return {};
      // icons_ is mutable because data is const; operator[] adds a null icon for a new image and
      // state pair, which is then built once and shared by every row with that pair.
      QIcon& icon = icons_[{row.image, row.stateImage}];
      if (icon.isNull()) icon = ProjectImageWithState(row.image, row.stateImage);
      return icon;
    }
    case Qt::ForegroundRole:
      if (column == 0 && row.foreground.isValid()) return row.foreground;
      return {};
    case Qt::ToolTipRole:
      if (column == 0 && !row.detail.isEmpty()) return row.detail;
      return {};
    case Qt::TextAlignmentRole:
      // Right alignment applies to every row of a listed column, headers excepted.
      if (std::find(rightAligned_.begin(), rightAligned_.end(), column) != rightAligned_.end()) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
      }
      return {};
    case kKeyRole:
      return QVariant::fromValue(static_cast<qulonglong>(row.key));
    case kDetailRole:
      return row.detail;
    default:
      return {};
  }
}

QVariant TRecordRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= headers_.size()) {
    return {};
  }
  return headers_[section];
}

Qt::ItemFlags TRecordRowsModel::flags(const QModelIndex& index) const {
  // Rows take no drop onto them; the list between its rows takes one where it is allowed.
  if (!index.isValid()) return dropBetweenRows_ ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (draggable_) flags |= Qt::ItemIsDragEnabled;
  return flags;
}

QStringList TRecordRowsModel::mimeTypes() const {
  return {KeysMimeType()};
}

QMimeData* TRecordRowsModel::mimeData(const QModelIndexList& indexes) const {
  std::vector<std::uint64_t> keys;
  // A view passes one index per selected cell, so a row of three columns gives its key three
  // times; duplicate keys and 0 are dropped.
  for (const QModelIndex& index : indexes) {
    const std::uint64_t key = KeyAt(index.row());
    if (key != 0 && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  return MakeKeysDrag(keys);
}

Qt::DropActions TRecordRowsModel::supportedDropActions() const {
  return dropBetweenRows_ ? Qt::MoveAction : Qt::CopyAction;
}

QMimeData* MakeKeysDrag(const std::vector<std::uint64_t>& keys) {
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  // Layout: a 32-bit count, then each key as 64 bits, in QDataStream's default byte order;
  // KeysOfDrag reads exactly this layout.
  stream << static_cast<quint32>(keys.size());
  for (std::uint64_t key : keys) stream << static_cast<quint64>(key);
  auto* data = new QMimeData;
  data->setData(TRecordRowsModel::KeysMimeType(), bytes);
  return data;
}

std::vector<std::uint64_t> KeysOfDrag(const QMimeData* data) {
  std::vector<std::uint64_t> keys;
  if (!data || !data->hasFormat(TRecordRowsModel::KeysMimeType())) return keys;
  const QByteArray bytes = data->data(TRecordRowsModel::KeysMimeType());
  QDataStream stream(bytes);
  quint32 count = 0;
  stream >> count;
  // The count is believed only as far as the bytes carry keys.
  const qsizetype available = (bytes.size() - 4) / 8;
  // Example: 20 bytes hold (20 - 4) / 8 = 2 keys, so a count of 3 gives an empty result instead of
  // reading past the data; below 4 bytes, available is clamped to 0.
  if (count > static_cast<quint32>(std::max<qsizetype>(available, 0))) return keys;
  for (quint32 i = 0; i < count; ++i) {
    quint64 key = 0;
    stream >> key;
    keys.push_back(key);
  }
  return keys;
}
