#include "ui/qt/list_model.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>

#include "text/text_ops.h"
#include "ui/qt/qt_text.h"

ListModel::ListModel(std::vector<ListColumn> columns, bool checkable, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), checkable_(checkable) {}

int ListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !ValidRow(index.row()) || index.column() >= columnCount()) return {};
  const Row& row = rows_[index.row()];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
      Text numberText;
      return ToQString(CellText(row, index.column(), numberText));
    }
    case Qt::CheckStateRole:
      if (checkable_ && index.column() == 0) return row.ticked ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(columns_[index.column()].alignment);
    default:
      return {};
  }
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // The user ticks and unticks rows through the check box; cells are not
  // editable in place.
  if (role != Qt::CheckStateRole || !checkable_ || index.column() != 0 || !ValidRow(index.row())) return false;
  return SetTicked(index.row(), value.toInt() == Qt::Checked);
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return columns_[section].title;
  return {};
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (checkable_ && index.column() == 0) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

ListModel::Row ListModel::MakeRow(const std::vector<Text>& cells, bool numbered, int number) const {
  Row row;
  const size_t columnCount = columns_.size();
  if (numbered && columnCount > 0) {
    row.number = number;
    row.cells = MakeCellRow(cells, 0, columnCount - 1);
  } else {
    row.cells = MakeCellRow(cells, 0, columnCount);
  }
  return row;
}

int ListModel::AppendRows(const std::vector<std::vector<Text>>& rows, bool numbered) {
  if (rows.empty()) return static_cast<int>(rows_.size()) - 1;
  int first = static_cast<int>(rows_.size());
  int last = first + static_cast<int>(rows.size()) - 1;
  beginInsertRows(QModelIndex(), first, last);
  for (const std::vector<Text>& cells : rows) {
    rows_.push_back(MakeRow(cells, numbered, static_cast<int>(rows_.size()) + 1));
  }
  endInsertRows();
  return last;
}

int ListModel::AppendRow(const std::vector<Text>& cells, bool numbered) {
  int row = static_cast<int>(rows_.size());
  beginInsertRows(QModelIndex(), row, row);
  rows_.push_back(MakeRow(cells, numbered, row + 1));
  endInsertRows();
  return row;
}

int ListModel::AppendNumberedSharedRows(const std::vector<SharedCellRow>& rowsFromColumn1) {
  if (rowsFromColumn1.empty()) return static_cast<int>(rows_.size()) - 1;
  const int first = static_cast<int>(rows_.size());
  const int last = first + static_cast<int>(rowsFromColumn1.size()) - 1;
  const size_t keep = columns_.empty() ? 0 : columns_.size() - 1;
  beginInsertRows(QModelIndex(), first, last);
  for (const SharedCellRow& cells : rowsFromColumn1) {
    Row row;
    row.number = static_cast<int>(rows_.size()) + 1;
    // A block wider than the list is cut to it, as the other appends do.
    row.cells = !cells ? EmptyCellRow() : cells->size() <= keep ? cells : MakeCellRow(cells->Cells(), 0, keep);
    rows_.push_back(std::move(row));
  }
  endInsertRows();
  return last;
}

std::string_view ListModel::CellText(const Row& row, int column, Text& numberText) const {
  if (column < 0 || column >= columnCount()) return {};
  if (row.number > 0) {
    if (column == 0) {
      numberText = IntToText(row.number);
      return numberText;
    }
    return (*row.cells)[static_cast<size_t>(column - 1)];
  }
  return (*row.cells)[static_cast<size_t>(column)];
}

Text ListModel::Cell(int row, int column) const {
  if (!ValidRow(row)) return {};
  Text numberText;
  return Text(CellText(rows_[row], column, numberText));
}

std::vector<Text> ListModel::RowCells(int row) const {
  std::vector<Text> cells;
  if (!ValidRow(row)) return cells;
  cells.reserve(columns_.size());
  Text numberText;
  for (int column = 0; column < columnCount(); ++column) cells.emplace_back(CellText(rows_[row], column, numberText));
  return cells;
}

std::vector<SharedCellRow> ListModel::SharedRowsFromColumn1() const {
  std::vector<SharedCellRow> shared;
  shared.reserve(rows_.size());
  for (const Row& row : rows_) {
    if (row.number > 0) {
      shared.push_back(row.cells);
    } else {
      shared.push_back(MakeCellRow(row.cells->Cells(), 1, columns_.size()));
    }
  }
  return shared;
}

