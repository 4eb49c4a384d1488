#include "ui/qt/list_model.h"

#include <QFont>
#include <algorithm>
#include <atomic>
#include <numeric>
#include <string_view>
#include <unordered_set>

#include "text/text_ops.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/title_sort_keys.h"
#include "ui/window_thread.h"

namespace {

// Lists longer than this share or release their rows' blocks away from the
// window thread (RunOffWindowThread): each row costs a touch of its block's
// count, which for a million rows would hold the window too long.
constexpr size_t kRowsWorthAThread = 20000;

void AwayFromWindowFor(size_t rows, const std::function<void()>& work) {
  if (rows < kRowsWorthAThread) {
    work();
  } else {
    RunOffWindowThread(work);
  }
}

}  // namespace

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
    case Qt::FontRole: {
      if (!emphasis_) return {};
      Text numberText;
      if (!emphasis_(CellText(row, emphasisColumn_, numberText))) return {};
      QFont bold;
      bold.setBold(true);  // only the weight: the rest is the list's font
      return bold;
    }
    default:
      return {};
  }
}

void ListModel::SetRowEmphasis(int column, std::function<bool(std::string_view cell)> bold) {
  emphasisColumn_ = column;
  emphasis_ = std::move(bold);
  EmphasisChanged();
}

void ListModel::EmphasisChanged() {
  if (rows_.empty()) return;
  emit dataChanged(index(0, 0), index(static_cast<int>(rows_.size()) - 1, columnCount() - 1), {Qt::FontRole});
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
  // Sharing a row touches its block's count: for a whole snapshot that is
  // done while the window waits, and the rows are then moved in.
  std::deque<Row> added;
  AwayFromWindowFor(rowsFromColumn1.size(), [&] {
    int number = first;
    for (const SharedCellRow& cells : rowsFromColumn1) {
      Row& row = added.emplace_back();
      row.number = ++number;
      // A block wider than the list is cut to it, as the other appends do.
      row.cells = CellRowOfWidth(cells, keep);
    }
  });
  beginInsertRows(QModelIndex(), first, last);
  if (rows_.empty()) {
    rows_.swap(added);
  } else {
    std::move(added.begin(), added.end(), std::back_inserter(rows_));
  }
  endInsertRows();
  return last;
}

ListRowsRead ListModel::ReadRows() const {
  std::vector<ListRowsRead::Entry> rows;
  AwayFromWindowFor(rows_.size(), [&] {
    rows.reserve(rows_.size());
    for (const Row& row : rows_) rows.push_back({row.cells, row.number});
  });
  return ListRowsRead(std::move(rows), columnCount());
}

std::string_view ListModel::CellText(const Row& row, int column, Text& numberText) const {
  if (column < 0 || column >= columnCount()) return {};
  return NumberedRowCell(row.cells, row.number, column, numberText);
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
  AwayFromWindowFor(rows_.size(), [&] {
    shared.reserve(rows_.size());
    for (const Row& row : rows_) {
      if (row.number > 0) {
        shared.push_back(row.cells);
      } else {
        shared.push_back(MakeCellRow(row.cells->Cells(), 1, columns_.size()));
      }
    }
  });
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
  std::deque<Row> removed;
  beginResetModel();
  removed.swap(rows_);
  endResetModel();
  AwayFromWindowFor(removed.size(), [&] { std::deque<Row>().swap(removed); });
}

int ListModel::RemoveTickedRows() {
  std::vector<bool> remove(rows_.size());
  for (size_t row = 0; row < rows_.size(); ++row) remove[row] = rows_[row].ticked;
  return RemoveMarkedRows(remove);
}

int ListModel::RemoveRepeatedRows(int column) {
  if (column < 0 || column >= columnCount() || rows_.size() < 2) return 0;
  // Found while the window waits, still painting: nothing changes the rows
  // meanwhile (input and control operations wait), and the cells are shared
  // blocks that never change, so views into them stay good.
  std::vector<bool> remove(rows_.size());
  AwayFromWindowFor(rows_.size(), [&] {
    std::unordered_set<std::string_view> seen;
    seen.reserve(rows_.size());
    std::deque<Text> numbers;  // column 0's texts, made as they are read
    Text numberText;
    for (size_t row = 0; row < rows_.size(); ++row) {
      std::string_view key = CellText(rows_[row], column, numberText);
      if (!numberText.empty() && key.data() == numberText.data()) key = numbers.emplace_back(numberText);
      if (!key.empty() && !seen.insert(key).second) remove[row] = true;
    }
  });
  return RemoveMarkedRows(remove);
}

