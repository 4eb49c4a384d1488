/*
 * Stores the union snapshot as shared cell rows of exactly twelve cells, and reads it back. Both
 * TakeUnionSnapshot overloads end in the shared-row form, which either replaces or appends.
 * UnionSnapshotRows copies the rows back out through Cell.
 */
#include "union/union_snapshot.h"

std::string_view UnionSnapshot::Cell(size_t index, int column) const {
  // An out-of-range index or column, or a null row, reads as empty instead of failing.
  if (index >= rows.size() || column < 1 || column > kUnionSnapshotColumns || !rows[index]) return {};
  return (*rows[index])[static_cast<size_t>(column - 1)];
}

void TakeUnionSnapshot(UnionSnapshot& snapshot, std::vector<SharedCellRow> rowsFromColumn1, bool reset) {
  // Every row is fitted to twelve cells before it is stored, so Cell can index any column from 1
  // to 12 with no size check.
  for (SharedCellRow& row : rowsFromColumn1) row = CellRowOfWidth(std::move(row), kUnionSnapshotColumns);
  // An empty snapshot takes the vector by move instead of copying it in.
  if (reset || snapshot.rows.empty()) {
    snapshot.rows = std::move(rowsFromColumn1);
    return;
  }
  snapshot.rows.insert(snapshot.rows.end(), rowsFromColumn1.begin(), rowsFromColumn1.end());
}

void TakeUnionSnapshot(UnionSnapshot& snapshot, const std::vector<std::vector<Text>>& listRows, bool reset) {
  std::vector<SharedCellRow> rows;
  rows.reserve(listRows.size());
  // Offset 1 drops the list's column 0, the row number.
  for (const std::vector<Text>& row : listRows) rows.push_back(MakeCellRow(row, 1, kUnionSnapshotColumns));
  TakeUnionSnapshot(snapshot, std::move(rows), reset);
}

size_t UnionSnapshotRowCount(const UnionSnapshot& snapshot) { return snapshot.rows.size(); }

std::vector<std::vector<Text>> UnionSnapshotRows(const UnionSnapshot& snapshot) {
  std::vector<std::vector<Text>> rows;
  rows.reserve(snapshot.rows.size());
  for (size_t r = 0; r < snapshot.rows.size(); ++r) {
    std::vector<Text>& cells = rows.emplace_back();
    cells.reserve(kUnionSnapshotColumns);
    for (int column = 1; column <= kUnionSnapshotColumns; ++column) cells.emplace_back(snapshot.Cell(r, column));
  }
  return rows;
}