bool ListModel::SetCell(int row, int column, const Text& text) {
  if (!ValidRow(row) || column < 0 || column >= columnCount()) return false;
  // The block may be shared with a snapshot: the row gets a new one.
  Row& target = rows_[row];
  if (target.number > 0 && column > 0) {
    std::vector<Text> cells = target.cells->Cells();
    if (cells.size() < static_cast<size_t>(column)) cells.resize(column);
    cells[column - 1] = text;
    target.cells = MakeCellRow(cells);
  } else {
    std::vector<Text> cells = RowCells(row);
    cells[column] = text;
    target.number = 0;
    target.cells = MakeCellRow(cells);
  }
  QModelIndex changed = index(row, column);
  emit dataChanged(changed, changed, {Qt::DisplayRole});
  return true;
}

bool ListModel::RemoveRow(int row) {
  if (!ValidRow(row)) return false;
  beginRemoveRows(QModelIndex(), row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
  return true;
}

void ListModel::RemoveAllRows() {
  beginResetModel();
  std::deque<Row>().swap(rows_);
  endResetModel();
}

int ListModel::RemoveTickedRows() {
  // Runs of adjacent ticked rows, last first, so earlier indices stay valid.
  std::vector<std::pair<int, int>> runs;
  for (int row = static_cast<int>(rows_.size()) - 1; row >= 0; --row) {
    if (!rows_[row].ticked) continue;
    if (!runs.empty() && runs.back().first == row + 1) {
      runs.back().first = row;
    } else {
      runs.emplace_back(row, row);
    }
  }
  if (runs.empty()) return 0;
  int removed = 0;
  for (const auto& [first, last] : runs) removed += last - first + 1;
  // Scattered ticks over a long list would cost one shift of the whole list
  // per run; past a few runs one compaction and a reset are far cheaper.
  constexpr size_t kMaxSeparateRemovals = 64;
  if (runs.size() > kMaxSeparateRemovals) {
    beginResetModel();
    std::erase_if(rows_, [](const Row& row) { return row.ticked; });
    endResetModel();
    return removed;
  }
  for (const auto& [first, last] : runs) {
    beginRemoveRows(QModelIndex(), first, last);
    rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
    endRemoveRows();
  }
  return removed;
}

bool ListModel::IsTicked(int row) const { return ValidRow(row) && rows_[row].ticked; }

bool ListModel::SetTicked(int row, bool ticked) {
  if (!ValidRow(row) || !checkable_) return false;
  if (rows_[row].ticked != ticked) {
    rows_[row].ticked = ticked;
    QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
  }
  return true;
}

void ListModel::SetAllTicked(bool ticked) {
  if (rows_.empty() || !checkable_) return;
  for (Row& row : rows_) row.ticked = ticked;
  emit dataChanged(index(0, 0), index(static_cast<int>(rows_.size()) - 1, 0), {Qt::CheckStateRole});
}

void ListModel::SortRows(int column, Qt::SortOrder order, bool asNumbers) {
  if (column < 0 || column >= columnCount() || rows_.size() < 2) return;
  const size_t count = rows_.size();
  std::vector<int> permutation(count);
  std::iota(permutation.begin(), permutation.end(), 0);
  const bool descending = order == Qt::DescendingOrder;
  if (asNumbers) {
    std::vector<int64_t> keys(count);
    Text numberText;
    for (size_t r = 0; r < count; ++r) keys[r] = ToInt64(CellText(rows_[r], column, numberText));
    std::stable_sort(permutation.begin(), permutation.end(),
                     [&](int a, int b) { return descending ? keys[b] < keys[a] : keys[a] < keys[b]; });
  } else {
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setNumericMode(false);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(count);
    Text numberText;
    for (size_t r = 0; r < count; ++r)
      keys.push_back(collator.sortKey(ToQString(CellText(rows_[r], column, numberText))));
    std::stable_sort(permutation.begin(), permutation.end(), [&](int a, int b) {
      return descending ? keys[b].compare(keys[a]) < 0 : keys[a].compare(keys[b]) < 0;
    });
  }
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<int> newPosition(count);
  for (size_t to = 0; to < count; ++to) newPosition[permutation[to]] = static_cast<int>(to);
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& index : before) after.push_back(this->index(newPosition[index.row()], index.column()));
  changePersistentIndexList(before, after);
  std::deque<Row> sorted;
  for (int from : permutation) sorted.push_back(std::move(rows_[from]));
  rows_ = std::move(sorted);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