int ListModel::RemoveMarkedRows(const std::vector<bool>& remove) {
  // Runs of adjacent marked rows, last first, so earlier indices stay valid.
  std::vector<std::pair<int, int>> runs;
  for (int row = static_cast<int>(rows_.size()) - 1; row >= 0; --row) {
    if (!remove[static_cast<size_t>(row)]) continue;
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
    // The kept rows are gathered, and the rest let go, while the window
    // waits: for a long list both take longer than a frame.
    std::deque<Row> kept;
    AwayFromWindowFor(rows_.size(), [&] {
      for (size_t row = 0; row < rows_.size(); ++row)
        if (!remove[row]) kept.push_back(rows_[row]);
    });
    beginResetModel();
    rows_.swap(kept);
    endResetModel();
    AwayFromWindowFor(kept.size(), [&] { std::deque<Row>().swap(kept); });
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

namespace {

// A row as read for sorting: its cells' block shared, its number and tick.
struct ReadRow {
  SharedCellRow cells;
  int number = 0;
  bool ticked = false;
};

// The order that sorts `rows` by `column`: the positions of the rows, first
// to last. Reads only the rows it is given, so it may run on any thread.
std::vector<int> SortedOrder(const std::vector<ReadRow>& rows, int column, bool descending, bool asNumbers) {
  const size_t count = rows.size();
  // Column 0's texts of numbered rows, made once; every other cell is read
  // where it is kept.
  std::vector<Text> numbers;
  if (column == 0) {
    numbers.resize(count);
    for (size_t r = 0; r < count; ++r)
      if (rows[r].number > 0) numbers[r] = IntToText(rows[r].number);
  }
  const auto cell = [&](size_t r) -> std::string_view {
    const ReadRow& row = rows[r];
    if (column == 0 && row.number > 0) return numbers[r];
    Text unused;
    return NumberedRowCell(row.cells, row.number, column, unused);
  };
  if (!asNumbers) {
    // Chinese collation order (pinyin): QCollator's order for
    // QLocale(QLocale::Chinese, QLocale::China), worked out on every core.
    return CollatedOrder(count, cell, descending);
  }
  std::vector<int> permutation(count);
  std::iota(permutation.begin(), permutation.end(), 0);
  // Numbers as the numbers they are, decimals and signs included. Cells
  // that are no number ("", "--") come after every number, and before them
  // when descending, so the second click shows the first one mirrored.
  std::vector<std::optional<long double>> keys(count);
  OnEveryCore(count, [&](size_t first, size_t last) {
    for (size_t r = first; r < last; ++r) keys[r] = DecimalNumber(cell(r));
  });
  const auto before = [&](int a, int b) {
    const std::optional<long double>& x = keys[a];
    const std::optional<long double>& y = keys[b];
    if (x.has_value() != y.has_value()) return descending ? !x.has_value() : x.has_value();
    if (!x) return false;
    return descending ? *y < *x : *x < *y;
  };
  // Each core sorts its stretch, and the sorted stretches are merged, the
  // earlier first on ties: the same order as one stable sort of them all.
  OnEveryCore(count, [&](size_t first, size_t last) {
    std::stable_sort(permutation.begin() + first, permutation.begin() + last, before);
  });
  const size_t stretches = CoresFor(count);
  for (size_t s = 1; s < stretches; ++s) {
    std::inplace_merge(permutation.begin(), permutation.begin() + count * s / stretches,
                       permutation.begin() + count * (s + 1) / stretches, before);
  }
  return permutation;
}

}  // namespace

void ListModel::SortRows(int column, Qt::SortOrder order, bool asNumbers) {
  if (column < 0 || column >= columnCount() || rows_.size() < 2) return;
  const bool descending = order == Qt::DescendingOrder;
  // The keys of a long list take a while (Chinese collation above all): the
  // rows are read (sharing their blocks) and their order worked out while
  // the window waits, still painting, the work shared among the cores.
  std::vector<ReadRow> read;
  std::vector<int> permutation;
  const auto readAndOrder = [&] {
    read.assign(rows_.size(), {});
    OnEveryCore(rows_.size(), [&](size_t first, size_t last) {
      auto row = rows_.begin() + static_cast<ptrdiff_t>(first);
      for (size_t r = first; r < last; ++r, ++row) read[r] = {row->cells, row->number, row->ticked};
    });
    permutation = SortedOrder(read, column, descending, asNumbers);
  };
  AwayFromWindowFor(rows_.size(), readAndOrder);

  // The rows in their new order, their blocks moved out of what was read
  // rather than shared once more, made while the window waits too, so the
  // window thread only swaps the lists. Nothing can change the rows while
  // the window waits (input and control operations wait too); should
  // something have changed them since they were read, the order is worked
  // out again from the rows as they are. The rows are compared on every
  // core, away from the window thread: for a million rows that takes
  // longer than a frame.
  std::deque<Row> sorted;
  AwayFromWindowFor(rows_.size(), [&] {
    std::atomic<bool> unchanged = read.size() == rows_.size();
    if (unchanged) {
      OnEveryCore(rows_.size(), [&](size_t first, size_t last) {
        auto row = rows_.begin() + static_cast<ptrdiff_t>(first);
        for (size_t r = first; r < last && unchanged.load(std::memory_order_relaxed); ++r, ++row) {
          const ReadRow& was = read[r];
          if (was.cells != row->cells || was.number != row->number || was.ticked != row->ticked) unchanged = false;
        }
      });
    }
    if (!unchanged) readAndOrder();
    sorted.resize(read.size());
    OnEveryCore(read.size(), [&](size_t first, size_t last) {
      auto to = sorted.begin() + static_cast<ptrdiff_t>(first);
      for (size_t position = first; position < last; ++position, ++to) {
        ReadRow& from = read[static_cast<size_t>(permutation[position])];
        *to = {std::move(from.cells), from.number, from.ticked};
      }
    });
    std::vector<ReadRow>().swap(read);
  });

  const size_t count = rows_.size();
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // The selection and the current row follow their rows.
  const QModelIndexList beforeIndexes = persistentIndexList();
  if (!beforeIndexes.isEmpty()) {
    std::vector<int> newPosition(count);
    for (size_t to = 0; to < count; ++to) newPosition[permutation[to]] = static_cast<int>(to);
    QModelIndexList after;
    after.reserve(beforeIndexes.size());
    for (const QModelIndex& index : beforeIndexes)
      after.push_back(this->index(newPosition[index.row()], index.column()));
    changePersistentIndexList(beforeIndexes, after);
  }
  rows_.swap(sorted);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  // The rows as they were let go of their blocks on every core.
  AwayFromWindowFor(sorted.size(), [&] {
    OnEveryCore(sorted.size(), [&](size_t first, size_t last) {
      auto row = sorted.begin() + static_cast<ptrdiff_t>(first);
      for (size_t r = first; r < last; ++r, ++row) row->cells.reset();
    });
    std::deque<Row>().swap(sorted);
  });
}
